#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files/change_hook.h"
#include "tests/support/kill_walk.h"

// The tests' own main: the source and build folders are known at build time, so a test
// binary finds its fixtures whether ctest or a developer starts it.
int main(int argc, char** argv) {
    ::setenv("VORKA_SOURCE_DIR", VORKA_SOURCE_DIR_DEFAULT, 0);
    ::setenv("VORKA_BUILD_DIR", VORKA_BUILD_DIR_DEFAULT, 0);
    // No test waits for the disk: the syncs of the file layer and of SQLite are heard but not made, and
    // what they keep through a power cut is the power-cut walk's to show.
    files::syncsReachTheDisk = false;
    testsupport::UseCountingVfs();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
