// The start-up's date, "O. K." with its print options, the confirmation panels and the menu.
#include "platform/system/sip.h"
#include "platform/text/text.h"
#include "tests/handheld/shell/shell_fixture.h"

namespace shell_test {
namespace {

class StartOfDay : public ShellTest {
protected:
    void SetUp() override { MakeMasterDb("\\Vorka\\dbvorka"); }
    void WithLayout(const std::string& layout) {
        Write("Vorka/har.txt", "01 0 0 " + layout + " 07.03.2026 COM6:\r\n.\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n0\r\n");
    }
};

TEST_F(StartOfDay, ClockBefore2015GivesYear2015) {
    clock->now = text::DateTime{2009, 4, 2, 8, 0, 0, 0};
    Start();
    EXPECT_EQ(f->etar->Text(), "02.04.2015");
    EXPECT_TRUE(f->PAN_BASLA->IsShowing());
    EXPECT_FALSE(f->PAN_MENU->IsShowing());
}

// The start-up forgets the customer last used (no e-invoice, price switch 1) and opens the sales form
// in its sale mode, whatever an earlier show left.
TEST_F(StartOfDay, StartUpClearsTheCustomerLastUsedAndTheModes) {
    Start();
    f->KeepLastCustomer({"120.01", "KEMAL OZ", "10", "1", "555", "12.5", "1", "3"});
    f->AYAR.TALEPSW = 1;
    f->AYAR.MODSW = 34;
    f->FormShow();
    const LastCustomer& son = f->LastCustomerKept();
    for (const std::string* v : {&son.KOD, &son.AD, &son.REF, &son.YENES, &son.TEL, &son.BAKIYE})
        EXPECT_EQ(*v, "");
    EXPECT_EQ(son.EFAT, "0");
    EXPECT_EQ(son.FIYSW, "1");
    EXPECT_EQ(f->SettingsForForm().TALEPSW, 0);
    EXPECT_EQ(f->AYAR.MODSW, 0);
}

// A salesman code typed with one digit is the two-digit code for the forms too, as for har.txt and the
// send file: the documents are numbered as those of the code the combo lists ("0501", never "501").
TEST_F(StartOfDay, ASalesmanCodeTypedWithOneDigitIsTheTwoDigitCodeOfTheForms) {
    Start();
    f->CPLAS->SetText("5");
    d.Click(*f->BUT_OK);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_EQ(Lines("Vorka/har.txt")[0].substr(0, 2), "05");
    EXPECT_EQ(f->SettingsForForm().PLASKOD, "05");
}

TEST_F(StartOfDay, PrintOptionsFollowTheLayout) {
    struct Case {
        const char* layout;
        bool pfatShown;
        const char* pfatLabel;
        const char* pfat;
        const char* pfiy;
    };
    const Case cases[] = {
        {"012", true, "Fis :  E", "2", "2"},
        {"011", true, "Fis :  E", "2", "1"},
        {"062", true, "Fat :  E", "1", "1"},
        {"001", false, "", "", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        WithLayout(c.layout);
        Start();
        d.Click(*f->BUT_OK);
        ASSERT_TRUE(f->PAN_MENU->IsShowing());
        EXPECT_EQ(f->Pfat->IsShowing(), c.pfatShown);
        EXPECT_EQ(f->Pfat->Text(), c.pfatLabel);
        EXPECT_EQ(f->AYAR.PFAT, c.pfat);
        EXPECT_EQ(f->AYAR.PFIY, c.pfiy);
        EXPECT_EQ(f->Pfiy->Text(), std::string("Pfiy : ") + c.pfiy);
        EXPECT_EQ(f->AYAR.DOSYAYA, 0);
    }
}

TEST_F(StartOfDay, OptionLabelsSwitchTheirSettings) {
    Write("Vorka/har.txt", "07 0 0 062 07.03.2026 COM6:\r\n");
    Start();
    d.Click(*f->BUT_OK);
    EXPECT_EQ(f->Pls->Text(), "Plas : 7");
    d.Click(*f->Pls);
    EXPECT_EQ(f->Pls->Text(), "Pltxt: 7");
    EXPECT_EQ(f->Pls->Font().color, ui::clRed);
    EXPECT_EQ(f->AYAR.DOSYAYA, 1);
    d.Click(*f->Pls);
    EXPECT_EQ(f->AYAR.DOSYAYA, 0);

    d.Click(*f->Pfat);  // "1" -> "2"
    EXPECT_EQ(f->AYAR.PFAT, "2");
    EXPECT_EQ(f->Pfat->Text(), "Fis :  E");
    d.Click(*f->Pfat);
    EXPECT_EQ(f->AYAR.PFAT, "1");
    EXPECT_EQ(f->Pfat->Text(), "Fat :  E");

    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        d.Click(*f->Pfiy);
        seen.push_back(f->AYAR.PFIY);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_EQ(f->Pfiy->Text(), "Pfiy : 1");
}

TEST_F(StartOfDay, NoMasterDataFileKeepsTheStartPanel) {
    std::filesystem::remove(T("Vorka/dbvorka"));
    Start();
    d.Choose(*f->CPLAS, "03");
    d.ExpectMessage("Db  Yok  >>  \\Vorka\\dbvorka3");
    d.Click(*f->BUT_OK);
    EXPECT_TRUE(f->PAN_BASLA->IsShowing());
    EXPECT_EQ(f->DB_SONUC, 0);
    EXPECT_TRUE(f->CPLAS->Focused());
    EXPECT_FALSE(Exists("Vorka/dbhar3"));
    EXPECT_EQ(f->AYAR.epdb, "\\vorka\\dbvorka3");
}

TEST_F(StartOfDay, SalesmanOrDateNotInFormIsRefused) {
    Start();
    d.Retype(*f->CPLAS, "AB");
    d.ExpectMessage(text::W("PLASiYER  KODU  HATALI"));
    d.Click(*f->BUT_OK);
    d.Retype(*f->CPLAS, "02");
    d.Retype(*f->etar, "32.13.2026");
    d.ExpectMessageContaining(text::W("TARiH  HATALI"));
    d.Click(*f->BUT_OK);
    EXPECT_TRUE(f->PAN_BASLA->IsShowing());
    EXPECT_TRUE(Exists("Vorka/dbvorka"));  // nothing was taken over
}

TEST_F(StartOfDay, OkDeletesReportFiles) {
    for (const char* r : {"Vorka/R.txt", "Vorka/A.txt", "Vorka/b.TXT", "Vorka/C.txt"}) Write(r, "x");
    Start();
    d.Click(*f->BUT_OK);
    for (const char* r : {"Vorka/R.txt", "Vorka/A.txt", "Vorka/b.TXT", "Vorka/C.txt"}) EXPECT_FALSE(Exists(r)) << r;
}

TEST_F(StartOfDay, ConfirmationPanelsOpenAndClose) {
    Start();
    d.Click(*f->BUT_YENIGUN);
    EXPECT_TRUE(f->PAN_YENIGUN->IsShowing());
    EXPECT_FALSE(f->BUT_OK->IsShowing());
    EXPECT_TRUE(f->etar->IsShowing());
    EXPECT_TRUE(f->Plgun->Focused());
    EXPECT_TRUE(sys::SipShown());
    d.Click(*f->BUT_YG_HAYIR);
    EXPECT_FALSE(f->PAN_YENIGUN->IsShowing());
    EXPECT_TRUE(f->BUT_OK->IsShowing());
    EXPECT_TRUE(f->CPLAS->Focused());
    EXPECT_FALSE(sys::SipShown());
}

TEST_F(StartOfDay, MenuMarksOnlyThePressedButtonAndSwapsTheRouteText) {
    Start();
    d.Click(*f->BUT_OK);
    LeaveNextScreen();
    d.Click(*f->BUT_TALEP);
    EXPECT_EQ(f->AYAR.TALEPSW, 1);
    EXPECT_EQ(f->BUT_TALEP->Font().color, ui::clRed);
    LeaveNextScreen();  // the report form
    d.Click(*f->BUT_SATLISTE);
    EXPECT_EQ(f->BUT_TALEP->Font().color, ui::clBlack);
    EXPECT_EQ(f->BUT_SATLISTE->Font().color, ui::clRed);
    EXPECT_EQ(f->AYAR.MODSW, 0);

    d.Click(*f->LMBILGI);
    EXPECT_TRUE(f->PlotTXT->IsShowing());
    EXPECT_FALSE(f->BUT_HESAP->IsShowing());
    EXPECT_TRUE(sys::SipShown());
    d.Click(*f->LLOT);
    EXPECT_FALSE(f->PlotTXT->IsShowing());
    EXPECT_TRUE(f->BUT_HESAP->IsShowing());

    d.Click(*f->BUT_MCIKIS);
    EXPECT_TRUE(f->PAN_CIKIS->IsShowing());
    EXPECT_FALSE(f->BUT_SATIS->IsShowing());
    d.Click(*f->BUT_CK_HAYIR);
    for (ui::Control* c : std::initializer_list<ui::Control*>{f->BUT_SATIS, f->BUT_TALEP, f->Pls, f->Pfiy, f->Pfat})
        EXPECT_TRUE(c->IsShowing()) << c->Name();
}

TEST_F(StartOfDay, Layout62TurnsAShortRouteTextIntoTheDistrict) {
    struct Case {
        const char* layout;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {"062", "kad", "KADIKOY"}, {"062", "Ka", "KADIKOY"}, {"062", "TUZL", "TUZLA"},
        {"062", "KADIK", "KADIK"}, {"062", "ZZ", "ZZ"},      {"001", "KAD", "KAD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.typed);
        WithLayout(c.layout);
        Start();
        d.Click(*f->BUT_OK);
        d.Click(*f->LMBILGI);
        d.Type(*f->PlotTXT, c.typed);
        d.Click(*f->BUT_BAKIYE);
        EXPECT_EQ(f->PlotTXT->Text(), c.after);
    }
}

}  // namespace
}  // namespace shell_test
