// The collections panel of the sales screen as the salesman works it: the real sales form opened from a
// document, on real handheld files, through the test driver.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/collections/collection_entry.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/shell/program.h"
#include "tests/handheld/shell/started_day.h"
#include "platform/files/text_file.h"
#include "platform/text/encoding.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace {

const char* const kMaster = "\\Vorka\\dbvorka5";
const char* const kTrans = "\\Vorka\\dbhar5";

void Both(const std::string& sql) {
    for (const char* file : {kMaster, kTrans}) {
        TSqliteDatabase db(file);
        db.Execute(sql);
    }
}

// FDEKONT's rows of a file as "THINC|THNO|THMKOD|THMAD|THTUT|THTIP|THVADE|THVGUN|THACIK|THACIK2|THYENES|THTIP2".
std::vector<std::string> Rows(const std::string& file) {
    TSqliteDatabase db(file);
    TSqliteQueryResults q(db,
                          "select THINC, THNO, THMKOD, THMAD, THTUT, THTIP, THVADE, THVGUN, THACIK, THACIK2, "
                          "THYENES, THTIP2 from FDEKONT order by THINC");
    std::vector<std::string> rows;
    for (; !q.Eof(); q.Next()) {
        std::string r;
        for (int i = 0; i < 12; ++i) r += (i ? "|" : "") + q.FieldAsText(i);
        rows.push_back(r);
    }
    return rows;
}

// FDEKONT's bank columns of a file as "THBANNO|THBANAD".
std::vector<std::string> Bank(const std::string& file) {
    TSqliteDatabase db(file);
    TSqliteQueryResults q(db, "select THBANNO, THBANAD from FDEKONT order by THINC");
    std::vector<std::string> rows;
    for (; !q.Eof(); q.Next()) rows.push_back(q.FieldAsText(0) + "|" + q.FieldAsText(1));
    return rows;
}

// A terminal on 07.03.2026 for salesman 05: a customer with a balance of 250 and one without, and a
// document started for the first.
class SalesPanel : public ::testing::Test {
protected:
    SalesPanel() {
        clock->now = text::DateTime{2026, 3, 7, 9, 5, 0, 0};
        PreparePvorka();
        std::filesystem::create_directories(sides.Terminal() / "Vorka");
        for (const char* file : {kMaster, kTrans}) {
            TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
            RunTabloOlustur1(db);
            RunTabloOlus11(db);
        }
        Both("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MBORC, MALCK, MEFAT, MFIYSW, MYENES) values "
             "(10, '120.01', 'KEMAL OZ - BAKKAL', 10, 300, 50, 0, 1, 1), "
             "(11, '000.555', 'YILDIZ MARKET', 20, 0, 0, 0, 1, 0)");
        NewFvorka1(Fvorka1, nullptr);
        Fvorka1->AYAR.epdb = kMaster;
        Fvorka1->AYAR.epdb2 = kTrans;
        Fvorka1->AYAR.TALEPSW = 0;
        Fvorka1->SON.KOD = "";
        shell_test::StartedDay(Fvorka1->AYAR, "30");
        Fvorka1->AYAR.IRSNO = "7000";
        Fvorka1->PlotTXT->SetText("");
        Fvorka1->CPLAS->SetText("05");
    }
    ~SalesPanel() override {
        f.reset();
        delete Fvorka1;
        Fvorka1 = nullptr;
        ui::Application::Reset();
    }

