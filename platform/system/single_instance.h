#pragma once
#include <string>

namespace sys {

// A named lock held for the life of the process (flock on <$VORKA_LOCK_DIR or /tmp>/<name>.lock):
// true when this process now holds it (or already did), false when another live process does.
// The system releases it when the holder dies.
bool CreateNamedMutex(const std::string& name);

}  // namespace sys
