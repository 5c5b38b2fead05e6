// The desktop's windows as a person sees them, photographed on the Qt host under the build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund8.h"
#include "desktop/forms/program.h"
#include "platform/qt/host.h"
#include "platform/ui/application.h"
#include "tests/support/instant_clock.h"
#include "tests/support/screenshot.h"
#include "tests/support/sides.h"
#include "tests/support/temp_dir.h"

namespace {

// Qesp started on the Qt host, its main window shown (FormShow: the firm table, the active firm, the unit).
class DesktopScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("VORKA_LOCK_DIR", lock.str().c_str(), 1);
        program = StartQesp();
        ASSERT_NE(program, nullptr);
        program->Fvund1->SetVisible(true);
    }
    testsupport::TempDir lock;
    qt::ScreenSession screen;
    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;
    std::unique_ptr<QespProgram> program;
};

TEST_F(DesktopScreens, MainWindowAndFirmEditor) {
    TFvund1& main = *program->Fvund1;
    testsupport::Photograph(main, "qesp_main_window.png");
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

// The exit question as the Qt host shows it: its box is wide enough for the whole title, which the
// window manager's title bar would otherwise cut, and "Hayır" keeps the program open.
TEST_F(DesktopScreens, ExitQuestionShowsItsWholeTitle) {
    TFvund1& main = *program->Fvund1;
    ui::Application::SetMessageHost(qt::QtHost::Current());  // the boxes themselves, not a record of them
    QString title;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        width = box->width();
        box->button(QMessageBox::No)->click();
    });
    main.PCIKIS->PersonClick();
    EXPECT_EQ(title, QString::fromUtf8("PROGRAM   >>     Ç I K I S    . . . . . . ."));
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title in a title bar's bold letters, beside the window's icon and its three buttons.
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100) << title.toStdString();
    EXPECT_TRUE(main.Visible());
    main.SetVisible(false);
}

}  // namespace