    // Opens the sales form, starts a document for the customer of the list row and presses "Tah".
    TFvorka2& OpenPanel(int row = 0) {
        TFvorka2* p = nullptr;
        NewFvorka2(p, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
        f.reset(p);
        f->Form->Show();
        d.ClickRow(*f->LV_MUSTERI, row);
        d.Click(*f->BUT_YENI);
        d.Click(*f->BUT_TAH);
        EXPECT_TRUE(f->PAN_TAHSILAT->IsShowing());
        return *f;
    }
    void Save() {
        d.Click(*f->TAH->TBUT_KAYDET);
        d.Click(*f->TAH->TBUT_EVET);
    }
    // Three stored collections of the customer (keys 1 to 3) and one of the other customer (key 4).
    void StoreFour() {
        Both("insert into FDEKONT (THINC, THNO, THMKOD, THMAD, THTAR, THTUT, THTIP, THVADE, THVGUN, THACIK, "
             "THACIK2, THTIP2) values "
             "(1, 1, '120.01', 'KEMAL', '07.03.2026', 10, 0, '07.03.2026', 0, 'bir', '08:00', 1), "
             "(2, 2, '120.01', 'KEMAL', '07.03.2026', 20, 2, '15.04.2027', 30, 'iki', '08:10', 2), "
             "(3, 3, '120.01', 'KEMAL', '07.03.2026', 30, 1, '01.05.2026', 0, 'uc', '08:20', 1), "
             "(4, 4, '000.555', 'YILDIZ', '07.03.2026', 40, 0, '07.03.2026', 0, '', '08:30', 1)");
    }

    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    ui::testing::Driver d;
    std::unique_ptr<TFvorka2> f;
};

TEST_F(SalesPanel, TahOpensANewCollectionOfTheDocumentsCustomerAndGeriLeavesAtOnce) {
    StoreFour();
    TFvorka2& s = OpenPanel();
    EXPECT_FALSE(s.PAN_SATIS->IsShowing());
    EXPECT_EQ(s.TAH->Tey[1]->Text(), "120.01");
    EXPECT_EQ(s.TAH->Tey[2]->Text(), "KEMAL OZ - BAKKAL");
    EXPECT_EQ(s.TAH->Tey[3]->Text(), "5");  // max(THNO)+1 over every customer
    EXPECT_EQ(s.TAH->Teyt->Text(), "07.03.2026");
    EXPECT_EQ(s.TAH->CTIP->Text(), "Nakit");
    EXPECT_EQ(s.TAH->CVADE1->Text() + "." + s.TAH->CVADE2->Text() + "." + s.TAH->CVADE3->Text(), "7.3.2026");
    EXPECT_EQ(s.TAH->CVADE3->Items(), (std::vector<std::string>{"2026", "2027", "2028"}));
    EXPECT_TRUE(s.TAH->RB_V->Checked());
    EXPECT_TRUE(s.TAH->Tey[4]->Focused());
    EXPECT_FALSE(s.TAH->PAN_ONAY->IsShowing());

    d.Click(*s.TAH->TBUT_GERI);  // nothing typed: no question
    EXPECT_FALSE(s.PAN_TAHSILAT->IsShowing());
    EXPECT_TRUE(s.PAN_SATIS->IsShowing());
    EXPECT_TRUE(s.eu1->Focused());
    EXPECT_EQ(Rows(kMaster).size(), 4u);
}

TEST_F(SalesPanel, SavedCollectionIsOneRowInBothFilesAndTheBalanceShowsIt) {
    Fvorka1->PlotTXT->SetText("R12");
    TFvorka2& s = OpenPanel();
    d.Type(*s.TAH->Tey[4], "1234.5");
    d.Choose(*s.TAH->CTIP, text::W("Çek"));  // the box gaining the focus reads the amount into its normal form
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "1,234.50");
    d.Choose(*s.TAH->CVADE1, "15");
    d.Choose(*s.TAH->CVADE2, "07");
    d.Choose(*s.TAH->CVADE3, "2027");
    d.Type(*s.TAH->Tey[5], "30");
    d.Type(*s.TAH->Tey[6], "KEMAL'IN CEKI");
    d.Click(*s.TAH->RB_P);
    d.Type(*s.TAH->Tey[7], "12");  // bank 12 of the list, as on the collections form

    d.Click(*s.TAH->TBUT_KAYDET);
    EXPECT_TRUE(s.TAH->PAN_ONAY->IsShowing());
    EXPECT_EQ(s.TAH->LONAY->Caption(), "TAHSiLAT  KAYIT  ?");
    EXPECT_EQ(s.TAH->LONAY->Font().color, ui::clNavy);
    EXPECT_FALSE(s.TAH->Tey[1]->IsShowing());
    EXPECT_FALSE(s.TAH->TBUT_ONCEKI->IsShowing());
    d.Click(*s.TAH->TBUT_EVET);

