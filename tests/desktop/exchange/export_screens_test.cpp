// The export window on the sample firm as the operator sees it, photographed on the Qt host and checked,
// and its keys as the operator gives them there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/testing/person.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/text/encoding.h"
#include "platform/ui/application.h"
#include "tests/desktop/exchange/export_fixture.h"
#include "tests/support/own_server.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"

namespace {

class ExportScreenTest : public testsupport::OwnServer, public ExportTest {};

}  // namespace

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

// The main window's "Dışarıya Bilgi ver" opens the export window over it: double-tapped where the window
// has its date field under the finger, the second tap reaches nothing there (the focus stays where the
// window puts it) and a tap on the spot past the double-tap time reaches the field; Enter held on the
// button, or pressed again at once, reaches nothing in the window either.
TEST_F(ExportTest, TheSecondTapOrEnterOnTheMainWindowsButtonReachesNothingInTheExportWindow) {
    namespace person = qt::testing;
    qt::ScreenSession screen;
    ShowMain();
    auto focused = [] {
        ui::Control* c = ui::Application::FocusedControl();
        return c ? c->Name() : std::string();
    };
    ui::Button& button = *main->BUT_DISARIYA;
    const int x = button.Width() - 3, y = button.Height() - 3;  // the date field lies there in the window
    for (const char* how : {"double tap", "Enter held", "Enter twice"}) {
        SCOPED_TRACE(how);
        const std::string way = how;
        bool inside = false;
        person::AfterInput([&] {
            ui::Form* f = ui::Application::ActiveForm();
            ASSERT_NE(f, main.get());
            inside = true;
            EXPECT_EQ(focused(), "CPLAS");
            if (way == "Enter twice") {
                person::KeyAtFocus(ui::VK_RETURN);
                EXPECT_EQ(focused(), "CPLAS") << "the second Enter went on in the window";
            }
            person::WaitPastDoubleTap();
            if (way == "double tap") {
                person::TapAt(button, x, y);
                EXPECT_EQ(focused(), "EGUR");
            } else {
                person::KeyAtFocus(ui::VK_RETURN);
                EXPECT_NE(focused(), "CPLAS") << "Enter past the double-tap time goes on";
            }
            f->Close();
        });
        if (way == "double tap") {
            person::DoubleTap(button, x, y);
        } else {
            button.SetFocus();
            if (way == "Enter held")
                person::HoldAtFocus(ui::VK_RETURN, 1500);
            else
                person::KeyAtFocus(ui::VK_RETURN);
        }
        EXPECT_TRUE(inside);
        EXPECT_EQ(ui::Application::ActiveForm(), main.get());
        person::WaitPastDoubleTap();
    }
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
}

// " İŞLEM" with the server stopped: while the run waits to connect, its first line says so, each second,
// whole on the screen; then the refusal, and the line is gone again.
TEST_F(ExportScreenTest, WhileItConnectsToAStoppedServerTheFirstLineSaysItWaits) {
    testsupport::WriteBytes(sides.Desktop() / "Rbekleme.txt", "3\r\n");
    TFvund2& f = Open();
    qt::ScreenSession screen;
    testsupport::Photograph(f, "qesp_export_window.png");
    const std::string line = text::W("  SUNUCUNUN CEVABI BEKLENİYOR ...   ");
    std::vector<std::string> waiting;
    bool showing = false;
    int unlike = -1;
    std::vector<std::string> over;
    f.E1->OnChange = [&](ui::Control&) {
        if (f.E1->Text().rfind(line, 0) != 0) return;
        waiting.push_back(f.E1->Text());
        if (waiting.size() != 2) return;
        // The second second's line is given; the screen shows the first's.
        showing = f.E1->IsShowing();
        unlike = qt::testing::PixelsUnlikeTheWindow(f, f.E1);
        over = qt::testing::DrawnOver(*f.E1);
        testsupport::Photograph(f, "qesp_export_connecting.png");
    };
    Pause(std::chrono::seconds(20));
    Run();
    Resume();
    f.E1->OnChange = nullptr;

    EXPECT_EQ(waiting, (std::vector<std::string>{line + "1 sn", line + "2 sn"}));
    EXPECT_TRUE(showing);
    EXPECT_LT(unlike, 20) << "pixels of the window the screen shows otherwise";
    EXPECT_TRUE(over.empty()) << "drawn over the first line: " << over.front();
    ASSERT_EQ(screen.Messages().size(), 1u);
    EXPECT_EQ(screen.Messages()[0].rfind("SERVER BAĞLANTISI KURULAMADI", 0), 0u) << screen.Messages()[0];
    EXPECT_FALSE(f.E1->Visible());
    EXPECT_TRUE(started.empty());
}
