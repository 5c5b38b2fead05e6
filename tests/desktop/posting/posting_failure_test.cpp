// A posting that fails is whole or not at all: a text of the terminal too long for the server's column
// is found before anything is written, a connection lost at any step leaves the server as it was, and
// the same day then posts whole. On tables that cannot take part in a transaction the posting says it
// was partly written, and posting the same batch again completes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "common/sqlite/quote.h"
#include "desktop/exchange/posting_rows.h"
#include "platform/text/text.h"
#include "tests/desktop/posting/posting_fixture.h"
#include "tests/support/own_server.h"
#include "tests/support/temp_dir.h"

using text::W;

namespace {

const std::string kDayPosted = W("VERiLER  AKTARILDI ..... : \r\n\r\n\r\nYeni Musteri kaydı  =  1\r\n") +
                               "Fatura   Adedi . .   =  4\r\nTahsilat Adedi . .   =  3\r\nTALEP    Adedi . .   =  2\r\n";

class PostingFailureTest : public PostingTest {
public:
    // AKTAR on page SATIŞ, confirmed; the message that follows (a failure, or the unknown documents'
    // reports and the closing message) is returned.
    std::string PostAndRead(bool expectFailure) {
        d.ClearMessages();
        d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
        if (expectFailure) {
            d.ExpectMessageContaining("AKTARIM");
        } else {
            d.ExpectMessageContaining("KANUM >> FATURA UST");
            d.ExpectMessageContaining("KANUM >> FATURA DETAY");
            d.ExpectMessageContaining("VERiLER  AKTARILDI");
        }
        d.Click(*win->KONAKTAR);
        return d.Messages().empty() ? std::string() : d.Messages().back().text;
    }
    // AKTAR of a day posted before, whose closing message has other counts (its new customer is on the
    // server already).
    void PostAgain() {
        d.ClearMessages();
        d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
        d.ExpectMessageContaining("KANUM >> FATURA UST");
        d.ExpectMessageContaining("KANUM >> FATURA DETAY");
        d.ExpectMessageContaining("VERiLER  AKTARILDI");
        d.Click(*win->KONAKTAR);
    }
    // What the posting writes, as the server's checksums of its tables.
    std::string Server() {
        mysql::Query q(&db.Connection());
        q.SetSQL("Checksum table HPLAN, FHARIN, FHAR, HAR");
        q.Open();
        std::string sums;
        for (q.First(); !q.Eof(); q.Next()) sums += q.Fields(1).AsString() + " ";
        return sums;
    }
    std::vector<std::int64_t> Counts() { return {Count("HPLAN"), Count("FHARIN"), Count("FHAR"), Count("HAR")}; }
};

// A server of the test's own, whose process the test stops.
class HungServerPostingTest : public testsupport::OwnServer, public PostingFailureTest {};

// The statement observer of the program for one test, never left behind.
struct Observer {
    explicit Observer(std::function<void(const std::string&)> f) { mysql::SetStatementObserver(std::move(f)); }
    ~Observer() { mysql::SetStatementObserver(nullptr); }
};

// What a posting that another session's locks ended says.
const std::string kHeldByAnother = W("Firmanın başka bir oturumu aynı satırları tutuyordu; aynı aktarım tekrar yapılınca "
                                     "yazılır, hiçbir kayıt iki kez yazılmaz.");

void ExpectParts(const std::string& message, const std::vector<std::string>& parts) {
    for (const std::string& part : parts)
        EXPECT_NE(message.find(part), std::string::npos) << ui::testing::Readable(part) << "\nin:\n"
                                                          << ui::testing::Readable(message);
}

// A posting whose connection broke names no record and no row as refused: the server refused none.
void ExpectNoRefusedRow(const std::string& message) {
    for (const char* part : {"Belge   :", "Tablo   :", "bilinmiyor"})
        EXPECT_EQ(message.find(part), std::string::npos) << part << "\nin:\n" << ui::testing::Readable(message);
}

}  // namespace

