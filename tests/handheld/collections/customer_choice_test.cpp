// Customer ranges and search, the detail lines and the balance of the collections form.
#include <string>

#include "platform/text/text.h"
#include "tests/handheld/collections/collections_fixture.h"

namespace collections_test {
namespace {

class CustomerChoice : public CollectionsTest {
protected:
    std::vector<std::string> Codes() {
        std::vector<std::string> v;
        auto& lv = C<ui::ListView>("LV_MUSTERI");
        for (int r = 0; r < lv.ItemCount(); ++r) v.push_back(lv.Cell(r, 0));
        return v;
    }
};

TEST_F(CustomerChoice, RangeButtonsAndTheNameSearchNarrowTheList) {
    ExecBoth("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS) values (14, '120.99', 'ESKI BAYI', 1000)");
    InForm([&](ui::Form&) {
        d.Click(C<ui::Button>("BUT_D"));
        EXPECT_EQ(Codes(), (std::vector<std::string>{"120.99", "120.50"}));  // by name
        d.Click(C<ui::Button>("BUT_T"));
        EXPECT_EQ(Codes(), (std::vector<std::string>{"120.03", "120.01", "120.50", "120.02"}));
        d.Type(C<ui::Edit>("e1"), "A");  // typing searches the "R" range
        EXPECT_EQ(Codes(), (std::vector<std::string>{"120.03", "120.01", "120.02"}));
        d.Type(C<ui::Edit>("e1"), "'");
        EXPECT_EQ(Codes(), (std::vector<std::string>{}));
        d.Retype(C<ui::Edit>("e1"), "G'I");
        EXPECT_EQ(Codes(), (std::vector<std::string>{"120.03"}));
        d.Retype(C<ui::Edit>("e1"), "");
        d.PressKey(ui::VK_BACK);  // cleared: the whole "R" range again
        EXPECT_EQ(Codes(), (std::vector<std::string>{"120.03", "120.01", "120.02"}));
    });
}

TEST_F(CustomerChoice, TheTaxAndLicenceLinesAreBuiltFromWhatTheCustomerHas) {
    struct Case {
        std::string vda, vno, tckm, tekel, vergi, lisans;
    };
    const Case cases[] = {
        {"SIVAS VD", "", "12345678901", "T-77", "SIVAS VD - 12345678901", "Tekel No : T-77"},
        {"SIVAS VD", "999", "123", "", "SIVAS VD - 999", ""},
        {"SIVAS VD", "", "", "", "SIVAS VD", ""},
        {"", "", "123", "", "123", ""},
    };
    for (const Case& c : cases) {
        Exec(kMaster, "update HPLAN set MVDA='" + c.vda + "', MVNO='" + c.vno + "', MTCKM='" + c.tckm +
                          "', MTEKEL='" + c.tekel + "' where M1KEY='120.01'");
        InForm([&](ui::Form&) {
            ChooseCustomer("120.01");
            d.Click(C<ui::Button>("BUT_MDETAY"));
            EXPECT_EQ(C<ui::Edit>("arvdn1").Text(), c.vergi);
            EXPECT_EQ(C<ui::Edit>("artek1").Text(), c.lisans);
            EXPECT_EQ(C<ui::Edit>("aradr11").Text(), "CAD. 5");
            EXPECT_EQ(C<ui::Edit>("arilce1").Text(), "MERKEZ");
            EXPECT_EQ(C<ui::Edit>("artel1").Text(), "555 11");
            d.Click(C<ui::Button>("BUT_MDETAY"));
        });
    }
}

TEST_F(CustomerChoice, TheBalanceAddsTheTerminalsDocumentsAndCollectionsAndATapTakesIt) {
    // Debit 100 from the office; a sale of 30 adds, a return of 20 takes off and a waybill of 15 leaves
    // the balance alone, as the office books them; collections of 30.
    Exec(kMaster, "insert into FHARIN (FININC, FINMUSKOD, FINNET, FINEFAT) values (1, '120.01', 30, 0), "
                  "(2, '120.01', 20, 60), (3, '120.01', 15, 50)");
    Exec(kMaster, "insert into FDEKONT (THINC, THNO, THTUT, THMKOD) values (1, 1, 30, '120.01')");
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(C<ui::Edit>("TEyBak").Text(), "80.00 B");
        d.Click(C<ui::Label>("LBAK"));
        EXPECT_EQ(Tey(4).Text(), "80.00");
        d.Click(C<ui::Button>("TBUT_GERI"));
        d.Click(C<ui::Button>("TBUT_EVET"));

        ChooseCustomer("120.02");  // credit 80 from the office
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(C<ui::Edit>("TEyBak").Text(), "80.00 A") << "the amount without sign, then the letter";
        d.Click(C<ui::Edit>("TEyBak"));
        EXPECT_EQ(Tey(4).Text(), "-80.00");
        d.Click(C<ui::Button>("TBUT_GERI"));
        d.Click(C<ui::Button>("TBUT_EVET"));

        ChooseCustomer("120.03");  // nothing at all: no balance, and a tap changes nothing
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(C<ui::Edit>("TEyBak").Text(), "");
        d.Type(Tey(4), "5");
        d.Click(C<ui::Label>("LTUTAR"));
        EXPECT_EQ(Tey(4).Text(), "5");
    });
}

// SQLite writes a sum this large as "2.0e+16": it is read as that number, as the sales screen and the lists
// read it (dropping the exponent's letters read it as 2.016).
TEST_F(CustomerChoice, ABalanceOfAnAmountWithAnExponentIsThatAmount) {
    Exec(kMaster, "insert into FDEKONT (THINC, THNO, THTUT, THMKOD) values (1, 1, 2e16, '120.03')");
    InForm([&](ui::Form&) {
        ChooseCustomer("120.03");
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(C<ui::Edit>("TEyBak").Text(), "20,000,000,000,000,000.00 A");
    });
}

TEST_F(CustomerChoice, CustomerZeroOneZeroZeroEightShowsTheOfficeAndTerminalFiguresFirst) {
    ExecBoth("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MBORC, MALCK) values (20, '01.008', 'OZEL', 1, 12.5, 2)");
    Exec(kMaster, "insert into FHARIN (FININC, FINMUSKOD, FINNET) values (1, '01.008', 7)");
    d.ExpectMessage("01.008  >>  TB : 12.5    TA : 2");
    d.ExpectMessage("01.008 GENEL  >>  TGB : 7    TGA : 0");
    InForm([&](ui::Form&) {
        ChooseCustomer("01.008");
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(C<ui::Edit>("TEyBak").Text(), "17.50 B");
    });
    EXPECT_EQ(d.PendingMessages(), 0);
}

}  // namespace
}  // namespace collections_test
