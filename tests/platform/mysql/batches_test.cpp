// Multi-row inserts and the rows of many keys in few statements, against the private server: each key
// must get the row the statement for that key alone returns (the one of its own bytes before one the
// collation holds equal), whatever the column's collation makes equal.
#include "platform/mysql/batches.h"

#include <gtest/gtest.h>

#include "platform/text/encoding.h"
#include "tests/support/business_db.h"

using text::W;

namespace {

// Every statement sent while it lives.
struct Sent {
    Sent() {
        mysql::SetStatementObserver([this](const std::string& sql) { statements.push_back(sql); });
    }
    ~Sent() { mysql::SetStatementObserver(nullptr); }
    std::vector<std::string> statements;
};

TEST(MySqlKeyRows, EachKeyGetsTheRowsItsOwnStatementReturns) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    // Codes the server's collation holds equal to others (case, trailing space, a Turkish letter), twins,
    // and plain codes.
    db.Execute("Insert into HPLAN (MREF,M1MS,MTIP1,M1KEY) values (901,100,1,'P001'),(902,100,3,'P002'),"
               "(903,100,1,'cay'),(904,100,1,'CAY'),(905,100,1," + c.Quote(W("ÇAY")) + "),(907,100,1,'TWIN'),"
               "(906,100,2,'TWIN'),(908,100,1,'Q1 '),(909,50,1,'P003'),(910,100,1,'R5'),(911,100,1,'T7  ')");
    const std::string select = "Select MREF,MTIP1,M1KEY from HPLAN where M1MS>99";
    const std::vector<std::string> keys = {"P001", "P002", "p001", "CAY", "cay", W("ÇAY"), W("çay"), "TWIN",
                                           "Q1", "Q1  ", "P003", "NONE", "", "01.001", "r5", "T7"};
    // The key's own statement: of its rows the one whose code is the key byte for byte, else the first.
    auto alone = [&](const std::string& key) {
        mysql::Query q(&c);
        q.SetSQL(select + " and M1KEY=" + c.Quote(key) + " and MIPTAL=0");
        q.Open();
        q.Locate("M1KEY", key);
        return q.Eof() ? -1 : q.FieldByName("MREF").AsInteger();
    };
    mysql::KeyRows rows(&c, select, "M1KEY", " and MIPTAL=0");
    rows.Load(keys);
    for (const std::string& key : keys) {
        SCOPED_TRACE("key '" + key + "'");
        const mysql::Query* q = rows.Find(key);
        EXPECT_EQ(q ? q->FieldByName("MREF").AsInteger() : -1, alone(key));
    }
    // A key not loaded is asked alone; one loaded is not asked again.
    const int sent = rows.Statements();
    ASSERT_NE(rows.Find("P002"), nullptr);
    EXPECT_EQ(rows.Find("P002")->FieldByName("MTIP1").AsInteger(), 3);
    EXPECT_EQ(rows.Statements(), sent);
    EXPECT_EQ(rows.Find("LATE"), nullptr);
    EXPECT_EQ(rows.Statements(), sent + 1);
}

TEST(MySqlKeyRows, PlainKeysGoInOneStatementPerThousand) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    std::string values;
    for (int i = 1; i <= 1500; ++i) values += (i > 1 ? ",(" : "(") + std::to_string(50000 + i) + ",100,1,'K" + std::to_string(i) + "')";
    db.Execute("Insert into HPLAN (MREF,M1MS,MTIP1,M1KEY) values " + values);
    std::vector<std::string> codes;
    std::vector<long long> refs;
    for (int i = 1; i <= 1600; ++i) {  // the last hundred are not on the server
        codes.push_back("K" + std::to_string(i));
        refs.push_back(50000 + i);
    }
    Sent sent;
    mysql::KeyRows byCode(&c, "Select MREF,M1KEY from HPLAN where M1MS>99", "M1KEY");
    byCode.Load(codes);
    mysql::KeyRows byRef(&c, "Select MREF,M1KEY from HPLAN where M1MS>99", "MREF");
    byRef.LoadNumbers(refs);
    EXPECT_EQ(sent.statements.size(), 4u);
    for (int i : {1, 999, 1000, 1001, 1500, 1501, 1600}) {
        const mysql::Query* q = byCode.Find("K" + std::to_string(i));
        const mysql::Query* r = byRef.Find(50000 + i);
        if (i <= 1500) {
            ASSERT_TRUE(q && r) << i;
            EXPECT_EQ(q->FieldByName("MREF").AsInteger(), 50000 + i);
            EXPECT_EQ(r->FieldByName("M1KEY").AsString(), "K" + std::to_string(i));
        } else {
            EXPECT_FALSE(q || r) << i;
        }
    }
    EXPECT_EQ(sent.statements.size(), 4u);
}

