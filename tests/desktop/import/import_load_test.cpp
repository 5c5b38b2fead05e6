// Loading the review from salesman 2's day (import_fixture.cpp) against the sample firm.
#include "common/sqlite/sqlite_database.h"
#include "platform/text/encoding.h"
#include "tests/desktop/import/import_fixture.h"

using text::W;

namespace {

const std::string kSahin = W("ŞAHİN GIDA LTD.ŞTİ.");

}  // namespace

TEST_F(ImportTest, DayIsListedByTypeThenNumberWithTheCountsOfThePages) {
    LoadDay();
    TFvund3& f = *win;
    // Known customers only, sales before the waybill before the return; the server's names.
    EXPECT_EQ(Column(*f.DG11, "FINIRS"), (std::vector<std::string>{"7", "8", "9", "3"}));
    EXPECT_EQ(Column(*f.DG11, "FINOTPX"), (std::vector<std::string>{"S", "", "I", "AI"}));
    EXPECT_EQ(Column(*f.DG11, "FINTRX"), (std::vector<std::string>{"03.02.25", "04.02.25", "04.02.25", "05.02.25"}));
    EXPECT_EQ(Column(*f.DG11, "FINMUSAD"), (std::vector<std::string>{kSahin, kSahin, kSahin, W("GÜLER BAKKAL")}));
    EXPECT_EQ(Column(*f.DG11, "FINBW1"), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(f.batch.FATURA_SAYISI, 3);
    EXPECT_EQ(f.batch.IADE_SAYISI, 1);
    EXPECT_EQ(f.batch.PESIN_SAYISI, 2);
    EXPECT_EQ(f.batch.VERESIYE_SAYISI, 1);
    EXPECT_EQ(f.Mstop->Caption(), "Toplam .:  3");
    EXPECT_EQ(f.MsPes->Caption(), W("Peşin .....:  2"));
    EXPECT_EQ(f.MsVer->Caption(), "Veresiye :  1");
    EXPECT_EQ(f.Ettp->Text(), "172,00");
    // Empties (P007, type 3) out on the sale, back on the return.
    EXPECT_EQ(f.Lbck->Caption(), W("Boş.çık = 5"));
    EXPECT_EQ(f.Lbgr->Caption(), W("Boş.gir = 3"));

    EXPECT_EQ(f.batch.MUSTERI_SAYISI, 1);
    EXPECT_EQ(f.Emustop->Text(), "1");
    EXPECT_EQ(f.batch.TAHSILAT_SAYISI, 3);
    EXPECT_EQ(f.batch.TALEP_SAYISI, 1);
    EXPECT_EQ(f.batch.LIMIT_FATURA + f.batch.LIMIT_TAHSILAT + f.batch.LIMIT_TALEP, 0);
    EXPECT_EQ(std::vector<int>({f.batch.MUSTERI_SAYISI, f.batch.FATURA_SAYISI, f.batch.IADE_SAYISI, f.batch.TALEP_SAYISI,
                                f.batch.TAHSILAT_SAYISI}),
              std::vector<int>({1, 3, 1, 1, 3}));
    for (ui::CheckBox* b : {f.RAKTAR1, f.RAKTAR2, f.RAKTAR3, f.RAKTAR4}) EXPECT_TRUE(b->Checked()) << b->Name();
    for (ui::Button* b : {f.BUT_HAZ1, f.BUT_HAZ2, f.BUT_HAZ3, f.BUT_HAZ4}) EXPECT_TRUE(b->Visible()) << b->Name();
    EXPECT_FALSE(f.E1->Visible() || f.E2->Visible());

    // Requests: every line of the file; the batch code from the terminal's request number.
    EXPECT_EQ(Column(*f.DG11T, "FINMUSAD"), std::vector<std::string>{"2 MAL TALEBI"});
    EXPECT_EQ(Column(*f.DG11T, "FINIRS"), std::vector<std::string>{"41"});
    EXPECT_EQ(Column(*f.DG11T, "FINTRX"), std::vector<std::string>{"10.02.25"});
    EXPECT_EQ(f.batch.TALEP_KODU, "T41");
    EXPECT_EQ(f.batch.TALEP_TARIHI, "10.02.2025");
    EXPECT_EQ(f.EMIK1->Text(), "15,00");
    EXPECT_EQ(f.EMIK2->Text(), "4,00");
    EXPECT_EQ(f.EMIK3->Text(), "19,00");
    EXPECT_EQ(f.MstopT->Caption(), "Toplam .:  1");
    // Salesman 2's vehicle depot is depot 2; the main depot is depot 0.
    EXPECT_EQ(f.batch.ARAC_DEPO_ADI, W("ARAÇ 2"));
    EXPECT_EQ(f.batch.MERKEZ_DEPO_ADI, "MERKEZ DEPO");
    EXPECT_EQ(f.batch.MERKEZ_DEPO_REF, 0);

    // The review opens on page SATIŞ with the first document's lines.
    EXPECT_TRUE(f.PanFat2->Visible());
    EXPECT_FALSE(f.PanTah2->Visible() || f.PanTALEP2->Visible() || f.PanMus2->Visible());
    EXPECT_EQ(f.SAYFA_SW, 1);
    EXPECT_TRUE(f.DG11->Focused());
    EXPECT_EQ(f.Knfno->Caption(), "Kay.No :  7");
}

TEST_F(ImportTest, DocumentTableTakesEveryHeaderWithWhatThePostingNeeds) {
    MakeTerminalFile(Gelen("dbvorka2"), Day());
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);
    d.DoubleClick(*win->LFIR);  // the check messages, one per header
    for (int i = 0; i < 5; ++i) d.ExpectMessageContaining("ON HAZIRLIK");
    Run();
    EXPECT_EQ(d.Messages().at(1).text, "ON HAZIRLIK >>    KOD : 01.001  " + kSahin +
                                           "\r\n\r\n IRS : 7   TAR : 03.02.2025   MusVY : 1\r\n\r\n DETAY SATIR : 2");
    EXPECT_EQ(d.Messages().at(0).text, "ON HAZIRLIK >>    KOD : 99.999  \r\n\r\n IRS : 5   TAR : 05.02.2025   MusVY : 0"
                                       "\r\n\r\n DETAY SATIR : 0");
    // Each header's lines of its own kind: the sale kinds, the waybill and the return are counted apart.
    std::vector<std::string> counts;
    for (const auto& m : d.Messages()) counts.push_back(m.text.substr(m.text.rfind(": ") + 2));
    EXPECT_EQ(counts, (std::vector<std::string>{"0", "2", "1", "1", "2"}));

    struct Expected {
        long long irs, yeni, fatno, aino;
        int tur;
        std::string tarih;
        int ftip, ftip2, islem, depo;
        std::string lot, muskod;
        long long musref;
        int cari, stok, efatura;
    };
    const std::vector<Expected> expected{
        // The unknown customer keeps its entry with key 0; the slashes of its date are normalised.
        {5, 5, 5, 0, 0, "05.02.2025", 120, 120, 1, 0, "2", "99.999", 0, 1, 1, 0},
        // The server holds sale 7 of this customer and day: the next free number of type 120.
        {7, 14, 14, 0, 0, "03.02.2025", 120, 120, 1, 0, "2", "01.001", 1, 1, 1, 1},
        // "SAHIN GIDA = L55" on the terminal: the load code from the name.
        {8, 8, 8, 0, 0, "04.02.2025", 120, 120, 1, 0, "L55", "01.001", 1, 1, 1, 1},
        // Waybill: no invoice number, no ledger, the customer's code text A7 as the load.
        {9, 9, 0, 9, 50, "04.02.2025", 120, 120, 101, 0, "A7", "01.001", 1, 2, 1, 1},
        // Return: type 21, the return depot, no stock; MNOKTA 2 takes it off the ledger.
        {3, 3, 3, 3, 60, "05.02.2025", 21, 2, 101, 5, "2", "01.003", 3, 2, 2, 0},
    };
    ASSERT_EQ(win->batch.BELGE_SAYISI, 5);
    ASSERT_EQ(win->batch.BELGE_TABLOSU.size(), 5u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        const desktop::DocumentEntry& b = win->batch.BELGE_TABLOSU[i];
        const Expected& e = expected[i];
        EXPECT_EQ(std::vector<long long>({b.IRS, b.YENI_IRS, b.FATNO, b.AINO, b.TUR, b.FTIP, b.FTIP2, b.ISLEM, b.DEPO,
                                          b.MUSREF, b.CARI_SW, b.STOK_SW, b.EFATURA}),
                  std::vector<long long>({e.irs, e.yeni, e.fatno, e.aino, e.tur, e.ftip, e.ftip2, e.islem, e.depo,
                                          e.musref, e.cari, e.stok, e.efatura}));
        EXPECT_EQ(b.TARIH, e.tarih);
        EXPECT_EQ(b.LOT, e.lot);
        EXPECT_EQ(b.MUSKOD, e.muskod);
    }
    // The grid still shows the terminal's number.
    EXPECT_EQ(Column(*win->DG11, "FINIRS")[0], "7");
}

