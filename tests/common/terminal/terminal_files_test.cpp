// har.txt and Yaz.txt as both terminal programs write and read them (one layout, one reading), and the
// collection kinds both sides index by code.
#include <gtest/gtest.h>

#include <set>

#include "common/terminal/collection_kinds.h"
#include "common/terminal/terminal_files.h"

using namespace terminal;

TEST(HarFile, WhatIsWrittenReadsBackFieldByField) {
    HarFile h{"05", "1", "07.03.2026", "COM3:", "0", "12", "1", "1", "TAP9", "34 ABC 12", "701", "5001", "127.0.0.1", "2"};
    const std::vector<std::string> lines = HarLines(h);
    EXPECT_EQ(lines, (std::vector<std::string>{"05 1 0 012 07.03.2026 COM3:", "127.0.0.1", "2", "1", "TAP9", "701",
                                               "5001", "34 ABC 12", "1"}));
    const HarFile back = HarFromLines(lines);
    h.FISTIP = "012";
    for (auto field : {&HarFile::PLASKOD, &HarFile::KDVSW, &HarFile::TARIH, &HarFile::YAZPORT, &HarFile::KSBF,
                       &HarFile::FISTIP, &HarFile::EKSI, &HarFile::BAKSW, &HarFile::TAPDK, &HarFile::PLAKA,
                       &HarFile::IRSNO, &HarFile::EFATNO, &HarFile::ADRES, &HarFile::ATLA})
        EXPECT_EQ(back.*field, h.*field);
    EXPECT_EQ(YazLines(h, 3), (std::vector<std::string>{"COM3:", "127.0.0.1", "05"}));
    EXPECT_EQ(YazLines(h).size(), kYazLines);
}

TEST(HarFile, TheUploadClientsShortFileReadsAsTheSalesProgramsDefaults) {
    const HarFile made = UploadDefaults("07.03.2026");
    const std::vector<std::string> lines = HarLines(made, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"01 0 0 001 07.03.2026 COM6:", kDefaultServerAddress}));
    const HarFile read = HarFromLines(lines);
    EXPECT_EQ(read.PLASKOD, "01");
    EXPECT_EQ(read.ADRES, kDefaultServerAddress);
    EXPECT_EQ(read.ATLA, "0");
    EXPECT_EQ(read.BAKSW, "0");
    EXPECT_EQ(read.PLAKA, "");
    // No line 1 at all: the first start's values; a blank address stays blank for each program's default.
    const HarFile none = HarFromLines({});
    EXPECT_EQ(none.PLASKOD, "01");
    EXPECT_EQ(none.YAZPORT, kDefaultPort);
    EXPECT_EQ(none.FISTIP, "1");
    EXPECT_EQ(HarFromLines({"02 0 0 004 07.03.2026", "   "}).YAZPORT, "");
    EXPECT_EQ(HarFromLines({"02 0 0 004 07.03.2026", "   "}).ADRES, "");
}

// Lines 1 and 2 come from one record, the later lines from the other.
TEST(HarFile, KeepFirstLinesTakesLinesOneAndTwoAlone) {
    const HarFile from{"05", "1", "07.03.2026", "COM3:", "1", "12", "1", "1", "TAP9", "34 ABC 12", "701", "5001",
                       "127.0.0.1", "2"};
    HarFile h = DefaultHar();
    h.PLAKA = "06 X 1";
    h.IRSNO = "9";
    KeepFirstLines(h, from);
    EXPECT_EQ(HarLines(h, 2), HarLines(from, 2));
    const std::vector<std::string> later = HarLines(h);
    EXPECT_EQ(std::vector<std::string>(later.begin() + 2, later.end()),
              (std::vector<std::string>{"0", "0", "", "9", "", "06 X 1", "0"}));
}

// Every side finds a kind by its code, the posting also by its alias, and keeps the kind's totals at its
// place; no code or alias names two kinds. Its review label fits the review grid's four-character column.
TEST(CollectionKinds, EachCodeAndAliasNamesOneKindAndLabelsFitTheirColumns) {
    const std::vector<CollectionKind>& kinds = CollectionKinds();
    ASSERT_FALSE(kinds.empty());
    EXPECT_TRUE(kinds.front().cash);
    std::set<int> codes;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_TRUE(codes.insert(kinds[i].code).second) << kinds[i].code;
        if (kinds[i].alias >= 0) {
            EXPECT_TRUE(codes.insert(kinds[i].alias).second) << kinds[i].alias;
        }
        EXPECT_EQ(CollectionKindOf(kinds[i].code), &kinds[i]);
        EXPECT_EQ(CollectionKindIndex(kinds[i].code), static_cast<int>(i));
        EXPECT_EQ(PostedCollectionKindOf(kinds[i].code), &kinds[i]);
        if (kinds[i].alias >= 0) {
            EXPECT_EQ(PostedCollectionKindOf(kinds[i].alias), &kinds[i]);
            EXPECT_EQ(CollectionKindOf(kinds[i].alias), nullptr) << "an alias is the posting's alone";
        }
        EXPECT_LE(kinds[i].reviewLabel.size(), 4u);
        EXPECT_EQ(kinds[i].letter.size(), 1u);
    }
    for (long long none : {-1LL, 100LL}) {
        EXPECT_EQ(CollectionKindOf(none), nullptr);
        EXPECT_EQ(PostedCollectionKindOf(none), nullptr);
        EXPECT_EQ(CollectionKindIndex(none), -1);
    }
}
