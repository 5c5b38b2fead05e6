#include "platform/net/tcp_client.h"

#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace net {

namespace {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// "Connection refused" -> "connection refused", as the component's texts write it.
std::string Reason(int err) {
    if (err == EPIPE) return "connection closed by peer";  // rather than "broken pipe"
    std::string s = std::strerror(err);
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

// Waits for the events on fd, at most ms (0: only looks); the revents, 0 on timeout.
short WaitFor(int fd, short events, int ms) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int64_t start = NowMs();
        int rc = ::poll(&p, 1, ms < 0 ? 0 : ms);
        if (rc > 0) return p.revents;
        if (rc == 0) return 0;
        if (errno != EINTR) return POLLERR;
        ms -= static_cast<int>(NowMs() - start);
    }
}

}  // namespace

TcpClient::~TcpClient() { Close(); }

void TcpClient::SetTimeouts(int connectMs, int sendMs, int deliveryMs) {
    connectTimeoutMs_ = connectMs;
    sendTimeoutMs_ = sendMs;
    deliveryTimeoutMs_ = deliveryMs;
}

void TcpClient::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = State::Idle;
}

void TcpClient::Fail(const std::string& message) {
    Close();
    lastFailure_ = message;
    if (OnError) OnError(message);
}

bool TcpClient::Connect(const std::string& host, uint16_t port) {
    Close();
    lastFailure_.clear();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (host.empty() || ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        if (found) ::freeaddrinfo(found);
        Fail("Error on connect: host not found");
        return false;
    }
    // The component works in its IPv4 mode: a name that has an IPv4 address is reached there, not at an
    // IPv6 one the receiving program may not listen on.
    const addrinfo* a = found;
    for (const addrinfo* p = found; p; p = p->ai_next)
        if (p->ai_family == AF_INET) {
            a = p;
            break;
        }
    fd_ = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd_ < 0) {
        const int err = errno;
        ::freeaddrinfo(found);
        Fail("Error on connect: " + Reason(err));
        return false;
    }
    const int rc = ::connect(fd_, a->ai_addr, a->ai_addrlen);
    const int err = errno;
    ::freeaddrinfo(found);
    if (rc == 0) {
        state_ = State::Connected;
        if (OnConnect) OnConnect();
        return true;
    }
    if (err != EINPROGRESS) {
        Fail("Error on connect: " + Reason(err));
        return false;
    }
    state_ = State::Connecting;
    connectDeadline_ = NowMs() + connectTimeoutMs_;
    // A refusal on this machine is known at once; report it inside the call.
    FinishConnect(0);
    return state_ != State::Idle;
}

void TcpClient::FinishConnect(int waitMs) {
    if (state_ != State::Connecting) return;
    const short ev = WaitFor(fd_, POLLOUT, waitMs);
    if (ev == 0) {
        if (NowMs() >= connectDeadline_) Fail("Error on connect: connection timed out");
        return;
    }
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) {
        Fail("Error on connect: " + Reason(err));
        return;
    }
    state_ = State::Connected;
    if (OnConnect) OnConnect();
}

int TcpClient::SendMessage(std::string_view bytes) {
    if (state_ == State::Connecting) {
        FinishConnect(static_cast<int>(connectDeadline_ - NowMs()));
        if (state_ == State::Connecting) Fail("Error on connect: connection timed out");
        if (state_ != State::Connected) return 0;  // the connect error has been reported
    }
    if (state_ != State::Connected) {
        if (OnError) OnError("Can't send when not connected");
        return 0;
    }
    if (bytes.empty()) {
        if (OnError) OnError("Send error: Size <= 0");
        return 0;
    }
    size_t sent = 0;
    const int64_t deadline = NowMs() + sendTimeoutMs_;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int left = static_cast<int>(deadline - NowMs());
            if (left > 0 && WaitFor(fd_, POLLOUT, left) != 0) continue;
            // The rest of the message cannot go; the connection is no use for the next one either.
            Fail("Send buffer full, try again later");
            return static_cast<int>(sent);
        }
        Fail("Send error: " + Reason(n < 0 ? errno : EPIPE));
        return static_cast<int>(sent);
    }
    return static_cast<int>(sent);
}

bool TcpClient::WaitUntilDelivered() {
    if (state_ != State::Connected) {
        if (OnError) OnError("Can't send when not connected");
        return false;
    }
    const int64_t deadline = NowMs() + deliveryTimeoutMs_;
    for (;;) {
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err != 0) {
            Fail("Send error: " + Reason(err));
            return false;
        }
        int queued = 0;
        if (::ioctl(fd_, SIOCOUTQ, &queued) != 0) {
            Fail("Send error: " + Reason(errno));
            return false;
        }
        if (queued == 0) return true;
        tcp_info info{};
        len = sizeof info;
        if (::getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &len) == 0 && info.tcpi_state == TCP_CLOSE) {
            Fail("Send error: " + Reason(EPIPE));  // closed with bytes the other side never took
            return false;
        }
        const int64_t left = deadline - NowMs();
        if (left <= 0) {
            Fail("Send error: " + Reason(ETIMEDOUT));
            return false;
        }
        // An error or hang-up wakes the wait at once; the acknowledgement itself is looked for again soon.
        WaitFor(fd_, 0, static_cast<int>(left < 10 ? left : 10));
    }
}

void TcpClient::Disconnect() {
    Close();
    lastFailure_.clear();
}

void TcpClient::Poll() {
    if (state_ == State::Connecting) FinishConnect(0);
    if (state_ != State::Connected) return;
    char buf[4096];
    for (int round = 0; round < 64; ++round) {  // a peer that never stops talking cannot hold the loop
        const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        const std::string why = n == 0 ? "Connection closed by peer" : "Connection lost: " + Reason(errno);
        Close();
        lastFailure_ = why;
        if (OnDisconnect) OnDisconnect();
        return;
    }
}

}  // namespace net
