#include "common/sqlite/sqlite_database.h"

#include <cmath>
#include <limits>

#include "common/sqlite/quote.h"
#include "platform/text/text.h"
#include "tests/common/sqlite/sqlite_fixture.h"
#include "tests/support/kill_walk.h"

// A reader or writer of a missing file fails and leaves no file (an empty one would pass for the real one);
// only a file that is being built is made, with both pragmas in force.
TEST_F(SqliteTest, MissingFileIsRefusedUnlessItIsToBeMade) {
    EXPECT_THROW(
        {
            try {
                TSqliteDatabase db("dbvorka3");
            } catch (const ESqliteException& e) {
                EXPECT_EQ(std::string(e.what()), "Failed to open database \"dbvorka3\"");
                throw;
            }
        },
        ESqliteException);
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "dbvorka3"));

    TSqliteDatabase db("dbvorka3", TSqliteDatabase::CreateWhenMissing);
    EXPECT_TRUE(std::filesystem::exists(tmp_ / "dbvorka3"));
    EXPECT_EQ(One(db, "pragma synchronous"), "3");  // extra: a commit is on the disk when it returns
    EXPECT_EQ(One(db, "pragma temp_store"), "2");
    TSqliteDatabase fast("dbvorka3", TSqliteDatabase::OpenExisting, TSqliteDatabase::Fast);
    EXPECT_EQ(One(fast, "pragma synchronous"), "0");

    // A file attached to a connection that only opens existing files is not made either.
    TSqliteDatabase existing("dbvorka3");
    TSqliteStatement attach(existing, "attach database " + SqlQuote((tmp_ / "dbhar3").string()) + " as har");
    EXPECT_THROW(attach.RunChecked(), ESqliteException);
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "dbhar3"));
}

// A commit that has returned survives a power cut right after it. "synchronous = full" is not enough:
// the journal's deletion, which commits, is not synced in its folder, so the journal may come back and
// undo the commit; "extra", every durable connection's setting, syncs the folder.
TEST_F(SqliteTest, ACommitThatReturnedSurvivesAPowerCut) {
    {
        TSqliteDatabase db("dbhar3", TSqliteDatabase::CreateWhenMissing);
        db.Execute("create table FDEKONT (THINC integer)");
    }
    const struct {
        const char* setting;
        testsupport::Cut cut;
        const char* kept;
    } cases[] = {{"", testsupport::Cut::LoseAll, "1"},      {"", testsupport::Cut::LoseSome, "1"},
                 {"extra", testsupport::Cut::LoseAll, "1"}, {"extra", testsupport::Cut::LoseSome, "1"},
                 {"full", testsupport::Cut::LoseAll, "0"}};
    for (const auto& c : cases) {
        const char* const setting = c.setting;
        const testsupport::Cut cut = c.cut;
        const char* const kept = c.kept;
        SCOPED_TRACE(std::string(setting) + (cut == testsupport::Cut::LoseAll ? ", all lost" : ", some lost"));
        {
            {
                TSqliteDatabase db("dbhar3");
                db.Execute("delete from FDEKONT");
            }
            testsupport::RunCutAt(
                0,
                [&] {
                    TSqliteDatabase db("dbhar3");
                    if (*setting) db.Execute(std::string("pragma synchronous = ") + setting);
                    db.Execute("insert into FDEKONT values (1)");
                },
                cut);
            TSqliteDatabase db("dbhar3");
            EXPECT_EQ(One(db, "select count(*) from FDEKONT"), kept);
        }
    }
}

TEST_F(SqliteTest, FileThatCannotBeOpenedNamesItself) {
    std::filesystem::create_directory(tmp_ / "adir");
    for (std::string name : {"\\NoFolder\\dbhar3", "adir", "Y:\\DCIM\\dbhar3.s3d"}) {
        try {
            TSqliteDatabase db(name);
            ADD_FAILURE() << "opened " << name;
        } catch (const ESqliteException& e) {
            EXPECT_EQ(std::string(e.what()), "Failed to open database \"" + name + "\"");
        }
    }
}

