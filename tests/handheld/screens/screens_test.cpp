// The terminal's main form and its service panel as the salesman sees them, photographed on the Qt
// host under the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/shell/program.h"
#include "platform/qt/testing/person.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/system/sip.h"
#include "platform/text/encoding.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "tests/support/instant_clock.h"
#include "tests/support/screenshot.h"
#include "tests/support/sides.h"

using H = terminal::HarFile;

namespace {

// The day's settings the edits above show, as the main form holds them once the day is started; the
// documents print into files.
void Day(DaySettings& a) {
    a.TARIH = "07.03.2026";
    a.PLASKOD = "05";
    a.FISTIP = "1";
    a.YAZPORT = "COM6:";
    a.IRSNO = "0";
    a.DOSYAYA = 1;
}

// A line of the sales document as the salesman enters it: code, Enter, quantity, F5.
void Line(TFvorka2& f, const char* code, const char* quantity) {
    f.eu1->PersonType(code);
    f.eu1->PersonKeyDown(ui::VK_RETURN);
    f.eu5->SelectAll();
    f.eu5->PersonType(quantity);
    f.eu5->PersonKeyDown(ui::VK_F5);
}

// A fresh terminal folder on the Qt host, with the instant clock and the program's paths; the main
// form a test builds is freed after it.
class HandheldScreens : public ::testing::Test {
protected:
    HandheldScreens() {
        PreparePvorka();
        std::filesystem::create_directories(sides.Terminal() / "Vorka");
    }
    ~HandheldScreens() override {
        delete Fvorka1;
        Fvorka1 = nullptr;
        ui::Application::Reset();
    }
    static void MakeSchema(TSqliteDatabase& db) {
        RunTabloOlustur1(db);
        RunTabloOlus11(db);
    }
    // Both files of the day with two customers and two collections; then the main form built on them,
    // the day's fields filled (not shown).
    static void TwoCustomersAndTheMainForm() {
        for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) {
            TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
            MakeSchema(db);
            db.Execute(text::W("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MBORC, MALCK) values "
                               "(10, '120.01', 'ŞİŞLİ ÇİÇEK GÜLÖZ', 10, 250, 100), (11, '120.02', 'ÖZGÜR İŞÇİLER', 10, 0, 0)"));
            db.Execute(text::W("insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMAD) values "
                               "(1, 1, 0, 500, '120.01', 'ŞİŞLİ ÇİÇEK GÜLÖZ'), (2, 2, 2, 1250.75, '120.02', 'ÖZGÜR İŞÇİLER')"));
        }
        NewFvorka1(Fvorka1, nullptr);
        Fvorka1->AYAR.epdb = "\\Vorka\\dbvorka5";
        Fvorka1->AYAR.epdb2 = "\\Vorka\\dbhar5";
        Fvorka1->etar->SetText("07.03.2026");
        Fvorka1->PlotTXT->SetText("");
        for (auto [s, v] : {std::pair{&H::FISTIP, "1"}, {&H::YAZPORT, "COM6:"}, {&H::EFATNO, ""}, {&H::IRSNO, "0"}})
            Fvorka1->SettingEdit(s)->SetText(v);
        Fvorka1->CPLAS->SetText("05");
        Day(Fvorka1->AYAR);
    }
    qt::ScreenSession screen{qt::Screen::Terminal};
    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
};

TEST_F(HandheldScreens, MainFormAndServicePanel) {

    NewFvorka1(Fvorka1, nullptr);
    Fvorka1->Form->Show();
    testsupport::Photograph(*Fvorka1->Form, "pvorka_main_form.png");

    Fvorka1->SERVIS_GIRIS();  // the panel the service code opens
    ASSERT_TRUE(Fvorka1->PAN_SERVIS->IsShowing());
    testsupport::Photograph(*Fvorka1->Form, "pvorka_service_panel.png");

}

