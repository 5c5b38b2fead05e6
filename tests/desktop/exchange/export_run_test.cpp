// A run of " İŞLEM" on the sample firm: what the terminal's database files hold, by filter.
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "platform/mysql/mysql.h"
#include "platform/text/encoding.h"
#include "tests/desktop/exchange/export_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

using text::W;
using testsupport::ReadBytes;
using Table = std::vector<std::vector<std::string>>;

namespace {

std::vector<std::string> Firsts(const Table& t) {
    std::vector<std::string> out;
    for (const auto& r : t) out.push_back(r[0]);
    return out;
}

}  // namespace

TEST_F(ExportTest, RunBuildsBothFilesFromTheSampleFirmAndCopiesToTheTerminal) {
    Open();
    Run();
    for (const char* name : {"dbvorka1", "dbhar1"}) {
        SCOPED_TRACE(name);
        const auto file = Giden(name);
        EXPECT_EQ(Rows(file, "select * from PARAM", 12),
                  (Table{{"1", "1", "", "4", "5", "2016", "04.05.2016", "0", "0", "0", "0", "0"}}));
        // Stock = carried over + incoming - outgoing (FSTK 2 rows left out); the newest sale prices; 50.001 skipped.
        EXPECT_EQ(Rows(file, "select M1KEY,MHES1,S3MEVCUT,S3MEVCUT1,S3FIYAT1,S3FIYAT2,S3FIYAT3 from HSTOK order by M1KEY", 7),
                  (Table{{"P001", "SU 0,5 LT", "728.0", "728.0", "7.5", "7.25", "7.0"},
                         {"P002", "KOLA 1 LT", "228.0", "228.0", "35.0", "34.0", "33.0"},
                         {"P003", "AYRAN 200 ML", "20.0", "20.0", "6.0", "5.8", "5.6"},
                         {"P004", "CAY 500 GR", "100.0", "100.0", "115.0", "110.0", "105.0"},
                         {"P005", "SEKER 1 KG", "340.0", "340.0", "42.0", "41.0", "40.0"},
                         {"P006", "DETERJAN 3 KG", "0.0", "0.0", "189.9", "185.0", "180.0"},
                         {"P007", "BOS KASA", "30.0", "30.0", "0.0", "0.0", "0.0"}}));
        EXPECT_EQ(Rows(file, "select MREF,S3BR,S3ICADET,S3SUGRUP1,S3KOR,S3PBG,MBARKOD,S3GTIP from HSTOK where MREF=1001", 8),
                  (Table{{"1001", "AD", "24", "1", "10.0", "SU", "8690000000011", "220110"}}));
        EXPECT_EQ(Firsts(Rows(file, "select M1KEY||' '||MHES1 from HPLAN order by M1KEY", 1)),
                  (std::vector<std::string>{"01.001 SAHIN GIDA LTD.STI.", "01.002 CAGLAR MARKET", "01.003 GULER BAKKAL",
                                            "01.004 O.NEIL KAFE", "01.005 YEDI\\SEKIZ BUFE", "01.008 OZDEMIR TICARET",
                                            "02.001 ISIK SARKUTERI", "02.002 DOGAN MARKET", "02.003 ERTUGRUL BAKKAL",
                                            "03.001 UNAL GIDA", "03.002 INCI BUFE"}));
        // Balances of the books (HCARI below 2), the last three payments newest first, e-invoice flag.
        EXPECT_EQ(Rows(file,
                       "select MBORC,MALCK,MBAK,MSTAR1,MSTIP1,MSTUT1,MSTAR2,MSTIP2,MSTUT2,MSTAR3,MSTIP3,MSTUT3,MEFAT,"
                       "MSERVIS from HPLAN where MREF in (1,2,3,7) order by MREF",
                       14),
                  (Table{{"2400.0", "1450.5", "949.5", "10.02.25", "V", "300.0", "01.02.25", "S", "250.5", "20.01.25",
                          "C", "400.0", "1", "1"},
                         {"678.0", "678.0", "0.0", "07.02.25", "N", "678.0", "", "", "0.0", "", "", "0.0", "0", "1"},
                         {"0.0", "0.0", "0.0", "", "", "0.0", "", "", "0.0", "", "", "0.0", "0", "1"},
                         {"2000.0", "750.25", "1249.75", "02.02.25", "N", "750.25", "", "", "0.0", "", "", "0.0", "0",
                          "2"}}));
        EXPECT_EQ(Rows(file, "select MADR1,MADR2,MILCE,MIL,MVDA,MVNO,MTEL1,MDIKKAT,MTIP1,MYENES from HPLAN where MREF=1", 10),
                  (Table{{"ATATURK CAD. NO:12", "CARSI MAH.", "MERKEZ", "IZMIR", "KONAK", "8150012345", "02324561234",
                          "SABAH TESLIM", "1", "0"}}));
        EXPECT_EQ(Rows(file, "select * from HPISKAN order by MINC5", 8),
                  (Table{{"1", "1", "1", "1001", "0.0", "5.0", "0.0", "0.0"},
                         {"2", "1", "1", "1002", "33.5", "0.0", "0.0", "0.0"},
                         {"3", "1", "2", "1001", "0.0", "10.0", "2.5", "0.0"},
                         {"4", "1", "7", "1005", "40.0", "3.0", "0.0", "0.0"},
                         {"5", "1", "10", "1004", "108.0", "0.0", "0.0", "0.0"}}));
        for (const char* t : {"FHARIN", "FHAR", "TFHARIN", "TFHAR", "FDEKONT"})
            EXPECT_EQ(One(file, std::string("select count(*) from ") + t), "0") << t;
    }
    EXPECT_EQ(win->LastRun()->MUS_ADT, 11);
    EXPECT_EQ(win->LastRun()->STK_ADT, 7);
    EXPECT_EQ(win->LastRun()->FIY_ADT, 5);
    EXPECT_EQ(win->LastRun()->DOSYA_SAYISI, 2);
    EXPECT_EQ(win->LEVEL->Caption(), "");
    EXPECT_FALSE(win->E1->Visible());
    // The window says that the run has ended and what it wrote and copied.
    EXPECT_EQ(win->LSONUC->Caption(), W("İŞLEM  TAMAMLANDI  . . . . . . . . .\nYazılan dosyalar :\n"
                                        "      C:\\Vorka\\giden\\dbvorka1\n      C:\\Vorka\\giden\\dbhar1\n"
                                        "Terminale kopyalanan :\n"
                                        "      C:\\Vorka\\giden\\dbvorka1  >>  dev:\\Vorka\\dbvorka\n"
                                        "      C:\\Vorka\\giden\\Plas.txt  >>  dev:\\Vorka\\Plas.txt"));

    EXPECT_EQ(started, (std::vector<StartedTool>{
                           {"Cecopy", {"C:\\Vorka\\giden\\dbvorka1", "dev:\\Vorka\\dbvorka"}},
                           {"Cecopy", {"C:\\Vorka\\giden\\Plas.txt", "dev:\\Vorka\\Plas.txt"}}}));
    EXPECT_TRUE(ReadBytes(OnTerminal("dbvorka")) == ReadBytes(Giden("dbvorka1")));
    EXPECT_EQ(ReadBytes(OnTerminal("Plas.txt")), Golden("Plas.txt"));
    EXPECT_FALSE(std::filesystem::exists(OnTerminal("dbhar1")));
}

