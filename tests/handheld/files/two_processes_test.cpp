// Two programs on the terminal's files at the same moment: a second instance caught in the middle of its
// own store holds both files; a store now waits for it instead of failing, and both are kept.
#include <unistd.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/sqlite/sqlite_database.h"
#include "tests/handheld/collections/collections_fixture.h"
#include "tests/handheld/files/sale_entry.h"
#include "tests/support/kill_walk.h"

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

        int paused[2];
        ASSERT_EQ(::pipe(paused), 0);
        // The other program stores its own document (another number) and stops for a moment before its
        // first write, with both files locked for its transaction.
        testsupport::ChildRun other(
            1,
            [&] {
                d.Retype(form.Find<ui::Edit>("ef1"), "777");
                d.Click(form.Find<ui::Button>("BUT_KAYIT"));
                d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
            },
            [&] {
                (void)!::write(paused[1], "x", 1);
                ::usleep(300 * 1000);
            });
        ::close(paused[1]);  // a child that never gets there ends the read below
        char c = 0;
        ASSERT_EQ(::read(paused[0], &c, 1), 1) << "the other program never began to write";

        d.Click(form.Find<ui::Button>("BUT_KAYIT"));
        d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
        EXPECT_FALSE(other.Wait().killed);
        ::close(paused[0]);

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
