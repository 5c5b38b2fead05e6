#include "common/sqlite/two_files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/files/file_ops.h"
#include "tests/common/sqlite/sqlite_fixture.h"
#include "tests/support/io_faults.h"
#include "tests/support/kill_walk.h"
#include "tests/support/temp_dir.h"

namespace {

class TwoFiles : public SqliteTest {
protected:
    void SetUp() override {
        SqliteTest::SetUp();
        for (const char* f : {"m", "t"}) {
            TSqliteDatabase db(f, TSqliteDatabase::CreateWhenMissing);
            db.Execute("create table FDEKONT (THINC Integer not null, primary key (THINC))");
        }
    }
    static std::string Count(const char* file) {
        TSqliteDatabase db(file);
        return One(db, "select count(*) from FDEKONT");
    }
    static void Insert(TwoFileTransaction& w, int key) {
        w.Write([&](const std::string& db) {
            return "insert into " + db + "FDEKONT values (" + std::to_string(key) + ")";
        });
    }
};

TEST_F(TwoFiles, MissingFileOrTableIsRefusedBeforeAnythingIsWrittenOrMade) {
    testsupport::WriteBytes(tmp_ / "empty", "");  // what an attach of a missing file used to leave
    const struct {
        const char* first;
        const char* second;
        const char* table;
        const char* message;
    } cases[] = {
        {"m", "gone", "FDEKONT", "Failed to open database \"gone\""},
        {"gone", "t", "FDEKONT", "Failed to open database \"gone\""},
        {"m", "empty", "FDEKONT", "Database \"empty\" has no table FDEKONT"},
        {"m", "t", "HPLAN", "Database \"m\" has no table HPLAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second + " " + c.table);
        try {
            TwoFileTransaction w(c.first, c.second, {c.table});
            ADD_FAILURE() << "began";
        } catch (const ESqliteException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_FALSE(std::filesystem::exists(tmp_ / "gone"));
        EXPECT_EQ(std::filesystem::file_size(tmp_ / "empty"), 0u);
    }
}

TEST_F(TwoFiles, BothFilesCommitThroughASuperJournal) {
    // The step names of the counting VFS show what the commit writes: a super-journal beside the first
    // file, which SQLite writes only when neither file runs with synchronous off.
    const testsupport::KilledRun run = testsupport::RunKilledAt(0, [] {
        TwoFileTransaction w("m", "t", {"FDEKONT"});
        Insert(w, 1);
        EXPECT_FALSE(w.Commit());
    });
    EXPECT_TRUE(std::any_of(run.names.begin(), run.names.end(),
                            [](const std::string& s) { return s.rfind("write m-mj", 0) == 0; }));
    EXPECT_EQ(Count("m"), "1");
    EXPECT_EQ(Count("t"), "1");

    // A file another program left in WAL mode takes its rollback journal back first.
    {
        TSqliteDatabase db("t");
        EXPECT_EQ(One(db, "pragma journal_mode = wal"), "wal");
    }
    {
        TwoFileTransaction w("m", "t", {"FDEKONT"});
        EXPECT_EQ(One(w.First(), "pragma main.synchronous"), "3");
        EXPECT_EQ(One(w.First(), "pragma har.synchronous"), "3");
        EXPECT_EQ(One(w.First(), "pragma har.journal_mode"), "delete");
        Insert(w, 2);
    }  // not committed: rolled back in both
    EXPECT_EQ(Count("m"), "1");
    EXPECT_EQ(Count("t"), "1");
}

// SQLite reports a commit failed when its last step fails, the deletion of the super-journal that commits
// both files or the folder's sync after it; what the files hold decides what the caller is told. The
// deletions of the journals after it decide nothing. A write of the second file refused from its last
// on leaves both files written (their change counters raised) and their journals to roll them back at the
// next open: not kept.
TEST_F(TwoFiles, ACommitReportedFailedAtItsEndIsWhatTheFilesHold) {
    enum Outcome { Clean, KeptWithError, Raised };
    struct Case {
        testsupport::Fault fault;
        const char* on;  // the call's file, as the fault plan names it: its first call of the kind, or its last
        Outcome outcome;
        const char* rows;  // in each file afterwards
    } cases[] = {
        {{files::IoCall::Sync, EIO, false}, "* (after deleting m-mj*)", KeptWithError, "1"},
        {{files::IoCall::Sync, ENOSPC, true}, "* (after deleting m-mj*)", KeptWithError, "1"},
        // A folder SQLite could not open after the deletion is synced once more; one that stays shut is said.
        {{files::IoCall::Open, EIO, false}, "* (after deleting m-mj*)", Clean, "1"},
        {{files::IoCall::Open, EIO, true}, "* (after deleting m-mj*)", KeptWithError, "1"},
        {{files::IoCall::Delete, EIO, false}, "m-mj*", Raised, "0"},
        {{files::IoCall::Delete, EIO, true}, "m-mj*", Raised, "0"},
        {{files::IoCall::Sync, EIO, false}, "* (after deleting t-journal)", Clean, "1"},
        {{files::IoCall::Sync, EIO, false}, "t", Raised, "0"},
        {{files::IoCall::Sync, EIO, true}, "t", Raised, "0"},
        {{files::IoCall::Write, ENOSPC, true}, "last t", Raised, "0"},
        {{files::IoCall::Write, EIO, true}, "last t", Raised, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::Describe(c.fault) + " on " + c.on);
        const auto empty = [] {
            for (const char* f : {"m", "t"}) {
                TSqliteDatabase db(f);
                db.Execute("delete from FDEKONT");
            }
        };
        const std::filesystem::path said = tmp_ / "said";
        const auto work = [&] {
            std::string outcome;
            try {
                TwoFileTransaction w("m", "t", {"FDEKONT"});
                Insert(w, 1);
                outcome = w.Commit() ? "kept with an error" : "clean";
            } catch (const ESqliteException&) {
                outcome = "raised";
            }
            testsupport::WriteBytes(said, outcome);
        };
        empty();
        const bool lastOne = std::string(c.on).rfind("last ", 0) == 0;
        const std::string on = lastOne ? c.on + 5 : c.on;
        int at = 0, n = 0;
        for (const testsupport::FaultCall& call : testsupport::RunWithFault(c.fault, 0, work).every)
            if (call.call == c.fault.call && ++n &&
                files::MatchesMask(std::filesystem::path(call.path).filename().string(), on) && (at == 0 || lastOne))
                at = n;
        ASSERT_GT(at, 0);
        empty();
        const testsupport::FaultRun run = testsupport::RunWithFault(c.fault, at, work);
        EXPECT_TRUE(run.fired && run.ended) << run.how;
        const char* const names[] = {"clean", "kept with an error", "raised"};
        EXPECT_EQ(testsupport::ReadBytes(said), names[c.outcome]);
        // As the next start finds them.
        EXPECT_EQ(Count("m"), c.rows);
        EXPECT_EQ(Count("t"), c.rows);
    }
}

}  // namespace
