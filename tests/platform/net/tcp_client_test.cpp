// The TCP client against a real listening socket on 127.0.0.1.
#include "platform/net/tcp_client.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/loopback_server.h"

namespace {

// A client whose events are written down in order.
struct Recorded {
    Recorded() {
        c.OnConnect = [this] { events.push_back("connect"); };
        c.OnError = [this](const std::string& m) { events.push_back("error: " + m); };
        c.OnDisconnect = [this] { events.push_back("disconnect"); };
    }
    // Polls until an event came or two seconds passed.
    void PollForEvent() {
        const size_t before = events.size();
        for (int i = 0; i < 200 && events.size() == before; ++i) {
            c.Poll();
            if (events.size() == before) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    net::TcpClient c;
    std::vector<std::string> events;
};

TEST(TcpClient, SendsMessagesAsTheyAreOneAfterTheOther) {
    testsupport::LoopbackServer server;
    Recorded r;
    ASSERT_TRUE(r.c.Connect("127.0.0.1", static_cast<uint16_t>(server.Port())));
    const std::string line = "F1:1001,KEM\xDDL,;";  // 1254 bytes go out unchanged
    EXPECT_EQ(r.c.SendMessage(line), static_cast<int>(line.size()));
    EXPECT_EQ(r.c.SendMessage("S01:"), 4);
    EXPECT_TRUE(r.c.Connected());
    EXPECT_EQ(r.events, std::vector<std::string>{"connect"});
    ASSERT_TRUE(server.Accept());
    EXPECT_EQ(server.Receive(line.size() + 4), line + "S01:");
}

TEST(TcpClient, HostNameReachesTheIpv4Listener) {
    // The receiving program listens on IPv4 only; a name with an IPv6 address too must not miss it.
    testsupport::LoopbackServer server;
    Recorded r;
    ASSERT_TRUE(r.c.Connect("localhost", static_cast<uint16_t>(server.Port())));
    EXPECT_EQ(r.c.SendMessage("R01:"), 4);
    ASSERT_TRUE(server.Accept());
    EXPECT_EQ(server.Receive(4), "R01:");
}

TEST(TcpClient, RefusedConnectAndSendsWithoutAConnectionAreErrors) {
    const testsupport::ReservedLoopbackPort reserved(20000, 20999);
    const int port = reserved.Port();
    ASSERT_NE(port, 0);
    Recorded r;
    const bool started = r.c.Connect("127.0.0.1", static_cast<uint16_t>(port));
    if (started) r.PollForEvent();  // a refusal this machine did not report inside the call
    EXPECT_EQ(r.events, std::vector<std::string>{"error: Error on connect: connection refused"});
    EXPECT_FALSE(r.c.Connected());

    r.events.clear();
    EXPECT_EQ(r.c.SendMessage("R01:"), 0);
    EXPECT_EQ(r.events, std::vector<std::string>{"error: Can't send when not connected"});

    r.events.clear();
    EXPECT_FALSE(r.c.Connect("", 3308));
    EXPECT_EQ(r.events, std::vector<std::string>{"error: Error on connect: host not found"});
}

TEST(TcpClient, EmptyMessageIsAnErrorAndSendsNothing) {
    testsupport::LoopbackServer server;
    Recorded r;
    ASSERT_TRUE(r.c.Connect("127.0.0.1", static_cast<uint16_t>(server.Port())));
    EXPECT_EQ(r.c.SendMessage(""), 0);
    EXPECT_EQ(r.events.back(), "error: Send error: Size <= 0");
    EXPECT_TRUE(r.c.Connected());
}

TEST(TcpClient, PeerThatGoesAwayIsNoticedByPollAndBySend) {
    testsupport::LoopbackServer server;
    {
        Recorded r;
        ASSERT_TRUE(r.c.Connect("127.0.0.1", static_cast<uint16_t>(server.Port())));
        ASSERT_TRUE(server.Accept());
        server.CloseConnection();
        r.PollForEvent();
        EXPECT_EQ(r.events, (std::vector<std::string>{"connect", "disconnect"}));
        EXPECT_FALSE(r.c.Connected());
    }
    {
        // Without a poll in between, the send after the peer's close fails (the first one still goes to
        // the socket: TCP learns of the close from the peer's answer to it).
        Recorded r;
        ASSERT_TRUE(r.c.Connect("127.0.0.1", static_cast<uint16_t>(server.Port())));
        ASSERT_TRUE(server.Accept());
        server.CloseConnection();
        r.c.SendMessage("R01:");
        EXPECT_EQ(r.c.SendMessage("F1:"), 0);
        ASSERT_EQ(r.events.size(), 2u);
        EXPECT_EQ(r.events[1].rfind("error: Send error: ", 0), 0u) << r.events[1];
        EXPECT_FALSE(r.c.Connected());
    }
}

TEST(TcpClient, PeerThatDoesNotReadGivesBufferFullWithinTheTimeout) {
    testsupport::LoopbackServer server;
    Recorded r;
    r.c.SetTimeouts(1000, 200);
    ASSERT_TRUE(r.c.Connect("127.0.0.1", static_cast<uint16_t>(server.Port())));
    const std::string big(64 << 20, 'x');
    const auto start = std::chrono::steady_clock::now();
    const int sent = r.c.SendMessage(big);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_LT(sent, static_cast<int>(big.size()));
    EXPECT_EQ(r.events.back(), "error: Send buffer full, try again later");
    // Half a message has gone out: the connection is not used for another.
    EXPECT_FALSE(r.c.Connected());
}

TEST(TcpClient, ConnectAgainDropsTheOldConnection) {
    testsupport::LoopbackServer server;
    Recorded r;
    ASSERT_TRUE(r.c.Connect("127.0.0.1", static_cast<uint16_t>(server.Port())));
    ASSERT_TRUE(r.c.Connect("127.0.0.1", static_cast<uint16_t>(server.Port())));
    ASSERT_TRUE(server.Accept());
    EXPECT_EQ(server.Receive(1, 300), "");  // the first connection: closed without a byte
    ASSERT_TRUE(server.Accept());
    r.c.SendMessage("T1:");
    EXPECT_EQ(server.Receive(3), "T1:");
    r.c.Disconnect();
    EXPECT_FALSE(r.c.Connected());
    EXPECT_EQ(r.events, (std::vector<std::string>{"connect", "connect"}));
}

}  // namespace
