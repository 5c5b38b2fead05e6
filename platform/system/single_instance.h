#pragma once
#include <string>

namespace sys {

// A named lock held for the life of the process (flock on <$VORKA_LOCK_DIR or /tmp>/<name>.lock):
// false only when another live process holds it. The system releases it when the holder dies, so a
// lock file left by a crash, or by another user, refuses nothing.
bool CreateNamedMutex(const std::string& name);

// One process per folder, whatever path reaches it (a link, a bind mount, a parent renamed): a lock on
// the folder's own inode (its device and inode number), held for the life of the process and released by
// the system when the holder dies; no lock file is made. Taken when this process holds it or a file system
// without locks cannot hold it; Running when another live process holds it; Unreadable when the folder
// cannot be opened for reading (missing, or its permissions), so that no lock can be had on it.
enum class FolderLock { Taken, Running, Unreadable };
FolderLock LockFolder(const std::string& folder);

// Whether this process can open the folder and read its names.
bool FolderReadable(const std::string& folder);

}  // namespace sys
