// Every layout of the plain and return families printed to its print file and compared byte for byte
// with golden files (1254, CR LF, control bytes) checked against the layouts' line tables.
#include <gtest/gtest.h>

#include "tests/handheld/print/document_fixture.h"

namespace print_test {
namespace {

struct GoldenCase {
    const char* golden;
    Document (*doc)();
    int fistip;
    const char* kind;
    const char* ebakx;
    const char* eip;
    const char* pfat;
    const char* atla;
    const char* file;     // the print file the layout writes
    const char* notice;   // the dispatch's message before the print, if any
};

Document Long40() { return LongDocument(40); }
Document Long60() { return LongDocument(60); }
Document PlainWithPrevious() {
    Document d = PlainDocument();
    d.previousBalance = 150;
    return d;
}
Document ReturnWithBalance() {
    Document d = ReturnDocument();
    d.previousBalance = 80;
    return d;
}

const char* const kReturn = ">> M U S T E R i\r\n\r\niADE YAZILACAK";

const GoldenCase kCases[] = {
    // layouts 2 and 3: no discount / discount; the balance block of 3
    {"l2_plain.txt", PlainDocument, 2, "F", "0", ".", "1", "0", "\\Vorka\\2.txt", nullptr},
    {"l2_many.txt", ManyDocument, 2, "F", "0", ".", "1", "0", "\\Vorka\\2.txt", nullptr},
    {"l2_zero.txt", ZeroDocument, 2, "F", "0", ".", "1", "0", "\\Vorka\\2.txt", nullptr},
    {"l3_plain.txt", PlainDocument, 3, "F", "0", ".", "1", "0", "\\Vorka\\3.txt", nullptr},
    {"l3_previous.txt", PlainWithPrevious, 3, "F", "0", ".", "1", "0", "\\Vorka\\3.txt", nullptr},
    {"l3_many.txt", ManyDocument, 3, "F", "0", ".", "1", "0", "\\Vorka\\3.txt", nullptr},
    // layout 4
    {"l4_plain.txt", PlainDocument, 4, "F", "0", ".", "1", "0", "\\Vorka\\4.txt", nullptr},
    {"l4_many.txt", ManyDocument, 4, "F", "0", ".", "1", "0", "\\Vorka\\4.txt", nullptr},
    // layout 29: top skip 1 / default 5 / 3, balance by Ebakx and by EIP "E", the EIP line, pages past 66
    {"l29_plain.txt", PlainDocument, 29, "F", "0", ".", "1", "1", "\\Vorka\\29.txt", nullptr},
    {"l29_many.txt", ManyDocument, 29, "F", "1", "MEHMET YILMAZ", "1", "0", "\\Vorka\\29.txt", nullptr},
    {"l29_zero.txt", ZeroDocument, 29, "F", "0", "E", "1", "3", "\\Vorka\\29.txt", nullptr},
    {"l29_long.txt", Long60, 29, "F", "0", "", "1", "1", "\\Vorka\\29.txt", nullptr},
    // layout 1, the return slip and layout 12
    {"l1_plain.txt", PlainDocument, 1, "F", "0", ".", "1", "0", "\\Vorka\\1.txt", nullptr},
    {"l1_many.txt", ManyDocument, 1, "F", "0", "E", "1", "0", "\\Vorka\\1.txt", nullptr},
    {"l1_long40.txt", Long40, 1, "F", "1", ".", "1", "0", "\\Vorka\\1.txt", nullptr},
    {"l1_long60.txt", Long60, 1, "F", "0", ".", "1", "0", "\\Vorka\\1.txt", nullptr},
    {"return_30.txt", ReturnDocument, 30, "A", "0", ".", "1", "0", "\\Vorka\\1.txt", kReturn},
    {"return_12.txt", ReturnDocument, 12, "A", "0", ".", "1", "0", "\\Vorka\\1.txt", kReturn},
    {"return_62.txt", ReturnWithBalance, 62, "A", "0", ".", "1", "0", "\\Vorka\\1.txt", kReturn},
    {"l12_many.txt", ManyDocument, 12, "P", "1", ".", "1", "0", "\\Vorka\\1.txt", nullptr},
    // the short receipt: margin of layout 11, none for others, balance on, reached through PfatTxt "2"
    {"short_11.txt", PlainDocument, 11, "P", "0", ".", "1", "0", "\\Vorka\\FIS11.txt", nullptr},
    {"short_30_many.txt", ManyDocument, 30, "P", "1", ".", "1", "0", "\\Vorka\\FIS11.txt", nullptr},
    {"short_zero.txt", ZeroDocument, 2, "F", "0", ".", "2", "0", "\\Vorka\\FIS11.txt", nullptr},
};

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, PrintFileBytes) {
    const GoldenCase& c = GetParam();
    Terminal t;
    Settings(c.ebakx, c.eip, c.pfat);
    auto f = MakeForm(c.doc(), c.fistip, c.kind);
    f->BELGE.AYAR.ATLA = c.atla;
    f->BASLIK_HAZIRLA();
    if (c.notice) t.driver.ExpectMessage(c.notice);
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

// Layout 1 counts every line it writes: the opening line and a header of 10 (customer A has a phone),
// the rows, the rule and the grand total. The fill reaches the next of 33, 66, 99, none at exactly
// 33 or 66, none from 99 on.
TEST(PageFill, ThirdsAtTheirBoundaries) {
    const struct { int rows; size_t lines; } cases[] = {
        {20, 33}, {21, 33}, {22, 66}, {54, 66}, {55, 99}, {87, 99}, {88, 100},
    };
    for (const auto& c : cases) {
        Terminal t;
        auto f = MakeForm(LongDocument(c.rows), 1, "F");
        f->BASLIK_HAZIRLA();
        t.driver.ExpectMessageContaining(">>  OLUSTURULDU");
        f->BELGE_YAZ();
        const std::string bytes = t.ReadFile("\\Vorka\\1.txt");
        EXPECT_EQ(LineCount(bytes), c.lines) << c.rows << " rows";
        const size_t last = bytes.rfind("\r\n", bytes.size() - 3) + 2;
        const std::string lastLine = bytes.substr(last, bytes.size() - 2 - last);
        if (c.lines > size_t(c.rows) + 12) EXPECT_EQ(lastLine, " ") << c.rows;
        else EXPECT_NE(lastLine.find("GENEL TOPLAM"), std::string::npos) << c.rows << " rows: no fill";
    }
}

TEST(Layout29, OnlyTheFirstThreeVatSlotsPrint) {
    Terminal t;
    Document d = PlainDocument();
    d.items.push_back({"04.001", "KALEM", "ADET", 1, 10, 0, 18});
    d.items.push_back({"04.002", "DEFTER", "ADET", 1, 20, 0, 1});
    d.items.push_back({"04.003", "SILGI", "ADET", 1, 30, 0, 20});
    auto f = MakeForm(d, 29, "F");
    f->BELGE.AYAR.ATLA = "1";
    f->BASLIK_HAZIRLA();
    t.driver.ExpectMessageContaining(">>  OLUSTURULDU");
    f->BELGE_YAZ();
    const std::string bytes = t.ReadFile("\\Vorka\\29.txt");
    size_t matrah = 0;
    for (size_t p = bytes.find("MATRAH %"); p != std::string::npos; p = bytes.find("MATRAH %", p + 1)) ++matrah;
    EXPECT_EQ(matrah, 3u);
    for (const char* rate : {"MATRAH % 8", "MATRAH %18", "MATRAH % 1"})
        EXPECT_NE(bytes.find(rate), std::string::npos) << rate;
    EXPECT_EQ(bytes.find("MATRAH %20"), std::string::npos) << "the fourth rate stays unprinted";
    EXPECT_EQ(f->BELGE.KDVORAN[4], 20) << "though the table holds it";
    EXPECT_DOUBLE_EQ(f->BELGE.KDVMAT[4], 30);
}

}  // namespace
}  // namespace print_test