    const std::vector<std::string> row{
        "1|1|120.01|KEMAL OZ - BAKKAL = R12|1234.5|2|15.07.2027|30|KEMAL'IN CEKI|09:05|1|2"};
    EXPECT_EQ(Rows(kMaster), row);
    EXPECT_EQ(Rows(kTrans), row);
    EXPECT_EQ(Bank(kTrans), std::vector<std::string>{"12|Halkbank"});
    EXPECT_FALSE(s.PAN_TAHSILAT->IsShowing());
    EXPECT_TRUE(s.PAN_SATIS->IsShowing());
    EXPECT_EQ(s.BELGE.TAHTUT, 1234.5);
    EXPECT_EQ(s.Eftut->Text(), "984.50 A");  // 250 owed, 1234.50 collected
    // The document's own times are not the collection's.
    EXPECT_EQ(s.KAYIT.ESKISAAT, "");
}

TEST_F(SalesPanel, GeriWithAnAmountAsksBeforeLeavingUnsaved) {
    TFvorka2& s = OpenPanel();
    d.Type(*s.TAH->Tey[4], "100");
    d.Click(*s.TAH->TBUT_GERI);
    EXPECT_TRUE(s.TAH->PAN_ONAY->IsShowing());
    EXPECT_EQ(s.TAH->LONAY->Caption(), text::W("Kaydetmeden Çıkılacak ?"));
    EXPECT_EQ(s.TAH->LONAY->Font().color, ui::clRed);

    d.Click(*s.TAH->TBUT_HAYIR);  // stays
    EXPECT_FALSE(s.TAH->PAN_ONAY->IsShowing());
    EXPECT_TRUE(s.PAN_TAHSILAT->IsShowing());
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "100.00");
    EXPECT_TRUE(s.TAH->Tey[4]->Focused());

    d.Click(*s.TAH->TBUT_GERI);
    d.Click(*s.TAH->TBUT_EVET);  // leaves without a row
    EXPECT_FALSE(s.PAN_TAHSILAT->IsShowing());
    EXPECT_TRUE(Rows(kMaster).empty());
    EXPECT_TRUE(Rows(kTrans).empty());
}

// A save the files refuse keeps the collection on screen with its amount selected, as the collections form
// does, to be saved again or typed over.
TEST_F(SalesPanel, ARefusedSaveStaysOnScreenWithTheAmountSelected) {
    {
        TSqliteDatabase db(kTrans);
        db.Execute("create trigger dolu before insert on FDEKONT begin select raise(abort, 'disk full'); end");
    }
    TFvorka2& s = OpenPanel();
    d.Type(*s.TAH->Tey[4], "10");
    d.ExpectMessageContaining("KAYIT YAPILAMADI");
    Save();
    EXPECT_EQ(d.PendingMessages(), 0);
    ASSERT_TRUE(s.PAN_TAHSILAT->IsShowing());
    EXPECT_FALSE(s.TAH->PAN_ONAY->IsShowing());
    EXPECT_TRUE(s.TAH->Tey[4]->Focused());
    EXPECT_EQ(s.TAH->Tey[4]->SelText(), "10.00");
    EXPECT_TRUE(Rows(kMaster).empty());
}

