#include "platform/files/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/change_hook.h"

namespace files {

DiskObserver* diskObserver = nullptr;
bool syncsReachTheDisk = true;

namespace disk {

bool Write(int fd, const std::string& path, const char* data, size_t size, long long offset) {
    if (diskObserver && size > 0) diskObserver->Writing(path, offset, std::string_view(data, size));
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

namespace {
// A file system that cannot sync (EINVAL) has nothing more to make lasting.
bool Synced(int rc) { return rc == 0 || errno == EINVAL; }
}  // namespace

bool Sync(int fd, const std::string& path) {
    BeforeChange("sync", path);
    if (syncsReachTheDisk && !Synced(::fsync(fd))) return false;
    if (diskObserver) diskObserver->Synced(path);
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

bool SyncFolder(const std::string& folder) {
    BeforeChange("sync folder", folder);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = !syncsReachTheDisk || Synced(::fsync(fd));
    ::close(fd);
    if (ok && diskObserver) diskObserver->FolderSynced(folder);
    return ok;
}

bool Opening(const std::string& path, bool truncate) {
    struct stat st;
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    if (existed && truncate && S_ISREG(st.st_mode) && st.st_size > 0 && diskObserver)
        diskObserver->Truncating(path, 0);
    return existed;
}

void Made(const std::string& path, bool existed) {
    if (!existed && diskObserver) diskObserver->Created(path);
}

}  // namespace disk
}  // namespace files
