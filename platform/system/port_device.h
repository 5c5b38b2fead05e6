#pragma once
// A printer port ("COM6:", "com1") as the programs write to it.
//
// The name without its colon, in upper case, must be letters followed by digits; anything else
// ("../x", "/etc/passwd", "LPT") is refused. It maps to the path in VORKA_PORT_<NAME> on the terminal
// side or QESP_PORT_<NAME> on the desktop side when set: a character device (serial, rfcomm, a pty) is
// opened for writing without creating anything and put in raw mode when it is a terminal (no CR LF
// doubling); a file there is written like a print file; on the terminal side a path with nothing there
// cannot be opened (nothing is made in place of a device that is gone). When not set the port is a plain file <NAME>
// under the side's root (terminal: device root; desktop: start folder), made or truncated on open like a
// print file.
#include <cstdint>
#include <string>
#include <string_view>

namespace sys {

class PortDevice {
public:
    PortDevice() = default;
    ~PortDevice();
    PortDevice(const PortDevice&) = delete;
    PortDevice& operator=(const PortDevice&) = delete;

    bool Open(const std::string& portName);
    // False when not open, on an error, or when the device has taken no byte for the write timeout
    // (a stalled printer); the call never blocks longer than that without progress.
    bool Write(std::string_view bytes);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // Where the port led (for messages and tests).
    const std::string& Path() const { return path_; }

    void SetWriteTimeoutMs(uint32_t ms) { timeoutMs_ = ms; }
    static constexpr uint32_t kDefaultWriteTimeoutMs = 5000;

    // "COM6:" -> "COM6"; empty when the name is not letters+digits.
    static std::string NormalizeName(std::string_view portName);
    // The path the port maps to on the current side; empty when the name is refused.
    static std::string MapPort(std::string_view portName);

private:
    int fd_ = -1;
    std::string path_;
    uint32_t timeoutMs_ = kDefaultWriteTimeoutMs;
    bool stalled_ = false;
};

}  // namespace sys