TEST_F(SalesPanel, BackStepsThroughTheCustomersCollectionsSavingTheOneOnScreen) {
    StoreFour();
    TFvorka2& s = OpenPanel();
    d.Click(*s.TAH->TBUT_ONCEKI);
    EXPECT_EQ(s.TAH->TAHDURUM, 2);
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "30.00");  // in its normal form as it takes the focus
    EXPECT_EQ(s.TAH->CTIP->Text(), "Senet");
    EXPECT_EQ(s.TAH->Tey[3]->Text(), "3");  // the stored number, which its receipt prints
    EXPECT_EQ(s.TAH->Tey[6]->Text(), "uc");

    d.Retype(*s.TAH->Tey[4], "35");
    d.Click(*s.TAH->TBUT_ONCEKI);  // updates 3, shows 2
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "20.00");
    EXPECT_EQ(s.TAH->CTIP->Text(), text::W("Çek"));
    EXPECT_EQ(s.TAH->CVADE1->Text() + "." + s.TAH->CVADE2->Text() + "." + s.TAH->CVADE3->Text(), "15.04.2027");
    EXPECT_TRUE(s.TAH->RB_P->Checked());

    d.Retype(*s.TAH->Tey[4], "0");
    d.Click(*s.TAH->TBUT_ONCEKI);  // an emptied stored collection is deleted; the next back starts at the newest
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "35.00");

    const std::vector<std::string> rows{
        "1|1|120.01|KEMAL|10.0|0|07.03.2026|0|bir|08:00|0|1",
        "3|3|120.01|KEMAL OZ - BAKKAL|35.0|1|01.05.2026|0|uc|08:20|1|1",
        "4|4|000.555|YILDIZ|40.0|0|07.03.2026|0||08:30|0|1"};
    EXPECT_EQ(Rows(kMaster), rows);
    EXPECT_EQ(Rows(kTrans), rows);

    d.Click(*s.TAH->TBUT_ONCEKI);
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "10.00");
    d.Click(*s.TAH->TBUT_ONCEKI);  // nothing older: a new collection again, so a save stores it
    EXPECT_EQ(s.TAH->TAHDURUM, 1);
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "");
    d.Type(*s.TAH->Tey[4], "5");
    d.Click(*s.TAH->TBUT_SONRAKI);
    EXPECT_EQ(Rows(kMaster).size(), 4u);
    EXPECT_EQ(Rows(kMaster).back(), "5|5|120.01|KEMAL OZ - BAKKAL|5.0|0|07.03.2026|0||09:05|1|1");
}

// Stepping back saves the collection on screen. A cheque stored on the collections form with its bank and
// the route text of that day keeps both: this screen has no bank list and another route text, so neither
// is its to change, while what it shows and takes (the amount) is stored.
TEST_F(SalesPanel, SteppingBackKeepsTheBankAndRouteTextAStoredCollectionCarries) {
    Both("insert into FDEKONT (THINC, THNO, THMKOD, THMREF, THMAD, THTAR, THTUT, THTIP, THVADE, THVGUN, THACIK, "
         "THACIK2, THBANNO, THBANAD, THYENES, THTIP2) values "
         "(1, 1, '120.01', 10, 'KEMAL OZ - BAKKAL = R12', '07.03.2026', 10, 2, '15.04.2027', 30, 'cek', '08:00', 11, "
         "'Garanti bankasi', 1, 2), "
         "(2, 2, '120.01', 10, 'KEMAL OZ - BAKKAL', '07.03.2026', 20, 0, '07.03.2026', 0, '', '08:10', 0, '', 1, 1)");
    TFvorka2& s = OpenPanel();
    d.Click(*s.TAH->TBUT_ONCEKI);  // 2
    d.Click(*s.TAH->TBUT_ONCEKI);  // 2 saved as it was, 1 shown
    ASSERT_EQ(s.TAH->TAHINC, 1);
    d.Retype(*s.TAH->Tey[4], "15");
    d.Click(*s.TAH->TBUT_ONCEKI);  // 1 saved with the new amount
    for (const char* file : {kMaster, kTrans}) {
        SCOPED_TRACE(file);
        TSqliteDatabase db(file);
        TSqliteQueryResults q(db, "select THMAD, THTUT, THBANNO, THBANAD from FDEKONT order by THINC");
        std::vector<std::string> rows;
        for (; !q.Eof(); q.Next())
            rows.push_back(q.FieldAsText(0) + "|" + q.FieldAsText(1) + "|" + q.FieldAsText(2) + "|" + q.FieldAsText(3));
        EXPECT_EQ(rows, (std::vector<std::string>{"KEMAL OZ - BAKKAL = R12|15.0|11|Garanti bankasi",
                                                  "KEMAL OZ - BAKKAL|20.0|0|"}));
    }
}

