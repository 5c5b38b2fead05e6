// The business server's process stopped in the middle of an export (SIGSTOP, as a hung server is), with
// a wait of 2 s in Rbekleme.txt: the run ends within it with a message naming the server and the step,
// copies nothing to the terminal and leaves the window usable; once the server answers, the next run goes
// through.
#include <chrono>

#include "platform/text/encoding.h"
#include "tests/desktop/exchange/export_fixture.h"
#include "tests/support/own_server.h"
#include "tests/support/temp_dir.h"

using text::W;

namespace {

class HungServerExportTest : public testsupport::OwnServer, public ExportTest {};

// The statement observer of the program for one test, never left behind.
struct Observer {
    explicit Observer(std::function<void(const std::string&)> f) { mysql::SetStatementObserver(std::move(f)); }
    ~Observer() { mysql::SetStatementObserver(nullptr); }
};

}  // namespace

TEST_F(HungServerExportTest, AServerThatStopsAnsweringEndsTheRunWithAMessageAndCopiesNothing) {
    testsupport::WriteBytes(sides.Desktop() / "Rbekleme.txt", "2\r\n");
    const struct {
        const char* statement;  // the server stops as this statement is sent
        const char* step;       // what the message names
    } cases[] = {
        {"Select HESREF, sum(HBORC)", "Adım    : Level 1  -  müşteri bakiyeleri ve son tahsilatları (HAR)"},
        {"Select BOFURNREF", "Adım    : Level 1  -  ürün fiyatları (URUNFIYAT)"},
    };
    std::string pauseAt;
    Observer observer([&](const std::string& sql) {
        if (pauseAt.empty() || sql.rfind(pauseAt, 0) != 0) return;
        pauseAt.clear();
        Pause(std::chrono::seconds(20));
    });
    Open();
    const std::string server = testsupport::ServerFromEnv().Server();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        pauseAt = c.statement;
        d.ClearMessages();
        d.ExpectMessageContaining(W("SUNUCU CEVAP VERMEDİ  >>  ") + server + " / " + db.Name());
        Run();
        EXPECT_TRUE(pauseAt.empty());
        EXPECT_FALSE(PauseRanOut()) << "the run waited for the server to come back";
        Resume();
        const std::string m = d.Messages().empty() ? std::string() : d.Messages().back().text;
        for (const std::string& part : {W("Sunucu 2 saniye içinde cevap vermedi"), W(c.step),
                                        W("Cihaza hiçbir dosya kopyalanmadı.")})
            EXPECT_NE(m.find(part), std::string::npos) << ui::testing::Readable(m);
        EXPECT_TRUE(started.empty());
        EXPECT_FALSE(std::filesystem::exists(OnTerminal("dbvorka")));
        EXPECT_FALSE(win->Running());
        EXPECT_TRUE(win->BUT_ISLEM->Enabled());
    }
    // The server answers again: the same window exports.
    Run();
    EXPECT_EQ(win->LastRun()->MUS_ADT, 11);
    EXPECT_TRUE(std::filesystem::exists(OnTerminal("dbvorka")));
}

// While the server does not answer, line 1 says that the export waits for it and for how long, once a
// second; the message that follows ends with the server's own words as a quoted detail.
TEST_F(HungServerExportTest, WhileTheServerDoesNotAnswerTheExportSaysItWaitsAndForHowLong) {
    testsupport::WriteBytes(sides.Desktop() / "Rbekleme.txt", "4\r\n");
    std::string pauseAt = "Select HESREF, sum(HBORC)";
    Observer observer([&](const std::string& sql) {
        if (pauseAt.empty() || sql.rfind(pauseAt, 0) != 0) return;
        pauseAt.clear();
        Pause(std::chrono::seconds(20));
    });
    Open();
    const std::string line = W("  SUNUCUNUN CEVABI BEKLENİYOR ...   ");
    std::vector<std::string> waiting;
    win->E1->OnChange = [&](ui::Control&) {
        if (win->E1->Text().rfind(line, 0) == 0) waiting.push_back(win->E1->Text());
    };
    d.ExpectMessageContaining(W("SUNUCU CEVAP VERMEDİ"));
    Run();
    Resume();
    win->E1->OnChange = nullptr;
    EXPECT_EQ(waiting, (std::vector<std::string>{line + "1 sn", line + "2 sn", line + "3 sn"}));
    ASSERT_FALSE(d.Messages().empty());
    const std::string& m = d.Messages().back().text;
    const std::size_t at = m.rfind(W("\r\n\r\nAyrıntı : \""));
    ASSERT_NE(at, std::string::npos) << ui::testing::Readable(m);
    EXPECT_EQ(m.back(), '"') << ui::testing::Readable(m);
}
