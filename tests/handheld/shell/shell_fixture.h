#pragma once
// A terminal folder, the instant clock (07.03.2026 10:30), the test driver and the main form built
// and shown as the program does.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
