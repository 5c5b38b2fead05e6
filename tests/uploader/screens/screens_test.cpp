// The upload client's window after an upload, after a refused connection and with nothing to send,
// photographed on the Qt host under the build folder: every status shows whole in its box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/qt/testing/screen_check.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/ui/application.h"
#include "tests/support/instant_clock.h"
#include "tests/support/loopback_server.h"
#include "tests/support/screenshot.h"
#include "tests/support/sides.h"
#include "tests/support/temp_dir.h"
#include "uploader/forms/form_main.h"

namespace {

class UploaderScreens : public ::testing::Test {
protected:
    ~UploaderScreens() override { ui::Application::Reset(); }
    // Salesman n's settings, the office at 127.0.0.1.
    void Salesman(int n) {
        std::filesystem::create_directories(sides.Terminal() / "Vorka");
        testsupport::WriteBytes(sides.Terminal() / "Vorka/har.txt",
                                (n < 10 ? "0" : "") + std::to_string(n) + " 0 0 001 07.03.2026 COM6:\r\n127.0.0.1\r\n");
        this->n = n;
    }
    void SendFile(const std::string& bytes) {
        testsupport::WriteBytes(sides.Terminal() / ("Vorka/db" + std::to_string(n) + ".txt"), bytes);
    }
    // The status area shows every line of its text, none scrolled out of view.
    static void StatusShowsWhole(TFormMain& f) {
        EXPECT_EQ(qt::LinesOutOfView(*f.MemoText), std::vector<std::string>{}) << f.MemoText->Text();
    }

    qt::ScreenSession screen{qt::Screen::Terminal};
    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    int n = 0;
};

TEST_F(UploaderScreens, AfterAnUpload) {
    testsupport::LoopbackServer server(3308, 3406);
    ASSERT_TRUE(server.Listening());
    Salesman(server.Port() - 3307);
    SendFile("R01:07.03.2026 05;\r\nF1:1001;\r\nD1:1001,1;\r\nD2:1001,2;\r\nT1:1;\r\n");
    TFormMain f;
    f.Show();
    f.But_GONDER->PersonClick();
    ASSERT_NE(f.MemoText->Text().find("Fatura Adedi"), std::string::npos);
    testsupport::Photograph(f, "vorkaterm_after_upload.png");
    StatusShowsWhole(f);
}

// The port field is typed over, as the operator may: the salesman's own port may be taken meanwhile by
// whatever else listens on this machine.
TEST_F(UploaderScreens, RefusedConnectionAndNothingToSend) {
    const int refused = testsupport::RefusedLoopbackPort();
    ASSERT_NE(refused, 0);
    Salesman(1);
    SendFile("R01:07.03.2026 05;\r\nF1:1001;\r\n");
    TFormMain f;
    f.Show();
    auto typePort = [&](int port) {
        f.EditPort->PersonFocus();
        f.EditPort->SelectAll();
        f.EditPort->PersonType(std::to_string(port));
    };
    typePort(refused);
    f.But_GONDER->PersonClick();
    ASSERT_NE(f.MemoText->Text().find("connection refused"), std::string::npos) << f.MemoText->Text();
    testsupport::Photograph(f, "vorkaterm_refused.png");
    StatusShowsWhole(f);

    std::filesystem::remove(sides.Terminal() / ("Vorka/db" + std::to_string(n) + ".txt"));
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.Listening());
    typePort(server.Port());
    f.ButtonConnect->PersonClick();
    f.But_GONDER->PersonClick();
    ASSERT_NE(f.MemoText->Text().find("KAYIT YOK"), std::string::npos) << f.MemoText->Text();
    testsupport::Photograph(f, "vorkaterm_nothing_to_send.png");
    StatusShowsWhole(f);
}

}  // namespace
