// The sales-document screen as the salesman works it: the real form on real handheld files, through the
// test driver (clicks, typing, keys, focus, message boxes).
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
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
#include "tests/handheld/sales/stored_rows.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/instant_clock.h"
#include "tests/support/io_faults.h"
#include "tests/support/message_log.h"
#include "tests/support/open_files.h"
#include "tests/support/sides.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace {

using sales_test::Rows;
using sales_test::Scalar;

const char* const kMaster = "\\Vorka\\dbvorka5";
const char* const kTrans = "\\Vorka\\dbhar5";

void Sql(const std::string& file, const std::string& sql) {
    TSqliteDatabase db(file);
    db.Execute(sql);
}

void Both(const std::string& sql) {
    Sql(kMaster, sql);
    Sql(kTrans, sql);
}

std::vector<std::string> Column(const ui::ListView& list, int col) {
    std::vector<std::string> v;
    for (int r = 0; r < list.ItemCount(); ++r) v.push_back(list.Cell(r, col));
    return v;
}

// A terminal on 07.03.2026 for salesman 05, its two files holding three items and three customers.
class SalesScreen : public ::testing::Test {
protected:
    SalesScreen() {
        clock->now = text::DateTime{2026, 3, 7, 10, 30, 0, 0};
        PreparePvorka();
        std::filesystem::create_directories(sides.Terminal() / "Vorka");
        for (const char* file : {kMaster, kTrans}) {
            TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
            RunTabloOlustur1(db);
            RunTabloOlus11(db);
        }
        Both("insert into HSTOK (MREF, M1KEY, MHES1, MBARKOD, S3BR, S3KOR, S3FIYAT1, S3MEVCUT, S3MEVCUT4) values "
             "(1, '01.100', 'SUT 1 LT', '8690001', 'ADET', 18, 11.8, 10, 0), "
             "(2, '02.200', 'EKMEK', '', 'ADET', 8, 10.8, 100, 0), "
             "(3, '03.300', 'KAKAO', '', 'KG', 8, 21.6, 100, 0)");
        Both("insert into HPLAN (MREF, M1KEY, MHES1, MADR1, MILCE, MIL, MTEL1, MVDA, MVNO, MBARKOD, MSERVIS, "
             "MBORC, MALCK, MEFAT, MFIYSW, MYENES) values "
             "(10, '120.01', 'KEMAL OZ - BAKKAL', 'ATATURK CAD. 5', 'CANKAYA', 'ANKARA', '0312 555', 'CANKAYA VD', "
             "'123', '4455', 10, 100, 250, 0, 1, 0), "
             "(11, '000.555', 'YILDIZ MARKET', '', '', 'KONYA', '', '', '', '77', 20, 0, 0, 1, 2, 0), "
             "(12, '120.09', 'DEPO SATIS', '', '', '', '', '', '', '', 600, 0, 0, 0, 1, 0)");
        NewFvorka1(Fvorka1, nullptr);
        Fvorka1->AYAR.epdb = kMaster;
        Fvorka1->AYAR.epdb2 = kTrans;
        Fvorka1->AYAR.TALEPSW = 0;
        Fvorka1->SON.KOD = "";
        shell_test::StartedDay(Fvorka1->AYAR);
        Fvorka1->AYAR.IRSNO = "7000";
        Fvorka1->PlotTXT->SetText("");
        Fvorka1->CPLAS->SetText("05");
    }
    ~SalesScreen() override {
        f.reset();
        delete Fvorka1;
        Fvorka1 = nullptr;
        ui::Application::Reset();
    }

    // Builds the sales form and shows it, as the menu does (without the modal wait).
    TFvorka2& Open() {
        TFvorka2* p = nullptr;
        NewFvorka2(p, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
        f.reset(p);
        f->Form->Show();
        return *f;
    }
    // On the customer panel: picks the customer of the list row and starts a new document.
    void StartDocument(int row) {
        d.ClickRow(*f->LV_MUSTERI, row);
        d.Click(*f->BUT_YENI);
        ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    }
    // Types an item code and a quantity into the entry row and commits the line with F5.
    void AddLine(const std::string& code, const std::string& qty) {
        d.Type(*f->eu1, code);
        d.PressKey(ui::VK_RETURN);
        d.Retype(*f->eu5, qty);
        d.PressKey(ui::VK_F5);
    }
    // The salesman's sale to KEMAL OZ: 3 of the milk by its code, 2 of the cocoa by digit key in the stock
    // list, completed with "Kayıt" and "EVET".
    void SellToKemal() {
        StartDocument(0);
        AddLine("01.100", "3");
        d.PressKey(*f->eu1, ui::VK_RETURN);
        ASSERT_TRUE(f->PAN_STOK->IsShowing());
        d.ClickRow(*f->LV_STOK, 2);
        d.PressKey('2');
        d.PressKey(ui::VK_ESCAPE);
        ASSERT_EQ(f->LV_SATIR->ItemCount(), 2);
        d.Click(*f->BUT_KAYIT);
        ASSERT_TRUE(f->PAN_SATIS_ONAY->IsShowing());
        d.Click(*f->BUT_ONAY_EVET);
    }
    std::filesystem::path T(const std::string& rel) const { return sides.Terminal() / rel; }

    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    ui::testing::Driver d;
    std::unique_ptr<TFvorka2> f;
};

// --- showing the form -------------------------------------------------------------------------------

struct ShowCase {
    const char* efrno;
    const char* efatn;
    const char* plate;
    const char* tapdk;
    int fistip, nobas;
    const char* plaka;
    int tartisw, mikhane;
    bool stok62, grup;
    const char* ruhsatno;
};

TEST_F(SalesScreen, ShowTakesTheDaysSettings) {
    const ShowCase cases[] = {
        {"", "", "34 AB 12", "", 1, 1501, "34 AB 12", 0, 0, false, false, ""},
        {"62", "2000", "*34 AB 12", " 1234567890 ", 62, 2000, "34 AB 12", 1, 0, true, false, "1234567890"},
        {"35", "", "=06 X 1", "4", 35, 1501, "06 X 1", 1, 4, false, true, "."},
        {"28", "", "-1", "", 28, 1501, "-1", 0, 4, false, false, ""},
        // A range that would not fit counts as a setting that is no number.
        {"1", "2147483600", "", "", 1, 0, "", 0, 0, false, false, ""},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.efrno);
        Fvorka1->AYAR.FISTIP = c.efrno;
        Fvorka1->AYAR.EFATNO = c.efatn;
        Fvorka1->AYAR.PLAKA = c.plate;
        Fvorka1->AYAR.TAPDK = c.tapdk;
        Fvorka1->PlotTXT->SetText(" ROTA 3 ");
        Open();
        EXPECT_EQ(f->BELGE.FISTIP(), c.fistip);
        EXPECT_EQ(f->BELGE.NOBAS(), c.nobas);
        EXPECT_EQ(f->BELGE.NOSON(), c.nobas + 99);
        EXPECT_EQ(f->BELGE.PLAKA(), c.plaka);
        EXPECT_EQ(f->BELGE.TARTISW(), c.tartisw);
        EXPECT_EQ(f->BELGE.MIKHANE(), c.mikhane);
        EXPECT_EQ(f->BELGE.RUHSATNO(), c.ruhsatno);
        EXPECT_EQ(f->LV_STOK62->Visible(), c.stok62);
        EXPECT_EQ(f->LV_STOK->Visible(), !c.stok62);
        EXPECT_EQ(f->CB_GRUP->Visible(), c.grup);
        EXPECT_EQ(f->CB_YUZDE->Visible(), !c.grup);
        EXPECT_EQ(f->BELGE.LOTTXT(), "ROTA 3");
        EXPECT_EQ(f->BELGE.IRSNO(), "7000");
        EXPECT_EQ(f->ef2->Text(), "07.03.2026");
        EXPECT_EQ(f->ef53->Text(), "TALEP iSLEMi");
        // Sale mode opens on the customer list, the route's customers ("R") by name.
        EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
        EXPECT_FALSE(f->PAN_SATIS->IsShowing());
        EXPECT_EQ(Column(*f->LV_MUSTERI, 1), (std::vector<std::string>{"KEMAL OZ - BAKKAL", "YILDIZ MARKET"}));
        EXPECT_TRUE(f->LV_MUSTERI->Focused());
    }
}

// The documents print to Yaz.txt's port, read each time the form opens, else to har.txt's as the main
// form holds it (here, never having read it, the default).
TEST_F(SalesScreen, PrinterPortComesFromYazThenHar) {
    Open();
    EXPECT_EQ(f->BELGE.YAZPORT(), "COM6:");
    files::WriteLines("\\Vorka\\YAZ.txt", {" BT1: "});
    Open();
    EXPECT_EQ(f->BELGE.YAZPORT(), "BT1:");
}

// --- the menu ---------------------------------------------------------------------------------------

TEST_F(SalesScreen, MenuOpensTheFormModallyAndRewritesTheSendFileAfterIt) {
    // The day as the start panel leaves it.
    delete Fvorka1;
    Fvorka1 = nullptr;
    files::WriteLines("\\Vorka\\har.txt", {"05 1 0 001 07.03.2026 COM6:", ".", "0", "0", "", "", "", "", "0"});
    NewFvorka1(Fvorka1, nullptr);
    Fvorka1->Form->Show();
    d.Click(*Fvorka1->BUT_OK);
    ASSERT_TRUE(Fvorka1->PAN_MENU->IsShowing());

    d.OnModal([&](ui::Form& form) {
        auto& lv = form.Find<ui::ListView>("LV_MUSTERI");
        ASSERT_TRUE(lv.IsShowing());
        d.ClickRow(lv, 0);
        d.Click(form.Find<ui::Button>("BUT_YENI"));
        d.Type(form.Find<ui::Edit>("eu1"), "02.200");
        d.PressKey(ui::VK_RETURN);
        d.Retype(form.Find<ui::Edit>("eu5"), "2");
        d.PressKey(ui::VK_F5);  // the line
        d.PressKey(ui::VK_F5);  // the document
        d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
        d.Click(form.Find<ui::Button>("BUT_MGERI"));
        d.ProcessMessages();
    });
    d.Click(*Fvorka1->BUT_SATIS);
    EXPECT_EQ(d.ModalsShown(), std::vector<std::string>{"Fvorka2"});
    EXPECT_EQ(Scalar(kTrans, "select FINMUSKOD from FHARIN"), "120.01");
    const std::vector<std::string> sent = files::ReadLines("\\Vorka\\db5.txt");
    ASSERT_EQ(sent.size(), 3u);
    // Salesman 05's first number: a number below 200 becomes 501.
    EXPECT_EQ(sent[1].substr(0, 13), "F1:501,120.01");
    EXPECT_EQ(sent[2].substr(0, 12), "D1:501,1,120");

    // "TALEP" opens the same form on the salesman's request.
    d.OnModal([&](ui::Form& form) {
        EXPECT_TRUE(form.Find<ui::Panel>("PAN_TALEP").IsShowing());
        EXPECT_TRUE(form.Find<ui::Edit>("eu51").Focused());
        form.Close();
    });
    Fvorka1->PlotTXT->SetText(" ROTA 3 ");
    d.Click(*Fvorka1->BUT_TALEP);
    EXPECT_EQ(Fvorka1->PlotTXT->Text(), "") << "the route text is taken over once";
}

// --- the customer panel -----------------------------------------------------------------------------

TEST_F(SalesScreen, CustomerFiltersAndNameSearch) {
    Open();
    d.Click(*f->BUT_FILTRE_D);
    EXPECT_EQ(Column(*f->LV_MUSTERI, 0), std::vector<std::string>{"120.09"});
    d.Click(*f->BUT_FILTRE_T);
    EXPECT_EQ(f->LV_MUSTERI->ItemCount(), 3);
    d.Click(*f->BUT_FILTRE_R);
    d.Type(*f->e1, "mar");
    EXPECT_EQ(Column(*f->LV_MUSTERI, 0), std::vector<std::string>{"000.555"}) << "case ignored";
    d.Click(*f->BUT_FILTRE_R);
    EXPECT_EQ(f->e1->Text(), "mar") << "the filter in force is not read again";
    f->e1->SelectAll();
    d.PressKey(*f->e1, ui::VK_BACK);
    EXPECT_EQ(f->LV_MUSTERI->ItemCount(), 2);
}

TEST_F(SalesScreen, DigitsTypedInTheListFindTheCustomerByBarcodeThenCode) {
    Open();
    // "77" is YILDIZ MARKET's barcode: the document starts for it.
    d.PressKey(*f->LV_MUSTERI, '7');
    d.PressKey('7');
    d.PressKey(ui::VK_RETURN);
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(f->ef3->Text(), "000.555 YILDIZ MARKET");
    EXPECT_EQ(f->LNO->Caption(), "Eft") << "an e-invoice customer";
}

