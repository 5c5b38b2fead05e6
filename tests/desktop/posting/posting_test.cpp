// The posting of a reviewed day into the business database: what each step writes, and what a posting
// again replaces.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/sqlite/quote.h"
#include "platform/text/text.h"
#include "tests/desktop/posting/posting_fixture.h"

using text::W;

namespace {

// A return of 01.002 (a customer without MNOKTA 2, so the return has its ledger row).
const std::vector<std::string> kReturnOfCaglar = {
    "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINOTP,FINTUT,FINMAT,FINKDTUT,FINNET,"
    "FINEFAT) values (6,4,'01.002',2,'CAGLAR','06.02.2025',1,40,40,0,40,60)",
    "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FFIY,FTUT,FBIR,FEFAT) values "
    "(108,1,4,'01.002',2,'P002',1002,'06.02.2025',1,40,40,'AD',60)"};

// Beside sale 7 of 01.001 a return 7 and a waybill 7 of the same day, each with a line.
std::vector<std::string> SevenOfEachKind() {
    const std::string h = "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINNET,FINEFAT) values ";
    const std::string l = "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FEFAT) values ";
    return {h + "(6,7,'01.001',1,'SAHIN GIDA','03.02.2025',7.5,60)", h + "(7,7,'01.001',1,'SAHIN GIDA','03.02.2025',0,50)",
            l + "(109,1,7,'01.001',1,'P002',1002,'03.02.2025',1,60)",
            l + "(110,1,7,'01.001',1,'P003',1003,'03.02.2025',4,50)"};
}

// Sale 6 of 01.001 on the day of sale 7, alike in amount and lines.
const std::vector<std::string> kSaleSixLikeSeven = {
    "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINADET,FINMIKTOP,FINOTP,FINTUT,FINMAT,"
    "FINKDTUT,FINNET,FINEFAT) values (6,6,'01.001',1,'SAHIN GIDA','03.02.2025',2,7,1,100,100,18,118,0)",
    "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FFIY,FTUT,FBIR,FKDOR,FEFAT) "
    "values (108,1,6,'01.001',1,'P001',1001,'03.02.2025',2,7.5,15,'AD',10,0),"
    "(109,2,6,'01.001',1,'P007',1007,'03.02.2025',5,0,0,'AD',0,0)"};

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
                    {"120", "14", "1", "1", "1001", "1", "1", "1", "0", "1", "2.00", "0.00", "0.00", "7.50", "15.00",
                     "10.00", "AD", "2", "0", "0", "03.02.2025"},
                    {"120", "14", "2", "1", "1007", "1", "1", "1", "0", "1", "5.00", "5.00", "0.00", "0.00", "0.00",
                     "0.00", "AD", "2", "0", "0", "03.02.2025"},
                    {"120", "8", "1", "1", "1002", "1", "1", "1", "0", "1", "1.00", "0.00", "0.00", "35.00", "35.00",
                     "20.00", "AD", "L55", "0", "0", "04.02.2025"},
                    {"120", "9", "1", "1", "1003", "101", "1", "2", "0", "1", "5.00", "0.00", "0.00", "0.00", "0.00",
                     "10.00", "AD", "A7", "9", "9", "04.02.2025"}}));
}

TEST_F(PostingTest, PostingTheSameDayAgainReplacesWhatTheFirstPostingWrote) {
    db.Execute("Delete from FHARIN where FININC=1");  // no renumbering: sale 7 keeps its number
    Load(kReturnOfCaglar);
    Post();
    auto counts = [&] {
        return std::vector<std::int64_t>{Count("FHARIN where FIN3=30302"), Count("FHAR where FNN3=30302"),
                                         Count("HAR where HNM3=30302 and HIS='FT'"),
                                         Count("HAR where HNM3=30302 and HIS='TK'"),
                                         Count("HPLAN where M1KEY='09.001'")};
    };
    const std::vector<std::int64_t> first = counts();
    // 5 documents and 2 request documents; 7 lines and 4 request lines; FT rows of both sales and the
    // return; 3 collections; the new customer once.
    EXPECT_EQ(first, (std::vector<std::int64_t>{7, 11, 3, 3, 1}));
    EXPECT_EQ(One("Select HALCK from HAR where HNM3=30302 and HIS='FT' and HESREF=2"), "40.00");
    // The invoice and waybill numbers the documents got: the batch's own earlier copy, which the posting
    // deletes, holds no number, so a second posting keeps them.
    auto numbers = [&] {
        Rows r = Query("Select FINFTIP,FINIRS,FINFANO,FINAINO from FHARIN where FIN3=30302 and FINFTIP in (120, 21) "
                       "order by FINFTIP,FINIRS", 4);
        for (const auto& x : Query("Select FTIP,FIRSNO,FSIRA,FKFANO,FKAINO from FHAR where FNN3=30302 and FTIP in "
                                   "(120, 21) order by FTIP,FIRSNO,FSIRA", 5))
            r.push_back(x);
        return r;
    };
    const Rows firstNumbers = numbers();

    Load(kReturnOfCaglar);  // the new customer is on the server now: nothing on page MÜŞTERİ
    Post();
    EXPECT_EQ(counts(), first);
    EXPECT_EQ(numbers(), firstNumbers);
    EXPECT_EQ(One("Select Min(FININC) from FHARIN where FIN3=30302"), "11");  // written again under new keys
    EXPECT_EQ(Query("Select HSIR from HAR where HNM3=30302 and HIS='TK' order by HINC", 1),
              (Rows{{"1"}, {"2"}, {"3"}}));
}

// Sale 7 is written under the next free number (100, after the 99 below) since the server holds a sale 7
// of its own, and its lines with it; posting the day again must replace that copy, not add another under
// 101. A batch document of the same customer, day and amount that this file does not hold (an earlier
// file of the day, with a line of its own) stays.
TEST_F(PostingTest, ARenumberedDocumentPostedAgainIsReplacedNotDoubled) {
    db.Execute("Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKYIL,FINKAY,FINKGUN,FINKULNO,FINNET,FIN3) "
               "values (900,120,99,1,'2025-02-03',2025,2,3,2,118,30302)");
    db.Execute("Insert into FHAR (FINC,FTIP,FIRSNO,FSIRA,FMUSREF,FKTAR,FKYIL,FKAY,FKGUN,FKULNO,FMIK,FNN3) "
               "values (900,120,99,1,1,'2025-02-03',2025,2,3,2,1,30302)");
    auto sales = [&] {
        return Query("Select FINIRS,FINNET from FHARIN where FIN3=30302 and FINFTIP=120 and FINMUS=1 and FINKGUN=3 "
                     "order by FINIRS", 2);
    };
    auto ledger = [&] {
        return Query("Select HMIKFNO,HBORC from HAR where HNM3=30302 and HIS='FT' order by HMIKFNO", 2);
    };
    Load();
    Post();
    ASSERT_EQ(sales(), (Rows{{"99", "118.00"}, {"100", "118.00"}}));
    ASSERT_EQ(ledger(), (Rows{{"8", "54.00"}, {"100", "118.00"}}));

    for (int again = 0; again < 2; ++again) {
        Load();
        Post();
        EXPECT_EQ(sales(), (Rows{{"99", "118.00"}, {"100", "118.00"}})) << "posting " << again + 2;
        EXPECT_EQ(ledger(), (Rows{{"8", "54.00"}, {"100", "118.00"}})) << "posting " << again + 2;
    }
    // Its lines went with it under 100, and the server's own sale 7 kept its own.
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FTIP=120 and FIRSNO=100"), 2);
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FIRSNO=7"), 0);
    EXPECT_EQ(Count("FHAR where FNN3=0 and FIRSNO=7"), 2);
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FIRSNO=99"), 1);
    EXPECT_EQ(Count("FHARIN where FININC=1"), 1);  // the server's own sale 7
}

