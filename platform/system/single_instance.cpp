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
#include <string>
#include <utility>
#include <vector>

#include "platform/files/disk.h"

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

namespace {

using Key = std::pair<dev_t, ino_t>;

// Every folder and file this process holds, by what it is, with the descriptor that holds it open.
std::map<Key, int>& Held() {
    static std::map<Key, int> held;
    return held;
}

// The folder whose files are followed into the names they take, as the file layer writes its path.
std::string& DayFolder() {
    static std::string folder;
    return folder;
}

// The lock on what path names (a folder, or a regular file: anything else is passed over as taken): Taken
// when this process holds it, now or from before (a second flock on another descriptor would count against
// the first); Running when another live process holds it; Unreadable when it cannot be opened. Keys taken
// now go to newly.
FolderLock Hold(const std::string& path, bool folder, std::vector<Key>* newly = nullptr) {
    // Not blocking: a pipe left in the folder would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return FolderLock::Unreadable;
    struct stat st;
    if (::fstat(fd, &st) != 0 || (!folder && !S_ISREG(st.st_mode))) {
        ::close(fd);
        return folder ? FolderLock::Unreadable : FolderLock::Taken;
    }
    const Key key{st.st_dev, st.st_ino};
    if (Held().count(key)) {
        ::close(fd);
        return FolderLock::Taken;
    }
    if (!TakeLock(fd)) {
        ::close(fd);
        return FolderLock::Running;
    }
    Held()[key] = fd;
    if (newly) newly->push_back(key);
    return FolderLock::Taken;
}

void Release(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        ::close(Held()[key]);
        Held().erase(key);
    }
}

// A file whose every name is gone (replaced by a new one, deleted) is no day file any more.
void LetGoOfUnnamed() {
    for (auto it = Held().begin(); it != Held().end();) {
        struct stat st;
        if (::fstat(it->second, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 0) {
            ::close(it->second);
            it = Held().erase(it);
        } else {
            ++it;
        }
    }
}

// A file about to take a name in the day folder is held first, so that no moment passes in which that
// name stands for a file no one holds; so is the folder the name stands in (one swapped in under it).
void FollowName(const std::string& file, const std::string& name) {
    if (files::disk::FolderOf(name) != DayFolder()) return;
    LetGoOfUnnamed();
    Hold(file, false);
    Hold(DayFolder(), true);
}

}  // namespace

FolderLock LockDayFiles(const std::string& root, const std::string& folder) {
    std::vector<Key> newly;
    const auto refused = [&](FolderLock why) {
        Release(newly);
        return why;
    };
    if (Hold(root, true, &newly) == FolderLock::Running) return refused(FolderLock::Running);
    if (const FolderLock f = Hold(folder, true, &newly); f != FolderLock::Taken) return refused(f);
    DIR* d = ::opendir(folder.c_str());
    if (!d) return refused(FolderLock::Unreadable);
    FolderLock files = FolderLock::Taken;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (Hold(folder + "/" + name, false, &newly) == FolderLock::Running) {
            files = FolderLock::Running;
            break;
        }
    }
    ::closedir(d);
    if (files != FolderLock::Taken) return refused(files);
    DayFolder() = folder;
    files::disk::namingHook = FollowName;
    return FolderLock::Taken;
}

bool FolderReadable(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return false;
    ::closedir(d);
    return true;
}

}  // namespace sys
