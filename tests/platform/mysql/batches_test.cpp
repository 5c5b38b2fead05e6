// Multi-row inserts and the rows of many keys in few statements, against the private server: each key
// must get the row the statement for that key alone returns (the one of its own bytes before one the
// collation holds equal), whatever the column's collation makes equal.
#include "platform/mysql/batches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>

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

// One row's values, made by `fill`.
mysql::RowValues Row(const std::function<void(mysql::RowValues&)>& fill) {
    mysql::RowValues r;
    fill(r);
    return r;
}

// The session's count of executed prepared statements.
std::int64_t Executed(testsupport::BusinessDb& db) {
    return std::stoll(db.Scalar("Select VARIABLE_VALUE from information_schema.SESSION_STATUS where "
                                "VARIABLE_NAME='COM_STMT_EXECUTE'"));
}

TEST(MySqlInsertRows, RowsOfOneHeadGoTogetherUpToTheSizeLimit) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    Sent sent;
    mysql::InsertRows rows(&c, 200);
    const std::string plan = "Insert into HPLAN (MREF,M1MS,M1KEY) values ";
    for (int i = 1; i <= 12; ++i)
        rows.Add(plan, Row([&](mysql::RowValues& r) {
                     r.Integer(800 + i);
                     r.Integer(1);
                     r.Text(W("Ş") + std::to_string(i));
                 }));
    rows.Add("Insert into PARAM_PLAS (SPINC,SPAD) values ", Row([](mysql::RowValues& r) {
                 r.Integer(77);
                 r.Text("X");
             }));  // another head: the first rows go
    EXPECT_EQ(rows.Pending(), 1u);
    rows.Flush();
    rows.Flush();  // nothing gathered: nothing sent
    // 200 bytes as the server gets them (UTF-8, "Ş" two bytes) hold the head and eleven rows.
    ASSERT_EQ(sent.statements.size(), 3u);
    for (const std::string& s : sent.statements) EXPECT_LE(text::ToUtf8(s).size(), 200u);
    EXPECT_EQ(sent.statements[1], plan + "(812,1,'" + W("Ş") + "12')");
    EXPECT_EQ(db.Count("HPLAN where MREF between 801 and 812"), 12);
    EXPECT_EQ(db.Scalar("Select M1KEY from HPLAN where MREF=812"), W("Ş12"));
    EXPECT_EQ(db.Count("PARAM_PLAS where SPINC=77"), 1);

    // A row the server refuses fails its statement, with every row gathered in it.
    for (const int key : {830, 801})  // 801 is taken
        rows.Add(plan, Row([&](mysql::RowValues& r) {
                     r.Integer(key);
                     r.Integer(1);
                     r.Text("A");
                 }));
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
        for (const auto& one : spads) {
            const char* spad = one.first;
            rows.Add(head, Row([&](mysql::RowValues& r) {
                         r.Integer(++key);
                         r.Text(spad);
                     }),
                     one.second);
        }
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

