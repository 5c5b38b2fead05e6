// Multi-row inserts and the rows of many keys in few statements, against the private server: each key
// must get the row the statement for that key alone returns (the one of its own bytes before one the
// collation holds equal), whatever the column's collation makes equal.
#include "platform/mysql/batches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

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
std::int64_t Executed(mysql::Connection& c) {
    mysql::Query q(&c);
    q.SetSQL("Select VARIABLE_VALUE from information_schema.SESSION_STATUS where VARIABLE_NAME='COM_STMT_EXECUTE'");
    q.Open();
    return q.FieldByName("VARIABLE_VALUE").AsInteger();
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
    const std::int64_t executed = Executed(c);
    mysql::InsertRows bound(&c);
    for (std::size_t i = 0; i < cases.size(); ++i) bound.Add(insert("BOUND"), row(i));
    bound.Flush();
    EXPECT_EQ(Executed(c), executed + 1) << "the rows went bound, in one execution";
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
    const std::int64_t before = Executed(c);
    mysql::InsertRows mixed(&c);
    mixed.Add(insert("BOUND"), Row([](V& r) { r.Integer(20); r.Text("x"); r.Null(); r.Null(); r.Null(); r.Text(".5"); r.Null(); }));
    mixed.Add(insert("BOUND"), Row([](V& r) { r.Integer(21); r.Text("y"); r.Null(); r.Null(); r.Null(); r.Number({5, 1}); r.Null(); }));
    mixed.Flush();
    EXPECT_EQ(Executed(c), before);
    EXPECT_EQ(db.Scalar("Select Group_concat(E order by K) from BOUND where K>=20"), ".5,0.5");
}

// The rows' values in one run, for a statement of rows of one head.
struct Batch {
    std::string bytes;
    std::vector<std::uint32_t> starts;
    void Add(const mysql::RowValues& r) {
        starts.push_back(static_cast<std::uint32_t>(bytes.size()));
        bytes += r.Bytes();
    }
    mysql::RowsToInsert Rows(std::string_view head, std::size_t columns) const { return {head, bytes, starts, columns}; }
};

// Connections to the private server whose sessions take `packet` as their largest packet. A session takes
// the server's setting as it connects, so the setting is the server's for that moment only.
std::vector<std::unique_ptr<mysql::Connection>> SmallPacketConnections(testsupport::BusinessDb& db, std::size_t packet,
                                                                       int count) {
    std::vector<std::unique_ptr<mysql::Connection>> out;
    const std::string keep = db.Scalar("Select @@GLOBAL.max_allowed_packet");
    db.Execute("SET GLOBAL max_allowed_packet=" + std::to_string(packet));
    try {
        for (int i = 0; i < count; ++i) {
            db.Configure(*out.emplace_back(std::make_unique<mysql::Connection>()));
            out.back()->Connect();
        }
    } catch (...) {
        db.Execute("SET GLOBAL max_allowed_packet=" + keep);
        throw;
    }
    db.Execute("SET GLOBAL max_allowed_packet=" + keep);
    for (const auto& c : out) EXPECT_EQ(c->MaxPacket(), packet);
    return out;
}