TEST_F(SalesScreen, CodeThatIsNoCustomerLeavesTheBarcodeEditEmpty) {
    Open();
    d.Type(*f->e1bar, "999");
    d.PressKey(ui::VK_RETURN);
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    EXPECT_EQ(f->e1bar->Text(), "");
    EXPECT_TRUE(f->e1bar->Focused());
    // Up or Down in the list throws typed digits away.
    d.PressKey(*f->LV_MUSTERI, '1');
    d.PressKey(ui::VK_DOWN);
    EXPECT_EQ(f->MUSTUS, "");
    // A code found as a customer code (not a barcode) starts the document too.
    d.Type(*f->e1bar, "120.01");
    d.PressKey(ui::VK_F5);
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(f->BELGE.AMKOD, "120.01");
}

// An office debit that SQLite gives as "2.0e+16" is that amount on the balance edit, as on the collections
// form and in the customer lists (dropping the exponent's letters read it as 2.016).
TEST_F(SalesScreen, ABalanceOfAnAmountWithAnExponentIsThatAmount) {
    Both("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MBORC, MALCK) values (30, '130.01', 'AAA BUYUK', 1, 2e16, 0)");
    Open();
    StartDocument(0);
    EXPECT_EQ(f->BELGE.AMKOD, "130.01");
    EXPECT_EQ(f->Eftut->Text(), "20,000,000,000,000,000.00 B");
}

TEST_F(SalesScreen, CustomerDetailAndBalance) {
    Both("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINNET) values (1, 1, '120.01', 40)");
    Both("insert into FDEKONT (THINC, THNO, THMKOD, THTUT) values (1, 1, '120.01', 15)");
    Open();
    d.ClickRow(*f->LV_MUSTERI, 1);
    d.Click(*f->BUT_MDETAY);
    ASSERT_TRUE(f->PAN_MUSDETAY1->IsShowing());
    EXPECT_FALSE(f->LV_MUSTERI->IsShowing());
    EXPECT_EQ(f->MUSDETAY[1].kod->Text(), "000.555") << "the panels show the code whole";
    EXPECT_EQ(f->MUSDETAY[1].efat->Text(), "E");
    EXPECT_EQ(f->MUSDETAY[1].fiy->Text(), "2");
    EXPECT_EQ(f->MUSDETAY[1].il->Text(), "KONYA");
    EXPECT_EQ(f->MUSDETAY[2].kod->Text(), "000.555") << "every detail panel is filled";
    d.Click(*f->BUT_MGERI);
    EXPECT_TRUE(f->LV_MUSTERI->IsShowing()) << "GERİ first closes the detail";
    EXPECT_TRUE(f->Form->Visible());

    // Debit 100 + 40 from today's document, credit 250 + 15 collected: 125 on the credit side.
    StartDocument(0);
    EXPECT_EQ(f->Eftut->Text(), "125.00 A") << "the amount without sign, then the letter";
    EXPECT_EQ(f->BAKHARF, "A");
    EXPECT_DOUBLE_EQ(f->BELGE.TAHTUT, 15);
    d.Focus(*f->ef3);
    EXPECT_TRUE(f->PAN_MUSDETAY3->IsShowing());
    EXPECT_EQ(f->MUSDETAY[3].vdn->Text(), "CANKAYA VD - 123");
    EXPECT_FALSE(f->eu1->IsShowing());
    d.Click(*f->BUT_GERI);
    EXPECT_FALSE(f->PAN_MUSDETAY3->IsShowing());
    EXPECT_TRUE(f->eu1->IsShowing());
}

TEST_F(SalesScreen, LeavingTheCustomerPanelClosesTheForm) {
    Open();
    d.PressKey(*f->e1, ui::VK_ESCAPE);
    d.ProcessMessages();
    EXPECT_FALSE(f->Form->Visible());
}

// --- line entry -------------------------------------------------------------------------------------

TEST_F(SalesScreen, LineByCodeThenCompleteAndStore) {
    Open();
    StartDocument(0);
    EXPECT_TRUE(f->eu1->Focused());
    AddLine("01.100", "3");
    ASSERT_EQ(f->LV_SATIR->ItemCount(), 1);
    EXPECT_EQ(f->LV_SATIR->Cell(0, 1), "SUT 1 LT");
    EXPECT_EQ(f->LV_SATIR->Cell(0, 2), "3");
    EXPECT_TRUE(f->eu1->Focused()) << "ready for the next line";

    d.PressKey(ui::VK_F5);  // nothing typed: completion
    ASSERT_TRUE(f->PAN_SATIS_ONAY->IsShowing());
    EXPECT_EQ(f->LONAY1->Caption(), "SATIS KOMPLE");
    EXPECT_FALSE(f->eu1->IsShowing());
    d.Click(*f->BUT_ONAY_EVET);
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Scalar(file, "select count(*) from FHARIN where FINMUSKOD='120.01'"), "1") << file;
        EXPECT_EQ(Scalar(file, "select FMIK from FHAR where FSTKKOD='01.100'"), "3.0") << file;
    }
}

TEST_F(SalesScreen, StockListTakesLinesByDigitKeysAndCloses) {
    Open();
    StartDocument(0);
    d.PressKey(*f->eu1, ui::VK_RETURN);  // an empty code opens the stock list
    ASSERT_TRUE(f->PAN_STOK->IsShowing());
    EXPECT_FALSE(f->PAN_SATIS->IsShowing());
    ASSERT_EQ(f->LV_STOK->ItemCount(), 3);
    EXPECT_TRUE(f->LV_STOK->Focused());

    d.ClickRow(*f->LV_STOK, 1);
    d.PressKey('3');
    EXPECT_TRUE(f->PAN_STOK->IsShowing()) << "a digit key commits and keeps the list";
    d.PressKey(ui::VK_DOWN);
    d.PressKey(ui::VK_OEM_COMMA);  // half a unit
    d.PressKey('0');               // nothing
    ASSERT_EQ(f->BELGE.SATSAY(), 2);
    EXPECT_EQ(f->BELGE.Line(1).SKOD, "02.200");
    EXPECT_DOUBLE_EQ(f->BELGE.Line(1).SMIK, 3);
    EXPECT_EQ(f->BELGE.Line(2).SKOD, "03.300");
    EXPECT_DOUBLE_EQ(f->BELGE.Line(2).SMIK, 0.5);

    d.PressKey('K');
    EXPECT_EQ(Column(*f->LV_STOK, 1), (std::vector<std::string>{"SUT 1 LT", "KAKAO"})) << "names from K on";
    d.PressKey(ui::VK_ESCAPE);
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_FALSE(f->PAN_STOK->IsShowing());
    EXPECT_EQ(f->LV_SATIR->ItemCount(), 2);

    // "O.K" takes the row without a quantity: back to the entry, quantity to type.
    d.Click(*f->BUT_STOK);
    d.ClickRow(*f->LV_STOK, 0);
    d.Click(*f->BUT_STOKOK);
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(f->eu1->Text(), "01.100");
    EXPECT_EQ(f->eu2->Text(), "SUT 1 LT");
    EXPECT_TRUE(f->eu5->Focused());
}

// The form keeps one connection for its item and price lookups, and a customer's special prices for its
// documents. Each lookup reads the file as it is then: another customer's prices, a price another
// connection changed, the stock a stored document took, and the file epdb names now.
TEST_F(SalesScreen, LookupsReadTheFileAsItIsAtEachLine) {
    Sql(kMaster, "insert into HPISKAN (MINC5, MTIP5, MHREF5, MUREF5, MISFIY1) values (1, 1, 10, 1, 35.4)");
    Open();
    // Invoices show prices without the VAT of 18.
    auto price = [&](const std::string& code) {
        AddLine(code, "1");
        return f->LV_SATIR->Cell(f->LV_SATIR->ItemCount() - 1, 3);
    };
    StartDocument(1);  // YILDIZ MARKET, MREF 11: no special price
    EXPECT_EQ(price("01.100"), "10");
    d.Click(*f->BUT_GERI);
    ASSERT_TRUE(f->PAN_SATIS_ONAY->IsShowing());
    d.Click(*f->BUT_ONAY_EVET);  // left without storing
    StartDocument(0);            // KEMAL OZ, MREF 10
    EXPECT_EQ(price("01.100"), "30");
    Sql(kMaster, "update HPISKAN set MISFIY1 = 47.2 where MINC5 = 1");
    EXPECT_EQ(price("01.100"), "40");
    Sql(kMaster, "delete from HPISKAN");
    Sql(kMaster, "update HSTOK set S3FIYAT1 = 23.6 where MREF = 1");
    EXPECT_EQ(price("01.100"), "20");

    d.PressKey(ui::VK_F5);
    d.Click(*f->BUT_ONAY_EVET);  // stored through the files' own connections while the lookups' stays open
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHAR"), "3");
    StartDocument(0);
    d.Click(*f->BUT_STOK);
    d.ClickRow(*f->LV_STOK, 0);
    EXPECT_EQ(f->e33M->Text(), "7.00");  // 10 loaded, 3 sold
    d.PressKey(ui::VK_ESCAPE);

    std::filesystem::copy_file(T("Vorka/dbvorka5"), T("Vorka/dbvorka6"));
    Sql("\\Vorka\\dbvorka6", "update HSTOK set S3FIYAT1 = 59 where MREF = 1");
    f->BELGE.AYAR.epdb = "\\Vorka\\dbvorka6";
    EXPECT_EQ(price("01.100"), "50");
}

// The lookup file stays open from one sales form to the next, but a file put in its place by a rename
// (as the day's take-over does) is what the next form reads, and the replaced one is let go.
TEST_F(SalesScreen, NextFormReadsTheFileARenamePutInPlaceOfTheKeptOne) {
    Sql(kMaster, "insert into HPISKAN (MINC5, MTIP5, MHREF5, MUREF5, MISFIY1) values (1, 1, 10, 1, 35.4)");
    std::filesystem::copy_file(T("Vorka/dbvorka5"), T("Vorka/dbvorka5.yeni"));
    Sql("\\Vorka\\dbvorka5.yeni", "update HPISKAN set MISFIY1 = 47.2 where MINC5 = 1");
    Sql("\\Vorka\\dbvorka5.yeni", "insert into HSTOK (MREF, M1KEY, MHES1, S3BR, S3KOR, S3FIYAT1) values "
                                  "(4, '04.400', 'AYRAN', 'ADET', 8, 5.4)");
    auto sale = [&](const std::vector<std::string>& codes) {
        Open();
        StartDocument(0);  // KEMAL OZ, MREF 10
        for (const std::string& code : codes) AddLine(code, "1");
        std::vector<std::string> lines;
        for (int r = 0; r < f->LV_SATIR->ItemCount(); ++r)
            lines.push_back(f->LV_SATIR->Cell(r, 0) + " " + f->LV_SATIR->Cell(r, 3));
        f.reset();
        return lines;
    };
    d.ExpectMessage("URUN BULUNAMADI  >>  04.400");  // not in the kept file yet
    EXPECT_EQ(sale({"01.100", "04.400"}), std::vector<std::string>{"01.100 30"});
    ASSERT_EQ(testsupport::OpenDescriptorsOn(T("Vorka/dbvorka5")), 1) << "kept after the form";

    std::filesystem::rename(T("Vorka/dbvorka5.yeni"), T("Vorka/dbvorka5"));
    EXPECT_EQ(sale({"01.100", "04.400"}), (std::vector<std::string>{"01.100 40", "04.400 5"}));
    EXPECT_EQ(testsupport::ReplacedFilesHeldOpen(T("Vorka/dbvorka5")), 0);
    EXPECT_EQ(testsupport::OpenDescriptorsOn(T("Vorka/dbvorka5")), 1);
}

TEST_F(SalesScreen, StockShownIsStockLessSalesAndWaybills) {
    Both("insert into FHAR (FINC, FIRSNO, FSTKKOD, FSTKREF, FMIK, FEFAT) values (1, 1, '01.100', 1, 4, 0), "
         "(2, 2, '01.100', 1, 1.5, 50), (3, 3, '01.100', 1, 2, 60), (4, 4, '02.200', 2, 100, 0)");
    Open();
    StartDocument(0);
    d.Click(*f->BUT_STOK);
    d.ClickRow(*f->LV_STOK, 0);
    EXPECT_EQ(f->e33M->Text(), "4.50");
    d.ClickRow(*f->LV_STOK, 1);
    EXPECT_EQ(f->e33M->Text(), "0");
}

struct NavCase {
    const char* from;
    int key;
    const char* to;
};

