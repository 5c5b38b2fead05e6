// The invoice layouts 36 to 64 and the waybills of layouts 35, 38, 62 and 64, printed to their print files
// and compared byte for byte with golden files checked against the layouts' line tables; the page fills,
// top skips, net prices and the waybills' page breaks.
#include <gtest/gtest.h>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/layouts.h"
#include "handheld/print/print_frame.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/strings.h"
#include "tests/handheld/print/document_fixture.h"

namespace print_test {
namespace {

// Customer A with five lines: an alcoholic item with its GTIP code, three discounts on one line, a
// 13-character code, discounts of 12.5 and 100, three VAT rates (8, 18, 1: the third is never printed),
// a collection and a previous balance.
Document Rich() {
    Document d{"00.120",
               {{"01.100", "RAKI 70 CL", "SISE", 6, 120.5, 10, 18},
                {"ABCDEFGHIJKLM", "PEYNIR BEYAZ 500 GR TENEKE KUTU OZEL SERI URETIM", "KG", 2.5, 64.4, 12.5, 8},
                {"02.010", "EKMEK", "A", 10, 5, 0, 1},
                {"02.020", "NUMUNE KOLI", "KOLI", 1, 30, 100, 8},
                {"02.030", "SU 0.5 LT", "ADET", 24, 1.25, 5, 18}},
               250,
               100};
    return d;
}

// What the sales screen adds that the common fixture leaves out: GTIP, alcohol, barcodes, the second and
// third discounts.
void Enrich(TBelge& f) {
    for (int i = 1; i <= f.SATSAY(); ++i)
        ChangeLine(f, i, [i](DocumentLine& l) { l.SBARKOD = "869" + std::to_string(1000000000 + i); });
    if (f.SATSAY() >= 1 && f.Line(1).SAD == "RAKI 70 CL") {
        ChangeLine(f, 1, [](DocumentLine& l) {
            l.SGTIP = "2208.90.48.00.11";
            l.SALKOL = 45;
            l.SISK = 5;
            l.SISK3 = 2.5;
        });
    }
}

Document Net() {
    Document d = Rich();
    d.items[2].sector = 41;
    return d;
}

Document Previous() {
    Document d = PlainDocument();
    d.previousBalance = 250;
    return d;
}
Document Empty() { return {"00.120", {}}; }
Document Long60() { return LongDocument(60); }
Document Many() { return ManyDocument(); }
Document Zero() { return ZeroDocument(); }
Document Plain() { return PlainDocument(); }

struct Case {
    const char* golden;
    Document (*doc)();
    int fistip;
    const char* kind;
    const char* atla;
    const char* file;
    const char* notice = nullptr;
    const char* eirsno = "";
    const char* eip = ".";
    const char* ruhsat = "";
    const char* lot = "";
};

const char* const kVehicle = ">> A R A C  \r\n\r\niRSALiYE YAZILACAK";
const char* const kCustomer = ">> M U S T E R i\r\n\r\niRSALiYE YAZILACAK";

const Case kCases[] = {
    {"l36_rich.txt", Rich, 36, "F", "3", "\\Vorka\\36.Txt"},
    {"l36_net.txt", Net, 36, "F", "1", "\\Vorka\\36.Txt"},
    {"l38_rich.txt", Rich, 38, "F", "0", "\\Vorka\\38.txt", nullptr, " 4711 "},
    {"l38_efat.txt", Many, 38, "F", "1", "\\Vorka\\38.txt"},
    {"l38_net.txt", Net, 38, "F", "1", "\\Vorka\\38.txt"},
    {"l38_plain.txt", Plain, 38, "F", "1", "\\Vorka\\38.txt"},  // no discount: no iSKONTO or ARA TOPLAM line
    {"l37_rich.txt", Rich, 37, "F", "0", "\\Vorka\\37.Txt"},
    {"l37_net.txt", Net, 37, "F", "1", "\\Vorka\\37.Txt"},
    {"l40_rich.txt", Rich, 40, "F", "0", "\\Vorka\\40.Txt"},
    {"l42_rich.txt", Rich, 42, "F", "1", "\\Vorka\\42.Txt"},
    {"l42_previous.txt", Previous, 42, "F", "1", "\\Vorka\\42.Txt"},
    {"l48_rich.txt", Rich, 48, "F", "0", "\\Vorka\\48.Txt"},
    {"l48_empty.txt", Empty, 48, "F", "1", "\\Vorka\\48.Txt"},
    {"l52_rich.txt", Rich, 52, "F", "0", "\\Vorka\\52.Txt", nullptr, "", ".", "."},
    {"l53_rich.txt", Rich, 53, "F", "1", "\\Vorka\\53.Txt", nullptr, "", ".", "1234567890"},
    {"l54_net.txt", Net, 54, "F", "5", "\\Vorka\\54.Txt", nullptr, "", ".", "123456789"},
    {"l55_rich.txt", Rich, 55, "F", "0", "\\Vorka\\55.Txt"},
    {"l59_rich.txt", Rich, 59, "F", "0", "\\Vorka\\59.Txt"},
    {"l59_previous.txt", Previous, 59, "F", "1", "\\Vorka\\59.Txt"},
    {"l59_net.txt", Net, 59, "F", "1", "\\Vorka\\59.Txt"},
    {"l61_rich.txt", Rich, 61, "F", "0", "\\Vorka\\61.Txt"},
    {"l61_plain.txt", Plain, 61, "F", "1", "\\Vorka\\61.Txt"},
    {"l62_rich.txt", Rich, 62, "F", "0", "\\Vorka\\62.txt", nullptr, " 4711 ", " ALI VELI ", "", "ROTA 3"},
    {"l62_many.txt", Many, 62, "F", "1", "\\Vorka\\62.txt", nullptr, ".", "", "", "ROTA 3"},
    {"l64_rich.txt", Rich, 64, "F", "0", "\\Vorka\\64.Txt"},
    {"l64_zero.txt", Zero, 64, "F", "1", "\\Vorka\\64.Txt"},
    {"l64_net.txt", Net, 64, "F", "1", "\\Vorka\\64.Txt"},
    {"irs62_customer.txt", Many, 62, "I", "1", "\\Vorka\\IRS62.txt", kCustomer, "", " ALI VELI "},
};

void AddStock(int n) {
    TSqliteDatabase db(Fvorka1->AYAR.epdb);
    RunTabloOlustur1(db);
    auto add = [&](int ref, const std::string& code, const std::string& name, const std::string& unit, double stock,
                   const std::string& gtip, double alcohol) {
        db.Execute("insert into HSTOK (MREF, M1KEY, MHES1, S3BR, S3MEVCUT, S3GTIP, S3ALKOLYUZ) values (" +
                   SqlInt(ref) + ", " + SqlQuote(code) + ", " + SqlQuote(name) + ", " + SqlQuote(unit) + ", " +
                   SqlNumber(stock) + ", " + SqlQuote(gtip) + ", " + SqlNumber(alcohol) + ")");
    };
    for (int i = 1; i <= n; ++i)
        add(i, "S" + std::to_string(100 + i), "URUN " + std::to_string(i), i % 2 ? "ADET" : "KOLI", i * 1.5, "", 0);
    add(900, "R001", "RAKI 70 CL KULUP", "SISE", 12, " 2208.90.48 ", 45);
    add(901, "R002", "SARAP", "SISE", 0, "2204.21", 12);  // no stock: not on the waybill
    add(902, "", "KODSUZ", "ADET", 5, "", 0);            // no code: not on the waybill
}

std::unique_ptr<TFvorka2> Print(Terminal& t, const Case& c) {
    Settings("0", c.eip);
    Fvorka1->AYAR.IRSNO = text::Trim(c.eirsno);
    auto f = MakeForm(c.doc(), c.fistip, c.kind);
    Enrich(f->BELGE);
    f->BELGE.AYAR.ATLA = c.atla;
    f->BELGE.AYAR.PLAKA = "06 ABC 123";
    f->BELGE.AYAR.TAPDK = c.ruhsat;
    f->BELGE.AYAR.LOTTXT = c.lot;
    f->BASLIK_HAZIRLA();
    if (c.notice) t.driver.ExpectMessage(c.notice);
    t.driver.ExpectMessage(std::string(c.file) + "\r\n\r\n>>  OLUSTURULDU");
    f->BELGE_YAZ();
    return f;
}

class Golden : public ::testing::TestWithParam<Case> {};

TEST_P(Golden, PrintFileBytes) {
    const Case& c = GetParam();
    Terminal t;
    auto f = Print(t, c);
    EXPECT_EQ(f->BELGE.YAZ_HATA, 0);
    EXPECT_TRUE(MatchesGolden(t.ReadFile(c.file), c.golden));
    EXPECT_TRUE(t.clock->sleeps.empty()) << "no pause in file mode";
}

INSTANTIATE_TEST_SUITE_P(Invoices, Golden, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.golden;
    return n.substr(0, n.find('.'));
});

// A layout prints the document record alone: its number, date, kind letter and the day's settings it
// carries, whatever the main form's edits hold; the bytes are those of the sales form's print.
TEST(DocumentRecord, PrintsWithoutTheForms) {
    Terminal t;
    Settings("1", "E");
    Fvorka1->AYAR.IRSNO = "9999";
    TBelge b;
    FillDocument(b, Rich(), 38, "F");
    Enrich(b);
    b.AYAR.epdb = Fvorka1->AYAR.epdb;
    b.AYAR.IRSNO = "4711";
    b.AYAR.ADRES = ".";
    b.AYAR.BAKSW = "0";
    b.AYAR.ATLA = "0";
    b.AYAR.PLAKA = "06 ABC 123";
    handheld_print::BASLIK_HAZIRLA(b);
    t.driver.ExpectMessage("\\Vorka\\38.txt\r\n\r\n>>  OLUSTURULDU");
    handheld_print::BELGE_YAZ(b);
    EXPECT_EQ(b.YAZ_HATA, 0);
    EXPECT_TRUE(MatchesGolden(t.ReadFile("\\Vorka\\38.txt"), "l38_rich.txt"));
}

// The rows and the balance lines that the line counter leaves to the fill: C starts at 4, grows by 1
// a row, 4 after the rows and 1 a VAT line; the page is filled to 51.
size_t TrailingBlanks(const std::string& bytes) {
    size_t n = 0;
    for (size_t end = bytes.size(); end >= 3 && bytes.compare(end - 3, 3, " \r\n") == 0 &&
                                    (end == 3 || bytes[end - 4] == '\n');
         end -= 3)
        ++n;
    return n;
}

// The vehicle waybills of layouts 38 (pages of 30 rows with the carried total) and 64 (the stock in
// numbered rows on one short page, filled to 15 counted lines: the rows and 4).
TEST(VehicleWaybill, StockRowsPagesAndFill) {
    const struct {
        int fistip;
        int products;  // plus the alcoholic one
        size_t blanks;
        int pages;
    } cases[] = {{38, 0, 44, 1}, {38, 22, 22, 1}, {38, 23, 0, 1},
                 {38, 30, 43, 2}, {64, 3, 15 - 4 - 4, 1}, {64, 11, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fistip) + " with " + std::to_string(c.products));
        Terminal t;
        AddStock(c.products);
        const std::string file = c.fistip == 38 ? "\\Vorka\\IRS38.txt" : "\\Vorka\\IRS64.Txt";
        const Case k{"", Empty, c.fistip, "I", c.fistip == 38 ? "1" : "0", file.c_str(), kVehicle};
        auto f = Print(t, k);
        const std::string bytes = t.ReadFile(k.file);
        EXPECT_EQ(TrailingBlanks(bytes), c.blanks);
        size_t pages = 0;
        for (size_t p = bytes.find("\x0F\x20\r\n"); p != std::string::npos; p = bytes.find("\x0F\x20\r\n", p + 1))
            ++pages;
        EXPECT_EQ(pages, size_t(c.pages));
        EXPECT_EQ(f->BELGE.HAD, "KEMAL OZ - BAKKAL") << "the document's customer is back after the print";
        if (c.fistip == 64 && c.products == 3) {
            EXPECT_TRUE(MatchesGolden(bytes, "irs64.txt"));
        }
    }
}

