// A firm's server and a replica that follows it (a read-only copy a desktop may be pointed at): through
// the replica the review and the export say how far behind its primary it is when it lags, or that it
// applies nothing, and the posting is refused before anything is written.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "common/sqlite/sqlite_database.h"
#include "platform/mysql/mysql.h"
#include "platform/text/text.h"
#include "platform/ui/testing/driver.h"
#include "tests/desktop/import/terminal_day.h"
#include "tests/desktop/posting/posting_desk.h"
#include "tests/support/business_db.h"
#include "tests/support/instant_clock.h"
#include "tests/support/own_server.h"
#include "tests/support/sides.h"

namespace {

using testsupport::MySqlServer;
using text::W;

void Execute(mysql::Connection& c, const std::string& sql) {
    mysql::Command cmd(&c);
    cmd.SetSQL(sql);
    cmd.Execute();
}

std::string One(mysql::Connection& c, const std::string& sql) {
    mysql::Query q(&c);
    q.SetSQL(sql);
    q.Open();
    q.First();
    return q.Eof() ? std::string() : q.Fields(0).AsString();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ReplicaTest : public ::testing::Test {
protected:
    ReplicaTest() {
        testsupport::Configure(toPrimary, "", primary);
        testsupport::Configure(toReplica, "", replica);
        // From the primary's present place on: what it logged before (its own accounts) stays its own.
        mysql::Query status(&toPrimary);
        status.SetSQL("Show master status");
        status.Open();
        status.First();
        Execute(toReplica, "Change master to master_host='127.0.0.1', master_port=" + std::to_string(primary.port) +
                               ", master_user=" + mysql::QuoteText(primary.user) +
                               ", master_password=" + mysql::QuoteText(primary.password) +
                               ", master_log_file=" + mysql::QuoteText(status.Fields(0).AsString()) +
                               ", master_log_pos=" + status.Fields(1).AsString());
        Execute(toReplica, "Start slave");
        db = std::make_unique<testsupport::BusinessDb>(std::string(), true, primary);
        CatchUp();
        clock->now = {2025, 2, 10, 9, 0, 0, 0};
        MakeHandheldFile(sides.Desktop() / "Vorka" / "gelen" / "dbvorka2", SalesmanTwosDay());
    }
    // Until the replica has applied all the primary wrote.
    void CatchUp() {
        const std::string at = One(toPrimary, "Select @@gtid_binlog_pos");
        ASSERT_EQ(One(toReplica, "Select master_gtid_wait(" + mysql::QuoteText(at) + ", 60)"), "0");
    }
    // The customer's address in salesman 1's file the export wrote.
    std::string ExportedAddress() {
        TSqliteDatabase file((sides.Desktop() / "Vorka" / "giden" / "dbvorka1").string());
        std::unique_ptr<TSqliteQueryResults> q(file.Query("select MADR1 from HPLAN where MREF=1"));
        return q->Eof() ? std::string() : q->FieldAsText(0);
    }

    testsupport::OwnServer primaryProcess{"primary"};
    const MySqlServer primary = testsupport::ServerFromEnv();
    testsupport::OwnServer replicaProcess{"replica"};
    const MySqlServer replica = testsupport::ServerFromEnv();
    mysql::Connection toPrimary, toReplica;
    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;
    std::unique_ptr<testsupport::BusinessDb> db;
};

}  // namespace

// The replica's applier held at a customer's row (a reader of the replica locks it) while the primary
// changes the customer: the review and the export through the replica say how many seconds behind it is,
// and the export's file holds what the replica read; the posting through it is refused as read-only,
// nothing written on either server. With its replication stopped the review says that it applies nothing;
// caught up, nothing is said and the file holds the change.
TEST_F(ReplicaTest, ThroughALaggingReplicaTheReviewAndTheExportSayHowFarBehindItIsAndThePostingIsRefused) {
    const std::string behindHead = W("OKUNAN SUNUCU ANA SUNUCUNUN GERİSİNDE  >>  ") + replica.Server() + " / " + db->Name();
    mysql::Connection reader;
    testsupport::Configure(reader, db->Name(), replica);
    reader.StartTransaction();
    One(reader, "Select MADR1 from HPLAN where MREF=1 for update");
    db->Execute("Update HPLAN set MADR1='YENI ADRES' where MREF=1");
    const auto longest = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (toReplica.Replica().behind < 2 && std::chrono::steady_clock::now() < longest)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_GE(toReplica.Replica().behind, 2);
    {
        PostingDesk desk(replica, db->Name(), 2, false);
        const std::vector<std::string> said = desk.LoadSaying(1);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind(behindHead, 0), 0u) << ui::testing::Readable(said[0]);
        const std::size_t at = said[0].find(W(" saniye geriden"));
        ASSERT_NE(at, std::string::npos) << ui::testing::Readable(said[0]);
        EXPECT_GE(std::stoi(said[0].substr(said[0].rfind(' ', at - 1) + 1)), 2) << ui::testing::Readable(said[0]);

        const std::vector<std::string> primaryBefore = testsupport::Contents(db->Connection());
        mysql::Connection onReplica;
        testsupport::Configure(onReplica, db->Name(), replica);
        const std::vector<std::string> replicaBefore = testsupport::Contents(onReplica);
        const std::string m = desk.Refused();
        EXPECT_EQ(m.rfind(W("AKTARIM YAPILMADI  >>  ") + replica.Server() + " / " + db->Name() +
                              W(" yalnızca okumaya açık bir sunucu (read_only)"),
                          0),
                  0u)
            << ui::testing::Readable(m);
        EXPECT_EQ(testsupport::Contents(db->Connection()), primaryBefore);
        EXPECT_EQ(testsupport::Contents(onReplica), replicaBefore);

        PostingDesk exporter(replica, db->Name(), 1, false);
        const std::vector<std::string> exported = exporter.Export(1);
        ASSERT_EQ(exported.size(), 1u);
        EXPECT_EQ(exported[0].rfind(behindHead, 0), 0u) << ui::testing::Readable(exported[0]);
        EXPECT_TRUE(Has(exported[0], W("Dosyalar bu sunucunun okuduklarıyla hazırlanıyor."))) << ui::testing::Readable(exported[0]);
        EXPECT_NE(ExportedAddress(), "YENI ADRES");
        std::cout << "[ figures  ] " << toReplica.Replica().behind << " s behind: the review said \""
                  << ui::testing::Readable(said[0]) << "\"; the posting: \"" << ui::testing::Readable(m.substr(0, m.find('\r')))
                  << "\"\n";
    }
    reader.Rollback();
    CatchUp();
    Execute(toReplica, "Stop slave");
    {
        PostingDesk desk(replica, db->Name(), 2, false);
        const std::vector<std::string> said = desk.LoadSaying(1);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind(behindHead, 0), 0u) << ui::testing::Readable(said[0]);
        EXPECT_TRUE(Has(said[0], W("yedekleme durmuş"))) << ui::testing::Readable(said[0]);
    }
    Execute(toReplica, "Start slave");
    CatchUp();
    {
        PostingDesk exporter(replica, db->Name(), 1, false);
        EXPECT_EQ(exporter.Export(0), std::vector<std::string>{});
        EXPECT_EQ(ExportedAddress(), "YENI ADRES");
        PostingDesk desk(replica, db->Name(), 2, false);
        EXPECT_EQ(desk.LoadSaying(0), std::vector<std::string>{});
    }
}
