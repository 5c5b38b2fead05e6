// Layouts 10, 11/12, 18, 27, 28, 30, 31, 35 and the vehicle waybill of layout 11, printed to their print
// files and compared byte for byte with golden files checked against the layouts' line tables; their
// pacing on the port; the waybill's pages and the header it borrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/print_frame.h"
#include "handheld/shell/fvorka1.h"
#include "tests/handheld/print/document_fixture.h"

namespace print_test {
namespace {

// The master database's products: the GTIP lookup of layout 35 and the vehicle's stock.
void CreateStockTable() {
    TSqliteDatabase db(Fvorka1->AYAR.epdb);
    RunTabloOlustur1(db);
}

void AddProduct(const std::string& code, const std::string& name, const std::string& unit, double stock,
                const std::string& gtip = "", double alcohol = 0) {
    TSqliteDatabase db(Fvorka1->AYAR.epdb);
    db.Execute("insert into HSTOK (M1KEY, MHES1, S3BR, S3MEVCUT, S3GTIP, S3ALKOLYUZ) values (" + SqlQuote(code) + ", " +
               SqlQuote(name) + ", " + SqlQuote(unit) + ", " + SqlNumber(stock) + ", " + SqlQuote(gtip) + ", " +
               SqlNumber(alcohol) + ")");
}

// Products of the fixture documents with a tariff code; one of them is no alcohol.
void AddTariffProducts() {
    CreateStockTable();
    AddProduct("01.100", "SUT 1 LT", "ADET", 5, " 0401.20 ", 0);
    AddProduct("01.200", "PEYNIR", "KG", 5, "0406.90.21", 0);
    AddProduct("01.305", "RAKI", "SISE", 5, "2208.90.48.00.11", 45);  // wider than its column
    AddProduct("01.310", "SARAP", "SISE", 5, "2204.21", 12.5);
}

Document PlainWithPrevious() {
    Document d = PlainDocument();
    d.previousBalance = 150;
    return d;
}
// Net prices: one line's sector is above 40.
Document NetDocument() {
    Document d = ManyDocument();
    d.items[2].sector = 41;
    return d;
}
Document Long60() { return LongDocument(60); }
Document LongDocument5() { return LongDocument(5); }
Document LongDocument12() { return LongDocument(12); }

void NoTweak(TFvorka2&) {}
// Second discounts, codes at the edges of the code columns, GTIP and alcohol texts.
void Rich(TFvorka2& f) {
    ChangeLine(f.BELGE, 2, [](DocumentLine& l) { l.SKOD = "000.12345678"; });
    ChangeLine(f.BELGE, 3, [](DocumentLine& l) { l.SKOD = "0001234567890"; });  // 13 characters: layout 10 prints it whole
    for (int i = 1; i <= f.BELGE.SATSAY(); ++i)
        ChangeLine(f.BELGE, i, [i](DocumentLine& l) {
            if (i % 6 == 0) l.SISK = 5;
            if (i % 5 == 0) {
                l.SGTIP = "2208.90";
                l.SALKOL = i == 5 ? 40 : 4.5;
            }
        });
    ChangeLine(f.BELGE, 10, [](DocumentLine& l) { l.SAD = "ZEYTINYAGI NATUREL SIZMA SOGUK SIKIM TENEKE 5 LT"; });  // 48 characters
}

// Net prices where the division has no ground: a line without net amount, a line without quantity.
void NoNetDivision(TFvorka2& f) {
    ChangeLine(f.BELGE, 5, [](DocumentLine& l) { l.SNET = 0; });
    ChangeLine(f.BELGE, 6, [](DocumentLine& l) { l.SMIK = 0; });
}

struct GoldenCase {
    const char* golden;
    Document (*doc)();
    void (*tweak)(TFvorka2&);
    int fistip;
    const char* ebakx;
    const char* eip;
    const char* atla;
    const char* file;
};

const GoldenCase kCases[] = {
    // layout 10: default top skip 9 / ATLA 3 / ATLA 1; 13-character code; net prices
    {"l10_plain.txt", PlainDocument, NoTweak, 10, "0", ".", "0", "\\Vorka\\10.Txt"},
    {"l10_many.txt", ManyDocument, Rich, 10, "1", ".", "3", "\\Vorka\\10.Txt"},
    {"l10_net.txt", NetDocument, NoNetDivision, 10, "0", ".", "1", "\\Vorka\\10.Txt"},
    // layouts 11 and 12: balance off (EIP "Ali") / by EIP "E" / by Ebakx with no collection; net; 60 lines
    {"l11_plain.txt", PlainDocument, NoTweak, 11, "0", "Ali", "0", "\\Vorka\\11.Txt"},
    {"l12_invoice_many.txt", ManyDocument, Rich, 12, "0", "E", "3", "\\Vorka\\12.Txt"},
    {"l11_previous.txt", PlainWithPrevious, NoTweak, 11, "1", ".", "1", "\\Vorka\\11.Txt"},
    {"l11_net.txt", NetDocument, NoTweak, 11, "1", ".", "1", "\\Vorka\\11.Txt"},
    {"l11_long60.txt", Long60, NoTweak, 11, "0", ".", "1", "\\Vorka\\11.Txt"},
    // layout 18: balance with collection; national id and Turkish letters; net prices
    {"l18_many.txt", ManyDocument, Rich, 18, "1", ".", "0", "\\Vorka\\18.Txt"},
    {"l18_zero.txt", ZeroDocument, NoTweak, 18, "0", ".", "3", "\\Vorka\\18.Txt"},
    {"l18_net.txt", NetDocument, NoTweak, 18, "0", "E", "1", "\\Vorka\\18.Txt"},
    // layout 27: default top skip 6; GTIP texts; the balance whatever the switches; net prices
    {"l27_plain.txt", PlainDocument, NoTweak, 27, "0", ".", "0", "\\Vorka\\27.Txt"},
    {"l27_many.txt", ManyDocument, Rich, 27, "0", "", "1", "\\Vorka\\27.Txt"},
    {"l27_net.txt", NetDocument, NoTweak, 27, "0", "", "1", "\\Vorka\\27.Txt"},
    // layout 28: no top skip whatever ATLA says; gross prices in spite of the sector
    {"l28_plain.txt", PlainDocument, NoTweak, 28, "0", ".", "4", "\\Vorka\\28.txt"},
    {"l28_net.txt", NetDocument, Rich, 28, "1", ".", "0", "\\Vorka\\28.txt"},
    {"l28_zero.txt", ZeroDocument, NoTweak, 28, "0", ".", "0", "\\Vorka\\28.txt"},
    // layouts 30 and 31: one VAT rate / three, discount texts
    {"l30_plain.txt", PlainDocument, NoTweak, 30, "0", ".", "0", "\\Vorka\\30.txt"},
    {"l30_many.txt", ManyDocument, NoTweak, 30, "1", ".", "3", "\\Vorka\\30.txt"},
    {"l31_plain.txt", PlainDocument, NoTweak, 31, "0", ".", "0", "\\Vorka\\31.txt"},
    {"l31_many.txt", ManyDocument, NoTweak, 31, "0", ".", "1", "\\Vorka\\31.txt"},
    // layout 35: GTIP from the products; e-invoice title, discounts and subtotal; net prices
    {"l35_plain.txt", PlainDocument, NoTweak, 35, "0", ".", "0", "\\Vorka\\35.txt"},
    {"l35_many.txt", ManyDocument, Rich, 35, "0", ".", "2", "\\Vorka\\35.txt"},
    {"l35_net.txt", NetDocument, NoTweak, 35, "0", ".", "1", "\\Vorka\\35.txt"},
};

std::unique_ptr<TFvorka2> Prepared(const GoldenCase& c) {
    Settings(c.ebakx, c.eip);
    Fvorka1->AYAR.IRSNO = "A-4711";
    auto f = MakeForm(c.doc(), c.fistip, "F");
    f->BELGE.AYAR.ATLA = c.atla;
    f->BELGE.AYAR.TAPDK = " RS1234567 ";
    c.tweak(*f);
    f->BASLIK_HAZIRLA();
    return f;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, PrintFileBytes) {
    const GoldenCase& c = GetParam();
    Terminal t;
    AddTariffProducts();
    auto f = Prepared(c);
    t.driver.ExpectMessage(std::string(c.file) + "\r\n\r\n>>  OLUSTURULDU");
    f->BELGE_YAZ();
    EXPECT_EQ(f->BELGE.YAZ_HATA, 0);
    EXPECT_TRUE(MatchesGolden(t.ReadFile(c.file), c.golden));
    EXPECT_TRUE(t.clock->sleeps.empty()) << "no pause in file mode";
}

INSTANTIATE_TEST_SUITE_P(Layouts, Golden, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.golden;
    return n.substr(0, n.find('.'));
});

// Counted lines and fill, as the layouts' own examples give them.
TEST(PageFill, CountsOfTheExamples) {
    const struct {
        int fistip;
        const char* atla;
        Document (*doc)();
        size_t lines;  // physical lines of the printout
    } cases[] = {
        {10, "0", PlainDocument, 66},  // 30 counted lines and 36 blank ones
        {27, "0", PlainDocument, 1 + 5 + 10 + 3 + 4 + 1 + 39},
        {28, "0", PlainDocument, 1 + 10 + 3 + 4 + 1 + 1},  // 11 + 3 + 4 + 1 = 19: one blank line
        {28, "0", LongDocument5, 1 + 10 + 5 + 4 + 1},      // 21: none
        {30, "1", PlainDocument, 1 + 10 + 3 + 4 + 2 + 39 + 1},  // 39 blank lines, then the closing byte
        {31, "1", PlainDocument, 1 + 8 + 3 + 4 + 2 + 8 + 1},
        {31, "1", LongDocument12, 1 + 8 + 12 + 4 + 2 + 1},
    };
    for (const auto& c : cases) {
        Terminal t;
        auto f = MakeForm(c.doc(), c.fistip, "F");
        f->BELGE.AYAR.ATLA = c.atla;
        f->BASLIK_HAZIRLA();
        t.driver.ExpectMessageContaining(">>  OLUSTURULDU");
        f->BELGE_YAZ();
        const std::string ext = c.fistip == 10 || c.fistip == 27 ? ".Txt" : ".txt";
        EXPECT_EQ(LineCount(t.ReadFile("\\Vorka\\" + std::to_string(c.fistip) + ext)), c.lines) << c.fistip;
    }
}

struct PaceCase {
    const char* name;
    int fistip;
    const char* atla;
    const char* file;
    int unpaced;      // lines written without a pause
    int pacedOnly;    // when >= 0: the only paced lines (the fill of layout 31)
    uint32_t pauseMs;
};

const PaceCase kPace[] = {
    {"layout10_every_line_half_pause", 10, "0", "\\Vorka\\10.Txt", 0, -1, 50},
    {"layout11_opening_and_top_skip_unpaced", 11, "0", "\\Vorka\\11.Txt", 10, -1, 100},
    {"layout18_opening_and_top_skip_unpaced", 18, "3", "\\Vorka\\18.Txt", 3, -1, 100},
    {"layout27_opening_and_top_skip_unpaced", 27, "0", "\\Vorka\\27.Txt", 6, -1, 100},
    {"layout28_opening_unpaced", 28, "0", "\\Vorka\\28.txt", 1, -1, 100},
    {"layout30_closing_unpaced", 30, "0", "\\Vorka\\30.txt", 1, -1, 100},
    {"layout31_only_the_fill_paced", 31, "0", "\\Vorka\\31.txt", 0, 8, 100},
    {"layout35_opening_unpaced", 35, "0", "\\Vorka\\35.txt", 1, -1, 100},
};

class Pacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, PortGetsTheFileBytesWithThePausesOfTheLayout) {
    const PaceCase& c = GetParam();
    std::string fileBytes;
    {
        Terminal t;
        AddTariffProducts();
        auto f = MakeForm(PlainDocument(), c.fistip, "F");
        f->BELGE.AYAR.ATLA = c.atla;
        f->BASLIK_HAZIRLA();
        t.driver.ExpectMessageContaining(">>  OLUSTURULDU");
        f->BELGE_YAZ();
        fileBytes = t.ReadFile(c.file);
    }
    Terminal t;
    AddTariffProducts();
    auto f = MakeForm(PlainDocument(), c.fistip, "F");
    f->BELGE.AYAR.ATLA = c.atla;
    f->BELGE.AYAR.DOSYAYA = 0;
    f->BASLIK_HAZIRLA();
    f->BELGE_YAZ();
    EXPECT_TRUE(t.driver.Messages().empty());
    EXPECT_EQ(f->BELGE.YAZ_HATA, 0);
    const std::string portBytes = t.ReadFile("\\COM6");
    EXPECT_EQ(portBytes, fileBytes);
    const auto& sleeps = t.clock->sleeps;
    const size_t expected = c.pacedOnly >= 0 ? size_t(c.pacedOnly) : LineCount(portBytes) - c.unpaced;
    EXPECT_EQ(sleeps.size(), expected);
    EXPECT_TRUE(std::all_of(sleeps.begin(), sleeps.end(), [&](uint32_t ms) { return ms == c.pauseMs; }));
}

