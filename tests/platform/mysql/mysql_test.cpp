// The MySQL layer against the private server, on a fresh copy of the sample firm per test.
#include "platform/mysql/mysql.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/text/encoding.h"
#include "tests/support/business_db.h"

using text::W;

namespace {

// The customers the export would take: named, not cancelled.
const char* kCustomers =
    "Select MREF, M1KEY, MHES1, MSERNO from HPLAN where MHES1<>\"\" and M1MS<100 and MIPTAL=0 order by M1KEY";

TEST(MySqlConnection, ConnectsWithTheFirmValuesWhateverTheNameCase) {
    testsupport::BusinessDb db("vt_" + std::to_string(::getpid()) + "_qal001");
    const auto server = testsupport::ServerFromEnv();

    // The firm table writes "Qal001", the design value is "QAL001": both reach the same database,
    // and the statements' lower-case table names reach the upper-case tables.
    for (std::string name : {std::string("VT_") + std::to_string(::getpid()) + "_QAL001",
                             std::string("Vt_") + std::to_string(::getpid()) + "_Qal001"}) {
        mysql::Connection c;
        c.SetDatabase(name);
        c.SetServer(server.Server());
        c.SetUsername("");  // empty user is root
        c.SetPassword(server.password);
        EXPECT_FALSE(c.Connected());
        c.SetConnected(true);
        EXPECT_TRUE(c.Connected());
        mysql::Query q(&c);
        q.SetSQL("Select Count(*) as ADET from fharin");
        q.Open();
        EXPECT_EQ(q.FieldByName("adet").AsInteger(), 3);
        c.Disconnect();
        EXPECT_FALSE(c.Connected());
    }

    // "localhost" goes over TCP to the given port, never to a system server's socket.
    mysql::Connection local;
    db.Configure(local);
    local.SetServer("localhost:" + std::to_string(server.port));
    local.Connect();
    EXPECT_TRUE(local.Connected());
}

TEST(MySqlConnection, SessionModeFitsTheDesktopStatements) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    // "" is an empty text (no ANSI_QUOTES): the data module's depot query.
    mysql::Query q(&c);
    q.SetSQL("Select * from FHDEPO where FDPAD<>\"\" order by FDPNO");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 6);  // the depot without a name is left out
    // A value that does not fit its column fails instead of being stored as 0.
    mysql::Command cmd(&c);
    cmd.SetSQL("Insert Into PARAM_PLAS (SPINC, SPAD) values ('', 'X')");
    EXPECT_THROW(cmd.Execute(), mysql::EMySqlError);
    cmd.SetSQL("Insert Into FHARIN (FININC, FINKTAR) values (99, '31.12.2025')");
    EXPECT_THROW(cmd.Execute(), mysql::EMySqlError);
    // The desktop's date keys and the empty date are accepted.
    cmd.SetSQL("Insert Into FHARIN (FININC, FINKTAR, FINLOGUTAR, FINSVSA) values (99, '20250305', '18991231', \"\")");
    cmd.Execute();
    EXPECT_EQ(db.Scalar("Select FINKTAR from FHARIN where FININC=99"), "05.03.2025");
}

TEST(MySqlQuery, RowsCountLocateAndFields) {
    testsupport::BusinessDb db;
    mysql::Query q(&db.Connection());
    q.SetSQL(kCustomers);
    q.Open();
    ASSERT_TRUE(q.Active());
    ASSERT_EQ(q.RecordCount(), 12);
    EXPECT_EQ(q.FieldByName("M1KEY").AsString(), "01.001");
    EXPECT_EQ(q.FieldByName("mhes1").AsString(), W("ŞAHİN GIDA LTD.ŞTİ."));

    std::vector<std::string> codes;
    mysql::Field code = q.FieldByName("M1KEY");  // a field follows the cursor
    for (q.First(); !q.Eof(); q.Next()) codes.push_back(code.AsString());
    ASSERT_EQ(codes.size(), 12u);
    EXPECT_EQ(codes[5], "01.008");
    EXPECT_EQ(codes.back(), "04.001");
    EXPECT_EQ(code.AsString(), "04.001");  // Next past the last row keeps it current

    EXPECT_TRUE(q.Locate("M1KEY", "02.001"));
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("MHES1").AsString(), W("IŞIK ŞARKÜTERİ"));
    EXPECT_EQ(q.FieldByName("MSERNO").AsInteger(), 2);
    EXPECT_TRUE(q.Locate("MREF", 10));
    EXPECT_EQ(q.FieldByName("MHES1").AsString(), W("ÜNAL GIDA"));
    EXPECT_FALSE(q.Locate("M1KEY", "02.00"));  // exact match only; the cursor stays
    EXPECT_FALSE(q.Locate("MREF", 99));
    EXPECT_EQ(q.FieldByName("MREF").AsInteger(), 10);

    try {
        q.FieldByName("MHES9");
        FAIL() << "unknown field accepted";
    } catch (const mysql::EMySqlError& e) {
        EXPECT_EQ(e.Message(), "Field 'MHES9' not found");
        EXPECT_EQ(e.Statement(), kCustomers);
    }

    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
}