TEST_F(SalesScreen, EntryKeysMoveTheFocus) {
    Open();
    StartDocument(0);
    AddLine("01.100", "2");
    d.Type(*f->eu1, "02.200");
    d.PressKey(ui::VK_RETURN);
    const NavCase cases[] = {
        {"eu3", ui::VK_RETURN, "eu4"}, {"eu4", ui::VK_DOWN, "eu5"},  {"eu5", ui::VK_TAB, "eu6"},
        {"eu6", ui::VK_UP, "eu5"},     {"eu5", ui::VK_SHIFT, "eu4"}, {"eu7", ui::VK_DOWN, "eu1"},
        {"eu7", ui::VK_ESCAPE, "eu6"}, {"eu1", ui::VK_DOWN, "eu3"},  {"eu1", ui::VK_UP, "eu7"},
        {"eu1", ui::VK_SHIFT, "eu7"},  {"euy4", ui::VK_RETURN, "eu7"}, {"ISK_ISARET", ui::VK_UP, "eu6"},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.key));
        auto& from = f->Form->Find<ui::Edit>(c.from);
        if (!from.IsShowing()) d.Click(*f->ISK_ISARET);  // the discounts lie on their panel
        d.PressKey(from, c.key);
        if (c.key == ui::VK_SHIFT) d.ReleaseKey(c.key);  // Shift steps back once let go alone
        EXPECT_TRUE(f->Form->Find<ui::Edit>(c.to).Focused());
    }
}

// Letters, a second point or a minus where no negative belongs never land in a number edit, typed or
// pasted; a quantity may be negative.
TEST_F(SalesScreen, NumberEditsTakeOnlyWhatMakesANumber) {
    Fvorka1->AYAR.KSBF = "0";
    Open();
    StartDocument(0);
    d.Type(*f->eu1, "02.200");
    d.PressKey(ui::VK_RETURN);
    struct Case {
        ui::Edit* edit;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {f->eu5, "abc", ""},  {f->eu5, "-1x.5.", "-1.5"}, {f->eu5, "2-", "2"},
        {f->eu6, "-12,5", "125"}, {f->eu7, "7.5a", "7.5"}, {f->ef1, "12.3", "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->Name() + " " + c.typed);
        d.Retype(*c.edit, c.typed);
        EXPECT_EQ(c.edit->Text(), c.shown);
    }
    d.Retype(*f->eu5, "3");
    d.Paste(*f->eu5, "x");
    EXPECT_EQ(f->eu5->Text(), "3") << "a paste that makes no number is refused whole";
    d.Paste(*f->eu5, ".5");
    EXPECT_EQ(f->eu5->Text(), "3.5");
    d.PressKey(*f->eu5, ui::VK_F5);
    ASSERT_EQ(f->LV_SATIR->ItemCount(), 1);
    EXPECT_EQ(f->LV_SATIR->Cell(0, 2), "3.5");

    d.Click(*f->BUT_TAH);  // the collection amount of the sales screen
    d.Type(*f->TAH->Tey[4], "1,250.5x0");
    EXPECT_EQ(f->TAH->Tey[4]->Text(), "1250.50");
}

// The window's close (its close box, Alt+F4) with a document in hand asks what "GERİ" asks: "HAYIR"
// keeps the document, "EVET" leaves it unsaved and the window closes; without a document it closes.
TEST_F(SalesScreen, ClosingTheWindowWithADocumentInHandAsksAsGeriDoes) {
    Open();
    StartDocument(0);
    AddLine("01.100", "3");
    d.Type(*f->eu1, "02.200");  // a second line half typed
    d.CloseBox(*f->Form);
    EXPECT_TRUE(f->Form->Visible());
    ASSERT_TRUE(f->PAN_SATIS_ONAY->IsShowing());
    EXPECT_EQ(f->LONAY1->Caption(), "KAYDETMEDEN ");
    EXPECT_EQ(f->LONAY2->Caption(), "CIKILACAK ?");
    d.Click(*f->BUT_ONAY_HAYIR);
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(f->LV_SATIR->ItemCount(), 1);
    EXPECT_EQ(f->eu1->Text(), "02.200");

    d.Click(*f->BUT_TOPLM);  // over the totals too
    d.CloseBox(*f->Form);
    ASSERT_TRUE(f->PAN_SATIS_ONAY->IsShowing());
    d.Click(*f->BUT_ONAY_EVET);
    d.ProcessMessages();
    EXPECT_FALSE(f->Form->Visible());
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHARIN"), "0") << "left unsaved";

    Open();
    d.CloseBox(*f->Form);  // the customer list: no document in hand
    EXPECT_FALSE(f->Form->Visible());

    Fvorka1->AYAR.TALEPSW = 1;
    Open();
    ASSERT_TRUE(f->PAN_TALEP->IsShowing());
    d.CloseBox(*f->Form);
    ASSERT_TRUE(f->PAN_TALEP_ONAY->IsShowing());
    EXPECT_EQ(f->LTONAY1->Caption(), "KAYDETMEDEN ");
    d.Click(*f->BUT_TONAY_EVET);
    d.ProcessMessages();
    EXPECT_FALSE(f->Form->Visible());
}

TEST_F(SalesScreen, PriceEditIsSkippedUnlessPricesMayBeTyped) {
    Fvorka1->AYAR.KSBF = "1";
    Open();
    StartDocument(0);
    d.Type(*f->eu1, "02.200");
    d.PressKey(ui::VK_RETURN);
    d.PressKey(*f->eu5, ui::VK_RETURN);
    EXPECT_TRUE(f->eu7->Focused());
    d.PressKey(*f->ISK_ISARET, ui::VK_UP);
    EXPECT_TRUE(f->eu5->Focused());
}

TEST_F(SalesScreen, ScannedCodeInTheQuantityClearsTheNumbers) {
    Open();
    StartDocument(0);
    d.Type(*f->eu1, "02.200");
    d.PressKey(ui::VK_RETURN);
    d.Retype(*f->eu5, "8690001234");
    d.Focus(*f->eu7);
    EXPECT_EQ(f->eu5->Text(), "");
    EXPECT_EQ(f->eu7->Text(), "");
    EXPECT_TRUE(f->eu1->Focused());
}

TEST_F(SalesScreen, FirstGeriDropsTheLineSecondAsks) {
    Open();
    StartDocument(0);
    d.Type(*f->eu1, "02.200");
    d.PressKey(ui::VK_RETURN);
    d.Retype(*f->eu5, "2");
    d.Click(*f->BUT_GERI);
    EXPECT_EQ(f->eu1->Text(), "");
    EXPECT_FALSE(f->PAN_SATIS_ONAY->IsShowing());
    d.Click(*f->BUT_GERI);
    ASSERT_TRUE(f->PAN_SATIS_ONAY->IsShowing());
    EXPECT_EQ(f->LONAY1->Caption(), "KAYDETMEDEN ");
    EXPECT_EQ(f->LONAY2->Caption(), "CIKILACAK ?");
    EXPECT_EQ(f->LONAY1->Font().color, ui::clRed);
    d.Click(*f->BUT_ONAY_HAYIR);
    EXPECT_TRUE(f->eu1->Focused());
    d.Click(*f->BUT_GERI);
    d.Click(*f->BUT_ONAY_EVET);
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHARIN"), "0");
}

TEST_F(SalesScreen, KindButtonAndNumberCaption) {
    Open();
    StartDocument(0);
    const std::string number = f->ef1->Text();
    std::string seen;
    for (int k = 0; k < 4; ++k) {
        d.Click(*f->BUT_TUR);
        seen += f->BUT_TUR->Caption() + "=" + f->ef1->Text() + " ";
    }
    EXPECT_EQ(seen, "P=7000 I=7000 A=7000 F=" + number + " ");
    EXPECT_EQ(f->LNO->Caption(), "No");
    d.Click(*f->LNO);
    EXPECT_EQ(f->LNO->Caption(), "Tx");
    EXPECT_EQ(f->BELGE.DOSYAYA(), 1);
    d.Click(*f->LNO);
    EXPECT_EQ(f->LNO->Caption(), "No");
    EXPECT_EQ(f->BELGE.DOSYAYA(), 0);
}

TEST_F(SalesScreen, DotInTheCodeSwitchesTheLayoutAndTheChoiceSurvives) {
    Open();
    StartDocument(0);
    EXPECT_EQ(f->eu1->Left(), 26);
    d.Type(*f->eu1, ".");
    d.PressKey(ui::VK_RETURN);
    EXPECT_EQ(f->EKRAN_TIP, 2);
    EXPECT_EQ(f->eu1->Left(), 2);
    EXPECT_EQ(f->BUT_STOK->Left(), 51);
    EXPECT_EQ(f->eu1->Text(), "");
    EXPECT_TRUE(std::filesystem::exists(T("Vorka/b2.txt")));
    Open();
    EXPECT_EQ(f->EKRAN_TIP, 2) << "a new form reads the choice";
    StartDocument(0);
    d.Type(*f->eu1, ",,");
    d.PressKey(ui::VK_RETURN);
    EXPECT_EQ(f->EKRAN_TIP, 1);
    EXPECT_FALSE(std::filesystem::exists(T("Vorka/b2.txt")));
    EXPECT_EQ(testsupport::ReadBytes(T("Vorka/b1.txt")), "1234\r\n");
}

TEST_F(SalesScreen, ReturnTotalsShowNoBalance) {
    Open();
    StartDocument(0);
    AddLine("02.200", "1");
    d.Click(*f->BUT_TOPLM);
    ASSERT_TRUE(f->PAN_TOPLAM->IsShowing());
    EXPECT_TRUE(f->ESON->IsShowing());
    d.Click(*f->BUT_TOPLM);
    EXPECT_FALSE(f->PAN_TOPLAM->IsShowing());
    for (int k = 0; k < 3; ++k) d.Click(*f->BUT_TUR);
    ASSERT_EQ(f->BUT_TUR->Caption(), "A");
    d.Click(*f->BUT_TOPLM);
    EXPECT_TRUE(f->PAN_TOPLAM->IsShowing());
    EXPECT_FALSE(f->ESON->IsShowing());
    EXPECT_FALSE(f->EONC->IsShowing());
}

// Before anything is computed the totals are blank, never the edits' names; once computed a zero reads
// 0.00 like every other amount.
TEST_F(SalesScreen, TotalsAreBlankUntilComputedThenZeroReadsAsZero) {
    Open();
    StartDocument(1);  // YILDIZ MARKET, no balance
    d.Click(*f->BUT_KAYIT);
    ASSERT_TRUE(f->PAN_TOPLAM->IsShowing());
    for (ui::Edit* e : {f->etp1, f->etp2, f->etp3, f->etp4, f->etp5, f->et1, f->et2, f->EONC, f->ETAHT, f->ESON})
        EXPECT_EQ(e->Text(), "") << e->Name();
    d.Click(*f->BUT_ONAY_HAYIR);
    AddLine("02.200", "1");
    d.Click(*f->BUT_TOPLM);
    ASSERT_TRUE(f->PAN_TOPLAM->IsShowing());
    EXPECT_EQ(f->etp5->Text(), "10.80");
    EXPECT_EQ(f->etp2->Text(), "0.00");
    EXPECT_EQ(f->ETAHT->Text(), "0.00");
    EXPECT_EQ(f->EONC->Text(), "0.00");
}

TEST_F(SalesScreen, RequestPrintIsSwitchedOff) {
    Fvorka1->AYAR.TALEPSW = 1;
    Open();
    d.ExpectMessage("DEVRE DISI . . .");
    d.Click(*f->BUT_TYAZ);
    EXPECT_TRUE(f->PAN_TALEP->IsShowing());
}

TEST_F(SalesScreen, PrintAsksAnEInvoiceCustomerFirstOnKindF) {
    Fvorka1->AYAR.DOSYAYA = 1;
    Open();
    StartDocument(1);  // YILDIZ MARKET, e-invoice
    AddLine("02.200", "1");
    d.Click(*f->BUT_YAZ);
    ASSERT_TRUE(f->PAN_BILGIFIS->IsShowing());
    EXPECT_EQ(f->AAE1->Text(), "000.555");
    EXPECT_EQ(f->AAE2->Text(), "YILDIZ MARKET");
    d.Click(*f->BUT_BF_HAYIR);
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    d.Click(*f->BUT_TUR);  // "P" prints at once
    d.ExpectMessageContaining("OLUSTURULDU");
    d.Click(*f->BUT_YAZ);
    EXPECT_FALSE(f->PAN_BILGIFIS->IsShowing());
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHARIN"), "0") << "printing stores nothing";
}

TEST_F(SalesScreen, Layout62PrintOnThePortAlsoStoresTheDocument) {
    Fvorka1->AYAR.FISTIP = "62";
    Open();
    StartDocument(0);
    AddLine("02.200", "2");
    d.Click(*f->LNO);  // to a file: printed, not stored
    ASSERT_EQ(f->BELGE.DOSYAYA(), 1);
    d.ExpectMessageContaining("OLUSTURULDU");
    d.Click(*f->BUT_YAZ);
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHARIN"), "0");
    d.Click(*f->LNO);
    d.Click(*f->BUT_YAZ);
    EXPECT_EQ(f->BELGE.YAZ_HATA, 0);
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    EXPECT_EQ(Scalar(kTrans, "select FMIK from FHAR where FSTKKOD='02.200'"), "2.0");
}

// An unplugged printer: its device node is gone. The print says so, nothing is made in the node's place,
// and layout 62 does not store the document as printed.
TEST_F(SalesScreen, Layout62PrintOnAPrinterThatIsGoneSaysSoAndStoresNothing) {
    const auto node = T("rfcomm0");
    setenv("VORKA_PORT_COM6", node.c_str(), 1);  // Sides clears it afterwards
    Fvorka1->AYAR.FISTIP = "62";
    Open();
    StartDocument(0);
    AddLine("02.200", "2");
    d.ExpectMessage("EInOutError\r\n================\r\n\r\nYAZICI BAGLANTISI YOK\r\n\r\nFile not found");
    d.Click(*f->BUT_YAZ);
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_FALSE(std::filesystem::exists(node));
    EXPECT_TRUE(f->PAN_SATIS->IsShowing()) << "the document stays in hand";
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHARIN"), "0");
}

// A print file the disk has no room for: the print says the disk is full and names the file, leaves no
// file, and ends as a failed print; with room again it is printed.
TEST_F(SalesScreen, PrintToAFileOnAFullDiskSaysSoAndLeavesNoFile) {
    Fvorka1->AYAR.DOSYAYA = 1;
    Open();
    StartDocument(0);
    AddLine("02.200", "2");
    testsupport::SmallDisk disk(sides.Terminal());
    disk.LeaveFree(0);
    d.ExpectMessage("DiSK DOLU  >>  \\Vorka\\1.txt");
    d.Click(*f->BUT_YAZ);
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_FALSE(std::filesystem::exists(T("Vorka/1.txt")));
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(d.PendingMessages(), 0);
    disk.Free();
    d.ExpectMessage("\\Vorka\\1.txt\r\n\r\n>>  OLUSTURULDU");
    d.Click(*f->BUT_YAZ);
    EXPECT_EQ(f->BELGE.YAZ_HATA, 0);
    EXPECT_NE(testsupport::ReadBytes(T("Vorka/1.txt")).find("EKMEK"), std::string::npos);
}

// --- a whole sale, stored, reopened, stored again and cancelled ---------------------------------------

const char* const kHeaderRow =
    "FININC, FINIRS, FINMUSKOD, FINMUSREF, FINMUSAD, FINKTAR, FINFANO, FINAINO, FINSVTAR, FINSVSAAT, FINMIKTOP, "
    "FINADET, FINTUT, FINISTU1, FINISTU2, FINISTU3, FINISTU4, FINISTU5, FINISMISK, FINISGEN, FINMAT, FINMAT1, "
    "FINMAT2, FINKDTUT, FINKDTUT1, FINKDTUT2, FINNET, FINOTP, FINOGN, FINYENES, FINEFAT";
const char* const kLineRow =
    "FINC, FIRSNO, FSIRA, FMUSKOD, FMUSREF, FSTKKOD, FSTKREF, FKTAR, FKFANO, FKAINO, FSERVIS, FSTK, FCARI, FKHD, "
    "FMIK, FMIK1, FMIK2, FFIY, FTUT, FMAT, FMAT1, FMAT2, FKDOR, FBIR, FKDTUT, FKDTUT1, FKDTUT2, FNET, FPISK, FISK, "
    "FISK3, FISK4, FISK5, FISB, FISF, FMISK, FISTU1, FISTU2, FISTU3, FISTU4, FISTU5, FISTUB, FISTUF, FYENES, FEFAT";

std::vector<std::string> Headers(const std::string& file) {
    return Rows(file, std::string("select ") + kHeaderRow + " from FHARIN order by FININC", 31);
}
std::vector<std::string> Lines(const std::string& file) {
    return Rows(file, std::string("select ") + kLineRow + " from FHAR order by FINC", 45);
}

TEST_F(SalesScreen, WholeSaleIsStoredInBothFiles) {
    Open();
    StartDocument(0);
    AddLine("01.100", "3");
    EXPECT_EQ(f->LV_SATIR->Cell(0, 3), "10") << "the price without its 18 % VAT";
    d.PressKey(*f->eu1, ui::VK_RETURN);
    d.ClickRow(*f->LV_STOK, 2);
    d.PressKey('2');
    d.PressKey(ui::VK_ESCAPE);
    EXPECT_EQ(Column(*f->LV_SATIR, 0), (std::vector<std::string>{"01.100", "03.300"}));
    EXPECT_TRUE(f->eu1->IsShowing());

    d.Click(*f->BUT_KAYIT);
    EXPECT_EQ(f->ef1->Text(), "0501") << "salesman 05: a number below 200 becomes his first";
    EXPECT_EQ(f->LONAY1->Caption(), "SATIS KOMPLE");
    EXPECT_EQ(f->LONAY2->Caption(), "KAYIT ..?");
    EXPECT_EQ(f->LONAY1->Font().color, ui::Rgb(0, 0, 128));
    EXPECT_TRUE(f->PAN_TOPLAM->IsShowing());
    EXPECT_EQ(f->etp5->Text(), "78.60");
    EXPECT_EQ(f->et1->Text(), "2");
    EXPECT_FALSE(f->LV_SATIR->IsShowing());
    d.Click(*f->BUT_ONAY_EVET);

    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    EXPECT_FALSE(f->PAN_SATIS->IsShowing());
    EXPECT_TRUE(f->LV_MUSTERI->Focused());
    EXPECT_TRUE(f->ef1->Visible());
    EXPECT_TRUE(f->ef4->Visible());
    const std::vector<std::string> header = {
        "1|501|120.01|10|KEMAL OZ - BAKKAL|07.03.2026|0|7000||10:30|5.0|2|70.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|70.0|"
        "0.0|0.0|8.6|0.0|0.0|78.6|1|15|0|0"};
    const std::vector<std::string> lines = {
        "1|501|1|120.01|10|01.100|1|07.03.2026|0|7000|5|1|1|1|3.0|0.0|0.0|10.0|30.0|30.0|0.0|0.0|18.0|ADET|5.4|0.0|"
        "0.0|35.4|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0|0",
        "2|501|2|120.01|10|03.300|3|07.03.2026|0|7000|5|1|1|1|2.0|0.0|0.0|20.0|40.0|40.0|0.0|0.0|8.0|KG|3.2|0.0|"
        "0.0|43.2|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0|0"};
    for (const char* file : {kMaster, kTrans}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Headers(file), header);
        EXPECT_EQ(Lines(file), lines);
    }
    EXPECT_EQ(Scalar(kMaster, "select group_concat(S3MEVCUT4, '/') from HSTOK order by MREF"), "3.0/0.0/2.0");
    EXPECT_EQ(Scalar(kTrans, "select group_concat(S3MEVCUT4, '/') from HSTOK order by MREF"), "0.0/0.0/0.0");
    EXPECT_EQ(f->SON.BAKIYE, "78.6") << "the customer last used, for the main form to take back";
    EXPECT_EQ(f->SON.KOD, "120.01");
}