INSTANTIATE_TEST_SUITE_P(Layouts, Pacing, ::testing::ValuesIn(kPace), [](const auto& info) { return std::string(info.param.name); });

// ---- Vehicle waybill of layout 11 ---------------------------------------------------------------------

const char* const kVehicle = ">> A R A C  \r\n\r\niRSALiYE YAZILACAK";

void AddStock(int n) {
    CreateStockTable();
    for (int i = 1; i <= n; ++i)
        AddProduct("S" + std::to_string(100 + i), "URUN " + std::to_string(i), i % 2 ? "ADET" : "KOLI", i * 2);
    AddProduct("R900", "RAKI 70 CL KULUP", "SISE", 0);  // no stock: not on the waybill
    AddProduct("", "KODSUZ", "ADET", 5);              // no code: not on the waybill
}

std::unique_ptr<TFvorka2> Waybill(Terminal& t, const char* atla) {
    Settings("0", " ALI VELI ");
    Document d = PlainDocument();
    d.items.clear();
    auto f = MakeForm(d, 11, "I");
    f->BELGE.AYAR.ATLA = atla;
    f->BELGE.AYAR.PLAKA = "06 ABC 123";
    f->BASLIK_HAZIRLA();
    t.driver.ExpectMessage(kVehicle);
    return f;
}