// An earlier posting written before a renumbered document's lines followed their header (the header under
// 50, its lines under the terminal's 7, as an earlier version's posting left them) is replaced as well.
TEST_F(PostingTest, ARenumberedCopyWithItsLinesUnderTheTerminalsNumberIsReplacedToo) {
    db.Execute("Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKYIL,FINKAY,FINKGUN,FINKULNO,FINHIZEM,"
               "FINNET,FIN3) values (900,120,50,1,'2025-02-03',2025,2,3,2,1,118,30302)");
    db.Execute("Insert into FHAR (FINC,FTIP,FIRSNO,FSIRA,FMUSREF,FKTAR,FKYIL,FKAY,FKGUN,FKULNO,FHIZEM,FMIK,FNN3) values "
               "(900,120,7,1,1,'2025-02-03',2025,2,3,2,1,2,30302),(901,120,7,2,1,'2025-02-03',2025,2,3,2,1,5,30302)");
    db.Execute("Insert into HAR (HINC,HESREF,HTAR,HTYIL,HTAY,HTGUN,HIS,HMIKFTP,HMIKFNO,HKULNO,HBORC,HNM3) values "
               "(900,1,'2025-02-03',2025,2,3,'FT',120,50,2,118,30302)");
    Load();
    Post();
    EXPECT_EQ(Query("Select FINIRS from FHARIN where FIN3=30302 and FINFTIP=120 and FINMUS=1 and FINKGUN=3", 1),
              (Rows{{"14"}}));
    EXPECT_EQ(Query("Select FIRSNO,Count(*) from FHAR where FNN3=30302 and FMUSREF=1 and FKGUN=3 group by FIRSNO", 2),
              (Rows{{"14", "2"}}));
    EXPECT_EQ(Query("Select HMIKFNO from HAR where HNM3=30302 and HIS='FT' and HESREF=1 and HTGUN=3", 1),
              (Rows{{"14"}}));
}

TEST_F(PostingTest, MarkedDocumentsAndCollectionsReplaceOnlyTheirOwnEarlierRows) {
    Load();
    Post();
    const std::int64_t lines = Count("FHAR where FNN3=30302 and FTIP in (120, 21)");

    Load();
    d.DoubleClickCell(*win->DG11, 0, 1);  // sale 8
    d.Click(*win->BUT_HAZ2);
    d.DoubleClickCell(*win->DGTAH, 0, 1);  // collection 2
    d.Click(*win->BUT_HAZ1);
    d.ExpectMessageContaining(kConfirm, ui::Answer::Yes);
    d.ExpectMessageContaining("KANUM >> FATURA UST");
    d.ExpectMessage(W("VERiLER  AKTARILDI ..... : \r\n\r\n\r\n") + "Fatura   Adedi . .   =  1\r\n" +
                    "Tahsilat Adedi . .   =  1\r\nTALEP    Adedi . .   =  2\r\n");
    d.Click(*win->KONAKTAR);

    // The other documents keep their headers and lines, sale 8 is there once with its line.
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FTIP in (120, 21)"), lines);
    EXPECT_EQ(Query("Select FINIRS,Count(*) from FHARIN where FIN3=30302 and FINFTIP in (120, 21) group by FINIRS "
                    "order by FINIRS", 2),
              (Rows{{"3", "1"}, {"8", "1"}, {"9", "1"}, {"14", "1"}}));
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FIRSNO=8"), 1);
    EXPECT_EQ(Count("HAR where HNM3=30302 and HIS='FT'"), 2);
    // The collections of the other customers and numbers stay; collection 2 is written again.
    EXPECT_EQ(Query("Select HBELNO from HAR where HNM3=30302 and HIS='TK' order by HBELNO", 1),
              (Rows{{"1"}, {"2"}, {"3"}}));
}

TEST_F(PostingTest, CollectionsAreLedgerRowsOfTheOperationDateWithTheirTexts) {
    Load();
    Post();
    // 09.001 was made on the terminal and is posted first, so its collection finds the new account 1011.
    EXPECT_EQ(Query("Select HESREF,HSIR,HACIK,HCSNO,HKASA,HTIP1,HTIP2,HBELNO,HVADE,HSERVIS,HSEFER,HYUKNO,HALCK,HTAR,"
                    "HCARI from HAR where HNM3=30302 and HIS='TK' order by HINC", 15),
              (Rows{{"1", "1", "Tahsilat / nakit - 1 * nakit", "0", "1", "0", "7", "1", "20250210", "2", "1", "2",
                     "50.00", "10.02.2025", "1"},
                    {"1011", "2", W("Tahsilat / çek - 2 / ZIRAAT * cek"), "03", "0", "2", "0", "2", "20250210", "2",
                     "1", "2", "250.00", "10.02.2025", "1"},
                    {"3", "3", "Tahsilat / senet - 3", "0", "0", "1", "0", "3", "20250210", "2", "1", "2", "75.50",
                     "10.02.2025", "1"}}));
}

// A code five above a kind's is posted as that kind (its text, and the till for cash); a code of no kind
// gets no kind's text and stays off the till.
TEST_F(PostingTest, CollectionCodesFiveAboveAKindsArePostedAsThatKind) {
    Load({"insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE) values "
          "(205,5,5,20,'01.001',1,'SAHIN','01.02.2025','01.02.2025'),"
          "(206,6,9,30,'01.001',1,'SAHIN','01.02.2025','01.02.2025'),"
          "(207,7,10,40,'01.001',1,'SAHIN','01.02.2025','01.02.2025')"});
    Post();
    EXPECT_EQ(Query("Select HBELNO,HACIK,HKASA,HTIP1 from HAR where HNM3=30302 and HIS='TK' and HBELNO in ('5','6','7') "
                    "order by HBELNO", 4),
              (Rows{{"5", "Tahsilat / nakit - 5", "1", "5"},
                    {"6", "Tahsilat / bkap - 6", "0", "9"},
                    {"7", "Tahsilat - 7", "0", "10"}}));
}

