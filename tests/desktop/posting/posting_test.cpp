// The posting of a reviewed day into the business database, driven as the operator does it: the day is
// loaded by a run of the import window and posted with AKTAR; the rows are read back from the server.
#include <gtest/gtest.h>

#include "common/sqlite/quote.h"
#include "platform/text/text.h"
#include "tests/desktop/import/import_fixture.h"

using text::W;

namespace {

const char* const kConfirm = "AKTARILACAK";

class PostingTest : public ImportTest {
public:
    // The day of salesman 2 with the extra statements, loaded by a run without copying.
    void Load(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> day = Day();
        day.insert(day.end(), extra.begin(), extra.end());
        MakeTerminalFile(Gelen("dbvorka2"), day);
        if (!win) Open();
        ChooseSalesman(2);
        if (win->RCK1->Checked()) d.Click(*win->RCK1);  // off: no copy, no backup
        Run();
        ASSERT_TRUE(win->PanKon->Visible());
    }

    // AKTAR on page SATIŞ, confirmed; the reports of documents the review does not know, then the closing
    // message.
    void Post(bool withUnknownCustomer = true) {
        d.ExpectMessageContaining(kConfirm, ui::Answer::Yes);
        if (withUnknownCustomer) {
            d.ExpectMessageContaining("KANUM >> FATURA UST");
            d.ExpectMessageContaining("KANUM >> FATURA DETAY");
        }
        d.ExpectMessageContaining("VERiLER  AKTARILDI");
        d.Click(*win->KONAKTAR);
    }

    std::string One(const std::string& sql) { return db.Scalar(sql); }
    Rows Query(const std::string& sql, int columns) {
        Rows rows;
        mysql::Query q(&db.Connection());
        q.SetSQL(sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            std::vector<std::string> row;
            for (int c = 0; c < columns; ++c) row.push_back(q.Fields(c).AsString());
            rows.push_back(row);
        }
        return rows;
    }
    std::int64_t Count(const std::string& where) { return db.Count(where); }
};

std::string LastMessage(const ui::testing::Driver& d) { return d.Messages().back().text; }

}  // namespace

TEST_F(PostingTest, ADayIsWrittenAsHeadersWithTheirLedgerRowsAndTheReviewIsLeft) {
    Load();
    Post();
    EXPECT_EQ(LastMessage(d), W("VERiLER  AKTARILDI ..... : \r\n\r\n\r\nYeni Musteri kaydı  =  1\r\n") +
                                  "Fatura   Adedi . .   =  4\r\nTahsilat Adedi . .   =  3\r\nTALEP    Adedi . .   =  2\r\n");
    EXPECT_FALSE(win->PanKon->Visible());
    EXPECT_FALSE(win->E3->Visible());

    // Sale 7 is held by the server for the same customer and day, so it takes the next free number 14.
    EXPECT_EQ(Query("Select FINFTIP,FINIRS,FINMUS,FINTIP3,FINHIZEM,FINCARI,FINSTK,FINGCX,FINFANO,FINAINO,FINYUKNO,"
                    "FINDEPNO,FINNET,FINKTAR,FINKAY9,FINKULNO,FINLOGYKULAD,FINLOGYTAR,FINLOGYSAAT,FINLOGUTAR from FHARIN "
                    "where FIN3=30302 and FINFTIP in (120, 21) order by FININC", 20),
              (Rows{{"120", "14", "1", "1", "1", "1", "1", "120", "14", "0", "2", "0", "118.00", "03.02.2025", "2", "2",
                     "TEV.DBV.001", "10.02.2025", "09:00:00", "31.12.1899"},
                    {"120", "8", "1", "1", "1", "1", "1", "120", "8", "0", "L55", "0", "54.00", "04.02.2025", "2", "2",
                     "TEV.DBV.001", "10.02.2025", "09:00:00", "31.12.1899"},
                    {"120", "9", "1", "1", "101", "2", "1", "120", "0", "9", "A7", "0", "0.00", "04.02.2025", "2", "2",
                     "TEV.DBV.001", "10.02.2025", "09:00:00", "31.12.1899"},
                    {"21", "3", "3", "0", "101", "2", "2", "2", "3", "3", "2", "5", "11.00", "05.02.2025", "2", "2",
                     "TEV.DBV.001", "10.02.2025", "09:00:00", "31.12.1899"}}));
    // Keys follow the largest of their table; a cash document (payment code 0) keeps the key after its
    // ledger key as its cash-receipt key.
    EXPECT_EQ(Query("Select FININC,FINPESINC from FHARIN where FIN3=30302 and FINFTIP in (120, 21) order by FININC", 2),
              (Rows{{"4", "0"}, {"5", "14"}, {"6", "15"}, {"7", "15"}}));

    // Only the two sales have "FT" rows: the waybill has none, nor the return of a customer with MNOKTA 2.
    EXPECT_EQ(Query("Select HINC,HESREF,HACIK,HMIKFTP,HMIKFNO,HBORC,HALCK,HFR,HYUKNO,HKULNO,HNM3,HTAR,HTAY9 from HAR "
                    "where HIS='FT' and HNM3=30302 order by HINC", 13),
              (Rows{{"12", "1", W("14 no.Satış Fat"), "120", "14", "118.00", "0.00", "0.00", "2", "2", "30302",
                     "03.02.2025", "2"},
                    {"13", "1", W("8 no.Satış Fat"), "120", "8", "54.00", "0.00", "0.00", "2", "2", "30302",
                     "04.02.2025", "2"}}));
}

TEST_F(PostingTest, LinesCarryTheServerKeysTheirDocumentsSwitchesAndContainerQuantities) {
    Load();
    Post();
    EXPECT_EQ(Query("Select FTIP,FIRSNO,FSIRA,FMUSREF,FSTKREF,FHIZEM,FSTK,FCARI,FDEPNO,FTIP3,FMIK,FMIK1,FMIK2,FFIY,FTUT,"
                    "FKDOR,FBR,FYUKNO,FKFANO,FKAINO,FKTAR from FHAR where FNN3=30302 and FTIP in (120, 21) order by FINC", 21),
              (Rows{{"21", "3", "1", "3", "1001", "101", "2", "2", "5", "0", "1.00", "0.00", "0.00", "7.50", "7.50",
                     "10.00", "AD", "2", "3", "3", "05.02.2025"},
                    {"21", "3", "2", "3", "1007", "101", "2", "2", "5", "0", "-3.00", "0.00", "3.00", "0.00", "0.00",
                     "0.00", "AD", "2", "3", "3", "05.02.2025"},
                    {"120", "7", "1", "1", "1001", "1", "1", "1", "0", "1", "2.00", "0.00", "0.00", "7.50", "15.00",
                     "10.00", "AD", "2", "0", "0", "03.02.2025"},
                    {"120", "7", "2", "1", "1007", "1", "1", "1", "0", "1", "5.00", "5.00", "0.00", "0.00", "0.00",
                     "0.00", "AD", "2", "0", "0", "03.02.2025"},
                    {"120", "8", "1", "1", "1002", "1", "1", "1", "0", "1", "1.00", "0.00", "0.00", "35.00", "35.00",
                     "20.00", "AD", "L55", "0", "0", "04.02.2025"},
                    {"120", "9", "1", "1", "1003", "101", "1", "2", "0", "1", "5.00", "0.00", "0.00", "0.00", "0.00",
                     "10.00", "AD", "A7", "9", "9", "04.02.2025"}}));
}
