// Storage of collections in both handheld files, through the collections form as the salesman uses it.
#include <filesystem>
#include <memory>
#include <string>

#include "common/sqlite/sqlite_database.h"

#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "tests/handheld/collections/collections_fixture.h"
#include "tests/support/busy_timeout.h"

using text::W;

namespace collections_test {
namespace {

class CollectionRecord : public CollectionsTest {
protected:
    // A new collection of 10 for the customer, saved ("Kaydet", "EVET") inside the open form.
    void SaveNewCollection(const std::string& customer) {
        ChooseCustomer(customer);
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Type(Tey(4), "10");
        Save();
    }
};

TEST_F(CollectionRecord, FirstCollectionOfTheDayGoesIntoBothFilesWithEveryValueAndReachesTheSendFile) {
    f->PlotTXT->SetText(" R12 ");
    InForm([&](ui::Form&) {
        ChooseCustomer("120.03");  // DAG'IN YERI, made on the terminal
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(Tey(3).Text(), "1");
        d.Type(Tey(4), "1250.5");
        d.Choose(C<ui::ComboBox>("CTIP"), W("Çek"));
        d.Retype(C<ui::ComboBox>("CVADE1"), "5");
        d.Retype(C<ui::ComboBox>("CVADE2"), "3");
        d.Retype(C<ui::ComboBox>("CVADE3"), "10");
        d.Type(Tey(5), "30");
        d.Type(Tey(6), "Ali'nin ceki");
        d.Click(C<ui::RadioButton>("RB_P"));
        Save();
        EXPECT_TRUE(C<ui::Panel>("PAN_MUSTERI").IsShowing());
    });
    for (const char* file : {kMaster, kTrans}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Rows(file), 1);
        EXPECT_EQ(Col(file, 1, "THNO"), "1");
        EXPECT_EQ(Col(file, 1, "THMKOD"), "120.03");
        EXPECT_EQ(Col(file, 1, "THMREF"), "12");
        EXPECT_EQ(Col(file, 1, "THMAD"), "DAG'IN YERI = R12");
        EXPECT_EQ(Col(file, 1, "THTAR"), "07.03.2026");
        EXPECT_EQ(Col(file, 1, "THTUT"), "1250.5");
        EXPECT_EQ(Col(file, 1, "THTIP"), "2");
        EXPECT_EQ(Col(file, 1, "THVADE"), "05.03.2026");  // a year of two digits comes from the working date
        EXPECT_EQ(Col(file, 1, "THVGUN"), "30");
        EXPECT_EQ(Col(file, 1, "THACIK"), "Ali'nin ceki");
        EXPECT_EQ(Col(file, 1, "THACIK2"), "10:30");
        EXPECT_EQ(Col(file, 1, "THBANNO"), "0");
        EXPECT_EQ(Col(file, 1, "THBANAD"), "");
        EXPECT_EQ(Col(file, 1, "THYENES"), "1");
        EXPECT_EQ(Col(file, 1, "THTIP2"), "2");
    }
    EXPECT_EQ(f->PlotTXT->Text(), "");  // the route text served this opening only
    int tLines = 0;
    for (const std::string& l : Lines("Vorka/db1.txt")) tLines += l.starts_with("T");
    EXPECT_EQ(tLines, 1);
}

// "Yeni tahsilat" from a row of the collection list starts the next collection with the kind the last one
// had: a "P" collection is followed by another.
TEST_F(CollectionRecord, YeniTahsilatKeepsTheKindOfTheCollectionBefore) {
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Type(Tey(4), "10");
        d.Click(C<ui::RadioButton>("RB_P"));
        Save();
        d.Click(C<ui::Button>("BUT_ESKI"));
        ChooseCollection("1");
        d.Click(C<ui::Button>("BUT_YENITAH"));
        ASSERT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing());
        EXPECT_TRUE(C<ui::RadioButton>("RB_P").Checked());
        EXPECT_FALSE(C<ui::RadioButton>("RB_V").Checked());
        d.Type(Tey(4), "20");
        Save();
    });
    for (const char* file : {kMaster, kTrans}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Col(file, 2, "THTUT"), "20.0");
        EXPECT_EQ(Col(file, 2, "THMKOD"), "120.01");
        EXPECT_EQ(Col(file, 2, "THTIP2"), "2");
    }
}

