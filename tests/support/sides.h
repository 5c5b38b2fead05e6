#pragma once
#include <filesystem>
#include <string>

#include "platform/files/paths.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

// A desktop folder and a terminal folder made fresh for one test: the desktop's start folder (and drive
// root) is desktop/, the terminal's root (VORKA_DEVICE, and the copy tool's dev:\) is terminal/. The
// other variables of the path and port mapping (QESP_*, VORKA_SHARE, VORKA_PORT_*) are cleared on the
// way in and out; the current folder and the side are put back afterwards.
class Sides {
public:
    explicit Sides(files::Side side = files::Side::Desktop);
    ~Sides();
    Sides(const Sides&) = delete;
    Sides& operator=(const Sides&) = delete;

    // Switches the side; the desktop side makes desktop/ the current (start) folder again.
    void Use(files::Side side);
    const std::filesystem::path& Desktop() const { return desktop_; }
    const std::filesystem::path& Terminal() const { return terminal_; }

private:
    TempDir tmp_;
    std::filesystem::path desktop_, terminal_, oldCwd_;
    files::Side oldSide_;
};

}  // namespace testsupport