// The master file and the transaction file hold the same rows: the run reads them from the server once
// and the second file is the first one's bytes.
TEST_F(ExportTest, BothFilesComeFromOneReadOfTheServer) {
    Open();
    std::map<std::string, int> sent;
    mysql::SetStatementObserver([&](const std::string& sql) { ++sent[sql]; });
    Run();
    mysql::SetStatementObserver({});
    int reads = 0;
    for (const auto& [sql, times] : sent) {
        if (sql.rfind("Select", 0) != 0) continue;
        ++reads;
        EXPECT_EQ(times, 1) << sql;
    }
    EXPECT_GE(reads, 7);  // customers, balances, payments, customer prices, products, two stock sums, prices
    EXPECT_TRUE(ReadBytes(Giden("dbhar1")) == ReadBytes(Giden("dbvorka1")));
    EXPECT_EQ(win->LastRun()->DOSYA_SAYISI, 2);
}

// More customers than one group of the ledger's reads: each customer still gets its own balance and
// payments, across the groups' edges, whether the run reads the whole ledger (most of the firm chosen) or
// the chosen customers' a group at a time (a salesman's share of a larger firm).
TEST_F(ExportTest, BalancesOfManyCustomersComeWithTheirOwnCustomer) {
    struct Case {
        const char* name;
        int others;    // customers of another salesman, not chosen
        bool salesman;  // salesman 2's customers chosen, or every customer
    };
    for (const Case& c : {Case{"every customer", 0, false}, Case{"a salesman's share of the firm", 2500, true}}) {
        SCOPED_TRACE(c.name);
        db.Execute("Delete from HPLAN where M1KEY like 'K.%' or M1KEY like 'O.%'");
        db.Execute("Delete from HAR where HINC >= 20000");
        std::string customers, ledger;
        for (int i = 1; i <= 2100; ++i) {
            const std::string n = std::to_string(i), ref = std::to_string(7000 + i);
            customers += (i > 1 ? "," : "") +
                         ("(" + ref + ",1,1,2,'K." + std::to_string(10000 + i) + "','MUSTERI " + n + "')");
            ledger += (i > 1 ? "," : "") + ("(" + std::to_string(20000 + i) + "," + ref + ",'2025-01-05','FT'," + n + ",0)");
            if (i % 7 == 0) ledger += ",(" + std::to_string(30000 + i) + "," + ref + ",'2025-01-06','TK',0," + n + ")";
        }
        for (int i = 1; i <= c.others; ++i) {
            const std::string ref = std::to_string(40000 + i);
            customers += ",(" + ref + ",1,1,3,'O." + std::to_string(10000 + i) + "','OTEKI " + std::to_string(i) + "')";
            ledger += ",(" + std::to_string(50000 + i) + "," + ref + ",'2025-01-05','FT',1,0)";
        }
        db.Execute("Insert into HPLAN (MREF, M1MS, MTIP1, MSERNO, M1KEY, MHES1) values " + customers);
        db.Execute("Insert into HAR (HINC, HESREF, HTAR, HIS, HBORC, HALCK) values " + ledger);
        TFvund2& f = Open();
        if (c.salesman) {
            d.Choose(*f.CPLAS, 1);
            d.Choose(*f.CTIP, 0);
        } else {
            d.Choose(*f.CTIP, 2);
        }
        Run();
        const auto file = Giden("dbvorka" + std::to_string(f.SalesmanNumber()));
        EXPECT_EQ(One(file, "select count(*) from HPLAN where M1KEY like 'K.%'"), "2100");
        EXPECT_EQ(One(file, "select count(*) from HPLAN where M1KEY like 'O.%'"), c.salesman ? "0" : std::to_string(c.others));
        // Customer n owes n, and every seventh has paid it back on the 6th.
        EXPECT_EQ(One(file, "select count(*) from HPLAN where M1KEY like 'K.%' and (MBORC <> MREF - 7000 or "
                            "MALCK <> case when (MREF - 7000) % 7 = 0 then MREF - 7000 else 0 end or "
                            "MSTAR1 <> case when (MREF - 7000) % 7 = 0 then '06.01.25' else '' end)"),
                  "0");
        CloseWindow();
    }
}

