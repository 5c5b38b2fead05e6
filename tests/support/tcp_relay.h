#pragma once
// A port on 127.0.0.1 that passes each connection on to a server's port and the server's answers back,
// until the answers are dropped: the client's statements still reach the server, no answer comes back,
// as when the network fails after a request went out. A connection ends on both sides when either side
// ends it (a server killed meanwhile: the client finds its connection lost).
#include <atomic>
#include <thread>

namespace testsupport {

class TcpRelay {
public:
    explicit TcpRelay(int serverPort);  // fails the test (ADD_FAILURE) when it cannot listen
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int Port() const { return port_; }
    // From now on what the server sends is read and thrown away.
    void DropAnswers() { drop_ = true; }

private:
    void Run();

    int serverPort_;
    int listen_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<bool> drop_{false};
    std::thread thread_;
};

}  // namespace testsupport