// The vehicle waybill of layout 64 prints a quantity with the digits it has, at most two decimals as the
// office keeps them, right-aligned in its 11 columns, and the unit whole. A quantity wider than its column
// is printed whole all the same: the unit after it moves right, no digit is lost.
TEST(VehicleWaybill64, QuantitiesKeepTheirDigitsAndUnitsStayWhole) {
    const struct {
        const char* code;
        double stock;
        const char* unit;
        const char* printed;  // quantity, one blank, unit
    } cases[] = {
        {"A1", 7.25, "SISE", "       7.25 SISE"},
        {"A2", 7, "KOLI", "          7 KOLI"},
        {"A3", 7.5, "ADET", "        7.5 ADET"},
        {"A4", 0.05, "KG", "       0.05 KG"},
        {"A5", 12345678.25, "PAKET", "12345678.25 PAKET"},
        {"A6", 1234567890.5, "PAKET", "1234567890.5 PAKET"},
    };
    Terminal t;
    {
        TSqliteDatabase db(Fvorka1->AYAR.epdb);
        RunTabloOlustur1(db);
        int ref = 0;
        for (const auto& c : cases)
            db.Execute("insert into HSTOK (MREF, M1KEY, MHES1, S3BR, S3MEVCUT) values (" + SqlInt(++ref) + ", " +
                       SqlQuote(c.code) + ", 'URUN', " + SqlQuote(c.unit) + ", " + SqlNumber(c.stock) + ")");
    }
    const Case k{"", Empty, 64, "I", "0", "\\Vorka\\IRS64.Txt", kVehicle};
    Print(t, k);
    const std::string bytes = t.ReadFile(k.file);
    // A row: 11 blanks, the row number in 3 and 2 blanks, the code in 20 and a blank, the name in 68 and a
    // blank, then the quantity.
    constexpr size_t kQty = 11 + 3 + 2 + 20 + 1 + 68 + 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const size_t at = bytes.find(std::string("  ") + c.code + " ");
        ASSERT_NE(at, std::string::npos);
        const size_t start = bytes.rfind('\n', at) + 1;
        const std::string row = bytes.substr(start, bytes.find("\r\n", start) - start);
        ASSERT_GE(row.size(), kQty);
        EXPECT_EQ(text::TrimRight(row.substr(kQty)), c.printed);
    }
}

