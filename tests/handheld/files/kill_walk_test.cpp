// A document, a collection and a new customer stored through the real forms, with the program killed (as
// kill -9) before each file step of the store in turn: whatever step it dies at, the next start finds the
// change in both files or in neither, and both files sound. The same with the power cut instead (the
// PowerCutWalk cases), and right after the store: a store the salesman was told of is on the disk.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/handheld/collections/collections_fixture.h"
#include "tests/handheld/files/sale_entry.h"
#include "tests/support/kill_walk.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_files.h"

namespace collections_test {
namespace {

namespace fs = std::filesystem;
using testsupport::KillPointInfo;

class KillWalk : public CollectionsTest {
protected:
    fs::path Folder() const { return T("Vorka"); }
    fs::path Master() const { return Folder() / "dbvorka1"; }
    fs::path Trans() const { return Folder() / "dbhar1"; }

    // The two files as they are now: what every kill point starts from.
    void Keep() {
        master_ = testsupport::ReadBytes(Master());
        trans_ = testsupport::ReadBytes(Trans());
        ASSERT_FALSE(master_.empty());
        ASSERT_FALSE(trans_.empty());
        ASSERT_TRUE(Leftovers().empty());
    }
    void PutBack() {
        for (const std::string& name : Leftovers()) fs::remove(Folder() / name);
        testsupport::WriteBytes(Master(), master_);
        testsupport::WriteBytes(Trans(), trans_);
    }
    // Journals and super-journals beside the two files.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(Folder())) {
            const std::string name = e.path().filename().string();
            if (name.find("-journal") != std::string::npos || name.find("-mj") != std::string::npos) v.push_back(name);
        }
        return v;
    }

    // Opens both files as the next start of the program does (a hot journal is rolled back or finished
    // here), checks that they are sound and hold the same rows; the count of `counted` rows.
    long long ExpectBothOrNeither(const KillPointInfo& k, const std::string& counted) {
        SCOPED_TRACE("killed before step " + std::to_string(k.n) + ": " + k.name);
        const fs::path files[2] = {Trans(), Master()};  // the send file's source first, as the menu reads it
        long long count[2] = {-1, -1};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(testsupport::IntegrityCheck(files[i]), "ok") << files[i];
            count[i] = std::stoll(testsupport::Scalar(files[i], "select count(*) from " + counted));
        }
        for (const std::string& t : testsupport::kTerminalWrittenTables)
            EXPECT_EQ(testsupport::TableRows(files[0], t), testsupport::TableRows(files[1], t))
                << t << " differs between the two files";
        EXPECT_EQ(count[0], count[1]);
        if (!k.killed) {
            EXPECT_EQ(count[0], 1) << "the store that ran to its end";
        }
        return count[0];
    }

    // Walks every step of work (with a power cut, a sample of them); each outcome (stored, not stored)
    // must occur, so the walk passes the commit point.
    void Walk(const std::string& what, const std::function<void()>& work, const std::string& counted,
              const std::function<void(bool stored)>& also = {}, testsupport::Cut cut = testsupport::Cut::Kill) {
        Keep();
        int stored = 0, lost = 0;
        const int steps = testsupport::WalkKillPoints(
            [&] { PutBack(); }, work,
            [&](const KillPointInfo& k) {
                const bool in = ExpectBothOrNeither(k, counted) == 1;
                (in ? stored : lost) += 1;
                if (also) {
                    SCOPED_TRACE("killed before step " + std::to_string(k.n) + ": " + k.name);
                    also(in);
                }
            },
            cut == testsupport::Cut::Kill ? testsupport::KillPointChoice{} : testsupport::SampleOfKillPoints(8, cut),
            cut);
        EXPECT_GT(steps, 10) << "the store's file steps were not counted";
        EXPECT_GT(lost, 0);
        EXPECT_GE(stored, 1);
        PutBack();
        if (!HasFailure()) testsupport::ReportKillPoints(what, stored + lost, steps + 1, -1, cut);
    }

    // A sale stored on its confirmation, walked with each cut in turn.
    void StoreDocument(const std::vector<testsupport::Cut>& cuts) {
        d.OnModal([&](ui::Form& form) {
            files_test::EnterSale(d, form, "ABC123", "2");
            d.PressKey(ui::VK_F5);  // the document: the confirmation
            ASSERT_TRUE(form.Find<ui::Panel>("PAN_SATIS_ONAY").IsShowing());
            for (const testsupport::Cut cut : cuts)
                Walk("store of a document", [&] { d.Click(form.Find<ui::Button>("BUT_ONAY_EVET")); },
                     "FHARIN where (select count(*) from FHAR where FIRSNO=FINIRS and FSTKKOD='ABC123' and FMIK=2)=1",
                     [](bool stored) {
                         // The reserved stock is the master-data file's alone and goes with the document.
                         EXPECT_EQ(shell_test::Field(kMaster, "select S3MEVCUT4 from HSTOK where M1KEY='ABC123'"),
                                   stored ? "2.0" : "0.0");
                     },
                     cut);
            form.Close();
        });
        d.Click(*f->BUT_SATIS);
        ASSERT_EQ(d.PendingModals(), 0);
    }

    // A collection stored on its confirmation, walked with each cut in turn.
    void StoreCollection(const std::vector<testsupport::Cut>& cuts) {
        InForm([&](ui::Form&) {
            ChooseCustomer("120.01");
            d.Click(C<ui::Button>("BUT_YENI"));
            d.Type(Tey(4), "10");
            d.Click(C<ui::Button>("TBUT_KAYDET"));
            ASSERT_TRUE(C<ui::Panel>("PAN_ONAY").IsShowing());
            for (const testsupport::Cut cut : cuts)
                Walk("store of a collection", [&] { d.Click(C<ui::Button>("TBUT_EVET")); },
                     "FDEKONT where THMKOD='120.01' and THTUT=10", {}, cut);
            d.Click(C<ui::Button>("TBUT_HAYIR"));
        });
    }

    std::string master_, trans_;
};