// A result read forward: every row once, in order, its texts converted; nothing else runs on the
// connection meanwhile, and the connection's close ends it.
TEST(MySqlQuery, ForwardReadGivesEveryRowOnceAndEndsWithItsConnection) {
    testsupport::BusinessDb db;
    mysql::Connection c;
    db.Configure(c);
    mysql::Query q(&c);
    q.SetSQL(kCustomers);
    q.OpenForward();
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.FieldByName("MHES1").AsString(), W("ŞAHİN GIDA LTD.ŞTİ."));
    std::vector<std::string> codes;
    long long refs = 0;
    const mysql::Field code = q.FieldByName("M1KEY"), ref = q.FieldByName("MREF");
    for (q.First(); !q.Eof(); q.Next()) {
        codes.push_back(code.AsString());
        refs += ref.AsInteger();
    }
    ASSERT_EQ(codes.size(), 12u);
    EXPECT_EQ(codes[5], "01.008");
    EXPECT_EQ(codes.back(), "04.001");
    mysql::Query sum(&c);  // the stream has ended: the connection takes statements again
    sum.SetSQL("Select Sum(MREF) from HPLAN where MHES1<>'' and M1MS<100 and MIPTAL=0");
    sum.Open();
    EXPECT_EQ(refs, sum.Fields(0).AsInteger());
    EXPECT_TRUE(code.IsNull());  // no row is current at the end
    EXPECT_THROW(q.First(), mysql::EMySqlError);

    // Another statement while rows are still coming is refused; after Close the connection goes on.
    q.OpenForward();
    q.Next();
    mysql::Query other(&c);
    other.SetSQL("Select Count(*) from HPLAN");
    EXPECT_THROW(other.Open(), mysql::EMySqlError);
    q.Close();
    other.Open();
    EXPECT_GT(other.Fields(0).AsInteger(), 12);

    // The connection closed in mid-stream ends the stream; the query then has no row.
    q.OpenForward();
    q.Next();
    c.Disconnect();
    EXPECT_TRUE(code.IsNull());
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.Close();
    other.Open();
    EXPECT_TRUE(c.Connected());
}

