#pragma once
// A pseudo-terminal standing in for the terminal's serial printer: the program writes to the slave side
// (VORKA_PORT_COM6 names it), the test reads what arrived at the master side. Both ends stay open for
// the printer's life, so a printout closed by the program is still there to read.
#include <cstddef>
#include <string>

namespace testsupport {

class SerialPrinter {
public:
    SerialPrinter();  // throws when no pseudo-terminal can be had
    ~SerialPrinter();
    SerialPrinter(const SerialPrinter&) = delete;
    SerialPrinter& operator=(const SerialPrinter&) = delete;

    // The device path the program opens ("/dev/pts/N").
    const std::string& DevicePath() const { return slave_; }
    // What arrives until `count` bytes are in (or ms pass without a byte), then whatever follows within
    // settleMs.
    std::string Read(std::size_t count, int ms = 2000, int settleMs = 100);
    // Everything that arrived and was not read yet, waiting at most settleMs for more.
    std::string Drain(int settleMs = 50) { return Read(0, settleMs, settleMs); }

private:
    int master_ = -1;
    int slaveFd_ = -1;
    std::string slave_;
};

}  // namespace testsupport