TEST(VehicleWaybill11, PagesOf30RowsWithTheCarriedTotal) {
    Terminal t;
    AddStock(31);
    AddProduct("S999", std::string(90, 'N'), "ADET", 1);  // a name of 90 characters is cut to 84
    AddProduct("S998", " URUN 998   ", " KG", 3);              // printed as stored, blanks and all
    auto f = Waybill(t, "3");
    t.driver.ExpectMessage("\\Vorka\\IRS11.txt\r\n\r\n>>  OLUSTURULDU");
    f->BELGE_YAZ();
    EXPECT_EQ(f->BELGE.YAZ_HATA, 0);
    EXPECT_TRUE(MatchesGolden(t.ReadFile("\\Vorka\\IRS11.txt"), "irs11_33.txt"));
    // The document customer's header is back for the next print.
    EXPECT_EQ(f->BELGE.HKOD, "120");
    EXPECT_EQ(f->BELGE.HAD2, "BAKKAL");
}

TEST(VehicleWaybill11, EndFillByRowCount) {
    const struct {
        int products;
        size_t lines;
    } cases[] = {
        {0, 6 + 45},                      // no page head at all: only the foot and 45 blank lines
        {25, 1 + 9 + 1 + 7 + 2 + 25 + 6},  // 25 + 6 = 31: no fill
        {31, (1 + 9 + 10 + 30 + 6 + 4) + (1 + 9 + 10 + 1 + 1 + 6 + 43)},
    };
    for (const auto& c : cases) {
        Terminal t;
        AddStock(c.products);
        auto f = Waybill(t, "0");
        t.driver.ExpectMessageContaining(">>  OLUSTURULDU");
        f->BELGE_YAZ();
        EXPECT_EQ(LineCount(t.ReadFile("\\Vorka\\IRS11.txt")), c.lines) << c.products << " products";
    }
}

