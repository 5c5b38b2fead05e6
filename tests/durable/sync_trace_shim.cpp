// The system calls that make files lasting, recorded as the process makes them (loaded with LD_PRELOAD
// in front of the C library, so that SQLite's own file layer is seen as well as ours, and the programs a
// test starts): every open for writing, write, truncation, fsync, fdatasync, rename, unlink, mkdir and
// rmdir on a path under VORKA_SYNC_TRACE_ROOT, one line each, appended to the file VORKA_SYNC_TRACE.
// Nothing is recorded while the two variables are not both set.
//
// VORKA_SYNC_TRACE_SKIP leaves out calls, for the controls that show the trace's checks fail without
// them: "fsync" (fsync of a file), "folder" (fsync of a folder), "full" (SQLite's "synchronous = extra"
// run as "full"), "journal" and "super" (every sync of a rollback journal, of a super-journal).
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using OpenatFn = int (*)(int, const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using SyncFn = int (*)(int);
using RenameFn = int (*)(const char*, const char*);
using RenameatFn = int (*)(int, const char*, int, const char*);
using Renameat2Fn = int (*)(int, const char*, int, const char*, unsigned);
using PathFn = int (*)(const char*);
using UnlinkatFn = int (*)(int, const char*, int);
using MkdirFn = int (*)(const char*, mode_t);
using TruncFn = int (*)(int, off_t);

// The variables are read at each call: a test sets them after the process started.
const char* Root() {
    const char* r = std::getenv("VORKA_SYNC_TRACE_ROOT");
    return r && *r && std::getenv("VORKA_SYNC_TRACE") ? r : nullptr;
}
bool Skip(const char* what) {
    const char* s = std::getenv("VORKA_SYNC_TRACE_SKIP");
    return s && std::strcmp(s, what) == 0;
}

bool Under(const std::string& path) {
    const char* root = Root();
    if (!root) return false;
    const size_t n = std::strlen(root);
    return path.compare(0, n, root) == 0 && (path.size() == n || path[n] == '/');
}

// A path as the absolute one the call meant (the folder of a relative one is the current folder or dirfd's).
std::string Absolute(int dirfd, const char* path) {
    if (!path) return {};
    if (path[0] == '/') return path;
    char base[4096];
    if (dirfd == AT_FDCWD) {
        if (!::getcwd(base, sizeof base)) return path;
    } else {
        const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
        const ssize_t n = ::readlink(link.c_str(), base, sizeof base - 1);
        if (n <= 0) return path;
        base[n] = '\0';
    }
    return std::string(base) + "/" + path;
}

// The path an open file descriptor names now (after renames), "" when unknown.
std::string PathOf(int fd) {
    char buf[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<size_t>(n));
}

std::string Inode(const struct stat& st) { return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino); }