// Rows bound at once, as a prepared insert executed over all of them, store what the same rows' statement
// text stores, and what a person's literals for those values store: numbers into text columns (".5" is
// "0.5" there, "+7" and "007" are "7", "-0" is "0"), decimals rounded by their column, every text escape,
// Turkish letters, NULL, dates into date and text columns. A column of numbers in some rows and texts in
// others goes as the statement's text.
TEST(MySqlInsertRows, RowsBoundAtOnceStoreWhatTheirTextStores) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    for (const char* t : {"BOUND", "RENDERED", "LITERAL"})
        db.Execute(std::string("Create table ") + t +
                   " (K int primary key, A varchar(40) null, B decimal(18,2) null, C bigint null, D date null, "
                   "E varchar(20) null, F varchar(20) null)");
    using V = mysql::RowValues;
    struct Case {
        std::function<void(V&)> values;  // A to F
        const char* literal;             // the same values as a person writes them
    };
    // A: texts; B: decimals; C: whole numbers; D: dates; E: numbers into a text column, whole and decimal;
    // F: dates and texts into a text column.
    const std::vector<Case> cases = {
        {[](V& r) { r.Text(std::string("a\0b", 3)); r.Number({1005, 3}); r.Integer(-3); r.Date(20250210);
                    r.Number({5, 1}); r.Date(20250210); },
         "'a\\0b',1.005,-3,'20250210',.5,'20250210'"},
        {[](V& r) { r.Text("line\nnext\rback\x1a"); r.Number({-5, 1}); r.Integer(0); r.Date(20241231);
                    r.Integer(7); r.Text("-"); },
         "'line\\nnext\\rback\\Z',-.5,-0,'20241231',+7,'-'"},
        {[](V& r) { r.Text("back\\slash 'single' \"double\""); r.Number({12, 0}); r.Integer(INT64_MAX); r.Date(19991231);
                    r.Integer(7); r.Date(19991231); },
         "'back\\\\slash \\'single\\' \\\"double\\\"',12,9223372036854775807,'19991231',007,'19991231'"},
        {[](V& r) { r.Text(W("ŞİĞÜÇÖ ışğüçö")); r.Number({0, 0}); r.Integer(INT64_MIN); r.Date(20000229);
                    r.Number({123456789012345678, 2}); r.Text(W("ığ")); },
         "'ŞİĞÜÇÖ ışğüçö',0,-9223372036854775808,'20000229',1234567890123456.78,'ığ'"},
        {[](V& r) { r.Text(""); r.Null(); r.Null(); r.Null(); r.Null(); r.Null(); },
         "\"\",NULL,NULL,NULL,NULL,NULL"},
        {[](V& r) { r.Null(); r.Number({9999, 2}); r.Integer(42); r.Date(20250101); r.Integer(0); r.Text("NULL"); },
         "NULL,99.99,42,'20250101',-0,'NULL'"},
        {[](V& r) { r.Text("x"); r.Number({-1, 2}); r.Integer(1); r.Date(20250210); r.Number({-5, 2}); r.Text("007"); },
         "'x',-.01,1,'20250210',-.05,'007'"},
        {[](V& r) { r.Null(); r.Null(); r.Null(); r.Null(); r.Number({0, 2}); r.Null(); }, "NULL,NULL,NULL,NULL,.00,NULL"},
    };
    auto insert = [&](const char* table) { return std::string("Insert into ") + table + " (K,A,B,C,D,E,F) values "; };
    auto row = [&](std::size_t i) {
        return Row([&](V& r) {
            r.Integer(static_cast<std::int64_t>(i + 1));
            cases[i].values(r);
        });
    };
    const std::int64_t executed = Executed(db);
    mysql::InsertRows bound(&c);
    for (std::size_t i = 0; i < cases.size(); ++i) bound.Add(insert("BOUND"), row(i));
    bound.Flush();
    EXPECT_EQ(Executed(db), executed + 1) << "the rows went bound, in one execution";
    std::string rendered = insert("RENDERED"), literal = insert("LITERAL");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (i > 0) rendered += ',', literal += ',';
        mysql::AppendRowText(rendered, row(i).Bytes());
        literal += "(" + std::to_string(i + 1) + "," + W(cases[i].literal) + ")";
    }
    db.Execute(rendered);
    db.Execute(literal);
    EXPECT_EQ(db.Count("BOUND"), static_cast<std::int64_t>(cases.size()));
    // Equal row for row in every column (a union of equal rows keeps one of each), and byte for byte.
    for (const char* other : {"RENDERED", "LITERAL"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(db.Scalar(std::string("Select Count(*) from (Select * from BOUND union Select * from ") + other + ") u"),
                  std::to_string(cases.size()));
        EXPECT_EQ(db.Scalar("Select Group_concat(Concat_ws('|',K,Hex(A),B,C,D,E,F) order by K) from BOUND"),
                  db.Scalar(std::string("Select Group_concat(Concat_ws('|',K,Hex(A),B,C,D,E,F) order by K) from ") + other));
    }
    EXPECT_EQ(db.Scalar("Select Group_concat(E order by K) from BOUND"), "0.5,7,7,1234567890123456.78,0,-0.05,0.00");
    EXPECT_EQ(db.Scalar("Select Group_concat(F order by K) from BOUND"), W("20250210,-,19991231,ığ,NULL,007"));
    EXPECT_EQ(db.Scalar("Select Hex(A) from BOUND where K=1"), "610062");
    EXPECT_EQ(db.Scalar("Select A from BOUND where K=4"), W("ŞİĞÜÇÖ ışğüçö"));
    EXPECT_EQ(db.Scalar("Select B from BOUND where K=1"), "1.01");

    // A column of texts and numbers goes as the statement's text, and stores what it says.
    const std::int64_t before = Executed(db);
    mysql::InsertRows mixed(&c);
    mixed.Add(insert("BOUND"), Row([](V& r) { r.Integer(20); r.Text("x"); r.Null(); r.Null(); r.Null(); r.Text(".5"); r.Null(); }));
    mixed.Add(insert("BOUND"), Row([](V& r) { r.Integer(21); r.Text("y"); r.Null(); r.Null(); r.Null(); r.Number({5, 1}); r.Null(); }));
    mixed.Flush();
    EXPECT_EQ(Executed(db), before);
    EXPECT_EQ(db.Scalar("Select Group_concat(E order by K) from BOUND where K>=20"), ".5,0.5");
}

