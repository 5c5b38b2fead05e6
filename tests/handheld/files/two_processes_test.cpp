// Two programs on the terminal's files at the same moment: a second instance caught in the middle of its
// own store holds both files; a store waits for it instead of failing, and both are kept.
#include <unistd.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/sqlite/sqlite_database.h"
#include "tests/handheld/collections/collections_fixture.h"
#include "tests/handheld/files/sale_entry.h"
#include "tests/support/kill_walk.h"
#include "tests/support/lock_waits.h"

namespace collections_test {
namespace {

using TwoProcesses = CollectionsTest;

std::set<std::string> Numbers(const std::string& file) {
    std::set<std::string> v;
    TSqliteDatabase db(file);
    TSqliteQueryResults q(db, "select FINIRS||' '||(select count(*) from FHAR where FIRSNO=FINIRS) from FHARIN");
    for (; !q.Eof(); q.Next()) v.insert(q.FieldAsText(0));
    return v;
}

TEST_F(TwoProcesses, AStoreWaitsForTheOtherProgramsStoreAndBothAreKept) {
    d.OnModal([&](ui::Form& form) {
        files_test::EnterSale(d, form, "ABC123", "2");
        const std::string number = form.Find<ui::Edit>("ef1").Text();

        // The handshake: the other program says when it holds both files (`holding`), and waits there until
        // this program's store has met its lock and waits for it (`waiting`).
        int holding[2], waiting[2];
        ASSERT_EQ(::pipe(holding), 0);
        ASSERT_EQ(::pipe(waiting), 0);
        // The other program stores its own document (another number) and stops before its first write,
        // with both files locked for its transaction.
        testsupport::ChildRun other(
            1,
            [&] {
                d.Retype(form.Find<ui::Edit>("ef1"), "777");
                d.Click(form.Find<ui::Button>("BUT_KAYIT"));
                d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
            },
            [&] {
                ::close(waiting[1]);  // this program's own copy: the read below ends when the other closes its
                (void)!::write(holding[1], "x", 1);
                char go = 0;
                (void)!::read(waiting[0], &go, 1);
            });
        ::close(holding[1]);  // a child that never gets there ends the read below
        ::close(waiting[0]);
        char c = 0;
        ASSERT_EQ(::read(holding[0], &c, 1), 1) << "the other program never began to write";
        ::close(holding[0]);

        {
            // At this program's first wait for the lock the other goes on and ends its store; the other
            // goes on in any case once this end is closed, also when a click below fails.
            struct Release {
                int fd;
                bool done = false;
                void Now() {
                    if (done) return;
                    (void)!::write(fd, "x", 1);
                    ::close(fd);
                    done = true;
                }
                ~Release() {
                    if (!done) ::close(fd);
                }
            } release{waiting[1]};
            bool waited = false;
            testsupport::LockWaits waits([&] {
                waited = true;
                release.Now();
            });
            d.Click(form.Find<ui::Button>("BUT_KAYIT"));
            d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
            EXPECT_TRUE(waited) << "the store never met the other program's lock";
        }
        EXPECT_FALSE(other.Wait().killed);

        const std::set<std::string> both{number + " 1", "777 1"};
        EXPECT_EQ(Numbers(kMaster), both);
        EXPECT_EQ(Numbers(kTrans), both);
        form.Close();
    });
    d.Click(*f->BUT_SATIS);
    ASSERT_EQ(d.PendingModals(), 0);
}

}  // namespace
}  // namespace collections_test
