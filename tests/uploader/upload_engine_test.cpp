// The upload without its form: plain values in, a real loopback receiver, and what the upload did to the
// screen it was given, event by event.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/text.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sides.h"
#include "tests/support/temp_dir.h"
#include "uploader/upload/upload.h"

namespace {

// Every call of the upload on its screen, as "send <message>", "status <line>", "clear", "pause <ms>".
class Recorder : public upload::Screen {
public:
    void Sending(const std::string& message) override { events.push_back("send " + message); }
    void AddStatus(const std::string& line) override { events.push_back("status " + line); }
    void ClearStatus() override { events.push_back("clear"); }
    void Pause(uint32_t ms) override { events.push_back("pause " + std::to_string(ms)); }
    std::vector<std::string> events;
};

class UploadEngine : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(sides.Terminal() / "Vorka"); }
    upload::Order To(int port, const std::string& file = "\\Vorka\\db5.txt") {
        upload::Order o;
        o.host = "127.0.0.1";
        o.port = static_cast<uint16_t>(port);
        o.file = file;
        return o;
    }
    testsupport::Sides sides{files::Side::Terminal};
    net::TcpClient link;
    Recorder screen;
};

TEST_F(UploadEngine, FileGoesOutLineByLineWithItsPausesAndComesBackCounted) {
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.Listening());
    testsupport::WriteBytes(sides.Terminal() / "Vorka/db5.txt", "R01:07.03.2026 05;\r\nF1:1;\r\n\r\nD1:1;\r\nT1:2;\r\n");
    const upload::Result r = upload::Send(link, To(server.Port()), screen);

    ASSERT_TRUE(server.Accept());
    EXPECT_EQ(server.Receive(35), "R01:07.03.2026 05;F1:1;D1:1;T1:2;S01:");
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.sent, (std::vector<std::string>{"R01:07.03.2026 05;", "F1:1;", "D1:1;", "T1:2;", "S01:"}));
    EXPECT_EQ((std::vector<int>{r.invoices, r.details, r.collections}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(r.status, upload::Summary(r));

    std::vector<std::string> want = {"pause 100", "pause 100", "clear", "send R01:07.03.2026 05;"};
    want.insert(want.end(), 11, "pause 100");  // the header line waits ten times longer
    for (const char* line : {"F1:1;", "", "D1:1;", "T1:2;"}) {
        want.push_back("clear");
        want.push_back(std::string("send ") + line);
        if (*line) want.push_back("pause 100");  // an empty line is not sent and not waited for
    }
    want.insert(want.end(), {"clear", "send S01:", "pause 100"});
    EXPECT_EQ(screen.events, want);
}

TEST_F(UploadEngine, RefusedOrUndialledConnectionFailsAtTheFirstLineWithNothingSent) {
    const testsupport::ReservedLoopbackPort reserved(20000, 20100);
    const int port = reserved.Port();
    ASSERT_NE(port, 0);
    testsupport::WriteBytes(sides.Terminal() / "Vorka/db5.txt", "F1:1;\r\nT1:2;\r\n");
    for (int p : {port, 0}) {
        SCOPED_TRACE(p);
        screen.events.clear();
        const upload::Result r = upload::Send(link, To(p), screen);
        EXPECT_TRUE(r.failed);
        EXPECT_TRUE(r.sent.empty());
        EXPECT_EQ(screen.events.back(), "pause 100");
        EXPECT_EQ(screen.events[screen.events.size() - 2], "send F1:1;");
        if (p == 0) {
            EXPECT_EQ(screen.events.front(), "status Error on connect: invalid port");
        }
    }
}

// Without the connection made anew, the upload uses the one it is given; a file with no invoice and no
// collection sends no end marker.
TEST_F(UploadEngine, NothingToSendIsSaidAndNoEndMarkerGoesOut) {
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.Listening());
    link.Connect("127.0.0.1", static_cast<uint16_t>(server.Port()));
    ASSERT_TRUE(server.Accept());
    upload::Order o = To(server.Port());
    o.connect = false;
    upload::Result r = upload::Send(link, o, screen);
    EXPECT_EQ(r.status, text::W("  GÖNDERİLECEK KAYIT YOK\r\n  \\Vorka\\db5.txt bulunamadı"));
    testsupport::WriteBytes(sides.Terminal() / "Vorka/db5.txt", "R01:07.03.2026 05;\r\n");
    r = upload::Send(link, o, screen);
    EXPECT_EQ(server.Receive(100, 300), "R01:07.03.2026 05;");
    EXPECT_EQ(r.status, text::W("  GÖNDERİLECEK KAYIT YOK\r\n  \\Vorka\\db5.txt\r\n  fatura ve tahsilat yok"));
    EXPECT_EQ(server.Accepted(), 1);
}

}  // namespace