// A server whose largest packet is small (640 KiB) gets the rows in statements it takes, bound or as text,
// though their values bound take up to twice their text's bytes: none is refused (1153) and none ends the
// session ("gone away").
TEST(MySqlInsertRows, StatementsFitTheServersPacket) {
    testsupport::BusinessDb db;
    db.Execute("Create table NARROW (K int primary key, " + [] {
        std::string columns;
        for (int i = 1; i <= 40; ++i) columns += (i > 1 ? ", N" : "N") + std::to_string(i) + " int";
        return columns;
    }() + ")");
    // A session takes the server's setting as it connects: set for the connection made here only.
    const std::string keep = db.Scalar("Select @@GLOBAL.max_allowed_packet");
    mysql::Connection small, control;
    db.Execute("SET GLOBAL max_allowed_packet=655360");
    try {
        db.Configure(small);
        small.Connect();
        db.Configure(control);
        control.Connect();
    } catch (...) {
        db.Execute("SET GLOBAL max_allowed_packet=" + keep);
        throw;
    }
    db.Execute("SET GLOBAL max_allowed_packet=" + keep);
    ASSERT_EQ(small.MaxPacket(), 655360u);

    const std::string head = "Insert into NARROW values ";
    for (const bool transaction : {false, true}) {
        SCOPED_TRACE(transaction ? "in a transaction" : "alone");
        db.Execute("Delete from NARROW");
        if (transaction) small.StartTransaction();
        mysql::InsertRows rows(&small);  // statements of the usual 512 KiB of text
        Sent sent;
        for (int k = 1; k <= 8000; ++k)
            rows.Add(head, Row([&](mysql::RowValues& r) {
                         r.Integer(k);
                         for (int i = 1; i <= 40; ++i) r.Integer(i % 10);
                     }));
        EXPECT_NO_THROW(rows.Flush());
        if (transaction) small.Commit();
        EXPECT_TRUE(small.Connected());
        EXPECT_EQ(db.Count("NARROW"), 8000);
        EXPECT_EQ(db.Scalar("Select Sum(N7) from NARROW"), "56000");
        EXPECT_GE(sent.statements.size(), 4u);  // 8000 rows of 41 values are 2.9 MB bound
    }

    // The control: a statement past the packet is refused on that server.
    mysql::Command big(&control);
    big.SetSQL("Select '" + std::string(700 * 1024, 'x') + "'");
    try {
        big.Execute();
        ADD_FAILURE() << "the server took a statement past its packet";
    } catch (const mysql::EMySqlError& e) {
        EXPECT_TRUE(e.Code() == 1153 || e.ConnectionLost()) << e.Message();
    }
}

