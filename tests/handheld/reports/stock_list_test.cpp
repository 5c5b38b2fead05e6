// The stock list: loaded, sold and remaining quantities per product, current or loaded stock, on screen
// and on paper.
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "tests/handheld/reports/report_fixture.h"

namespace reports_test {
namespace {

class StockList : public ReportTest {
protected:
    void Day() {
        // Loaded 10 and never sold; the code of 9 and the name of 42 characters are cut on paper.
        Product(1, "ABCDEFGHI", "VISNE SUYU CAM SISE 24 ADET KOLI PAKET 1LT", "10", "2.5");
        Product(2, "P2", "KIRAZ", "10", "3");   // sold 4, returned 1
        Product(3, "P3", "ELMA", "0", "1.25");  // sold 3 without a load
        Product(4, "P4", "ARMUT", "0", "9");    // neither loaded nor sold
        Product(5, "", "KODSUZ", "7", "1");     // no code: not among the loaded products
        Doc(1, 11, "120.01", "AYSE", "0", 0, 0);
        DocLine(1, 11, "120.01", 1, 2, "4", "3", "12", "12", 0);
        DocLine(2, 12, "120.01", 1, 2, "1", "3", "3", "3", 60);
        DocLine(3, 13, "120.02", 1, 3, "3", "1.25", "3.75", "3.75", 50);
    }
    std::string Paper(const char* radio, const std::string& file) {
        PrintToFile();
        Open(*f->BUT_ENVANTER, [&](ui::Form& form) {
            if (radio) d.Click(form.Find<ui::RadioButton>(radio));
            d.ExpectMessage("\\Vorka\\" + file + "  Olusturuldu");
            d.Click(form.Find<ui::Button>("BUT_EYAZ"));
        });
        return Read("Vorka/" + file);
    }
};

TEST_F(StockList, CurrentAndLoadedStockOnScreen) {
    Day();
    Open(*f->BUT_ENVANTER, [&](ui::Form& form) {
        auto& current = form.Find<ui::ListView>("LV_STOK1");
        auto& loaded = form.Find<ui::ListView>("LV_STOK2");
        // Only products with lines below type 60; the return does not count as sold.
        const Rows currentRows{
            {"KIRAZ", "6", "3", "4", "10"},
            {"ELMA", "-3", "1.25", "3", "0"},
            {"----------------------------", "-----------", "--------", "-----------", "-----------"},
            {"Toplam :", "3", "", "7", "10"},
        };
        EXPECT_EQ(RowsOf(current), currentRows);
        EXPECT_TRUE(current.IsShowing());

        d.Click(form.Find<ui::RadioButton>("RB_YUKLENEN"));
        EXPECT_FALSE(current.IsShowing());
        ASSERT_TRUE(loaded.IsShowing());
        EXPECT_EQ(RowsOf(loaded), (Rows{
                                      {"VISNE SUYU CAM SISE 24 ADET KOLI PAKET 1LT", "10"},
                                      {"KIRAZ", "10"},
                                      {"----------------------------", "-----------"},
                                      {"Toplam :", "20"},
                                  }));
        EXPECT_EQ(RowsOf(current)[0], (std::vector<std::string>{"VISNE SUYU CAM SISE 24 ADET KOLI PAKET 1LT", "10",
                                                                "0", "0", "10"}))
            << "both lists are filled for either kind";

        d.Click(form.Find<ui::RadioButton>("RB_MEVCUT"));
        EXPECT_TRUE(current.IsShowing());
        EXPECT_FALSE(loaded.IsShowing());
        EXPECT_EQ(RowsOf(current), currentRows);
    });
}

TEST_F(StockList, TotalsFollowTheRowsReadNotTheRowsShown) {
    Product(1, "P1", "KIRAZ", "5", "1");
    Product(2, "P2", "ELMA", "0", "1");
    Doc(1, 11, "120.01", "AYSE", "0", 0, 0);
    DocLine(1, 11, "120.01", 1, 1, "2", "1", "2", "2", 0);
    DocLine(2, 11, "120.01", 2, 2, "0", "1", "0", "0", 0);  // read, but neither loaded nor sold
    Open(*f->BUT_ENVANTER, [&](ui::Form& form) {
        EXPECT_EQ(RowsOf(form.Find<ui::ListView>("LV_STOK1")).size(), 1u + 2);
    });
    const auto lines = SplitCrLf(Paper(nullptr, "ENV7.txt"));
    ASSERT_EQ(lines.size(), 9u) << "one printed row: no totals on paper";
    EXPECT_EQ(lines[8], "P1      KIRAZ                           3.0     5.0     2.0");
}

TEST_F(StockList, PaperCurrentStockCountsEveryLineAndListsEveryMovedProduct) {
    Day();
    ExpectGolden(Paper(nullptr, "ENV7.txt"), "env.txt");
}

TEST_F(StockList, PaperLoadedStock) {
    Day();
    ExpectGolden(Paper("RB_YUKLENEN", "YUK7.txt"), "yuk.txt");
}

}  // namespace
}  // namespace reports_test
