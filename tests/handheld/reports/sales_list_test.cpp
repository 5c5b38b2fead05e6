// The sales list: documents below type 60 by customer name with totals per payment type on screen, and
// by number on paper.
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "tests/handheld/reports/report_fixture.h"

namespace reports_test {
namespace {

class SalesList : public ReportTest {
protected:
    // Three documents of types 0, 0 and 50 with payment types 0, 1 and 0, one with an unknown payment
    // type 7, and a return that is never listed.
    void FourDocuments() {
        Doc(1, 12, "120.02", "YILDIZ MARKET", "20.5", 1, 0);
        Doc(2, 11, "120.01", "AYSE BAKKAL", "100", 0, 0);
        Doc(3, 13, "120.03", "CINAR GIDA", "30", 0, 50);
        Doc(4, 14, "120.04", "BURAK TEKEL", "5.25", 7, 10);
        Doc(5, 15, "120.05", "ADA IADE", "99", 0, 60);
    }
    Rows Screen(const std::string& filter = "") {
        Rows rows;
        Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
            d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
            if (!filter.empty()) d.Type(form.Find<ui::Edit>("E1"), filter);
            rows = RowsOf(form.Find<ui::ListView>("LV_SATIS"));
        });
        return rows;
    }
    std::string Paper() {
        PrintToFile();
        Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
            d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
            d.Type(form.Find<ui::Edit>("E1"), "YILDIZ");  // the printout ignores the filter
            d.ExpectMessage("\\Vorka\\SAT7.txt  Olusturuldu");
            d.Click(form.Find<ui::Button>("BUT_SYAZ"));
        });
        return Read("Vorka/SAT7.txt");
    }
};

TEST_F(SalesList, ScreenListsByNameWithCountsAndTotalsPerPaymentType) {
    FourDocuments();
    // The amount cell is the text SQLite gives for the stored number ("100.0"); the totals are the
    // general number format.
    EXPECT_EQ(Screen(), (Rows{
                            {"AYSE BAKKAL", "n11", "100.0", "120.01", "102", "2"},
                            {"BURAK TEKEL", "s14", "5.25", "120.04", "104", "4"},
                            {"CINAR GIDA", "n13", "30.0", "120.03", "103", "3"},
                            {"YILDIZ MARKET", "s12", "20.5", "120.02", "101", "1"},
                            {"----------------------------", "-------", "-----------"},
                            {"Toplam :", "4", "155.75"},
                            {"   Nakit :", "2", "130"},
                            {"   Senet :", "2", "25.75"},
                        }));
}

TEST_F(SalesList, NameFilterNarrowsAndKeepsQuotesInTheValue) {
    FourDocuments();
    Doc(6, 16, "120.06", "O'NEIL \"BUFE\"", "7", 0, 0);
    EXPECT_EQ(Screen("BAKKAL"), (Rows{{"AYSE BAKKAL", "n11", "100.0", "120.01", "102", "2"}}));
    EXPECT_EQ(Screen("'NEIL \""), (Rows{{"O'NEIL \"BUFE\"", "n16", "7.0", "120.06", "106", "6"}}));
}

TEST_F(SalesList, OneDocumentHasNoTotalsAndAnEmptyAmountReadsZero) {
    Sql("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSAD, FINNET, FINOTP, FINEFAT) "
        "values (1, 11, '120.01', 'AYSE', NULL, 0, 0)");
    EXPECT_EQ(Screen(), (Rows{{"AYSE", "n11", "0", "120.01", "0", "1"}}));
}

TEST_F(SalesList, PaperListsEveryDocumentByNumber) {
    FourDocuments();
    Doc(6, 10, "120.06", "UZUN ISIMLI MUSTERI TICARET LIMITED SIRKETI", "1234.5", 2, 0);  // 43 characters
    ExpectGolden(Paper(), "sat.txt");
}

TEST_F(SalesList, PaperWithOneDocumentIsTheHeaderAndOneRow) {
    Doc(1, 11, "120.01", "AYSE", "10", 0, 0);
    const auto lines = SplitCrLf(Paper());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[8], "120.01  AYSE                              n-11       10.00");
}

TEST_F(SalesList, PaperWithoutDocumentsIsAnEmptyFileStillConfirmed) {
    Doc(1, 11, "120.01", "AYSE", "10", 0, 60);
    PrintToFile();
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        d.ExpectMessage("\\Vorka\\SAT7.txt  Olusturuldu");
        d.Click(form.Find<ui::Button>("BUT_SYAZ"));
    });
    EXPECT_TRUE(Exists("Vorka/SAT7.txt"));
    EXPECT_EQ(Read("Vorka/SAT7.txt"), "");
}

}  // namespace
}  // namespace reports_test
