#include "platform/files/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/files/change_hook.h"
#include "platform/files/disk.h"

namespace fs = std::filesystem;

namespace files {

ChangeHook changeHook = nullptr;

namespace {

bool StatOf(const std::string& p, struct stat& st) { return !p.empty() && stat(p.c_str(), &st) == 0; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The mapped folder of a program path's parent, followed by its last component as the program wrote it.
std::string MapAsWritten(std::string_view path) {
    size_t cut = path.find_last_of("\\/");
    if (cut == std::string_view::npos) return MapPath(path);
    std::string parent = MapPath(path.substr(0, cut + 1));
    if (parent.empty()) return {};
    if (parent.back() != '/') parent += '/';
    return parent + std::string(path.substr(cut + 1));
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool FileExists(std::string_view path) {
    struct stat st;
    return StatOf(MapPath(path), st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st;
    return StatOf(MapPath(path), st) && S_ISDIR(st.st_mode);
}

namespace {

// A folder made and named lasting in its parent.
bool MakeFolder(const std::string& p) {
    if (::mkdir(p.c_str(), 0777) != 0) return false;
    disk::Made(p, false);
    return disk::SyncFolder(disk::FolderOf(p));
}

}  // namespace

bool CreateDir(std::string_view path) {
    std::string p = MapPath(path);
    return !p.empty() && MakeFolder(p);
}

bool ForceDirectories(std::string_view path) {
    std::string p = MapPath(path);
    if (p.empty()) return false;
    // Each missing folder from the top down, each named lasting in its parent before the next.
    std::error_code ec;
    fs::path made;
    for (const fs::path& part : fs::path(p).lexically_normal()) {
        if (part.empty()) continue;
        made /= part;
        if (fs::is_directory(made, ec)) continue;
        // A folder made here whose name could not be synced in its parent is no folder made: a power cut
        // may take it and all that is written into it.
        if (::mkdir(made.c_str(), 0777) != 0) {
            if (fs::is_directory(made, ec)) continue;  // made meanwhile by another program
            return false;
        }
        disk::Made(made.string(), false);
        if (!disk::SyncFolder(disk::FolderOf(made.string()))) return false;
    }
    return fs::is_directory(p, ec);
}

bool RemoveDir(std::string_view path) {
    std::string p = MapPath(path);
    if (p.empty()) return false;
    if (diskObserver) diskObserver->RemovingFolder(p);
    return disk::RemoveFolder(p) && disk::SyncFolder(disk::FolderOf(p));
}

bool RemoveTree(std::string_view root, std::string_view path) {
    std::string r = MapPath(root), p = MapPath(path);
    if (r.empty() || p.empty()) return false;
    std::error_code ec;
    // The parent is resolved (links and ".." included) but the last component is not, so a link named
    // as the target is itself removed and its destination left alone.
    fs::path target = fs::path(p).lexically_normal();
    if (target.filename().empty()) target = target.parent_path();
    fs::path parent = fs::weakly_canonical(target.parent_path(), ec);
    if (ec) return false;
    fs::path base = fs::weakly_canonical(r, ec);
    if (ec) return false;
    std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") return false;
    fs::path rel = (parent / name).lexically_relative(base);
    if (rel.empty() || rel == "." || *rel.begin() == "..") return false;
    struct stat st;
    if (lstat((parent / name).c_str(), &st) != 0) return false;
    BeforeChange("remove", (parent / name).string());
    if (diskObserver) {
        if (S_ISDIR(st.st_mode))
            diskObserver->RemovingFolder((parent / name).string());
        else
            diskObserver->Removing((parent / name).string());
    }
    fs::remove_all(parent / name, ec);  // does not follow links
    return !ec && disk::SyncFolder(parent.string());
}

bool DeleteFile(std::string_view path) {
    std::string p = MapPath(path);
    struct stat st;
    if (p.empty() || lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    BeforeChange("delete", p);
    if (diskObserver) diskObserver->Removing(p);
    return disk::Unlink(p) && disk::SyncFolder(disk::FolderOf(p));
}

bool RenameFile(std::string_view from, std::string_view to) {
    std::string src = MapPath(from);
    struct stat s, d;
    if (src.empty() || lstat(src.c_str(), &s) != 0) return false;
    std::string dst = MapPath(to);
    if (dst.empty()) return false;
    if (lstat(dst.c_str(), &d) == 0) {
        if (!SameFile(s, d)) return false;  // MoveFile never replaces a file
        dst = MapAsWritten(to);             // a change of case only
    }
    BeforeChange("rename", src, dst);
    if (diskObserver) diskObserver->Renaming(src, dst);
    if (!disk::Rename(src, dst)) return false;
    const std::string srcFolder = disk::FolderOf(src), dstFolder = disk::FolderOf(dst);
    return disk::SyncFolder(dstFolder) && (srcFolder == dstFolder || disk::SyncFolder(srcFolder));
}

bool CopyFile(std::string_view src, std::string_view dst, bool failIfExists) {
    std::string s = MapPath(src), d = MapPath(dst);
    struct stat ss, ds;
    if (!StatOf(s, ss) || !S_ISREG(ss.st_mode) || d.empty()) return false;
    bool existed = StatOf(d, ds);
    if (existed && (failIfExists || SameFile(ss, ds) || S_ISDIR(ds.st_mode))) return false;
    int in = disk::Open(s, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    BeforeChange("copy", s, d);
    disk::Opening(d, !failIfExists);
    int out = disk::Open(d, flags, ss.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    disk::Made(d, existed);
    bool ok = true;
    char buf[65536];
    long long offset = 0;
    for (;;) {
        ssize_t n = disk::Read(in, s, buf, sizeof buf);
        if (n < 0) ok = false;
        if (n <= 0) break;
        BeforeChange("copy block", d);
        if (!disk::Write(out, d, buf, size_t(n), offset)) {
            ok = false;
            break;
        }
        offset += n;
    }
    ::close(in);
    // The copy is done only once its bytes and its name are on the disk.
    if (ok && !disk::Sync(out, d)) ok = false;
    if (::close(out) != 0) ok = false;
    if (ok && !existed && !disk::SyncFolder(disk::FolderOf(d))) ok = false;
    if (!ok && !existed) {  // no half copy left under the target's name
        if (diskObserver) diskObserver->Removing(d);
        const int why = errno;  // the copy's failure, not the clean-up's
        disk::Unlink(d);
        errno = why;
    }
    return ok;
}

bool CopyToNewFile(std::string_view src, std::string_view dst) {
    if (FileExists(dst)) return false;
    const std::string part = std::string(dst) + ".yeni";
    DeleteFile(part);
    if (CopyFile(src, part, true) && RenameFile(part, dst)) return true;
    DeleteFile(part);
    return false;
}

bool ReplaceFile(std::string_view from, std::string_view to) {
    const std::string src = MapPath(from), dst = MapPath(to);
    struct stat s;
    if (src.empty() || dst.empty() || lstat(src.c_str(), &s) != 0) {
        if (src.empty() || dst.empty()) errno = ENOENT;
        return false;
    }
    BeforeChange("rename", src, dst);
    if (diskObserver) diskObserver->Renaming(src, dst);
    if (!disk::Rename(src, dst)) return false;
    const std::string srcFolder = disk::FolderOf(src), dstFolder = disk::FolderOf(dst);
    return disk::SyncFolder(dstFolder) && (srcFolder == dstFolder || disk::SyncFolder(srcFolder));
}

bool CopyOver(std::string_view src, std::string_view dst) {
    const std::string part = std::string(dst) + ".yeni";
    DeleteFile(part);
    if (CopyFile(src, part, true) && ReplaceFile(part, dst)) return true;
    const int why = errno;
    DeleteFile(part);
    errno = why;
    return false;
}

bool SyncFile(std::string_view path) {
    const std::string p = MapPath(path);
    const int fd = p.empty() ? -1 : disk::Open(p, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = disk::Sync(fd, p);
    ::close(fd);
    return ok && disk::SyncFolder(disk::FolderOf(p));
}

long long FileSize(std::string_view path) {
    struct stat st;
    return StatOf(MapPath(path), st) && S_ISREG(st.st_mode) ? (long long)st.st_size : -1;
}

std::optional<std::time_t> FileModified(std::string_view path) {
    struct stat st;
    if (!StatOf(MapPath(path), st)) return std::nullopt;
    return st.st_mtime;
}

long long FreeBytes(std::string_view path) {
    struct statvfs st;
    const std::string p = MapPath(path);
    if (p.empty() || ::statvfs(p.c_str(), &st) != 0) return -1;
    return static_cast<long long>(st.f_bavail) * static_cast<long long>(st.f_frsize);
}

std::vector<DirEntry> ListDir(std::string_view dir) {
    std::vector<DirEntry> out;
    std::string p = MapPath(dir);
    DIR* d = p.empty() ? nullptr : opendir(p.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        std::string n(e->d_name);
        if (n == "." || n == "..") continue;
        struct stat st;
        bool isDir = stat((p + "/" + n).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        out.push_back({n, isDir});
    }
    closedir(d);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return out;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    if (mask == "*.*") return true;  // Windows: every name, with or without a dot
    // Iterative wildcard match with one back-tracking point.
    size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
            ++n;
            ++m;
        } else if (starM != std::string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

std::vector<std::string> FindFiles(std::string_view dir, std::string_view mask, bool includeDirs) {
    std::vector<std::string> out;
    for (const DirEntry& e : ListDir(dir))
        if ((includeDirs || !e.isDir) && MatchesMask(e.name, mask)) out.push_back(e.name);
    return out;
}

bool IsReadOnly(std::string_view path) {
    struct stat st;
    return StatOf(MapPath(path), st) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool SetReadOnly(std::string_view path, bool readOnly) {
    std::string p = MapPath(path);
    struct stat st;
    if (!StatOf(p, st)) return false;
    mode_t mode = st.st_mode & 07777;
    mode = readOnly ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return ::chmod(p.c_str(), mode) == 0;
}

}  // namespace files