TEST(VehicleWaybill11, PortOpensEveryPageUnpaced) {
    Terminal t;
    AddStock(31);
    auto f = Waybill(t, "0");
    f->BELGE.AYAR.DOSYAYA = 0;
    f->BELGE_YAZ();
    const std::string bytes = t.ReadFile("\\COM6");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(t.clock->sleeps.size(), LineCount(bytes) - 2) << "the opening line of both pages";
}

// A port that does not open: the message, YAZ_HATA, nothing written; the header keeps the waybill's texts
// until the next BASLIK_HAZIRLA.
TEST(VehicleWaybill11, PortFailureLeavesTheWaybillHeader) {
    Terminal t;
    AddStock(3);
    auto f = Waybill(t, "0");
    f->BELGE.AYAR.DOSYAYA = 0;
    f->BELGE.AYAR.BELGE_YAZPORT = "\\nowhere\\COM9";
    t.driver.ExpectMessageContaining("YAZICI BAGLANTISI YOK");
    f->BELGE_YAZ();
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_EQ(f->BELGE.HAD2, "    MUHTELIF MUSTERILER");
    EXPECT_EQ(f->BELGE.HADR2, "MERKEZ / ANKARA");
    EXPECT_EQ(f->BELGE.HVDA, "MERKEZ");
}

