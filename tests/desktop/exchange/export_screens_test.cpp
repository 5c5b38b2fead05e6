// The export window on the sample firm as the operator sees it, photographed on the Qt host and checked.
#include <gtest/gtest.h>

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