TEST(MySqlQuery, NumbersDatesAndNulls) {
    testsupport::BusinessDb db;
    mysql::Query q(&db.Connection());

    // The export's last payments of a customer: decimals, dates, newest first.
    q.SetSQL("Select HTAR,HTIP1, HALCK from HAR where HESREF=1 and HTIP1<100 and HALCK<>0 and HCARI<2 "
             "order by HTAR desc Limit 3");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("HTAR").AsDateTime(), (text::DateTime{2025, 2, 10}));
    EXPECT_EQ(q.FieldByName("HTAR").AsString(), "10.02.2025");
    EXPECT_DOUBLE_EQ(q.FieldByName("HALCK").AsFloat(), 300.0);
    EXPECT_EQ(q.FieldByName("HALCK").AsString(), "300.00");
    q.Next();
    EXPECT_DOUBLE_EQ(q.FieldByName("HALCK").AsFloat(), 250.5);
    EXPECT_EQ(q.FieldByName("HTIP1").AsInteger(), 1);

    // NULL reads as 0 and empty text: sums over no rows, a left join without partner, a NULL date.
    struct Case {
        const char* sql;
        const char* field;
    } nulls[] = {
        {"Select sum(HBORC) as MBRC, sum(HALCK) as MALC from HAR where HESREF=999 and HCARI<2", "MBRC"},
        {"Select Max(FININC) as ADET from FHARIN where FINFTIP=77", "ADET"},
        {"Select MINC5, HP.MREF from HPISKAN left join HPLAN HP on MHREF5+500=HP.MREF where MINC5=1", "MREF"},
        {"Select FINLOGYTAR from FHARIN where FININC=1", "FINLOGYTAR"},
    };
    for (const Case& c : nulls) {
        SCOPED_TRACE(c.sql);
        q.SetSQL(c.sql);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        const mysql::Field f = q.FieldByName(c.field);
        EXPECT_TRUE(f.IsNull());
        EXPECT_EQ(f.AsInteger(), 0);
        EXPECT_EQ(f.AsFloat(), 0.0);
        EXPECT_EQ(f.AsString(), "");
        EXPECT_EQ(f.AsDateTime(), text::DateTime{});
    }

    // A sum over decimals read as an integer, as the next-key lookups read Max(...).
    q.SetSQL("Select Max(FINIRS) as ADET from FHARIN where FINFTIP=120");
    q.Open();
    EXPECT_EQ(q.FieldByName("ADET").AsInteger() + 1, 14);
    q.SetSQL("Select Sum(FMIK) As GMIK2 from FHAR where FSTK<2 and FTIP>0 and FTIP<80 and FSTKREF=1001");
    q.Open();
    EXPECT_EQ(q.FieldByName("GMIK2").AsInteger(), 700);
    EXPECT_THROW(q.FieldByName("GMIK2").AsDateTime(), mysql::EMySqlError);

    // No rows: at the end at once, fields read empty.
    q.SetSQL("Select MREF, MHES1 from HPLAN where MREF=-1");
    q.Open();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(q.FieldByName("MHES1").AsString(), "");
    EXPECT_EQ(q.FieldByName("MREF").AsInteger(), 0);
}

TEST(MySqlCommand, RowsWrittenAreSeenByAQuery) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    mysql::Command cmd(&c);
    cmd.SetSQL("Insert Into HPLAN (MREF,M1MS,MTIP1,M1KEY,MHES1,MSERNO,MKLAS ) values (15,1,1,");
    cmd.SQLAdd(c.Quote("05.001") + "," + c.Quote(W("YENİ MARKET")) + ",501,0)");
    cmd.Execute();
    EXPECT_EQ(cmd.RowsAffected(), 1u);

    mysql::Query q(&c);
    q.SetSQL("Select MREF,M1KEY,MHES1,MSERNO,MRUT from HPLAN  where M1MS<100 and M1KEY='05.001'");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("MHES1").AsString(), W("YENİ MARKET"));
    EXPECT_EQ(q.FieldByName("MSERNO").AsInteger(), 501);
    EXPECT_EQ(q.FieldByName("MRUT").AsString(), "");  // the column's default

    cmd.SetSQL("Update FHAR set FSTK=2  where FNN3=0 and FTIP=120");
    cmd.Execute();
    EXPECT_EQ(cmd.RowsAffected(), 4u);
    cmd.SetSQL("Delete from HAR where HESREF=1 and HIS='TK'");
    cmd.Execute();
    EXPECT_EQ(cmd.RowsAffected(), 4u);
    EXPECT_EQ(db.Count("HAR where HESREF=1"), 2);

    // A query can run a statement without rows too (as ExecSQL did).
    q.SetSQL("Delete from HAR where HESREF=2");
    q.Execute();
    EXPECT_EQ(q.RowsAffected(), 2u);
    EXPECT_FALSE(q.Active());
}

