// The posting's round trips: the keys read once under a lock that keeps another writer off the same
// numbers, a document's lines in one insert, the day's products in one statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/mysql/batches.h"
#include "platform/text/text.h"
#include "tests/desktop/posting/posting_fixture.h"

namespace {

// Every statement the programs send while it lives; `each` hears each one before it goes.
struct Sent {
    explicit Sent(std::function<void(const std::string&)> each = {}) {
        mysql::SetStatementObserver([this, each](const std::string& sql) {
            statements.push_back(sql);
            if (each) each(sql);
        });
    }
    ~Sent() { mysql::SetStatementObserver(nullptr); }
    int Starting(const std::string& head) const {
        int n = 0;
        for (const std::string& s : statements) n += s.rfind(head, 0) == 0;
        return n;
    }
    std::vector<std::string> statements;
};

}  // namespace

TEST_F(PostingTest, EachTablesKeyIsLockedOnceRightBeforeItsRowsWhichGoInOneInsert) {
    Load();
    Sent sent;
    Post();
    ASSERT_EQ(Count("FHARIN where FIN3=30302"), 6);  // four documents and the request's two

    // The headers' largest key is locked before any line or ledger row is changed or locked, as a firm's
    // program takes them (headers, lines, ledger); each table's key is locked again (the lines' and the
    // ledger's only then) right before its rows, in that order.
    const std::vector<std::string>& all = sent.statements;
    auto locks = [&](const std::string& table) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].rfind("Select Max(", 0) == 0 && all[i].find(" from " + table + " for update") != std::string::npos)
                at.push_back(i);
        return at;
    };
    const std::vector<std::size_t> headers = locks("FHARIN"), lines = locks("FHAR"), ledger = locks("HAR");
    ASSERT_EQ(headers.size(), 2u);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(locks("HPLAN").size(), 1u);
    for (std::size_t i = 0; i < headers.front(); ++i) {
        const std::string s = text::UpperCase(all[i]);
        for (const char* change : {"DELETE", "UPDATE", "INSERT INTO FHAR ", "INSERT INTO HAR ", "REPLACE"})
            EXPECT_NE(s.rfind(change, 0), 0u) << all[i];
    }
    EXPECT_LT(headers.back(), lines.front());
    EXPECT_LT(lines.front(), ledger.front());
    for (const auto& [at, insert] : {std::pair{headers.back(), "Insert Into fharin ("}, std::pair{lines.front(), "Insert Into fhar ("},
                                     std::pair{ledger.front(), "Insert Into HAR ("}}) {
        ASSERT_LT(at + 1, all.size());
        EXPECT_EQ(all[at + 1].rfind(insert, 0), 0u) << all[at + 1];
    }

    // The lines of every document in one insert, the request's (which name their depots) in another.
    EXPECT_EQ(sent.Starting("Insert Into fhar ("), 2);
    EXPECT_EQ(sent.Starting("Insert Into fharin ("), 2);
    EXPECT_EQ(sent.Starting("Insert Into HAR ("), 1);
    // The products of the day's lines in one statement.
    EXPECT_EQ(sent.Starting("Select MREF,M1KEY,MTIP1 from HPLAN   where M1MS>99"), 1);
}

// A day of many documents, new customers and request lines costs the statements of a day of few: the
// statements grow with the rows a statement carries, not with the records.
TEST_F(PostingTest, ADayOfManyDocumentsTakesNoMoreStatementsThanADayOfFew) {
    std::vector<std::string> more;
    for (int d = 0; d < 60; ++d) {
        const std::string number = std::to_string(200 + d), customer = d % 2 ? "'01.001',1" : "'01.003',3";
        more.push_back("insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINOTP,FINNET,FINEFAT) "
                       "values (" + std::to_string(100 + d) + "," + number + "," + customer + ",'X','06.02.2025',1,10,0)");
        for (int l = 1; l <= 2; ++l)
            more.push_back("insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FKTAR,FMIK,FFIY,FTUT,FBIR,FEFAT) "
                           "values (" + std::to_string(1000 + 2 * d + l) + "," + std::to_string(l) + "," + number + "," +
                           customer + ",'P00" + std::to_string(l) + "','06.02.2025',1,5,5,'AD',0)");
    }
    for (int c = 0; c < 8; ++c)
        more.push_back("insert into HPLAN (MREF,M1KEY,MHES1,MYENES,MSERVIS) values (" + std::to_string(6000 + c) +
                       ",'09.1" + std::to_string(c) + "','yeni " + std::to_string(c) + "',1,2)");
    for (int l = 0; l < 6; ++l)
        more.push_back("insert into TFHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FISK4) values (" +
                       std::to_string(900 + l) + "," + std::to_string(10 + l) + ",41,'2',2,'P00" + std::to_string(l % 9 + 1) +
                       "',0,'05.02.2025',1,0)");
    Load(more);
    Sent sent;
    Post();
    ASSERT_EQ(Count("FHARIN where FIN3=30302 and FINIRS between 200 and 259"), 60);
    ASSERT_EQ(Count("HPLAN where M1KEY like '09.1%'"), 8);
    const auto inserts = sent.Starting("Insert Into fhar (") + sent.Starting("Insert Into fharin (") +
                         sent.Starting("Insert Into HAR (") + sent.Starting("Insert Into HPLAN (");
    EXPECT_EQ(inserts, 6);
    EXPECT_EQ(sent.Starting("Select BOFURNREF"), 1);  // the request's prices at once
    // Some fifty statements in all, whatever the day's size (the day before: one or more per record), the
    // firm's row written and taken out, the cluster and the engines asked about, the mark of the earlier
    // version's dated collections and the salesman's document marks read and set among them (and this
    // test's two counts after it).
    EXPECT_LT(sent.statements.size(), 56u);
}

