// The upload client's window after an upload, photographed on the Qt host under the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/qt/testing/screen_session.h"
#include "platform/ui/application.h"
#include "tests/support/instant_clock.h"
#include "tests/support/loopback_server.h"
#include "tests/support/screenshot.h"
#include "tests/support/sides.h"
#include "tests/support/temp_dir.h"
#include "uploader/form_main.h"

namespace {

TEST(UploaderScreens, AfterAnUpload) {
    qt::ScreenSession screen{qt::Screen::Terminal};
    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    testsupport::LoopbackServer server(3308, 3406);
    ASSERT_TRUE(server.Listening());
    const int n = server.Port() - 3307;
    std::filesystem::create_directories(sides.Terminal() / "Vorka");
    testsupport::WriteBytes(sides.Terminal() / "Vorka/har.txt",
                            (n < 10 ? "0" : "") + std::to_string(n) + " 0 0 001 07.03.2026 COM6:\r\n127.0.0.1\r\n");
    testsupport::WriteBytes(sides.Terminal() / ("Vorka/db" + std::to_string(n) + ".txt"),
                            "R01:07.03.2026 05;\r\nF1:1001;\r\nD1:1001,1;\r\nD2:1001,2;\r\nT1:1;\r\n");
    {
        TFormMain f;
        f.Show();
        f.But_GONDER->PersonClick();
        ASSERT_NE(f.MemoText->Text().find("Fatura Adedi"), std::string::npos);
        testsupport::Photograph(f, "vorkaterm_after_upload.png");
    }
    ui::Application::Reset();
}

}  // namespace
