#pragma once
// A listening TCP socket on 127.0.0.1 for tests of the upload: the kernel accepts and buffers what a
// client sends while the test's own thread runs the client, and the test reads it afterwards.
#include <string>

namespace testsupport {

// A port on 127.0.0.1 in [first, last] held bound, but not listening, while this lives: a connect to it
// is refused, and no other test can listen on it meanwhile (tests run side by side, and a port found
// free and let go was taken by another test's receiver before the connect that was to be refused).
// Fails the test (ADD_FAILURE) and holds nothing (Port() 0) when no port of the range is free.
class ReservedLoopbackPort {
public:
    ReservedLoopbackPort(int first, int last);
    ~ReservedLoopbackPort();
    ReservedLoopbackPort(const ReservedLoopbackPort&) = delete;
    ReservedLoopbackPort& operator=(const ReservedLoopbackPort&) = delete;

    int Port() const { return port_; }
    // The bound socket, for the caller to listen on and close; the port is the caller's from then on.
    int TakeSocket();

private:
    int fd_ = -1;
    int port_ = 0;
};

class LoopbackServer {
public:
    // Listens on the first port of [first, last] that is free (0, 0: any free port). Fails the test
    // (ADD_FAILURE) and stays closed when none is.
    LoopbackServer(int first = 0, int last = 0);
    // Listens on the reserved port, which it takes over.
    explicit LoopbackServer(ReservedLoopbackPort& reserved);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool Listening() const { return listen_ >= 0; }
    int Port() const { return port_; }
    // Accepts the next connection, waiting up to ms; false when none came.
    bool Accept(int ms = 5000);
    // Connections accepted so far.
    int Accepted() const { return accepted_; }
    // Reads from the accepted connection until `count` bytes came or ms passed, then whatever follows
    // within settleMs; everything read.
    std::string Receive(size_t count, int ms = 5000, int settleMs = 100);
    // Closes the accepted connection and returns once the client's side has acknowledged the end: the
    // client's next poll or send finds the peer gone.
    void CloseConnection();
    // Resets the accepted connection (SO_LINGER 0): the client gets "connection reset by peer".
    void ResetConnection();
    // Makes the receive buffer of connections accepted from now on as small as the system allows, so that
    // a receiver that does not read soon stops acknowledging.
    void ShrinkReceiveBuffer();
    // Stops listening: later connects are refused.
    void Stop();

private:
    void DropConnection();  // at once, without waiting for the client
    int listen_ = -1;
    int conn_ = -1;
    int port_ = 0;
    int accepted_ = 0;
};

// A port on 127.0.0.1 that refuses a connection: one the kernel handed out from its ephemeral range and
// took back. A port in a fixed range may be taken meanwhile by another test or program listening there.
int RefusedLoopbackPort();

}  // namespace testsupport
