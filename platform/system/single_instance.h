#pragma once
#include <string>

namespace sys {

// A named lock held for the life of the process (flock on <$VORKA_LOCK_DIR or /tmp>/<name>.lock):
// false only when another live process holds it. The system releases it when the holder dies, so a
// lock file left by a crash, or by another user, refuses nothing.
bool CreateNamedMutex(const std::string& name);

// One process per folder, whatever path reaches it (a link, a bind mount): a lock on the folder's own
// inode (its device and inode number), held for the life of the process and released by the system
// when the holder dies; no lock file is made. False only when another live process holds it; a folder
// that cannot be opened is neither locked nor refused.
bool LockFolder(const std::string& folder);

}  // namespace sys
