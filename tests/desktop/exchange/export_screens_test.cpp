// The export window on the sample firm as the operator sees it, photographed on the Qt host and checked,
// and its keys as the operator gives them there.
#include <gtest/gtest.h>

#include "platform/qt/testing/person.h"
#include "platform/qt/testing/screen_session.h"
#include "tests/desktop/exchange/export_fixture.h"
#include "tests/support/screenshot.h"

TEST_F(ExportTest, WindowOnTheSampleFirmReadsWhole) {
    TFvund2& f = Open();
    {
        qt::ScreenSession screen;  // from here the Qt host draws the open window
        testsupport::Photograph(f, "qesp_export_window.png");
        EXPECT_TRUE(screen.Messages().empty());
    }
    Run();  // the window then says what the run wrote and copied
    qt::ScreenSession screen;
    testsupport::Photograph(f, "qesp_export_finished.png");
    EXPECT_TRUE(screen.Messages().empty());
}

// Escape steps back one field of the window's ring and, on the first, leaves the window: held in the
// third field, it steps back once and the window stays; the field it reached takes the next Escape.
TEST_F(ExportTest, EscapeHeldStepsBackOneFieldAndLeavesNothing) {
    namespace person = qt::testing;
    TFvund2& f = Open();
    qt::ScreenSession screen;
    f.EGUR->SetFocus();
    person::HoldAtFocus(ui::VK_ESCAPE, 1500);
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.Cdep->Focused());
    person::WaitPastDoubleTap();
    person::KeyAtFocus(ui::VK_ESCAPE);
    EXPECT_TRUE(f.CPLAS->Focused());
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
}
