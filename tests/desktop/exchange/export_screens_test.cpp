// The export window on the sample firm as the operator sees it, photographed on the Qt host and checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/testing/person.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/text/encoding.h"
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
