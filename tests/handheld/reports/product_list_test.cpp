// The product list: the lines of the day's sales documents summed per product code.
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "tests/handheld/reports/report_fixture.h"

namespace reports_test {
namespace {

class ProductList : public ReportTest {
protected:
    void Day() {
        Product(1, "P1", "VISNE SUYU 1L", "0");
        Product(2, "ab1", "ELMA kucuk", "0");
        Product(3, "AB1", "ELMA BUYUK", "0");
        Product(4, "P4", "KIRAZ SUYU CAM SISE 24 ADET KOLI PAKET", "0");  // 38 characters
        Doc(1, 11, "120.01", "AYSE", "100", 0, 0);
        Doc(2, 12, "120.02", "BEKIR", "50", 0, 50);
        Doc(3, 13, "120.03", "CEMAL", "9", 0, 60);
        DocLine(1, 11, "120.01", 1, 1, "2", "10", "20", "18", 0);
        DocLine(2, 12, "120.02", 1, 1, "3", "10", "30", "27.5", 50);  // same product, another document
        DocLine(3, 11, "120.01", 2, 2, "1", "4", "4", "4", 0);
        DocLine(4, 12, "120.02", 2, 3, "5", "2", "10", "0", 50);      // net 0: price 0.00 on paper
        DocLine(5, 11, "120.01", 3, 4, "0", "7", "0", "0", 0);        // quantity 0
        DocLine(6, 13, "120.03", 1, 1, "9", "1", "9", "9", 60);       // a return line: never summed
        DocLine(7, 14, "120.09", 1, 99, "4", "1", "4", "4", 0);       // no header, no product
    }
};

TEST_F(ProductList, ScreenSumsTheLinesOfTheListedDocumentsPerExactCode) {
    Day();
    Rows rows;
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        d.Retype(form.Find<ui::Edit>("E1"), "AYSE");  // a filtered fill keeps the full list's numbers
        d.Click(form.Find<ui::Button>("BUT_URUN"));
        rows = RowsOf(form.Find<ui::ListView>("LV_URUN"));
    });
    // Line 7 belongs to no listed document; "AB1" sorts before "P1" and "ab1" after.
    EXPECT_EQ(rows, (Rows{
                        {"ELMA BUYUK", "5", "0"},
                        {"VISNE SUYU 1L", "5", "45.5"},
                        {"KIRAZ SUYU CAM SISE 24 ADET KOLI PAKET", "0", "0"},
                        {"ELMA kucuk", "1", "4"},
                        {"----------------------------", "--------", "------------"},
                        {"TOP ( 4 Satir):", "11", "49.5"},
                        {"( 49.5 TL )"},
                    }));
}

TEST_F(ProductList, DocumentsWithoutNumbersGiveAnEmptyList) {
    Product(1, "P1", "VISNE", "0");
    Doc(1, 0, "120.01", "AYSE", "10", 0, 0);
    DocLine(1, 5, "120.01", 1, 1, "2", "5", "10", "10", 0);
    Rows rows{{"not filled"}};
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        d.Click(form.Find<ui::Button>("BUT_URUN"));
        EXPECT_TRUE(form.Find<ui::ListView>("LV_URUN").IsShowing());
        rows = RowsOf(form.Find<ui::ListView>("LV_URUN"));
    });
    EXPECT_TRUE(rows.empty());
}

TEST_F(ProductList, PaperSumsEverySalesLineWithADocumentNumber) {
    Day();
    PrintToFile();
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        d.Click(form.Find<ui::Button>("BUT_URUN"));
        d.ExpectMessage("\\Vorka\\URN7.txt  Olusturuldu");
        d.Click(form.Find<ui::Button>("BUT_UYAZ"));
    });
    ExpectGolden(Read("Vorka/URN7.txt"), "urn.txt");
}

TEST_F(ProductList, PaperWithOneProductHasNoTotalsButTheBlankLines) {
    Product(1, "P1", "VISNE", "0");
    Doc(1, 11, "120.01", "AYSE", "10", 0, 0);
    DocLine(1, 11, "120.01", 1, 1, "3", "5", "15", "45", 0);
    PrintToFile();
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        d.Click(form.Find<ui::Button>("BUT_URUN"));
        d.ExpectMessage("\\Vorka\\URN7.txt  Olusturuldu");
        d.Click(form.Find<ui::Button>("BUT_UYAZ"));
    });
    const auto lines = SplitCrLf(Read("Vorka/URN7.txt"));
    ASSERT_EQ(lines.size(), 8u + 1 + 10);
    EXPECT_EQ(lines[8], "VISNE                                3.00   15.00    45.00");
    EXPECT_EQ(lines[9], " ");
}

}  // namespace
}  // namespace reports_test