// The reserved stock is recounted with the document, in its transaction: a recount that the master-data
// file refuses (full, or locked at that moment) keeps the document in neither file and says so, and the
// salesman's second "EVET" stores it once, recount and all.
TEST_F(SalesScreen, ARecountTheMasterDataFileRefusesIsNoStoredDocument) {
    Sql(kMaster, "create trigger dolu before update of S3MEVCUT4 on HSTOK begin select raise(abort, 'disk full'); end");
    Open();
    StartDocument(0);
    AddLine("01.100", "3");
    d.Click(*f->BUT_KAYIT);
    d.ExpectMessageContaining("disk full");
    d.Click(*f->BUT_ONAY_EVET);
    EXPECT_NE(d.MessageTexts().back().find("KAYIT YAPILAMADI"), std::string::npos);
    EXPECT_TRUE(f->PAN_SATIS->IsShowing()) << "the document stays on the screen";
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Scalar(file, "select count(*) from FHARIN"), "0") << file;
        EXPECT_EQ(Scalar(file, "select count(*) from FHAR"), "0") << file;
    }

    Sql(kMaster, "drop trigger dolu");
    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    for (const char* file : {kMaster, kTrans}) EXPECT_EQ(Scalar(file, "select count(*) from FHAR"), "1") << file;
    EXPECT_EQ(Scalar(kMaster, "select S3MEVCUT4 from HSTOK where M1KEY='01.100'"), "3.0");
}

TEST_F(SalesScreen, ReopenedSaleIsChangedStoredAgainThenCancelled) {
    Open();
    SellToKemal();
    d.Click(*f->BUT_ESKI);
    ASSERT_TRUE(f->PAN_BELGE->IsShowing());
    EXPECT_EQ(Column(*f->LV_BELGE, 1), std::vector<std::string>{"s501"});
    d.Click(*f->BUT_ESKISATIS);
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(f->ef1->Text(), "501");
    EXPECT_EQ(f->CB_ODEME->Text(), "S");
    EXPECT_EQ(f->ef4->Text(), "15");
    EXPECT_EQ(Column(*f->LV_SATIR, 2), (std::vector<std::string>{"3", "2"}));

    // The cocoa goes ("Iptal" on the picked line), the milk becomes 4.
    d.ClickRow(*f->LV_SATIR, 1);
    d.Click(*f->BUT_IPTAL);
    EXPECT_EQ(Column(*f->LV_SATIR, 0), std::vector<std::string>{"01.100"});
    d.ClickRow(*f->LV_SATIR, 0);
    EXPECT_EQ(f->eu1->Text(), "01.100");
    d.Retype(*f->eu5, "4");
    d.PressKey(ui::VK_F5);
    EXPECT_EQ(Column(*f->LV_SATIR, 2), std::vector<std::string>{"4"});
    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);

    // Back on the document list it came from.
    ASSERT_TRUE(f->PAN_BELGE->IsShowing());
    EXPECT_TRUE(f->LV_BELGE->Focused());
    for (const char* file : {kMaster, kTrans}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Rows(file, "select FININC, FINIRS, FINSVSAAT, FINADET, FINNET from FHARIN", 5),
                  std::vector<std::string>{"1|501|10:30|1|47.2"});
        EXPECT_EQ(Rows(file, "select FINC, FSIRA, FSTKKOD, FMIK from FHAR", 4),
                  std::vector<std::string>{"1|1|01.100|4.0"});
    }
    EXPECT_EQ(Scalar(kMaster, "select group_concat(S3MEVCUT4, '/') from HSTOK order by MREF"), "4.0/0.0/0.0")
        << "the removed cocoa is counted down";

    // No row is chosen for the salesman: "ESKi" opens nothing until he picks one.
    EXPECT_EQ(f->LV_BELGE->ItemIndex(), -1);
    d.Click(*f->BUT_ESKISATIS);
    EXPECT_TRUE(f->PAN_BELGE->IsShowing());

    // Cancelled: "HAYIR" keeps it, "EVET" deletes it from both files.
    d.ClickRow(*f->LV_BELGE, 0);
    d.Click(*f->BUT_ESKISATIS);
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    d.Click(*f->BUT_IPTAL);
    ASSERT_TRUE(f->PAN_SATIS_ONAY->IsShowing());
    EXPECT_EQ(f->LONAY2->Caption(), "i P T A L  ?");
    EXPECT_EQ(f->LONAY1->Font().color, ui::Rgb(255, 0, 0));
    d.Click(*f->BUT_ONAY_HAYIR);
    EXPECT_FALSE(f->PAN_SATIS_ONAY->IsShowing());
    EXPECT_TRUE(f->eu1->IsShowing());
    EXPECT_TRUE(f->LV_SATIR->IsShowing());
    EXPECT_EQ(Scalar(kTrans, "select count(*) from FHAR"), "1");
    d.Click(*f->BUT_IPTAL);
    d.Click(*f->BUT_ONAY_EVET);
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Scalar(file, "select count(*) from FHARIN"), "0") << file;
        EXPECT_EQ(Scalar(file, "select count(*) from FHAR"), "0") << file;
    }
    EXPECT_EQ(Scalar(kMaster, "select S3MEVCUT4 from HSTOK where MREF=1"), "0.0");
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing()) << "no document left to list";
    EXPECT_FALSE(f->PAN_BELGE->IsShowing());
}

