// The depot the operator chooses is one depot everywhere: the export's stock and Depo.Txt, and the
// FINDEPNO, FDEPNO and HDEPNO of the posting; with the depots numbered from 0 as the sample firm numbers
// them, and numbered from 1 with gaps, where no position of the depot list is a depot's number.
#include <gtest/gtest.h>

#include "common/sqlite/sqlite_database.h"
#include "desktop/forms/fvund2.h"
#include "platform/text/text.h"
#include "tests/desktop/posting/posting_fixture.h"
#include "tests/support/temp_dir.h"

using testsupport::ReadBytes;
using text::W;


struct DepotCase {
    const char* fixture;  // loaded after the sample firm, or none
    int salesman;
    std::string depot, entry, name;
    std::string mainDepot;  // the request's main side
};

class DepotTest : public PostingTest {
public:
    void Check(const DepotCase& c);
    void ExpectRequestDepots(const std::string& batch, const std::string& vehicle, const std::string& mainDepot);
};

void DepotTest::Check(const DepotCase& c) {
    if (c.fixture) testsupport::LoadSqlFile(db.Connection(), testsupport::FixtureFile(c.fixture));
    const std::string n = std::to_string(c.salesman);

    // The export: "Araç Depo" on "E" takes salesman N's vehicle depot N.
    {
        TFvund2 exp(main.get());
        exp.COPY_TOOL_DIR = VORKA_COPY_TOOL_DIR;
        exp.Show();
        d.Choose(*exp.CaDep, "E");
        d.Choose(*exp.CPLAS, c.salesman - 1);
        EXPECT_EQ(exp.Cdep->Text(), c.entry);
        d.Click(*exp.RBILSW2);
        d.Click(*exp.BUT_ISLEM);
        // Line 1 is what the terminal reports ("<depot>  NOLU DEPO BILGILERI AKTARILDI ").
        const std::string depo = ReadBytes(OnTerminal("Depo.Txt"));
        EXPECT_EQ(depo.substr(0, depo.find("\r\n")), c.depot);
        EXPECT_NE(depo.find("\r\nP001   *   176,0000\r\n"), std::string::npos);
        EXPECT_NE(depo.find("\r\nP005   *   290,0000\r\n"), std::string::npos);
        d.Click(*exp.RBILSW1);
        d.Click(*exp.BUT_ISLEM);
        TSqliteDatabase file((sides.Desktop() / "Vorka" / "giden" / ("dbvorka" + n)).string());
        std::unique_ptr<TSqliteQueryResults> q(
            file.Query("select S3MEVCUT from HSTOK where M1KEY in ('P001','P005') order by M1KEY"));
        std::vector<std::string> stock;
        for (; !q->Eof(); q->Next()) stock.push_back(q->FieldAsText(0));
        EXPECT_EQ(stock, (std::vector<std::string>{"176.0", "290.0"}));
        d.Click(*exp.PCIKIS);
    }

    // The posting: "Araç Depo" on "Evet" takes the same depot.
    MakeTerminalFile(Gelen("dbvorka" + n), Day());
    Open();
    d.Choose(*win->CaDep, 1);
    ChooseSalesman(c.salesman);
    EXPECT_EQ(win->Cdep->Text(), c.entry);
    d.Click(*win->RCK1);  // off: no copy, no backup
    Run();
    ASSERT_TRUE(win->PanKon->Visible());
    EXPECT_EQ(win->batch.ARAC_DEPO_ADI, c.name);
    Post();
    const std::string batch = "3030" + n;
    EXPECT_EQ(Query("Select distinct FINDEPNO from FHARIN where FIN3=" + batch + " and FINFTIP=120", 1),
              (Rows{{c.depot}}));
    EXPECT_EQ(Query("Select distinct FDEPNO from FHAR where FNN3=" + batch + " and FTIP=120", 1), (Rows{{c.depot}}));
    EXPECT_EQ(Query("Select distinct HDEPNO from HAR where HNM3=" + batch, 1), (Rows{{c.depot}}));
    // The request's vehicle side is the salesman's depot too, its main side the firm's main depot, which
    // exists in both numberings.
    ExpectRequestDepots(batch, n, c.mainDepot);
}

void DepotTest::ExpectRequestDepots(const std::string& batch, const std::string& vehicle, const std::string& mainDepot) {
    EXPECT_EQ(Query("Select FINFTIP,FINDEPNO,FINDEPNO1 from FHARIN where FIN3=" + batch +
                        " and FINFTIP in (40, 140) order by FINFTIP",
                    3),
              (Rows{{"40", vehicle, mainDepot}, {"140", mainDepot, vehicle}}));
    EXPECT_EQ(Query("Select distinct FTIP,FDEPNO,FDEPNO1 from FHAR where FNN3=" + batch +
                        " and FTIP in (40, 140) order by FTIP",
                    3),
              (Rows{{"40", vehicle, mainDepot}, {"140", mainDepot, vehicle}}));
    EXPECT_EQ(win->batch.MERKEZ_DEPO_ADI, "MERKEZ DEPO");
    EXPECT_EQ(One("Select Count(*) from FHDEPO where FDPNO in (" + vehicle + ", " + mainDepot + ")"), "2");
}

TEST_F(DepotTest, DepotsNumberedFromZeroGiveTheChosenDepotInTheExportAndThePosting) {
    Check({nullptr, 2, "2", W("02- ARAÇ 2"), W("ARAÇ 2"), "0"});
}

TEST_F(DepotTest, DepotsNumberedWithGapsGiveTheChosenDepotInTheExportAndThePosting) {
    Check({"depots_with_gaps.sql", 3, "3", W("03- ARAÇ 3"), W("ARAÇ 3"), "1"});
}

// A salesman whose number is no depot of the firm: the request's vehicle side is the depot the operator
// chose.
TEST_F(DepotTest, ARequestOfASalesmanWithoutADepotOfHisNumberTakesTheChosenDepot) {
    testsupport::LoadSqlFile(db.Connection(), testsupport::FixtureFile("depots_with_gaps.sql"));
    MakeTerminalFile(Gelen("dbvorka2"), Day());
    Open();
    ChooseSalesman(2);
    d.Choose(*win->Cdep, W("08- ARAÇ 8"));
    d.Click(*win->RCK1);  // off: no copy, no backup
    Run();
    ASSERT_TRUE(win->PanKon->Visible());
    EXPECT_EQ(win->batch.ARAC_DEPO_ADI, W("ARAÇ 8"));
    Post();
    ExpectRequestDepots("30302", "8", "1");
}

// The active unit's depot (a bare number) presets the entry of that number in both windows.
TEST_F(DepotTest, TheUnitsDepotPresetsTheEntryOfItsNumber) {
    testsupport::LoadSqlFile(db.Connection(), testsupport::FixtureFile("depots_with_gaps.sql"));
    main->AKTIF_BIRIM = 1;
    main->Ebr2->SetText("8");
    TFvund2 exp(main.get());
    exp.Show();
    EXPECT_EQ(exp.Cdep->Text(), W("08- ARAÇ 8"));
    d.Click(*exp.PCIKIS);
    Open();
    EXPECT_EQ(win->Cdep->Text(), W("08- ARAÇ 8"));
}