// Another program numbering FHAR the same way while the posting is writing waits for the posting's
// transaction instead of taking the number the posting counts on.
TEST_F(PostingTest, AnotherWriterCannotTakeTheNextKeyWhileThePostingCountsOnIt) {
    // Lines of other batches enough that the posting's statements on FHAR go by its indexes and lock only
    // what they touch, as on a firm's server.
    std::string rows;
    for (int i = 1; i <= 3000; ++i)
        rows += (i > 1 ? ",(" : "(") + std::to_string(50000 + i) + "," + std::to_string(i % 500 + 1) + "," +
                std::to_string(i % 7) + ")";
    db.Execute("Insert into FHAR (FINC,FNN3,FKULNO) values " + rows);
    db.Execute("Analyze table FHAR");
    Load();
    mysql::Connection other;
    db.Configure(other);
    mysql::Command cmd(&other);
    cmd.SetSQL("SET SESSION innodb_lock_wait_timeout=1");
    cmd.Execute();
    bool tried = false;
    std::string otherSaw;
    Sent sent([&](const std::string& sql) {
        if (tried || sql.rfind("Insert Into fhar (", 0) != 0) return;
        tried = true;
        mysql::Query top(&other);
        top.SetSQL("Select Max(FINC) as ADET from FHAR");
        top.Open();
        cmd.SetSQL("Insert into FHAR (FINC) values (" + std::to_string(top.Fields(0).AsInteger() + 1) + ")");
        try {
            cmd.Execute();
            otherSaw = "taken";
        } catch (const mysql::EMySqlError& e) {
            otherSaw = std::to_string(e.Code());
        }
    });
    Post();
    ASSERT_TRUE(tried);
    EXPECT_EQ(otherSaw, "1205");  // lock wait timeout
    EXPECT_EQ(Count("FHARIN where FIN3=30302"), 6);
}

// A day larger than one statement carries (its lines over mysql::kInsertBytes, more collections than one
// deletion names) goes in statements no larger than every server takes, the earlier copies of the
// collections looked for fifty at a time (one deletion naming them all made the server weigh each against
// the ledger rows of every other); posted again, each collection is there once.
TEST_F(PostingTest, ALargeDayGoesInStatementsOfBoundedSize) {
    std::vector<std::string> more;
    for (int d = 0; d < 60; ++d) {
        const std::string number = std::to_string(200 + d);
        more.push_back("insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINOTP,FINNET,FINEFAT) "
                       "values (" + std::to_string(100 + d) + "," + number + ",'01.003',3,'X','06.02.2025',1,10,0)");
        for (int l = 1; l <= 80; ++l)
            more.push_back("insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FKTAR,FMIK,FFIY,FTUT,FBIR,FEFAT) "
                           "values (" + std::to_string(1000 + 80 * d + l) + "," + std::to_string(l) + "," + number +
                           ",'01.003',3,'P00" + std::to_string(l % 7 + 1) + "','06.02.2025',1,5,5,'AD',0)");
    }
    for (int c = 0; c < 120; ++c)
        more.push_back("insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE) values (" +
                       std::to_string(500 + c) + "," + std::to_string(300 + c) + ",0,20,'" + (c % 2 ? "01.001',1" : "01.003',3") +
                       ",'X','05.02.2025','05.02.2025')");
    const std::string collections = "HAR where HNM3=30302 and HIS='TK' and cast(HBELNO as unsigned) between 300 and 419";
    for (int posting = 1; posting <= 2; ++posting) {
        SCOPED_TRACE(posting);
        Load(more);
        Sent sent;
        Post();
        EXPECT_EQ(Count("FHAR where FNN3=30302 and FIRSNO between 200 and 259"), 4800);
        EXPECT_EQ(Count(collections), 120);
        EXPECT_GE(sent.Starting("Insert Into fhar ("), 3);
        for (const std::string& s : sent.statements) EXPECT_LE(s.size(), mysql::kInsertBytes) << s.substr(0, 60);
        // The copies with an identity and those without, each kind fifty at a time.
        for (const char* deletion : {"Delete HAR, V from VORKA_AKTARILAN", "Delete HAR from HAR"}) {
            int deletions = 0;
            for (const std::string& s : sent.statements) {
                if (s.rfind(deletion, 0) != 0) continue;
                ++deletions;
                std::size_t named = 0;
                for (std::size_t at = s.find("HBELNO="); at != std::string::npos; at = s.find("HBELNO=", at + 1)) ++named;
                EXPECT_LE(named, 50u);
            }
            EXPECT_GE(deletions, 3) << deletion;
        }
    }
    EXPECT_EQ(Count("VORKA_AKTARILAN V join " + collections.substr(0, 3) + " on V.VTABLO='HAR' and V.VREF=HAR.HINC" +
                    collections.substr(3)),
              120);
}