TEST_F(SalesPanel, ForwardSavesWithTheTypeChosenAndStartsTheNext) {
    TFvorka2& s = OpenPanel();
    d.Type(*s.TAH->Tey[4], "70");
    d.Choose(*s.TAH->CTIP, "BosKap");
    d.Click(*s.TAH->TBUT_SONRAKI);
    ASSERT_EQ(Rows(kTrans).size(), 1u);
    EXPECT_EQ(Rows(kTrans)[0], "1|1|120.01|KEMAL OZ - BAKKAL|70.0|4|07.03.2026|0||09:05|1|1");
    EXPECT_EQ(s.TAH->Tey[3]->Text(), "2");
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "");
    EXPECT_EQ(s.TAH->CTIP->Text(), "Nakit");
    EXPECT_TRUE(s.PAN_TAHSILAT->IsShowing());
}

TEST_F(SalesPanel, CancelDeletesAStoredCollectionAndNothingForANewOne) {
    StoreFour();
    TFvorka2& s = OpenPanel();
    d.Type(*s.TAH->Tey[4], "99");
    d.Click(*s.TAH->TBUT_IPTAL);
    EXPECT_EQ(s.TAH->LONAY->Caption(), "!!  TAHSiLAT  iPTAL  ?");
    EXPECT_EQ(s.TAH->LONAY->Font().color, ui::clRed);
    d.Click(*s.TAH->TBUT_EVET);
    EXPECT_FALSE(s.PAN_TAHSILAT->IsShowing());
    EXPECT_EQ(Rows(kMaster).size(), 4u);

    d.Click(*s.BUT_TAH);
    d.Click(*s.TAH->TBUT_ONCEKI);
    d.Click(*s.TAH->TBUT_ONCEKI);  // collection 2
    d.Click(*s.TAH->TBUT_IPTAL);
    d.Click(*s.TAH->TBUT_EVET);
    for (const char* file : {kMaster, kTrans}) {
        const auto rows = Rows(file);
        ASSERT_EQ(rows.size(), 3u) << file;
        EXPECT_EQ(rows[1].substr(0, 2), "3|");
    }
}

TEST_F(SalesPanel, YazWritesTheReceiptFileInFileMode) {
    Fvorka1->AYAR.DOSYAYA = 1;
    TFvorka2& s = OpenPanel();
    d.Type(*s.TAH->Tey[4], "1250.50");
    d.ExpectMessage("\\Vorka\\TAHFIS30.txt  Olusturuldu");
    d.Click(*s.TAH->TBUT_YAZ);
    const auto lines = files::ReadLines("\\Vorka\\TAHFIS30.txt");
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[5], " KOD .... : 120.01                      NO .. : 1");
    EXPECT_EQ(lines[11], "NAKiT TAHSiLAT" + std::string(19 + 16 + 2, ' ') + "1,250.50 ");
    EXPECT_EQ(lines[20].substr(0, 8), "YALNIZ= ");
    EXPECT_TRUE(Rows(kMaster).empty());  // printing does not save

    d.Click(*s.TAH->TBUT_GERI);
    d.Click(*s.TAH->TBUT_EVET);
    EXPECT_EQ(s.BELGE.TNET, 0);  // the document's total again, not the receipt's amount
}

TEST_F(SalesPanel, TheBalanceCountsEachCollectionOnce) {
    // 250 owed at the office, 60 already collected today: 190 owed, before and after another 40.
    StoreFour();
    TFvorka2& s = OpenPanel();
    EXPECT_EQ(s.TEyBak->Text(), "190.00 B");
    d.Click(*s.TAH->TBUT_GERI);
    EXPECT_EQ(s.EONC->Text(), "250.00");
    EXPECT_EQ(s.ETAHT->Text(), "60.00");
    EXPECT_EQ(s.ESON->Text(), "190.00");
    EXPECT_EQ(s.Eftut->Text(), "190.00 B");
    d.Click(*s.BUT_TAH);
    d.Type(*s.TAH->Tey[4], "40");
    Save();
    EXPECT_EQ(s.ETAHT->Text(), "100.00");
    EXPECT_EQ(s.Eftut->Text(), "150.00 B");
}