TEST(VehicleWaybill35, Golden) {
    Terminal t;
    AddStock(30);
    const Case k{"", Empty, 35, "I", "3", "\\Vorka\\IRS35.txt", kVehicle, "", " ALI VELI "};
    Print(t, k);
    EXPECT_TRUE(MatchesGolden(t.ReadFile(k.file), "irs35_31.txt"));
}

TEST(VehicleWaybill35, NoStockTablePrintsNothingAndFails) {
    Terminal t;  // the master database has no HSTOK table
    Settings("0", ".");
    auto f = MakeForm(Empty(), 35, "I");
    f->BELGE.AYAR.DOSYAYA = 1;
    f->BASLIK_HAZIRLA();
    t.driver.ExpectMessage(kVehicle);
    t.driver.ExpectMessageContaining("ESqliteException");
    f->BELGE_YAZ();
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_FALSE(std::filesystem::exists(t.Mapped("\\Vorka\\IRS35.txt")));
}

TEST(Waybill62, VehicleStockOnPagesThenTheDocumentCustomerAgain) {
    Terminal t;
    AddStock(44);
    const Case k{"", Empty, 62, "I", "3", "\\Vorka\\IRS62.txt", kVehicle, "", " ALI VELI "};
    auto f = Print(t, k);
    EXPECT_EQ(f->BELGE.IRSTIP, 1);
    EXPECT_EQ(f->BELGE.BTIP, 0);
    EXPECT_TRUE(MatchesGolden(t.ReadFile(k.file), "irs62_vehicle.txt"));
    EXPECT_EQ(f->BELGE.HAD, "KEMAL OZ - BAKKAL");
    EXPECT_EQ(f->BELGE.HVNO, "1234567890");
}

