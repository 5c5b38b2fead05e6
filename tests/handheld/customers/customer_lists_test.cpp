// The balance list and the account status on the real main form, over the day's master-data file.
#include <filesystem>
#include <string>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/document/balance.h"
#include "handheld/lists/customer_rows.h"
#include "platform/system/sip.h"
#include "platform/text/text.h"
#include "tests/handheld/shell/shell_fixture.h"

namespace shell_test {
namespace {

const char* const kMaster = "\\vorka\\dbvorka1";

void Exec(const std::string& path, const std::string& sql) {
    TSqliteDatabase db(path);
    db.Execute(sql);
}

class CustomerLists : public ShellTest {
protected:
    void SetUp() override {
        MakeMasterDb("\\Vorka\\dbvorka");
        Start();
        d.Click(*f->BUT_OK);
        ASSERT_TRUE(f->PAN_MENU->IsShowing());
        // The fixture's two customers carry MSERVIS 0 and no balance; these add the other filters' ranges.
        Exec(kMaster, "delete from HPLAN");
        Customer(1, "A'1", "MEHMET ACAR", 0, 100);
        Customer(2, "B2", "ALI MEHTER", 499, -20.5);
        Customer(3, "C3", "ZEKI ER", 500, 7);
        Customer(4, "D4", "CEMAL UZ", 999, 0);
        Customer(5, "E5", "SON MUSTERI", 1000, 0);
        Customer(6, "", "BOS KOD", 0, 0);
        Exec(kMaster, "insert into HPLAN (MREF, MHES1) values (7, 'KODSUZ')");
    }
    void Customer(int ref, const std::string& kod, const std::string& ad, int servis, double bak) {
        Exec(kMaster, "insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MBAK) values (" + std::to_string(ref) + ", " +
                          SqlQuote(kod) + ", " + SqlQuote(ad) + ", " + std::to_string(servis) + ", " +
                          SqlNumber(bak) + ")");
    }
    static std::vector<std::string> Codes(const ui::ListView& lv) {
        std::vector<std::string> codes;
        for (int r = 0; r < lv.ItemCount(); ++r) codes.push_back(lv.Cell(r, 0));
        return codes;
    }
    std::vector<std::string> TD() const {
        return {f->TD1->Text(), f->TD2->Text(), f->TD3->Text(), f->TD4->Text()};
    }
};

TEST_F(CustomerLists, AccountStatusAddsTheDaysDocumentsAndSubtractsItsCollections) {
    // The documents count as the office books them: the sale of 30 adds, the return of 5 takes off, the
    // waybill of 15 leaves the balance alone.
    Exec(kMaster, "insert into FHARIN (FININC, FINMUSKOD, FINNET, FINEFAT) values (1, 'A''1', 30, 0)");
    Exec(kMaster, "insert into FHARIN (FININC, FINMUSKOD, FINNET, FINEFAT) values (2, 'A''1', 15, 50)");
    Exec(kMaster, "insert into FHARIN (FININC, FINMUSKOD, FINNET, FINEFAT) values (3, 'A''1', 5, 60)");
    Exec(kMaster, "insert into FDEKONT (THINC, THMKOD, THTUT) values (1, 'A''1', 30)");
    Exec(kMaster, "insert into FDEKONT (THINC, THMKOD, THTUT) values (2, 'B2', 0.5)");

    d.Click(*f->BUT_HESAP);
    ASSERT_TRUE(f->PAN_HESAP->IsShowing());
    EXPECT_FALSE(f->PAN_MENU->IsShowing());
    EXPECT_EQ(f->BUT_HESAP->Font().color, ui::clRed);
    EXPECT_EQ(f->LISTE_HAZIR, 1);
    const ui::ListView& lv = *f->LV_HESAP;
    ASSERT_EQ(lv.ItemCount(), 4);  // by name: ALI MEHTER, MEHMET ACAR; then the separator and the total
    EXPECT_EQ(lv.Row(0), (std::vector<std::string>{"B2", "ALI MEHTER", "-21", "-20.5", "0", "0.5"}));
    EXPECT_EQ(lv.Row(1), (std::vector<std::string>{"A'1", "MEHMET ACAR", "95", "100", "25", "30"}));
    EXPECT_EQ(lv.Row(2), (std::vector<std::string>{"-------", "--------------------------", "-----------"}));
    EXPECT_EQ(lv.Row(3), (std::vector<std::string>{"", "Toplam :", "74"}));
    // The row chosen before (0 at program start) shows its figures at once.
    EXPECT_EQ(TD(), (std::vector<std::string>{"-21", "-20.5", "0", "0.5"}));

    d.ClickRow(*f->LV_HESAP, 1);
    EXPECT_EQ(TD(), (std::vector<std::string>{"95", "100", "25", "30"}));
    d.PressKey(*f->LV_HESAP, ui::VK_UP);
    EXPECT_EQ(TD(), (std::vector<std::string>{"-21", "-20.5", "0", "0.5"}));
    d.PressKey(*f->LV_HESAP, ui::VK_DOWN);
    d.PressKey(*f->LV_HESAP, ui::VK_DOWN);
    EXPECT_EQ(TD(), (std::vector<std::string>{"-----------", "", "", ""}));
    EXPECT_THROW(d.Type(*f->TD1, "5"), ui::testing::Failure);  // read-only
}

TEST_F(CustomerLists, FiltersFollowTheServiceNumber) {
    d.Click(*f->BUT_BAKIYE);
    ASSERT_TRUE(f->PAN_BAKIYE->IsShowing());
    const ui::ListView& lv = *f->LV_BAKIYE;
    EXPECT_EQ(Codes(lv), (std::vector<std::string>{"B2", "A'1", "-------", ""}));
    EXPECT_EQ(lv.Row(0), (std::vector<std::string>{"B2", "ALI MEHTER", "-20.5"}));
    EXPECT_EQ(lv.Cell(3, 2), "79.5");

    struct Case {
        ui::Button* TFvorka1::*button;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {&TFvorka1::BUT_BD, {"D4", "E5", "C3", "-------", ""}},
        {&TFvorka1::BUT_BT, {"B2", "D4", "A'1", "C3", "-------", ""}},
        {&TFvorka1::BUT_BR, {"B2", "A'1", "-------", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((f->*c.button)->Caption());
        d.Type(*f->ead7, "XYZ");
        d.Click(*(f->*c.button));
        EXPECT_EQ(f->ead7->Text(), "");
        EXPECT_EQ(Codes(lv), c.codes);
    }

    // The filter already shown: nothing happens, the name text stays.
    d.Type(*f->ead7, "MEH");
    d.Click(*f->BUT_BR);
    EXPECT_EQ(f->ead7->Text(), "MEH");
    EXPECT_EQ(Codes(lv).size(), 4u);
}

TEST_F(CustomerLists, SearchNarrowsTheCurrentFilterByAPartOfTheName) {
    Customer(8, "F6", "O'NEIL MEHTAP", 600, 3);
    d.Click(*f->BUT_HESAP);
    d.Type(*f->eadhes, "MEH");
    d.Click(*f->BUT_HARA);
    EXPECT_EQ(Codes(*f->LV_HESAP), (std::vector<std::string>{"B2", "A'1", "-------", ""}));

    d.Click(*f->BUT_HD);
    d.Type(*f->eadhes, "MEH");
    d.Click(*f->BUT_HARA);
    // One customer: no separator, no total.
    EXPECT_EQ(Codes(*f->LV_HESAP), (std::vector<std::string>{"F6"}));

    // A quote in the text is part of the name, not of the statement.
    d.Retype(*f->eadhes, "O'N");
    d.Click(*f->BUT_HARA);
    EXPECT_EQ(Codes(*f->LV_HESAP), (std::vector<std::string>{"F6"}));
    d.Retype(*f->eadhes, "ZZZ");
    d.Click(*f->BUT_HARA);
    EXPECT_EQ(f->LV_HESAP->ItemCount(), 0);
    EXPECT_EQ(TD(), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(CustomerLists, BackAndEscapeReturnToTheMenu) {
    struct Case {
        ui::Button* TFvorka1::*open;
        ui::Panel* TFvorka1::*panel;
        ui::Edit* TFvorka1::*name;
        ui::Button* TFvorka1::*back;
        bool escape;
    };
    const Case cases[] = {
        {&TFvorka1::BUT_BAKIYE, &TFvorka1::PAN_BAKIYE, &TFvorka1::ead7, &TFvorka1::BUT_BGERI, false},
        {&TFvorka1::BUT_BAKIYE, &TFvorka1::PAN_BAKIYE, &TFvorka1::ead7, nullptr, true},
        {&TFvorka1::BUT_HESAP, &TFvorka1::PAN_HESAP, &TFvorka1::eadhes, &TFvorka1::BUT_HGERI, false},
        {&TFvorka1::BUT_HESAP, &TFvorka1::PAN_HESAP, &TFvorka1::eadhes, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((f->*c.open)->Name() + (c.escape ? " Escape" : " GERI"));
        d.Click(*(f->*c.open));
        ASSERT_TRUE((f->*c.panel)->IsShowing());
        sys::SipShowIM(true);
        if (c.escape)
            d.PressKey(*(f->*c.name), ui::VK_ESCAPE);
        else
            d.Click(*(f->*c.back));
        EXPECT_FALSE((f->*c.panel)->IsShowing());
        EXPECT_TRUE(f->PAN_MENU->IsShowing());
        EXPECT_FALSE(sys::SipShown());
    }
}

// Every customer's sums read as one statement per customer reads them, to the last digit: rows stored in
// another order than their keys, amounts whose sum depends on the order of adding, a return and a
// waybill, a code with a quote, a document without an amount, a customer without rows.
TEST_F(CustomerLists, SumsAreTheSumsOfAStatementPerCustomer) {
    const char* const rows[] = {
        "insert into FHARIN (FININC, FINMUSKOD, FINNET) values (30, 'A''1', -1e15)",
        "insert into FHARIN (FININC, FINMUSKOD, FINNET) values (21, 'B2', 0.1)",
        "insert into FHARIN (FININC, FINMUSKOD, FINNET) values (20, 'A''1', 1e15)",
        "insert into FHARIN (FININC, FINMUSKOD, FINNET) values (10, 'A''1', 0.3)",
        "insert into FHARIN (FININC, FINMUSKOD, FINNET) values (11, 'B2', 0.7)",
        "insert into FHARIN (FININC, FINMUSKOD) values (12, 'C3')",
        "insert into FHARIN (FININC, FINMUSKOD, FINNET) values (13, 'a''1', 99)",
        "insert into FHARIN (FININC, FINMUSKOD, FINNET, FINEFAT) values (14, 'B2', 0.3, 60)",
        "insert into FHARIN (FININC, FINMUSKOD, FINNET, FINEFAT) values (15, 'B2', 7, 50)",
        "insert into FDEKONT (THINC, THMKOD, THTUT) values (9, 'B2', 1e16)",
        "insert into FDEKONT (THINC, THMKOD, THTUT) values (3, 'B2', 1.5)",
        "insert into FDEKONT (THINC, THMKOD, THTUT) values (5, 'B2', -1e16)",
    };
    for (const char* sql : rows) Exec(kMaster, sql);
    Exec(kMaster, "insert into FDEKONT (THINC, THMKOD, THTUT) values (4, 'C3', 4)");
    {
        // A code holding a NUL byte (only a bound value stores one): its quoted statement drops the byte.
        TSqliteDatabase db(kMaster);
        TSqliteStatement add(db, "insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS) values (8, ?, 'NUL KOD', 5)");
        add.BindText(1, std::string("C3\0", 3));
        add.RunChecked();
    }
    auto sum = [](const std::string& sql) {
        return text::FloatToStr(handheld_lists::ReadSum(Field(kMaster, sql)), text::TerminalSettings());
    };
    d.Click(*f->BUT_HESAP);
    d.Click(*f->BUT_HT);  // every customer below 1000
    const ui::ListView& lv = *f->LV_HESAP;
    int checked = 0;
    for (int r = 0; r < lv.ItemCount(); ++r) {
        const std::string kod = lv.Cell(r, 0);
        if (kod.find('-') == 0 || kod.empty()) continue;
        EXPECT_EQ(lv.Cell(r, 4), sum(std::string("select sum(") + handheld_document::kLedgerNet +
                                     ") from FHARIN where FINMUSKOD=" + SqlQuote(kod)))
            << kod;
        EXPECT_EQ(lv.Cell(r, 5), sum("select sum(THTUT) from FDEKONT where THMKOD=" + SqlQuote(kod))) << kod;
        ++checked;
    }
    EXPECT_EQ(checked, 5);
    // The order of adding shows: 0.3 + 1e15 - 1e15 is not 0.3, and 1.5 + 1e16 - 1e16 is 2.
    EXPECT_EQ(lv.Row(2), (std::vector<std::string>{"A'1", "MEHMET ACAR", "100.25", "100", "0.25", "0"}));
    EXPECT_EQ(lv.Row(0), (std::vector<std::string>{"B2", "ALI MEHTER", "-22", "-20.5", "0.5", "2"}));
    EXPECT_EQ(lv.Row(3), (std::vector<std::string>{std::string("C3\0", 3), "NUL KOD", "-4", "0", "0", "4"}));
}

TEST_F(CustomerLists, AMissingMasterDataFileIsReportedAndNotCreated) {
    std::filesystem::remove(T("Vorka/dbvorka1"));
    d.ExpectMessageContaining("Failed to open database");
    d.Click(*f->BUT_BAKIYE);
    EXPECT_FALSE(Exists("Vorka/dbvorka1"));
    d.Click(*f->BUT_BGERI);
    EXPECT_TRUE(f->PAN_MENU->IsShowing());
}

TEST(TutarOku, ReadsAmountTexts) {
    const std::pair<const char*, double> cases[] = {
        {"1,234.50", 1234.5}, {"-250.5", -250.5}, {" 100.0 ", 100}, {"", 0},       {".00", 0},
        {"0,00", 0},          {"TL 12.5", 12.5},  {"abc", 0},       {"1.2.3", 0},  {"12-3", 123},
        // SQLite's own text of a small or large sum.
        {"1.0e-05", 0.00001}, {"1.5e+15", 1.5e15},
    };
    for (const auto& [s, v] : cases) EXPECT_DOUBLE_EQ(handheld_lists::ReadSum(s), v) << s;
}

}  // namespace
}  // namespace shell_test
