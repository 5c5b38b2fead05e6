#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A socket bound to 127.0.0.1:port, or -1. With reuse, a port left in TIME_WAIT by a test before can be
// bound; without it, no other socket can bind the port while this one holds it, listening or not.
int BindTo(int port, bool reuse) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int on = 1;
    if (reuse) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A socket bound to 127.0.0.1:port and listening, or -1.
int ListenOn(int port) {
    int fd = BindTo(port, true);
    if (fd >= 0 && ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int BoundPort(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

}  // namespace

LoopbackServer::LoopbackServer(int first, int last) {
    for (int p = first; p <= last && listen_ < 0; ++p) listen_ = ListenOn(p);
    if (listen_ < 0) {
        ADD_FAILURE() << "no free loopback port in " << first << ".." << last;
        return;
    }
    port_ = BoundPort(listen_);
}

LoopbackServer::LoopbackServer(ReservedLoopbackPort& reserved) {
    const int fd = reserved.TakeSocket();
    if (fd < 0 || ::listen(fd, 8) != 0) {
        if (fd >= 0) ::close(fd);
        ADD_FAILURE() << "cannot listen on the reserved port " << reserved.Port();
        return;
    }
    listen_ = fd;
    port_ = BoundPort(fd);
}

LoopbackServer::~LoopbackServer() {
    DropConnection();
    Stop();
}

bool LoopbackServer::Accept(int ms) {
    if (listen_ < 0) return false;
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    DropConnection();
    conn_ = fd;
    ++accepted_;
    return true;
}

std::string LoopbackServer::Receive(size_t count, int ms, int settleMs) {
    std::string got;
    if (conn_ < 0) return got;
    const int64_t deadline = NowMs() + ms;
    char buf[65536];
    for (;;) {
        const int64_t now = NowMs();
        int wait = got.size() >= count ? settleMs : static_cast<int>(deadline - now);
        if (wait <= 0) break;
        pollfd p{conn_, POLLIN, 0};
        if (::poll(&p, 1, wait) <= 0) break;
        ssize_t n = ::recv(conn_, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

void LoopbackServer::CloseConnection() {
    if (conn_ < 0) return;
    // The end is sent first and the socket closed once the client's side has acknowledged it
    // (FIN_WAIT2): from then on the client's socket knows the peer has gone.
    ::shutdown(conn_, SHUT_WR);
    const int64_t deadline = NowMs() + 5000;
    for (;;) {
        tcp_info info{};
        socklen_t size = sizeof info;
        if (::getsockopt(conn_, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 && info.tcpi_state == TCP_FIN_WAIT2) break;
        if (NowMs() >= deadline) {
            ADD_FAILURE() << "the client did not acknowledge the end of the connection within 5 s";
            break;
        }
        ::poll(nullptr, 0, 1);
    }
    DropConnection();
}

void LoopbackServer::DropConnection() {
    if (conn_ >= 0) ::close(conn_);
    conn_ = -1;
}

void LoopbackServer::ResetConnection() {
    if (conn_ < 0) return;
    linger l{1, 0};
    ::setsockopt(conn_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    DropConnection();
}

void LoopbackServer::ShrinkReceiveBuffer() {
    int bytes = 1;  // the system raises it to its minimum
    if (listen_ >= 0) ::setsockopt(listen_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

void LoopbackServer::Stop() {
    if (listen_ >= 0) ::close(listen_);
    listen_ = -1;
}

ReservedLoopbackPort::ReservedLoopbackPort(int first, int last) {
    for (int p = first; p <= last && fd_ < 0; ++p) fd_ = BindTo(p, false);
    if (fd_ < 0) {
        ADD_FAILURE() << "no free loopback port in " << first << ".." << last;
        return;
    }
    port_ = BoundPort(fd_);
}

ReservedLoopbackPort::~ReservedLoopbackPort() {
    if (fd_ >= 0) ::close(fd_);
}

int ReservedLoopbackPort::TakeSocket() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int RefusedLoopbackPort() {
    const int fd = ListenOn(0);
    if (fd < 0) return 0;
    const int port = BoundPort(fd);
    ::close(fd);
    return port;
}

}  // namespace testsupport