TEST(Waybill62, PageFillByRowCount) {
    // The page line counter ends at rows + 6 on a single page: below 30 the page is filled to 51. The
    // last closing line is a blank of its own, so the printout ends in one blank more than the fill.
    const struct { int rows; size_t blanks; } cases[] = {{23, 22 + 1}, {24, 1}, {26, 1}};
    for (const auto& c : cases) {
        Terminal t;
        Settings("0", ".");
        auto f = MakeForm(LongDocument(c.rows), 62, "I");
        f->BELGE.AYAR.ATLA = "1";
        f->BASLIK_HAZIRLA();
        t.driver.ExpectMessage(kCustomer);
        t.driver.ExpectMessageContaining(">>  OLUSTURULDU");
        f->BELGE_YAZ();
        EXPECT_EQ(f->BELGE.BTIP, 50);
        EXPECT_EQ(f->BELGE.IRSTIP, 2);
        EXPECT_EQ(TrailingBlanks(t.ReadFile("\\Vorka\\IRS62.txt")), c.blanks) << c.rows;
    }
}

TEST(Waybill62, EmptyStockPrintsOnlyTheClosingLines) {
    Terminal t;
    TSqliteDatabase(Fvorka1->AYAR.epdb).Execute("create table HSTOK (M1KEY, MHES1, S3BR, S3KOR, MREF, S3MEVCUT, S3GTIP, S3ALKOLYUZ)");
    const Case k{"", Empty, 62, "I", "1", "\\Vorka\\IRS62.txt", kVehicle};
    Print(t, k);
    const std::string bytes = t.ReadFile(k.file);
    EXPECT_EQ(LineCount(bytes), 6u + 45u);
    EXPECT_EQ(bytes.find('\x12'), std::string::npos) << "no opening line without a row";
    EXPECT_NE(bytes.find("TOPLAM PARCA :         0"), std::string::npos);
}