TEST_F(HandheldScreens, MenuBalanceListAccountStatusAndNewCustomer) {
    {
        TSqliteDatabase db("\\Vorka\\dbvorka5", TSqliteDatabase::CreateWhenMissing);
        MakeSchema(db);
        db.Execute(text::W("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MBAK) values "
                           "(10, '120.01', 'ŞİŞLİ ÇİÇEK GÜLÖZ', 10, 12500.75), (11, '120.02', 'ÖZGÜR İŞÇİLER', 10, -340.5)"));
    }
    NewFvorka1(Fvorka1, nullptr);
    Fvorka1->AYAR.epdb = "\\Vorka\\dbvorka5";
    Fvorka1->AYAR.epdb2 = "\\Vorka\\dbvorka5";
    Fvorka1->etar->SetText("07.03.2026");
    Fvorka1->SettingEdit(&H::FISTIP)->SetText("1");
    Fvorka1->CPLAS->SetText("05");
    Day(Fvorka1->AYAR);
    Fvorka1->Form->Show();
    // The menu as "O. K." leaves it.
    Fvorka1->PAN_BASLA->Hide();
    Fvorka1->MENU_GOSTER();
    Fvorka1->PAN_MENU->Show();
    testsupport::Photograph(*Fvorka1->Form, "pvorka_menu.png");
    Fvorka1->OpenBalancePanel();
    testsupport::Photograph(*Fvorka1->Form, "pvorka_balance_list.png");
    Fvorka1->PAN_BAKIYE->Hide();
    Fvorka1->OpenAccountPanel();
    testsupport::Photograph(*Fvorka1->Form, "pvorka_account_status.png");
    Fvorka1->PAN_HESAP->Hide();
    Fvorka1->OpenNewCustomerPanel();
    testsupport::Photograph(*Fvorka1->Form, "pvorka_new_customer.png");

}

