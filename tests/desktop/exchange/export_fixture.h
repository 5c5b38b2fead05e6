#pragma once
// The export window on the real sample firm: a fresh business database, a desktop and a terminal folder,
// the main window and data module it reads, the instant clock, and the copy tools it starts recorded
// (and run to the end, so that a test sees the files arrive).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund2.h"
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

// For as long as it lives the clock moves on by the progress lines' pace at each reading, so that a run
// draws the line of every row and a test can act at the row it waits for.
class EveryRowDrawn : public testsupport::InstantClock {
public:
    explicit EveryRowDrawn(testsupport::InstantClock& back) : back_(back) {
        ticks = back.ticks;
        now = back.now;
        sys::SetClock(this);
    }
    ~EveryRowDrawn() override { sys::SetClock(&back_); }
    uint64_t Ticks() override { return ticks += 1000; }

private:
    testsupport::InstantClock& back_;
};

// Public so that a table of cases can act on it through lambdas.
class ExportTest : public ::testing::Test {
public:
    ExportTest();
    ~ExportTest() override;

    // Builds the export window and shows it (FormShow runs).
    TFvund2& Open();
    // Shows the main window (FormShow reads the desktop folder's firm files), the sample firm active.
    void ShowMain();
    void CloseWindow();

    // Rows of a query on a handheld file (any path of this machine), every column as text.
    static std::vector<std::vector<std::string>> Rows(const std::filesystem::path& file, const std::string& sql,
                                                      int columns);
    static std::string One(const std::filesystem::path& file, const std::string& sql);
    std::filesystem::path Giden(const std::string& name) const { return sides.Desktop() / "Vorka" / "giden" / name; }
    std::filesystem::path OnTerminal(const std::string& name) const { return sides.Terminal() / "Vorka" / name; }
    static std::string Golden(const std::string& name);

    // Ticks the visit days given (1 Monday .. 7 Sunday) in the open window's day panel, as a person does.
    void TickDays(std::initializer_list<int> days);
    void Run();

    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;
    testsupport::BusinessDb db;
    ui::testing::Driver d;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFvund1> main;
    std::unique_ptr<TFvund2> win;
    std::vector<StartedTool> started;

private:
    void ActivateSampleFirm();
};