class PowerCutWalk : public KillWalk {};

TEST_F(KillWalk, DocumentAndItsReservedStock) { StoreDocument({testsupport::Cut::Kill}); }
TEST_F(KillWalk, Collection) { StoreCollection({testsupport::Cut::Kill}); }
TEST_F(KillWalk, NewCustomer) {
    d.Click(*f->BUT_YENIMUS);
    d.Type(*f->ey1, "Y-01");
    d.Type(*f->ey2, "YENI MARKET");
    Walk("store of a new customer", [&] { d.Click(*f->BUT_MKAYDET); }, "HPLAN where M1KEY='Y-01' and MYENES=1");
}

TEST_F(PowerCutWalk, DocumentAndItsReservedStock) {
    StoreDocument({testsupport::Cut::LoseAll, testsupport::Cut::LoseSome});
}
TEST_F(PowerCutWalk, Collection) { StoreCollection({testsupport::Cut::LoseAll, testsupport::Cut::LoseSome}); }

// The walk proves the syncs matter: a power cut that takes no sync as made loses a stored collection.
TEST_F(PowerCutWalk, WithoutItsSyncsAStoreIsLost) {
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Type(Tey(4), "10");
        d.Click(C<ui::Button>("TBUT_KAYDET"));
        Keep();
        for (const bool synced : {true, false}) {
            SCOPED_TRACE(synced ? "with its syncs" : "without its syncs");
            testsupport::CutAsIfNothingSynced(!synced);
            PutBack();
            const testsupport::KilledRun run =
                testsupport::RunCutAt(0, [&] { d.Click(C<ui::Button>("TBUT_EVET")); }, testsupport::Cut::LoseAll);
            testsupport::CutAsIfNothingSynced(false);
            EXPECT_FALSE(run.killed);
            EXPECT_EQ(shell_test::Field(kTrans, "select count(*) from FDEKONT where THMKOD='120.01' and THTUT=10"),
                      synced ? "1" : "0");
        }
        PutBack();
        d.Click(C<ui::Button>("TBUT_HAYIR"));
    });
}

}  // namespace
}  // namespace collections_test
