#pragma once
// A TCP client on POSIX sockets, in the shape of the upload client's network component: connect, send a
// message, disconnect, and the connect, error and disconnect events.
//
// One thread, no hidden loop: what Connect and SendMessage find out they report at once, through the
// events, before they return; what happens in between (the connection completing, the peer closing) is
// found by Poll, which the program calls from its message loop. Every wait is bounded by the timeouts,
// so a window that calls this never hangs on a dead address.
//
// Error texts begin as the program's tests expect: "Error on connect: connection refused",
// "Can't send when not connected", "Send buffer full, try again later", "Send error: ...".
//
// Linux: the acknowledgement is read from the socket's send queue (SIOCOUTQ).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {

class TcpClient {
public:
    using Event = std::function<void()>;
    using ErrorEvent = std::function<void(const std::string& message)>;

    TcpClient() = default;
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Drops any earlier connection and starts a new one to host (a name or an IPv4/IPv6 address) and
    // port. True when the attempt started (it may still fail later: OnError from Poll or SendMessage);
    // false, after OnError, when it could not start or was refused at once.
    bool Connect(const std::string& host, uint16_t port);
    // Sends the bytes as they are, no framing. A connection still being made is waited for (within the
    // connect timeout). Returns the count that went out: all of them, or fewer after OnError.
    int SendMessage(std::string_view bytes);
    // Waits, at most the delivery timeout, until the other side has acknowledged every byte sent so far
    // (the socket's send queue is empty). False, after OnError, when the connection is closed or reset
    // before that or the wait runs out: bytes handed to the socket are not yet bytes received.
    bool WaitUntilDelivered();
    // Closes the connection at once; no event.
    void Disconnect();
    // Completes a pending connect (OnConnect or OnError) and notices a closed peer (OnDisconnect).
    // Anything the peer sends is read and dropped. Never waits.
    void Poll();

    bool Connected() const { return state_ == State::Connected; }
    bool Connecting() const { return state_ == State::Connecting; }

    // Milliseconds a connect may take, a send may wait for room in the socket's buffer, and
    // WaitUntilDelivered may wait for the acknowledgement.
    void SetTimeouts(int connectMs, int sendMs, int deliveryMs = 10000);
    // The failure that ended or prevented the connection last ("Error on connect: connection refused",
    // "Send error: connection reset by peer" ...); empty after a successful connect or Disconnect.
    const std::string& LastFailure() const { return lastFailure_; }

    Event OnConnect;
    ErrorEvent OnError;
    Event OnDisconnect;

private:
    enum class State { Idle, Connecting, Connected };
    // Waits up to waitMs for a pending connect; fires OnConnect or OnError when it is decided.
    void FinishConnect(int waitMs);
    void Close();
    void Fail(const std::string& message);

    int fd_ = -1;
    State state_ = State::Idle;
    int connectTimeoutMs_ = 3000;
    int sendTimeoutMs_ = 3000;
    int deliveryTimeoutMs_ = 10000;
    std::string lastFailure_;
    int64_t connectDeadline_ = 0;  // steady-clock milliseconds
};

}  // namespace net
