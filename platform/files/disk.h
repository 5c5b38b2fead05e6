#pragma once
// The file layer's own writes, syncs and name changes on paths of this machine: each one goes through
// here, so that the change hook and the disk observer see all of them. A change the programs rely on is
// made lasting before the call returns (the bytes synced, then the folder that names them), so that a
// power cut right after keeps it.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace files::disk {

// Opens a file or folder of this machine as ::open does; -1 with errno set.
int Open(const std::string& path, int flags, mode_t mode = 0);
// Reads at most size bytes as ::read does: the count, 0 at the end, -1 with errno set.
ssize_t Read(int fd, const std::string& path, char* data, size_t size);
// Renames as ::rename does (the caller tells the hook and the observer first); false with errno set.
bool Rename(const std::string& from, const std::string& to);
// Removes a file's name as ::unlink does, a folder's as ::rmdir does; false with errno set.
bool Unlink(const std::string& path);
bool RemoveFolder(const std::string& path);
// Makes a folder as ::mkdir does (the caller tells the observer and syncs its parent); false with errno set.
bool MakeFolder(const std::string& path);
// Writes all the bytes at the file's offset (which the caller keeps: the writes here are sequential).
bool Write(int fd, const std::string& path, const char* data, size_t size, long long offset);
// The file's bytes on the disk.
bool Sync(int fd, const std::string& path);
// The names of a folder on the disk (a file made, renamed or deleted in it).
bool SyncFolder(const std::string& folder);
// The folder that holds path.
std::string FolderOf(const std::string& path);
// A file is about to be opened with O_TRUNC, or made when missing: tells the observer which.
// Returns whether it existed, for Made.
bool Opening(const std::string& path, bool truncate);
// After the open: a file that did not exist is a new name in its folder.
void Made(const std::string& path, bool existed);

// Whoever holds files by what they are rather than by their names (the one-program lock on the day's files)
// hears of each name a file takes: just before a rename (file: the path it goes from, name: where to) and
// right after a file or folder is made (both the path). Null unless a program sets it.
using NamingHook = void (*)(const std::string& file, const std::string& name);
extern NamingHook namingHook;

}  // namespace files::disk