TEST_F(ImportTest, NewCustomersKnownToTheServerAreLeftOutAndTheOthersRaised) {
    LoadDay();
    const memdata::Table& t = win->batch.Gmus;
    ASSERT_EQ(t.RowCount(), 1);
    auto at = [&](const char* field) { return t.RowText(0, t.FieldByName(field).Index()); };
    EXPECT_EQ(at("MREF"), "5001");  // the terminal's key, by which the posting selects it
    EXPECT_EQ(at("M1KEY"), "09.001");
    EXPECT_EQ(at("MHES1"), "YENI BAKKAL");
    EXPECT_EQ(at("MADR1"), "GUL SOK. 5");
    EXPECT_EQ(at("MIL"), "IZMIR");
    EXPECT_EQ(at("MDIKKAT"), "KAPI ARKADA");
    EXPECT_EQ(at("MVNO"), "123");
    EXPECT_EQ(at("MTEKEL"), "T9");
    EXPECT_EQ(at("MSERVIS"), "2");
    EXPECT_EQ(at("MODETIP"), "0");
    EXPECT_EQ(at("MODEGUN"), "20");
}

TEST_F(ImportTest, CollectionsTakeTheWorkingDateAndTheDueDateByTheVadeChoice) {
    for (const bool vade : {false, true}) {
        SCOPED_TRACE(vade ? "Var" : "Yok");
        MakeTerminalFile(Gelen("dbvorka2"), Day());
        Open();
        ChooseSalesman(2);
        d.Click(*win->RCK1);
        if (vade) d.Click(*win->RVVAR);
        Run();
        const TFvund3& f = *win;
        EXPECT_EQ(Column(*f.DGTAH, "THMKOD"), (std::vector<std::string>{"01.001", "09.001", "01.003"}));
        // A collection of a customer made on the terminal that the server does not know: no name.
        EXPECT_EQ(Column(*f.DGTAH, "THMAD"), (std::vector<std::string>{"SAHIN", "", "GULER"}));
        EXPECT_EQ(Column(*f.DGTAH, "THTAR"), (std::vector<std::string>{"10.02.2025", "10.02.2025", "10.02.2025"}));
        EXPECT_EQ(Values(f.batch.Gtah, "THVADE"),
                  vade ? (std::vector<std::string>{"10.04.2025", "10.02.2025", "20.03.2025"})
                       : (std::vector<std::string>{"10.02.2025", "10.02.2025", "10.02.2025"}));
        EXPECT_EQ(Column(*f.DGTAH, "THTIPX"), (std::vector<std::string>{"N", "C", "S"}));
        EXPECT_EQ(Column(*f.DGTAH, "THBW2"), (std::vector<std::string>{"P", "V", "V"}));
        EXPECT_EQ(Column(*f.DGTAH, "THBANAD"), (std::vector<std::string>{"", "ZIRAAT", ""}));
        EXPECT_EQ(f.batch.Gtah.RowText(1, f.batch.Gtah.FieldByName("THINC").Index()), "202");
        EXPECT_EQ(f.batch.Gtah.RowText(1, f.batch.Gtah.FieldByName("THMREF").Index()), "5001");
        EXPECT_EQ(f.Etah1->Text(), " (1)  50,00");
        EXPECT_EQ(f.Etah2->Text(), " (1)  75,50");
        EXPECT_EQ(f.Etah3->Text(), " (1)  250,00");
        EXPECT_EQ(f.Etah4->Text(), "");
        EXPECT_EQ(f.EtahTop->Text(), " (3)  375,50");
        EXPECT_EQ(f.Etahver->Text(), " (2)  325,50");
        EXPECT_EQ(f.EtahPes->Text(), " (1)  50,00");
        win.reset();
    }
}