// A server whose largest packet is small (640 KiB) takes every statement of the rows gathered for it,
// each filled to the packet's edge, bound or as text: whole numbers alone (bound, eight bytes each
// against their one digit of text), short texts and numbers (a text's length byte as much as its
// letters), long texts (lengths of one, three and four bytes; as text, escapes), and both. None is
// refused (1153) and none ends the session ("gone away"), and every row is stored. The statements stand
// at the edge: the first with its next rows of a few kibibytes is refused, so an estimate of the
// statement's size that leaves something out shows.
TEST(MySqlInsertRows, StatementsFillTheServersPacketToItsEdge) {
    testsupport::BusinessDb db({}, false);
    constexpr std::size_t kPacket = 640 * 1024;
    // Texts of two letters (a quote, a backslash and a Turkish letter among them), and long ones of every
    // length byte count: one (250), three (251, 65535) and four (65536), with a Turkish letter, and with
    // escapes only where they go as text: bound, escapes would make the statement's text the larger, which
    // is held within the packet too (a statement may go as text), and the text would cut it.
    const auto shortText = [](int k) {
        static const std::string letters = "a'\\" + W("ş") + "Z";
        return std::string{letters[static_cast<std::size_t>(k) % 5], letters[static_cast<std::size_t>(k / 5) % 5]};
    };
    const auto longText = [](std::size_t length, bool escapes) {
        std::string t;
        while (t.size() < length) t += escapes ? W("abc'defğh\\") : W("abcdefğhij");
        t.resize(length);
        return t;
    };
    const auto longOf = [&](bool escapes) {
        return [&, escapes](int k) {
            static const std::size_t lengths[] = {250, 251, 4000, 65535, 65536};
            return longText(lengths[static_cast<std::size_t>(k) % 5], escapes);
        };
    };
    struct Case {
        const char* name;
        int rows;
        int wholes;                                        // N1.. : small whole numbers
        std::vector<std::function<std::string(int)>> texts;  // T1.. : texts by the row's key
        bool asText;  // a column of numbers in some rows and texts in others sends the statement as text
        bool transaction;
    };
    const std::vector<Case> cases = {
        {"whole numbers", 3000, 40, {}, false, false},
        {"short texts and numbers", 20000, 10, std::vector<std::function<std::string(int)>>(10, shortText), false, true},
        {"long texts", 60, 0, {longOf(false), shortText}, false, false},
        {"both", 1500, 5,
         {shortText, shortText, shortText, [&](int k) { return longText(k % 2 ? 251 : 1000, false); }}, false, true},
        // As text without numbers beside them: a statement's text is larger than its values bound (which the
        // statements are kept within too) only where its texts' quotes and escapes outweigh the numbers.
        {"short texts as text", 12000, 0, std::vector<std::function<std::string(int)>>(10, shortText), true, false},
        {"long texts as text", 60, 0, {longOf(true), shortText}, true, true},
    };
    // For each case one connection for the rows, and one for the statement past the edge, which may end it.
    auto connections = SmallPacketConnections(db, kPacket, 2 * static_cast<int>(cases.size()));

    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& t = cases[n];
        SCOPED_TRACE(t.name);
        mysql::Connection& small = *connections[2 * n];
        const std::string table = "EDGE" + std::to_string(n);
        std::string columns = "K int primary key";
        for (int i = 1; i <= t.wholes; ++i) columns += ", N" + std::to_string(i) + " int";
        for (std::size_t i = 1; i <= t.texts.size(); ++i) columns += ", T" + std::to_string(i) + " mediumtext";
        if (t.asText) columns += ", X varchar(8)";
        db.Execute("Create table " + table + " (" + columns + ")");
        const std::string head = "Insert into " + table + " values ";
        const std::size_t width = 1 + static_cast<std::size_t>(t.wholes) + t.texts.size() + (t.asText ? 1 : 0);
        // What every row stored adds up to: keys, numbers, the texts' bytes.
        long long keys = 0, numbers = 0, bytes = 0;
        const auto row = [&](int k) {
            mysql::RowValues r;
            r.Integer(k);
            for (int i = 0; i < t.wholes; ++i) r.Integer((k + i) % 10);
            for (const auto& text : t.texts) r.Text(text(k));
            if (t.asText && k % 2) r.Integer(k % 7);
            else if (t.asText) r.Text("x");
            return r;
        };
        for (int k = 1; k <= t.rows; ++k) {
            keys += k;
            for (int i = 0; i < t.wholes; ++i) numbers += (k + i) % 10;
            for (const auto& text : t.texts) bytes += static_cast<long long>(text::ToUtf8(text(k)).size());
        }

        const std::int64_t executed = Executed(small);
        Sent sent;
        // No limit of its own on the text: the packet alone cuts the statements.
        mysql::InsertRows rows(&small, 64 << 20);
        if (t.transaction) small.StartTransaction();
        try {
            for (int k = 1; k <= t.rows; ++k) rows.Add(head, row(k));
            rows.Flush();
            if (t.transaction) small.Commit();
        } catch (const mysql::EMySqlError& e) {
            ADD_FAILURE() << "a statement was refused: " << e.Code() << " " << e.Message();
            if (small.InTransaction()) small.Rollback();
        }
        EXPECT_TRUE(small.Connected());
        EXPECT_EQ(Executed(small) > executed, !t.asText) << "bound or as text as the case says";
        std::string lengths = "0";
        for (std::size_t i = 1; i <= t.texts.size(); ++i) lengths += "+Length(T" + std::to_string(i) + ")";
        std::string wholes = "0";
        for (int i = 1; i <= t.wholes; ++i) wholes += "+N" + std::to_string(i);
        EXPECT_EQ(db.Scalar("Select Concat_ws('|',Count(*),Sum(K),Sum(" + wholes + "),Sum(" + lengths + ")) from " + table),
                  std::to_string(t.rows) + "|" + std::to_string(keys) + "|" + std::to_string(numbers) + "|" +
                      std::to_string(bytes));

        // The first statement's rows, and the next rows up to a few kibibytes more (as the statement goes:
        // their values bound, at most the bytes they are held in, or their text), in one statement: past the
        // packet.
        std::size_t first = 0;
        for (const std::string& s : sent.statements) {
            if (s.rfind(head, 0) != 0) continue;
            for (std::size_t at = 0; (at = s.find("),(", at)) != std::string::npos; at += 3) ++first;
            ++first;
            break;
        }
        ASSERT_GT(first, 0u);
        ASSERT_LT(first, static_cast<std::size_t>(t.rows)) << "the rows went in one statement";
        Batch past;
        std::size_t more = 0;
        for (int k = 1; k <= t.rows; ++k) {
            const mysql::RowValues r = row(k);
            past.Add(r);
            std::string text;
            if (t.asText) mysql::AppendRowText(text, r.Bytes());
            if (static_cast<std::size_t>(k) > first &&
                (more += t.asText ? text::ToUtf8(text).size() + 1 : r.Bytes().size()) > 4096)
                break;
        }
        mysql::Command beyond(connections[2 * n + 1].get());
        db.Execute("Delete from " + table);
        try {
            beyond.ExecuteRows(past.Rows(head, width));
            ADD_FAILURE() << "the server took the first statement of " << first << " rows with " << past.starts.size() - first
                          << " more: the statements stood short of the packet's edge";
        } catch (const mysql::EMySqlError& e) {
            EXPECT_TRUE(e.Code() == 1153 || e.ConnectionLost()) << e.Message();
        }
    }
}