TEST_F(PostingTest, ARequestIsTwoStockDocumentsOfOneNumberPricedOnTheOperationDate) {
    Load();
    Post();
    // P001 7.50 (the price of 01.01.2025), P002 35.00 (of 20.01.2025): 10 x 7.50 + 5 x 35.00.
    EXPECT_EQ(Query("Select FINFTIP,FINIRS,FINMUS,FINDEPNO,FINDEPNO1,FINYUKNO,FINTUT,FINNET,FINKTAR,FINSTK,FINCARI from "
                    "FHARIN where FINFTIP in (140, 40) order by FININC", 11),
              (Rows{{"140", "1", "0", "0", "2", "T41", "250.00", "250.00", "10.02.2025", "1", "1"},
                    {"40", "1", "0", "2", "0", "T41", "250.00", "250.00", "10.02.2025", "1", "1"}}));
    EXPECT_EQ(Query("Select FTIP,FIRSNO,FSTKREF,FMIK,FFIY,FNET,FDEPNO,FDEPNO1 from FHAR where FTIP in (140, 40) "
                    "order by FINC", 8),
              (Rows{{"140", "1", "1001", "10.00", "7.50", "75.00", "0", "2"},
                    {"140", "1", "1002", "5.00", "35.00", "175.00", "0", "2"},
                    {"40", "1", "1001", "10.00", "7.50", "75.00", "2", "0"},
                    {"40", "1", "1002", "5.00", "35.00", "175.00", "2", "0"}}));
}

TEST_F(PostingTest, QuotesAndBackslashesOfTheTerminalFileAreStoredAsTheyAre) {
    const std::string name = "o'brien \\ \" market";
    const std::string note = "a'b\\c\"); drop table HAR; --";
    Load({"insert into HPLAN (MREF,M1KEY,MHES1,MADR1,MTEL1,MYENES,MSERVIS) values (5002,'09.''x\\'," + SqlQuote(name) +
              "," + SqlQuote(note) + ",'05''32',1,2)",
          "insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE,THACIK,THBANNO,THBANAD,THYENES,"
          "THTIP2) values (204,4,0,10,'09.''x\\',5002,'x','05.02.2025','05.02.2025'," + SqlQuote(note) +
              ",0,'',1,1)"});
    Post();
    EXPECT_EQ(Query("Select MHES1,MADR1,MTEL1 from HPLAN where M1KEY='09.\\'x\\\\'", 3),
              (Rows{{"O'BRIEN \\ \" MARKET", "A'B\\C\"); DROP TABLE HAR; --", "05'32"}}));
    EXPECT_EQ(One("Select HACIK from HAR where HNM3=30302 and HIS='TK' and HBELNO='4'"), "Tahsilat / nakit - 4 * " + note);
}

// An amount a terminal wrote as text is read by one reader everywhere: SQLite's number of it, up to its
// first character that is no part of a number. The review shows and the posting stores the same amount.
TEST_F(PostingTest, AmountsWrittenAsTextAreOneNumberInTheReviewAndThePosting) {
    Load({"insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINTUT,FINKDTUT,FINNET,FINEFAT) "
          "values (6,21,'01.001',1,'SAHIN GIDA','03.02.2025','abc','1.5','12abc',0)",
          "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FTUT,FNET,FEFAT) values "
          "(108,1,21,'01.001',1,'P001',1001,'03.02.2025','2x','15.5kg','15.5',0)"});
    const std::vector<std::string> numbers = Values(win->batch.Gfharin, "FINIRS");
    const auto row = std::find(numbers.begin(), numbers.end(), "21") - numbers.begin();
    ASSERT_LT(row, static_cast<long>(numbers.size()));
    d.ClickCell(*win->DG11, 0, static_cast<int>(row));
    EXPECT_EQ(win->Enet->Text(), "12,00");
    EXPECT_EQ(win->Etop->Text(), "");
    EXPECT_EQ(win->Ekdv->Text(), "1,50");
    Post();
    EXPECT_EQ(Query("Select FINTUT,FINKDTUT,FINNET from FHARIN where FIN3=30302 and FINIRS=21", 3),
              (Rows{{"0.00", "1.50", "12.00"}}));
    EXPECT_EQ(Query("Select FMIK,FTUT,FNET from FHAR where FNN3=30302 and FIRSNO=21", 3), (Rows{{"2.00", "15.50", "15.50"}}));
}

TEST_F(PostingTest, AFailedStatementEndsThePostingWithTheReviewOpenAndNothingOfItOnTheServer) {
    // A day no calendar has: the server refuses the header's date after the new customer was written.
    Load({"insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINNET,FINEFAT) values "
          "(7,2,'01.002',2,'CAGLAR','31.02.2025',10,0)",
          "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FKTAR,FMIK,FEFAT) values "
          "(109,1,2,'01.002',2,'P001','31.02.2025',1,0)"});
    d.ExpectMessageContaining(kConfirm, ui::Answer::Yes);
    d.ExpectMessageContaining("AKTARIM YAPILAMADI");
    d.Click(*win->KONAKTAR);
    // The record, the column and the server's words.
    const std::string m = LastMessage(d);
    for (const std::string& part : {W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı"),
                                    W("Belge   : Satış Faturası   No : 2\r\nMüşteri : 01.002  CAGLAR"),
                                    std::string("Alan    : FINKTAR"), std::string("Incorrect date value")})
        EXPECT_NE(m.find(part), std::string::npos) << ui::testing::Readable(m);
    EXPECT_TRUE(win->PanKon->Visible());
    EXPECT_TRUE(win->BUT_HAZ1->Visible());
    EXPECT_FALSE(win->E3->Visible());
    EXPECT_EQ(Count("FHARIN where FIN3=30302"), 0);
    EXPECT_EQ(Count("HAR where HNM3=30302"), 0);
    EXPECT_EQ(Count("HPLAN where M1KEY='09.001'"), 0);  // nor the steps before
}

// The terminal numbers sales, waybills and returns apart: beside sale 7 of 01.001 a waybill 7 and a
// return 7 of the same day. The server holds a sale 7 of that day, so the sale and the waybill (which
// shares the sale's server type) are written under the next free numbers 14 and 15, each line under its
// own document's number; marking the return alone leaves the sale's and the waybill's earlier rows as
// they were.
TEST_F(PostingTest, DocumentsOfOneNumberButOtherKindsKeepTheirOwnLines) {
    const std::vector<std::string> extra = SevenOfEachKind();
    auto lines = [&] {
        Rows r = Query("Select FINFTIP,FINHIZEM,FINIRS from FHARIN where FIN3=30302 and FINMUS=1 and FINKGUN=3 "
                       "order by FINFTIP,FINHIZEM", 3);
        for (const auto& x : Query("Select FTIP,FIRSNO,FSTKREF,FHIZEM,FCARI from FHAR where FNN3=30302 and FMUSREF=1 "
                                   "and FKGUN=3 order by FTIP,FSTKREF", 5))
            r.push_back(x);
        return r;
    };
    const Rows expected = {{"21", "1", "7"},
                           {"120", "1", "14"},
                           {"120", "101", "15"},
                           {"21", "7", "1002", "1", "1"},
                           {"120", "14", "1001", "1", "1"},
                           {"120", "15", "1003", "101", "2"},
                           {"120", "14", "1007", "1", "1"}};
    Load(extra);
    Post();
    ASSERT_EQ(lines(), expected);
    const std::int64_t headers = Count("FHARIN where FIN3=30302");

    Load(extra);
    d.DoubleClickCell(*win->DG11, 0, 5);  // return 7
    d.ExpectMessageContaining(kConfirm, ui::Answer::Yes);
    d.ExpectMessageContaining("KANUM >> FATURA UST");
    d.ExpectMessageContaining("VERiLER  AKTARILDI");
    d.Click(*win->KONAKTAR);
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(Count("FHARIN where FIN3=30302"), headers);
}