// Rows sent ahead: a full statement is started and the program goes on gathering the next while the
// server works (here while it waits for a row another session holds); the connection's next statement
// waits for it first, the window's wait hook hearing that wait on the program's own thread; a refused row
// fails the next statement of the connection, which is not sent, and the row is named; a rollback drops
// what was under way.
TEST(MySqlInsertRows, RowsSentAheadLetTheProgramGoOnAndEndBeforeTheNextStatement) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    mysql::Connection other;
    db.Configure(other);
    const std::string head = "Insert into PARAM_PLAS (SPINC,SPAD) values ";
    auto add = [&](mysql::InsertRows& rows, int key) {
        rows.Add(head, Row([&](mysql::RowValues& r) {
                     r.Integer(key);
                     r.Text("K" + std::to_string(key));
                 }),
                 "record " + std::to_string(key));
    };
    // Another session's insert of a key, not committed: an insert of the same key waits for it, until the
    // wait hook ends the other's transaction (`commit`: the key is then taken).
    auto hold = [&](int key) {
        other.StartTransaction();
        mysql::Command held(&other);
        held.SetSQL(head + "(" + std::to_string(key) + ",'held')");
        held.Execute();
    };
    bool commit = false;
    std::vector<std::thread::id> heardOn;
    unsigned waited = 0;
    c.SetWaitHook([&](unsigned ms) {
        heardOn.push_back(std::this_thread::get_id());
        waited = ms;
        if (other.InTransaction()) commit ? other.Commit() : other.Rollback();
    });

    hold(90);
    c.StartTransaction();
    {
        mysql::InsertRows rows(&c, 200);  // eleven rows a statement
        rows.SetSendAhead(true);
        for (int key = 90; key < 105; ++key) add(rows, key);
        // The first statement was started and waits on the other session's row; the program went on.
        EXPECT_TRUE(c.Underway());
        EXPECT_TRUE(other.InTransaction());
        EXPECT_TRUE(heardOn.empty());
        rows.Flush();
        EXPECT_FALSE(c.Underway());
    }
    ASSERT_FALSE(heardOn.empty());
    for (const std::thread::id id : heardOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_GE(waited, mysql::Connection::kWaitSliceMs);
    c.Commit();
    EXPECT_EQ(db.Count("PARAM_PLAS where SPINC between 90 and 104"), 15);
    EXPECT_EQ(db.Scalar("Select SPAD from PARAM_PLAS where SPINC=90"), "K90");

    commit = true;
    for (const bool rollback : {false, true}) {
        SCOPED_TRACE(rollback ? "rolled back" : "the next statement");
        hold(200);
        c.StartTransaction();
        mysql::InsertRows rows(&c, 200);
        rows.SetSendAhead(true);
        for (int key = 200; key < 215; ++key) add(rows, key);
        ASSERT_TRUE(c.Underway());
        if (rollback) {
            c.Rollback();
            EXPECT_FALSE(c.Underway());
            EXPECT_FALSE(rows.Failed());
        } else {
            Sent sent;
            mysql::Command next(&c);
            next.SetSQL(head + "(300,'next')");
            EXPECT_THROW(next.Execute(), mysql::EMySqlError);
            EXPECT_TRUE(rows.Failed());
            EXPECT_EQ(rows.FailedLabel(), "record 200");
            for (const std::string& s : sent.statements) EXPECT_EQ(s.find("(300,"), std::string::npos) << s;
            c.Rollback();
        }
        EXPECT_EQ(db.Count("PARAM_PLAS where SPINC>200"), 0);
        db.Execute("Delete from PARAM_PLAS where SPINC=200");
    }
    c.SetWaitHook(nullptr);
}

}  // namespace