TEST_F(PostingFailureTest, TextsTooLongForTheServerAreNamedBeforeAnythingIsWritten) {
    const std::string c = "insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE,THACIK,THBANNO,"
                          "THBANAD,THYENES,THTIP2) values ";
    struct Case {
        const char* name;
        std::vector<std::string> change;  // of the terminal's day
        std::function<void(TFvund3&)> choose;
        std::vector<std::string> parts;
        std::string kind;  // the box to untick for the rest
    };
    const std::vector<Case> cases = {
        {"a new customer's name of 81 characters",
         {"update HPLAN set MHES1='" + std::string(81, 'Y') + "' where M1KEY='09.001'"},
         nullptr,
         {W("Belge   : Yeni Müşteri\r\nMüşteri : 09.001  ") + std::string(81, 'Y'),
          W("Alan    : HPLAN.MHES1 en çok 80 karakter alır, bu bilgi 81 karakter.")},
         W("Müşteri")},
        {"a unit of seven characters",
         {"update FHAR set FBIR='KOLI120' where FINC=103"},
         nullptr,
         {W("Belge   : Satış Faturası   No : 8\r\nMüşteri : 01.001"), W("Alan    : FHAR.FBR en çok 6")},
         W("Satış")},
        {"a collection's explanation",
         {c + "(204,4,0,10,'01.003',3,'GULER','05.02.2025','05.02.2025','" + std::string(100, 'x') + "',0,'',0,1)"},
         nullptr,
         {W("Belge   : Tahsilat   No : 4\r\nMüşteri : 01.003  GULER"), W("Alan    : HAR.HACIK en çok 120")},
         "Tahsilat"},
        {"a bank number of three digits",
         {c + "(204,4,2,10,'01.003',3,'GULER','05.02.2025','05.02.2025','',100,'BANKA',0,1)"},
         nullptr,
         {W("Belge   : Tahsilat   No : 4"), W("Alan    : HAR.HCSNO en çok 2")},
         "Tahsilat"},
        {"a load code of 31 characters",
         {},
         [&](TFvund3& w) { d.Retype(*w.Clot, std::string(31, '7')); },
         {W("Belge   : Satış Faturası   No : 7\r\nMüşteri : 01.001"), W("Alan    : FHARIN.FINYUKNO en çok 30")},
         W("Satış")},
        {"a requested product's unit",
         {"update TFHAR set FBIR='KOLI120' where FINC=402"},
         nullptr,
         {W("Belge   : Talep\r\nMüşteri : T41"), W("Alan    : FHAR.FBR en çok 6")},
         "Talep"},
    };
    Open();
    const std::string before = Server();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (win->PanKon->Visible()) d.Click(*win->KonCIK);
        d.Retype(*win->Clot, "2");
        if (k.choose) k.choose(*win);
        Load(k.change);
        const std::string m = PostAndRead(true);
        ExpectParts(m, {W("AKTARIM YAPILMADI  >>  el terminalinden gelen bir bilgi sunucudaki alanına sığmıyor; "
                          "hiçbir kayıt yazılmadı.")});
        ExpectParts(m, k.parts);
        ExpectParts(m, {W("ya da \"") + k.kind + W("\" işaretini kaldırınca bu tür aktarılmaz, geri kalan bilgiler aktarılır.")});
        EXPECT_EQ(Server(), before);
        EXPECT_TRUE(win->PanKon->Visible());
    }
    // A new customer's name the firm's column cannot hold: with "Müşteri" unticked the rest of the day is
    // posted (the customer's collection is named as left out).
    Load(cases.front().change);
    d.Click(*win->RAKTAR4);
    PostAgain();
    EXPECT_EQ(d.PendingMessages(), 0);
    EXPECT_EQ(db.Count("HPLAN where M1KEY='09.001'"), 0);
    EXPECT_EQ(db.Count("FHARIN where FIN3=30302"), 6);
    db.Execute("Delete from FHARIN where FIN3=30302");
    db.Execute("Delete from FHAR where FNN3=30302");
    db.Execute("Delete from HAR where HNM3 in (30302, 30402)");
    db.Execute("Delete from VORKA_AKTARILAN");
    // Corrected on the terminal, the day posts whole.
    d.Retype(*win->Clot, "2");
    Load();
    EXPECT_EQ(PostAndRead(false), kDayPosted);
}