// The same three documents, but sale 7 keeps its number (the server holds no sale 7; the waybill, of the
// sale's server type, then finds the sale 7 just written and takes 14): marking the waybill or the return
// alone must neither take the sale's header, lines and ledger row, which share its number (and, with the
// waybill, its server type), nor leave a second copy of the marked document.
TEST_F(PostingTest, MarkingAWaybillOrAReturnLeavesTheSaleOfItsNumberAlone) {
    db.Execute("Delete from FHARIN where FININC=1");
    const std::vector<std::string> extra = SevenOfEachKind();
    auto rows = [&] {
        Rows r = Query("Select FINFTIP,FINHIZEM,FINIRS,FINNET from FHARIN where FIN3=30302 and FINMUS=1 and FINKGUN=3 "
                       "order by FINFTIP,FINHIZEM", 4);
        for (const auto& x : Query("Select FTIP,FIRSNO,FSTKREF,FHIZEM from FHAR where FNN3=30302 and FMUSREF=1 "
                                   "and FKGUN=3 order by FTIP,FSTKREF", 4))
            r.push_back(x);
        for (const auto& x : Query("Select HMIKFNO,HBORC,HALCK from HAR where HNM3=30302 and HIS='FT' and HESREF=1 "
                                   "and HTGUN=3 order by HBORC", 3))
            r.push_back(x);
        return r;
    };
    const Rows expected = {{"21", "1", "7", "7.50"},   {"120", "1", "7", "118.00"}, {"120", "101", "14", "0.00"},
                           {"21", "7", "1002", "1"},   {"120", "7", "1001", "1"},   {"120", "14", "1003", "101"},
                           {"120", "7", "1007", "1"},  {"7", "0.00", "7.50"},       {"7", "118.00", "0.00"}};
    Load(extra);
    Post();
    ASSERT_EQ(rows(), expected);

    for (const int row : {2, 5}) {  // waybill 7, return 7
        Load(extra);
        d.DoubleClickCell(*win->DG11, 0, row);
        d.ExpectMessageContaining(kConfirm, ui::Answer::Yes);
        d.ExpectMessageContaining("KANUM >> FATURA UST");
        d.ExpectMessageContaining("VERiLER  AKTARILDI");
        d.Click(*win->KONAKTAR);
        EXPECT_EQ(rows(), expected) << "marked row " << row;
    }
}

// "Cari" and "Stok" at "Hayır": a sale's debt goes to HFR, the documents of every day are out of the stock,
// and a document of payment code 660 gets its cash-receipt row under a key of its own.
TEST_F(PostingTest, WithoutLedgerAndStockASaleGoesToHfrAndACashReceiptRowFollows) {
    Open();
    d.Choose(*win->CCAR, 0);
    d.Choose(*win->CSTK, 0);
    Load({"insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINOTP,FINTUT,FINMAT,FINKDTUT,"
          "FINNET,FINEFAT) values (6,4,'01.002',2,'CAGLAR = K9','06.02.2025',660,30,30,0,30,0)",
          "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FFIY,FTUT,FBIR,FEFAT) values "
          "(108,1,4,'01.002',2,'P002',1002,'06.02.2025',1,30,30,'AD',0)"});
    Post();
    EXPECT_EQ(Query("Select HIS,HBORC,HALCK,HFR,HMIKFTP,HMIKFNO,HCARI,HKASA,HACIK,HYUKNO,HNM3 from HAR where HESREF=2 "
                    "and HNM3 in (30302, 30402) order by HINC", 11),
              (Rows{{"FT", "0.00", "0.00", "30.00", "120", "4", "1", "0", W("4 no.Satış Fat"), "2", "30302"},
                    {"T6", "0.00", "30.00", "0.00", "801", "4", "2", "1", "Tahsilat / ky ( 4 )", "K9", "30402"}}));
    EXPECT_EQ(Query("Select distinct FINSTK from FHARIN where FIN3=30302 and FINFTIP=120", 1), (Rows{{"2"}}));
    EXPECT_EQ(Query("Select distinct FSTK from FHAR where FNN3=30302 and FTIP=120", 1), (Rows{{"2"}}));
    EXPECT_EQ(Query("Select distinct FINSTK from FHARIN where FINFTIP in (140, 40)", 1), (Rows{{"1"}}));
}

// "Vade" at "Var": the terminal's due date is written, and one that reads as no date takes the operation date.
TEST_F(PostingTest, WithDueDatesTheTerminalsDueDateIsWrittenAndAnUnreadableOneIsTheOperationDate) {
    Open();
    d.Click(*win->RVVAR);
    const std::string c = "insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE,THACIK,THBANNO,"
                          "THBANAD,THYENES,THTIP2) values ";
    Load({c + "(204,4,1,10,'01.003',3,'GULER','05.02.2025','15.04.2025','',0,'',0,1)",
          c + "(205,5,1,10,'01.003',3,'GULER','05.02.2025','..2025','',0,'',0,1)"});
    Post();
    EXPECT_EQ(Query("Select HBELNO,HVADE from HAR where HNM3=30302 and HIS='TK' order by HBELNO", 2),
              (Rows{{"1", "20250410"}, {"2", "20250210"}, {"3", "20250320"}, {"4", "20250415"}, {"5", "20250210"}}));
}

// A sale of a customer made on the terminal (terminal key 5001): the posting that writes the customer
// writes the sale too, with its lines, under the server's new key 1011; posting the same day again
// replaces them and changes nothing: header and lines always together.
TEST_F(PostingTest, ANewCustomersSaleIsWrittenWithTheCustomerAndReplacedWhenPostedAgain) {
    const std::vector<std::string> sale = {
        "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINOTP,FINTUT,FINMAT,FINNET,FINEFAT) "
        "values (6,10,'09.001',5001,'yeni bakkal','06.02.2025',1,20,20,20,0)",
        "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FFIY,FTUT,FNET,FBIR,FEFAT) "
        "values (108,1,10,'09.001',5001,'P002',1002,'06.02.2025',1,20,20,20,'AD',0)"};
    auto rows = [&] {
        return std::vector<std::int64_t>{Count("FHARIN where FIN3=30302 and FINMUS=1011 and FINIRS=10"),
                                         Count("FHAR where FNN3=30302 and FMUSREF=1011 and FIRSNO=10"),
                                         Count("HAR where HNM3=30302 and HIS='FT' and HESREF=1011"),
                                         Count("FHAR where FNN3=30302 and FMUSREF=5001")};
    };
    for (int posting = 1; posting <= 3; ++posting) {
        Load(sale);
        Post();  // only 99.999's sale, whose customer the server does not know, is reported
        EXPECT_EQ(One("Select MREF from HPLAN where M1KEY='09.001'"), "1011");
        EXPECT_EQ(rows(), (std::vector<std::int64_t>{1, 1, 1, 0})) << "posting " << posting;
    }
}