TEST_F(HandheldScreens, SalesScreenCustomerListAndDocument) {
    {
        TSqliteDatabase db("\\Vorka\\dbvorka5", TSqliteDatabase::CreateWhenMissing);
        MakeSchema(db);
        db.Execute("insert into HSTOK (MREF, M1KEY, MHES1, S3BR, S3KOR, S3FIYAT1, S3MEVCUT) values "
                   "(1, '01.100', 'SUT 1 LT', 'ADET', 18, 11.8, 10), "
                   "(2, '02.200', 'PEYNIR', 'KG', 8, 184.5, 500)");
        db.Execute(text::W("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MBORC, MALCK) values "
                           "(10, '120.01', 'ÖZGÜR İŞÇİLER', 10, 250, 100), (11, '120.02', 'ŞİŞLİ ÇİÇEK GÜLÖZ', 10, 0, 0)"));
        db.Execute("update HPLAN set MEFAT = 1 where MREF = 11");  // an e-invoice customer
    }

    NewFvorka1(Fvorka1, nullptr);
    Fvorka1->AYAR.epdb = "\\Vorka\\dbvorka5";
    Fvorka1->AYAR.epdb2 = "\\Vorka\\dbvorka5";
    Fvorka1->AYAR.TALEPSW = 0;
    Fvorka1->SON.KOD = "";
    Fvorka1->etar->SetText("07.03.2026");
    Fvorka1->PlotTXT->SetText("");
    for (auto [s, v] : {std::pair{&H::FISTIP, "1"}, {&H::EFATNO, ""}, {&H::IRSNO, "0"}})
        Fvorka1->SettingEdit(s)->SetText(v);
    Fvorka1->CPLAS->SetText("05");
    Day(Fvorka1->AYAR);
    Fvorka1->AYAR.PFAT = Fvorka1->AYAR.PFIY = "1";
    TFvorka2* f = nullptr;
    NewFvorka2(f, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
    f->Form->Show();
    ASSERT_TRUE(f->LV_MUSTERI->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_sales_customers.png");

    f->LV_MUSTERI->SetItemIndex(0);
    f->BUT_MDETAY->PersonClick();  // "?": the customer's details and balance
    testsupport::Photograph(*f->Form, "pvorka_sales_customer_detail.png");
    f->BUT_MDETAY->PersonClick();
    f->YENIClick();  // "YENi"
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    Line(*f, "01.100", "3");
    Line(*f, "02.200", "12");
    ASSERT_EQ(f->LV_SATIR->ItemCount(), 2);
    testsupport::Photograph(*f->Form, "pvorka_sales_document.png");
    // A line of 3871 kg: the balance above and in the panels that follow runs to six figures.
    Line(*f, "02.200", "3871");
    ASSERT_EQ(f->LV_SATIR->ItemCount(), 3);
    ASSERT_EQ(f->Eftut->Text(), "716,598.90 B");
    testsupport::Photograph(*f->Form, "pvorka_sales_document_six_figures.png");
    f->ef3->SetFocus();  // the customer's details over the lines
    ASSERT_TRUE(f->PAN_MUSDETAY3->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_sales_document_customer.png");
    f->BUT_GERI->PersonClick();  // "GERİ" closes them
    ASSERT_FALSE(f->PAN_MUSDETAY3->IsShowing());
    f->ISKONTO_AC();
    testsupport::Photograph(*f->Form, "pvorka_sales_discounts.png");
    f->ISKONTO_KAPAT();
    f->BUT_TOPLM->PersonClick();  // the totals, and a second tap closes them
    testsupport::Photograph(*f->Form, "pvorka_sales_totals.png");
    f->BUT_TOPLM->PersonClick();
    ASSERT_TRUE(f->BUT_SYENI->IsShowing());  // "Yeni" comes with the entry again
    testsupport::Photograph(*f->Form, "pvorka_sales_document_after_totals.png");
    f->BUT_KAYIT->PersonClick();  // "Kayıt": the completion asks
    ASSERT_TRUE(f->PAN_SATIS_ONAY->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_sales_confirmation.png");
    f->BUT_ONAY_HAYIR->PersonClick();
    f->STOK_LISTESI_AC();
    ASSERT_TRUE(f->PAN_STOK->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_sales_stock_list.png");
    f->BUT_STOKX->PersonClick();
    f->BUT_TAH->PersonClick();  // "Tah": the customer's collections
    ASSERT_TRUE(f->PAN_TAHSILAT->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_sales_collections.png");
    delete f;

    // The most a line takes: the line's amount and the balance above end in "…", the totals show
    // all their digits.
    f = nullptr;
    NewFvorka2(f, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
    f->Form->Show();
    f->LV_MUSTERI->SetItemIndex(0);
    f->YENIClick();
    Line(*f, "02.200", "99999");
    ASSERT_EQ(f->LV_SATIR->ItemCount(), 1);
    ASSERT_EQ(f->Eftut->Text(), "18,449,965.50 B");
    testsupport::Photograph(*f->Form, "pvorka_sales_document_most.png", {"Edit Eftut", "ListView LV_SATIR"});
    f->TOPLAM_AC();
    testsupport::Photograph(*f->Form, "pvorka_sales_totals_most.png", {"Edit Eftut"});
    delete f;

    // "ESKi" on the customer list: the day's documents.
    {
        TSqliteDatabase db("\\Vorka\\dbvorka5");
        db.Execute(text::W("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSAD, FINMUSREF, FINNET, FINOTP, FINEFAT) "
                           "values (1, 1001, '120.01', 'ÖZGÜR İŞÇİLER', 10, 2399.4, 0, 0)"));
    }
    f = nullptr;
    NewFvorka2(f, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
    f->Form->Show();
    f->ESKIClick();
    ASSERT_TRUE(f->PAN_BELGE->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_sales_documents.png");
    delete f;

    // "YAZ" of an invoice for an e-invoice customer asks first.
    f = nullptr;
    NewFvorka2(f, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
    f->Form->Show();
    f->LV_MUSTERI->SetItemIndex(1);
    f->YENIClick();
    f->BUT_YAZ->PersonClick();
    ASSERT_TRUE(f->PAN_BILGIFIS->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_sales_plain_paper_question.png");
    delete f;

    // The salesman's request of the day, reopened.
    {
        TSqliteDatabase db("\\Vorka\\dbvorka5");
        db.Execute("insert into TFHARIN (FININC, FINIRS, FINMUSKOD, FINOGN) values (4, 5, '5', 0)");
        db.Execute("insert into TFHAR (FINC, FIRSNO, FSIRA, FMUSKOD, FSTKKOD, FSTKREF, FMIK, FISK4) values "
                   "(9, 5, 1, '5', '01.100', 1, 24, 10), (10, 5, 2, '5', '02.200', 2, 6, 2)");
    }
    Fvorka1->AYAR.TALEPSW = 1;
    f = nullptr;
    NewFvorka2(f, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
    f->Form->Show();
    ASSERT_TRUE(f->PAN_TALEP->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_request.png");

    delete f;
}

TEST_F(HandheldScreens, CollectionsFormCustomersAndEntry) {
    TwoCustomersAndTheMainForm();
    TFvorka4* f = nullptr;
    NewFvorka4(f, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
    f->Form->Show();
    ASSERT_TRUE(f->LV_MUSTERI->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_collections_customers.png");

    f->LV_MUSTERI->SetItemIndex(0);
    f->SECSATIR = 0;
    f->MUSTERI_SEC();
    f->YENIClick();  // "YENi"
    f->TAH.Tey[4]->SetText("150");
    f->TAH.Tey[6]->SetText("Nakit tahsilat");
    ASSERT_TRUE(f->PAN_TAH->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_collections_entry.png");
    f->TAH.FillBankList();
    f->TAH.OpenBankList();  // the bank list of a cheque
    // The bank list takes the right half of the panel: the name field gives it room (65 pixels), and
    // the list, at the screen's edge, cannot widen over the bank field it serves.
    testsupport::Photograph(*f->Form, "pvorka_collections_banks.png", {"Edit Tey2", "ListView LV_BANKA"});
    f->TAH.BANKA_KAPAT();
    f->PAN_TAH->Hide();
    f->PAN_MUSTERI->Show();
    f->ESKIClick();  // the stored collections
    ASSERT_TRUE(f->PAN_TAHLISTE->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_collections_stored.png");

    delete f;
}

TEST_F(HandheldScreens, ReportFormDaySummaryAndSalesList) {
    {
        TSqliteDatabase db("\\Vorka\\dbvorka5", TSqliteDatabase::CreateWhenMissing);
        MakeSchema(db);
        db.Execute(text::W("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSAD, FINNET, FINOTP, FINEFAT) values "
                           "(1, 11, '120.01', 'ŞİŞLİ ÇİÇEK GÜLÖZ', 1250.4, 0, 0), (2, 12, '120.02', 'ÖZGÜR İŞÇİLER', 310, 1, 0), "
                           "(3, 13, '120.03', 'ÇINAR GIDA', 95.5, 0, 50), (4, 14, '120.01', 'ŞİŞLİ ÇİÇEK GÜLÖZ', 42, 0, 60)"));
        db.Execute(text::W("insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMAD) values "
                           "(1, 1, 0, 500, '120.01', 'ŞİŞLİ ÇİÇEK GÜLÖZ')"));
        db.Execute("insert into HSTOK (MREF, M1KEY, MHES1, S3BR, S3KOR, S3FIYAT1, S3MEVCUT) values "
                   "(1, '01.100', 'SUT 1 LT', 'ADET', 18, 11.8, 40), (2, '02.200', 'PEYNIR', 'KG', 8, 184.5, 25)");
        db.Execute("insert into FHAR (FINC, FIRSNO, FMUSKOD, FSIRA, FSTKREF, FSTKKOD, FBIR, FMIK, FFIY, FTUT, FNET, FEFAT) "
                   "values (1, 11, '120.01', 1, 1, '01.100', 'ADET', 10, 11.8, 118, 118, 0), "
                   "(2, 11, '120.01', 2, 2, '02.200', 'KG', 6, 184.5, 1107, 1107, 0), "
                   "(3, 12, '120.02', 1, 1, '01.100', 'ADET', 5, 11.8, 59, 59, 0)");
    }

    NewFvorka1(Fvorka1, nullptr);
    Fvorka1->AYAR.epdb = "\\Vorka\\dbvorka5";
    Fvorka1->AYAR.MODSW = 0;
    Fvorka1->etar->SetText("07.03.2026");
    for (auto [s, v] : {std::pair{&H::FISTIP, "1"}, {&H::YAZPORT, "COM6:"}}) Fvorka1->SettingEdit(s)->SetText(v);
    Fvorka1->CPLAS->SetText("05");
    Day(Fvorka1->AYAR);
    TFvorka3* f = nullptr;
    NewFvorka3(f, Fvorka1->Form, Fvorka1->SettingsForForm());
    f->Form->Show();
    ASSERT_TRUE(f->PAN_OZET->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_report_day_summary.png");

    f->OpenSalesListOfSummary();  // "AYRINTILI LiSTE"
    ASSERT_TRUE(f->LV_SATIS->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_report_sales_list.png");
    f->OpenProductList();  // "Ürün dagılım"
    ASSERT_TRUE(f->PAN_URUN->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_report_product_list.png");
    f->BackToSalesList(*f->PAN_URUN);
    f->OpenDetailList();  // "Detaylı"
    ASSERT_TRUE(f->PAN_DETAY->IsShowing());
    testsupport::Photograph(*f->Form, "pvorka_report_detail_list.png");
    delete f;

    // The menu's "Tahsilat Listesi" and "Envanter Listesi" open the form in their own modes.
    for (auto [mode, shot] : {std::pair{33, "pvorka_report_collection_list.png"}, {34, "pvorka_report_stock_list.png"}}) {
        Fvorka1->AYAR.MODSW = mode;
        f = nullptr;
        NewFvorka3(f, Fvorka1->Form, Fvorka1->SettingsForForm());
        f->Form->Show();
        testsupport::Photograph(*f->Form, shot);
        delete f;
    }
}

// Each window as the menu opens it, then with the soft-input strip up (the sales window's by a tap
// into its name search): under a window manager its frame, title and close button lie on the screen
// and one strip shows, inside the window (the check of Photograph).
TEST_F(HandheldScreens, EveryWindowWholeOnTheScreenAsOpenedAndWithTheSoftInputStrip) {
    TwoCustomersAndTheMainForm();
    Fvorka1->Form->Show();
    testsupport::Photograph(*Fvorka1->Form, "pvorka_window_start.png");
    Fvorka1->PAN_BASLA->Hide();
    Fvorka1->MENU_GOSTER();
    Fvorka1->PAN_MENU->Show();
    testsupport::Photograph(*Fvorka1->Form, "pvorka_window_menu.png");
    sys::SipShowIM(true);
    testsupport::Photograph(*Fvorka1->Form, "pvorka_window_menu_strip.png");
    sys::SipShowIM(false);

    struct Window {
        ui::Button* opens;
        std::string name;
        const char* tap;  // an edit whose tap brings the strip up, or nullptr
    };
    for (const Window& w : {Window{Fvorka1->BUT_SATIS, "sales", "e1"}, Window{Fvorka1->BUT_TALEP, "request", nullptr},
                            Window{Fvorka1->BUT_TAHSILAT, "collections", nullptr},
                            Window{Fvorka1->BUT_SATLISTE, "report", nullptr}}) {
        SCOPED_TRACE(w.name);
        bool seen = false;
        qt::testing::EveryTurn inside([&] {
            ui::Form* f = ui::Application::ActiveForm();
            if (seen || !f || f == Fvorka1->Form) return;
            seen = true;
            testsupport::Photograph(*f, "pvorka_window_" + w.name + ".png");
            testsupport::PhotographScreen("pvorka_screen_" + w.name + ".png");
            if (w.tap)
                qt::testing::Click(f->Find<ui::Edit>(w.tap));
            else
                sys::SipShowIM(true);
            EXPECT_TRUE(sys::SipShown());
            testsupport::Photograph(*f, "pvorka_window_" + w.name + "_strip.png");
            testsupport::PhotographScreen("pvorka_screen_" + w.name + "_strip.png");
            f->Close();
        });
        w.opens->PersonClick();
        EXPECT_TRUE(seen);
        sys::SipShowIM(false);
    }
}

}  // namespace