TEST_F(SqliteTest, FieldsAsTextAndNumbers) {
    TSqliteDatabase db("t.db", TSqliteDatabase::CreateWhenMissing);
    db.Execute("create table T (A varchar(10), B double precision, C Integer)");
    db.Execute("insert into T values (NULL, 12.5, 9000000000)");
    std::unique_ptr<TSqliteQueryResults> q(db.Query("select A, B, C from T"));
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldAsText(0), "");
    EXPECT_EQ(q->FieldSize(0), 0);
    EXPECT_EQ(q->FieldAsText(1), "12.5");
    EXPECT_EQ(q->FieldSize(1), 4);
    EXPECT_EQ(q->FieldAsFloat(1), 12.5);
    EXPECT_EQ(q->FieldAsInteger(2), 9000000000LL);
    EXPECT_EQ(q->FieldAsText(2), "9000000000");
    EXPECT_TRUE(q->Next());
    EXPECT_TRUE(q->Eof());
}

// Columns read by name, in any order and any case, from both kinds of statement: every row gives each
// name its own column, also when the names are asked in another order than at the first row; a name the
// statement does not have raises, naming it and the statement.
TEST_F(SqliteTest, ColumnsByName) {
    TSqliteDatabase db("t.db", TSqliteDatabase::CreateWhenMissing);
    db.Execute("create table T (A text, B double precision, C integer)");
    db.Execute("insert into T values ('x', 1.5, 1), ('y', '12abc', 2), ('z', 'abc', 3)");
    std::unique_ptr<TSqliteQueryResults> q(db.Query("select a, B, c from T order by C"));
    std::string seen;
    for (int row = 0; !q->Eof(); q->Next(), ++row) {
        if (row == 1) seen += std::to_string(q->Integer("C")) + q->Text("a") + " ";
        seen += q->Text("A") + std::to_string(q->Integer("c")) + ":" + text::FormatFloat("0.0", q->Float("b")) + " ";
    }
    EXPECT_EQ(seen, "x1:1.5 2y y2:12.0 z3:0.0 ");
    try {
        q.reset(db.Query("select A from T"));
        q->Text("AA");
        ADD_FAILURE() << "a column the statement does not have was read";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "no column \"AA\" in the statement: select A from T");
    }
    TSqliteStatement s(db, "select C, B from T where C >= ?");
    s.BindInteger(1, 2);
    s.RunChecked();
    EXPECT_EQ(s.Integer("c"), 2);
    EXPECT_EQ(s.Size("B"), 5);
    EXPECT_THROW(s.Float("A"), std::logic_error);
}

TEST_F(SqliteTest, Windows1254BytesRoundTripUnchanged) {
    const std::string name = "\xDD\xDE\xD0\xDC\xD6\xC7 \xFD\xFE\xF0\xFC\xF6\xE7 O'Brien";  // İŞĞÜÖÇ ışğüöç in 1254
    {
        TSqliteDatabase db("t.db", TSqliteDatabase::CreateWhenMissing);
        db.Execute("create table HPLAN (MREF Integer not null, MHES1 varchar(80), primary key (MREF))");
        db.Execute("insert into HPLAN (MREF, MHES1) values (1, " + SqlQuote(name) + ")");
    }
    TSqliteDatabase db("T.DB");
    TSqliteQueryResults q(db, "select MHES1, length(cast(MHES1 as blob)) from HPLAN");
    EXPECT_EQ(q.FieldAsText(0), name);
    EXPECT_EQ(q.FieldAsText(1), std::to_string(name.size()));
}

TEST_F(SqliteTest, QueryThatMatchesNothingIsAtItsEndAtOnce) {
    TSqliteDatabase db("t.db", TSqliteDatabase::CreateWhenMissing);
    db.Execute("create table T (A Integer)");
    TSqliteQueryResults q(db, "select A from T where A = 1");
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Next());
}

TEST_F(SqliteTest, FailureWhileRunningIsNotReportedAndTheNextStatementRuns) {
    TSqliteDatabase db("t.db", TSqliteDatabase::CreateWhenMissing);
    db.Execute("create table FDEKONT (THINC Integer not null, THTUT double precision default 0, primary key (THINC))");
    db.Execute("insert into FDEKONT (THINC, THTUT) values (1, 10)");
    EXPECT_NO_THROW(db.Execute("insert into FDEKONT (THINC, THTUT) values (1, 99)"));  // duplicate key
    db.Execute("insert into FDEKONT (THINC, THTUT) values (7, 20)");
    EXPECT_EQ(One(db, "select group_concat(THINC || '=' || THTUT, ' ') from FDEKONT"), "1=10.0 7=20.0");
}

