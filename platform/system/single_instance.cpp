#include "platform/system/single_instance.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <utility>

namespace sys {

namespace {

// flock on an open descriptor: true when held now, false when another process holds it. Any other
// failure (a file system without locks) refuses nothing: it is no sign of a running program.
bool TakeLock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    return errno != EWOULDBLOCK;
}

}  // namespace

bool CreateNamedMutex(const std::string& name) {
    // The descriptors stay open for the life of the process: closing one would release the lock.
    static std::map<std::string, int> held;
    if (held.count(name)) return true;
    std::string safe;
    for (char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    const char* dir = std::getenv("VORKA_LOCK_DIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/" + safe + ".lock";
    // A file another user made (0644 under the umask) still opens for reading, which flock needs; one
    // that cannot be opened at all is no running program either.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    if (!TakeLock(fd)) {
        ::close(fd);
        return false;
    }
    held[name] = fd;
    return true;
}

FolderLock LockFolder(const std::string& folder) {
    static std::map<std::pair<dev_t, ino_t>, int> held;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FolderLock::Unreadable;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return FolderLock::Unreadable;
    }
    const std::pair<dev_t, ino_t> key{st.st_dev, st.st_ino};
    // This process holds it already (through any name): a second flock on a new descriptor would
    // count against the first.
    if (held.count(key)) {
        ::close(fd);
        return FolderLock::Taken;
    }
    if (!TakeLock(fd)) {
        ::close(fd);
        return FolderLock::Running;
    }
    held[key] = fd;
    return FolderLock::Taken;
}

bool FolderReadable(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return false;
    ::closedir(d);
    return true;
}

}  // namespace sys
