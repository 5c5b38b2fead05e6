#include "tests/desktop/forms/qesp_fixture.h"

#include <cstdlib>

namespace {

// Every test process takes the single-instance lock in a folder of its own, so a Qesp running on the
// machine does not stop the tests (a child started by a test inherits the folder).
std::string g_lockDir;
const bool kLockDirSet = [] {
    if (!std::getenv("VORKA_LOCK_DIR")) {
        std::string dir = (std::filesystem::temp_directory_path() / "qesp-lock-XXXXXX").string();
        if (mkdtemp(dir.data())) {
            g_lockDir = dir;
            setenv("VORKA_LOCK_DIR", dir.c_str(), 1);
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(g_lockDir, ec);
            });
        }
    }
    return true;
}();

}  // namespace

void QespTest::Start() {
    program = StartQesp();
    ASSERT_NE(program, nullptr);
    ui::Application::Run(*program->Fvund1);  // as main() does; the test host's loop returns at once
}

std::string Golden(const std::string& name) {
    return testsupport::ReadBytes(testsupport::SourceDir() / "tests/fixtures/desktop" / name);
}
