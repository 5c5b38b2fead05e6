#include "platform/system/port_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/files/paths.h"

namespace sys {

namespace {

// The bound is real time even when a test clock is installed: it guards against a hang, not a pause.
uint64_t MonotonicMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1000000;
}

}  // namespace

PortDevice::~PortDevice() { Close(); }

std::string PortDevice::NormalizeName(std::string_view portName) {
    std::string_view n = portName;
    if (!n.empty() && n.back() == ':') n.remove_suffix(1);
    std::string out;
    size_t i = 0;
    for (; i < n.size() && std::isalpha(static_cast<unsigned char>(n[i])) && static_cast<unsigned char>(n[i]) < 128; ++i)
        out += char(std::toupper(static_cast<unsigned char>(n[i])));
    size_t letters = i;
    for (; i < n.size() && n[i] >= '0' && n[i] <= '9'; ++i) out += n[i];
    if (letters == 0 || i == letters || i != n.size()) return {};
    return out;
}

namespace {

// The variable that names the port's device on the current side, when set.
const char* NamedDevice(const std::string& name) {
    const bool terminal = files::CurrentSide() == files::Side::Terminal;
    const char* dev = std::getenv(((terminal ? "VORKA_PORT_" : "QESP_PORT_") + name).c_str());
    return dev && *dev ? dev : nullptr;
}

}  // namespace

std::string PortDevice::MapPort(std::string_view portName) {
    std::string name = NormalizeName(portName);
    if (name.empty()) return {};
    if (const char* dev = NamedDevice(name)) return dev;
    const bool terminal = files::CurrentSide() == files::Side::Terminal;
    std::string root = terminal ? files::DeviceRoot() : files::StartDir();
    return files::MapPath(root + "/" + name);
}

bool PortDevice::Open(const std::string& portName) {
    Close();
    std::string path = MapPort(portName);
    if (path.empty()) return false;
    struct stat st;
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return false;
    // On the terminal a named device that is not there (a printer unplugged, its node removed) is a port
    // that cannot be opened: a file made in its place would take the printout and say nothing. Only the
    // plain-file port under the root is made.
    const bool named = files::CurrentSide() == files::Side::Terminal &&
                       NamedDevice(NormalizeName(portName)) != nullptr;
    if (!exists && named) {
        errno = ENOENT;
        return false;
    }
    int fd;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device is opened as it is, never created; non-blocking so a dead printer cannot hang us.
        fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && ::isatty(fd)) {
            termios t;
            if (tcgetattr(fd, &t) == 0) {
                cfmakeraw(&t);  // no ONLCR: the layouts' own CR LF reach the printer unchanged
                tcsetattr(fd, TCSANOW, &t);
            }
        }
    } else {
        fd = ::open(path.c_str(), O_WRONLY | (named ? 0 : O_CREAT) | O_TRUNC | O_CLOEXEC, 0666);
    }
    if (fd < 0) return false;
    fd_ = fd;
    path_ = path;
    stalled_ = false;
    return true;
}

bool PortDevice::Write(std::string_view bytes) {
    if (fd_ < 0) return false;
    const char* p = bytes.data();
    size_t left = bytes.size();
    uint64_t lastProgress = MonotonicMs();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n > 0) {
            p += n;
            left -= size_t(n);
            lastProgress = MonotonicMs();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        uint64_t now = MonotonicMs();
        if (now - lastProgress >= timeoutMs_) {
            stalled_ = true;
            return false;
        }
        pollfd pfd{fd_, POLLOUT, 0};
        int r = ::poll(&pfd, 1, int(timeoutMs_ - (now - lastProgress)));
        if (r < 0 && errno != EINTR) return false;
        if (r > 0 && (pfd.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    }
    return true;
}

void PortDevice::Close() {
    if (fd_ < 0) return;
    // Closing a serial port waits for its output to drain; after a stall that wait could be long.
    if (stalled_ && ::isatty(fd_)) tcflush(fd_, TCOFLUSH);
    ::close(fd_);
    fd_ = -1;
    stalled_ = false;
}

}  // namespace sys