// The review shows every document the posting writes: a sale to a shop made on the terminal is listed
// with the name the shop is written with and counted in the page's totals, and it is posted when it is
// marked (or nothing is) and its customer goes with it. Left unmarked it stays; marked without its
// customer it cannot be posted and is named, as documents of unknown customers are.
TEST_F(PostingTest, ANewCustomersSaleIsReviewedAndMarkedLikeAnyOther) {
    const std::vector<std::string> sale = {
        "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINOTP,FINTUT,FINMAT,FINNET,FINEFAT) "
        "values (6,10,'09.001',5001,'yeni bakkal','06.02.2025',1,20,20,20,0)",
        "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FFIY,FTUT,FNET,FBIR,FEFAT) "
        "values (108,1,10,'09.001',5001,'P002',1002,'06.02.2025',1,20,20,20,'AD',0)"};
    auto mark = [&](const std::string& number) {
        const std::vector<std::string> numbers = Values(win->batch.Gfharin, "FINIRS");
        int mark = -1;
        for (int c = 0; c < win->DG11->ColumnCount(); ++c)
            if (win->DG11->Columns()[c].field == "FINBW1") mark = c;
        for (std::size_t r = 0; r < numbers.size(); ++r)
            if (numbers[r] == number) d.DoubleClickCell(*win->DG11, mark, static_cast<int>(r));
    };
    auto posted = [&] { return Query("Select FINIRS from FHARIN where FIN3=30302 and FINFTIP=120 order by FINIRS", 1); };

    Load(sale);
    EXPECT_EQ(Values(win->batch.Gfharin, "FINIRS"), (std::vector<std::string>{"7", "8", "10", "9", "3"}));
    EXPECT_EQ(Column(*win->DG11, "FINMUSAD")[2], "YENI BAKKAL");
    EXPECT_EQ(Column(*win->DG11, "FINNET")[2], "20,00");
    EXPECT_EQ(win->Mstop->Caption(), "Toplam .:  4");
    EXPECT_EQ(win->MsVer->Caption(), "Veresiye :  2");
    EXPECT_EQ(win->Ettp->Text(), "192,00");  // 118 + 54 + 20 + the waybill's 0
    d.ClickCell(*win->DG11, 0, 2);
    EXPECT_EQ(Column(*win->DG1, "FSTKKOD"), std::vector<std::string>{"P002"});
    EXPECT_EQ(win->Knkod->Caption(), "09.001  YENI BAKKAL");

    // Another sale marked: the new shop's stays on the terminal's side, though its customer is written.
    mark("8");
    Post(true, false);
    EXPECT_EQ(posted(), (Rows{{"8"}}));
    EXPECT_EQ(Count("HPLAN where M1KEY='09.001'"), 1);

    // Marked, its customer left out: nothing of it is written and it is named.
    db.Execute("Delete from HPLAN where M1KEY='09.001'");
    Load(sale);
    mark("10");
    d.Click(*win->RAKTAR4);
    d.ExpectMessageContaining(kConfirm, ui::Answer::Yes);
    d.ExpectMessageContaining("KANUM >> FATURA UST");  // 99.999's sale 5
    d.ExpectMessageContaining("KOD : 09.001");
    d.ExpectMessageContaining("KOD : 09.001");
    d.ExpectMessageContaining("VERiLER  AKTARILDI");
    d.Click(*win->KONAKTAR);
    EXPECT_EQ(Count("FHARIN where FIN3=30302 and FINIRS=10"), 0);
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FIRSNO=10"), 0);
    EXPECT_EQ(Count("HPLAN where M1KEY='09.001'"), 0);

    // Marked with its customer: the sale, its line and its ledger row go with the shop.
    Load(sale);
    mark("10");
    Post(true, false);
    EXPECT_EQ(posted(), (Rows{{"8"}, {"10"}}));
    const std::string shop = One("Select MREF from HPLAN where M1KEY='09.001'");
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FIRSNO=10 and FMUSREF=" + shop), 1);
    EXPECT_EQ(Count("HAR where HNM3=30302 and HIS='FT' and HESREF=" + shop), 1);
}

// In "ALIŞ" the new customer is looked up among the accounts of type 2 and written as one, so the next
// posting finds it instead of writing it again.
TEST_F(PostingTest, APurchaseDayPostedTwiceWritesItsNewCustomerOnce) {
    Open();
    d.Click(*win->RALSAT2);
    for (int posting = 1; posting <= 2; ++posting) {
        Load();
        d.ExpectMessageContaining(kConfirm, ui::Answer::Yes);
        d.ExpectMessageContaining("VERiLER  AKTARILDI");
        d.Click(*win->KONAKTAR);
        EXPECT_EQ(Query("Select MTIP1 from HPLAN where M1KEY='09.001'", 1), (Rows{{"2"}})) << "posting " << posting;
    }
}

// A collection of the code 77.777, which the server does not know, with the terminal's key 2 (which is
// 01.002's key on the server): it is booked to no one, left out and named in the closing message.
TEST_F(PostingTest, ACollectionOfAnUnknownCustomerIsLeftOutAndNamed) {
    Load({"insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE,THACIK,THBANNO,THBANAD,"
          "THYENES,THTIP2) values (204,4,0,99,'77.777',2,'BASKA DUKKAN','05.02.2025','05.02.2025','',0,'',0,1)"});
    d.ExpectMessageContaining(kConfirm, ui::Answer::Yes);
    d.ExpectMessageContaining("KANUM >> FATURA UST");
    d.ExpectMessageContaining("KANUM >> FATURA DETAY");
    d.ExpectMessageContaining("VERiLER  AKTARILDI");
    d.Click(*win->KONAKTAR);
    EXPECT_NE(LastMessage(d).find(W("Tahsilat Adedi . .   =  3\r\n")), std::string::npos);
    EXPECT_NE(LastMessage(d).find(W("AKTARILMAYAN TAHSİLAT (müşteri kodu sunucuda yok) :\r\n  No : 4   KOD : 77.777   "
                                    "BASKA DUKKAN\r\n")),
              std::string::npos)
        << ui::testing::Readable(LastMessage(d));
    EXPECT_EQ(Count("HAR where HNM3=30302 and HIS='TK' and HESREF=2"), 0);
    EXPECT_EQ(Count("HAR where HNM3=30302 and HIS='TK'"), 3);
}

