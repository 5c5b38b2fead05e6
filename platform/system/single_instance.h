#pragma once
#include <string>

namespace sys {

// A named lock held for the life of the process (flock on <$VORKA_LOCK_DIR or /tmp>/<name>.lock):
// false only when another live process holds it. The system releases it when the holder dies, so a
// lock file left by a crash, or by another user, refuses nothing.
bool CreateNamedMutex(const std::string& name);

// One program per day files, whatever path reaches them: a lock held for the life of the process and
// released by the system when the holder dies (no lock file is made) on the root (its device and inode),
// on the folder of the day files in it, and on each file in that folder. So another root whose folder is a
// link to this one or has it bind-mounted, this root renamed with the folder moved back, a copy of the
// folder's files as hard links (cp -al) into another root, and a folder swapped in under this root with the
// files moved into it, are all the same day files. Each file that takes a name in the folder afterwards (a
// rename into it, a file made there through the file layer) is held from before it takes that name; a file
// none of whose names is left is let go. Taken when this process holds them all or a file system without
// locks cannot hold them; Running when another live process holds one (this process then holds none of
// them); Unreadable when the folder cannot be opened for reading (missing, or its permissions).
enum class FolderLock { Taken, Running, Unreadable };
FolderLock LockDayFiles(const std::string& root, const std::string& folder);

// Whether this process can open the folder and read its names.
bool FolderReadable(const std::string& folder);

}  // namespace sys