TEST_F(SalesPanel, BalanceTapCopiesABalanceButNotZero) {
    TFvorka2& s = OpenPanel();
    d.Click(*s.TEyBak);
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "250.00");
    d.Retype(*s.TAH->Tey[4], "7");
    d.Click(*s.TAH->LBAK);
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "250.00");
    d.Click(*s.TAH->TBUT_GERI);
    d.Click(*s.TAH->TBUT_EVET);

    d.Click(*s.BUT_GERI);  // leave the document, take the customer without a balance
    d.Click(*s.BUT_ONAY_EVET);
    f.reset();
    TFvorka2& z = OpenPanel(1);
    EXPECT_EQ(z.TAH->Tey[1]->Text(), "000.555");
    d.Type(*z.TAH->Tey[4], "12");
    d.Click(*z.TEyBak);
    EXPECT_EQ(z.TAH->Tey[4]->Text(), "12");
}


// A cheque's bank is chosen from the collections form's bank list, stored with its name in both files and
// shown again when the collection is stepped back to; before, the bank edits took a number and a name that
// the save then dropped (stored 0 and empty).
TEST_F(SalesPanel, AChequesBankIsChosenFromTheBankListAndKept) {
    TFvorka2& s = OpenPanel();
    d.Choose(*s.TAH->CTIP, text::W("Çek"));
    d.Type(*s.TAH->Tey[4], "300");
    d.Focus(*s.TAH->Tey[7]);
    ASSERT_TRUE(s.TAH->LV_BANKA->IsShowing());
    EXPECT_EQ(s.TAH->LV_BANKA->ItemCount(), 24);
    d.ClickRow(*s.TAH->LV_BANKA, 10);
    EXPECT_EQ(s.TAH->Tey[7]->Text(), "11");
    EXPECT_EQ(s.TAH->Tey[8]->Text(), "Garanti bankasi");
    d.PressKey(ui::VK_RETURN);
    EXPECT_FALSE(s.TAH->LV_BANKA->IsShowing());
    EXPECT_TRUE(s.TAH->Tey[8]->Focused());
    d.Click(*s.TAH->TBUT_SONRAKI);  // saved, the next begun
    EXPECT_EQ(Bank(kMaster), std::vector<std::string>{"11|Garanti bankasi"});
    EXPECT_EQ(Bank(kTrans), std::vector<std::string>{"11|Garanti bankasi"});
    EXPECT_EQ(s.TAH->Tey[7]->Text(), "");
    d.Click(*s.TAH->TBUT_ONCEKI);
    EXPECT_EQ(s.TAH->Tey[7]->Text(), "11");
    EXPECT_EQ(s.TAH->Tey[8]->Text(), "Garanti bankasi");
}

// After the largest collection number its column holds no number is proposed, and a collection without one
// is not stored (the office posts no collection numbered 0): "Kaydet" and ">>" say so and keep it on screen.
TEST_F(SalesPanel, NoCollectionIsStoredWithoutANumber) {
    Both("insert into FDEKONT (THINC, THNO, THMKOD, THTUT) values (1, 2147483647, '000.555', 40)");
    TFvorka2& s = OpenPanel();
    EXPECT_EQ(s.TAH->Tey[3]->Text(), "0");
    d.Type(*s.TAH->Tey[4], "70");
    d.ExpectMessage("U Y A R I \r\n\r\nKAYIT NO >>  SIFIR ");
    d.Click(*s.TAH->TBUT_KAYDET);
    EXPECT_FALSE(s.TAH->PAN_ONAY->IsShowing());
    d.ExpectMessage("U Y A R I \r\n\r\nKAYIT NO >>  SIFIR ");
    d.Click(*s.TAH->TBUT_SONRAKI);
    EXPECT_TRUE(s.PAN_TAHSILAT->IsShowing());
    EXPECT_EQ(s.TAH->Tey[4]->Text(), "70.00");
    EXPECT_EQ(Rows(kMaster).size(), 1u);
    EXPECT_EQ(Rows(kTrans).size(), 1u);
}

}  // namespace