// A master database without a product table: the wrapper's message, YAZ_HATA, and no printout at all.
TEST(VehicleWaybill11, DatabaseFaultPrintsNothing) {
    Terminal t;
    auto f = Waybill(t, "0");
    t.driver.ExpectMessageContaining("ESqliteException");
    f->BELGE_YAZ();
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_FALSE(std::filesystem::exists(t.Mapped("\\Vorka\\IRS11.txt")));
}

// ---- Dispatch of these layouts ------------------------------------------------------------------------

TEST(Dispatch, LayoutNumbersUnderKindF) {
    const struct {
        int fistip;
        const char* file;
    } cases[] = {{10, "10.Txt"}, {11, "11.Txt"}, {12, "12.Txt"}, {18, "18.Txt"}, {27, "27.Txt"},
                 {28, "28.txt"}, {30, "30.txt"}, {31, "31.txt"}, {35, "35.txt"}};
    for (const auto& c : cases) {
        Terminal t;
        AddTariffProducts();
        auto f = MakeForm(PlainDocument(), c.fistip, "F");
        f->BELGE.BTIP = 99;
        f->BASLIK_HAZIRLA();
        t.driver.ExpectMessage(std::string("\\Vorka\\") + c.file + "\r\n\r\n>>  OLUSTURULDU");
        f->BELGE_YAZ();
        EXPECT_TRUE(std::filesystem::exists(t.dir / "Vorka" / c.file)) << c.file;
        EXPECT_EQ(f->BELGE.BTIP, 99) << "the layout branch leaves the document type alone";
    }
}

}  // namespace
}  // namespace print_test