// A cancellation is told as what the files hold after it. The disk refusing the sync of the folder as
// SQLite deletes the super-journal (the deletion that commits both files) leaves the record gone from both:
// the salesman reads that it was cancelled, with the disk's error, where he read "KAYIT YAPILDI". At every
// other call the files refuse, the record stays in both and the message says why.
TEST_F(SalesScreen, ACancellationTheDiskReportedFailedAtItsEndIsSaidCancelled) {
    const struct {
        const char* what;
        const char* table;
        std::function<void()> toTheQuestion;  // the record stored, reopened and its cancellation asked
        std::function<ui::Button*()> evet;
    } cases[] = {
        {"sale", "FHARIN",
         [&] {
             Open();
             SellToKemal();
             d.Click(*f->BUT_ESKI);
             d.ClickRow(*f->LV_BELGE, 0);
             d.Click(*f->BUT_ESKISATIS);
             d.Click(*f->BUT_IPTAL);
         },
         [&] { return f->BUT_ONAY_EVET; }},
        {"request", "TFHARIN",
         [&] {
             Fvorka1->AYAR.TALEPSW = 1;
             Open();
             d.Type(*f->eu51, "03.300");
             d.PressKey(ui::VK_RETURN);
             d.Retype(*f->eu55, "12");
             d.PressKey(ui::VK_F5);
             d.Click(*f->BUT_TKAYIT);
             d.Click(*f->BUT_TONAY_EVET);
             Open();
             d.Click(*f->BUT_TIPTAL);
         },
         [&] { return f->BUT_TONAY_EVET; }},
        {"collection", "FDEKONT",
         [&] {
             Fvorka1->AYAR.TALEPSW = 0;
             Open();
             StartDocument(0);
             d.Click(*f->BUT_TAH);
             d.Type(*f->TAH->Tey[4], "75");
             d.Click(*f->TAH->TBUT_SONRAKI);  // stored, the next begun
             d.Click(*f->TAH->TBUT_ONCEKI);
             d.Click(*f->TAH->TBUT_IPTAL);
         },
         [&] { return f->TAH->TBUT_EVET; }},
    };
    const testsupport::TempDir logs;
    const std::filesystem::path said = logs / "said";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.toTheQuestion();
        const std::string count = "select count(*) from " + std::string(c.table);
        ASSERT_EQ(Scalar(kTrans, count), "1");
        const testsupport::FolderSnapshot before(sides.Terminal());
        d.ClearMessages();
        // Whatever the step shows is answered and kept, as the salesman reads it.
        const auto work = [&] {
            testsupport::MessageLog log(said, true);
            d.Click(*c.evet());
        };
        for (const testsupport::Fault& fault :
             {testsupport::Fault{files::IoCall::Sync, EIO, false}, testsupport::Fault{files::IoCall::Sync, ENOSPC, true}}) {
            int atTheCommit = 0;
            testsupport::WalkFaults(
                [&] {
                    before.Restore();
                    std::filesystem::remove(said);
                },
                work,
                [&](const testsupport::FaultPointInfo& p) {
                    SCOPED_TRACE(testsupport::Describe(fault) + " at call " + std::to_string(p.n) + " " + p.run.path);
                    EXPECT_TRUE(p.run.ended) << p.run.how;
                    const std::string master = Scalar(kMaster, count), trans = Scalar(kTrans, count);
                    std::string shown;
                    for (const std::string& m : testsupport::MessageLog(said).Texts()) shown += m + "\n";
                    EXPECT_EQ(master, trans) << "one file without the other";
                    EXPECT_EQ(shown.find("KAYIT YAPILDI"), std::string::npos) << ui::testing::Readable(shown);
                    if (trans != "0") {
                        EXPECT_NE(shown.find("KAYIT YAPILAMADI"), std::string::npos) << "kept, and not said why";
                    }
                    if (p.run.fired && p.run.path.find("(after deleting") != std::string::npos &&
                        p.run.path.find("-mj") != std::string::npos) {
                        ++atTheCommit;
                        EXPECT_EQ(trans, "0");
                        EXPECT_EQ(shown.rfind("KAYIT iPTAL EDiLDi\r\n", 0), 0u) << ui::testing::Readable(shown);
                        EXPECT_NE(shown.find("DiSK HATA BiLDiRDi"), std::string::npos) << ui::testing::Readable(shown);
                    }
                },
                fault, testsupport::SampleOfFaultPoints(0, {{"* (after deleting *-mj*)"}}));
            EXPECT_EQ(atTheCommit, 1);
        }
        before.Restore();
        f.reset();
    }
}

TEST_F(SalesScreen, InvoiceAndReturnOfOneCustomerWithOneNumberStayApart) {
    Open();
    SellToKemal();
    StartDocument(0);
    AddLine("02.200", "1");
    for (int k = 0; k < 3; ++k) d.Click(*f->BUT_TUR);
    d.Retype(*f->ef1, "501");
    d.Click(*f->BUT_KAYIT);
    EXPECT_EQ(f->LONAY1->Caption(), "iADE KOMPLE");
    d.Click(*f->BUT_ONAY_EVET);
    ASSERT_EQ(Scalar(kTrans, "select group_concat(FINIRS || '/' || FINEFAT) from FHARIN"), "501/0,501/60");

    // The invoice comes back with its own two lines and kind, and storing it keeps the return's line.
    d.Click(*f->BUT_ESKI);
    d.ClickRow(*f->LV_BELGE, 0);
    d.Click(*f->BUT_ESKISATIS);
    EXPECT_EQ(f->BUT_TUR->Caption(), "F");
    EXPECT_EQ(Column(*f->LV_SATIR, 0), (std::vector<std::string>{"01.100", "03.300"}));
    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);
    for (const char* file : {kMaster, kTrans})
        EXPECT_EQ(Rows(file, "select FSTKKOD, FEFAT from FHAR order by FSTKKOD", 2),
                  (std::vector<std::string>{"01.100|0", "02.200|60", "03.300|0"}))
            << file;

    // The return comes back alone; cancelling it leaves the invoice whole.
    d.ClickRow(*f->LV_BELGE, 1);
    d.Click(*f->BUT_ESKISATIS);
    EXPECT_EQ(f->BUT_TUR->Caption(), "A");
    EXPECT_EQ(Column(*f->LV_SATIR, 0), std::vector<std::string>{"02.200"});
    d.Click(*f->BUT_IPTAL);
    EXPECT_EQ(f->LONAY1->Caption(), "iADE KOMPLE");
    d.Click(*f->BUT_ONAY_EVET);
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Scalar(file, "select group_concat(FINEFAT) from FHARIN"), "0") << file;
        EXPECT_EQ(Rows(file, "select FSTKKOD from FHAR order by FSTKKOD", 1),
                  (std::vector<std::string>{"01.100", "03.300"}))
            << file;
    }
}

TEST_F(SalesScreen, AReopenedDocumentIsNotRenumberedOntoAnother) {
    Open();
    SellToKemal();
    StartDocument(0);
    AddLine("02.200", "1");
    d.Click(*f->BUT_KAYIT);
    EXPECT_EQ(f->ef1->Text(), "502");
    d.Click(*f->BUT_ONAY_EVET);
    d.Click(*f->BUT_ESKI);
    d.ClickRow(*f->LV_BELGE, 1);
    d.Click(*f->BUT_ESKISATIS);
    ASSERT_EQ(f->ef1->Text(), "502");
    d.Retype(*f->ef1, "501");
    d.Click(*f->BUT_KAYIT);
    d.ExpectMessage("Kayit No : 501\r\n================\r\n\r\nONCEDEN KAYITLI");
    d.Click(*f->BUT_ONAY_EVET);
    EXPECT_TRUE(f->PAN_SATIS->IsShowing()) << "the document stays for another number";
    EXPECT_TRUE(f->ef1->Visible());
    EXPECT_EQ(Scalar(kTrans, "select group_concat(FINIRS) from FHARIN"), "501,502");
}

TEST_F(SalesScreen, RequestIsStoredReopenedAndCancelled) {
    Fvorka1->AYAR.TALEPSW = 1;
    Open();
    ASSERT_TRUE(f->PAN_TALEP->IsShowing());
    d.Type(*f->eu51, "03.300");
    d.PressKey(ui::VK_RETURN);
    EXPECT_EQ(f->eu52->Text(), "KAKAO");
    d.Retype(*f->eu55, "12");
    d.PressKey(ui::VK_F5);
    ASSERT_EQ(f->LV_TALEP->ItemCount(), 1);
    d.Click(*f->BUT_TKAYIT);
    ASSERT_TRUE(f->PAN_TALEP_ONAY->IsShowing());
    EXPECT_EQ(f->LTONAY1->Caption(), "TALEP KOMPLE");
    d.Click(*f->BUT_TONAY_EVET);
    d.ProcessMessages();
    EXPECT_FALSE(f->Form->Visible()) << "a stored request closes the form";
    for (const char* file : {kMaster, kTrans}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Rows(file, "select FINIRS, FINMUSKOD, FINMUSREF, FINMUSAD, FINMAT1, FINMAT2, FINNET from TFHARIN", 7),
                  std::vector<std::string>{"5|5|998875|TALEP iSLEMi|12.0|100.0|0.0"});
        EXPECT_EQ(Rows(file, "select FIRSNO, FMUSKOD, FSTKKOD, FMIK, FISK4, FEFAT from TFHAR", 6),
                  std::vector<std::string>{"5|5|03.300|12.0|100.0|0"});
        EXPECT_EQ(Scalar(file, "select count(*) from FHARIN"), "0");
    }

    Open();
    ASSERT_EQ(f->KAYIT.KAYITDURUM, 2);
    EXPECT_EQ(f->LV_TALEP->Cell(0, 2), "12");
    d.Click(*f->BUT_TIPTAL);
    EXPECT_EQ(f->LTONAY2->Caption(), "I P T A L  ?");
    d.Click(*f->BUT_TONAY_EVET);
    d.ProcessMessages();
    EXPECT_FALSE(f->Form->Visible());
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Scalar(file, "select count(*) from TFHARIN"), "0") << file;
        EXPECT_EQ(Scalar(file, "select count(*) from TFHAR"), "0") << file;
    }
}

TEST_F(SalesScreen, Layout62RefusedCompletionAfterThePrintLeavesTheDocument) {
    Fvorka1->AYAR.FISTIP = "62";
    Fvorka1->AYAR.EKSI = "1";
    Open();
    StartDocument(0);
    AddLine("02.200", "2");
    // An earlier leave question answered "HAYIR" left its action behind.
    d.Click(*f->BUT_GERI);
    d.Click(*f->BUT_ONAY_HAYIR);
    ASSERT_EQ(f->TAHMOD, 13);
    Sql(kMaster, "update HSTOK set S3MEVCUT=1 where M1KEY='02.200'");
    d.ExpectMessageContaining("EKSI  CIKIS  YAPILAMAZ");
    d.Click(*f->BUT_YAZ);
    EXPECT_EQ(f->BELGE.YAZ_HATA, 0);
    EXPECT_TRUE(f->PAN_SATIS->IsShowing()) << "the refused document stays on the screen";
    EXPECT_EQ(f->BELGE.SATSAY(), 1);
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHARIN"), "0");
}

// --- the document list and reopening ----------------------------------------------------------------

TEST_F(SalesScreen, DocumentListWithTotalsByKind) {
    Both("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSREF, FINMUSAD, FINNET, FINOTP, FINEFAT) values "
         "(1, 11, '120.01', 10, 'KEMAL OZ - BAKKAL', 100, 0, 0), (2, 12, '120.01', 10, 'KEMAL OZ - BAKKAL', 50, 1, 50), "
         "(3, 13, '000.555', 11, 'YILDIZ MARKET', 20, 1, 60)");
    Open();
    d.Click(*f->BUT_ESKI);
    ASSERT_TRUE(f->PAN_BELGE->IsShowing());
    const auto& lv = *f->LV_BELGE;
    EXPECT_EQ(Column(lv, 0), (std::vector<std::string>{"KEMAL OZ - BAKKAL", "KEMAL OZ - BAKKAL", "YILDIZ MARKET",
                                                         "----------------------------", "Toplam  :", "   Nakit :",
                                                         "   Irsal:", "-------------", "I a d e  :"}));
    EXPECT_EQ(Column(lv, 1), (std::vector<std::string>{"n11", "I12", "A13", "---------", "2", "1", "1", "", "1"}));
    EXPECT_EQ(Column(lv, 2), (std::vector<std::string>{"100.0", "50.0", "20.0", "-----------", "150", "100", "50",
                                                         "", "20"}));
    EXPECT_EQ(f->BELGESAY, 3);

    d.Type(*f->e88, "YIL");
    EXPECT_EQ(Column(*f->LV_BELGE, 5), std::vector<std::string>{"3"});
    d.Retype(*f->e88, "");
    d.PressKey(*f->LV_BELGE, 'L');
    EXPECT_EQ(Column(*f->LV_BELGE, 0), std::vector<std::string>{"YILDIZ MARKET"}) << "names from L on";
    d.Click(*f->BUT_BGERI);
    d.ProcessMessages();
    EXPECT_FALSE(f->Form->Visible()) << "leaving the document list ends the screen";
}

