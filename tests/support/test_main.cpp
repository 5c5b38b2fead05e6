#include <gtest/gtest.h>

#include <cstdlib>

// The tests' own main: the source and build folders are known at build time, so a test
// binary finds its fixtures whether ctest or a developer starts it.
int main(int argc, char** argv) {
    ::setenv("VORKA_SOURCE_DIR", VORKA_SOURCE_DIR_DEFAULT, 0);
    ::setenv("VORKA_BUILD_DIR", VORKA_BUILD_DIR_DEFAULT, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
