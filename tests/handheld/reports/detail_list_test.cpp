// The detail list: each sales document with its lines and totals, then the totals of all of them.
#include <gtest/gtest.h>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "platform/text/text.h"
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

// Each document shows the lines a statement of its own finds: number and trimmed code equal, in the order
// of FSIRA (ties in the file's order). Numbers stored as reals match, texts never; codes match only as
// stored; two headers of one number and code both show the lines.
TEST_F(DetailList, EachDocumentShowsTheLinesItsOwnStatementFinds) {
    for (int p = 1; p <= 12; ++p) Product(p, "P" + std::to_string(p), "URUN " + std::to_string(p), "0");
    Doc(1, 15, "  120.05 ", "A", "1", 0, 0, "01.03.2026");
    Doc(2, 16, "120.06", "B", "1", 0, 0, "02.03.2026");
    Doc(3, 16, "120.06", "B2", "1", 0, 50, "02.03.2026");
    Doc(4, 17, "120.07", "C", "1", 0, 0, "03.03.2026");
    Sql("update FHARIN set FINIRS = NULL where FININC = 4");  // reads as number 0
    const std::string l = "insert into FHAR (FINC, FIRSNO, FMUSKOD, FSIRA, FSTKREF, FMIK, FEFAT) values ";
    for (const std::string& row : {
             l + "(9, 15, '120.05', 2, 1, 1, 0)",
             l + "(3, 15, '120.05', 2, 2, 2, 0)",      // the same FSIRA, earlier in the file
             l + "(5, 15, '120.05', 1, 3, 3, 0)",
             l + "(6, 15, '  120.05 ', 1, 4, 4, 0)",  // the code as the header stores it: not the trimmed one
             l + "(7, 15.0, '120.05', 3, 5, 5, 0)",
             l + "(8, 16, '120.06', 1, 6, 6, 50)",
             l + "(10, '16', '120.06', 2, 7, 7, 0)",   // a number's text is stored as the number
             l + "(11, 'x', '120.07', 3, 8, 8, 0)",    // a text never equals a number, not even 0
             l + "(12, 0, '120.07', 1, 99, 9, 0)",     // no such product: no name
             l + "(13, NULL, '120.07', 1, 10, 10, 0)",
             l + "(14, 0, NULL, 1, 11, 11, 0)",
             l + "(15, 0, '120.07', 2, 12, 12, 60)",   // a return's line
         })
        Sql(row);
    // What each header's own statement finds, in the list's order of headers.
    std::vector<std::string> expected;
    {
        TSqliteDatabase db(f->AYAR.epdb);
        TSqliteQueryResults h(db, " select finmusad, finirs, finnet, finmuskod, finmusref, fininc, finotp,finktar  from "
                                  " fharin  where finefat<60  order by finktar, finirs ");
        for (; !h.Eof(); h.Next()) {
            const std::string number = h.FieldAsText(1).empty() ? "0" : h.FieldAsText(1);
            TSqliteQueryResults q(db, " select s.mhes1, fmik from fhar left join hstok s on fstkref = s.mref  where "
                                      "firsno=" + SqlNumber(std::stod(number)) + " and fmuskod=" +
                                      SqlQuote(text::Trim(h.FieldAsText(3))) + " and fefat<60  order by fsira ");
            for (; !q.Eof(); q.Next()) expected.push_back(q.FieldAsText(0) + "|" + q.FieldAsText(1));
        }
    }
    EXPECT_EQ(expected, (std::vector<std::string>{"URUN 3|3.0", "URUN 2|2.0", "URUN 1|1.0", "URUN 5|5.0", "URUN 6|6.0",
                                                  "URUN 7|7.0", "URUN 6|6.0", "URUN 7|7.0", "|9.0"}));
    std::vector<std::string> shown;
    for (const auto& row : Screen())
        if (row.size() >= 2 && row[0] != kRule && row[0].rfind("Toplam", 0) != 0 && row[0].rfind("Gen.", 0) != 0)
            shown.push_back(row[0] + "|" + row[1] + ".0");
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace reports_test