// The progress lines of thousands of rows are drawn at a pace a person can read, a few times a second
// of the platform clock (here a millisecond passes at each reading), never once a row; each step ends
// showing its last row.
TEST_F(ExportTest, ProgressLinesAreDrawnAtAReadablePaceAndAtEachStepsEnd) {
    std::string customers;
    for (int i = 1; i <= 3000; ++i)
        customers += (i > 1 ? "," : "") + ("(" + std::to_string(7000 + i) + ",1,1,'K." + std::to_string(10000 + i) +
                                           "','MUSTERI " + std::to_string(i) + "')");
    db.Execute("Insert into HPLAN (MREF, M1MS, MTIP1, M1KEY, MHES1) values " + customers);
    struct Millisecond : testsupport::InstantClock {
        uint64_t Ticks() override { return ++ticks; }
    } ms;
    TFvund2& f = Open();
    d.Choose(*f.CTIP, 2);
    std::vector<std::pair<uint64_t, std::string>> drawn;
    f.E2->OnChange = [&](ui::Control&) {
        if (!f.E2->Text().empty()) drawn.emplace_back(ms.ticks, f.E2->Text());
    };
    sys::SetClock(&ms);
    Run();
    sys::SetClock(&clock.clock);
    // A step is the run of lines of one kind; its last drawing is the step's last row.
    const auto kind = [](const std::string& line) { return line.substr(0, 10); };
    std::vector<std::string> ends;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const bool last = i + 1 == drawn.size() || kind(drawn[i + 1].second) != kind(drawn[i].second);
        if (last) ends.push_back(drawn[i].second);
        // Within a step, each drawing a quarter of a second after the one before.
        if (i > 0 && !last && kind(drawn[i - 1].second) == kind(drawn[i].second)) {
            EXPECT_GE(drawn[i].first - drawn[i - 1].first, 250u) << drawn[i].second;
        }
    }
    const std::string lastCustomer = "  Hesap  : K.13000   MUSTERI 3000", lastProduct = "  URUN  : P007   BOS KASA";
    EXPECT_EQ(std::count(ends.begin(), ends.end(), lastCustomer), 1) << testing::PrintToString(ends);
    EXPECT_EQ(ends.back(), lastProduct);
    // 3,011 customers and 7 products (the second file is the first one's copy), drawn some ten times a
    // step and never once a row.
    EXPECT_GT(drawn.size(), 10u);
    EXPECT_LT(drawn.size(), 100u);
    f.E2->OnChange = nullptr;
}

