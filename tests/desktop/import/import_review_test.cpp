// The review pages of salesman 2's day: the lines of the current record, marking, and the counts and
// key lists handed to the posting.
#include <filesystem>

#include "platform/text/encoding.h"
#include "tests/desktop/import/import_fixture.h"

using text::W;

namespace {

const std::string kConfirm = W("VERİLER  AKTARILACAK.     E M İ N M İ S İ N İ Z      . . . . . . ?");

int ColumnOf(const ui::DBGrid& g, const std::string& field) {
    for (int i = 0; i < g.ColumnCount(); ++i)
        if (g.Columns()[i].field == field) return i;
    return -1;
}

}  // namespace

TEST_F(ImportTest, MovingThroughTheDocumentsShowsTheLinesOfTheCurrentOne) {
    LoadDay();
    TFvund3& f = *win;
    EXPECT_EQ(Column(*f.DG1, "FSTKKOD"), (std::vector<std::string>{"P001", "P007"}));
    EXPECT_EQ(Column(*f.DG1, "FCINS"), (std::vector<std::string>{"SU 0,5 LT", W("BOŞ KASA  >>  Çıkış ")}));
    EXPECT_EQ(Column(*f.DG1, "FMIK"), (std::vector<std::string>{"2", "5"}));
    // The fields' display formats: amounts with two decimals, the discount rates without empty ones.
    EXPECT_EQ(Column(*f.DG1, "FFIY"), (std::vector<std::string>{"7,50", "0,00"}));
    EXPECT_EQ(Column(*f.DG11, "FINNET")[0], "118,00");
    EXPECT_EQ(f.Knkod->Caption(), W("01.001  ŞAHİN GIDA LTD.ŞTİ."));
    EXPECT_EQ(f.Kntar->Caption(), "Tarih  :  03.02.2025");
    EXPECT_EQ(f.Lfser->Caption(), "Ser :  1  Rut : R01");
    EXPECT_EQ(f.Etop->Text(), "100,00");
    EXPECT_EQ(f.Eisk->Text(), "");
    EXPECT_EQ(f.Ekdv->Text(), "18,00");
    EXPECT_EQ(f.Enet->Text(), "118,00");
    EXPECT_EQ(f.SATIR_SAYISI, 2);

    d.ClickNavigator(*f.NAV, ui::DBNavigator::Button::Last);
    EXPECT_EQ(f.Knfno->Caption(), "Kay.No :  3");
    EXPECT_EQ(Column(*f.DG1, "FCINS"), (std::vector<std::string>{"SU 0,5 LT", W("BOŞ KASA  <<  Dönüş ")}));
    d.ClickCell(*f.DG11, 0, 2);
    EXPECT_EQ(Column(*f.DG1, "FSTKKOD"), std::vector<std::string>{"P003"});
    EXPECT_EQ(f.Etop->Text(), "");

    // Waybills in red, returns on a light red background, sales as the grid draws them.
    EXPECT_EQ(f.DG11->StyleOf(2, 0).font, ui::Rgb(255, 0, 0));
    EXPECT_EQ(f.DG11->StyleOf(3, 0).background, ui::Rgb(255, 211, 193));
    EXPECT_EQ(f.DG11->StyleOf(0, 0).background, f.DG11->Color());
    EXPECT_EQ(f.DG11->StyleOf(0, 0).font, f.DG11->Font().color);
}

TEST_F(ImportTest, PageButtonsAndLeavingTheReview) {
    LoadDay();
    TFvund3& f = *win;
    // The header above the pages names the current document or request of the page shown, and only
    // there: the collections and new customers have no current document.
    d.Click(*f.BUT_HAZ2);
    EXPECT_TRUE(f.PanTah2->Visible());
    EXPECT_FALSE(f.PanFat2->Visible() || f.Kntar->Visible() || f.Knkod->Visible() || f.Lfser->Visible());

    d.Click(*f.BUT_HAZ3);
    EXPECT_TRUE(f.PanTALEP2->Visible() && f.Kntar->Visible() && f.Knkod->Visible());
    EXPECT_EQ(f.Knkod->Caption(), "  2    MAL TALEBi");
    EXPECT_FALSE(f.Lfser->Visible()) << "the series and route are a document's";
    EXPECT_EQ(Column(*f.DG1T, "FSTKKOD"), (std::vector<std::string>{"P001", "P002"}));
    EXPECT_EQ(Column(*f.DG1T, "FMIK2"), (std::vector<std::string>{"14,00", "5,00"}));
    EXPECT_EQ(Column(*f.DG1T, "FCINS"), (std::vector<std::string>{"SU 0,5 LT", "KOLA 1 LT"}));
    EXPECT_TRUE(f.DG11T->Focused());

    d.Click(*f.BUT_HAZ4);
    EXPECT_TRUE(f.PanMus2->Visible());
    EXPECT_EQ(Column(*f.Dgmus, "M1KEY"), std::vector<std::string>{"09.001"});
    EXPECT_FALSE(f.Knkod->Visible() || f.Kntar->Visible() || f.Lfser->Visible()) << "no request header here";

    d.Click(*f.BUT_HAZ1);
    EXPECT_TRUE(f.PanFat2->Visible() && f.Knfno->Visible() && f.Knkod->Visible() && f.Lfser->Visible());
    EXPECT_EQ(f.Knfno->Caption(), "Kay.No :  7");
    EXPECT_EQ(f.Knkod->Caption(), W("01.001  ŞAHİN GIDA LTD.ŞTİ."));

    d.PressKey(*f.DG11, ui::VK_ESCAPE);
    EXPECT_FALSE(f.PanKon->Visible());
    EXPECT_TRUE(f.PANYEN1->Visible() && f.PANYEN2->Visible());
    EXPECT_FALSE(DM->Mcn1.Connected());
    EXPECT_TRUE(f.CPLAS->Focused());
}