TEST_F(ImportTest, UncheckedKindsAndTheOperationDateChoice) {
    MakeTerminalFile(Gelen("dbvorka2"), Day());
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);
    d.Click(*win->RCK3);
    d.Click(*win->RCK4);
    d.Choose(*win->Ctar, 1);  // "İşlem Tarihinden"
    d.Retype(*win->Me1, "06.02.2025");
    Run();
    EXPECT_EQ(win->batch.TALEP_SAYISI, 0);
    EXPECT_EQ(win->batch.MUSTERI_SAYISI, 0);
    EXPECT_EQ(win->batch.Gtharin.RowCount(), 0);
    EXPECT_EQ(win->batch.Gmus.RowCount(), 0);
    EXPECT_FALSE(win->BUT_HAZ3->Visible() || win->BUT_HAZ4->Visible());
    EXPECT_FALSE(win->RAKTAR3->Checked() || win->RAKTAR4->Checked());
    EXPECT_EQ(win->batch.TALEP_KODU, "");
    EXPECT_EQ(Values(win->batch.Gfharin, "FINKTAR"),
              (std::vector<std::string>{"06.02.2025", "06.02.2025", "06.02.2025", "06.02.2025"}));
    // Sale 7 is now dated the 6th: no clash with the server's sale 7 of the 3rd.
    EXPECT_EQ(win->batch.BELGE_TABLOSU[1].YENI_IRS, 7);
}

