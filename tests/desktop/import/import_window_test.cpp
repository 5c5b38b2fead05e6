// The import window's opening, its settings files and the small handlers of its fields.
#include "platform/text/encoding.h"
#include "tests/desktop/import/import_fixture.h"
#include "tests/support/temp_dir.h"

using testsupport::ReadBytes;
using testsupport::WriteBytes;
using text::W;

TEST_F(ImportTest, OpeningListsTheFirmAndWritesTheDefaultSettings) {
    TFvund3& f = Open();
    // The names as they are stored: this window does not fold Turkish letters as the export does.
    EXPECT_EQ(f.CPLAS->Items(), (std::vector<std::string>{"01 - AHMET YILMAZ", W("02 - MEHMET ÖZTÜRK"),
                                                         W("03 - AYŞE ÇELİK"), W("04 - İSMAİL GÜNEŞ")}));
    EXPECT_EQ(ReadBytes(sides.Desktop() / "Vorka" / "giden" / "Plas.txt"), Golden("Plas.txt"));
    EXPECT_EQ(f.Cdep->Items(), (std::vector<std::string>{"xx - Karma", "00- MERKEZ DEPO", W("01- ARAÇ 1"), W("02- ARAÇ 2"),
                                                        W("03- ARAÇ 3"), W("04- ARAÇ 4"), W("05- İADE DEPO")}));
    EXPECT_EQ(f.FIRMA.DEPO_SAYISI, 6);
    EXPECT_EQ(f.FIRMA.DEPO_TABLOSU.size(), 6u);
    EXPECT_EQ(f.FIRMA.PRYIL, 2025);
    EXPECT_EQ(f.FIRMA.PRSTIL, 1);
    EXPECT_EQ(f.Me1->Text(), "10.02.2025");
    EXPECT_EQ(f.Me1T->Text(), "10.02.2025");
    EXPECT_EQ(f.LFIR->Caption(), "001 Firma -  1");
    EXPECT_EQ(f.Loss->Caption(), "[  WIN - CE ]");
    EXPECT_EQ(f.Lmsw->Caption(), "Msw - [ H ]");
    EXPECT_EQ(f.Lbir->Caption(), "[ Birim ]");
    EXPECT_EQ(f.Mdad->Text(), "Dbhar001");
    EXPECT_TRUE(std::filesystem::is_directory(Month()));
    EXPECT_TRUE(f.RCK1->Checked() && f.RCK2->Checked() && f.RCK3->Checked() && f.RCK4->Checked());
    EXPECT_TRUE(f.Rdb2->Checked());
    EXPECT_EQ(f.KAYNAK_SECIM, 2);
    EXPECT_TRUE(f.RVYOK->Checked() && f.RDIRH->Checked() && f.RALSAT1->Checked());
    EXPECT_FALSE(f.Lkon->Visible() || f.Lbek->Visible() || f.E1->Visible() || f.PanKon->Visible());
    EXPECT_TRUE(f.CPLAS->Focused());
    EXPECT_TRUE(DM->Mcn1.Connected());
    // Defaults of the three settings files.
    EXPECT_EQ(ReadBytes(Desk("Rparam.txt")), "00 -2 0 1 1\r\n");
    EXPECT_EQ(ReadBytes(Desk("Riade.txt")), "5\r\n");
    EXPECT_EQ(ReadBytes(Desk("Rp2.txt")), "0\r\n0\r\n1\r\n0\r\n");
    EXPECT_EQ(f.CPLAS->ItemIndex(), 0);
    EXPECT_EQ(f.CCAR->ItemIndex(), 1);
    EXPECT_EQ(f.CSTK->ItemIndex(), 1);
}