// A transaction is kept whole by Commit and dropped whole by Rollback; a connection lost inside one
// ends it on the server, refuses the statements after it until Rollback, and then connects anew.
TEST(MySqlTransaction, WholeOrNotAtAllAlsoWhenTheConnectionIsLost) {
    testsupport::BusinessDb db;
    mysql::Connection c;
    db.Configure(c);
    mysql::Command cmd(&c);
    auto insert = [&](int key) {
        cmd.SetSQL("Insert Into HPLAN (MREF, M1MS, M1KEY) values (" + std::to_string(key) + ", 1, 'T')");
        cmd.Execute();
    };
    c.StartTransaction();
    insert(901);
    insert(902);
    EXPECT_EQ(db.Count("HPLAN where MREF in (901, 902)"), 0);  // not seen outside before the commit
    c.Commit();
    EXPECT_EQ(db.Count("HPLAN where MREF in (901, 902)"), 2);

    c.StartTransaction();
    insert(903);
    c.Rollback();
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(db.Count("HPLAN where MREF=903"), 0);

    c.StartTransaction();
    insert(904);
    db.Execute("KILL " + testsupport::SessionId(c));
    EXPECT_THROW(insert(905), mysql::EMySqlError);
    EXPECT_FALSE(c.Connected());
    EXPECT_THROW(insert(906), mysql::EMySqlError);  // no new connection inside the broken transaction
    c.Rollback();
    insert(907);  // outside it, a new connection
    EXPECT_EQ(db.Count("HPLAN where MREF between 904 and 906"), 0);
    EXPECT_EQ(db.Count("HPLAN where MREF=907"), 1);
}

// A row another session holds ends the statement with the server's own answer (lock wait timeout),
// never with a lost connection, at the shortest waits too: the client waits longer than the server's lock
// wait by a margin.
TEST(MySqlTransaction, ALockWaitEndsWithTheServersAnswerBeforeTheClientGivesUp) {
    testsupport::BusinessDb db;
    mysql::Connection holder;
    db.Configure(holder);
    holder.StartTransaction();
    mysql::Command hold(&holder);
    hold.SetSQL("Update HAR set HACIK=HACIK where HINC=1");
    hold.Execute();
    for (const unsigned seconds : {1u, 2u, 3u}) {
        SCOPED_TRACE("answer timeout " + std::to_string(seconds));
        mysql::Connection c;
        db.Configure(c);
        c.SetAnswerTimeout(seconds);
        mysql::Query wait(&c);
        wait.SetSQL("Select @@innodb_lock_wait_timeout as W");
        wait.Open();
        EXPECT_EQ(wait.FieldByName("W").AsInteger(), c.LockWait());
        EXPECT_GE(c.ReadTimeout(), c.LockWait() + mysql::Connection::kLockMargin);
        mysql::Command cmd(&c);
        cmd.SetSQL("Update HAR set HACIK='X' where HINC=1");
        try {
            cmd.Execute();
            ADD_FAILURE() << "the held row was written";
        } catch (const mysql::EMySqlError& e) {
            EXPECT_EQ(e.Code(), 1205u) << e.Message();
            EXPECT_FALSE(e.ConnectionLost());
        }
        EXPECT_TRUE(c.Connected());
    }
    holder.Rollback();
}

TEST(MySqlTransaction, TablesTellWhetherTheyTakePartAndHowLongTheirTextsMayBe) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    EXPECT_TRUE(c.TablesTransactional({"HPLAN", "HAR", "fharin", "FHAR"}));
    EXPECT_FALSE(c.TablesTransactional({"HPLAN", "NO_SUCH_TABLE"}));
    db.Execute("Alter table HAR engine=MyISAM");
    EXPECT_FALSE(c.TablesTransactional({"HPLAN", "HAR"}));
    const auto lengths = c.TextColumnLengths({"HPLAN", "HAR"});
    EXPECT_EQ(lengths.at("HPLAN.MHES1"), 80);
    EXPECT_EQ(lengths.at("HAR.HACIK"), 120);
    EXPECT_EQ(lengths.count("HPLAN.MREF"), 0u);
}

