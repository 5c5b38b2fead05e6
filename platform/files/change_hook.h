#pragma once
// A hook called just before each change the file layer makes on disk (a delete, a rename, the creation
// and each block of a copy, the opening and the closing of a text file written, each sync of a file or a
// folder), with what it is about to do and the path of this machine. A harness that stops a process at a
// chosen change sets it; in the programs it stays null and costs one test of a pointer.
//
// Beside it, the disk observer hears what only a sync makes lasting: each write of bytes (before it is
// made), each truncation, each name made, removed or moved, and each sync once made. A harness that
// works out what a power cut would leave on the disk sets it; in the programs it stays null.
#include <string>
#include <string_view>

namespace files {

using ChangeHook = void (*)(const char* what, const std::string& path);
extern ChangeHook changeHook;

inline void BeforeChange(const char* what, const std::string& path) {
    if (changeHook) changeHook(what, path);
}
inline void BeforeChange(const char* what, const std::string& from, const std::string& to) {
    if (changeHook) changeHook(what, from + " -> " + to);
}

class DiskObserver {
public:
    virtual ~DiskObserver() = default;
    virtual void Created(const std::string& path) = 0;  // a file or a folder just made
    virtual void Writing(const std::string& path, long long offset, std::string_view bytes) = 0;
    virtual void Truncating(const std::string& path, long long size) = 0;
    virtual void Removing(const std::string& path) = 0;  // a file about to be deleted
    virtual void Renaming(const std::string& from, const std::string& to) = 0;
    virtual void RemovingFolder(const std::string& path) = 0;  // a folder and all below it
    virtual void Synced(const std::string& path) = 0;          // a file's bytes are on the disk
    virtual void FolderSynced(const std::string& folder) = 0;  // a folder's names are on the disk
};
extern DiskObserver* diskObserver;

// The calls of the file layer a harness may make fail, as a full or failing disk fails them (Delete: the
// removal of a file's or a folder's name).
enum class IoCall { Write, Sync, Rename, Open, Read, Delete };
// Called before each such call of the file layer with the path of this machine: an errno (ENOSPC, EIO)
// makes the call fail with it, 0 lets it run. A harness that tries every store against a disk that
// refuses at one call sets it; in the programs it stays null.
using FaultHook = int (*)(IoCall call, const std::string& path);
extern FaultHook faultHook;

// Whether a sync reaches the disk; true in the programs. The tests' main turns it off: every sync is still
// made as far as the hooks and the observer see (a power-cut walk works out what they keep), but no test
// waits for the disk.
extern bool syncsReachTheDisk;

}  // namespace files