TEST_F(ImportTest, MarksTurnIntoCountsAndKeyListsForThePosting) {
    LoadDay();
    TFvund3& f = *win;
    const int mark = ColumnOf(*f.DG11, "FINBW1");
    // Twice is unmarked again.
    d.DoubleClickCell(*f.DG11, mark, 0);
    EXPECT_EQ(Column(*f.DG11, "FINBW1")[0], "X");
    d.DoubleClickCell(*f.DG11, mark, 0);
    EXPECT_EQ(Column(*f.DG11, "FINBW1")[0], "");

    // Nothing marked: every row of each kind counts and no key list narrows the posting.
    d.ExpectMessage(kConfirm, ui::Answer::Yes);
    f.AKTAR_HAZIRLIK();
    EXPECT_EQ(std::vector<int>({f.SECIM.SECILI_FATURA, f.SECIM.SECILI_SATIR, f.SECIM.SECILI_TAHSILAT, f.SECIM.SECILI_MUSTERI, f.SECIM.SECILI_TALEP,
                                f.SECIM.SECILI_TALEP_SATIR, f.SECIM.SECILI_TOPLAM}),
              std::vector<int>({4, 4, 3, 1, 1, 1, 9}));
    EXPECT_EQ(f.SECIM.SATIR_LISTESI + f.SECIM.TAHSILAT_LISTESI + f.SECIM.MUSTERI_LISTESI, "");

    // Sale 8 and return 3 marked: the keys of their lines, in line order within each document.
    d.DoubleClickCell(*f.DG11, mark, 1);
    d.DoubleClickCell(*f.DG11, mark, 3);
    d.Click(*f.BUT_HAZ2);
    d.DoubleClickCell(*f.DGTAH, ColumnOf(*f.DGTAH, "THBW1"), 1);
    d.Click(*f.BUT_HAZ4);
    d.DoubleClickCell(*f.Dgmus, ColumnOf(*f.Dgmus, "MBW1"), 0);
    d.Click(*f.BUT_HAZ3);
    d.DoubleClickCell(*f.DG11T, ColumnOf(*f.DG11T, "FINBW1"), 0);
    d.Click(*f.BUT_HAZ1);
    d.ClickCell(*f.DG11, 0, 2);

    d.ExpectMessage(kConfirm, ui::Answer::Yes);
    f.AKTAR_HAZIRLIK();
    EXPECT_EQ(f.SECIM.SATIR_LISTESI, " and (FINC in (103,105,106)) ");
    EXPECT_EQ(f.SECIM.TAHSILAT_LISTESI, " and (THINC in (202)) ");
    EXPECT_EQ(f.SECIM.MUSTERI_LISTESI, " and (MREF in (5001)) ");
    EXPECT_EQ(std::vector<int>({f.SECIM.SECILI_FATURA, f.SECIM.SECILI_SATIR, f.SECIM.SECILI_TAHSILAT, f.SECIM.SECILI_MUSTERI, f.SECIM.SECILI_TALEP,
                                f.SECIM.SECILI_TALEP_SATIR, f.SECIM.SECILI_TOPLAM}),
              std::vector<int>({2, 3, 1, 1, 1, 2, 5}));
    // The walk leaves the page where it was, showing that row's lines.
    EXPECT_EQ(f.batch.Gfharin.RecNo(), 3);
    EXPECT_EQ(f.SAYFA_SW, 1);
    EXPECT_EQ(Column(*f.DG1, "FSTKKOD"), std::vector<std::string>{"P003"});

    // "No" hands nothing over and leaves the review as it is.
    d.ExpectMessage(kConfirm, ui::Answer::No);
    d.Click(*f.KONAKTAR);
    EXPECT_EQ(f.SECIM.SECILI_TOPLAM, 0);
    EXPECT_EQ(f.SECIM.SATIR_LISTESI, " and (FINC in (103,105,106)) ");
    EXPECT_TRUE(f.PanKon->Visible());

    // No kind checked: the AKTAR buttons do nothing at all.
    for (ui::CheckBox* b : {f.RAKTAR1, f.RAKTAR2, f.RAKTAR3, f.RAKTAR4}) d.Click(*b);
    d.Click(*f.KONAKTAR);
    d.Click(*f.BUT_HAZ4);
    d.Click(*f.AKTAR_MUSTERI);
    EXPECT_EQ(d.PendingMessages(), 0);
}

