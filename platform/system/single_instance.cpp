#include "platform/system/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <map>

namespace sys {

bool CreateNamedMutex(const std::string& name) {
    // The descriptors stay open for the life of the process: closing one would release the lock.
    static std::map<std::string, int> held;
    if (held.count(name)) return true;
    std::string safe;
    for (char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    const char* dir = std::getenv("VORKA_LOCK_DIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/" + safe + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    held[name] = fd;
    return true;
}

}  // namespace sys