// The same terminal file posted again the next morning (the import window opened anew, so its operation
// date and request date are today's): every document, collection and request is replaced, nothing is
// written twice and no customer is credited twice; with "Aktarma Tarihi" at "İşlem Tarihinden" the
// documents too are dated with the operation date, and are found all the same.
void PostTheSameDayAgainTheNextMorning(PostingTest& t, int dateSource) {
    t.db.Execute("Delete from FHARIN where FININC=1");
    auto load = [&] {
        t.Open();
        t.d.Choose(*t.win->Ctar, dateSource);
        t.Load(kReturnOfCaglar);
    };
    load();
    t.Post();
    auto counts = [&] {
        return std::vector<std::int64_t>{t.Count("FHARIN where FIN3=30302"), t.Count("FHAR where FNN3=30302"),
                                         t.Count("HAR where HNM3=30302 and HIS='FT'"),
                                         t.Count("HAR where HNM3=30302 and HIS='TK'")};
    };
    const std::vector<std::int64_t> first = counts();
    const std::string credited = t.One("Select Sum(HALCK) from HAR where HNM3=30302 and HIS='TK'");
    const std::string owed = t.One("Select Sum(HBORC) from HAR where HNM3=30302 and HIS='FT'");
    t.clock->now = {2025, 2, 11, 8, 30, 0, 0};
    t.win.reset();
    load();
    t.Post();
    EXPECT_EQ(counts(), first);
    EXPECT_EQ(t.One("Select Sum(HALCK) from HAR where HNM3=30302 and HIS='TK'"), credited);
    EXPECT_EQ(t.One("Select Sum(HBORC) from HAR where HNM3=30302 and HIS='FT'"), owed);
    EXPECT_EQ(t.Count("FHARIN where FIN3=30302 and FINFTIP in (140, 40) and FINKTAR='2025-02-11'"), 2)
        << "the requests of the second posting";
    if (dateSource == 1) {
        EXPECT_EQ(t.Count("FHARIN where FIN3=30302 and FINKTAR<>'2025-02-11'"), 0);
    }
    // The columns the firm's programs read hold what they expect, not the terminal's dates the reposting
    // finds its copies by: the voucher number 0 on every ledger row, the date key in FINSVTR.
    EXPECT_EQ(t.Count("HAR where HNM3 in (30302, 30402) and HFISNO<>0"), 0);
    EXPECT_EQ(t.Count("FHARIN where FIN3=30302 and FINSVTR<>FINKTAR"), 0);
}

TEST_F(PostingTest, PostingTheSameDayAgainTheNextMorningDoublesNothing) { PostTheSameDayAgainTheNextMorning(*this, 0); }

TEST_F(PostingTest, PostingTheSameDayAgainTheNextMorningDoublesNothingWithTheOperationDate) {
    PostTheSameDayAgainTheNextMorning(*this, 1);
}

// Codes the server's collation holds equal side by side in one firm (case, a trailing blank, the Turkish
// dotted and dotless i): a document, its lines, a collection and a request's lines take the row whose code
// is the terminal's byte for byte, and only a code without one takes the row the collation folds it to.
TEST_F(PostingTest, ACodeTakesTheRowOfItsOwnBytesBeforeOneTheCollationFoldsTo) {
    auto& c = db.Connection();
    db.Execute("Insert into HPLAN (MREF,M1MS,MTIP1,M1KEY,MHES1) values (801,1,1,'K.01','BUYUK K'),(802,1,1,'k.01','kucuk k')");
    db.Execute("Insert into HPLAN (MREF,M1MS,MTIP1,M1KEY,MHES1) values (2001,100,1,'p001','a'),(2002,100,1,'P001 ','b'),"
               "(2003,100,1," + c.Quote(W("Pı01")) + ",'c'),(2004,100,1,'PI01','d'),(2005,100,1," + c.Quote(W("Pİ01")) +
               ",'e'),(2006,100,1,'Pi01','f')");
    const std::string line = "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FFIY,FTUT,"
                             "FBIR,FEFAT) values ";
    std::vector<std::string> day = {
        "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINTUT,FINMAT,FINNET,FINEFAT) values "
        "(10,20,'k.01',802,'KUCUK','03.02.2025',6,6,6,0)",
        "insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE) values "
        "(210,5,0,30,'k.01',802,'KUCUK','03.02.2025','03.02.2025')",
        "insert into TFHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FISK4) values "
        "(403,3,41,'2',2,'p001',2001,'05.02.2025',1,0),(404,4,41,'2',2," + SqlQuote(W("Pİ01")) + ",2005,'05.02.2025',1,0)"};
    const std::vector<std::string> codes = {"P001", "p001", "P001 ", W("Pı01"), "Pi01", W("pı01")};
    for (std::size_t i = 0; i < codes.size(); ++i)
        day.push_back(line + "(" + std::to_string(120 + i) + "," + std::to_string(i + 1) + ",20,'k.01',802," +
                      SqlQuote(codes[i]) + ",0,'03.02.2025',1,1,1,'AD',0)");
    Load(day);
    Post();
    EXPECT_EQ(One("Select FINMUS from FHARIN where FIN3=30302 and FINIRS=20"), "802");
    Rows lines = Query("Select FSTKREF from FHAR where FNN3=30302 and FIRSNO=20 order by FSIRA", 1);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5][0] == "2003" || lines[5][0] == "2004", true) << lines[5][0] << ": pı01 folds to Pı01 or PI01";
    lines.pop_back();
    EXPECT_EQ(lines, (Rows{{"1001"}, {"2001"}, {"2002"}, {"2003"}, {"2006"}}));
    EXPECT_EQ(One("Select HESREF from HAR where HNM3=30302 and HIS='TK' and HBELNO='5'"), "802");
    EXPECT_EQ(Query("Select FSTKREF from FHAR where FNN3=30302 and FTIP=40 and FSIRA>2 order by FSIRA", 1),
              (Rows{{"2001"}, {"2005"}}));
}

// Without its identity rows (the table dropped, or emptied) a repost finds what the earlier posting wrote by
// what that posting wrote into the rows themselves: nothing is written twice, the requests neither.
TEST_F(PostingTest, ARepostWithoutItsIdentityRowsDoublesNothing) {
    auto counts = [&] {
        return std::vector<std::string>{std::to_string(Count("FHARIN where FIN3=30302")),
                                        std::to_string(Count("FHAR where FNN3=30302")),
                                        std::to_string(Count("HAR where HNM3 in (30302, 30402)")),
                                        std::to_string(Count("FHARIN where FIN3=30302 and FINFTIP in (140, 40)")),
                                        One("Select Sum(HALCK) from HAR where HNM3=30302 and HIS='TK'")};
    };
    Load();
    Post();
    const std::vector<std::string> first = counts();
    for (const char* lose : {"Drop table VORKA_AKTARILAN", "Delete from VORKA_AKTARILAN"}) {
        SCOPED_TRACE(lose);
        db.Execute(lose);
        Load();
        Post();
        EXPECT_EQ(counts(), first);
    }
}