// The statements of one connection bind their values from arrays kept from one statement to the next:
// each binds its own NULLs, lengths and kinds, whatever the one before held. Random statements (of one
// to nine rows, each value NULL one time in three, texts from empty to 40 letters with escapes and Turkish
// letters, a column of decimals bound as decimals in some statements and as digits beside whole numbers in
// others, one of whole numbers all NULL in some), executed and sent ahead in turn, each store the rows
// the same rows sent as text store.
TEST(MySqlInsertRows, ReusedBoundArraysBindEachStatementsOwnNullsAndLengths) {
    testsupport::BusinessDb db({}, false);
    auto& c = db.Connection();
    for (const char* t : {"BOUND", "TEXTED"})
        db.Execute(std::string("Create table ") + t +
                   " (K int primary key, A varchar(40) null, B decimal(20,4) null, C bigint null, D date null, "
                   "E varchar(40) null)");
    std::mt19937 random(49);
    const auto between = [&](std::int64_t from, std::int64_t to) {
        return std::uniform_int_distribution<std::int64_t>(from, to)(random);
    };
    const std::string letters = "aZ0 '\"\\\n" + W("şİğÜ");
    const auto text = [&] {
        std::string t(static_cast<std::size_t>(between(0, 40)), ' ');
        for (char& ch : t) ch = letters[static_cast<std::size_t>(between(0, static_cast<std::int64_t>(letters.size()) - 1))];
        return t;
    };
    constexpr int kStatements = 500;
    const std::string bound = "Insert into BOUND (K,A,B,C,D,E) values ";
    std::string texted = "Insert into TEXTED (K,A,B,C,D,E) values ";
    std::deque<Batch> batches;  // each statement's values, until it has ended
    std::map<int, int> statementOf;  // by the row's key
    int key = 0, refused = 0;
    std::string firstRefusal;
    const std::int64_t executed = Executed(c);
    c.StartTransaction();
    for (int s = 1; s <= kStatements; ++s) {
        Batch& b = batches.emplace_back();
        const bool wholesBeside = between(0, 1) == 1;  // B: decimals alone, or whole numbers beside them
        const bool cNull = between(0, 3) == 0;         // C: NULL in every row
        for (std::int64_t r = between(1, 9); r > 0; --r) {
            mysql::RowValues v;
            const auto value = [&](const std::function<void()>& put) { between(0, 2) == 0 ? v.Null() : put(); };
            v.Integer(++key);
            statementOf[key] = s;
            value([&] { v.Text(text()); });
            value([&] {
                if (wholesBeside && between(0, 1)) v.Integer(between(-99999, 99999));
                else v.Number({between(-999999999, 999999999), static_cast<std::uint8_t>(between(0, 4))});
            });
            if (cNull) v.Null();
            else value([&] { v.Integer(between(INT64_MIN, INT64_MAX)); });
            value([&] { v.Date(between(1990, 2030) * 10000 + between(1, 12) * 100 + between(1, 28)); });
            value([&] { v.Text(text()); });
            b.Add(v);
            if (key > 1) texted += ',';
            mysql::AppendRowText(texted, v.Bytes());
        }
        try {
            mysql::Command command(&c);
            if (s % 2) command.ExecuteRows(b.Rows(bound, 6));
            else command.StartRows(b.Rows(bound, 6), nullptr);
        } catch (const mysql::EMySqlError& e) {
            if (refused++ == 0) firstRefusal = "statement " + std::to_string(s) + ": " + e.Message();
        }
    }
    try {
        c.Commit();
    } catch (const mysql::EMySqlError& e) {
        if (refused++ == 0) firstRefusal = "the commit: " + e.Message();
    }
    EXPECT_EQ(refused, 0) << firstRefusal;
    if (refused == 0) {
        EXPECT_EQ(Executed(c), executed + kStatements) << "every statement went bound";
    }
    db.Execute(texted);

    // The rows stored from the text that no row stored bound equals, byte for byte.
    mysql::Query q(&c);
    q.SetSQL("Select t.K as K, Concat_ws('|',Quote(Hex(t.A)),Quote(t.B),Quote(t.C),Quote(t.D),Quote(Hex(t.E))) as Texted, "
             "If(b.K is null,null,Concat_ws('|',Quote(Hex(b.A)),Quote(b.B),Quote(b.C),Quote(b.D),Quote(Hex(b.E)))) as Bound "
             "from TEXTED t left join BOUND b on b.K=t.K where "
             "b.K is null or not (Binary b.A <=> Binary t.A and b.B <=> t.B and b.C <=> t.C and b.D <=> t.D and "
             "Binary b.E <=> Binary t.E) order by b.K is null, t.K");
    q.Open();
    std::set<int> other;
    std::string shown;
    q.First();
    for (int rows = 1; !q.Eof(); q.Next(), ++rows) {
        const int k = static_cast<int>(q.FieldByName("K").AsInteger());
        other.insert(statementOf[k]);
        if (rows <= 3)
            shown += "\n  row " + std::to_string(k) + " of statement " + std::to_string(statementOf[k]) + ": as text " +
                     q.FieldByName("Texted").AsString() + ", bound " +
                     (q.FieldByName("Bound").IsNull() ? std::string("none") : q.FieldByName("Bound").AsString());
    }
    EXPECT_TRUE(other.empty()) << other.size() << " of " << kStatements
                               << " statements stored other rows than their text" << shown;
    EXPECT_EQ(db.Count("BOUND"), key);
    EXPECT_EQ(db.Count("TEXTED"), key);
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
