#pragma once
// A folder put on a small file system of its own, to be filled up as a terminal's or a desktop's disk
// fills up: a tmpfs mounted over it in a mount namespace of this test process alone, so that no mount
// outlives the process or is seen outside it. Mounting needs root, as scripts/test runs; without it the
// constructor throws, naming why (the test fails, it is never skipped).
#include <cstdint>
#include <filesystem>

namespace testsupport {

class SmallDisk {
public:
    // What the folder holds now stays in it, on the new file system of `size` bytes.
    SmallDisk(const std::filesystem::path& folder, std::uint64_t size = 4 << 20);
    // Unmounts; what was written on it is gone.
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Fills the file system with a file of its own (not in the folder's listing of the programs' files:
    // a hidden name) until only about `free` bytes are left to the programs.
    void LeaveFree(std::uint64_t free);
    // The space the filling took comes back.
    void Free();
    std::uint64_t Available() const;

private:
    std::filesystem::path folder_, filler_;
};

// The folder seen at `at` too (an empty folder), as a bind mount shows it, in this process's own mount
// namespace (as SmallDisk makes it); the mount goes with the process.
void BindFolder(const std::filesystem::path& folder, const std::filesystem::path& at);
// Whether this machine lets a test process bind-mount a folder so (tried in a child process, which takes its
// mounts with it).
bool BindMountsPermitted();

}  // namespace testsupport