TEST_F(SqliteTest, StatementThatCannotBePreparedRaisesWithTheStatement) {
    TSqliteDatabase db("t.db", TSqliteDatabase::CreateWhenMissing);
    const std::string create = "Create table PARAM (PRKEY Integer not null, primary key (PRKEY));";
    db.Execute(create);
    try {
        db.Execute(create);
        FAIL() << "no error";
    } catch (const ESqliteException& e) {
        EXPECT_EQ(std::string(e.what()), "Error: table PARAM already exists\r\n\r\n" + create);
    }
    try {
        TSqliteQueryResults q(db, "select NOPE from PARAM");
        FAIL() << "no error";
    } catch (const ESqliteException& e) {
        EXPECT_EQ(std::string(e.what()), "Error: no such column: NOPE\r\n\r\nselect NOPE from PARAM");
    }
    db.Execute("insert into PARAM values (1)");  // the object is still usable
    EXPECT_EQ(One(db, "select count(*) from PARAM"), "1");
}

TEST_F(SqliteTest, CommitAfterAnInsertKeepsTheRow) {
    {
        TSqliteDatabase db("dbhar3", TSqliteDatabase::CreateWhenMissing);
        db.Execute("create table T (A Integer)");
        db.Execute("insert into T values (5)");
        EXPECT_NO_THROW(db.Commit());  // outside a transaction: SQLite refuses, nothing is reported
    }
    TSqliteDatabase db("dbhar3");
    EXPECT_EQ(One(db, "select A from T"), "5");
}

TEST_F(SqliteTest, StepThatFailsEndsTheRowsAndRaises) {
    TSqliteDatabase db("t.db", TSqliteDatabase::CreateWhenMissing);
    db.Execute("create table T (K Integer, X Integer)");
    db.Execute("insert into T values (1, -5)");
    db.Execute("insert into T values (2, -9223372036854775808)");  // abs() of it overflows at step time
    const std::string sql = "select abs(X) from T";  // a plain scan: each row is computed at its step
    TSqliteQueryResults q(db, sql);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldAsText(0), "5");
    try {
        q.Next();
        FAIL() << "no error";
    } catch (const ESqliteException& e) {
        EXPECT_EQ(std::string(e.what()), "Error: integer overflow\r\n\r\n" + sql);
    }
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Next());  // a reader's loop ends: no further step, no second error

    // Failing on the first row: the constructor raises.
    EXPECT_THROW(TSqliteQueryResults(db, "select abs(X) from T where K = 2"), ESqliteException);
}

// --- statements prepared once, run with bound values ------------------------------------------------

TEST_F(SqliteTest, BoundInsertRunsForEveryRowAndKeepsTheBytesAsBound) {
    TSqliteDatabase db("t.db", TSqliteDatabase::CreateWhenMissing);
    db.Execute("create table T (K Integer not null, A varchar(20), B double precision, C Integer, primary key (K))");
    const std::string odd("\xDD\xFE O'x; drop table T --\0z", 25);  // 1254 letters, a quote, a NUL byte
    {
        TSqliteStatement insert(db, "insert into T (K, A, B, C) values (?, ?, ?, ?)");
        for (int k = 1; k <= 3; ++k) {
            insert.BindInteger(1, k);
            insert.BindText(2, k == 1 ? odd : std::string("plain"));
            insert.BindFloat(3, k * 1.25);
            insert.BindInteger(4, 9000000000LL + k);
            EXPECT_EQ(insert.Run(), 101) << k;  // SQLITE_DONE
        }
    }
    TSqliteStatement read(db, "select A, B, C, length(cast(A as blob)) from T where K = ?");
    read.BindInteger(1, 1);
    ASSERT_EQ(read.Run(), 100);  // SQLITE_ROW
    EXPECT_EQ(read.FieldAsText(0), odd);
    EXPECT_EQ(read.FieldSize(0), 25);
    EXPECT_EQ(read.FieldAsText(3), "25");
    EXPECT_EQ(read.FieldAsFloat(1), 1.25);
    EXPECT_EQ(read.FieldAsInteger(2), 9000000001LL);
    EXPECT_TRUE(read.Next());
    EXPECT_TRUE(read.Eof());
    // The same statement again with another value: it starts from the beginning.
    read.BindInteger(1, 2);
    read.Run();
    ASSERT_FALSE(read.Eof());
    EXPECT_EQ(read.FieldAsText(0), "plain");
    EXPECT_EQ(read.FieldAsText(1), "2.5");
    read.BindInteger(1, 99);
    read.Run();
    EXPECT_TRUE(read.Eof());
}