// The invoices never break pages: 60 rows follow one header, and a counter past the page length adds no
// fill, so the printout ends with the amount in words.
TEST(LongInvoice, SixtyRowsUnderOneHeaderWithoutFill) {
    for (int fistip : {36, 37, 48, 59, 64}) {
        Terminal t;
        Settings("0", ".");
        auto f = MakeForm(Long60(), fistip, "F");
        f->BELGE.AYAR.ATLA = "1";
        f->BASLIK_HAZIRLA();
        t.driver.ExpectMessageContaining(">>  OLUSTURULDU");
        f->BELGE_YAZ();
        std::string bytes;
        for (const auto& e : std::filesystem::directory_iterator(t.dir / "Vorka"))
            if (e.path().extension() == ".Txt") bytes = testsupport::ReadBytes(e.path());
        size_t openings = 0, at = 0;
        for (size_t p = bytes.find("\x0F"); p != std::string::npos; p = bytes.find("\x0F", p + 1)) ++openings;
        EXPECT_EQ(openings, 1u) << fistip;
        EXPECT_EQ(bytes.find("BAKKAL"), bytes.rfind("BAKKAL")) << fistip << ": the header once";
        for (int i = 1; i <= 60; ++i) {
            const size_t p = bytes.find("URUN " + std::to_string(i) + " ", at);
            ASSERT_NE(p, std::string::npos) << fistip << " row " << i;
            at = p;
        }
        const size_t last = bytes.rfind("\r\n", bytes.size() - 3);
        EXPECT_NE(bytes.find("YALNIZ=", last), std::string::npos) << fistip << ": no fill after the words";
    }
}

