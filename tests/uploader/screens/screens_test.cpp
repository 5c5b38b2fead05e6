// The upload client's window after an upload, after a refused connection and with nothing to send,
// photographed on the Qt host under the build folder: every status shows whole in its box. And "Gönder"
// tapped twice as a person taps it, against a receiver on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/qt/testing/person.h"
#include "platform/qt/testing/screen_check.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/system/clock.h"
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

// A clock that looks at the window at every pause of the upload, while a message shows as sent.
struct WatchingClock : testsupport::InstantClock {
    void Sleep(uint32_t ms) override {
        InstantClock::Sleep(ms);
        if (each) each();
    }
    std::function<void()> each;
};

// The box of the message being sent shows a whole record line, however long, during its pause.
TEST_F(UploaderScreens, TheMessageBeingSentShowsWhole) {
    testsupport::LoopbackServer server(3308, 3406);
    ASSERT_TRUE(server.Listening());
    Salesman(server.Port() - 3307);
    const std::string invoice = "F1:1001,07.03.2026,120.01,KEMAL OZ - BAKKAL,10,0,1250.40,0,0,0,0,0,1059.66,190.74,1250.40,0,1;";
    SendFile("R01:07.03.2026 05;\r\n" + invoice + "\r\n");
    TFormMain f;
    f.Show();
    WatchingClock watch;
    std::vector<std::string> hidden;
    bool seen = false;
    watch.each = [&] {
        if (seen || f.EditSend1->Text() != invoice) return;
        seen = true;
        testsupport::Photograph(f, "vorkaterm_sending.png");
        hidden = qt::LinesOutOfView(*f.EditSend1);
    };
    sys::SetClock(&watch);
    f.But_GONDER->PersonClick();
    sys::SetClock(&clock.clock);
    EXPECT_TRUE(seen);
    EXPECT_EQ(hidden, std::vector<std::string>{});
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

// A double tap on "Gönder" sends the day once, and so does a tap while the upload runs; a tap once the
// upload is over sends it again, on the same connection.
TEST_F(UploaderScreens, TwoTapsOnGonderSendTheDayOnce) {
    namespace person = qt::testing;
    testsupport::LoopbackServer server(3308, 3406);
    ASSERT_TRUE(server.Listening());
    Salesman(server.Port() - 3307);
    SendFile("R01:07.03.2026 05;\r\nF1:1001;\r\nD1:1001,1;\r\nT1:1;\r\n");
    const std::string day = "R01:07.03.2026 05;F1:1001;D1:1001,1;T1:1;S01:";
    TFormMain f;
    f.Show();
    person::DoubleTap(*f.But_GONDER);
    ASSERT_TRUE(server.Accept());
    EXPECT_EQ(server.Receive(day.size(), 5000, 300), day);
    EXPECT_NE(f.MemoText->Text().find("Fatura Adedi   = 1"), std::string::npos) << f.MemoText->Text();

    person::WaitPastDoubleTap();
    int turns = 0;
    {
        person::EveryTurn probe([&] {
            if (turns++ == 0) person::Click(*f.But_GONDER);
        });
        person::Click(*f.But_GONDER);
    }
    person::ProcessEvents();
    EXPECT_GT(turns, 1);
    EXPECT_EQ(server.Receive(day.size(), 5000, 300), day);

    person::WaitPastDoubleTap();
    person::Click(*f.But_GONDER);
    EXPECT_EQ(server.Receive(day.size(), 5000, 300), day);
    EXPECT_FALSE(server.Accept(100));
    EXPECT_EQ(server.Accepted(), 1);
}

}  // namespace
