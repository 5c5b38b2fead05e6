// The cluster's faults while a desktop posts, loads a day or exports through a node: the node killed before
// and at the posting's commit, cut off from the others, lagging behind them, and a firm whose posted
// tables a node keeps to itself. Each desk says what happened in words; what the others hold is the
// firm as it was or as the posting left it whole, and the posting again (through a node that serves, or
// through the same once it is back) leaves what the serial posting leaves, on every node.
#include <chrono>
#include <iostream>
#include <thread>

#include "common/sqlite/sqlite_database.h"
#include "platform/text/text.h"
#include "platform/ui/testing/driver.h"
#include "tests/desktop/posting/cluster_fixture.h"
#include "tests/desktop/posting/posting_desk.h"
#include "tests/support/tcp_relay.h"

namespace {

using text::W;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first line of a message, for the figures.
std::string FirstLine(const std::string& m) { return ui::testing::Readable(m.substr(0, m.find('\r'))); }

// The nodes but n.
std::vector<int> Others(int n) {
    std::vector<int> others;
    for (int k = 1; k <= 3; ++k)
        if (k != n) others.push_back(k);
    return others;
}

}  // namespace

// Salesman 2's day posted through a node whose process is killed: as its ledger rows go (before its
// commit), as its commit goes out, or once the cluster has taken its commit and before its answer comes
// back (the answer lost on the way). The desk says that nothing was written, or that it cannot know, and
// that the server did not answer, naming no refused row; the other nodes hold the firm as it was, or the
// whole posting; the posting again through node 1 leaves what the serial posting leaves, on the others
// and, once it is back (started from its recovered position), on the killed node.
TEST_F(ClusterPostingTest, ANodeKilledBeforeOrAtThePostingsCommitIsSaidSoAndThePostingAgainIsTheSerialOne) {
    enum class When { AtItsLedgerRows, AsItsCommitGoes, OnceTheClusterTookItsCommit };
    const struct Case {
        const char* name;
        int node;
        When when;
        const char* said;  // the message's first words
        bool kept;         // the others hold the posting
    } cases[] = {
        {"before its commit", 2, When::AtItsLedgerRows, "AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı", false},
        {"as its commit goes", 3, When::AsItsCommitGoes, "AKTARIM SONUCU BİLİNMİYOR", false},
        {"its commit taken, the answer lost", 3, When::OnceTheClusterTookItsCommit, "AKTARIM SONUCU BİLİNMİYOR", true},
    };
    const std::vector<std::string>& serial = Serial({2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = Firm();
        const std::vector<std::string> before = testsupport::Contents(db->Connection());
        testsupport::TcpRelay relay(static_cast<int>(nodes.at(c.node - 1).port));
        testsupport::MySqlServer through = nodes.at(c.node - 1);
        if (c.when == When::OnceTheClusterTookItsCommit) through.port = static_cast<unsigned>(relay.Port());
        std::string m, down;
        {
            PostingDesk desk(through, db->Name(), 2);
            bool ledger = false, killed = false;
            std::thread killer;
            Observer observer([&](const std::string& sql) {
                if (killed) return;
                if (sql.rfind("Insert Into HAR (", 0) == 0) ledger = true;
                if (c.when == When::AtItsLedgerRows && ledger) {
                    killed = true;
                    cluster.Kill(c.node);
                } else if (ledger && sql == "COMMIT") {
                    killed = true;
                    if (c.when == When::AsItsCommitGoes) {
                        cluster.Kill(c.node);
                        return;
                    }
                    // The answers held back; the node killed once node 1 has applied the posting.
                    relay.DropAnswers();
                    killer = std::thread([&] {
                        for (int i = 0; i < 10000 && BatchRows(*db, 1) == 0; ++i)
                            std::this_thread::sleep_for(std::chrono::milliseconds(2));
                        cluster.Kill(c.node);
                    });
                }
            });
            m = desk.Refused();
            if (killer.joinable()) killer.join();
            ASSERT_TRUE(killed);
        }
        EXPECT_EQ(m.rfind(W(c.said), 0), 0u) << ui::testing::Readable(m);
        EXPECT_TRUE(Has(m, W("SUNUCU CEVAP VERMEDİ  >>  ") + through.Server())) << ui::testing::Readable(m);
        EXPECT_FALSE(Has(m, W("Belge   :")) || Has(m, W("Tablo   :"))) << ui::testing::Readable(m);
        EXPECT_TRUE(Has(m, W("Ayrıntı : \""))) << ui::testing::Readable(m);
        EXPECT_EQ(Difference(*db, c.kept ? serial : before, Others(c.node)), "");
        // A desk whose node is down is told it cannot reach it.
        {
            PostingDesk desk(nodes.at(c.node - 1), db->Name(), 2, false);
            down = desk.LoadRefused();
            EXPECT_EQ(down.rfind(W("SERVER BAĞLANTISI KURULAMADI  >>  ") + nodes.at(c.node - 1).Server(), 0), 0u)
                << ui::testing::Readable(down);
        }
        {
            PostingDesk desk(nodes.at(0), db->Name(), 2);
            const std::string again = desk.Post();
            EXPECT_TRUE(Has(again, "VERiLER  AKTARILDI")) << ui::testing::Readable(again);
        }
        EXPECT_EQ(Difference(*db, serial, Others(c.node)), "");
        cluster.Rejoin(c.node);
        EXPECT_EQ(Difference(*db, serial), "");
        std::cout << "[ figures  ] killed " << c.name << " (node " << c.node << "): the desk said \"" << FirstLine(m)
                  << "\"; through the node down: \"" << FirstLine(down) << "\"\n";
    }
    std::cout << "[ figures  ] " << compared << " rows compared\n";
}

// Salesman 2's day posted through node 3 cut off from the others (outside the primary component), before
// the posting or as its ledger rows go: refused in words naming the node and that the others serve,
// nothing written on any node; a review and an export through it are refused so too. Once the node is
// back, AKTAR again on the same desk posts the day, and every node holds what the serial posting leaves.
TEST_F(ClusterPostingTest, ANodeCutOffFromTheOthersRefusesInWordsAndItsDeskPostsOnceItIsBack) {
    const struct Case {
        const char* name;
        bool atLedgerRows;
    } cases[] = {{"before the posting", false}, {"as its ledger rows go", true}};
    const std::vector<std::string>& serial = Serial({2});
    const std::string node3 = nodes.at(2).Server();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = Firm();
        const std::vector<std::string> before = testsupport::Contents(db->Connection());
        PostingDesk desk(nodes.at(2), db->Name(), 2);
        std::string m, load, exported;
        {
            bool cut = false;
            Observer observer([&](const std::string& sql) {
                if (c.atLedgerRows && !cut && sql.rfind("Insert Into HAR (", 0) == 0) {
                    cut = true;
                    cluster.CutOff(3);
                }
            });
            if (!c.atLedgerRows) cluster.CutOff(3);
            m = desk.Refused();
        }
        EXPECT_EQ(m.rfind(W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı"), 0), 0u) << ui::testing::Readable(m);
        for (const std::string& part : {W("KÜME DÜĞÜMÜ HİZMET VERMİYOR  >>  ") + node3, W("kopmuş"),
                                        W("Kümenin öteki düğümleri hizmet verir")})
            EXPECT_TRUE(Has(m, part)) << ui::testing::Readable(m);
        EXPECT_FALSE(Has(m.substr(0, m.find(W("Ayrıntı : "))), "WSREP"))
            << "the server's words only as the detail: " << ui::testing::Readable(m);
        EXPECT_FALSE(Has(m, W("Belge   :"))) << ui::testing::Readable(m);
        EXPECT_EQ(Difference(*db, before, {1, 2}), "");
        if (!c.atLedgerRows) {
            // Another desk of the node: its import window and its export window refuse as they open.
            PostingDesk other(nodes.at(2), db->Name(), 2, false);
            load = other.LoadRefused();
            EXPECT_EQ(load.rfind(W("KÜME DÜĞÜMÜ HİZMET VERMİYOR  >>  ") + node3, 0), 0u) << ui::testing::Readable(load);
            const std::vector<std::string> shown = other.Export(1);
            ASSERT_EQ(shown.size(), 1u);
            exported = shown[0];
            EXPECT_EQ(exported.rfind(W("KÜME DÜĞÜMÜ HİZMET VERMİYOR  >>  ") + node3, 0), 0u)
                << ui::testing::Readable(exported);
        }
        // The review stays open: AKTAR again once the node is back.
        cluster.Reconnect(3);
        const std::string again = desk.Post();
        EXPECT_TRUE(Has(again, "VERiLER  AKTARILDI")) << ui::testing::Readable(again);
        EXPECT_EQ(Difference(*db, serial), "");
        std::cout << "[ figures  ] node 3 cut off " << c.name << ": the desk said \"" << FirstLine(m) << "\"";
        if (!load.empty()) std::cout << "; the review: \"" << FirstLine(load) << "\"; the export: \"" << FirstLine(exported) << "\"";
        std::cout << "\n";
    }
    std::cout << "[ figures  ] " << compared << " rows compared\n";
}

// Posted tables that are not InnoDB (the cluster copies the rows of InnoDB tables only): the posting
// through node 1 is refused before anything is written, naming the tables and what the cluster needs; with
// the tables turned InnoDB by the statements it shows, AKTAR again posts, and every node holds what the serial
// posting leaves.
TEST_F(ClusterPostingTest, AFirmWhosePostedTablesAreNotAllInnoDbIsRefusedBeforeAnythingIsWritten) {
    const std::vector<std::vector<std::string>> cases = {{"FHARIN"}, {"FHAR", "HAR"}};
    const std::vector<std::string>& serial = Serial({2});
    for (const std::vector<std::string>& tables : cases) {
        SCOPED_TRACE(tables.front());
        auto db = Firm();
        for (const std::string& t : tables) db->Execute("Alter table " + t + " engine=MyISAM");
        const std::vector<std::string> before = testsupport::Contents(db->Connection());
        PostingDesk desk(nodes.at(0), db->Name(), 2);
        const std::string m = desk.Refused();
        std::string named;
        for (const std::string& t : tables) named += (named.empty() ? "" : ", ") + t + " (MyISAM)";
        EXPECT_EQ(m.rfind(W("AKTARIM YAPILMADI  >>  firmanın ") + named +
                              (tables.size() > 1 ? W(" tabloları") : W(" tablosu")) +
                              W(" InnoDB değil; hiçbir kayıt yazılmadı."),
                          0),
                  0u)
            << ui::testing::Readable(m);
        EXPECT_TRUE(Has(m, W("hepsi InnoDB"))) << ui::testing::Readable(m);
        EXPECT_EQ(Difference(*db, before), "");
        // The statements the message shows, as an administrator runs them.
        int altered = 0;
        for (std::size_t at = 0; (at = m.find("ALTER TABLE ", at)) != std::string::npos; ++altered) {
            const std::size_t end = m.find('\r', at);
            db->Execute(m.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? m.size() : end;
        }
        EXPECT_EQ(altered, static_cast<int>(tables.size()));
        const std::string again = desk.Post();
        EXPECT_TRUE(Has(again, "VERiLER  AKTARILDI")) << ui::testing::Readable(again);
        EXPECT_EQ(Difference(*db, serial), "");
        std::cout << "[ figures  ] " << named << ": the desk said \"" << FirstLine(m) << "\"\n";
    }
    std::cout << "[ figures  ] " << compared << " rows compared\n";
}

// Node 2 held from applying what the cluster accepts (a global read lock on it, as a backup takes) while
// node 1 writes: a customer's changed address and the new customer of salesman 2's day. The export of
// salesman 1 and the review of salesman 2 through node 2 wait for node 2 to apply them (the lock let go
// after a while) and read them: the address in the file, the customer known.
TEST_F(ClusterPostingTest, TheExportAndTheReviewThroughALaggingNodeReadWhatTheClusterAccepted) {
    auto db = Firm();
    const std::string newCustomer =
        "Insert into HPLAN (MREF,M1KEY,MHES1,MTIP1,M1MS) values (900,'09.001','YENI MUSTERI',1,0)";
    for (const std::string& write : {std::string("Update HPLAN set MADR1='YENI ADRES' where MREF=1"), newCustomer}) {
        SCOPED_TRACE(write);
        mysql::Connection held;
        Through(held, *db, 2);
        mysql::Command lock(&held);
        lock.SetSQL("Flush tables with read lock");
        lock.Execute();
        db->Execute(write);
        const auto start = std::chrono::steady_clock::now();
        std::thread unlock([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            mysql::Command u(&held);
            u.SetSQL("Unlock tables");
            u.Execute();
        });
        double waited = 0;
        if (write == newCustomer) {
            PostingDesk desk(nodes.at(1), db->Name(), 2);
            waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            EXPECT_EQ(desk.Window().batch.MUSTERI_SAYISI, 0) << "the day's new customer read as unknown";
        } else {
            PostingDesk desk(nodes.at(1), db->Name(), 1);
            EXPECT_EQ(desk.Export(), std::vector<std::string>{});
            waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            TSqliteDatabase file((sides.Desktop() / "Vorka" / "giden" / "dbvorka1").string());
            std::unique_ptr<TSqliteQueryResults> q(file.Query("select MADR1 from HPLAN where MREF=1"));
            EXPECT_EQ(q->Eof() ? std::string() : q->FieldAsText(0), "YENI ADRES");
        }
        unlock.join();
        EXPECT_GE(waited, 1.0) << "read before node 2 applied the write";
        std::cout << "[ figures  ] " << (write == newCustomer ? "the review" : "the export") << " through node 2 waited "
                  << waited << " s for it to apply what node 1 wrote\n";
    }
}

// Node 3 down, salesman 2's day posted through node 1, then nodes 1 and 2 down at once (the office's
// power): the cluster started again from its most advanced node (scripts/galera restart, as the README
// says to) holds the posting on every node, as the serial posting leaves it: nothing answered is lost,
// and the node that went down first takes what it missed.
TEST_F(ClusterPostingTest, AClusterAllOfWhoseNodesWentDownStartsAgainFromItsMostAdvancedNodeAndLosesNoPosting) {
    auto db = Firm();
    cluster.Kill(3);
    {
        PostingDesk desk(nodes.at(0), db->Name(), 2);
        const std::string m = desk.Post();
        EXPECT_TRUE(Has(m, "VERiLER  AKTARILDI")) << ui::testing::Readable(m);
    }
    cluster.Kill(1);
    cluster.Kill(2);
    cluster.Restart();
    db->Connection().Disconnect();  // it went down with node 1
    EXPECT_EQ(Difference(*db, Serial({2})), "");
    std::cout << "[ figures  ] " << compared << " rows compared on the three nodes after the restart\n";
}
