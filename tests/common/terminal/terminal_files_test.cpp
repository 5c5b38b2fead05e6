// har.txt and Yaz.txt as both terminal programs write and read them: one layout, one reading.
#include <gtest/gtest.h>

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