TEST_F(CollectionRecord, AStoredCollectionKeepsItsFirstSaveTimeAndDisappearsFromBothFilesWhenEmptied) {
    ExecBoth("insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMREF, THMAD, THTAR, THVADE, THVGUN, THACIK, "
             "THACIK2, THBANNO, THBANAD, THYENES, THTIP2) values (4, 7, 0, 40, '120.01', 10, 'KEMAL OZ BAKKAL', "
             "'07.03.2026', '07.03.2026', 0, '', '09:05', 0, '', 5, 1)");
    clock->now = text::DateTime{2026, 3, 7, 14, 30, 0, 0};
    InForm([&](ui::Form&) {
        d.Click(C<ui::Button>("BUT_ESKI"));
        ChooseCollection("4");
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        EXPECT_EQ(Tey(3).Text(), "7");
        EXPECT_EQ(Tey(4).Text(), "40.00");  // shown as the amount edit shows amounts
        d.Retype(Tey(4), "45.25");
        Save();
        ASSERT_TRUE(C<ui::Panel>("PAN_TAHLISTE").IsShowing());
        EXPECT_EQ(C<ui::ListView>("LV_TAHLISTE").Cell(0, 2), "45.25");
    });
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Col(file, 4, "THTUT"), "45.25") << file;
        EXPECT_EQ(Col(file, 4, "THACIK2"), "09:05") << file;
        EXPECT_EQ(Col(file, 4, "THYENES"), "5") << file;  // the form leaves it as stored
        EXPECT_EQ(Col(file, 4, "THNO"), "7") << file;
    }
    InForm([&](ui::Form&) {
        d.Click(C<ui::Button>("BUT_ESKI"));
        ChooseCollection("4");
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        d.Retype(Tey(4), "");
        d.PressKey(ui::VK_BACK);
        ASSERT_EQ(Tey(4).Text(), "");
        Save();
    });
    EXPECT_EQ(Rows(kMaster), 0);
    EXPECT_EQ(Rows(kTrans), 0);
}

TEST_F(CollectionRecord, ACancelledStoredCollectionLeavesBothFilesAndCannotBeOpenedAgain) {
    ExecBoth("insert into FDEKONT (THINC, THNO, THTUT, THMKOD, THMREF) values (3, 3, 25, '120.01', 10)");
    ExecBoth("insert into FDEKONT (THINC, THNO, THTUT, THMKOD, THMREF) values (6, 6, 60, '120.02', 11)");
    InForm([&](ui::Form&) {
        d.Click(C<ui::Button>("BUT_ESKI"));
        ChooseCollection("3");
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        d.Click(C<ui::Button>("TBUT_IPTAL"));
        EXPECT_EQ(C<ui::Label>("LONAY").Caption(), "!!  TAHSiLAT  iPTAL  ?");
        d.Click(C<ui::Button>("TBUT_EVET"));
        ASSERT_TRUE(C<ui::Panel>("PAN_TAHLISTE").IsShowing());
        // Without a new choice there is no collection to open: a save of the deleted one would update no row.
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        EXPECT_TRUE(C<ui::Panel>("PAN_TAHLISTE").IsShowing());
        EXPECT_FALSE(C<ui::Panel>("PAN_TAH").IsShowing());
    });
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Rows(file), 1) << file;
        EXPECT_EQ(Col(file, 3, "THTUT"), "<none>") << file;
        EXPECT_EQ(Col(file, 6, "THTUT"), "60.0") << file;
    }
}

// The day's only collection, sent once and then cancelled: closing the form takes the send file away, so
// the upload client does not send the cancelled collection.
TEST_F(CollectionRecord, CancellingTheDaysLastCollectionRemovesTheSendFile) {
    InForm([&](ui::Form&) { SaveNewCollection("120.01"); });
    ASSERT_EQ(Lines("Vorka/db1.txt").size(), 2u);  // "R01:" and the collection
    InForm([&](ui::Form&) {
        d.Click(C<ui::Button>("BUT_ESKI"));
        ChooseCollection("1");
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        d.Click(C<ui::Button>("TBUT_IPTAL"));
        d.Click(C<ui::Button>("TBUT_EVET"));
    });
    EXPECT_EQ(Rows(kTrans), 0);
    EXPECT_FALSE(std::filesystem::exists(T("Vorka/db1.txt")));
}

TEST_F(CollectionRecord, ANewCollectionWithoutAnAmountSaysSoAndStaysNorDoesCancellingOneDeleteAnything) {
    ExecBoth("insert into FDEKONT (THINC, THNO, THTUT, THMKOD) values (1, 1, 5, '120.01')");
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(Tey(3).Text(), "2");
        // "Kaydet" with the amount empty asks nothing: it says the amount is missing and stays on the entry.
        d.ExpectMessage("TUTAR GIRILMEDI");
        d.Click(C<ui::Button>("TBUT_KAYDET"));
        EXPECT_FALSE(C<ui::Panel>("PAN_ONAY").IsShowing());
        EXPECT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing());
        EXPECT_TRUE(Tey(4).Focused());
        // While the question (asked by F5 in it) shows, the keys reach its answers, not the amount.
        d.Type(Tey(4), "12");
        d.PressKey(Tey(4), ui::VK_F5);
        ASSERT_TRUE(C<ui::Panel>("PAN_ONAY").IsShowing());
        EXPECT_TRUE(C<ui::Button>("TBUT_EVET").Focused());
        d.PressKey(ui::VK_BACK);
        EXPECT_EQ(Tey(4).Text(), "12.00");
        // An amount gone empty under the question (only code can empty it now: a tap on the amount
        // closes the question): "EVET" says the amount is missing and stays.
        Tey(4).SetText("");
        d.ExpectMessage("TUTAR GIRILMEDI");
        d.Click(C<ui::Button>("TBUT_EVET"));
        EXPECT_FALSE(C<ui::Panel>("PAN_ONAY").IsShowing());
        EXPECT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing());
        EXPECT_EQ(Rows(kMaster), 1);
        // "GERİ" with nothing entered still leaves at once.
        d.Click(C<ui::Button>("TBUT_GERI"));
        EXPECT_TRUE(C<ui::Panel>("PAN_MUSTERI").IsShowing());
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Type(Tey(4), "12");
        d.Click(C<ui::Button>("TBUT_IPTAL"));
        d.Click(C<ui::Button>("TBUT_EVET"));
    });
    EXPECT_EQ(Rows(kMaster), 1);
    EXPECT_EQ(Rows(kTrans), 1);
}

