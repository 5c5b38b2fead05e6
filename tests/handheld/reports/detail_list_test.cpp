// The detail list: each sales document with its lines and totals, then the totals of all of them.
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "tests/handheld/reports/report_fixture.h"

namespace reports_test {
namespace {

class DetailList : public ReportTest {
protected:
    // By date and number: a header without lines first, then two documents with lines; a return and a
    // line of another customer under the same number stay out.
    void Day() {
        Product(1, "P1", "VISNE SUYU 1L", "0");
        Product(2, "P2", "KIRAZ SUYU CAM SISE 24 ADET KOLI PAKETI", "0");  // 39 characters
        Doc(1, 20, "120.03", "  CEMAL  ", "12.5", 0, 0, "06.03.2026");
        Doc(2, 15, "120.01", "AYSE", "45", 0, 0, "21.03.2011");
        Doc(3, 16, "120.02", "BEKIR", "30", 1, 50, "21.03.2011");
        Doc(4, 17, "120.01", "AYSE", "9", 0, 60, "21.03.2011");
        DocLine(1, 15, "120.01", 2, 2, "0", "4", "0", "0", 0);
        DocLine(2, 15, "120.01", 1, 1, "3", "16", "48", "45", 0);
        DocLine(3, 16, "120.02", 1, 1, "2.5", "12", "30", "30", 50);
        DocLine(4, 16, "120.09", 2, 1, "7", "1", "7", "7", 0);
        DocLine(5, 17, "120.01", 1, 1, "1", "9", "9", "9", 60);
    }
    Rows Screen() {
        Rows rows;
        Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
            d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
            d.Click(form.Find<ui::Button>("BUT_DETAY"));
            rows = RowsOf(form.Find<ui::ListView>("LV_DETAY"));
        });
        return rows;
    }
    std::string Paper() {
        PrintToFile();
        Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
            d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
            d.Click(form.Find<ui::Button>("BUT_DETAY"));
            d.ExpectMessage("\\Vorka\\DET7.txt  Olusturuldu");
            d.Click(form.Find<ui::Button>("BUT_DYAZ"));
        });
        return Read("Vorka/DET7.txt");
    }
};

const std::string kRule = "----------------------------";

TEST_F(DetailList, ScreenShowsEachDocumentWithItsLinesAndTheGrandTotals) {
    Day();
    EXPECT_EQ(Screen(), (Rows{
                            {kRule, "-------", "-------", "--------"},
                            {"Toplam ( 0 Satir):", "", "", "12.5"},
                            {},
                            {"21.03.11-15"},
                            {"AYSE"},
                            {"VISNE SUYU 1L", "3", "16", "48"},
                            {"KIRAZ SUYU CAM SISE 24 ADET KOLI PAKETI", "", "4"},  // zeros are empty
                            {kRule, "-------", "-------", "--------"},
                            {"Toplam ( 2 Satir):", "3", "", "45"},
                            {},
                            {"21.03.11-16"},
                            {"BEKIR"},
                            {"VISNE SUYU 1L", "2.5", "12", "30"},
                            {kRule, "-------", "-------", "--------"},
                            {"Toplam ( 1 Satir):", "2.5", "", "30"},
                            {kRule, "-------", "-------", "--------"},
                            {"Gen.TOP (3 Fat):", "5.5", "", "87.5"},
                            {"( 87.5 TL )"},
                        }));
}

TEST_F(DetailList, OneDocumentHasNoGrandTotals) {
    Product(1, "P1", "VISNE", "0");
    Doc(1, 15, "120.01", "AYSE", "1234.5", 0, 0, "21.03.2011");
    DocLine(1, 15, "120.01", 1, 1, "2", "617.25", "1234.5", "1234.5", 0);
    EXPECT_EQ(Screen(), (Rows{
                            {"21.03.11-15"},
                            {"AYSE"},
                            {"VISNE", "2", "617.25", "1234.5"},
                            {kRule, "-------", "-------", "--------"},
                            {"Toplam ( 1 Satir):", "2", "", "1234.5"},
                        }));
    const auto lines = SplitCrLf(Paper());
    ASSERT_EQ(lines.size(), 8u + 3 + 1 + 2);
    EXPECT_EQ(lines[8], "Tarih : 21.03.2011   No : 15");
    EXPECT_EQ(lines.back(), "Toplam ( 1 Satir ) :                 2.00         1,234.50");
}

TEST_F(DetailList, PaperPrintsNetPricesAndTheHeaderAtTheFirstLine) {
    Day();
    ExpectGolden(Paper(), "det.txt");
}

}  // namespace
}  // namespace reports_test
