#pragma once
// The upload of the day: every line of the send file \Vorka\db<N>.txt as one message to the office's
// receiving program, then the end marker "S01:", each followed by its pause. It takes the connection, the
// address, the port and the file, and returns what went out and how it ended; the form shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/tcp_client.h"

namespace upload {

// One pacing wait after a message, and the extra ones after the header line.
inline constexpr uint32_t kBekleMs = 100;
inline constexpr int kHeaderPauses = 10;

// What the upload shows while it runs; the form implements it.
class Screen {
public:
    virtual ~Screen();
    // The message that goes out now, shown until the next one.
    virtual void Sending(const std::string& message) = 0;
    // A line added to the status area, and the status area cleared (it is, before the file and after each
    // line that went out).
    virtual void AddStatus(const std::string& line) = 0;
    virtual void ClearStatus() = 0;
    // A pacing wait, the message on the screen meanwhile.
    virtual void Pause(uint32_t ms) = 0;
};

struct Order {
    std::string host;  // as typed
    uint16_t port = 0;  // 0: what was typed is no port
    bool connect = true;  // false: the connection of "Bağlan" or of an earlier upload is used
    // The send file as the program names it; with demo, the one message instead.
    std::string file;
    bool demo = false;
    std::string demoText;
};

struct Result {
    std::vector<std::string> sent;  // the messages that went out whole, in order
    int invoices = 0, details = 0, collections = 0;  // the file's F, D and T lines
    // The connection failed (the form shows "Baglanti HATA si" with the cause); otherwise status is what
    // the status area shows at the end, or empty when the connection's own events say it (demo mode).
    bool failed = false;
    std::string status;
};

// The port as typed, 1 to 65535; 0 otherwise.
uint16_t PortOf(const std::string& typed);

// A connect to host and port; a port of 0 is said in the status area ("Error on connect: invalid port")
// and not dialled.
void Connect(net::TcpClient& link, const std::string& host, uint16_t port, Screen& screen);

Result Send(net::TcpClient& link, const Order& order, Screen& screen);

// "  GONDERILEN KAYITLAR" with the three counts: the summary of an upload that went out whole.
std::string Summary(const Result& r);

}  // namespace upload