TEST_F(ImportTest, SettingsAreReadAtOpeningAndWrittenOnlyByTheBackButton) {
    WriteBytes(Desk("Rparam.txt"), "02 03 1 0 1\r\n");
    WriteBytes(Desk("Riade.txt"), "12\r\n");
    WriteBytes(Desk("Rp2.txt"), "1\r\n1\r\n2\r\n1\r\n");  // lines 2 and 3 belong to the export window
    TFvund3& f = Open();
    EXPECT_EQ(f.CPLAS->ItemIndex(), 2);
    EXPECT_EQ(f.Ctar->ItemIndex(), 1);
    EXPECT_EQ(f.CCAR->ItemIndex(), 0);
    EXPECT_EQ(f.CSTK->ItemIndex(), 1);
    EXPECT_EQ(f.IADE_DEPO, 12);
    EXPECT_EQ(f.CaDep->ItemIndex(), 1);
    EXPECT_EQ(f.DIREKT, 1);
    EXPECT_TRUE(f.RDIRE->Checked());
    // "Araç Depo" Evet: the salesman's depot (salesman 3's depot 3, at position 4) replaces the saved one.
    EXPECT_EQ(f.Cdep->ItemIndex(), 4);
    ChooseSalesman(1);
    EXPECT_EQ(f.Cdep->ItemIndex(), 2);

    // Leaving by the close box keeps the files as they were.
    d.CloseBox(f);
    EXPECT_EQ(ReadBytes(Desk("Rparam.txt")), "02 03 1 0 1\r\n");

    TFvund3& g = Open();
    ChooseSalesman(4);  // depot position 5
    d.Choose(*g.CaDep, 0);
    d.Choose(*g.CCAR, 2);
    d.Click(*g.RDIRH);
    d.Click(*g.PCIKIS);
    EXPECT_FALSE(g.Visible());
    EXPECT_FALSE(DM->Mcn1.Connected());
    EXPECT_EQ(ReadBytes(Desk("Rparam.txt")), "03 04 1 2 1\r\n");  // depot 4
    EXPECT_EQ(ReadBytes(Desk("Rp2.txt")), "0\r\n1\r\n2\r\n0\r\n");
    EXPECT_EQ(ReadBytes(Desk("Riade.txt")), "12\r\n");
}

// The depot is kept by the number its entry shows, which stays right when the firm's depots change
// (numbered from 1 with gaps here: no position of the list is a depot's number).
TEST_F(ImportTest, TheSavedDepotIsTheNumberItsEntryShows) {
    testsupport::LoadSqlFile(db.Connection(), testsupport::FixtureFile("depots_with_gaps.sql"));
    struct Case {
        const char* saved;
        std::string shown;
    };
    for (const Case& c : {Case{"08", W("08- ARAÇ 8")},
                          Case{"-2", "xx - Karma"},
                          Case{"02", W("03- ARAÇ 3")},  // a file of before: position 2
                          Case{"40", "xx - Karma"}}) {
        SCOPED_TRACE(c.saved);
        WriteBytes(Desk("Rparam.txt"), std::string("00 ") + c.saved + " 0 1 1\r\n");
        TFvund3& f = Open();
        EXPECT_EQ(f.Cdep->Text(), c.shown);
        d.Click(*f.PCIKIS);
        const std::string kept = c.shown == "xx - Karma" ? "-2" : c.shown.substr(0, 2);
        EXPECT_EQ(ReadBytes(Desk("Rparam.txt")), "00 " + kept + " 0 1 1\r\n");
    }
    TFvund3& g = Open();
    d.Choose(*g.Cdep, W("12- İADE DEPO"));
    d.Click(*g.PCIKIS);
    EXPECT_EQ(ReadBytes(Desk("Rparam.txt")), "00 12 0 1 1\r\n");
    EXPECT_EQ(Open().Cdep->Text(), W("12- İADE DEPO"));
}

TEST_F(ImportTest, SettingsOutsideTheirListsFallBackToTheDefaults) {
    // A depot position past the list (a firm with fewer depots now) and an empty return depot.
    WriteBytes(Desk("Rparam.txt"), "-1 07 5 9 1\r\n");
    WriteBytes(Desk("Riade.txt"), "  \r\n");
    TFvund3& f = Open();
    EXPECT_EQ(f.CPLAS->ItemIndex(), -1);  // nothing chosen, as saved
    EXPECT_EQ(f.Cdep->ItemIndex(), 0);
    EXPECT_EQ(f.Ctar->ItemIndex(), 0);
    EXPECT_EQ(f.CCAR->ItemIndex(), 1);
    EXPECT_EQ(f.IADE_DEPO, 5);
    EXPECT_TRUE(d.Messages().empty());
}

// Damaged settings files: a value that is no number or is out of range (2147483648 must not become a
// return depot of -2147483648, 4294967296 must not wrap to 0) takes its default, the opening runs to its
// end, and leaving writes back only values the window could use, so the damage does not travel on to
// the export window.
TEST_F(ImportTest, DamagedSettingsFilesOpenWithTheirDefaultsAndAreWrittenBackMended) {
    WriteBytes(Desk("Rparam.txt"), "x 4294967296 9 -3\r\n");
    WriteBytes(Desk("Riade.txt"), "2147483648\r\n");
    WriteBytes(Desk("Rp2.txt"), "4294967297\r\nx\r\n7\r\n1\r\n");
    TFvund3& f = Open();
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_EQ(f.CPLAS->ItemIndex(), 0);
    EXPECT_EQ(f.Cdep->ItemIndex(), 0);
    EXPECT_EQ(f.Ctar->ItemIndex(), 0);
    EXPECT_EQ(f.CCAR->ItemIndex(), 1);
    EXPECT_EQ(f.CSTK->ItemIndex(), 1);
    EXPECT_EQ(f.IADE_DEPO, 5);
    EXPECT_EQ(f.CaDep->ItemIndex(), 0);
    EXPECT_EQ(f.DIREKT, 1);
    EXPECT_EQ(f.Me1->Text(), "10.02.2025");
    EXPECT_EQ(f.Mdad->Text(), "Dbhar001");
    d.Click(*f.PCIKIS);
    EXPECT_EQ(ReadBytes(Desk("Rparam.txt")), "00 -2 0 1 1\r\n");
    EXPECT_EQ(ReadBytes(Desk("Riade.txt")), "5\r\n");
    EXPECT_EQ(ReadBytes(Desk("Rp2.txt")), "0\r\n0\r\n1\r\n1\r\n");
}

