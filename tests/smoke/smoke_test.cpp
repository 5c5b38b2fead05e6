#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

// The test support library itself: a folder made and removed per test.
TEST(TempDir, IsFreshAndRemoved) {
    std::filesystem::path kept;
    {
        testsupport::TempDir d;
        kept = d.path();
        EXPECT_TRUE(std::filesystem::is_directory(kept));
        EXPECT_TRUE(std::filesystem::is_empty(kept));
        testsupport::WriteBytes(d / "a/b.txt", "x\r\n");
        EXPECT_EQ(testsupport::ReadBytes(d / "a/b.txt"), "x\r\n");
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}