TEST(MySqlInsertRows, RowsOfOneHeadGoTogetherUpToTheSizeLimit) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    Sent sent;
    mysql::InsertRows rows(&c, 200);
    const std::string plan = "Insert into HPLAN (MREF,M1MS,M1KEY) values ";
    for (int i = 1; i <= 12; ++i) rows.Add(plan, "(" + std::to_string(800 + i) + ",1," + c.Quote(W("Ş") + std::to_string(i)) + ")");
    rows.Add("Insert into PARAM_PLAS (SPINC,SPAD) values ", "(77,'X')");  // another head: the first rows go
    EXPECT_EQ(rows.Pending(), 1u);
    rows.Flush();
    rows.Flush();  // nothing gathered: nothing sent
    ASSERT_EQ(sent.statements.size(), 3u);  // 200 bytes hold the head and 8 rows
    for (const std::string& s : sent.statements) EXPECT_LE(s.size(), 200u);
    EXPECT_EQ(db.Count("HPLAN where MREF between 801 and 812"), 12);
    EXPECT_EQ(db.Scalar("Select M1KEY from HPLAN where MREF=812"), W("Ş12"));
    EXPECT_EQ(db.Count("PARAM_PLAS where SPINC=77"), 1);

    // A row the server refuses fails its statement, with every row gathered in it.
    rows.Add(plan, "(830,1,'A')");
    rows.Add(plan, "(801,1,'B')");  // the key is taken
    EXPECT_THROW(rows.Flush(), mysql::EMySqlError);
    EXPECT_EQ(rows.Pending(), 0u);
    EXPECT_EQ(db.Count("HPLAN where MREF=830"), 0);
}