TEST_F(ImportTest, SmallHandlersOfTheSelection) {
    TFvund3& f = Open();
    d.Click(*f.Rdb3);
    EXPECT_EQ(f.KAYNAK_SECIM, 3);
    EXPECT_EQ(f.ILK_DOSYA, "dbhar");
    EXPECT_FALSE(f.RCK1->Checked() || f.RCK2->Checked());
    EXPECT_TRUE(f.RCK3->Checked());
    d.Click(*f.Rdb1);
    EXPECT_EQ(f.ILK_DOSYA, "dbhar");
    EXPECT_EQ(f.IKINCI_DOSYA, "dbvorka");
    d.Click(*f.Rdb2);
    EXPECT_EQ(f.ILK_DOSYA, "dbvorka");

    d.DoubleClick(*f.LFIR);
    EXPECT_EQ(f.KONTROL_SW, 1);
    EXPECT_TRUE(f.Lkon->Visible());
    d.DoubleClick(*f.LFIR);
    EXPECT_FALSE(f.Lkon->Visible());
    d.DoubleClick(*f.Lmsw);
    EXPECT_EQ(f.Lmsw->Caption(), "Msw - [ E ]");
    EXPECT_EQ(f.MSW_SW, 1);

    d.Click(*f.RALSAT2);
    const desktop::Tipler t = desktop::INX_ATAMA(f.ALSAT);
    EXPECT_EQ(std::vector<int>({t.TIP1, t.TIP2, t.TIP3, t.HESAP_TIPI}), std::vector<int>({20, 2, 20, 2}));
    d.Click(*f.RVVAR);
    EXPECT_EQ(f.VADE_SW, 1);

    for (const auto& [typed, value] : std::vector<std::pair<std::string, double>>{
             {"", 0}, {"1.234,5", 1234.5}, {"L-12", -12}, {"abc", 0}, {" 7 ", 7}})
        EXPECT_DOUBLE_EQ(desktop::TUTHES(typed), value) << typed;

    d.PressKey(*f.CPLAS, ui::VK_ESCAPE);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(std::filesystem::exists(Desk("Rparam.txt")));
}

TEST_F(ImportTest, ServerThatRefusesClosesTheWindowAndKeepsTheSettings) {
    WriteBytes(Desk("Rparam.txt"), "02 03 1 0 1\r\n");
    main->AKTIF_DB = "no_such_database_here";
    d.ExpectMessageContaining(W("SERVER BAĞLANTISI KURULAMADI"));
    TFvund3& f = Open();
    d.ProcessMessages();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(ReadBytes(Desk("Rparam.txt")), "02 03 1 0 1\r\n");
    EXPECT_FALSE(std::filesystem::exists(Desk("Rp2.txt")));
    for (const auto& m : d.Messages()) EXPECT_EQ(m.text.find(testsupport::ServerFromEnv().password), std::string::npos);
}

TEST_F(ImportTest, MainWindowButtonOpensTheImportWindowModally) {
    const testsupport::MySqlServer server = testsupport::ServerFromEnv();
    WriteBytes(Desk("Aktif.txt"), "001 Ornek Firma\r\n" + db.Name() + "\r\n" + server.Server() + "\r\n" + server.user +
                                      "\r\n" + server.password + "\r\n");
    main->Show();
    d.OnModal([&](ui::Form& f) {
        EXPECT_EQ(f.Find<ui::Label>("LFIR").Caption(), "001 Ornek Firma");
        EXPECT_TRUE(DM->Mcn1.Connected());
        d.Click(f.Find<ui::Button>("PCIKIS"));
    });
    d.Click(*main->BUT_ICERIYE);
    EXPECT_EQ(d.ModalsShown(), std::vector<std::string>{"Fvund3"});
    EXPECT_TRUE(main->EDUR->Focused());
}
