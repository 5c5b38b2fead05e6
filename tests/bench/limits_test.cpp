// The checks that keep a benchmark's limit honest: a file digest and a row comparison that miss a
// difference would let a limit that does less work than the program pass as its equal.
#include "bench/limits.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "common/sqlite/sqlite_database.h"
#include "tests/support/business_db.h"
#include "tests/support/temp_dir.h"

namespace {

// A file of two tables made by the statements after the schema.
std::string MakeFile(const testsupport::TempDir& dir, const std::string& name, const std::string& rows) {
    const std::string file = (dir / name).string();
    TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
    bench::SqliteExec(db.Handle(), "create table T (a integer, b real, c text, d); create table U (k text)");
    bench::SqliteExec(db.Handle(), rows);
    return file;
}

const char* const kRows = "insert into T values (1, 2.5, 'x', 1), (2, NULL, '', 2); insert into U values ('k')";

TEST(Limits, DigestSeesEveryDifferenceOfRowsTypesAndOrder) {
    testsupport::TempDir dir;
    const bench::FileDigest base = bench::DigestOf(MakeFile(dir, "base", kRows));
    EXPECT_EQ(bench::Differences(base, bench::DigestOf(MakeFile(dir, "same", kRows))), "");

    const struct {
        const char* name;
        const char* rows;
        const char* differs;
    } cases[] = {
        {"value", "insert into T values (1, 2.5, 'y', 1), (2, NULL, '', 2); insert into U values ('k')", "T (2 rows against 2 rows)"},
        {"number as text", "insert into T values (1, 2.5, 'x', '1'), (2, NULL, '', 2); insert into U values ('k')", "T (2 rows against 2 rows)"},
        {"NULL as empty", "insert into T values (1, 2.5, 'x', 1), (2, '', '', 2); insert into U values ('k')", "T (2 rows against 2 rows)"},
        {"row order", "insert into T values (2, NULL, '', 2), (1, 2.5, 'x', 1); insert into U values ('k')", "T (2 rows against 2 rows)"},
        {"row missing", "insert into T values (1, 2.5, 'x', 1); insert into U values ('k')", "T (2 rows against 1 rows)"},
        {"other table", "insert into T values (1, 2.5, 'x', 1), (2, NULL, '', 2); insert into U values ('k'), ('l')", "U (1 rows against 2 rows)"},
        {"extra table", "insert into T values (1, 2.5, 'x', 1), (2, NULL, '', 2); insert into U values ('k'); create table V (v)",
         "V (no table against 0 rows)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bench::Differences(base, bench::DigestOf(MakeFile(dir, c.name, c.rows))), c.differs) << c.name;
}

TEST(Limits, RowsNotInComparesWholeRows) {
    testsupport::BusinessDb a("", false), b("", false);
    for (testsupport::BusinessDb* db : {&a, &b})
        db->Execute("Create table LT (k int primary key, d double, t varchar(20), n int null)");
    a.Execute("Insert into LT values (1, 0.1, 'x', NULL), (2, 1e-9, 'y', 5), (3, 7, 'z', NULL)");
    b.Execute("Insert into LT values (1, 0.1, 'x', NULL), (2, 1e-9, 'y', 5)");
    bench::RawServer s(a.Name());
    EXPECT_EQ(bench::RowsNotIn(s, a.Name(), b.Name(), "LT"), 1);  // the extra row
    EXPECT_EQ(bench::RowsNotIn(s, b.Name(), a.Name(), "LT"), 0);  // NULL matches NULL
    b.Execute("Update LT set d=0.1000000001 where k=1");
    EXPECT_EQ(bench::RowsNotIn(s, a.Name(), b.Name(), "LT"), 2);
    EXPECT_EQ(bench::RowsNotIn(s, b.Name(), a.Name(), "LT"), 1);
    const std::vector<std::string> tables = bench::TablesOf(s, a.Name());
    EXPECT_NE(std::find(tables.begin(), tables.end(), "lt"), tables.end());
}

TEST(Limits, ServerStreamsWhatItIsSent) {
    testsupport::BusinessDb db("", false);
    bench::RawServer s(db.Name());
    // Quotes, backslashes, a NUL byte and letters beyond ASCII come back as they went.
    const std::string hostile = std::string("a'b\\c\"d") + '\0' + "e \xC5\x9E\xC4\x9E";
    std::string back;
    const bench::Tally t = s.Read("Select " + s.Quote(hostile) + " union all Select NULL",
                                  [&](char** f, const unsigned long* n, unsigned) {
                                      if (f[0]) back.assign(f[0], n[0]);
                                  });
    EXPECT_EQ(back, hostile);
    EXPECT_EQ(t.rows, 2);
    EXPECT_EQ(t.bytes, static_cast<long long>(hostile.size()));
    EXPECT_EQ(s.Statements(), 1);
    EXPECT_THROW(s.Read("Select nothing from nowhere"), std::runtime_error);
}

}  // namespace
