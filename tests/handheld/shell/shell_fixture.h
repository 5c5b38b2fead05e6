#pragma once
// A terminal folder, the instant clock (07.03.2026 10:30), the test driver and the main form built
// and shown as the program does.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/terminal/terminal_files.h"
#include "handheld/shell/fvorka1.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace shell_test {

// The master data the desktop's export would deliver: the schema and three products, two customers.
void MakeMasterDb(const std::string& programPath, const std::string& product = "ABC123");
// One document header, one line and one collection in both tables of a file, with the given key.
void AddDocument(const std::string& programPath, int key);
long long Count(const std::string& programPath, const std::string& table);
std::string Field(const std::string& programPath, const std::string& sql);

// A terminal's settings, every one at its default but salesman `code`, layout `layout` and the working
// date 07.03.2026: what har.txt holds on such a terminal is terminal::HarLines of it.
terminal::HarFile HarRecord(const std::string& code, const std::string& layout = "001");
// The same with a value on every later line of har.txt: the address line 127.0.0.1, Atla 2, Eksi 1,
// Tapdk TAP9, waybill number 701, e-invoice number 1001, plate 34 AB 12, the balance flag 1.
terminal::HarFile HarRecordOnEveryLine(const std::string& code);
// Lines as a text file holds them, each ended by CR LF.
std::string Crlf(const std::vector<std::string>& lines);

class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // Builds and shows the main form (the start-up runs).
    void Start();
    // Closes and frees the form of an earlier Start.
    void Stop();
    std::filesystem::path T(const std::string& rel) const { return sides.Terminal() / rel; }
    std::string Read(const std::string& rel) const;
    void Write(const std::string& rel, const std::string& bytes) const;
    // \Vorka\har.txt as the sales program writes it for the settings.
    void WriteHar(const terminal::HarFile& h) const { Write("Vorka/har.txt", Crlf(terminal::HarLines(h))); }
    bool Exists(const std::string& rel) const { return std::filesystem::exists(T(rel)); }
    // Lines of a terminal text file (CR LF stripped).
    std::vector<std::string> Lines(const std::string& rel) const;
    // Chooses the salesman and presses "O. K.".
    void StartDay(const std::string& salesman);
    // The next modal screen a menu button opens (the sales form ...) is left at once.
    void LeaveNextScreen() {
        d.OnModal([](ui::Form& screen) { screen.Close(); });
    }

    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    ui::testing::Driver d;
    TFvorka1* f = nullptr;
};

}  // namespace shell_test