// What an earlier version posted the day before with the operation date, before the identities were kept:
// collection 1 with its terminal date in HFISNO, sale 8 with its terminal date in FINSVTR, the request with
// its terminal date in FINSVTR; and collection 3 posted today with HFISNO 0, as the posting writes it. Each
// is replaced, not doubled.
TEST_F(PostingTest, CopiesWrittenBeforeTheIdentitiesWereKeptAreReplacedToo) {
    db.Execute("Insert into HAR (HINC,HESREF,HTAR,HTYIL,HTAY,HTGUN,HIS,HBELNO,HKULNO,HALCK,HFISNO,HNM3) values "
               "(950,1,'2025-02-09',2025,2,9,'TK','1',2,50,20250203,30302),"
               "(951,3,'2025-02-10',2025,2,10,'TK','3',2,75.5,0,30302),"
               "(952,1,'2025-02-09',2025,2,9,'FT','',2,0,0,30302)");
    db.Execute("Update HAR set HMIKFTP=120, HMIKFNO=8, HBORC=54 where HINC=952");
    db.Execute("Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKYIL,FINKAY,FINKGUN,FINKULNO,FINHIZEM,"
               "FINNET,FINSVTR,FINYUKNO,FIN3) values (950,120,8,1,'2025-02-09',2025,2,9,2,1,54,'2025-02-04','',30302),"
               "(953,140,5,0,'2025-02-09',2025,2,9,2,1,250,'2025-02-05','T41',30302),"
               "(954,40,5,0,'2025-02-09',2025,2,9,2,1,250,'2025-02-05','T41',30302)");
    db.Execute("Insert into FHAR (FINC,FTIP,FIRSNO,FSIRA,FMUSREF,FKTAR,FKYIL,FKAY,FKGUN,FKULNO,FHIZEM,FMIK,FYUKNO,FNN3) "
               "values (950,120,8,1,1,'2025-02-09',2025,2,9,2,1,1,'',30302),"
               "(953,140,5,1,0,'2025-02-09',2025,2,9,2,1,10,'T41',30302),"
               "(954,40,5,1,0,'2025-02-09',2025,2,9,2,1,10,'T41',30302)");
    Load();
    Post();
    EXPECT_EQ(Query("Select HBELNO,HTGUN from HAR where HNM3=30302 and HIS='TK' order by HBELNO", 2),
              (Rows{{"1", "10"}, {"2", "10"}, {"3", "10"}}));
    EXPECT_EQ(Query("Select FINIRS,FINKGUN from FHARIN where FIN3=30302 and FINFTIP=120 and FINMUS=1 order by FINIRS",
                    2),
              (Rows{{"8", "4"}, {"9", "4"}, {"14", "3"}}));
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FIRSNO=8 and FKGUN=9"), 0);
    EXPECT_EQ(Count("HAR where HNM3=30302 and HIS='FT' and HMIKFNO=8"), 1);
    EXPECT_EQ(Count("FHARIN where FIN3=30302 and FINFTIP in (140, 40)"), 2);
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FTIP in (140, 40)"), 4);
}

