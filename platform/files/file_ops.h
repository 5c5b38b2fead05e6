#pragma once
// File and folder operations on program paths (every argument goes through MapPath). Each change is on
// the disk when the call returns: a copy's bytes, a folder made, a file renamed or deleted are synced
// with the folder that names them, so that a power cut right after keeps what the program was told.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/paths.h"

namespace files {

bool FileExists(std::string_view path);       // a file, not a folder
bool DirectoryExists(std::string_view path);
// False, errno telling why, when a folder could not be made or its name synced in its parent.
bool CreateDir(std::string_view path);        // the parent must exist
bool ForceDirectories(std::string_view path); // makes every missing folder
bool RemoveDir(std::string_view path);        // an empty folder only
// Removes `path` and everything below it, only when `path` lies inside `root` (and is not root itself);
// links are removed, never followed. False when it refused or something could not be removed.
bool RemoveTree(std::string_view root, std::string_view path);
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);  // fails when `to` exists
// Windows CopyFile: copies the bytes exactly; with failIfExists an existing target is left alone and
// the call fails.
bool CopyFile(std::string_view src, std::string_view dst, bool failIfExists);
// A copy to a target that must not exist yet and that appears only whole: the bytes go to a name beside
// it first ("<dst>.yeni", replaced when an earlier copy left it) and take the target's name at the end. A
// program that dies halfway leaves no file under the target's name. False when it failed or dst existed.
bool CopyToNewFile(std::string_view src, std::string_view dst);
// A copy that takes the target's place only whole: the bytes go to "<dst>.yeni" beside it (replaced when an
// earlier copy left it), synced, and then take the target's name, an earlier file of that name going in the
// same rename. A copy that fails or is cut short leaves the target as it was. False when it failed, errno
// telling why.
bool CopyOver(std::string_view src, std::string_view dst);
// `from` takes the name `to`, replacing a file of that name in the same step (MoveFileEx with
// MOVEFILE_REPLACE_EXISTING); on the disk when it returns. False, errno telling why, when it failed.
bool ReplaceFile(std::string_view from, std::string_view to);
// Puts a file another layer wrote without syncs (a database built fast) on the disk: its bytes, then its
// folder. False when it is missing or the disk refused.
bool SyncFile(std::string_view path);
// A folder's names (files made, renamed or deleted in it) on the disk; false, errno telling why, when the
// disk refused.
bool SyncFolder(std::string_view path);
// Bytes of a file; -1 when missing.
long long FileSize(std::string_view path);
std::optional<std::time_t> FileModified(std::string_view path);
// The bytes still free to a program on the disk the file or folder lies on; -1 when it cannot be told.
long long FreeBytes(std::string_view path);

struct DirEntry {
    std::string name;
    bool isDir = false;
};
// Entries of a folder ("." and ".." left out), sorted by name; empty when the folder is missing.
std::vector<DirEntry> ListDir(std::string_view dir);
// Names in `dir` matching `mask` ('*' any run, '?' one character, case ignored); files only unless
// includeDirs. Sorted by name.
std::vector<std::string> FindFiles(std::string_view dir, std::string_view mask, bool includeDirs = false);
bool MatchesMask(std::string_view name, std::string_view mask);

// Read-only attribute: read-only = no write permission for anyone; normal = writable by its owner.
bool IsReadOnly(std::string_view path);
bool SetReadOnly(std::string_view path, bool readOnly);

}  // namespace files
