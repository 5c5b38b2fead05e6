#include "tests/support/serial_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

SerialPrinter::SerialPrinter() {
    char name[128] = {};
    if (::openpty(&master_, &slaveFd_, name, nullptr, nullptr) != 0) throw std::runtime_error("no pseudo-terminal");
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slaveFd_, F_SETFD, FD_CLOEXEC);
    // Raw from the start: a printer takes the bytes as they come, with no line discipline in between.
    termios t;
    if (::tcgetattr(slaveFd_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(slaveFd_, TCSANOW, &t);
    }
    slave_ = name;
}

SerialPrinter::~SerialPrinter() {
    if (slaveFd_ >= 0) ::close(slaveFd_);
    if (master_ >= 0) ::close(master_);
}

std::string SerialPrinter::Read(std::size_t count, int ms, int settleMs) {
    std::string got;
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, got.size() < count ? ms : settleMs) <= 0) break;
        char buf[4096];
        const ssize_t r = ::read(master_, buf, sizeof buf);
        if (r <= 0) break;
        got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
}

}  // namespace testsupport