TEST_F(ImportTest, RecordsOutsideTheBusinessYearAreListedAndBlockThePosting) {
    db.Execute("update PAR8_ANA set PRYIL=2023");
    MakeTerminalFile(Gelen("dbvorka2"), Day());
    const std::string limit = "LIMIT DISI KAYITLAR BUNMAKTADIR ...\r\n" + std::string(53, '=') +
                              "\r\nFATURA ADEDi : 5\r\n" + W("TAHSiLAT ADEDİ : 3") + "\r\n" + W("TALEP ADEDİ : 1") +
                              "\r\n";
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);
    d.ExpectMessage(limit);
    Run();
    EXPECT_EQ(win->batch.Gfharin.RowCount(), 4);
    EXPECT_TRUE(win->PanKon->Visible());
    // The AKTAR of page SATIŞ shows the message again and posts nothing; page MÜŞTERİ asks.
    d.ExpectMessage(limit);
    d.Click(*win->KONAKTAR);
    d.Click(*win->BUT_HAZ4);
    d.ExpectMessageContaining(W("E M İ N M İ S İ N İ Z"), ui::Answer::No);
    d.Click(*win->AKTAR_MUSTERI);
    EXPECT_EQ(win->SECIM.SECILI_TOPLAM, 0);
    EXPECT_TRUE(win->PanKon->Visible());

    // With only the customers' year in range a line of a count stays empty but keeps its break.
    EXPECT_EQ(desktop::OutsideTheYears("31.12.2024", 2024), false);
    EXPECT_EQ(desktop::OutsideTheYears("01.01.2026", 2024), true);
    EXPECT_EQ(desktop::OutsideTheYears("01.01.2023", 2024), true);
    win->batch.LIMIT_FATURA = 0;
    win->batch.LIMIT_TALEP = 0;
    EXPECT_EQ(win->batch.OutsideYearMessage(), "LIMIT DISI KAYITLAR BUNMAKTADIR ...\r\n" + std::string(53, '=') + "\r\n\r\n" +
                                      W("TAHSiLAT ADEDİ : 3") + "\r\n\r\n");
}

TEST_F(ImportTest, FileWithoutTheHandheldTablesStopsTheLoadAndKeepsTheReview) {
    LoadDay();
    d.Click(*win->KonCIK);
    std::filesystem::remove(Gelen("dbvorka2"));
    {
        TSqliteDatabase foreign(Gelen("dbvorka2").string(), TSqliteDatabase::CreateWhenMissing);
        foreign.Execute("create table X (A integer)");
    }
    d.ExpectMessageContaining(W("KAYNAK   DOSYA  BOZUK"));
    Run();
    EXPECT_NE(d.MessageTexts().back().find("has no table FHARIN"), std::string::npos);
    EXPECT_EQ(win->batch.Gfharin.RowCount(), 4);
    EXPECT_EQ(win->batch.FATURA_SAYISI, 3);
    EXPECT_FALSE(win->PanKon->Visible());
}

// The load asks the server for the customers, the products and the earlier copies of the whole file in
// one statement each, never one statement per code, key or document.
TEST_F(ImportTest, TheLoadAsksForWholeSetsNotOneRowAtATime) {
    std::vector<std::string> sent;
    mysql::SetStatementObserver([&](const std::string& sql) { sent.push_back(sql); });
    LoadDay();
    mysql::SetStatementObserver(nullptr);
    ASSERT_EQ(win->batch.FATURA_SAYISI + win->batch.IADE_SAYISI, 4);
    int sets = 0;
    for (const std::string& s : sent) {
        for (const char* one : {"M1KEY=", "MREF=", "FINIRS="}) EXPECT_EQ(s.find(one), std::string::npos) << s;
        sets += s.find(" in (") != std::string::npos;
    }
    EXPECT_GE(sets, 4);  // customers, empties, earlier copies, the first document's products
}