TEST_F(ExportTest, CustomerFiltersChooseTheCustomersAndPrices) {
    struct Case {
        const char* name;
        std::function<void(ExportTest&, TFvund2&)> choose;
        std::vector<std::string> customers;  // M1KEY MSERVIS
        std::vector<std::string> prices;     // MHREF5/MUREF5
    };
    const std::vector<std::string> allPrices = {"1/1001", "1/1002", "2/1001", "7/1005", "10/1004"};
    const std::vector<Case> cases = {
        {"Monday and Thursday",
         [](ExportTest& t, TFvund2&) { t.TickDays({1, 4}); },
         {"01.001 1", "01.002 1", "01.005 1", "02.001 2", "03.001 3"},
         allPrices},
        {"Monday and Thursday with PlasGen",
         [](ExportTest& t, TFvund2& f) {
             t.d.DoubleClick(*f.LxPlgen);
             t.TickDays({1, 4});
         },
         {"01.001 1", "01.002 1", "01.003 501", "01.004 501", "01.005 1", "01.008 501", "02.001 2", "02.002 502",
          "02.003 502", "03.001 3", "03.002 503"},
         allPrices},
        {"Karma with a day ticked",
         [](ExportTest& t, TFvund2& f) {
             t.TickDays({2});
             t.d.Click(*f.BX9);
         },
         {"01.001 1", "01.002 1", "01.003 1", "01.004 1", "01.005 1", "01.008 1", "02.001 2", "02.002 2", "02.003 2",
          "03.001 3", "03.002 3"},
         allPrices},
        {"one route ticked",
         [](ExportTest& t, TFvund2& f) {
             t.d.Focus(*f.ERUT);
             t.d.Click(*f.RPLAS1);
             t.d.DoubleClickCell(*f.Srut, 1, 2);
         },
         {"01.003 1", "01.004 1", "02.002 2", "03.002 3"},
         {}},
        {"the salesman's own customers",
         [](ExportTest& t, TFvund2& f) {
             t.d.Choose(*f.CPLAS, 1);
             t.d.Choose(*f.CTIP, 0);
         },
         {"02.001 2", "02.002 2", "02.003 2"},
         {"7/1005"}},
        {"purchase customers whatever salesman, route and day",
         [](ExportTest& t, TFvund2& f) {
             t.d.Choose(*f.CTIP, 0);
             t.TickDays({3});
             t.d.Click(*f.RALSAT2);
         },
         {"04.001 0"},
         {}},
        {"request mode",
         [](ExportTest& t, TFvund2& f) { t.d.Click(*f.RALSAT3); },
         {"01.001 1"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFvund2& f = Open();
        c.choose(*this, f);
        Run();
        const int n = f.SalesmanNumber();
        const auto file = Giden("dbvorka" + std::to_string(n));
        EXPECT_EQ(Firsts(Rows(file, "select M1KEY||' '||MSERVIS from HPLAN order by M1KEY", 1)), c.customers);
        EXPECT_EQ(Firsts(Rows(file, "select MHREF5||'/'||MUREF5 from HPISKAN order by MINC5", 1)), c.prices);
        EXPECT_EQ(f.LastRun()->MUS_ADT, static_cast<int>(c.customers.size()));
        EXPECT_EQ(f.LastRun()->FIY_ADT, static_cast<int>(c.prices.size()));
        CloseWindow();
    }
}

// The salesman's code reaches the customer and price statements as the number its entry begins with,
// whatever else the entry's text holds.
TEST_F(ExportTest, SalesmansCodeReachesTheStatementsAsANumber) {
    TFvund2& f = Open();
    f.CPLAS->ClearItems();
    for (const char* entry : {"01 - AHMET YILMAZ", "2) or (1=1 - MEHMET OZTURK"}) f.CPLAS->AddItem(entry);
    d.Choose(*f.CPLAS, 1);
    d.Choose(*f.CTIP, 0);
    std::vector<std::string> sent;
    mysql::SetStatementObserver([&](const std::string& sql) {
        if (sql.find("MSERNO=") != std::string::npos) sent.push_back(sql);
    });
    Run();
    mysql::SetStatementObserver({});
    EXPECT_EQ(Firsts(Rows(Giden("dbvorka2"), "select M1KEY from HPLAN order by M1KEY", 1)),
              (std::vector<std::string>{"02.001", "02.002", "02.003"}));
    EXPECT_EQ(Firsts(Rows(Giden("dbvorka2"), "select MHREF5||'/'||MUREF5 from HPISKAN", 1)),
              (std::vector<std::string>{"7/1005"}));
    ASSERT_EQ(sent.size(), 2u);
    for (const std::string& sql : sent) EXPECT_EQ(sql.find("1=1"), std::string::npos) << sql;
}

TEST_F(ExportTest, CustomerKindChoosesThePriceKindAndKarmaClearsTheDays) {
    TFvund2& f = Open();
    TickDays({2});
    d.Click(*f.BX9);
    d.Click(*f.RALSAT2);
    Run();
    EXPECT_FALSE(f.BX2->Checked());
    EXPECT_TRUE(f.BX9->Checked());
    EXPECT_EQ(Rows(Giden("dbvorka1"), "select M1KEY,S3FIYAT1,S3FIYAT2 from HSTOK where MREF in (1001,1002,1003)", 3),
              (Table{{"P001", "4.5", "0.0"}, {"P002", "21.0", "0.0"}, {"P003", "0.0", "0.0"}}));
    d.Click(*f.RALSAT3);
    Run();
    EXPECT_EQ(Rows(Giden("dbvorka1"), "select M1KEY,S3FIYAT1 from HSTOK where MREF in (1001,1002)", 2),
              (Table{{"P001", "7.4"}, {"P002", "34.5"}}));
}

TEST_F(ExportTest, RouteTicksOfAnEarlierRunDoNotLimitTheSalesmansPrices) {
    TFvund2& f = Open();
    d.Focus(*f.ERUT);
    d.Click(*f.RPLAS1);
    d.DoubleClickCell(*f.Srut, 1, 2);
    Run();
    EXPECT_EQ(f.LastRun()->FIY_ADT, 0);
    EXPECT_EQ(f.Lxrut->Caption(), W("Rut = Sahİl"));
    d.Choose(*f.CTIP, 0);
    Run();
    EXPECT_EQ(Firsts(Rows(Giden("dbvorka1"), "select MHREF5||'/'||MUREF5 from HPISKAN order by MINC5", 1)),
              (std::vector<std::string>{"1/1001", "1/1002", "2/1001"}));
}

TEST_F(ExportTest, ProductFiltersGroupsDepotAndDepoEksi) {
    TFvund2& f = Open();
    // No group ticked: the first group is exported.
    d.Focus(*f.EGUR);
    d.Click(*f.RGURH);
    d.DoubleClickCell(*f.Sgur, 1, 1);
    Run();
    EXPECT_EQ(Firsts(Rows(Giden("dbvorka1"), "select M1KEY from HSTOK order by M1KEY", 1)),
              (std::vector<std::string>{"P001", "P002", "P003"}));
    EXPECT_EQ(f.Sgur->Cell(2, 1), "X");

    // The main depot 0 (the first entry) still adds the carried-over stock; a later one does not.
    // Depo(-) drops stock 0.
    d.Focus(*f.CTIP);
    d.Focus(*f.EGUR);
    d.Click(*f.RGURE);
    d.Choose(*f.Cdep, "00- MERKEZ DEPO");
    d.Choose(*f.CaEksi, "E");
    Run();
    EXPECT_EQ(f.LastRun()->DEPO_SART, " and FDEPNO=0");
    EXPECT_EQ(Rows(Giden("dbvorka1"), "select M1KEY,S3MEVCUT from HSTOK order by M1KEY", 2),
              (Table{{"P001", "552.0"}, {"P002", "228.0"}, {"P003", "20.0"}, {"P004", "100.0"}, {"P005", "50.0"},
                     {"P007", "30.0"}}));
    d.Choose(*f.Cdep, W("02- ARAÇ 2"));
    Run();
    EXPECT_EQ(f.LastRun()->c.DEPO_NO, 2);
    EXPECT_EQ(Rows(Giden("dbvorka1"), "select M1KEY,S3MEVCUT from HSTOK order by M1KEY", 2),
              (Table{{"P001", "176.0"}, {"P005", "290.0"}}));
}

// A firm with one product group and that group unticked: the filter still keeps the one group, in both
// files, rather than reading the tick it put on the first row as "every group".
TEST_F(ExportTest, NoGroupTickedKeepsTheFirstGroupWhenTheFirmHasOnlyOne) {
    db.Execute("Delete from PARAM_GRUP where SPINC<>1");
    TFvund2& f = Open();
    d.Focus(*f.EGUR);
    d.DoubleClickCell(*f.Sgur, 1, 1);
    ASSERT_EQ(f.Sgur->Cell(2, 1), "");
    Run();
    for (const char* file : {"dbvorka1", "dbhar1"})
        EXPECT_EQ(Firsts(Rows(Giden(file), "select M1KEY from HSTOK order by M1KEY", 1)),
                  (std::vector<std::string>{"P001", "P002", "P003"}))
            << file;
    EXPECT_EQ(f.Sgur->Cell(2, 1), "X");
}

TEST_F(ExportTest, ServiceAndFixedAssetCodesAreLeftOutByTheirFirstSixCharacters) {
    db.Execute("Insert into HPLAN (MREF, M1MS, M1KEY, MHES1) values (2001,100,'50.002','A'),(2002,100,'50.901.3','B'),"
               "(2003,100,'50.902X','C'),(2004,100,'50.003','D'),(2005,100,'50.90','E')");
    TFvund2& f = Open();
    Run();
    EXPECT_EQ(Firsts(Rows(Giden("dbvorka1"), "select M1KEY from HSTOK order by M1KEY", 1)),
              (std::vector<std::string>{"50.003", "50.90", "P001", "P002", "P003", "P004", "P005", "P006", "P007"}));
    d.Click(*f.RBILSW2);
    Run();
    const std::string depo = ReadBytes(Giden("Depo.Txt"));
    EXPECT_NE(depo.find("\r\n50.90   *   0,0000\r\n"), std::string::npos);
    for (const char* code : {"50.001", "50.002", "50.901", "50.902"}) EXPECT_EQ(depo.find(code), std::string::npos) << code;
}

// A device drive that fills up while the file is written: the run stops with SQLite's words instead of
// handing the terminal a file that lacks rows.
TEST_F(ExportTest, FileThatCannotGrowStopsTheRunAndNothingIsCopied) {
    // Enough customers that the file grows beyond its empty tables.
    std::string values;
    for (int i = 1; i <= 300; ++i)
        values += (i > 1 ? "," : "") + std::string("(") + std::to_string(3000 + i) + ",1,1,'T." +
                  std::to_string(1000 + i) + "','MUSTERI " + std::to_string(i) + "')";
    db.Execute("Insert into HPLAN (MREF, M1MS, MTIP1, M1KEY, MHES1) values " + values);
    TFvund2& f = Open();
    d.Click(*f.RBILSW2);
    Run();
    const auto tablesOnly = std::filesystem::file_size(Giden("dbvorka1"));
    d.Click(*f.RBILSW1);
    Run();
    const auto full = std::filesystem::file_size(Giden("dbvorka1"));
    ASSERT_GT(full, tablesOnly);
    started.clear();

    // Writes beyond the limit fail as on a full drive; the tables still fit.
    struct FileSizeLimit {
        explicit FileSizeLimit(rlim_t bytes) {
            ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &saved);
            rlimit l = saved;
            l.rlim_cur = bytes;
            ::setrlimit(RLIMIT_FSIZE, &l);
        }
        ~FileSizeLimit() {
            ::setrlimit(RLIMIT_FSIZE, &saved);
            ::signal(SIGXFSZ, SIG_DFL);
        }
        rlimit saved{};
    };
    {
        FileSizeLimit limit(full - 1);
        d.ExpectMessageContaining("disk I/O error");
        Run();
    }
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(f.LastRun()->DOSYA_SAYISI, 1);
    EXPECT_FALSE(f.Running());
    EXPECT_EQ(f.LEVEL->Caption(), "");
}

// The terminal has no \\Vorka\\ folder yet (a device never set up): the copy tool fails, and the window
// says so with the tool's words and exit status; the salesman list is not sent after it.
TEST_F(ExportTest, CopyThatFailsIsShownWithTheToolsWordsAndStatus) {
    std::filesystem::remove_all(sides.Terminal() / "Vorka");
    TFvund2& f = Open();
    std::vector<std::string> progress;
    f.StartTool = [&, run = f.StartTool](const std::string& program, const std::vector<std::string>& args) {
        progress.push_back(f.E1->Visible() ? f.E1->Text() : "");
        return run(program, args);
    };
    const std::string failed = W("KOPYA YAPILAMADI  >>  Cecopy C:\\Vorka\\giden\\dbvorka1 dev:\\Vorka\\dbvorka\r\n\r\n") +
                               W("Çıkış kodu : 3\r\nCecopy: target folder not found: dev:\\Vorka\\dbvorka") +
                               " (No such file or directory)";
    d.ExpectMessage(failed);
    Run();
    EXPECT_EQ(progress, (std::vector<std::string>{"  Kopya  : dev:\\Vorka\\dbvorka   0 sn"}));
    EXPECT_FALSE(f.E1->Visible());
    EXPECT_FALSE(std::filesystem::exists(OnTerminal("dbvorka")));
    EXPECT_EQ(f.LSONUC->Caption(), W("KOPYA  YAPILAMADI  . . . . . . . . .\nYazılan dosyalar :\n"
                                     "      C:\\Vorka\\giden\\dbvorka1\n      C:\\Vorka\\giden\\dbhar1\n"
                                     "Terminale kopyalanan dosya yok"));

    // The stock list the same way.
    d.Click(*f.RBILSW2);
    d.ExpectMessageContaining(W("KOPYA YAPILAMADI  >>  Cecopy \\Vorka\\giden\\Depo.Txt dev:\\Vorka\\Depo.Txt"));
    Run();
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_FALSE(f.Running());
}

// The server's side of the connection ends half-way through the customers (killed, as a stopped server
// or a lost network ends it): the run ends with the server's message, nothing is copied to the terminal,
// and the next run connects again and goes through.
TEST_F(ExportTest, ConnectionLostMidRunEndsWithTheServersMessageAndNothingIsCopied) {
    TFvund2& f = Open();
    bool killed = false;
    std::optional<EveryRowDrawn> rows(clock.clock);
    f.E2->OnChange = [&](ui::Control&) {
        if (killed || f.E2->Text().find("01.004") == std::string::npos) return;
        killed = true;
        db.Execute("KILL " + testsupport::SessionId(DM->Mcn1));
    };
    d.ExpectMessageContaining("Lost connection to server during query");
    Run();
    EXPECT_TRUE(killed);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(std::filesystem::exists(OnTerminal("dbvorka")));
    EXPECT_FALSE(f.Running());
    EXPECT_FALSE(f.E1->Visible() || f.E2->Visible());
    EXPECT_EQ(f.LEVEL->Caption(), "");
    EXPECT_EQ(f.LSONUC->Caption(), "") << "an ended run is not said to have finished";
    EXPECT_FALSE(DM->Mcn1.Connected());

    f.E2->OnChange = nullptr;
    rows.reset();
    Run();
    EXPECT_EQ(started.size(), 2u);
    EXPECT_TRUE(ReadBytes(OnTerminal("dbvorka")) == ReadBytes(Giden("dbvorka1")));
}

TEST_F(ExportTest, StockOnlyRunWritesAndCopiesOnlyDepoTxt) {
    TFvund2& f = Open();
    d.Click(*f.RBILSW2);
    d.Choose(*f.CaEksi, "E");  // left out of HSTOK, never out of the stock list
    Run();
    EXPECT_EQ(ReadBytes(Giden("Depo.Txt")), Golden("Depo_karma.txt"));
    EXPECT_EQ(started, (std::vector<StartedTool>{{"Cecopy", {"\\Vorka\\giden\\Depo.Txt", "dev:\\Vorka\\Depo.Txt"}}}));
    EXPECT_EQ(ReadBytes(OnTerminal("Depo.Txt")), Golden("Depo_karma.txt"));
    EXPECT_EQ(One(Giden("dbvorka1"), "select count(*) from PARAM"), "1");
    for (const char* t : {"HSTOK", "HPLAN", "HPISKAN"})
        EXPECT_EQ(One(Giden("dbvorka1"), std::string("select count(*) from ") + t), "0") << t;
    EXPECT_FALSE(std::filesystem::exists(Giden("dbhar1")));
    EXPECT_EQ(f.LastRun()->DOSYA_SAYISI, 1);
    EXPECT_EQ(f.LSONUC->Caption(), W("İŞLEM  TAMAMLANDI  . . . . . . . . .\nYazılan dosyalar :\n"
                                     "      C:\\Vorka\\giden\\dbvorka1\n      \\Vorka\\giden\\Depo.Txt\n"
                                     "Terminale kopyalanan :\n      \\Vorka\\giden\\Depo.Txt  >>  dev:\\Vorka\\Depo.Txt"));

    started.clear();
    d.Choose(*f.Cdep, W("02- ARAÇ 2"));
    Run();
    EXPECT_EQ(ReadBytes(Giden("Depo.Txt")), Golden("Depo_arac2.txt"));
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(ExportTest, KontrolShowsEachFileTheQueryTheWatchedCustomersAndTheCounts) {
    TFvund2& f = Open();
    d.Click(*f.RKON2);
    const std::string br = "\n\r\n\r";
    for (const char* file : {"dbvorka1", "dbhar1"}) {
        d.ExpectMessage(std::string(" WFLX : C:\\Vorka\\giden\\") + file);
        d.ExpectMessageContaining("Musteri  WX : Select MREF, MTIP1");
        d.ExpectMessage(" KONTROL :  KOD >> 01.001  Ser : 1   Ad : SAHIN GIDA LTD.STI." + br + " RUT : R01  AX1 : 3" + br +
                        "    TB :  2400.00    TA :   1450.50");
        for (const char* code : {"01.008", "02.001", "03.001"})
            d.ExpectMessageContaining(std::string(" KONTROL :  KOD >> ") + code);
    }
    d.ExpectMessage(" MUS ADT : 11" + br + " STK ADT : 7" + br + " FIY ADT : 5");
    Run();
    EXPECT_EQ(d.PendingMessages(), 0);
    // Each file built from its own reads has the bytes of the other: what a run without Kontrol copies.
    EXPECT_TRUE(ReadBytes(Giden("dbhar1")) == ReadBytes(Giden("dbvorka1")));
}

// The prices table of a firm holds the product, the kind, the date and the three prices; it need have
// no key column of its own for the newest price to be found.
TEST_F(ExportTest, PricesAreReadFromATableWithOnlyItsPriceColumns) {
    db.Execute("Alter table URUNFIYAT drop column BOFINC");
    Open();
    Run();
    EXPECT_EQ(Rows(Giden("dbvorka1"), "select M1KEY,S3FIYAT1,S3FIYAT2,S3FIYAT3 from HSTOK where M1KEY in ('P001','P006') "
                                      "order by M1KEY", 4),
              (Table{{"P001", "7.5", "7.25", "7.0"}, {"P006", "189.9", "185.0", "180.0"}}));
    EXPECT_EQ(win->LastRun()->STK_ADT, 7);
}

// The desktop's disk full, 8 KiB left when the run starts (a file system of its own that fills up): the
// run says that the disk is full, names the file, copies nothing and leaves no file of the run behind;
// with room again the same run goes through.
TEST_F(ExportTest, FullDiskIsNamedAndLeavesNoFileOfTheRun) {
    const std::filesystem::path giden = sides.Desktop() / "Vorka" / "giden";
    testsupport::SmallDisk disk(giden);
    TFvund2& f = Open();
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(giden))
            if (e.path().filename() != ".filler") names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = files();
    for (const bool stock : {false, true}) {
        SCOPED_TRACE(stock ? "Depo" : "Tüm");
        d.Click(stock ? *f.RBILSW2 : *f.RBILSW1);
        disk.LeaveFree(8 << 10);
        d.ExpectMessage(W("DİSK DOLU  >>  C:\\Vorka\\giden\\dbvorka1"));
        Run();
        EXPECT_TRUE(started.empty());
        EXPECT_FALSE(f.Running());
        EXPECT_EQ(f.LEVEL->Caption(), "");
        EXPECT_EQ(files(), before);
    }
    // "Dbhar Olustur" alike.
    d.ExpectMessage(W("DİSK DOLU  >>  C:\\Vorka\\giden\\dbhar1"));
    d.Click(*f.BUT_DBHAR);
    EXPECT_EQ(files(), before);
    disk.Free();
    d.Click(*f.RBILSW1);
    Run();
    EXPECT_EQ(One(Giden("dbvorka1"), "select count(*) from HSTOK"), "7");
    EXPECT_EQ(started.size(), 2u);  // dbvorka1 and Plas.txt
}
