// The terminal's main form and its service panel as the salesman sees them, photographed on the Qt
// host under the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "handheld/shell/fvorka1.h"
#include "handheld/shell/program.h"
#include "platform/qt/host.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace {

std::filesystem::path ShotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(std::getenv("VORKA_BUILD_DIR")) / "screenshots";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(HandheldScreens, MainFormAndServicePanel) {
    qt::ScreenSession screen;
    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    PreparePvorka();

    NewFvorka1(Fvorka1, nullptr);
    Fvorka1->Form->Show();
    auto mainShot = ShotPath("pvorka_main_form.png");
    ASSERT_TRUE(qt::SaveScreenshot(*Fvorka1->Form, mainShot.string()));
    EXPECT_GT(std::filesystem::file_size(mainShot), 1000u);

    Fvorka1->SERVIS_GIRIS();  // the panel the service code opens
    ASSERT_TRUE(Fvorka1->PAN_SERVIS->IsShowing());
    auto serviceShot = ShotPath("pvorka_service_panel.png");
    ASSERT_TRUE(qt::SaveScreenshot(*Fvorka1->Form, serviceShot.string()));
    EXPECT_GT(std::filesystem::file_size(serviceShot), 1000u);

    delete Fvorka1;
    Fvorka1 = nullptr;
    ui::Application::Reset();
}

}  // namespace
