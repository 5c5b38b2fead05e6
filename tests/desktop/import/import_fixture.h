#pragma once
// The import window on the real sample firm: a fresh business database, a desktop and a terminal folder,
// the main window and data module it reads, the instant clock, real handheld files built from the
// schema, and the copy tools it starts recorded (and run to the end, so that a test sees the files arrive).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund3.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/business_db.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

struct StartedTool {
    std::string program;  // the file name only ("Cecopy")
    std::vector<std::string> args;
    bool operator==(const StartedTool&) const = default;
};
std::ostream& operator<<(std::ostream& os, const StartedTool& t);

using Rows = std::vector<std::vector<std::string>>;

class ImportTest : public ::testing::Test {
public:
    ImportTest();
    ~ImportTest() override;

    // Builds the import window and shows it (FormShow runs).
    TFvund3& Open();

    // A handheld file made anew at a path of this machine: the schema, then the statements (1254 text).
    static void MakeTerminalFile(const std::filesystem::path& file, const std::vector<std::string>& statements);
    // The day of salesman 2 used by most tests (see import_fixture.cpp).
    static std::vector<std::string> Day();

    std::filesystem::path Gelen(const std::string& name) const { return sides.Desktop() / "Vorka" / "gelen" / name; }
    std::filesystem::path Month() const { return Gelen("202502"); }
    std::filesystem::path OnTerminal(const std::string& name) const { return sides.Terminal() / "Vorka" / name; }
    std::filesystem::path Desk(const std::string& name) const { return sides.Desktop() / name; }
    static std::string Golden(const std::string& name);

    // Salesman 2 chosen; the day as both terminal files.
    void PutDayOnTerminal();
    void ChooseSalesman(int n);
    void Run();
    // The review after a run without copying: the day as the local copy of salesman 2's dbvorka.
    void LoadDay();

    // Texts of a grid's column, row by row.
    static std::vector<std::string> Column(const ui::DBGrid& g, const std::string& field);
    // Texts of a table's field, row by row.
    static std::vector<std::string> Values(const memdata::Table& t, const std::string& field);

    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;
    testsupport::BusinessDb db;
    ui::testing::Driver d;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFvund1> main;
    std::unique_ptr<TFvund3> win;
    std::vector<StartedTool> started;
};
