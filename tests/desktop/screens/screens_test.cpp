// The desktop's windows as a person sees them, photographed on the Qt host under the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund8.h"
#include "desktop/forms/program.h"
#include "platform/qt/testing/person.h"
#include "platform/qt/testing/screen_session.h"
#include "tests/support/instant_clock.h"
#include "tests/support/screenshot.h"
#include "tests/support/sides.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DesktopScreens, MainWindowAndFirmEditor) {
    testsupport::TempDir lock;
    ::setenv("VORKA_LOCK_DIR", lock.str().c_str(), 1);
    qt::ScreenSession screen;
    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;

    auto program = StartQesp();
    ASSERT_NE(program, nullptr);
    TFvund1& main = *program->Fvund1;
    main.SetVisible(true);  // FormShow: the firm table, the active firm, the unit
    testsupport::Photograph(main, "qesp_main_window.png");
    // The focus holder has the focus and shows nowhere: no empty box with the focus on the window.
    EXPECT_TRUE(main.EDUR->Focused());
    EXPECT_TRUE(qt::testing::CoveredBySibling(*main.EDUR));
    main.LbirDblClick();  // the unit panel
    testsupport::Photograph(main, "qesp_unit_panel.png");
    main.LbirDblClick();
    main.BUT_OSClick();  // the device panel
    testsupport::Photograph(main, "qesp_device_panel.png");
    main.BUT_OSClick();
    main.pan8DblClick();  // the printer test
    testsupport::Photograph(main, "qesp_printer_test.png");
    main.pan8DblClick();

    TFvund8 editor(&main);
    editor.SetVisible(true);
    testsupport::Photograph(editor, "qesp_firm_editor.png");
    editor.SetVisible(false);
    main.SetVisible(false);
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
}

}  // namespace