TEST_F(SalesScreen, NoStoredDocumentKeepsTheCustomerPanel) {
    Open();
    d.ExpectMessage(" >>  ESKI  KAYIT  YOK . . . . ");
    d.Click(*f->BUT_ESKI);
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
}

TEST_F(SalesScreen, ReopenedWaybillComesBackWithItsLinesAndRouteText) {
    Both("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSREF, FINMUSAD, FINNET, FINOTP, FINOGN, FINEFAT, "
         "FINSVSAAT, FINKTAR) values (7, 31, '120.01', 10, 'KEMAL OZ - BAKKAL = ROTA 3', 30, 2, 20, 50, '09:15', "
         "'07.03.2026')");
    Both("insert into FHAR (FINC, FIRSNO, FSIRA, FMUSKOD, FSTKKOD, FSTKREF, FMIK, FFIY, FTUT, FKDOR, FBIR, FEFAT) "
         "values (21, 31, 2, '120.01', '02.200', 2, 2, 10, 20, 8, 'ADET', 50), "
         "(20, 31, 1, '120.01', '99.999', 99, 1, 10, 10, 8, 'ADET', 50)");
    Open();
    d.Click(*f->BUT_ESKI);
    d.ClickRow(*f->LV_BELGE, 0);
    d.Click(*f->BUT_ESKISATIS);
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(f->BUT_TUR->Caption(), "I");
    EXPECT_EQ(f->BELGE.BTIP, 50);
    EXPECT_EQ(f->ef1->Text(), "31");
    EXPECT_EQ(f->ef3->Text(), "120.01 KEMAL OZ - BAKKAL");
    EXPECT_EQ(f->BELGE.LOTTXT(), "ROTA 3");
    EXPECT_EQ(f->CB_ODEME->Text(), "C");
    EXPECT_EQ(f->ef4->Text(), "20");
    EXPECT_EQ(f->KAYIT.ESKISAAT, "09:15");
    EXPECT_EQ(f->KAYIT.KAYITDURUM, 2);
    // In the order of FSIRA; the item no longer in the master data comes with an empty name.
    EXPECT_EQ(Column(*f->LV_SATIR, 0), (std::vector<std::string>{"99.999", "02.200"}));
    EXPECT_EQ(Column(*f->LV_SATIR, 1), (std::vector<std::string>{"", "EKMEK"}));
    EXPECT_EQ(f->KAYIT.ESKISAY, 2);
    EXPECT_EQ(f->BELGE.SKOD2(2), "02.200");
    EXPECT_TRUE(f->eu1->Focused());
}

TEST_F(SalesScreen, RequestOpensEmptyThenWithTheStoredRequest) {
    Fvorka1->AYAR.TALEPSW = 1;
    Open();
    EXPECT_EQ(f->KAYIT.KAYITDURUM, 1);
    EXPECT_EQ(f->BELGE.AMKOD, "5");
    EXPECT_EQ(f->BELGE.AMREF, "998875");
    EXPECT_EQ(f->LV_TALEP->ItemCount(), 0);
    Both("insert into TFHARIN (FININC, FINIRS, FINMUSKOD, FINOGN) values (4, 5, '5', 0)");
    Both("insert into TFHAR (FINC, FIRSNO, FSIRA, FMUSKOD, FSTKKOD, FSTKREF, FMIK, FISK4) values "
         "(9, 5, 1, '5', '03.300', 3, 12, 100)");
    Open();
    EXPECT_EQ(f->KAYIT.KAYITDURUM, 2);
    EXPECT_EQ(f->KAYIT.ESKIINC, 4);
    ASSERT_EQ(f->LV_TALEP->ItemCount(), 1);
    EXPECT_EQ(f->LV_TALEP->Cell(0, 1), "KAKAO");
    EXPECT_EQ(f->LV_TALEP->Cell(0, 2), "12");
}


// --- the chosen customer ----------------------------------------------------------------------------

TEST_F(SalesScreen, NoDocumentStartsForACustomerWhoIsNotChosen) {
    Open();
    SellToKemal();
    StartDocument(1);  // a second stored sale, for YILDIZ MARKET
    AddLine("02.200", "1");
    d.PressKey(ui::VK_F5);
    d.Click(*f->BUT_ONAY_EVET);
    ASSERT_TRUE(f->PAN_MUSTERI->IsShowing());

    // The name filter shows two customers and no row is chosen: none of the ways of starting a
    // document takes the customer of the sale before.
    d.Type(*f->e1, "A");
    ASSERT_EQ(Column(*f->LV_MUSTERI, 0), (std::vector<std::string>{"120.01", "000.555"}));
    ASSERT_EQ(f->LV_MUSTERI->ItemIndex(), -1);
    const std::vector<std::function<void()>> starts = {
        [&] { d.Click(*f->BUT_YENI); }, [&] { d.PressKey(*f->e1, ui::VK_RETURN); },
        [&] { d.PressKey(*f->e1, ui::VK_F5); }, [&] { d.PressKey(*f->LV_MUSTERI, ui::VK_F5); }};
    for (size_t k = 0; k < starts.size(); ++k) {
        SCOPED_TRACE(k);
        d.ExpectMessage("MUSTERI SECILMEDI");
        starts[k]();
        EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
        EXPECT_FALSE(f->PAN_SATIS->IsShowing());
    }

    // The document list filtered to nothing, or a total row chosen: "YENi SATIŞ" starts nothing either.
    d.Click(*f->BUT_ESKI);
    ASSERT_TRUE(f->PAN_BELGE->IsShowing());
    d.Type(*f->e88, "ZZZ");
    ASSERT_EQ(f->LV_BELGE->ItemCount(), 0);
    d.ExpectMessage("MUSTERI SECILMEDI");
    d.Click(*f->BUT_YENISATIS);
    EXPECT_TRUE(f->PAN_BELGE->IsShowing());
    f->e88->SelectAll();
    d.PressKey(*f->e88, ui::VK_BACK);
    ASSERT_EQ(f->LV_BELGE->Cell(3, 0), "Toplam  :");
    d.ClickRow(*f->LV_BELGE, 3);
    d.ExpectMessage("MUSTERI SECILMEDI");
    d.Click(*f->BUT_YENISATIS);
    EXPECT_TRUE(f->PAN_BELGE->IsShowing());
    EXPECT_FALSE(f->PAN_SATIS->IsShowing());
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Scalar(file, "select count(*) from FHARIN"), "2") << file;
        EXPECT_EQ(Scalar(file, "select count(*) from FHAR where FMUSREF=0 or FMUSKOD=''"), "0") << file;
    }
}

// --- free goods ---------------------------------------------------------------------------------------

// The lines on the screen as code and quantity.
std::vector<std::string> Shown(const ui::ListView& lv) {
    std::vector<std::string> v;
    for (int r = 0; r < lv.ItemCount(); ++r) v.push_back(lv.Cell(r, 0) + " " + lv.Cell(r, 2));
    return v;
}

// Bread gives a glass for every 5, cocoa two spoons for each.
void FreeGoodsRules() {
    Both("insert into HSTOK (MREF, M1KEY, MHES1, S3BR, S3KOR, S3FIYAT1, S3MEVCUT) values "
         "(4, '04.400', 'BARDAK', 'ADET', 18, 5, 50), (5, '05.500', 'KASIK', 'ADET', 8, 2, 50)");
    Both("update HSTOK set S3MFZUREF=4, S3MFZUADT=5, S3MFZCARPAN=1 where MREF=2");
    Both("update HSTOK set S3MFZUREF=5, S3MFZUADT=0, S3MFZCARPAN=2 where MREF=3");
}

TEST_F(SalesScreen, FreeGoodsOfEveryLineStayThroughEveryCompaction) {
    FreeGoodsRules();
    Fvorka1->AYAR.DOSYAYA = 1;  // print to a file
    Open();
    StartDocument(0);
    AddLine("02.200", "10");
    EXPECT_EQ(Shown(*f->LV_SATIR), (std::vector<std::string>{"02.200 10", "04.400 2"}));
    AddLine("03.300", "3");  // a second item with a rule
    const std::vector<std::string> both = {"02.200 10", "04.400 2", "03.300 3", "05.500 6"};
    EXPECT_EQ(Shown(*f->LV_SATIR), both);

    d.Click(*f->BUT_TOPLM);
    EXPECT_EQ(f->et1->Text(), "4");
    d.Click(*f->BUT_TOPLM);
    EXPECT_EQ(Shown(*f->LV_SATIR), both) << "Toplm";
    d.Click(*f->BUT_TAH);
    d.Type(*f->TAH->Tey[4], "5");
    d.Click(*f->TAH->TBUT_KAYDET);
    d.Click(*f->TAH->TBUT_EVET);
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(Shown(*f->LV_SATIR), both) << "the collections panel's EVET";

    // An earlier line edited: its free goods follow it.
    d.ClickRow(*f->LV_SATIR, 0);
    d.Retype(*f->eu5, "15");
    d.PressKey(ui::VK_F5);
    const std::vector<std::string> edited = {"02.200 15", "04.400 3", "03.300 3", "05.500 6"};
    EXPECT_EQ(Shown(*f->LV_SATIR), edited);

    d.ExpectMessageContaining("OLUSTURULDU");
    d.Click(*f->BUT_YAZ);
    EXPECT_EQ(Shown(*f->LV_SATIR), edited) << "YAZ";
    const std::string printed = testsupport::ReadBytes(T("Vorka/1.txt"));
    EXPECT_NE(printed.find("BARDAK"), std::string::npos);
    EXPECT_NE(printed.find("KASIK"), std::string::npos);

    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);
    for (const char* file : {kMaster, kTrans}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Rows(file, "select FSIRA, FSTKKOD, FSTKREF, FMIK, FFIY, FNET from FHAR order by FSIRA", 6),
                  (std::vector<std::string>{"1|02.200|2|15.0|10.0|162.0", "2|04.400|4|3.0|0.0|0.0",
                                            "3|03.300|3|3.0|20.0|64.8", "4|05.500|5|6.0|0.0|0.0"}));
        EXPECT_EQ(Scalar(file, "select FINADET from FHARIN"), "4");
    }
    EXPECT_EQ(Scalar(kMaster, "select group_concat(S3MEVCUT4, '/') from HSTOK where MREF in (4, 5) order by MREF"),
              "3.0/6.0")
        << "the free goods leave the vehicle too";

    // Reopened: the stored free lines come back once, and a deleted line takes its own with it.
    d.Click(*f->BUT_ESKI);
    d.Click(*f->BUT_ESKISATIS);
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(Shown(*f->LV_SATIR), edited);
    d.ClickRow(*f->LV_SATIR, 2);
    d.Click(*f->BUT_IPTAL);
    EXPECT_EQ(Shown(*f->LV_SATIR), (std::vector<std::string>{"02.200 15", "04.400 3"}));
}

TEST_F(SalesScreen, Layout62PrintStoresTheFreeGoodsOfEveryLine) {
    FreeGoodsRules();
    Fvorka1->AYAR.FISTIP = "62";
    Open();
    StartDocument(0);
    AddLine("03.300", "1");
    AddLine("02.200", "10");
    d.Click(*f->BUT_YAZ);  // on the port: printed, completed and stored
    ASSERT_EQ(f->BELGE.YAZ_HATA, 0);
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    EXPECT_EQ(Rows(kTrans, "select FSTKKOD, FMIK from FHAR order by FSIRA", 2),
              (std::vector<std::string>{"03.300|1.0", "05.500|2.0", "02.200|10.0", "04.400|2.0"}));
    const std::string printed = testsupport::ReadBytes(T("COM6"));
    EXPECT_NE(printed.find("KASIK"), std::string::npos);
    EXPECT_NE(printed.find("BARDAK"), std::string::npos);
}

// --- the balance --------------------------------------------------------------------------------------