// The row a statement's answer does not name (a trigger's refusal) is found inside a transaction by the
// rows sent again one by one inside a savepoint, of which nothing stays; outside one it is not known, unless
// every row is of the same record. A row the answer names is taken from it.
TEST(MySqlInsertRows, TheRefusedRowIsNamedOrSaidToBeUnknown) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    db.Execute("Create trigger refuse_third before insert on PARAM_PLAS for each row begin if NEW.SPAD='C' then "
               "signal sqlstate '45000' set message_text='refused'; end if; end");
    const std::string head = "Insert into PARAM_PLAS (SPINC,SPAD) values ";
    auto add = [&](mysql::InsertRows& rows, const std::vector<std::pair<const char*, const char*>>& spads) {
        int key = 70;
        for (const auto& [spad, label] : spads) rows.Add(head, "(" + std::to_string(++key) + ",'" + spad + "')", label);
    };
    const std::int64_t before = db.Count("PARAM_PLAS");

    c.StartTransaction();
    mysql::InsertRows inside(&c);
    add(inside, {{"A", "first"}, {"B", "second"}, {"C", "third"}, {"D", "fourth"}});
    EXPECT_THROW(inside.Flush(), mysql::EMySqlError);
    EXPECT_TRUE(inside.Failed());
    EXPECT_EQ(inside.FailedLabel(), "third");
    EXPECT_TRUE(c.InTransaction());
    EXPECT_EQ(db.Scalar("Select Count(*) from PARAM_PLAS where SPINC between 71 and 74"), "0");
    mysql::Query seen(&c);
    seen.SetSQL("Select Count(*) as N from PARAM_PLAS where SPINC between 71 and 74");
    seen.Open();
    EXPECT_EQ(seen.FieldByName("N").AsInteger(), 0) << "the rows sent alone went with the savepoint";
    c.Rollback();

    mysql::InsertRows outside(&c);
    add(outside, {{"A", "first"}, {"C", "second"}, {"D", "third"}});
    EXPECT_THROW(outside.Flush(), mysql::EMySqlError);
    EXPECT_TRUE(outside.Failed());
    EXPECT_EQ(outside.FailedLabel(), "");
    EXPECT_EQ(outside.FailedLabels(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(outside.FailedHead(), head);
    mysql::InsertRows oneRecord(&c);
    add(oneRecord, {{"A", "document 8"}, {"C", "document 8"}});
    EXPECT_THROW(oneRecord.Flush(), mysql::EMySqlError);
    EXPECT_EQ(oneRecord.FailedLabel(), "document 8");
    EXPECT_EQ(db.Count("PARAM_PLAS"), before);

    mysql::InsertRows named(&c);
    add(named, {{"A", "first"}, {"B", "second"}, {"EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE", "third"}});
    EXPECT_THROW(named.Flush(), mysql::EMySqlError);  // too long for SPAD: the server names row 3
    EXPECT_EQ(named.FailedLabel(), "third");
}

// Rows of plain literals go to the server bound at once, as a prepared insert executed over all of them;
// every text escape, NULL, number and date must come out as the same statement's text stores it, and a
// row of any other value (an expression, a doubled quote) sends the statement as its text.
TEST(MySqlInsertRows, RowsBoundAtOnceStoreWhatTheirTextStores) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    for (const char* t : {"BOUND", "TEXTUAL"})
        db.Execute(std::string("Create table ") + t +
                   " (K int primary key, A varchar(40) null, B decimal(18,2), C int, D date, E varchar(10))");
    const std::vector<std::string> rows = {
        "(1," + c.Quote(std::string("a\0b", 3)) + ",1.005,-3,'20250210','x')",
        "(2," + c.Quote("line\nnext\rback\x1a") + ",-0.5,0,'2025-02-10',7)",
        "(3," + c.Quote("back\\slash 'single' \"double\"") + ",12,2147483647,'20241231',3.50)",
        "(4," + c.Quote(W("ŞİĞÜÇÖ ışğüçö")) + ",0,1,'20250101','')",
        "(5,\"\",0.00,-2147483648,'19991231',\"\")",
        "(6,NULL,99.99,42,'20000229','NULL')",
        "(7,'',+1.5,+7,'20250210','-')",
    };
    auto comStmt = [&] { return std::stoll(db.Scalar("Select VARIABLE_VALUE from information_schema.SESSION_STATUS "
                                                     "where VARIABLE_NAME='COM_STMT_EXECUTE'")); };
    auto insert = [&](const char* table) { return std::string("Insert into ") + table + " (K,A,B,C,D,E) values "; };
    const long long executed = comStmt();
    mysql::InsertRows bound(&c);
    for (const std::string& r : rows) bound.Add(insert("BOUND"), r);
    bound.Flush();
    EXPECT_EQ(comStmt(), executed + 1) << "the rows went bound, in one execution";
    std::string all = insert("TEXTUAL");
    for (std::size_t i = 0; i < rows.size(); ++i) all += (i ? "," : "") + rows[i];
    db.Execute(all);
    EXPECT_EQ(db.Count("BOUND"), static_cast<std::int64_t>(rows.size()));
    EXPECT_EQ(db.Scalar("Select Count(*) from (Select * from BOUND union Select * from TEXTUAL) u"),
              std::to_string(rows.size()));
    EXPECT_EQ(db.Scalar("Select Hex(A) from BOUND where K=1"), "610062");
    EXPECT_EQ(db.Scalar("Select A from BOUND where K=4"), W("ŞİĞÜÇÖ ışğüçö"));
    EXPECT_EQ(db.Scalar("Select Count(*) from BOUND where K=6 and A is null and E='NULL'"), "1");

    // Not plain literals: the statement goes as its text, and stores what it says.
    for (const std::string& r : {std::string("(20,Concat('a','b'),1,1,'20250210','x')"),
                                 std::string("(21,'it''s',1,1,'20250210','x')"), std::string("(22,'a',1e2,1,'20250210','x')")}) {
        SCOPED_TRACE(r);
        const long long before = comStmt();
        mysql::InsertRows text(&c);
        text.Add(insert("BOUND"), "(19,'plain',1,1,'20250210','x')");
        text.Add(insert("BOUND"), r);
        text.Flush();
        EXPECT_EQ(comStmt(), before);
        db.Execute("Delete from BOUND where K=19");
    }
    EXPECT_EQ(db.Scalar("Select Group_concat(A order by K) from BOUND where K>=20"), "ab,it's,a");
    EXPECT_EQ(db.Scalar("Select B from BOUND where K=22"), "100.00");
}

}  // namespace

