#include "platform/files/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/change_hook.h"

namespace files {

DiskObserver* diskObserver = nullptr;
FaultHook faultHook = nullptr;
bool syncsReachTheDisk = true;

namespace disk {

namespace {
// A call the harness makes fail: errno set as the disk would set it.
bool Refused(IoCall call, const std::string& path) {
    const int e = faultHook ? faultHook(call, path) : 0;
    if (e != 0) errno = e;
    return e != 0;
}
}  // namespace

int Open(const std::string& path, int flags, mode_t mode) {
    if (Refused(IoCall::Open, path)) return -1;
    return ::open(path.c_str(), flags, mode);
}

ssize_t Read(int fd, const std::string& path, char* data, size_t size) {
    for (;;) {
        if (Refused(IoCall::Read, path)) return -1;
        const ssize_t n = ::read(fd, data, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

NamingHook namingHook = nullptr;

bool Rename(const std::string& from, const std::string& to) {
    if (Refused(IoCall::Rename, to)) return false;
    if (namingHook) namingHook(from, to);
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool Unlink(const std::string& path) { return !Refused(IoCall::Delete, path) && ::unlink(path.c_str()) == 0; }

bool RemoveFolder(const std::string& path) { return !Refused(IoCall::Delete, path) && ::rmdir(path.c_str()) == 0; }

bool MakeFolder(const std::string& path) { return !Refused(IoCall::Open, path) && ::mkdir(path.c_str(), 0777) == 0; }

bool Write(int fd, const std::string& path, const char* data, size_t size, long long offset) {
    if (Refused(IoCall::Write, path)) return false;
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
    if (Refused(IoCall::Sync, path)) return false;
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
    const int fd = Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = !Refused(IoCall::Sync, folder) && (!syncsReachTheDisk || Synced(::fsync(fd)));
    const int e = errno;
    ::close(fd);
    errno = e;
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
    if (existed) return;
    if (diskObserver) diskObserver->Created(path);
    if (namingHook) namingHook(path, path);
}

}  // namespace disk
}  // namespace files