// The reviewed file gone (deleted by hand, the folder cleaned): moving to another document and posting
// name it, and neither leaves an empty file in its place.
TEST_F(ImportTest, AReviewedFileThatWentMissingIsNamedAndNotMade) {
    LoadDay();
    TFvund3& f = *win;
    const std::string file = f.batch.KAYNAK_DOSYA;
    std::filesystem::remove(Gelen("dbvorka2"));
    const std::string refused = "Failed to open database \"" + file + "\"";
    d.ExpectMessage(refused);
    d.ClickCell(*f.DG11, 0, 1);
    d.ExpectMessage(kConfirm, ui::Answer::Yes);
    d.ExpectMessageContaining(refused);
    d.Click(*f.KONAKTAR);
    EXPECT_EQ(d.PendingMessages(), 0);
    EXPECT_FALSE(std::filesystem::exists(Gelen("dbvorka2")));
    EXPECT_EQ(db.Count("FHARIN where FIN3=30302"), 0);
    EXPECT_TRUE(f.PanKon->Visible());
}

TEST_F(ImportTest, CheckedKindWithoutRowsSaysThereIsNothingToPost) {
    MakeTerminalFile(Gelen("dbvorka2"),
                     {"insert into HPLAN (MREF,M1KEY,MHES1,MYENES) values (5001,'09.001','yeni bakkal',1)"});
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);
    Run();
    ASSERT_TRUE(win->PanKon->Visible());
    EXPECT_TRUE(win->RAKTAR4->Checked());
    EXPECT_FALSE(win->BUT_HAZ1->Visible() || win->BUT_HAZ2->Visible());
    d.Click(*win->RAKTAR4);
    d.Click(*win->RAKTAR2);
    d.Click(*win->BUT_HAZ4);
    d.ExpectMessage(kConfirm, ui::Answer::Yes);
    d.ExpectMessage(W("UYARI  >>     AKTARILACAK  BİLGİ  YOK   . . . . . . . . . "));
    d.Click(*win->AKTAR_MUSTERI);
    EXPECT_EQ(win->SECIM.SECILI_TOPLAM, 0);
    EXPECT_TRUE(win->PanKon->Visible());
}

TEST_F(ImportTest, MarkedDocumentOfACustomerMadeOnTheTerminalKeepsItsLines) {
    // 01.002 was made on the terminal (its key there is 9002) and has reached the server since (key 2):
    // the row carries the server's key, the lines the terminal's.
    MakeTerminalFile(Gelen("dbvorka2"),
                     {"insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINNET,FINEFAT) values "
                      "(1,4,'01.002',9002,'CAGLAR','06.02.2025',12,0)",
                      "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FMIK) values "
                      "(51,1,4,'01.002',9002,'P001',1)",
                      "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FMIK) values "
                      "(52,2,4,'01.002',9002,'P002',1)"});
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);
    Run();
    ASSERT_EQ(Values(win->batch.Gfharin, "FINMUSREF"), std::vector<std::string>{"2"});
    d.DoubleClickCell(*win->DG11, ColumnOf(*win->DG11, "FINBW1"), 0);
    d.ExpectMessage(kConfirm, ui::Answer::Yes);
    win->AKTAR_HAZIRLIK();
    EXPECT_EQ(win->SECIM.SATIR_LISTESI, " and (FINC in (51,52)) ");
    EXPECT_EQ(win->SECIM.SECILI_SATIR, 2);
}

TEST_F(ImportTest, AnInvoiceAndAReturnWithOneNumberShowAndHandOverOnlyTheirOwnLines) {
    // The terminal numbers sales and returns apart: a return 7 of 01.001 beside its sale 7.
    std::vector<std::string> day = Day();
    day.push_back(
        "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINNET,FINEFAT) values "
        "(6,7,'01.001',1,'SAHIN GIDA','03.02.2025',7.5,60)");
    day.push_back("insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FEFAT) values "
                  "(109,1,7,'01.001',1,'P002',1002,'03.02.2025',1,60)");
    MakeTerminalFile(Gelen("dbvorka2"), day);
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);
    Run();
    TFvund3& f = *win;
    ASSERT_EQ(Values(f.batch.Gfharin, "FINIRS"), (std::vector<std::string>{"7", "8", "9", "3", "7"}));
    EXPECT_EQ(Column(*f.DG1, "FSTKKOD"), (std::vector<std::string>{"P001", "P007"}));
    d.ClickCell(*f.DG11, 0, 4);
    EXPECT_EQ(Column(*f.DG1, "FSTKKOD"), std::vector<std::string>{"P002"});

    d.DoubleClickCell(*f.DG11, ColumnOf(*f.DG11, "FINBW1"), 4);
    d.ExpectMessage(kConfirm, ui::Answer::Yes);
    f.AKTAR_HAZIRLIK();
    EXPECT_EQ(f.SECIM.SATIR_LISTESI, " and (FINC in (109)) ");
    EXPECT_EQ(f.SECIM.SECILI_SATIR, 1);
}