// One line: "<pid> <what> <inode or -> <path> [<second path>]", written whole with O_APPEND so that the
// lines of several processes never mix.
void Record(const char* what, const std::string& inode, const std::string& path, const std::string& second = {}) {
    const char* file = std::getenv("VORKA_SYNC_TRACE");
    if (!file) return;
    static const OpenFn open_ = Real<OpenFn>("open");
    static const WriteFn write_ = Real<WriteFn>("write");
    const int fd = open_(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::string line = std::to_string(::getpid()) + " " + what + " " + (inode.empty() ? "-" : inode) + " " + path;
    if (!second.empty()) line += " " + second;
    line += "\n";
    [[maybe_unused]] const ssize_t n = write_(fd, line.data(), line.size());
    ::close(fd);
}

void RecordFd(const char* what, int fd) {
    struct stat st;
    if (!Root() || fd < 0 || ::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) return;
    const std::string path = PathOf(fd);
    if (Under(path)) Record(what, Inode(st), path);
}

// An open that may write: recorded after it, with whether it made the file.
int Opened(int fd, int dirfd, const char* path, int flags, bool existed) {
    if (fd < 0 || (flags & O_ACCMODE) == O_RDONLY) return fd;
    const std::string p = PathOf(fd);
    if (!Under(p)) return fd;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        Record(existed ? ((flags & O_TRUNC) ? "open-truncate" : "open") : "create", Inode(st), p);
    (void)dirfd;
    (void)path;
    return fd;
}

bool Exists(int dirfd, const char* path) {
    struct stat st;
    return ::fstatat(dirfd, path, &st, 0) == 0;
}

int DoOpen(const char* name, int dirfd, const char* path, int flags, mode_t mode) {
    const bool existed = Exists(dirfd, path);
    static const OpenatFn openat_ = Real<OpenatFn>("openat");
    const int fd = openat_(dirfd, path, flags, mode);
    (void)name;
    return Opened(fd, dirfd, path, flags, existed);
}

mode_t ModeArg(int flags, va_list ap) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

// The inode a path names before a call changes it.
std::string InodeAt(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? Inode(st) : std::string();
}

bool EndsWith(const std::string& s, const char* end) {
    const size_t n = std::strlen(end);
    return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

int Sync(const char* name, int fd) {
    struct stat st;
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    // Our file layer syncs with fsync, SQLite with fdatasync: each control takes away one kind of ours.
    if (std::strcmp(name, "fsync") == 0 && Skip(folder ? "folder" : "fsync")) return 0;
    // SQLite's journals by their names: "dbhar1-journal", "dbvorka1-mj1A2B3C9D4".
    if (!folder && (Skip("journal") || Skip("super"))) {
        const std::string path = PathOf(fd);
        const size_t slash = path.rfind('/');
        if (Skip("journal") ? EndsWith(path, "-journal")
                            : path.find("-mj", slash == std::string::npos ? 0 : slash) != std::string::npos)
            return 0;
    }
    static const SyncFn fsync_ = Real<SyncFn>("fsync");
    static const SyncFn fdatasync_ = Real<SyncFn>("fdatasync");
    const int rc = std::strcmp(name, "fsync") == 0 ? fsync_(fd) : fdatasync_(fd);
    if (rc == 0) RecordFd(folder ? "dirsync" : name, fd);
    return rc;
}

int Rename(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    const std::string a = Absolute(fromDir, from), b = Absolute(toDir, to);
    const std::string inode = Under(a) || Under(b) ? InodeAt(a) : std::string();
    static const Renameat2Fn renameat2_ = Real<Renameat2Fn>("renameat2");
    const int rc = renameat2_(fromDir, from, toDir, to, flags);
    if (rc == 0 && (Under(a) || Under(b))) Record("rename", inode, a, b);
    return rc;
}

int Unlink(int dirfd, const char* path, int flags) {
    const std::string p = Absolute(dirfd, path);
    const std::string inode = Under(p) ? InodeAt(p) : std::string();
    static const UnlinkatFn unlinkat_ = Real<UnlinkatFn>("unlinkat");
    const int rc = unlinkat_(dirfd, path, flags);
    if (rc == 0 && Under(p)) Record((flags & AT_REMOVEDIR) ? "rmdir" : "unlink", inode, p);
    return rc;
}

ssize_t Wrote(ssize_t n, int fd) {
    if (n > 0) RecordFd("write", fd);
    return n;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeArg(flags, ap);
    va_end(ap);
    return DoOpen("open", AT_FDCWD, path, flags, mode);
}
int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeArg(flags, ap);
    va_end(ap);
    return DoOpen("open64", AT_FDCWD, path, flags, mode);
}
int openat(int dirfd, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeArg(flags, ap);
    va_end(ap);
    return DoOpen("openat", dirfd, path, flags, mode);
}
int openat64(int dirfd, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeArg(flags, ap);
    va_end(ap);
    return DoOpen("openat64", dirfd, path, flags, mode);
}
int creat(const char* path, mode_t mode) { return DoOpen("creat", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode); }

ssize_t write(int fd, const void* buf, size_t n) {
    static const WriteFn write_ = Real<WriteFn>("write");
    return Wrote(write_(fd, buf, n), fd);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    static const PwriteFn pwrite_ = Real<PwriteFn>("pwrite");
    return Wrote(pwrite_(fd, buf, n, at), fd);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) {
    static const PwriteFn pwrite64_ = Real<PwriteFn>("pwrite64");
    return Wrote(pwrite64_(fd, buf, n, at), fd);
}
int ftruncate(int fd, off_t size) {
    static const TruncFn ftruncate_ = Real<TruncFn>("ftruncate");
    const int rc = ftruncate_(fd, size);
    if (rc == 0) RecordFd("truncate", fd);
    return rc;
}
int ftruncate64(int fd, off_t size) {
    static const TruncFn ftruncate64_ = Real<TruncFn>("ftruncate64");
    const int rc = ftruncate64_(fd, size);
    if (rc == 0) RecordFd("truncate", fd);
    return rc;
}

int fsync(int fd) { return Sync("fsync", fd); }
int fdatasync(int fd) { return Sync("fdatasync", fd); }

int rename(const char* from, const char* to) { return Rename(AT_FDCWD, from, AT_FDCWD, to, 0); }
int renameat(int fromDir, const char* from, int toDir, const char* to) { return Rename(fromDir, from, toDir, to, 0); }
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    return Rename(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) { return Unlink(AT_FDCWD, path, 0); }
int unlinkat(int dirfd, const char* path, int flags) { return Unlink(dirfd, path, flags); }
int rmdir(const char* path) { return Unlink(AT_FDCWD, path, AT_REMOVEDIR); }
// The C library's remove() calls its own unlink and rmdir, past this file: std::filesystem removes so.
int remove(const char* path) {
    struct stat st;
    const bool folder = ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
    return Unlink(AT_FDCWD, path, folder ? AT_REMOVEDIR : 0);
}

int mkdir(const char* path, mode_t mode) {
    static const MkdirFn mkdir_ = Real<MkdirFn>("mkdir");
    const int rc = mkdir_(path, mode);
    const std::string p = Absolute(AT_FDCWD, path);
    if (rc == 0 && Under(p)) Record("mkdir", InodeAt(p), p);
    return rc;
}

// SQLite's setting as the "full" control changes it: the same statement with "full" for "extra".
int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** stmt, const char** tail) {
    using PrepareFn = int (*)(sqlite3*, const char*, int, sqlite3_stmt**, const char**);
    static const PrepareFn prepare_ = Real<PrepareFn>("sqlite3_prepare_v2");
    if (sql && Skip("full")) {
        std::string s = bytes < 0 ? std::string(sql) : std::string(sql, static_cast<size_t>(bytes));
        const size_t at = s.find("synchronous = extra");
        if (at != std::string::npos) {
            s.replace(at, std::strlen("synchronous = extra"), "synchronous = full");
            return prepare_(db, s.c_str(), -1, stmt, nullptr);
        }
    }
    return prepare_(db, sql, bytes, stmt, tail);
}

// Whether the shim is loaded, for the test that needs it.
int vorka_sync_trace_loaded() { return 1; }

// The start of each program the test runs, with its arguments, to tell its calls apart
// ("start Cecopy|C:\Vorka\giden\dbvorka1|dev:\Vorka\dbvorka").
__attribute__((constructor)) static void Started() {
    if (!Root()) return;
    char buf[8192];
    const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0) return;
    std::string line(buf, static_cast<size_t>(n));
    while (!line.empty() && line.back() == '\0') line.pop_back();
    for (char& c : line)
        if (c == '\0' || c == ' ') c = '|';
    const size_t slash = line.substr(0, line.find('|')).rfind('/');
    Record("start", {}, slash == std::string::npos ? line : line.substr(slash + 1));
}

}  // extern "C"
