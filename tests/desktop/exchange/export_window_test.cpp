// The export window as the operator opens it: the lists from the server, Plas.txt, Rp2.txt, the panels,
// "Ara dosyaları sil" and "Dbhar Olustur".
#include <filesystem>

#include "tests/desktop/exchange/export_fixture.h"
#include "platform/text/encoding.h"
#include "tests/support/temp_dir.h"

using text::W;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

std::vector<std::string> Column(const ui::StringGrid& g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cell(col, r));
    return out;
}

}  // namespace

TEST_F(ExportTest, OpeningListsTheFirmAndWritesPlasTxt) {
    TFvund2& f = Open();
    EXPECT_EQ(f.CPLAS->Items(), (std::vector<std::string>{"01 - AHMET YILMAZ", "02 - MEHMET OZTURK", "03 - AYSE CELIK",
                                                         "04 - ISMAIL GUNES"}));
    EXPECT_EQ(f.CPLAS->ItemIndex(), 0);
    EXPECT_EQ(f.Cdep->Items(), (std::vector<std::string>{"xx - Karma", "00- MERKEZ DEPO", W("01- ARAÇ 1"), W("02- ARAÇ 2"),
                                                        W("03- ARAÇ 3"), W("04- ARAÇ 4"), W("05- İADE DEPO")}));
    EXPECT_EQ(f.Cdep->ItemIndex(), 0);
    // Only A to Z change case; the route with an empty name is left out.
    EXPECT_EQ(Column(*f.Srut, 0), (std::vector<std::string>{"R01", "R02", "R03"}));
    EXPECT_EQ(Column(*f.Srut, 1), (std::vector<std::string>{"Merkez", W("Sahİl"), W("KÖyler")}));
    EXPECT_EQ(Column(*f.Srut, 2), (std::vector<std::string>{"X", "X", "X"}));
    EXPECT_EQ(Column(*f.Sgur, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Column(*f.Sgur, 1), (std::vector<std::string>{W("İÇecek"), "Gida", W("Temİzlİk"), "Ambalaj"}));
    EXPECT_EQ(Column(*f.Sgur, 2), (std::vector<std::string>{"X", "X", "X", "X"}));
    EXPECT_EQ(f.Me1->Text(), "04.05.2016");
    EXPECT_EQ(f.LFIR->Caption(), "001 Firma -  1");
    EXPECT_EQ(f.Loss->Caption(), "[   WIN -  CE   ]");
    EXPECT_EQ(f.LxPlgen->Caption(), "PlasGen = [ H ]");
    EXPECT_EQ(f.EUGUN->Text(), "Karma");
    EXPECT_TRUE(f.BX9->Checked());
    EXPECT_FALSE(f.Prut->Visible() || f.PanGur->Visible() || f.PANGUN->Visible() || f.E1->Visible());
    EXPECT_TRUE(f.CPLAS->Focused());

    EXPECT_EQ(ReadBytes(Giden("Plas.txt")), Golden("Plas.txt"));
    // A first opening writes the saved choices with their defaults.
    EXPECT_EQ(ReadBytes(sides.Desktop() / "Rp2.txt"), "0\r\n0\r\n1\r\n0\r\n");
    EXPECT_EQ(f.CTIP->Text(), W("İşaretli RUT lar"));
}

TEST_F(ExportTest, SalesmanListHoldsTheFirstSixtyFoldedAndNoneKeepsTheOldFile) {
    db.Execute("Delete from PARAM_PLAS");
    std::string values;
    for (int i = 1; i <= 65; ++i) {
        const std::string name = i == 2 ? W("Şükrü Çelik  Öz") : "PLASIYER " + std::to_string(i);
        values += (i > 1 ? "," : "") + std::string("(") + std::to_string(i) + ",'" + name + "')";
    }
    db.Execute("Insert into PARAM_PLAS (SPINC, SPAD) values " + values);
    TFvund2& f = Open();
    ASSERT_EQ(f.CPLAS->ItemCount(), 60);
    EXPECT_EQ(f.PLAS_SAYISI, 60);
    EXPECT_EQ(f.CPLAS->Items()[1], "02 - Sukru CelIk Oz");
    EXPECT_EQ(f.CPLAS->Items()[59], "60 - PLASIYER 60");
    const std::string plas = ReadBytes(Giden("Plas.txt"));
    EXPECT_EQ(std::count(plas.begin(), plas.end(), '\n'), 60);
    EXPECT_NE(plas.find("\r\n02 - Sukru CelIk Oz\r\n"), std::string::npos);
    CloseWindow();

    db.Execute("Delete from PARAM_PLAS");
    Open();
    EXPECT_EQ(win->CPLAS->ItemCount(), 0);
    EXPECT_EQ(ReadBytes(Giden("Plas.txt")), plas);
}

TEST_F(ExportTest, SavedChoicesAreWrittenOnLeavingAndReadBack) {
    TFvund2& f = Open();
    d.Choose(*f.CaDep, "E");
    d.Choose(*f.CaEksi, "E");
    d.Choose(*f.CTIP, W("Tüm müşteriler"));
    d.Click(*f.RDIRE);
    d.Click(*f.PCIKIS);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(ReadBytes(sides.Desktop() / "Rp2.txt"), "1\r\n1\r\n2\r\n1\r\n");
    win.reset();

    // A value outside its box falls back to its line's default; an empty line reads as the default.
    WriteBytes(sides.Desktop() / "Rp2.txt", "1\r\n-1\r\n\r\n1\r\n");
    TFvund2& g = Open();
    EXPECT_EQ(g.CaDep->Text(), "E");
    EXPECT_EQ(g.CaEksi->Text(), "H");
    EXPECT_EQ(g.CTIP->Text(), W("İşaretli RUT lar"));
    EXPECT_EQ(g.DIREKT, 1);
    EXPECT_TRUE(g.RDIRE->Checked());
    // "Araç Depo" on "E": salesman 1 gets depot 1 and only route row 1, salesman 2 depot 2.
    EXPECT_EQ(g.Cdep->Text(), W("01- ARAÇ 1"));
    EXPECT_EQ(Column(*g.Srut, 2), (std::vector<std::string>{"X", "", ""}));
    d.Choose(*g.CPLAS, 1);
    EXPECT_EQ(g.Cdep->Text(), W("02- ARAÇ 2"));
    EXPECT_EQ(Column(*g.Srut, 2), (std::vector<std::string>{"", "X", ""}));

    // Closing by the close box saves nothing.
    d.Choose(*g.CaEksi, "E");
    d.CloseBox(g);
    EXPECT_EQ(ReadBytes(sides.Desktop() / "Rp2.txt"), "1\r\n-1\r\n\r\n1\r\n");
}

// A line that is no number, or one too big for its box (4294967297 must not wrap to 1), takes its line's
// default: the opening runs to its end and leaving writes back only values the window can use.
TEST_F(ExportTest, DamagedSavedChoicesOpenWithTheirDefaultsAndAreWrittenBackMended) {
    WriteBytes(sides.Desktop() / "Rp2.txt", "x\r\n4294967296\r\n4294967297\r\n4294967297\r\n");
    TFvund2& f = Open();
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_EQ(f.CaDep->Text(), "H");
    EXPECT_EQ(f.CaEksi->Text(), "H");
    EXPECT_EQ(f.CTIP->Text(), W("İşaretli RUT lar"));
    EXPECT_EQ(f.DIREKT, 0);
    EXPECT_TRUE(f.RDIRH->Checked());
    // The rest of the opening ran.
    EXPECT_EQ(f.Me1->Text(), "04.05.2016");
    EXPECT_EQ(f.LFIR->Caption(), "001 Firma -  1");
    EXPECT_EQ(f.Lbir->Caption(), "[ Birim ]");
    EXPECT_EQ(f.EGUR->Text(), "Karma");
    d.Click(*f.PCIKIS);
    EXPECT_EQ(ReadBytes(sides.Desktop() / "Rp2.txt"), "0\r\n0\r\n1\r\n0\r\n");
}

TEST_F(ExportTest, FieldsRingAndPanelsOpenWithTheirField) {
    TFvund2& f = Open();
    d.PressKey(*f.CPLAS, ui::VK_RETURN);
    EXPECT_TRUE(f.Cdep->Focused());
    EXPECT_EQ(f.CPLAS->ItemIndex(), 0);
    d.PressKey(ui::VK_DOWN);
    EXPECT_TRUE(f.EGUR->Focused());
    EXPECT_TRUE(f.PanGur->Visible());
    EXPECT_EQ(f.Cdep->ItemIndex(), 0);  // the key moved the focus, not the entry
    d.PressKey(ui::VK_DOWN);
    d.PressKey(ui::VK_DOWN);
    EXPECT_TRUE(f.ERUT->Focused());
    EXPECT_TRUE(f.Prut->Visible());
    EXPECT_FALSE(f.PanGur->Visible());
    d.PressKey(ui::VK_DOWN);
    EXPECT_TRUE(f.PANGUN->Visible());
    d.PressKey(ui::VK_DOWN);
    EXPECT_TRUE(f.CPLAS->Focused());
    EXPECT_FALSE(f.PANGUN->Visible());
    d.PressKey(ui::VK_UP);
    EXPECT_TRUE(f.CPLAS->Focused());
    d.PressKey(*f.CTIP, ui::VK_ESCAPE);
    EXPECT_TRUE(f.EGUR->Focused());

    // "H" leaves the first group ticked and no route; a double-click toggles one row.
    d.Click(*f.RGURH);
    EXPECT_EQ(Column(*f.Sgur, 2), (std::vector<std::string>{"X", "", "", ""}));
    d.DoubleClickCell(*f.Sgur, 1, 3);
    EXPECT_EQ(Column(*f.Sgur, 2), (std::vector<std::string>{"X", "", "X", ""}));
    d.Focus(*f.ERUT);
    d.Click(*f.RPLAS1);
    EXPECT_EQ(Column(*f.Srut, 2), (std::vector<std::string>{"", "", ""}));
    d.DoubleClickCell(*f.Srut, 0, 2);
    EXPECT_EQ(Column(*f.Srut, 2), (std::vector<std::string>{"", "X", ""}));

    d.DoubleClick(*f.LxPlgen);
    EXPECT_EQ(f.LxPlgen->Caption(), "PlasGen = [ E ]");
    EXPECT_EQ(f.PLASGEN, 1);

    // Escape in the salesman box leaves the window.
    d.PressKey(*f.CPLAS, ui::VK_ESCAPE);
    EXPECT_FALSE(f.Visible());
}

TEST_F(ExportTest, AnySwitchFileInTheStartFolderTurnsPlasGenOn) {
    for (const char* name : {"PLASIYER.TXT", "genel.txt", "Plasgen.txt"}) {
        SCOPED_TRACE(name);
        WriteBytes(sides.Desktop() / name, "");
        EXPECT_EQ(Open().PLASGEN, 1);
        EXPECT_EQ(win->LxPlgen->Caption(), "PlasGen = [ E ]");
        std::filesystem::remove(sides.Desktop() / name);
        CloseWindow();
    }
}

TEST_F(ExportTest, AraDosyalariSilFindsTheFilesWhateverTheirCase) {
    const auto gelen = sides.Desktop() / "Vorka" / "gelen";
    for (const auto& p : {Giden("dbvorka"), Giden("DBVORKA3"), Giden("dbvorka60"), gelen / "dbhar", gelen / "DbHar12"})
        WriteBytes(p, "x");
    WriteBytes(Giden("dbhar3"), "x");  // the outgoing transaction file is not an intermediate file
    TFvund2& f = Open();
    d.ExpectMessage(W("ARA  DOSYALAR  SİLİNMİSTİR .......   "));
    d.Click(*f.BUT_ARADOSYA_SIL);
    for (const auto& p : {Giden("dbvorka"), Giden("DBVORKA3"), Giden("dbvorka60"), gelen / "dbhar", gelen / "DbHar12"})
        EXPECT_FALSE(std::filesystem::exists(p)) << p;
    EXPECT_TRUE(std::filesystem::exists(Giden("dbhar3")));
}

TEST_F(ExportTest, DbharOlusturMakesAnEmptyTransactionFile) {
    WriteBytes(Giden("dbhar3"), "old");
    TFvund2& f = Open();
    d.Choose(*f.CPLAS, 2);
    d.ExpectMessage("C:\\Vorka\\giden\\dbhar3  olusturuldu ...... ");
    d.Click(*f.BUT_DBHAR);
    const auto tables = Rows(Giden("dbhar3"), "select name from sqlite_master where type='table' order by name", 1);
    EXPECT_EQ(tables, (std::vector<std::vector<std::string>>{
                          {"FDEKONT"}, {"FHAR"}, {"FHARIN"}, {"HPISKAN"}, {"HPLAN"}, {"TFHAR"}, {"TFHARIN"}}));
    for (const char* t : {"FDEKONT", "FHAR", "FHARIN", "HPISKAN", "HPLAN", "TFHAR", "TFHARIN"})
        EXPECT_EQ(One(Giden("dbhar3"), std::string("select count(*) from ") + t), "0") << t;
}

TEST_F(ExportTest, ServerThatRefusesTheConnectionIsNamedAndNothingIsBuilt) {
    main->AKTIF_SERVER = "127.0.0.1:1";
    d.ExpectMessageContaining(W("SERVER BAĞLANTISI KURULAMADI  >>  127.0.0.1:1"));
    TFvund2& f = Open();
    EXPECT_EQ(f.CPLAS->ItemCount(), 0);
    // Without a salesman there is nothing to run.
    d.ExpectMessage(W("PLASİYER SEÇİLMEDİ ......."));
    Run();

    // The server goes away between opening and the run.
    CloseWindow();
    main->AKTIF_SERVER = testsupport::ServerFromEnv().Server();
    Open();
    main->AKTIF_SERVER = "127.0.0.1:1";
    d.ExpectMessageContaining(W("SERVER BAĞLANTISI KURULAMADI"));
    Run();
    EXPECT_FALSE(std::filesystem::exists(Giden("dbvorka1")));
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(win->Running());
    EXPECT_TRUE(win->BUT_ISLEM->Enabled());
    EXPECT_EQ(d.PendingMessages(), 0);
    const std::string password = testsupport::ServerFromEnv().password;
    if (!password.empty()) {
        for (const auto& m : d.Messages()) EXPECT_EQ(m.text.find(password), std::string::npos);
    }
}
