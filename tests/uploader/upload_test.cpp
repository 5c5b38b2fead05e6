// The upload client on its real form, against a listening socket on 127.0.0.1 at 3307 + the salesman
// number, with a clock that returns at once and notes the message on screen at every pause.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/text/text.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/instant_clock.h"
#include "tests/support/loopback_server.h"
#include "tests/support/sides.h"
#include "uploader/forms/form_main.h"

namespace {

class PacingClock : public testsupport::InstantClock {
public:
    void Sleep(uint32_t ms) override {
        InstantClock::Sleep(ms);
        if (onSleep) onSleep();
    }
    std::function<void()> onSleep;
};

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class Upload : public ::testing::Test {
protected:
    Upload() {
        clock.now = text::DateTime{2026, 3, 7, 10, 30, 0, 0};
        clock.onSleep = [this] { pauses.push_back(form ? form->EditSend1->Text() : std::string()); };
        sys::SetClock(&clock);
        ui::Application::UseTerminalRules();
        std::filesystem::create_directories(T("Vorka"));
    }
    ~Upload() override {
        form.reset();
        sys::SetClock(nullptr);
    }

    std::filesystem::path T(const std::string& rel) const { return sides.Terminal() / rel; }
    void Write(const std::string& rel, const std::string& bytes) { testsupport::WriteBytes(T(rel), bytes); }
    std::string Read(const std::string& rel) { return testsupport::ReadBytes(T(rel)); }

    // A receiving program on a port 3307 + N that is free, and the settings of salesman N pointing at it.
    void ServeSalesman() {
        server = std::make_unique<testsupport::LoopbackServer>(3308, 3406);
        ASSERT_TRUE(server->Listening());
        n = server->Port() - 3307;
        Write("Vorka/har.txt", TwoDigits(n) + " 0 0 001 07.03.2026 COM6:\r\n127.0.0.1\r\n");
    }
    void WriteSendFile(const std::string& bytes) { Write("Vorka/db" + std::to_string(n) + ".txt", bytes); }
    void Start() {
        form = std::make_unique<TFormMain>();
        form->Show();
    }
    std::string Status() const { return form->MemoText->Text(); }

    testsupport::Sides sides{files::Side::Terminal};
    PacingClock clock;
    ui::testing::Driver d;
    std::unique_ptr<testsupport::LoopbackServer> server;
    int n = 0;
    std::unique_ptr<TFormMain> form;
    std::vector<std::string> pauses;  // EditSend1's text at each pause, in order
};

// What a pause after each of these messages looks like: one each, eleven after the header line.
std::vector<std::string> PausesAfter(const std::vector<std::string>& messages) {
    std::vector<std::string> p;
    for (const std::string& m : messages) p.insert(p.end(), m[0] == 'R' ? 11 : 1, m);
    return p;
}

TEST_F(Upload, FirstStartMakesBothSettingsFilesWithTheTerminalsDefaults) {
    std::filesystem::remove_all(T("Vorka"));  // the folder comes with the files
    Start();
    EXPECT_EQ(Read("Vorka/har.txt"), "01 0 0 001 07.03.2026 COM6:\r\n192.168.1.100\r\n");
    EXPECT_EQ(Read("Vorka/Yaz.txt"), "COM6:\r\n192.168.1.100\r\n01\r\n");
    EXPECT_EQ(form->Pls->Caption(), "Plas : 01");
    EXPECT_EQ(form->EditPort->Text(), "3308");
    EXPECT_EQ(form->EditIP->Text(), "192.168.1.100");
    EXPECT_TRUE(form->EditPort->Focused());
    EXPECT_EQ(form->EditSend1->Text(), "");
    EXPECT_EQ(Status(), "");
}

TEST_F(Upload, SettingsComeFromTheSalesProgramsFiles) {
    struct Case {
        const char* har;
        const char* port;
        const char* address;
        const char* label;
    };
    const Case cases[] = {
        {"12 0 1 012 06.03.2026 COM1:\r\n 10.0.0.7 \r\n0\r\n", "3319", "10.0.0.7", "Plas : 12"},
        // Only the first 20 characters of line 2 are the address; an empty one gives the default.
        {"05 0 0 001 06.03.2026 COM6:\r\n10.1.2.3            KALAN\r\n", "3312", "10.1.2.3", "Plas : 05"},
        {"05 0 0 001 06.03.2026 COM6:\r\n\r\n", "3312", "192.168.1.100", "Plas : 05"},
        {"05\r\n", "3312", "192.168.1.100", "Plas : 05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.har);
        Write("Vorka/har.txt", c.har);
        Write("Vorka/Yaz.txt", "COM3:\r\n");
        Start();
        EXPECT_EQ(form->EditPort->Text(), c.port);
        EXPECT_EQ(form->EditIP->Text(), c.address);
        EXPECT_EQ(form->Pls->Caption(), c.label);
        EXPECT_EQ(Read("Vorka/har.txt"), c.har);  // read, never written over
        EXPECT_EQ(Read("Vorka/Yaz.txt"), "COM3:\r\n");
    }
}

TEST_F(Upload, CodeThatIsNoNumberSendsNothing) {
    ServeSalesman();
    Write("Vorka/har.txt", "AB 0 0 001 07.03.2026 COM6:\r\n127.0.0.1\r\n");
    Start();
    EXPECT_EQ(form->EditPort->Text(), "");
    d.Click(*form->But_GONDER);
    EXPECT_EQ(Status(), text::W("PLASİYER KODU GEÇERSİZ : AB\r\n\\Vorka\\har.txt"));
    EXPECT_FALSE(server->Accept(100));
}

TEST_F(Upload, EveryLineGoesOutAsItIsThenTheEndMarkerAndTheCounts) {
    ServeSalesman();
    const std::vector<std::string> lines = {"R01:07.03.2026 " + TwoDigits(n) + ";", "F1:1001,120.01,KEM\xDDL;",
                                            "F2:1002,120.02;", "D1:1001,1;", "D2:1001,2;", "D3:1001,3;",
                                            "D4:1002,1;", "D5:1002,2;", "T1:1,120.01,250.5;"};
    std::string file;
    for (size_t i = 0; i < lines.size(); ++i) file += lines[i] + (i == 3 ? "\r\n\r\n" : "\r\n");  // an empty line
    WriteSendFile(file);
    Start();
    d.Click(*form->But_GONDER);

    std::string expected;
    for (const std::string& l : lines) expected += l;
    expected += "S01:";
    ASSERT_TRUE(server->Accept());
    EXPECT_EQ(server->Receive(expected.size()), expected);
    EXPECT_EQ(Status(), text::W("  GONDERILEN KAYITLAR \r\n  --------------------------------------\r\n"
                                "     Fatura Adedi   = 2\r\n     Fatura Detayı  = 5\r\n"
                                "     Tahsilat Adedi = 1\r\n"));
    EXPECT_EQ(form->EditSend1->Text(), "S01:");

    // Two pauses after the connect, then the pacing of every message; none for the empty line.
    std::vector<std::string> messages = lines;
    messages.push_back("S01:");
    std::vector<std::string> want = {"", ""};
    for (const std::string& p : PausesAfter(messages)) want.push_back(p);
    EXPECT_EQ(pauses, want);
    EXPECT_EQ(clock.sleeps, std::vector<uint32_t>(want.size(), 100u));
    EXPECT_EQ(d.Repaints(), int(want.size()));  // the message on screen during each pause

    // Pressed again: the whole file again, on the same connection.
    pauses.clear();
    d.Click(*form->But_GONDER);
    EXPECT_EQ(server->Receive(expected.size()), expected);
    EXPECT_EQ(pauses, PausesAfter(messages));
    EXPECT_FALSE(server->Accept(100));
    EXPECT_EQ(server->Accepted(), 1);
}

// Nothing to send is said in the status area, not left as two empty boxes.
TEST_F(Upload, HeaderOnlyOrNoFileSendsNoEndMarkerAndSaysThereIsNothingToSend) {
    ServeSalesman();
    Start();
    const std::string file = "\\Vorka\\db" + std::to_string(n) + ".txt";
    d.Click(*form->But_GONDER);  // no send file yet
    EXPECT_EQ(Status(), text::W("  GÖNDERİLECEK KAYIT YOK\r\n  ") + file + text::W(" bulunamadı"));
    ASSERT_TRUE(server->Accept());
    EXPECT_EQ(server->Receive(1, 200), "");

    WriteSendFile("R01:07.03.2026 05;\r\n");
    d.Click(*form->But_GONDER);
    EXPECT_EQ(server->Receive(18), "R01:07.03.2026 05;");
    EXPECT_EQ(server->Receive(1, 200), "") << "no end marker";
    EXPECT_EQ(Status(), text::W("  GÖNDERİLECEK KAYIT YOK\r\n  ") + file + "\r\n  fatura ve tahsilat yok");
}

TEST_F(Upload, RefusedConnectionStopsAtTheFirstLineAndTheNextGonderDialsAgain) {
    testsupport::ReservedLoopbackPort reserved(3308, 3406);
    const int port = reserved.Port();
    ASSERT_NE(port, 0);
    n = port - 3307;
    Write("Vorka/har.txt", TwoDigits(n) + " 0 0 001 07.03.2026 COM6:\r\n127.0.0.1\r\n");
    WriteSendFile("R01:07.03.2026 05;\r\nF1:1;\r\n");
    Start();
    d.Click(*form->But_GONDER);
    EXPECT_EQ(Status(), "Baglanti HATA si\r\nError on connect: connection refused");
    EXPECT_EQ(form->EditSend1->Text(), "R01:07.03.2026 05;");

    // The receiving program starts: "Gönder" alone connects and sends, with no "Bağlan" first.
    server = std::make_unique<testsupport::LoopbackServer>(reserved);
    d.Click(*form->But_GONDER);
    ASSERT_TRUE(server->Accept());
    const std::string all = "R01:07.03.2026 05;F1:1;S01:";
    EXPECT_EQ(server->Receive(all.size()), all);
    EXPECT_NE(Status().find("Fatura Adedi   = 1"), std::string::npos);
}

TEST_F(Upload, UnusableAddressIsNamedNotDialledAndCanBeTypedOver) {
    ServeSalesman();
    Write("Vorka/har.txt", TwoDigits(n) + " 0 0 001 07.03.2026 COM6:\r\n.\r\n");
    WriteSendFile("R01:07.03.2026 05;\r\nF1:1;\r\n");
    Start();
    d.Click(*form->But_GONDER);
    EXPECT_EQ(Status(), text::W("SUNUCU ADRESİ GEÇERSİZ : \".\"\r\n\\Vorka\\har.txt\r\nOfisin adresini Host alanına yazınız"));
    EXPECT_EQ(form->EditSend1->Text(), "") << "nothing was sent";
    EXPECT_EQ(form->BAGLI, 0) << "no connect was tried";
    EXPECT_TRUE(form->EditIP->Focused());
    EXPECT_EQ(form->EditIP->SelText(), ".");

    d.Type(*form->EditIP, "127.0.0.1");  // the selection goes: the address replaces the dot
    EXPECT_EQ(form->EditIP->Text(), "127.0.0.1");
    d.Click(*form->But_GONDER);
    ASSERT_TRUE(server->Accept());
    const std::string all = "R01:07.03.2026 05;F1:1;S01:";
    EXPECT_EQ(server->Receive(all.size()), all);

    // An address typed on the window is named as typed.
    d.Click(*form->ButtonDiconnect);
    d.Retype(*form->EditIP, "1.2.3");
    d.Click(*form->But_GONDER);
    EXPECT_EQ(Status(), text::W("SUNUCU ADRESİ GEÇERSİZ : \"1.2.3\"\r\nOfisin adresini Host alanına yazınız"));
}

TEST_F(Upload, ReceiverThatNeverAnswersStopsAtTheHeaderLine) {
    // A listener whose queue is full: the connect is neither made nor refused, and the first line waits
    // for it until the connect time is up ("Error on connect: ...").
    testsupport::ReservedLoopbackPort reserved(3308, 3406);
    const int port = reserved.Port();
    ASSERT_NE(port, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const int listener = reserved.TakeSocket();
    ASSERT_EQ(::listen(listener, 0), 0);
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);

    n = port - 3307;
    Write("Vorka/har.txt", TwoDigits(n) + " 0 0 001 07.03.2026 COM6:\r\n127.0.0.1\r\n");
    WriteSendFile("R01:07.03.2026 05;\r\nF1:1;\r\n");
    Start();
    form->LTCP.SetTimeouts(300, 300);
    d.Click(*form->But_GONDER);
    EXPECT_EQ(Status(), "Baglanti HATA si\r\nError on connect: connection timed out");
    EXPECT_EQ(form->EditSend1->Text(), "R01:07.03.2026 05;");
    ::close(filler);
    ::close(listener);
}

TEST_F(Upload, ConnectButtonAloneShowsTheRefusal) {
    const testsupport::ReservedLoopbackPort reserved(3308, 3406);
    const int port = reserved.Port();
    ASSERT_NE(port, 0);
    Write("Vorka/har.txt", TwoDigits(port - 3307) + " 0 0 001 07.03.2026 COM6:\r\n127.0.0.1\r\n");
    Start();
    d.Click(*form->ButtonConnect);
    for (int i = 0; i < 50 && Status().empty(); ++i) d.FireTimer(*form->NetTimer);
    EXPECT_EQ(Status(), "Error on connect: connection refused");
}

TEST_F(Upload, ConnectionLostBeforeTheLastMessageIsAFailureNotASummary) {
    // The receiving side closes after the connect; what the client learns at its first send stops the
    // upload at the next message: a line, or the end marker itself.
    for (const char* file : {"R01:07.03.2026 05;\r\nF1:1;\r\nD1:1;\r\n", "F1:1;\r\n"}) {
        SCOPED_TRACE(file);
        ServeSalesman();
        WriteSendFile(file);
        Start();
        d.Click(*form->ButtonConnect);
        ASSERT_TRUE(server->Accept());
        server->CloseConnection();
        d.Click(*form->But_GONDER);
        EXPECT_EQ(Status(), "Baglanti HATA si\r\nSend error: connection closed by peer");
        form.reset();
        server.reset();
    }
}

// Receivers that take the connection but not the whole day: the end marker is only copied into the
// socket's buffer when its send returns, so the summary waits for the receiver's acknowledgement of every
// byte. What stopped the upload is shown under "Baglanti HATA si".
TEST_F(Upload, ReceiverThatDoesNotTakeTheWholeDayGetsNoSummary) {
    const std::string lines = "R01:07.03.2026 05;\r\nF1:1001,120.01;\r\nD1:1001,1;\r\nT1:1,120.01,250.5;\r\n";
    const std::string data = "R01:07.03.2026 05;F1:1001,120.01;D1:1001,1;T1:1,120.01,250.5;";
    std::string large;  // more than the socket buffers hold
    for (int i = 1; i <= 4000; ++i)
        large += "D" + std::to_string(i) + ":1001," + std::to_string(i) + ",120.01,1.0;\r\n";
    const struct {
        const char* name;
        const std::string& file;
        std::function<void()> atLastLine;  // the receiver's doing while the client pauses after the last line
        const char* cause;                 // "": any failure of the send
    } cases[] = {
        {"closes before the end marker", lines,
         [&] {
             EXPECT_EQ(server->Receive(data.size()), data);
             server->CloseConnection();
         },
         "Send error: connection closed by peer"},
        {"resets", lines, [&] { server->ResetConnection(); }, "Send error: connection reset by peer"},
        {"never reads", large, [] {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServeSalesman();
        server->ShrinkReceiveBuffer();
        WriteSendFile(c.file);
        Start();
        form->LTCP.SetTimeouts(300, 300, 300);
        d.Click(*form->ButtonConnect);
        ASSERT_TRUE(server->Accept());
        const std::string last = c.file.substr(c.file.rfind("\r\n", c.file.size() - 3) + 2);
        bool done = false;
        clock.onSleep = [&] {
            if (done || form->EditSend1->Text() + "\r\n" != last) return;
            done = true;
            c.atLastLine();
        };
        d.Click(*form->But_GONDER);
        EXPECT_EQ(Status().rfind(std::string("Baglanti HATA si\r\n") + c.cause, 0), 0u) << Status();
        EXPECT_EQ(Status().find("GONDERILEN"), std::string::npos);
        clock.onSleep = nullptr;
        form.reset();
        server.reset();
    }
}

TEST_F(Upload, DisconnectAndExit) {
    ServeSalesman();
    WriteSendFile("T1:1;\r\n");
    Start();
    d.Click(*form->But_GONDER);
    ASSERT_TRUE(server->Accept());
    d.Click(*form->ButtonDiconnect);
    EXPECT_EQ(Status(), "Disconnected");
    EXPECT_EQ(form->BAGLI, 0);
    EXPECT_EQ(server->Receive(100, 300), "T1:1;S01:");  // and then the end of the connection

    d.Click(*form->But_GONDER);  // connects anew
    ASSERT_TRUE(server->Accept());
    EXPECT_EQ(server->Receive(9), "T1:1;S01:");

    d.Click(*form->CIKIS);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->BAGLI, 0);
}

TEST_F(Upload, DemoModeSendsTheSampleTextAsOneMessage) {
    ServeSalesman();
    WriteSendFile("F1:1;\r\n");
    Start();
    d.Click(*form->Pls);
    EXPECT_EQ(form->Pls->Caption(), "Pls: " + TwoDigits(n) + " - d");
    EXPECT_EQ(form->EditSend1->Text(), TFormMain::kDemoText);
    d.Click(*form->But_GONDER);
    ASSERT_TRUE(server->Accept());
    EXPECT_EQ(server->Receive(std::string(TFormMain::kDemoText).size()), TFormMain::kDemoText);
    EXPECT_EQ(Status(), "Connected to remote host");

    d.Click(*form->Pls);
    EXPECT_EQ(form->Pls->Caption(), "Plas : " + TwoDigits(n));
    EXPECT_EQ(form->EditSend1->Text(), "");
    d.Click(*form->Button1);
    EXPECT_EQ(Status(), "");
}

}  // namespace