TEST_F(SqliteTest, BoundInsertRefusedAsDuplicateChangesNothingAndTheStatementGoesOn) {
    TSqliteDatabase db("t.db", TSqliteDatabase::CreateWhenMissing);
    db.Execute("create table T (K Integer not null, A varchar(5), primary key (K))");
    const std::string sql = "insert into T (K, A) values (?, ?)";
    TSqliteStatement insert(db, sql);
    insert.BindInteger(1, 1);
    insert.BindText(2, "one");
    insert.RunChecked();
    insert.BindText(2, "again");
    EXPECT_EQ(insert.Run(), 19);  // SQLITE_CONSTRAINT: the caller skips the row
    try {
        insert.RunChecked();
        FAIL() << "no error";
    } catch (const ESqliteException& e) {
        EXPECT_EQ(std::string(e.what()), "Error: UNIQUE constraint failed: T.K\r\n\r\n" + sql);
    }
    insert.BindInteger(1, 2);
    insert.RunChecked();
    EXPECT_EQ(One(db, "select group_concat(K || '=' || A, ' ') from T"), "1=one 2=again");
    EXPECT_THROW(insert.BindInteger(3, 0), ESqliteException);  // no third value in the statement
    EXPECT_THROW(TSqliteStatement(db, "insert into NOPE values (?)"), ESqliteException);
}

TEST_F(SqliteTest, KeptStatementLetsAnotherConnectionWriteOnceReset) {
    TSqliteDatabase db("t.db", TSqliteDatabase::CreateWhenMissing);
    db.Execute("create table T (K Integer)");
    db.Execute("insert into T values (1)");
    db.Execute("insert into T values (2)");
    TSqliteStatement read(db, "select K from T");
    read.Run();
    ASSERT_FALSE(read.Eof());  // a row is pending: the file is being read
    read.Reset();
    EXPECT_TRUE(read.Eof());
    TSqliteDatabase other("t.db");
    TSqliteStatement insert(other, "insert into T values (3)");
    EXPECT_EQ(insert.Run(), 101);  // SQLITE_DONE, not SQLITE_BUSY
    read.Run();
    int rows = 0;
    for (; !read.Eof(); read.Next()) ++rows;
    EXPECT_EQ(rows, 3);
}

TEST(SqlQuote, QuotesCannotLeaveTheLiteral) {
    EXPECT_EQ(SqlQuote("O'Brien"), "'O''Brien'");
    EXPECT_EQ(SqlQuote(""), "''");
    EXPECT_EQ(SqlQuote("''"), "''''''");

    testsupport::TempDir tmp;
    TSqliteDatabase db((tmp / "t.db").string(), TSqliteDatabase::CreateWhenMissing);
    db.Execute("create table HPLAN (MHES1 varchar(80))");
    for (std::string hostile : {std::string("x'); drop table HPLAN; --"), std::string("a'||'b"), std::string("\\'")}) {
        db.Execute("insert into HPLAN values (" + SqlQuote(hostile) + ")");
        TSqliteQueryResults q(db, "select MHES1 from HPLAN where MHES1 = " + SqlQuote(hostile));
        ASSERT_FALSE(q.Eof()) << hostile;
        EXPECT_EQ(q.FieldAsText(0), hostile);
    }
    // A NUL would end the statement inside the literal ("unrecognized token"): it is dropped.
    const std::string withNul("AB\0'C", 5);
    EXPECT_EQ(SqlQuote(withNul), "'AB''C'");
    db.Execute("insert into HPLAN values (" + SqlQuote(withNul) + ")");
    TSqliteQueryResults q(db, "select count(*) from HPLAN where MHES1 = 'AB''C'");
    EXPECT_EQ(q.FieldAsText(0), "1");
}

TEST(SqlNumber, PointNoGroupingNoExponentFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},          {-0.001, "-0.001"},      {1234567.89, "1234567.89"}, {0.1 + 0.2, "0.3"},
        {2.345, "2.345"},        {100, "100"},            {0.0000001, "0.0000001"},   {-1.5e-9, "-0.0000000015"},
        {1e20, "100000000000000000000"}, {123456789012.345, "123456789012.345"}, {-0.0, "0"},
        {std::nan(""), "0"},     {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(SqlNumber(c.value), c.text) << c.text;
    EXPECT_EQ(SqlInt(-9000000000LL), "-9000000000");
}
