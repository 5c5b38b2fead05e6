#pragma once
// For the tests that photograph the programs' forms on the Qt host (they link platform_qt_testing):
// the picture goes to build/screenshots (build/screenshots/framed under a window manager), and what a
// person would find wrong on it fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/qt/host.h"
#include "platform/qt/testing/screen_check.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/ui/form.h"

namespace testsupport {

// cut_by_design: controls ("Edit Tey2") whose text the screen is meant to cut in this state, where
// the control ends it in "…"; the caller says why. A text cut bare is a fault always.
inline void Photograph(ui::Form& form, const std::string& png_name, std::vector<std::string> cut_by_design = {}) {
    std::filesystem::path dir = std::filesystem::path(std::getenv("VORKA_BUILD_DIR")) / "screenshots";
    if (qt::ScreenSession::Current() && qt::ScreenSession::Current()->Framed()) dir /= "framed";
    std::filesystem::create_directories(dir);
    const std::filesystem::path shot = dir / png_name;
    ASSERT_TRUE(qt::SaveScreenshot(form, shot.string())) << png_name;
    EXPECT_GT(std::filesystem::file_size(shot), 1000u) << png_name;
    for (const std::string& problem : qt::CheckScreen(form)) {
        const bool meant = std::any_of(cut_by_design.begin(), cut_by_design.end(), [&](const std::string& c) {
            return problem.rfind(c + " ", 0) == 0 && problem.find("\" needs ") != std::string::npos;
        });
        if (!meant) ADD_FAILURE() << png_name << ": " << problem;
    }
}

// Under a window manager, the whole screen with every window on it, into build/screenshots/framed
// (offscreen there is no screen: nothing is taken).
inline void PhotographScreen(const std::string& png_name) {
    if (!qt::ScreenSession::Current() || !qt::ScreenSession::Current()->Framed()) return;
    const std::filesystem::path dir = std::filesystem::path(std::getenv("VORKA_BUILD_DIR")) / "screenshots" / "framed";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(qt::SaveWholeScreen((dir / png_name).string())) << png_name;
}

}  // namespace testsupport