TEST_F(SalesScreen, BalanceCountsEveryDocumentAsTheOfficeBooksIt) {
    // KEMAL owes 100 and has 250 in credit at the office. Today: a sale of 40, a return of 30, a
    // waybill of 20 and a collection of 15. The office books the sale as debit, the return as credit
    // and the waybill not at all: 100 + 40 - 250 - 30 - 15 = 155 in credit.
    Both("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSREF, FINMUSAD, FINNET, FINEFAT) values "
         "(1, 1, '120.01', 10, 'KEMAL OZ - BAKKAL', 40, 0), (2, 2, '120.01', 10, 'KEMAL OZ - BAKKAL', 30, 60), "
         "(3, 3, '120.01', 10, 'KEMAL OZ - BAKKAL', 20, 50)");
    Both("insert into FHAR (FINC, FIRSNO, FSIRA, FMUSKOD, FSTKKOD, FSTKREF, FMIK, FFIY, FTUT, FKDOR, FEFAT) "
         "values (1, 1, 1, '120.01', '02.200', 2, 4, 10, 40, 0, 0)");
    Both("insert into FDEKONT (THINC, THNO, THMKOD, THTUT) values (1, 1, '120.01', 15)");
    Fvorka1->AYAR.DOSYAYA = 1;
    Fvorka1->AYAR.BAKSW = "1";  // the layouts print the balance
    Open();
    StartDocument(0);
    EXPECT_DOUBLE_EQ(f->BELGE.BAKIYE, -155);
    EXPECT_EQ(f->Eftut->Text(), "155.00 A");

    // A return in hand lowers the balance it shows and prints: 140 before it (the collection is shown
    // apart), the return of 10.80 and the collection of 15 give 165.80 in credit.
    for (int k = 0; k < 3; ++k) d.Click(*f->BUT_TUR);
    ASSERT_EQ(f->BUT_TUR->Caption(), "A");
    AddLine("02.200", "1");
    EXPECT_EQ(f->Eftut->Text(), "165.80 A");
    d.Click(*f->BUT_TAH);
    EXPECT_EQ(f->TEyBak->Text(), "165.80 A");
    d.Click(*f->TAH->TBUT_GERI);
    d.ExpectMessage(">> M U S T E R i\r\n\r\niADE YAZILACAK");
    d.ExpectMessageContaining("OLUSTURULDU");
    d.Click(*f->BUT_YAZ);
    const std::string printed = testsupport::ReadBytes(T("Vorka/1.txt"));
    EXPECT_NE(printed.find(" ONCEKi       :    -140.00             SON BAKiYE :    -165.80 "), std::string::npos)
        << ui::testing::Readable(printed);

    // A waybill leaves it alone; the kind button recomputes it.
    d.Click(*f->BUT_TUR);  // "F"
    d.Click(*f->BUT_TUR);  // "P"
    d.Click(*f->BUT_TUR);  // "I"
    EXPECT_EQ(f->Eftut->Text(), "155.00 A");

    // The stored sale reopened: the balance before it leaves it out, so unchanged it shows the same.
    d.Click(*f->BUT_GERI);
    d.Click(*f->BUT_ONAY_EVET);
    d.Click(*f->BUT_ESKI);
    d.ClickRow(*f->LV_BELGE, 0);
    d.Click(*f->BUT_ESKISATIS);
    ASSERT_EQ(f->ef1->Text(), "1");
    EXPECT_DOUBLE_EQ(f->BELGE.ONCBAK, -180);
    EXPECT_EQ(f->Eftut->Text(), "155.00 A");
}

TEST_F(SalesScreen, TheActiveCustomerComesWithItsOwnBalance) {
    Fvorka1->KeepLastCustomer({"120.01", "KEMAL OZ - BAKKAL", "10", "0", "", "", "0", "1"});
    Open();
    d.ClickRow(*f->LV_MUSTERI, 1);  // YILDIZ MARKET, nothing owed
    d.Click(*f->CBX1);
    d.Click(*f->BUT_YENI);
    ASSERT_EQ(f->ef3->Text(), "120.01 KEMAL OZ - BAKKAL");
    EXPECT_EQ(f->Eftut->Text(), "150.00 A");
}

// --- reading before printing ----------------------------------------------------------------------

TEST_F(SalesScreen, VehicleWaybillOfLayout64ListsTheVehicleStock) {
    Fvorka1->AYAR.FISTIP = "64";
    Fvorka1->AYAR.DOSYAYA = 1;
    Open();
    StartDocument(0);
    d.Click(*f->BUT_TUR);
    d.Click(*f->BUT_TUR);
    ASSERT_EQ(f->BUT_TUR->Caption(), "I");
    const std::string notice = ">> A R A C  \r\n\r\niRSALiYE YAZILACAK";
    d.ExpectMessage(notice);
    d.ExpectMessageContaining("OLUSTURULDU");
    d.Click(*f->BUT_YAZ);
    EXPECT_EQ(f->BELGE.YAZ_HATA, 0);
    const std::string printed = testsupport::ReadBytes(T("Vorka/IRS64.Txt"));
    for (const char* row : {"1    01.100               SUT 1 LT", "2    02.200               EKMEK",
                            "3    03.300               KAKAO"})
        EXPECT_NE(printed.find(std::string(11, ' ') + row), std::string::npos) << row;
    EXPECT_NE(printed.find("100 KG"), std::string::npos);

    // A master database that cannot be read: the fault is shown and nothing is printed.
    std::filesystem::remove(T("Vorka/IRS64.Txt"));
    Sql(kMaster, "drop table HSTOK");
    d.ExpectMessage(notice);
    d.ExpectMessageContaining("ESqliteException");
    d.Click(*f->BUT_YAZ);
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_FALSE(std::filesystem::exists(T("Vorka/IRS64.Txt")));
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
}

// The print reads the customer again: the detail panels then show the row as it was read, the code whole
// where the printout drops its prefix.
TEST_F(SalesScreen, DetailPanelsShowTheCustomerThePrintRead) {
    Fvorka1->AYAR.FISTIP = "64";
    Fvorka1->AYAR.DOSYAYA = 1;
    Open();
    StartDocument(1);
    ASSERT_EQ(f->BELGE.AMKOD, "000.555");
    d.Click(*f->BUT_TUR);
    d.Click(*f->BUT_TUR);
    Sql(kMaster, "update HPLAN set MHES1 = 'YILDIZ GIDA', MVDA = 'MERAM VD', MVNO = '9' where M1KEY = '000.555'");
    d.ExpectMessage(">> A R A C  \r\n\r\niRSALiYE YAZILACAK");
    d.ExpectMessageContaining("OLUSTURULDU");
    d.Click(*f->BUT_YAZ);
    ASSERT_EQ(f->BELGE.HKOD, "555");
    d.Focus(*f->ef3);
    ASSERT_TRUE(f->PAN_MUSDETAY3->IsShowing());
    EXPECT_EQ(f->MUSDETAY[3].kod->Text(), "000.555");
    EXPECT_EQ(f->MUSDETAY[3].ad->Text(), "YILDIZ GIDA");
    EXPECT_EQ(f->MUSDETAY[3].vdn->Text(), "MERAM VD - 9");
    EXPECT_EQ(f->MUSDETAY[3].il->Text(), "KONYA");
}

TEST_F(SalesScreen, Layout35ReadsTheTariffCodesBeforeItPrints) {
    Fvorka1->AYAR.FISTIP = "35";
    Fvorka1->AYAR.DOSYAYA = 1;
    Open();
    StartDocument(0);
    AddLine("01.100", "1");
    AddLine("02.200", "2");
    Sql(kMaster, "drop table HSTOK");
    d.ExpectMessageContaining("ESqliteException");
    d.Click(*f->BUT_YAZ);
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_FALSE(std::filesystem::exists(T("Vorka/35.txt"))) << "no half invoice";
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(f->BELGE.SATSAY(), 2);
}

// A document cancelled after the send file was written must not stay in the send file: when it was the
// day's last, the file goes, so the upload client finds nothing to send.
TEST_F(SalesScreen, CancelledDocumentLeavesTheSendFile) {
    Fvorka1->AYAR.PLASKOD = "05";
    Fvorka1->AYAR.TARIH = "07.03.2026";
    Open();
    SellToKemal();
    Fvorka1->GONDER_HAZIRLIK();  // as closing the sales screen does
    ASSERT_NE(testsupport::ReadBytes(T("Vorka/db5.txt")).find("F1:501,"), std::string::npos);
    d.Click(*f->BUT_ESKI);
    d.Click(*f->BUT_ESKISATIS);
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    d.Click(*f->BUT_IPTAL);
    d.Click(*f->BUT_ONAY_EVET);
    ASSERT_EQ(Scalar(kTrans, "select count(*) from FHARIN"), "0");
    Fvorka1->GONDER_HAZIRLIK();
    EXPECT_FALSE(std::filesystem::exists(T("Vorka/db5.txt")))
        << "the cancelled document would be uploaded:\n" << testsupport::ReadBytes(T("Vorka/db5.txt"));
}

}  // namespace

// --- numbers too large to keep ------------------------------------------------------------------------

// A document number above what its column holds, a quantity or free goods above what a document can
// store and total are refused at their field with the limit; nothing wraps.
TEST_F(SalesScreen, NumbersTooLargeToKeepAreRefusedAtTheirFieldWithTheLimit) {
    FreeGoodsRules();
    Both("update HSTOK set S3MFZUADT=0, S3MFZCARPAN=100000 where MREF=3");  // 100000 spoons for each cocoa
    Open();
    StartDocument(0);
    d.ExpectMessage("SAYI COK BUYUK  >>  EN FAZLA  2147483647");
    d.Retype(*f->ef1, "4294967296");
    EXPECT_EQ(f->ef1->Text(), "429496729");

    d.Type(*f->eu1, "02.200");
    d.PressKey(ui::VK_RETURN);
    d.Retype(*f->eu5, "12345678901234567890");
    EXPECT_EQ(f->eu5->Text(), "1234567890123") << "no more characters than a scanned code";
    d.ExpectMessage("MIKTAR COK BUYUK  >>  EN FAZLA  999999999");
    d.PressKey(ui::VK_F5);
    EXPECT_EQ(f->LV_SATIR->ItemCount(), 0);
    EXPECT_TRUE(f->eu5->Focused());

    // 50000 cocoa would give 5000000000 spoons; 9000 give 900000000, counted whole.
    d.Retype(*f->eu1, "03.300");
    d.PressKey(*f->eu1, ui::VK_RETURN);
    d.Retype(*f->eu5, "50000");
    d.ExpectMessage("MAL FAZLASI COK BUYUK  >>  EN FAZLA  999999999");
    d.PressKey(ui::VK_F5);
    EXPECT_EQ(f->LV_SATIR->ItemCount(), 0);
    d.Retype(*f->eu5, "9000");
    d.PressKey(ui::VK_F5);
    EXPECT_EQ(Shown(*f->LV_SATIR), (std::vector<std::string>{"03.300 9000", "05.500 900000000"}));
    d.Retype(*f->ef1, "2147483647");
    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);
    EXPECT_EQ(Rows(kTrans, "select FSTKKOD, FMIK from FHAR order by FSIRA", 2),
              (std::vector<std::string>{"03.300|9000.0", "05.500|900000000.0"}));
    EXPECT_EQ(Scalar(kTrans, "select FINIRS from FHARIN"), "2147483647");

    // No number follows the largest: none is proposed, where the wrapped one was negative.
    StartDocument(0);
    EXPECT_EQ(f->ef1->Text(), "0");
}

// Every value of a line is held against what its column keeps with the decimals its printout shows, a hundred
// lines' totals keeping their cents: one beyond is refused at "Kayıt" with the field's name and the limit, the
// line kept in its edits and its field focused. On a line of 20.00 an amount discount of 99999999999999 stored
// a net of -99,999,999,999,979 in silence.
TEST_F(SalesScreen, EachValueOfALineBeyondItsColumnIsRefusedAtKayitWithTheFieldsName) {
    Open();
    StartDocument(0);
    const struct {
        const char* field;
        const char* text;
        const char* message;
        const char* focused;
    } cases[] = {
        {"euy4", "99999999999999", "ISKONTO TUTARI COK BUYUK  >>  EN FAZLA  99999999999.99", "euy4"},
        {"euy2", "999999", "ISKONTO 2 COK BUYUK  >>  EN FAZLA  999.99", "euy2"},
        {"eu6", "9999999999999", "FIYAT COK BUYUK  >>  EN FAZLA  99999999999.99", "eu6"},
        // The price and the amount fit; with the milk's 18 % VAT the net does not.
        {"eu6", "90000000000", "NET TUTAR COK BUYUK  >>  EN FAZLA  99999999999.99", "eu7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field + std::string(" ") + c.text);
        d.Type(*f->eu1, "01.100");
        d.PressKey(ui::VK_RETURN);
        d.Retype(*f->eu5, c.field == std::string("eu6") ? "1" : "2");
        ui::Edit& field = f->Form->Find<ui::Edit>(c.field);
        if (!field.IsShowing()) d.Click(*f->ISK_ISARET);  // the discounts lie on their panel
        d.Retype(field, c.text);
        d.ExpectMessage(c.message);
        d.PressKey(ui::VK_F5);
        EXPECT_EQ(f->LV_SATIR->ItemCount(), 0);
        EXPECT_TRUE(f->Form->Find<ui::Edit>(c.focused).Focused());
        EXPECT_EQ(f->eu1->Text(), "01.100") << "the line stays in its edits";
        d.Click(*f->BUT_IPTAL);  // the line dropped
        ASSERT_EQ(f->eu1->Text(), "");
    }
    AddLine("01.100", "2");
    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);
    EXPECT_EQ(Rows(kTrans, "select FMIK, FMISK, FNET from FHAR", 3), std::vector<std::string>{"2.0|0.0|23.6"});
}

