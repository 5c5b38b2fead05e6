#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/paths.h"
#include "tests/support/temp_dir.h"

// A fresh folder as the current (start) folder, with every root variable of the path mapping cleared.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        for (const char* v : kVars) unsetenv(v);
        std::filesystem::create_directories(tmp_ / "start");
        std::filesystem::current_path(tmp_ / "start");
        files::SetSide(files::Side::Desktop);
    }
    void TearDown() override {
        for (const char* v : kVars) unsetenv(v);
        std::filesystem::current_path(old_);
    }
    std::string Dir(const std::string& name) {
        std::filesystem::create_directories(tmp_ / name);
        return (tmp_ / name).string();
    }
    std::string Start() { return (tmp_ / "start").string(); }

    static constexpr const char* kVars[] = {"QESP_DRIVE", "QESP_DEVICE", "QESP_DRIVE_Z", "QESP_DRIVE_Y",
                                            "VORKA_DEVICE", "VORKA_SHARE"};
    testsupport::TempDir tmp_;
    std::filesystem::path old_;
};
