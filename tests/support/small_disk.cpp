#include "tests/support/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("no small file system for the test: " + what + ": " + std::strerror(errno) +
                             " (a tmpfs is mounted, which needs root or unprivileged user namespaces)");
}

void WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) Fail(path);
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!ok) Fail(path);
}

// This process in a mount namespace of its own, whose mounts reach no other process: once.
void OwnMounts() {
    static bool done = false;
    if (done) return;
    if (::unshare(CLONE_NEWNS) != 0) {
        // Not root: a user namespace of its own lets an unprivileged process mount a tmpfs, where the
        // kernel allows such namespaces. The process stays its own user there.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (errno != EPERM || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) Fail("unshare");
        WriteProcFile("/proc/self/setgroups", "deny");
        WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
        WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) Fail("private mounts");
    done = true;
}

}  // namespace

SmallDisk::SmallDisk(const fs::path& folder, std::uint64_t size) : folder_(folder), filler_(folder / ".filler") {
    OwnMounts();
    const fs::path aside = folder.string() + ".before-small-disk";
    fs::remove_all(aside);
    fs::create_directories(folder);
    fs::copy(folder, aside, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const std::string options = "size=" + std::to_string(size) + ",mode=0755";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        fs::remove_all(aside);
        Fail("mount " + folder.string());
    }
    fs::copy(aside, folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove_all(aside);
}

void BindFolder(const fs::path& folder, const fs::path& at) {
    OwnMounts();
    if (::mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0) Fail("bind " + folder.string());
}

bool BindMountsPermitted() {
    const fs::path tmp = fs::temp_directory_path() / ("bind-probe-" + std::to_string(::getpid()));
    fs::create_directories(tmp / "from");
    fs::create_directories(tmp / "at");
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            BindFolder(tmp / "from", tmp / "at");
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    int status = 0;
    const bool ok = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    fs::remove_all(tmp);
    return ok;
}

SmallDisk::~SmallDisk() { ::umount2(folder_.c_str(), MNT_DETACH); }

std::uint64_t SmallDisk::Available() const {
    struct statvfs st;
    if (::statvfs(folder_.c_str(), &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

void SmallDisk::LeaveFree(std::uint64_t free) {
    Free();
    const std::uint64_t available = Available();
    if (available <= free) return;
    const int fd = ::open(filler_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("filler");
    const int rc = ::posix_fallocate(fd, 0, static_cast<off_t>(available - free));
    ::close(fd);
    if (rc != 0) {
        errno = rc;
        Fail("filling");
    }
}

void SmallDisk::Free() { fs::remove(filler_); }

}  // namespace testsupport
