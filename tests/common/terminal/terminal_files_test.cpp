// har.txt and Yaz.txt as both terminal programs write and read them (one layout, one reading, the table
// kHarSettings), and the collection kinds both sides index by code.
#include <gtest/gtest.h>

#include <set>

#include "common/terminal/collection_kinds.h"
#include "common/terminal/terminal_files.h"
#include "platform/text/strings.h"
#include "tests/support/temp_dir.h"

using namespace terminal;

namespace {

// A value for every setting that its line, columns, cleaning and writing keep as they are: as wide as its
// columns, a letter of its own, no blank at either end.
HarFile EveryValue() {
    HarFile h = DefaultHar();
    for (std::size_t i = 0; i < std::size(kHarSettings); ++i) {
        const HarSetting& s = kHarSettings[i];
        const char letter = static_cast<char>('A' + i % 26);
        h.*s.value = s.cleaning == Cleaning::YesNo ? "1"
                     : s.width > 0                 ? std::string(static_cast<std::size_t>(s.width), letter)
                                                   : std::string(1, letter) + std::to_string(i) + " x";
    }
    return h;
}

// What a setting reads as when its line is not there: a missing line 1 gives a first start's values,
// a missing later line a blank one, which a setting with a default reads as that.
std::string ReadWithoutItsLine(const HarSetting& s) {
    const bool def = s.line == 1 || s.cleaning == Cleaning::OrDefault || s.cleaning == Cleaning::YesNo;
    return def ? s.def : "";
}

// Lines of a CR LF text file.
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end == std::string::npos ? bytes.size() : end + 2;
    }
    return lines;
}

}  // namespace

// Each setting is written on its line of har.txt at its columns and on its line of Yaz.txt, and read
// back as it was; Yaz.txt begins with the port, the address line and the salesman, as the upload client
// writes it too.
TEST(HarFile, EverySettingIsWrittenOnItsLinesAndReadBack) {
    const HarFile h = EveryValue();
    const std::vector<std::string> har = HarLines(h), yaz = YazLines(h);
    ASSERT_EQ(har.size(), kHarLines);
    ASSERT_EQ(yaz.size(), kYazLines);
    const HarFile back = HarFromLines(har);
    for (const HarSetting& s : kHarSettings) {
        const std::string& v = h.*s.value;
        SCOPED_TRACE(v);
        EXPECT_EQ(text::Copy(har[static_cast<std::size_t>(s.line - 1)], s.column, static_cast<long long>(v.size())), v);
        if (s.yazLine > 0) {
            EXPECT_EQ(yaz[static_cast<std::size_t>(s.yazLine - 1)], v);
        }
        EXPECT_EQ(back.*s.value, v);
    }
    EXPECT_EQ(YazLines(h, 3), (std::vector<std::string>{h.YAZPORT, h.ADRES, h.PLASKOD}));
}

// The defaults are the table's, a file without the settings reads as them, and they come back as written.
TEST(HarFile, TheDefaultsAreWhatAFileWithoutTheSettingsReads) {
    HarFile dated = DefaultHar();
    const HarFile none = HarFromLines({});
    for (const HarSetting& s : kHarSettings) {
        SCOPED_TRACE(s.def);
        EXPECT_EQ(dated.*s.value, s.def);
        EXPECT_EQ(none.*s.value, ReadWithoutItsLine(s));
    }
    dated.TARIH = "07.03.2026";  // a first start's date
    const HarFile back = HarFromLines(HarLines(dated));
    for (const HarSetting& s : kHarSettings)
        EXPECT_EQ(back.*s.value, s.written ? s.written(dated.*s.value) : dated.*s.value) << s.def;
}

// har.txt as an older terminal wrote it, with a value on each of its nine lines: every value is read from
// where it stood, a setting the file does not hold reads as it would without its line, and the file is
// written back with the lines it had as they were.
TEST(HarFile, AnOlderTerminalsFileReadsAndIsWrittenBackAsItWas) {
    const std::vector<std::string> older =
        LinesOf(testsupport::ReadBytes(testsupport::SourceDir() / "tests/fixtures/terminal/older_har.txt"));
    ASSERT_EQ(older.size(), 9u);
    const HarFile h = HarFromLines(older);
    const std::pair<std::string HarFile::*, const char*> held[] = {
        {&HarFile::PLASKOD, "03"},    {&HarFile::KDVSW, "1"},    {&HarFile::KSBF, "1"},
        {&HarFile::FISTIP, "012"},    {&HarFile::TARIH, "01.01.2020"}, {&HarFile::YAZPORT, "COM3:"},
        {&HarFile::ADRES, "AHMET SOFOR"}, {&HarFile::ATLA, "2"},  {&HarFile::EKSI, "1"},
        {&HarFile::TAPDK, "TP-77"},   {&HarFile::IRSNO, "55"},   {&HarFile::EFATNO, "1301"},
        {&HarFile::PLAKA, "34 AB 12"}, {&HarFile::BAKSW, "1"}};
    for (const auto& [value, text] : held) EXPECT_EQ(h.*value, text);
    for (const HarSetting& s : kHarSettings) {
        if (static_cast<std::size_t>(s.line) > older.size()) {
            EXPECT_EQ(h.*s.value, ReadWithoutItsLine(s)) << s.def;
        }
    }
    const std::vector<std::string> lines = HarLines(h);
    ASSERT_GE(lines.size(), older.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(older.size())), older);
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
    const HarFile from = EveryValue();
    HarFile h = DefaultHar();
    KeepFirstLines(h, from);
    for (const HarSetting& s : kHarSettings) EXPECT_EQ(h.*s.value, s.line <= 2 ? from.*s.value : std::string(s.def));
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
