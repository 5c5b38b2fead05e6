#include "tests/support/sides.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

// Every variable the path and port mapping reads, including the per-letter and per-port ones.
std::vector<std::string> MappingVariables() {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string kv(*e);
        std::string name = kv.substr(0, kv.find('='));
        if (name.rfind("QESP_", 0) == 0 || name.rfind("VORKA_DEVICE", 0) == 0 || name.rfind("VORKA_SHARE", 0) == 0 ||
            name.rfind("VORKA_PORT_", 0) == 0)
            out.push_back(name);
    }
    return out;
}

}  // namespace

Sides::Sides(files::Side side) : oldCwd_(std::filesystem::current_path()), oldSide_(files::CurrentSide()) {
    for (const std::string& v : MappingVariables()) unsetenv(v.c_str());
    desktop_ = tmp_ / "desktop";
    terminal_ = tmp_ / "terminal";
    std::filesystem::create_directories(desktop_);
    std::filesystem::create_directories(terminal_);
    setenv("VORKA_DEVICE", terminal_.c_str(), 1);
    Use(side);
}

void Sides::Use(files::Side side) {
    if (side == files::Side::Desktop) std::filesystem::current_path(desktop_);
    files::SetSide(side);
}

Sides::~Sides() {
    for (const std::string& v : MappingVariables()) unsetenv(v.c_str());
    std::error_code ec;
    std::filesystem::current_path(oldCwd_, ec);
    files::SetSide(oldSide_);
}

}  // namespace testsupport
