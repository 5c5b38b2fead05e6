// The posting's round trips: the keys read once under a lock that keeps another writer off the same
// numbers, a document's lines in one insert, the day's products in one statement.
#include <gtest/gtest.h>

#include <map>
#include <set>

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

TEST_F(PostingTest, KeysAreReadOnceEachAndADocumentsLinesGoInOneInsert) {
    Load();
    Sent sent;
    Post();
    ASSERT_EQ(Count("FHARIN where FIN3=30302"), 6);  // four documents and the request's two

    // Each largest key is read under a lock, once for each run of writes (after the deletions before the
    // documents and before the request), never once per row.
    std::map<std::string, int> reads;
    for (const std::string& s : sent.statements) {
        if (s.find("Max(") == std::string::npos) continue;
        EXPECT_NE(s.find(" for update"), std::string::npos) << s;
        ++reads[s.substr(0, s.find(" for update"))];
    }
    for (const auto& [sql, n] : reads) EXPECT_LE(n, 2) << sql;
    EXPECT_EQ(reads.count("Select Max(FINC) as ADET from FHAR"), 1u);

    // One insert of lines for each document and request document written, holding all its lines.
    std::set<std::string> documents;
    for (const auto& row : Query("Select FTIP,FIRSNO,FHIZEM from FHAR where FNN3=30302", 3))
        documents.insert(row[0] + "/" + row[1] + "/" + row[2]);
    EXPECT_EQ(sent.Starting("Insert Into fhar ("), static_cast<int>(documents.size()));
    // The products of the day's lines in one statement.
    EXPECT_EQ(sent.Starting("Select MREF,M1KEY,MTIP1 from HPLAN   where M1MS>99"), 1);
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