TEST(MySqlQuote, TextsRoundTripByteExactAndNeverChangeTheStatement) {
    testsupport::BusinessDb db;
    auto& c = db.Connection();
    db.Execute("Create table QT (ID int primary key, T varchar(300) not null)");

    std::string every;  // all 256 bytes of 1254
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    const std::vector<std::string> texts = {
        W("O'NEIL KAFE"), W("YEDİ\\SEKİZ BÜFE"), "C:\\", "\\'", "''", "\"\"", W("\"çift\" tırnak"),
        "x'); Delete from HPLAN; --", "a\\' or 1=1 -- ", std::string("nul\0here", 8), "cr\r\nlf", "\x1a",
        W("ĞÜŞİÖÇğüşıöç ₺ €"), "", every,
    };
    mysql::Command cmd(&c);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        // Built before connecting, the free form must escape as the server does.
        EXPECT_EQ(mysql::QuoteText(texts[i]), c.Quote(texts[i]));
        cmd.SetSQL("Insert Into QT (ID, T) values (" + std::to_string(i) + ", " + mysql::QuoteText(texts[i]) + ")");
        cmd.Execute();
    }
    mysql::Query q(&c);
    q.SetSQL("Select ID, T from QT order by ID");
    q.Open();
    ASSERT_EQ(q.RecordCount(), static_cast<int>(texts.size()));
    for (std::size_t i = 0; !q.Eof(); q.Next(), ++i) EXPECT_EQ(q.FieldByName("T").AsString(), texts[i]) << i;
    EXPECT_EQ(db.Count("HPLAN"), 24);

    // The fixture's apostrophe and backslash customers are found by their names.
    for (const char* name : {"O'NEIL KAFE", "YEDİ\\SEKİZ BÜFE"}) {
        q.SetSQL("Select MREF from HPLAN where MHES1=" + c.Quote(W(name)));
        q.Open();
        EXPECT_EQ(q.RecordCount(), 1) << name;
    }
}

TEST(MySqlErrors, NameTheCause) {
    testsupport::BusinessDb db;
    const auto server = testsupport::ServerFromEnv();

    mysql::Connection wrong;
    db.Configure(wrong);
    wrong.SetPassword("wrong-" + server.password);
    try {
        wrong.Connect();
        FAIL() << "wrong password accepted";
    } catch (const mysql::EMySqlError& e) {
        EXPECT_EQ(e.Code(), 1045u);
        EXPECT_NE(e.Message().find("Access denied for user 'root'"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find(server.password), std::string::npos);
        EXPECT_TRUE(e.Statement().empty());
    }
    EXPECT_FALSE(wrong.Connected());
    // A query on it tries to connect and fails the same way, never prompting.
    mysql::Query onWrong(&wrong);
    onWrong.SetSQL("Select 1");
    EXPECT_THROW(onWrong.Open(), mysql::EMySqlError);

    mysql::Connection closed;
    closed.SetServer("127.0.0.1:1");
    try {
        closed.Connect();
        FAIL() << "connected to a closed port";
    } catch (const mysql::EMySqlError& e) {
        EXPECT_NE(e.Message().find("connect"), std::string::npos) << e.what();
    }

    struct Case {
        const char* sql;
        const char* cause;
    } bad[] = {
        {"Selec * from HPLAN", "error in your SQL syntax"},
        {"Select * from NOSUCH", "doesn't exist"},
        {"Select NOSUCH from HPLAN", "Unknown column 'NOSUCH'"},
        // One statement per call: what follows a ';' never runs.
        {"Select 1; Delete from HPLAN", "error in your SQL syntax"},
    };
    mysql::Query q(&db.Connection());
    for (const Case& c : bad) {
        q.SetSQL(c.sql);
        try {
            q.Open();
            ADD_FAILURE() << "accepted: " << c.sql;
        } catch (const mysql::EMySqlError& e) {
            EXPECT_NE(e.Message().find(c.cause), std::string::npos) << e.Message();
            EXPECT_EQ(e.Statement(), c.sql);
            EXPECT_EQ(std::string(e.what()), e.Message() + "\r\n\r\n" + c.sql);
        }
        EXPECT_FALSE(q.Active());
    }
    EXPECT_EQ(db.Count("HPLAN"), 24);
    // The connection stays usable after a failed statement.
    q.SetSQL("Select Count(*) as ADET from HPLAN");
    q.Open();
    EXPECT_EQ(q.FieldByName("ADET").AsInteger(), 24);
}

}  // namespace
