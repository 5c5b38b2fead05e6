// The collection lists: the report form's list by type, its printout, and the collections form's search
// list filled by the same routine.
#include <gtest/gtest.h>

#include "handheld/reports/collection_lists.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "tests/handheld/reports/report_fixture.h"

namespace reports_test {
namespace {

class CollectionLists : public ReportTest {
protected:
    // Two cash collections and a cheque, a card and a collection of an unknown type 7; a collection
    // with THINC 0 is only for the collections form.
    void Day() {
        Collection(1, 12, "0", "100", "120.01", "AYSE");
        Collection(2, 13, "0", "50.25", "120.02", "BEKIR");
        Collection(3, 14, "2", "300", "120.03", "CEMAL");
        Collection(4, 15, "3", "20", "120.04", "DENIZ");
        Collection(5, 16, "7", "1", "120.05", "ERKAN");
        Collection(0, 17, "0", "5", "120.06", "FIKRET");
    }
    // Rows of LV_TAHSILAT after choosing the radio button (nullptr: as the panel opens).
    Rows Screen(const char* radio) {
        Rows rows;
        Open(*f->BUT_TAHLISTE, [&](ui::Form& form) {
            if (radio) d.Click(form.Find<ui::RadioButton>(radio));
            rows = RowsOf(form.Find<ui::ListView>("LV_TAHSILAT"));
        });
        return rows;
    }
    std::string Paper(const char* radio) {
        PrintToFile();
        f->AYAR.FISTIP = "30";
        Open(*f->BUT_TAHLISTE, [&](ui::Form& form) {
            if (radio) d.Click(form.Find<ui::RadioButton>(radio));
            d.ExpectMessage("\\Vorka\\TAHLIS30.txt  Olusturuldu");
            d.Click(form.Find<ui::Button>("BUT_TYAZ"));
        });
        return Read("Vorka/TAHLIS30.txt");
    }
};

const std::vector<std::string> kSeparator{"------------------------------", "---------", "-----------"};

TEST_F(CollectionLists, AllTypesWithLettersAndTotalsOverallAndPerType) {
    Day();
    EXPECT_EQ(Screen(nullptr), (Rows{
                                   {"AYSE", "n12", "100", "120.01", "201", "1"},
                                   {"BEKIR", "n13", "50.25", "120.02", "202", "2"},
                                   {"CEMAL", "c14", "300", "120.03", "203", "3"},
                                   {"DENIZ", "v15", "20", "120.04", "204", "4"},
                                   {"ERKAN", "n16", "1", "120.05", "205", "5"},
                                   kSeparator,
                                   {"Genel Toplam : ", "5", "471.25", "", "", "0"},
                                   {"     Nakit ..:", "2", "150.25", "", "", "0"},
                                   {"     Cek ...:", "1", "300", "", "", "0"},
                                   {"     Viza ...:", "1", "20", "", "", "0"},
                               }));
}

TEST_F(CollectionLists, OneTypeChosenDropsTheLetterAndTheOverallTotal) {
    Day();
    Collection(6, 18, "2", "45.5", "120.07", "GAMZE");
    EXPECT_EQ(Screen("RB_C"), (Rows{
                                  {"CEMAL", "14", "300", "120.03", "203", "3"},
                                  {"GAMZE", "18", "45.5", "120.07", "206", "6"},
                                  kSeparator,
                                  {"Cek :", "2", "345.5", "", "", "0"},
                              }));
    EXPECT_EQ(Screen("RB_V"), (Rows{{"DENIZ", "15", "20", "120.04", "204", "4"}})) << "one row: no totals";
}

TEST_F(CollectionLists, CollectionsFormSearchSeesEveryRowWithTheNewCustomerFlag) {
    Day();
    Collection(6, 19, "4", "2", "120.08", "O'NUR \"BUFE\"");
    ui::ListView lv;
    for (const char* c : {"AD", "KayNo", "Tutar", "Kod", "Ref", "Thinc", "YENES"}) lv.AddColumn(c, 1);
    handheld_reports::FillCollectionList(lv, Fvorka1->SettingsForForm(), {false, 3}, "");
    ASSERT_EQ(lv.ItemCount(), 7 + 1 + 1 + 4);  // rows, separator, overall, four types
    EXPECT_EQ(lv.Row(5), (std::vector<std::string>{"FIKRET", "n17", "5", "120.06", "200", "0", "0"}));
    EXPECT_EQ(lv.Cell(2, 1), "c14") << "the letter stays whatever the report form chose";
    EXPECT_EQ(lv.Row(12), (std::vector<std::string>{"     B-kap..:", "1", "2", "", "", "0"}));
    handheld_reports::FillCollectionList(lv, Fvorka1->SettingsForForm(), {false, 0}, "'NUR \"");
    ASSERT_EQ(lv.ItemCount(), 1);
    EXPECT_EQ(lv.Cell(0, 0), "O'NUR \"BUFE\"");
}

TEST_F(CollectionLists, PaperPrintsEveryCollectionWhateverTheChosenType) {
    Day();
    Collection(6, 18, "0", "-150.25", "120.07", "GAMZE");  // cash adds up to 0: no cash line on paper
    Collection(7, 19, "4", "2", "120.08", "HAKAN BOS KASA DEPOZITO TICARET");  // 31 characters
    ExpectGolden(Paper("RB_N"), "tahlis.txt");
}

TEST_F(CollectionLists, PaperWithOneCollectionHasNoTotals) {
    Collection(1, 12, "0", "100", "120.01", "AYSE");
    const auto lines = SplitCrLf(Paper(nullptr));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[8], "120.01  AYSE                         n12       100.00");
}

}  // namespace
}  // namespace reports_test