// A port that does not open: nothing is written, YAZ_HATA is set, and the customer header is as the
// layout leaves it: the waybill of 35 has already put its fixed texts in (and no BASLIK_HAZIRLA follows),
// layout 62 changes nothing before the output is open, so the document is not stored half-marked.
TEST(FailedOpen, HeaderAsTheLayoutLeavesIt) {
    const struct {
        int fistip;
        const char* kind;
        Document (*doc)();
        const char* had;
        const char* hadr2;
    } cases[] = {{35, "I", Empty, "MUHTELIF MUSTERILER", ""},
                 {62, "I", Empty, "KEMAL OZ - BAKKAL", ""},
                 {62, "F", Rich, "KEMAL OZ - BAKKAL", ""}};
    for (const auto& c : cases) {
        Terminal t;
        AddStock(2);
        Settings("0", ".");
        Fvorka1->AYAR.IRSNO = "4711";
        auto f = MakeForm(c.doc(), c.fistip, c.kind);
        f->BELGE.AYAR.LOTTXT = "ROTA 3";
        f->BASLIK_HAZIRLA();
        f->BELGE.AYAR.DOSYAYA = 0;
        f->BELGE.AYAR.BELGE_YAZPORT = "\\nowhere\\COM9";
        if (std::string(c.kind) == "I") t.driver.ExpectMessage(kVehicle);
        t.driver.ExpectMessageContaining("YAZICI BAGLANTISI YOK");
        f->BELGE_YAZ();
        EXPECT_EQ(f->BELGE.YAZ_HATA, 1) << c.fistip << c.kind;
        EXPECT_EQ(f->BELGE.HAD, c.had) << c.fistip << c.kind;
        EXPECT_EQ(f->BELGE.HADR2, c.hadr2) << c.fistip << c.kind;
        EXPECT_FALSE(std::filesystem::exists(t.dir / "nowhere")) << c.fistip << c.kind;
    }
}

// Port mode: the same bytes as the file, and a pause after every line but the unpaced opening lines.
TEST(Pacing, OpeningLinesPausedOrNotByLayout) {
    const struct { int fistip; int unpaced; } cases[] = {{36, 1}, {48, 0}, {61, 4}, {64, 0}};
    for (const auto& c : cases) {
        std::string fileBytes;
        {
            Terminal t;
            Settings("0", ".");
            auto f = MakeForm(Rich(), c.fistip, "F");
            f->BELGE.AYAR.ATLA = "3";
            f->BASLIK_HAZIRLA();
            t.driver.ExpectMessageContaining(">>  OLUSTURULDU");
            f->BELGE_YAZ();
            for (const auto& e : std::filesystem::directory_iterator(t.dir / "Vorka"))
                if (e.path().extension() == ".Txt") fileBytes = testsupport::ReadBytes(e.path());
        }
        Terminal t;
        auto f = MakeForm(Rich(), c.fistip, "F");
        f->BELGE.AYAR.DOSYAYA = 0;
        f->BELGE.AYAR.ATLA = "3";
        f->BASLIK_HAZIRLA();
        f->BELGE_YAZ();
        EXPECT_EQ(f->BELGE.YAZ_HATA, 0);
        const std::string port = t.ReadFile("\\COM6");
        EXPECT_EQ(port, fileBytes) << c.fistip;
        EXPECT_EQ(t.clock->sleeps.size(), LineCount(port) - c.unpaced) << c.fistip;
    }
}

}  // namespace
}  // namespace print_test