// An earlier posting without transactions that stopped midway may have left a part of sale 8 alone (its
// header, its lines or its ledger row, no identity row): the customer is looked up for it, and posting the
// day replaces that part rather than adding to it. The part is told by an amount no posting writes (99).
TEST_F(PostingTest, APartOfADocumentAnEarlierPostingLeftAloneIsReplaced) {
    const struct {
        const char* part;
        std::string insert, left;
    } cases[] = {
        {"header",
         "Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKYIL,FINKAY,FINKGUN,FINKULNO,FINHIZEM,FINNET,"
         "FINSVTR,FIN3) values (950,120,8,1,'2025-02-04',2025,2,4,2,1,99,'2025-02-01',30302)",
         "FHARIN where FIN3=30302 and FINNET=99"},
        {"lines",
         "Insert into FHAR (FINC,FTIP,FIRSNO,FSIRA,FMUSREF,FKTAR,FKYIL,FKAY,FKGUN,FKULNO,FHIZEM,FMIK,FNN3) values "
         "(950,120,8,1,1,'2025-02-04',2025,2,4,2,1,99,30302)",
         "FHAR where FNN3=30302 and FMIK=99"},
        {"ledger row",
         "Insert into HAR (HINC,HESREF,HTAR,HTYIL,HTAY,HTGUN,HIS,HMIKFTP,HMIKFNO,HKULNO,HALCK,HNM3) values "
         "(950,1,'2025-02-04',2025,2,4,'T6',801,8,2,99,30402)",
         "HAR where HNM3=30402 and HALCK=99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        db.Execute(c.insert);
        Load();
        Post();
        EXPECT_EQ(Count(c.left), 0);
        EXPECT_EQ(Count("FHARIN where FIN3=30302 and FINIRS=8 and FINMUS=1"), 1);
        db.Execute("Delete from FHARIN where FIN3=30302");
        db.Execute("Delete from FHAR where FNN3=30302");
        db.Execute("Delete from HAR where HNM3 in (30302, 30402)");
        db.Execute("Delete from VORKA_AKTARILAN");
    }
}

// Collections an earlier version posted carry their terminal date in HFISNO, the firm's voucher number: a
// posting of the salesman moves it into the identity table, so that the firm's programs find 0 there and
// a posting of such a collection again still replaces its copy. Another salesman's rows wait for his own
// posting, and a voucher number the firm's program gave stays.
TEST_F(PostingTest, CollectionsAnEarlierVersionPostedGiveTheirDatesUpFromTheVoucherColumn) {
    db.Execute("Insert into HAR (HINC,HESREF,HTAR,HTYIL,HTAY,HTGUN,HIS,HBELNO,HKULNO,HALCK,HFISNO,HNM3) values "
               "(950,1,'2025-02-02',2025,2,2,'TK','5',2,20,20250201,30302),"
               "(951,1,'2025-02-02',2025,2,2,'TK','5',3,20,20250201,30303),"
               "(952,1,'2025-02-02',2025,2,2,'TK','6',2,20,17,30302)");
    Load();
    Post();
    EXPECT_EQ(Query("Select HINC,HFISNO from HAR where HINC in (950,951,952) order by HINC", 2),
              (Rows{{"950", "0"}, {"951", "20250201"}, {"952", "17"}}));
    EXPECT_EQ(Count("HAR where HNM3 in (30302, 30402) and HFISNO not in (0, 17)"), 0);

    Load({"insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE) values "
          "(205,5,0,20,'01.001',1,'SAHIN','01.02.2025','01.02.2025')"});
    Post();
    EXPECT_EQ(Count("HAR where HINC=950"), 0);
    EXPECT_EQ(Count("HAR where HNM3=30302 and HIS='TK' and HESREF=1 and HBELNO='5'"), 1);
}

// The move of those dates looks at the ledger's rows above the salesman's mark, which the last move set on
// the salesman's highest collection row it looked at. An earlier version's desktop posting after it writes
// above the mark; once it has deleted the rows above a key (its own repost of the day) it numbers from that
// key again, under the mark too: the mark's row then reads otherwise and every row is looked at. Either
// way the collection posted again here replaces that copy, and no date stays in HFISNO.
TEST_F(PostingTest, AnEarlierVersionsCollectionWrittenAfterTheMarkIsReplacedToo) {
    const struct {
        const char* name;
        const char* cut;  // what the earlier version deleted first
        bool underTheMark;
    } cases[] = {
        {"under a new key", "", false},
        {"under a key given again, the mark's own", "Delete from HAR where HINC>=940", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A collection of an earlier day, posted by this version: the first move marks it.
        db.Execute("Insert into HAR (HINC,HESREF,HTAR,HTYIL,HTAY,HTGUN,HIS,HBELNO,HKULNO,HALCK,HFISNO,HNM3) values "
                   "(940,1,'2025-01-30',2025,1,30,'TK','4',2,10,0,30302)");
        Load();
        Post();
        EXPECT_EQ(One("Select VNO from VORKA_AKTARILAN where VTABLO='TARAMA'"), "940");
        if (*c.cut) db.Execute(c.cut);
        const std::string key = c.underTheMark ? "940" : One("Select Max(HINC)+1 from HAR");
        db.Execute("Insert into HAR (HINC,HESREF,HTAR,HTYIL,HTAY,HTGUN,HIS,HBELNO,HKULNO,HALCK,HFISNO,HNM3) values (" +
                   key + ",1,'2025-02-10',2025,2,10,'TK','1',2,50,20250203,30302)");
        Load();
        Post();
        EXPECT_EQ(Count("HAR where HNM3=30302 and HIS='TK' and HESREF=1 and HBELNO='1'"), 1);
        EXPECT_EQ(Count("HAR where HNM3=30302 and HFISNO<>0"), 0);
        db.Execute("Delete from HAR where HNM3 in (30302, 30402)");
        db.Execute("Delete from FHARIN where FIN3=30302");
        db.Execute("Delete from FHAR where FNN3=30302");
        db.Execute("Delete from VORKA_AKTARILAN");
    }
}

// The next day's file of the same salesman holds the same document, collection and request numbers (the
// terminal numbers them anew each day): posted after the first day's, it takes nothing of the first day
// away; with "Aktarma Tarihi" at "İşlem Tarihinden" both files are posted on the 11th, so that their
// documents of one number share the date too.
void PostTheNextDaysFileBesideTheFirstDays(PostingTest& t, int dateSource) {
    auto load = [&](const std::vector<std::string>& extra) {
        t.Open();
        t.d.Choose(*t.win->Ctar, dateSource);
        t.Load(extra);
    };
    auto counts = [&] {
        return std::vector<std::int64_t>{t.Count("HAR where HNM3=30302 and HIS='TK'"),
                                         t.Count("FHARIN where FIN3=30302 and FINFTIP in (140, 40)"),
                                         t.Count("FHAR where FNN3=30302 and FTIP in (140, 40)"),
                                         t.Count("FHARIN where FIN3=30302 and FINFTIP in (120, 21)"),
                                         t.Count("FHAR where FNN3=30302 and FTIP in (120, 21)"),
                                         t.Count("HAR where HNM3=30302 and HIS='FT'")};
    };
    if (dateSource == 1) t.clock->now = {2025, 2, 11, 8, 30, 0, 0};
    load({});
    t.Post();
    const std::vector<std::int64_t> first = counts();
    ASSERT_EQ(first, (std::vector<std::int64_t>{3, 2, 4, 4, 6, 2}));
    t.clock->now = {2025, 2, 11, 18, 0, 0, 0};
    t.win.reset();
    std::vector<std::string> nextDay;
    for (const char* table : {"FHARIN set FINKTAR", "FHAR set FKTAR", "FDEKONT set THTAR", "TFHARIN set FINKTAR",
                              "TFHAR set FKTAR"})
        nextDay.push_back(std::string("update ") + table + "='11.02.2025'");
    load(nextDay);
    t.Post();
    EXPECT_EQ(counts(), (std::vector<std::int64_t>{6, 4, 8, 8, 12, 4}));
}

TEST_F(PostingTest, TheNextDaysFileWithTheSameNumbersIsPostedBesideTheFirstDays) {
    PostTheNextDaysFileBesideTheFirstDays(*this, 0);
}

TEST_F(PostingTest, TheNextDaysFileWithTheSameNumbersIsPostedBesideTheFirstDaysWithTheOperationDate) {
    PostTheNextDaysFileBesideTheFirstDays(*this, 1);
}

// Dated with the operation date, sale 7 is renumbered to 14 (the server holds a sale 7 of its own that
// day); sale 6 of the same customer has the same amount and lines. The next day only sale 7 is marked
// and posted again: its earlier copy is 14, not sale 6, which another document of the file owns.
TEST_F(PostingTest, AMarkedDocumentPostedAgainOnAnotherDayTakesItsOwnCopyNotAnotherOfTheSameAmount) {
    db.Execute("Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKYIL,FINKAY,FINKGUN,FINKULNO,FINNET,FIN3) "
               "values (900,120,7,1,'2025-02-10',2025,2,10,2,118,0)");
    auto load = [&] {
        Open();
        d.Choose(*win->Ctar, 1);
        Load(kSaleSixLikeSeven);
    };
    auto sales = [&] {
        return Query("Select FINIRS,FINKGUN from FHARIN where FIN3=30302 and FINFTIP=120 and FINMUS=1 and FINNET=118 "
                     "order by FINIRS", 2);
    };
    load();
    Post();
    ASSERT_EQ(sales(), (Rows{{"6", "10"}, {"14", "10"}}));

    clock->now = {2025, 2, 11, 8, 30, 0, 0};
    win.reset();
    load();
    const std::vector<std::string> numbers = Values(win->batch.Gfharin, "FINIRS");
    for (std::size_t r = 0; r < numbers.size(); ++r)
        if (numbers[r] == "7") d.DoubleClickCell(*win->DG11, 0, static_cast<int>(r));
    Post(true, false);
    EXPECT_EQ(sales(), (Rows{{"6", "10"}, {"7", "11"}}));
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FTIP=120 and FMUSREF=1 and FIRSNO=6"), 2);
    EXPECT_EQ(Count("FHAR where FNN3=30302 and FTIP=120 and FMUSREF=1 and FIRSNO=14"), 0);
    EXPECT_EQ(Query("Select HMIKFNO,HTGUN from HAR where HNM3=30302 and HIS='FT' and HESREF=1 and HBORC=118 "
                    "order by HMIKFNO", 2),
              (Rows{{"6", "10"}, {"7", "11"}}));
}

// Sales 6 and 7 of one customer and day, alike in amount and lines, are both renumbered (the server
// holds a sale 6 and a sale 7 of its own that day): posting only sale 7 again replaces sale 7's copy and
// leaves sale 6's as it was.
TEST_F(PostingTest, AMarkedRenumberedDocumentPostedAgainTakesItsOwnCopyNotItsTwins) {
    db.Execute("Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKYIL,FINKAY,FINKGUN,FINKULNO,FINNET,FIN3) "
               "values (900,120,6,1,'2025-02-03',2025,2,3,2,118,0)");
    auto sales = [&] {
        return Query("Select FINIRS,FININC from FHARIN where FIN3=30302 and FINFTIP=120 and FINMUS=1 and FINNET=118 "
                     "order by FINIRS", 2);
    };
    Load(kSaleSixLikeSeven);
    Post();
    const Rows first = sales();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(first[0][0], "14");  // sale 6
    ASSERT_EQ(first[1][0], "15");  // sale 7

    Load(kSaleSixLikeSeven);
    const std::vector<std::string> numbers = Values(win->batch.Gfharin, "FINIRS");
    for (std::size_t r = 0; r < numbers.size(); ++r)
        if (numbers[r] == "7") d.DoubleClickCell(*win->DG11, 0, static_cast<int>(r));
    Post(true, false);
    const Rows again = sales();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0], first[0]);
    EXPECT_EQ(again[1][0], "15");
    EXPECT_NE(again[1][1], first[1][1]) << "sale 7's copy is written anew";
    for (const char* number : {"14", "15"})
        EXPECT_EQ(Count(std::string("FHAR where FNN3=30302 and FTIP=120 and FMUSREF=1 and FIRSNO=") + number), 2);
    EXPECT_EQ(Query("Select HMIKFNO from HAR where HNM3=30302 and HIS='FT' and HESREF=1 and HBORC=118 order by HMIKFNO",
                    1),
              (Rows{{"14"}, {"15"}}));
}
