#include "tests/support/tcp_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Writes all of it; false when the peer has gone.
bool WriteAll(int fd, const char* bytes, ssize_t n) {
    while (n > 0) {
        const ssize_t w = ::send(fd, bytes, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (w <= 0) return false;
        bytes += w;
        n -= w;
    }
    return true;
}

}  // namespace

TcpRelay::TcpRelay(int serverPort) : serverPort_(serverPort) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(0);
    socklen_t len = sizeof a;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0 || ::pipe(wake_) != 0) {
        ADD_FAILURE() << "the relay cannot listen on 127.0.0.1";
        return;
    }
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Run(); });
}

TcpRelay::~TcpRelay() {
    if (thread_.joinable()) {
        const char stop = 's';
        (void)!::write(wake_[1], &stop, 1);
        thread_.join();
    }
    for (int fd : {listen_, wake_[0], wake_[1]})
        if (fd >= 0) ::close(fd);
}

void TcpRelay::Run() {
    struct Pair {
        int client, server;
    };
    std::vector<Pair> pairs;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        std::vector<pollfd> fds = {{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
        for (const Pair& p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) break;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in to = Loopback(serverPort_);
            if (client >= 0 && server >= 0 && ::connect(server, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
                pairs.push_back({client, server});
            } else {
                if (client >= 0) ::close(client);
                if (server >= 0) ::close(server);
            }
        }
        std::vector<Pair> kept;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            bool open = true;
            for (int side = 0; side < 2 && open; ++side) {
                if (!fds[2 + 2 * i + side].revents) continue;
                const int from = side == 0 ? p.client : p.server;
                const int to = side == 0 ? p.server : p.client;
                const ssize_t n = ::recv(from, buffer.data(), buffer.size(), 0);
                if (n <= 0) open = false;
                else if (side == 0 || !drop_) open = WriteAll(to, buffer.data(), n);
            }
            if (open) {
                kept.push_back(p);
            } else {
                ::close(p.client);
                ::close(p.server);
            }
        }
        pairs = kept;
    }
    for (const Pair& p : pairs) {
        ::close(p.client);
        ::close(p.server);
    }
}

}  // namespace testsupport