// Neither a line nor a document is stored worth less than nothing: a discount that would take the line of
// 20.00 below zero is refused at "Kayıt" with its name and the most it may be, the line kept in its edits
// and the field focused; a document whose lines (one taken back by the "Mik" sign) add up below zero is
// refused with its net total's name. A first discount of 999.99 % stored a net of -180.00, an amount discount
// of 99,999,999,999.99 one of -99,999,999,979.99, each in silence.
TEST_F(SalesScreen, ADiscountOrADocumentBelowZeroIsRefusedAtKayitWithTheFieldsName) {
    Open();
    StartDocument(0);
    const struct {
        std::vector<std::pair<const char*, const char*>> typed;  // field, text
        const char* message;  // "": taken
        const char* focused;
    } cases[] = {
        {{{"euy1", "999.99"}}, "ISKONTO 1 COK BUYUK  >>  EN FAZLA  100", "euy1"},
        {{{"euy4", "99999999999.99"}}, "ISKONTO TUTARI COK BUYUK  >>  EN FAZLA  20", "euy4"},
        {{{"euy1", "50"}, {"euy2", "150"}}, "ISKONTO 2 COK BUYUK  >>  EN FAZLA  100", "euy2"},
        {{{"euy1", "50"}, {"euy4", "10.01"}}, "ISKONTO TUTARI COK BUYUK  >>  EN FAZLA  10", "euy4"},
        {{{"euy1", "50"}, {"euy4", "10"}}, "", "eu1"},  // nothing left, nothing below it
        {{{"euy1", "100"}, {"euy3", "999"}}, "", "eu1"},  // a discount of what nothing is left of takes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.back().first + std::string(" ") + c.typed.back().second);
        d.Type(*f->eu1, "01.100");
        d.PressKey(ui::VK_RETURN);
        d.Retype(*f->eu5, "2");
        for (const auto& [field, text] : c.typed) {
            ui::Edit& e = f->Form->Find<ui::Edit>(field);
            if (!e.IsShowing()) d.Click(*f->ISK_ISARET);  // the discounts lie on their panel
            d.Retype(e, text);
        }
        const int lines = f->LV_SATIR->ItemCount();
        if (*c.message) d.ExpectMessage(c.message);
        d.PressKey(ui::VK_F5);
        EXPECT_EQ(f->LV_SATIR->ItemCount(), lines + (*c.message ? 0 : 1));
        EXPECT_TRUE(f->Form->Find<ui::Edit>(c.focused).Focused());
        if (!*c.message) continue;
        EXPECT_EQ(f->eu1->Text(), "01.100") << "the line stays in its edits";
        d.Click(*f->BUT_IPTAL);  // the line dropped
        ASSERT_EQ(f->eu1->Text(), "");
    }
    ASSERT_EQ(f->LV_SATIR->ItemCount(), 2);
    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);
    EXPECT_EQ(Rows(kTrans, "select FMIK, FMISK, FNET from FHAR order by FSIRA", 3),
              (std::vector<std::string>{"2.0|10.0|0.0", "2.0|0.0|0.0"}));

    // 2 of the milk taken back, a bread sold: -23.60 + 10.80 (VAT included) is refused as a document.
    StartDocument(0);
    d.Type(*f->eu1, "01.100");
    d.PressKey(ui::VK_RETURN);
    d.Retype(*f->eu5, "2");
    d.Click(*f->LMIK);
    EXPECT_EQ(f->eu5->Text(), "-2");
    d.PressKey(*f->eu5, ui::VK_F5);
    AddLine("02.200", "1");
    ASSERT_EQ(f->LV_SATIR->ItemCount(), 2);
    d.ExpectMessage("NET TOPLAM COK KUCUK  >>  EN AZ  0");
    d.Click(*f->BUT_KAYIT);
    EXPECT_FALSE(f->PAN_SATIS_ONAY->IsShowing());
    EXPECT_TRUE(f->eu1->Focused());
    EXPECT_EQ(Scalar(kTrans, "select count(*) from FHARIN"), "1");
    AddLine("02.200", "2");  // 21.60 more sold: the document is worth 8.80
    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);
    EXPECT_EQ(Scalar(kTrans, "select FINNET from FHARIN where FININC=2"), "8.8");
}

// A document whose stored line holds such a value (as an earlier version stored it) is not completed again:
// "Kayıt" names the value instead of asking.
TEST_F(SalesScreen, AReopenedDocumentWithAValueBeyondItsColumnIsNotCompletedAgain) {
    Open();
    SellToKemal();
    Both("update FHAR set FMISK=99999999999999 where FSIRA=1");
    d.Click(*f->BUT_ESKI);
    d.ClickRow(*f->LV_BELGE, 0);
    d.Click(*f->BUT_ESKISATIS);
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    d.ExpectMessage("ISKONTO TUTARI COK BUYUK  >>  EN FAZLA  99999999999.99");
    d.Click(*f->BUT_KAYIT);
    EXPECT_FALSE(f->PAN_SATIS_ONAY->IsShowing());
    EXPECT_TRUE(f->eu1->Focused());
}

// --- the customer taken into the document ------------------------------------------------------------

// YILDIZ MARKET is an e-invoice customer with price switch 2, KEMAL OZ neither: after YILDIZ, KEMAL is
// taken whole from whatever row brings him (the customer list, its "?", a row of the document list), and
// his documents are stored with his own type code, price (without VAT) and number series.
TEST_F(SalesScreen, EachCustomerTakenFromAListRowComesWholeWithHisOwnTypeCodePriceAndNumberSeries) {
    Both("update HSTOK set S3FIYAT2=20 where MREF=2");
    Both("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSREF, FINMUSAD, FINNET, FINOTP, FINEFAT, FINKTAR) "
         "values (1, 7, '120.01', 10, 'KEMAL OZ - BAKKAL', 10, 0, 0, '07.03.2026')");
    Both("insert into FHAR (FINC, FIRSNO, FSIRA, FMUSKOD, FSTKKOD, FMIK) values (1, 1, 1, '120.01', '02.200', 1)");
    const auto stored = [&](const std::string& code) {
        const std::string of = SqlQuote(code);
        return Scalar(kTrans, "select FINEFAT from FHARIN where FINMUSKOD=" + of + " order by FININC desc") + "/" +
               Scalar(kTrans, "select FFIY from FHAR where FMUSKOD=" + of + " order by FINC desc") + "/" +
               Scalar(kTrans, "select FINIRS from FHARIN where FINMUSKOD=" + of + " order by FININC desc");
    };
    const auto sell = [&] {
        AddLine("02.200", "1");
        d.Click(*f->BUT_KAYIT);
        d.Click(*f->BUT_ONAY_EVET);
        ASSERT_TRUE(f->PAN_MUSTERI->IsShowing());
    };
    const auto kemal = [](const LastCustomer& m) { return m.KOD + "|" + m.AD + "|" + m.REF + "|" + m.TEL; };
    const std::string whole = "120.01|KEMAL OZ - BAKKAL|10|0312 555";
    Open();
    StartDocument(1);  // YILDIZ
    sell();
    EXPECT_EQ(stored("000.555"), "1/18.52/1501");
    StartDocument(0);  // KEMAL from the customer list
    EXPECT_EQ(f->LNO->Caption(), "No");
    sell();
    EXPECT_EQ(stored("120.01"), "0/10.0/501");

    // KEMAL's first document's row of the document list, and a new sale.
    StartDocument(1);
    sell();
    d.Click(*f->BUT_ESKI);
    ASSERT_EQ(f->LV_BELGE->Cell(0, 3), "120.01");
    d.ClickRow(*f->LV_BELGE, 0);
    d.Click(*f->BUT_YENISATIS);
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(f->ef3->Text(), "120.01 KEMAL OZ - BAKKAL");
    EXPECT_EQ(f->LNO->Caption(), "No");
    AddLine("02.200", "1");
    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);
    EXPECT_EQ(stored("120.01"), "0/10.0/502");
    EXPECT_EQ(kemal(f->SON), whole);

    // YILDIZ again, then "?" on KEMAL's row: the customer last used is KEMAL whole.
    Open();
    StartDocument(1);
    sell();
    d.ClickRow(*f->LV_MUSTERI, 0);
    d.Click(*f->BUT_MDETAY);
    d.Click(*f->BUT_MDETAY);
    d.Click(*f->BUT_ESKI);
    EXPECT_EQ(kemal(f->SON), whole);
}

// --- what the screen says of an empty document, the vehicle's stock and an unknown code ----------------

// "Kayıt" on a document without lines shows blank totals, never those of the document before it (here
// KEMAL's, cancelled) nor that customer's balance.
TEST_F(SalesScreen, KayitOnAnEmptyDocumentAfterACancelledOneShowsBlankTotals) {
    Open();
    StartDocument(0);
    AddLine("01.100", "3");
    d.Click(*f->BUT_IPTAL);
    d.Click(*f->BUT_ONAY_EVET);
    ASSERT_TRUE(f->PAN_MUSTERI->IsShowing());
    StartDocument(1);  // YILDIZ
    d.Click(*f->BUT_KAYIT);
    ASSERT_TRUE(f->PAN_TOPLAM->IsShowing());
    EXPECT_EQ(f->LONAY2->Caption(), "KAYIT ..?");
    for (ui::Edit* e : {f->et1, f->et2, f->etp1, f->etp2, f->etp3, f->etp4, f->etp5, f->EONC, f->ETAHT, f->ESON})
        EXPECT_EQ(e->Text(), "") << e->Name();
}

// The request's "MEV" is the vehicle's stock now, as the stock list shows it: what was loaded less what the
// day's documents took (a return is not counted back there), not loaded plus sold. It goes into the request
// line (FISK4), which the office's review shows.
TEST_F(SalesScreen, TheRequestShowsTheVehiclesStockAsTheStockListShowsIt) {
    Open();
    StartDocument(0);
    AddLine("02.200", "6");
    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);
    StartDocument(0);
    d.Click(*f->BUT_TUR);
    d.Click(*f->BUT_TUR);
    d.Click(*f->BUT_TUR);
    ASSERT_EQ(f->BUT_TUR->Caption(), "A");
    AddLine("02.200", "2");
    d.Click(*f->BUT_KAYIT);
    d.Click(*f->BUT_ONAY_EVET);
    ASSERT_EQ(Scalar(kTrans, "select count(*) from FHAR"), "2");

    Fvorka1->AYAR.TALEPSW = 1;
    Open();
    d.Type(*f->eu51, "02.200");
    d.PressKey(ui::VK_RETURN);
    EXPECT_EQ(f->eu56->Text(), "94");  // 100 loaded, 6 sold
    d.Retype(*f->eu55, "10");
    d.PressKey(ui::VK_F5);
    ASSERT_EQ(f->LV_TALEP->ItemCount(), 1);
    EXPECT_EQ(f->LV_TALEP->Cell(0, 3), "94");
    EXPECT_EQ(f->LV_TALEP->Cell(0, 4), "104");
    d.Click(*f->BUT_TKAYIT);
    d.Click(*f->BUT_TONAY_EVET);
    EXPECT_EQ(Rows(kTrans, "select FSTKKOD, FMIK, FISK4 from TFHAR", 3), std::vector<std::string>{"02.200|10.0|94.0"});
}

// An item code that names no item is said, and the code edit takes the next one; the row is left empty, so no
// line of an unknown item can be committed.
TEST_F(SalesScreen, AnUnknownItemCodeIsSaidAndTheCodeEditTakesTheNext) {
    for (const int request : {0, 1}) {
        SCOPED_TRACE(request ? "request" : "sale");
        Fvorka1->AYAR.TALEPSW = request;
        Open();
        if (!request) StartDocument(0);
        ui::Edit* code = request ? f->eu51 : f->eu1;
        d.Type(*code, "99.999");
        d.ExpectMessage("URUN BULUNAMADI  >>  99.999");
        d.PressKey(ui::VK_RETURN);
        EXPECT_TRUE(code->Focused());
        EXPECT_EQ(code->Text(), "");
        d.Type(*code, "02.200");
        d.PressKey(ui::VK_RETURN);
        EXPECT_EQ((request ? f->eu52 : f->eu2)->Text(), "EKMEK");
    }
}