TEST_F(CollectionRecord, ARecordNumberTheTransactionFileAlreadyHoldsIsNotReused) {
    // The transaction file holds a row the master-data file lost: max+1 of the master alone would collide.
    Exec(kMaster, "insert into FDEKONT (THINC, THNO, THTUT, THMKOD) values (2, 2, 5, '120.01')");
    Exec(kTrans, "insert into FDEKONT (THINC, THNO, THTUT, THMKOD) values (3, 3, 5, '120.01')");
    InForm([&](ui::Form&) {
        ChooseCustomer("120.02");
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Type(Tey(4), "10");
        Save();
    });
    EXPECT_EQ(Col(kMaster, 4, "THMKOD"), "120.02");
    EXPECT_EQ(Col(kTrans, 4, "THMKOD"), "120.02");
    EXPECT_EQ(Col(kTrans, 3, "THMKOD"), "120.01");
}

TEST_F(CollectionRecord, AWriteOneFileRefusesIsKeptInNeitherAndTheSalesmanIsTold) {
    Exec(kTrans, "create trigger dolu before insert on FDEKONT begin select raise(abort, 'disk full'); end");
    d.ExpectMessageContaining("KAYIT YAPILAMADI");
    InForm([&](ui::Form&) {
        SaveNewCollection("120.01");
        EXPECT_EQ(d.PendingMessages(), 0);
        EXPECT_EQ(Rows(kMaster), 0);
        EXPECT_EQ(Rows(kTrans), 0);
        // The refused collection stays on the screen with what was typed, to be saved once the file takes it.
        ASSERT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing());
        EXPECT_EQ(Tey(4).Text(), "10.00");
        EXPECT_EQ(Tey(4).SelText(), "10.00");
        Exec(kTrans, "drop trigger dolu");
        Save();
        EXPECT_TRUE(C<ui::Panel>("PAN_MUSTERI").IsShowing());
    });
    EXPECT_EQ(Rows(kMaster), 1);
    EXPECT_EQ(Rows(kTrans), 1);
}

TEST_F(CollectionRecord, ACommitTheTransactionFileRefusesKeepsItInNeitherUntilTheFileIsFree) {
    // A reader holds the transaction file past the wait for its lock: its writes are taken, its commit is
    // not.
    testsupport::ScopedBusyTimeout shortWait(50);
    auto reader = std::make_unique<TSqliteDatabase>(kTrans);
    reader->Execute("begin");
    std::unique_ptr<TSqliteQueryResults> held(reader->Query("select M1KEY from HSTOK"));
    ASSERT_FALSE(held->Eof());
    d.ExpectMessageContaining("KAYIT YAPILAMADI");
    InForm([&](ui::Form&) {
        SaveNewCollection("120.01");
        EXPECT_EQ(d.PendingMessages(), 0);
        EXPECT_EQ(Rows(kMaster), 0);
        held.reset();
        reader->Execute("rollback");
        reader.reset();
        EXPECT_EQ(Rows(kTrans), 0);
        // Nothing half-stored stands in the way: the same collection, still on the screen, is stored in both
        // once the file is free.
        Save();
    });
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Rows(file), 1) << file;
        EXPECT_EQ(Col(file, 1, "THTUT"), "10.0") << file;
    }
}


// The collection number follows the document number's rule: after the largest its column holds none is
// proposed (the wrapped -2147483648 was shown and stored), and a collection without one is not stored.
TEST_F(CollectionRecord, NoCollectionNumberFollowsTheLargestAndNoneIsStoredWithout) {
    ExecBoth("insert into FDEKONT (THINC, THNO, THTUT, THMKOD) values (1, 2147483647, 5, '120.01')");
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(Tey(3).Text(), "0");
        d.Type(Tey(4), "10");
        d.ExpectMessage("U Y A R I \r\n\r\nKAYIT NO >>  SIFIR ");
        d.Click(C<ui::Button>("TBUT_KAYDET"));
        EXPECT_FALSE(C<ui::Panel>("PAN_ONAY").IsShowing());
        EXPECT_TRUE(Tey(4).Focused());
    });
    EXPECT_EQ(Rows(kMaster), 1);
    EXPECT_EQ(Rows(kTrans), 1);
}

}  // namespace
}  // namespace collections_test