// The connection ends (as a stopped server or a broken network ends it) after each step has written a row;
// nothing of the posting stays, and with the connection back the same review posts whole.
TEST_F(PostingFailureTest, AConnectionLostAtAnyStepLeavesTheServerAsItWas) {
    const std::pair<const char*, const char*> steps[] = {
        {"new customers", "  Yeni Hesap  YAZ"}, {"document headers", "  Fatura Ust  YAZ"},
        {"document lines", "  Fatura DETAY YAZ"}, {"collections", "  TAHSILAT  YAZ"},
        {"request documents", "  TALEP ALT  YAZ"}, {"request lines", "  TALEP DETAY YAZ"},
    };
    Load();
    const std::string before = Server();
    for (const auto& [step, progress] : steps) {
        SCOPED_TRACE(step);
        bool killed = false;
        const std::string prefix = progress;
        win->E3->OnChange = [&](ui::Control&) {
            if (killed || win->E3->Text().rfind(prefix, 0) != 0) return;
            killed = true;
            db.Execute("KILL " + testsupport::SessionId(DM->Mcn1));
        };
        const std::string m = PostAndRead(true);
        EXPECT_TRUE(killed);
        ExpectParts(m, {W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı"), "Lost connection"});
        ExpectNoRefusedRow(m);
        EXPECT_EQ(Server(), before);
        EXPECT_EQ(db.Count("VORKA_AKTARILAN"), 0) << "the identities go with their rows";
        EXPECT_TRUE(win->PanKon->Visible());
        win->E3->OnChange = nullptr;
    }
    EXPECT_EQ(PostAndRead(false), kDayPosted);
    EXPECT_EQ(db.Count("FHARIN where FIN3=30302"), 6);
}

// A server that failed after some rows and was put right (here a column made wide enough again): the
// same review posts whole, and nothing is there twice.
TEST_F(PostingFailureTest, AStatementTheServerRefusesMidwayLeavesNothingAndPostsWholeAfterTheFix) {
    db.Execute("Alter table FHAR modify FLOGYKULAD varchar(5) not null default ''");
    Load();
    const std::string before = Server();
    const std::string m = PostAndRead(true);
    ExpectParts(m, {W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı"),
                    W("Belge   : İade   No : 3\r\nMüşteri : 01.003  GÜLER BAKKAL"),
                    "Alan    : FLOGYKULAD", "Data too long"});
    EXPECT_EQ(Server(), before);
    db.Execute("Alter table FHAR modify FLOGYKULAD varchar(30) not null default ''");
    EXPECT_EQ(PostAndRead(false), kDayPosted);
    const std::vector<std::int64_t> once = Counts();
    Load();
    PostAgain();
    EXPECT_EQ(Counts(), once);
}

// Tables of an engine without transactions: the posting goes statement by statement as before, a failure
// says plainly that the run was partly written, and the same batch posted again completes it.
TEST_F(PostingFailureTest, WithoutTransactionsAFailureSaysThePostingWasPartlyWritten) {
    // The reference: the day posted whole on the firm as it is.
    Load();
    EXPECT_EQ(PostAndRead(false), kDayPosted);
    const std::vector<std::int64_t> whole = Counts();
    win.reset();
    testsupport::BusinessDb other;
    main->AKTIF_DB = other.Name();
    other.Execute("Alter table HAR engine=MyISAM");
    Load();
    bool killed = false;
    win->E3->OnChange = [&](ui::Control&) {
        if (killed || win->E3->Text().rfind("  TAHSILAT  YAZ", 0) != 0) return;
        killed = true;
        other.Execute("KILL " + testsupport::SessionId(DM->Mcn1));
    };
    const std::string m = PostAndRead(true);
    ExpectParts(m, {W("AKTARIM YARIM KALDI  >>  kayıtların bir kısmı yazıldı"),
                    W("Aynı aktarım tekrar yapılınca tamamlanır."), W("Belge   : Tahsilat   No : 2")});
    EXPECT_GT(other.Count("FHARIN where FIN3=30302"), 0);  // the documents stayed
    win->E3->OnChange = nullptr;
    // The customer written by the broken run is there already and is not written again.
    EXPECT_EQ(PostAndRead(false), W("VERiLER  AKTARILDI ..... : \r\n\r\n\r\nYeni Musteri kaydı  =  0\r\n") +
                               "Fatura   Adedi . .   =  4\r\nTahsilat Adedi . .   =  3\r\nTALEP    Adedi . .   =  2\r\n");
    EXPECT_EQ((std::vector<std::int64_t>{other.Count("HPLAN"), other.Count("FHARIN"), other.Count("FHAR"),
                                         other.Count("HAR")}),
              whole);
}

// Without transactions a record's identity row is a statement of its own: the connection lost as it is
// sent must not leave the record's row without it, or the posting again the next morning (another
// operation date) would not know the row for the record's copy and would write it twice (a collection
// credited twice).
TEST_F(PostingFailureTest, WithoutTransactionsARowLostBeforeItsIdentityIsNotDoubledTheNextMorning) {
    const struct {
        const char* table;  // whose identity row the connection is lost at
        int dateSource;     // "Aktarma Tarihi"
    } cases[] = {{"HAR", 0}, {"FHARIN", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        clock->now = {2025, 2, 10, 9, 0, 0, 0};
        testsupport::BusinessDb other;
        main->AKTIF_DB = other.Name();
        for (const char* t : {"HPLAN", "FHARIN", "FHAR", "HAR"}) other.Execute(std::string("Alter table ") + t + " engine=MyISAM");
        auto load = [&] {
            win.reset();
            Open();
            d.Choose(*win->Ctar, c.dateSource);
            Load();
        };
        load();
        bool killed = false;
        {
            const std::string identity =
                std::string("Replace into VORKA_AKTARILAN (VTABLO,VREF,VGUN,VNO) values ('") + c.table + "'";
            Observer observer([&](const std::string& sql) {
                if (killed || sql.rfind(identity, 0) != 0) return;
                killed = true;
                other.Execute("KILL " + testsupport::SessionId(DM->Mcn1));
            });
            ExpectParts(PostAndRead(true), {W("AKTARIM YARIM KALDI  >>  kayıtların bir kısmı yazıldı")});
        }
        ASSERT_TRUE(killed);
        clock->now = {2025, 2, 11, 8, 30, 0, 0};
        load();
        PostAndRead(false);
        EXPECT_EQ((std::vector<std::int64_t>{other.Count("FHARIN where FIN3=30302"), other.Count("FHAR where FNN3=30302"),
                                             other.Count("HAR where HNM3=30302")}),
                  (std::vector<std::int64_t>{6, 10, 5}));
        EXPECT_EQ(other.Scalar("Select Sum(HALCK) from HAR where HNM3=30302 and HIS='TK'"), "375.50");
    }
}

// The server's process stopped (SIGSTOP, as a hung server is) in the middle of the posting, with a wait
// of 2 s in Rbekleme.txt: the posting ends within it, names the server (and no record: the server refused
// none), and leaves the server as it was; once the server answers, the same review posts whole. Stopped as the commit is sent,
// the posting cannot know whether the server kept it, and says so rather than either; posting again then
// doubles nothing.
TEST_F(HungServerPostingTest, AServerThatStopsAnsweringEndsThePostingAndLeavesTheServerAsItWas) {
    testsupport::WriteBytes(Desk("Rbekleme.txt"), "2\r\n");
    std::string pauseAt;
    Observer observer([&](const std::string& sql) {
        if (pauseAt.empty() || sql.rfind(pauseAt, 0) != 0) return;
        pauseAt.clear();
        Pause(std::chrono::seconds(20));
    });
    const std::string server = W("SUNUCU CEVAP VERMEDİ  >>  ") + testsupport::ServerFromEnv().Server() + " / " +
                               db.Name() + W("\r\nSunucu 2 saniye içinde cevap vermedi ya da bağlantı koptu.");
    Load();
    const std::string before = Server();

    pauseAt = "Insert Into HAR";  // the first ledger row, after the customer and a header were written
    std::string m = PostAndRead(true);
    EXPECT_FALSE(PauseRanOut()) << "the posting waited for the server to come back";
    Resume();
    ExpectParts(m, {W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı"), server, "Lost connection"});
    ExpectNoRefusedRow(m);
    EXPECT_EQ(Server(), before);
    EXPECT_TRUE(win->PanKon->Visible());
    EXPECT_TRUE(win->BUT_HAZ1->Visible());
    EXPECT_EQ(PostAndRead(false), kDayPosted);
    const std::vector<std::int64_t> once = Counts();

    Load();
    pauseAt = "COMMIT";
    m = PostAndRead(true);
    EXPECT_FALSE(PauseRanOut()) << "the posting waited for the server to come back";
    Resume();
    ExpectParts(m, {W("AKTARIM SONUCU BİLİNMİYOR"), W("hiçbir kayıt iki kez yazılmaz"), server});
    EXPECT_EQ(m.find(W("hiçbir kayıt yazılmadı")), std::string::npos) << ui::testing::Readable(m);
    PostAgain();
    EXPECT_EQ(Counts(), once);
}

// While the server does not answer, line 3 says that the posting waits for it and for how long, once a
// second; the message that follows is Turkish, the server's own words a quoted detail at its end.
TEST_F(HungServerPostingTest, WhileTheServerDoesNotAnswerThePostingSaysItWaitsAndForHowLong) {
    testsupport::WriteBytes(Desk("Rbekleme.txt"), "4\r\n");
    std::string pauseAt;
    Observer observer([&](const std::string& sql) {
        if (pauseAt.empty() || sql.rfind(pauseAt, 0) != 0) return;
        pauseAt.clear();
        Pause(std::chrono::seconds(20));
    });
    Load();
    const std::string line = W("  SUNUCUNUN CEVABI BEKLENİYOR ...   ");
    std::vector<std::string> waiting;
    win->E3->OnChange = [&](ui::Control&) {
        if (win->E3->Text().rfind(line, 0) == 0) waiting.push_back(win->E3->Text());
    };
    pauseAt = "Insert Into HAR";
    const std::string m = PostAndRead(true);
    Resume();
    win->E3->OnChange = nullptr;
    EXPECT_EQ(waiting, (std::vector<std::string>{line + "1 sn", line + "2 sn", line + "3 sn"}));
    const std::string detail = W("\r\n\r\nAyrıntı : \"");
    const std::size_t at = m.rfind(detail);
    ASSERT_NE(at, std::string::npos) << ui::testing::Readable(m);
    EXPECT_GT(m.size(), at + detail.size() + 1);
    EXPECT_EQ(m.back(), '"') << ui::testing::Readable(m);
    EXPECT_EQ(m.find("\r\n\r\nLost connection"), std::string::npos) << ui::testing::Readable(m);
}

// Two firms whose database names share their first 50 characters: each has its own posting lock, so a
// posting into one goes on while another desktop posts into the other.
TEST_F(PostingFailureTest, TwoFirmsWhoseNamesShareTheirFirst50CharactersDoNotWaitForEachOther) {
    testsupport::WriteBytes(Desk("Rbekleme.txt"), "1\r\n");
    std::string shared = "vt_" + std::to_string(::getpid()) + "_firm_";
    shared.resize(60, 'f');
    testsupport::BusinessDb mine(shared + "_1"), other(shared + "_2", false);
    main->AKTIF_DB = mine.Name();
    mysql::Connection desk;
    other.Configure(desk);
    mysql::Query lock(&desk);
    lock.SetSQL("Select GET_LOCK(Concat('VORKA_AKTARIM ', Sha1(Lower(Database()))), 0)");
    lock.Open();
    ASSERT_EQ(lock.Fields(0).AsInteger(), 1);
    Load();
    std::vector<std::string> shown;
    win->E3->OnChange = [&](ui::Control&) { shown.push_back(win->E3->Text()); };
    EXPECT_EQ(PostAndRead(false), kDayPosted);
    win->E3->OnChange = nullptr;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), W("  BAŞKA BİR MASAÜSTÜNÜN AKTARIMI BEKLENİYOR ...")), 0);
    EXPECT_EQ(mine.Count("FHARIN where FIN3=30302"), 6);
}

// The firm's database user may read and write rows but not make tables, as a firm gives a program's user:
// with the identity table missing the posting is refused before anything is written, naming the table;
// once an administrator has made it, the same user posts, and posts again, without the right.
TEST_F(PostingFailureTest, AUserWithoutTheRightToCreateTablesPostsOnceTheIdentityTableIsMade) {
    const std::string user = "vorka_rows_" + std::to_string(::getpid());
    const std::string account = "'" + user + "'@'%'";
    db.Execute("DROP USER IF EXISTS " + account);
    db.Execute("CREATE USER " + account + " IDENTIFIED BY 'rows'");
    db.Execute("GRANT SELECT, INSERT, UPDATE, DELETE ON `" + db.Name() + "`.* TO " + account);
    struct Drop {
        testsupport::BusinessDb& db;
        std::string account;
        ~Drop() { db.Execute("DROP USER IF EXISTS " + account); }
    } drop{db, account};
    main->AKTIF_USER = user;
    main->AKTIF_PASSWORD = "rows";

    Load();
    const std::string before = Server();
    const std::string m = PostAndRead(true);
    ExpectParts(m, {W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı"), "CREATE command denied"});
    EXPECT_NE(text::UpperCase(m).find("VORKA_AKTARILAN"), std::string::npos) << ui::testing::Readable(m);
    EXPECT_EQ(Server(), before);

    db.Execute(posting::CreateIdentityTable());
    EXPECT_EQ(PostAndRead(false), kDayPosted);
    const std::vector<std::int64_t> once = Counts();
    EXPECT_GT(db.Count("VORKA_AKTARILAN"), 0);
    Load();
    PostAgain();
    EXPECT_EQ(Counts(), once);
}

// Stopped while the load looks the day's customers up, the server ends the load within the wait with the
// same message as the posting's, naming the server and the step; the next run loads the day.
TEST_F(HungServerPostingTest, AServerThatStopsAnsweringDuringTheLoadIsNamedAndTheNextRunLoads) {
    testsupport::WriteBytes(Desk("Rbekleme.txt"), "2\r\n");
    std::string pauseAt = "Select MREF,M1KEY,MHES1,MYPB";  // a document's customer
    Observer observer([&](const std::string& sql) {
        if (pauseAt.empty() || sql.rfind(pauseAt, 0) != 0) return;
        pauseAt.clear();
        Pause(std::chrono::seconds(20));
    });
    MakeTerminalFile(Gelen("dbvorka2"), Day());
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);  // off: no copy, no backup
    d.ExpectMessageContaining(W("SUNUCU CEVAP VERMEDİ  >>  ") + testsupport::ServerFromEnv().Server() + " / " + db.Name());
    Run();
    EXPECT_FALSE(PauseRanOut()) << "the load waited for the server to come back";
    Resume();
    ASSERT_FALSE(d.Messages().empty());
    ExpectParts(d.Messages().back().text, {W("Sunucu 2 saniye içinde cevap vermedi"), W("Adım    : yükleme")});
    EXPECT_FALSE(win->PanKon->Visible());
    Run();
    EXPECT_TRUE(win->PanKon->Visible());
}

// A row of the ledger that another session of the firm holds in an open transaction (its program in the
// middle of an entry) makes the posting wait for it: within the wait of Rbekleme.txt the server's own
// answer ends the posting, which says that nothing was written rather than that the server stopped
// answering; once the row is let go, the same review posts.
TEST_F(PostingFailureTest, ARowAnotherSessionHoldsEndsThePostingWithTheServersAnswer) {
    testsupport::WriteBytes(Desk("Rbekleme.txt"), "3\r\n");
    Load();
    const std::string before = Server();
    mysql::Connection other;
    db.Configure(other);
    other.StartTransaction();
    mysql::Command hold(&other);
    hold.SetSQL("Update HAR set HACIK=HACIK where HINC=6");
    hold.Execute();
    const std::string m = PostAndRead(true);
    other.Rollback();
    ExpectParts(m, {W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı"), kHeldByAnother, "Lock wait timeout exceeded"});
    EXPECT_EQ(m.find(W("SUNUCU CEVAP VERMEDİ")), std::string::npos) << ui::testing::Readable(m);
    EXPECT_EQ(Server(), before);
    EXPECT_EQ(PostAndRead(false), kDayPosted);
}

// The posting reads the ledger of its day, not the customers' years: a row of the day's customer from
// January that another session holds in an open transaction does not make it wait.
TEST_F(PostingFailureTest, ALedgerRowOfAnotherDayAnotherSessionHoldsDoesNotStopThePosting) {
    testsupport::WriteBytes(Desk("Rbekleme.txt"), "2\r\n");
    Load();
    mysql::Connection other;
    db.Configure(other);
    other.StartTransaction();
    mysql::Command hold(&other);
    hold.SetSQL("Update HAR set HACIK=HACIK where HINC in (1, 3)");
    hold.Execute();
    EXPECT_EQ(PostAndRead(false), kDayPosted);
    other.Rollback();
}

// The firm's program, in a transaction that has written much already, holds a ledger row the posting's
// collections come to (a collection of their customer on the operation date, read for earlier copies), and then reads the top of FHARIN, which the posting holds: the server ends the
// posting, the lighter of the two, with a deadlock. Nothing of it stays, the message says why and that
// the same posting again writes everything once, which it then does.
TEST_F(PostingFailureTest, APostingADeadlockEndsLeavesNothingAndSaysSo) {
    Load();
    const std::string before = Server();
    mysql::Connection other;
    db.Configure(other);
    mysql::Command cmd(&other);
    cmd.SetSQL("Create table WEIGHT (N int primary key) engine=InnoDB");
    cmd.Execute();
    other.StartTransaction();
    std::string rows;
    for (int i = 1; i <= 300; ++i) rows += (i > 1 ? ",(" : "(") + std::to_string(i) + ")";
    cmd.SetSQL("Insert into WEIGHT (N) values " + rows);
    cmd.Execute();
    cmd.SetSQL("Update HAR set HACIK=HACIK where HINC=6");
    cmd.Execute();
    std::thread program;
    std::string programSaw;
    {
        Observer o([&](const std::string& sql) {
            if (program.joinable() || sql.rfind("Delete HAR from HAR", 0) != 0) return;
            // Once the posting waits for the ledger row.
            program = std::thread([&] {
                if (!testsupport::WaitForLockWait(other)) {
                    programSaw = "no lock wait";
                    return;
                }
                mysql::Query top(&other);
                top.SetSQL("Select Max(FININC) as ADET from FHARIN for update");
                try {
                    top.Open();
                    programSaw = "read";
                } catch (const mysql::EMySqlError& e) {
                    programSaw = std::to_string(e.Code());
                }
            });
        });
        const std::string m = PostAndRead(true);
        ASSERT_TRUE(program.joinable());
        program.join();
        ExpectParts(m, {W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı"), kHeldByAnother, "Deadlock found"});
    }
    EXPECT_EQ(programSaw, "read");
    other.Rollback();
    EXPECT_EQ(Server(), before);
    EXPECT_EQ(db.Count("VORKA_AKTARILAN"), 0);
    EXPECT_EQ(PostAndRead(false), kDayPosted);
}

// Another desktop posting into the firm holds its posting lock: the posting waits for it, saying so, and
// posts once it is let go; held for five times the wait of Rbekleme.txt, it ends the posting, naming the
// session, before anything is read for it or written.
TEST_F(PostingFailureTest, APostingWaitsForAnotherDesktopsPostingIntoTheFirm) {
    testsupport::WriteBytes(Desk("Rbekleme.txt"), "1\r\n");
    Load();
    const std::string before = Server();
    mysql::Connection other;
    db.Configure(other);
    mysql::Query lock(&other);
    lock.SetSQL("Select GET_LOCK(Concat('VORKA_AKTARIM ', Sha1(Lower(Database()))), 0), Connection_id()");
    lock.Open();
    ASSERT_EQ(lock.Fields(0).AsInteger(), 1);
    const std::string session = lock.Fields(1).AsString();
    std::vector<std::string> shown;
    win->E3->OnChange = [&](ui::Control&) { shown.push_back(win->E3->Text()); };
    const auto start = std::chrono::steady_clock::now();
    const std::string m = PostAndRead(true);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(m, W("AKTARIM YAPILMADI  >>  bu firmaya başka bir aktarım sürüyor (sunucu oturumu ") + session +
                     W("); 5 saniye beklendi, hiçbir kayıt yazılmadı.\r\nO aktarım bitince aktarımı tekrarlayınız."));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), W("  BAŞKA BİR MASAÜSTÜNÜN AKTARIMI BEKLENİYOR ..."));
    EXPECT_EQ(Server(), before);
    EXPECT_TRUE(win->PanKon->Visible());

    // Let go while the posting waits.
    win->E3->SetText("");
    win->E3->OnChange = [&](ui::Control&) {
        if (win->E3->Text() != W("  BAŞKA BİR MASAÜSTÜNÜN AKTARIMI BEKLENİYOR ...")) return;
        mysql::Command release(&other);
        release.SetSQL("Do RELEASE_LOCK(Concat('VORKA_AKTARIM ', Sha1(Lower(Database()))))");
        release.Execute();
    };
    EXPECT_EQ(PostAndRead(false), kDayPosted);
    win->E3->OnChange = nullptr;
}

// The identity table on an engine without transactions beside the firm's tables that have them (a firm whose
// default engine is MyISAM made it, or someone converted it): a repost that failed midway would keep its
// deletions of identity rows while the firm's rows came back, and the next posting would write the day's
// collections and requests again. The posting refuses before writing, naming the table; converted, the
// repost doubles nothing.
TEST_F(PostingFailureTest, AnIdentityTableWithoutTransactionsIsRefusedBeforeAnythingIsWritten) {
    Load();
    EXPECT_EQ(PostAndRead(false), kDayPosted);
    const std::vector<std::int64_t> once = Counts();
    const std::int64_t identities = db.Count("VORKA_AKTARILAN");
    db.Execute("Alter table VORKA_AKTARILAN engine=MyISAM");
    // The repost fails at its last statement.
    db.Execute("Create trigger refuse_request before insert on FHAR for each row begin if NEW.FTIP=40 then "
               "signal sqlstate '45000' set message_text='refused by the firm'; end if; end");
    Load();
    const std::string before = Server();
    const std::string m = PostAndRead(true);
    ExpectParts(m, {W("AKTARIM YAPILMADI  >>  VORKA_AKTARILAN tablosu toplu kaydı desteklemiyor"),
                    "ALTER TABLE VORKA_AKTARILAN ENGINE=InnoDB"});
    EXPECT_EQ(Server(), before);
    EXPECT_EQ(db.Count("VORKA_AKTARILAN"), identities);

    db.Execute("Drop trigger refuse_request");
    db.Execute("Alter table VORKA_AKTARILAN engine=InnoDB");
    Load();
    PostAgain();
    EXPECT_EQ(Counts(), once);
    EXPECT_EQ(db.Count("HAR where HNM3=30302 and HIS='TK'"), 3);
    EXPECT_EQ(db.Count("FHARIN where FIN3=30302 and FINFTIP in (40,140)"), 2);
}

// The firm's trigger refuses one row of a multi-row insert without naming it: the failure names the
// record of that row, never the first of the statement or the record the posting had come to.
TEST_F(PostingFailureTest, ARowATriggerRefusesInAMultiRowInsertIsNamedByItsRecord) {
    const struct {
        const char* table;
        const char* when;  // the row refused
        std::string named, notNamed;
    } cases[] = {
        {"FHARIN", "NEW.FINIRS=8", W("Belge   : Satış Faturası   No : 8"), "No : 7"},
        {"HAR", "NEW.HIS='FT' and NEW.HMIKFNO=8", W("Belge   : Satış Faturası   No : 8"), "No : 7"},
        {"HAR", "NEW.HIS='TK' and NEW.HBELNO='2'", W("Belge   : Tahsilat   No : 2"), "No : 1"},
        {"VORKA_AKTARILAN", "NEW.VTABLO='HAR' and NEW.VNO=3", W("Belge   : Tahsilat   No : 3"), "No : 1"},
        {"FHAR", "NEW.FTIP=120 and NEW.FSTKREF=1007", W("Belge   : Satış Faturası   No : 7"), "No : 8"},
        {"FHAR", "NEW.FTIP=40 and NEW.FSIRA=2", W("Belge   : Talep   No : "), W("Satış")},
    };
    Load();
    db.Execute(posting::CreateIdentityTable());
    const std::string before = Server();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.when);
        db.Execute(std::string("Create trigger refuse_one before insert on ") + c.table + " for each row begin if " +
                   c.when + " then signal sqlstate '45000' set message_text='refused by the firm'; end if; end");
        const std::string m = PostAndRead(true);
        db.Execute("Drop trigger refuse_one");
        ExpectParts(m, {W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı"), c.named, "refused by the firm"});
        EXPECT_EQ(m.find(c.notNamed), std::string::npos) << ui::testing::Readable(m);
        EXPECT_EQ(Server(), before);
        EXPECT_EQ(db.Count("VORKA_AKTARILAN"), 0);
    }
    EXPECT_EQ(PostAndRead(false), kDayPosted);
}

// The firm's row of the posting under way left standing in the identity table by something other than a
// posting (a tool, a copy of the database taken in the middle of one): a user who may not delete from the
// table is told so, with the statement that clears it (which does), and nothing is written; with no
// posting under way the firm's own user takes it out and posts the day, leaving no such row.
TEST_F(PostingFailureTest, AFirmsRowLeftByAnythingButAPostingIsTakenOutOrNamedWithTheStatementThatClearsIt) {
    db.Execute(posting::CreateIdentityTable());
    db.Execute("Insert into VORKA_AKTARILAN (VTABLO,VREF,VGUN,VNO) values ('KILIT',0,0,0)");
    const std::string user = "vorka_keep_" + std::to_string(::getpid());
    const std::string account = "'" + user + "'@'%'";
    db.Execute("DROP USER IF EXISTS " + account);
    db.Execute("CREATE USER " + account + " IDENTIFIED BY 'keep'");
    db.Execute("GRANT SELECT, INSERT, UPDATE ON `" + db.Name() + "`.* TO " + account);
    mysql::Query tables(&db.Connection());
    tables.SetSQL("Select TABLE_NAME from information_schema.TABLES where TABLE_SCHEMA=" + mysql::QuoteText(db.Name()) +
                  " and TABLE_NAME<>'VORKA_AKTARILAN'");
    tables.Open();
    for (tables.First(); !tables.Eof(); tables.Next())
        db.Execute("GRANT DELETE ON `" + db.Name() + "`.`" + tables.Fields(0).AsString() + "` TO " + account);
    struct Drop {
        testsupport::BusinessDb& db;
        std::string account;
        ~Drop() { db.Execute("DROP USER IF EXISTS " + account); }
    } drop{db, account};
    const std::string firmsUser = main->AKTIF_USER, firmsPassword = main->AKTIF_PASSWORD;
    main->AKTIF_USER = user;
    main->AKTIF_PASSWORD = "keep";

    Load();
    const std::string before = Server();
    const std::string m = PostAndRead(true);
    ExpectParts(m, {W("AKTARIM YAPILMADI  >>  VORKA_AKTARILAN tablosunda firmanın aktarım satırı (VTABLO 'KILIT', VREF 0) "
                      "duruyor ve silinemedi"),
                    W("Hiçbir kayıt yazılmadı."),
                    "DELETE FROM VORKA_AKTARILAN where VTABLO='KILIT' and VREF=0", "DELETE command denied"});
    EXPECT_EQ(m.find("Duplicate entry"), std::string::npos) << ui::testing::Readable(m);
    EXPECT_EQ(Server(), before);
    EXPECT_EQ(db.Count("VORKA_AKTARILAN where VTABLO='KILIT'"), 1);
    // The statement it shows, as an administrator runs it.
    const std::size_t at = m.find("DELETE FROM ");
    db.Execute(m.substr(at, m.find('\r', at) - at));
    EXPECT_EQ(db.Count("VORKA_AKTARILAN where VTABLO='KILIT'"), 0);

    db.Execute("Insert into VORKA_AKTARILAN (VTABLO,VREF,VGUN,VNO) values ('KILIT',0,0,0)");
    main->AKTIF_USER = firmsUser;
    main->AKTIF_PASSWORD = firmsPassword;
    Load();
    EXPECT_EQ(PostAndRead(false), kDayPosted);
    EXPECT_EQ(db.Count("VORKA_AKTARILAN where VTABLO='KILIT'"), 0);
}
