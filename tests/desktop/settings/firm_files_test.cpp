#include <gtest/gtest.h>
#include <sys/stat.h>

#include "desktop/settings/active_firm.h"
#include "desktop/settings/firm_table.h"
#include "platform/text/encoding.h"
#include "tests/support/temp_dir.h"

using namespace desktop;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

int ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

}  // namespace

TEST(FirmTable, FullWidthRowRoundTripsInFixedColumns) {
    FirmRow r;
    r.TNO = 7;
    r.TAD = std::string(50, 'A');
    r.TYIL = 2024;
    r.TDBADX = "Qal007";
    r.TIPX = "10.0.0.5";
    r.TUSRX = "kasa";
    r.TPASX = text::W("şifre!");
    std::string line = FirmLine(r);
    ASSERT_EQ(line.size(), 143u);
    EXPECT_EQ(line.substr(0, 5), "007 A");
    EXPECT_EQ(line.substr(53, 7), "A 2024 ");
    EXPECT_EQ(line.substr(123), text::W("şifre!") + std::string(14, ' '));

    FirmRow back = ParseFirmLine(line);
    EXPECT_EQ(back.TNO, 7);
    EXPECT_EQ(back.TAD, r.TAD);
    EXPECT_EQ(back.TYIL, 2024);
    EXPECT_EQ(back.TDBADX, "Qal007" + std::string(14, ' '));  // readers trim
    EXPECT_EQ(back.TPASX.size(), 20u);

    r.TAD = std::string(60, 'B');  // longer than its column: cut, the line keeps its length
    EXPECT_EQ(FirmLine(r).size(), 143u);
}

TEST(FirmTable, DefaultTableWrittenOwnerOnlyAndReadBack) {
    TempDir d;
    std::string path = (d / kFirmTableFile).string();
    EnsureFirmTable(path, 2024);
    std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size(), 30u * 145u);
    EXPECT_EQ(ModeOf(path), 0600);
    std::vector<FirmRow> rows = ReadFirmTable(path);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(text::W("Firma -  5") + std::string(40, ' '), rows[4].TAD);
    EXPECT_EQ(rows[4].TYIL, 2024);
    EXPECT_EQ(rows[5].TYIL, 0);
    EXPECT_EQ(rows[29].TNO, 30);

    WriteBytes(path, "changed");  // an existing file is never overwritten by the check
    EnsureFirmTable(path, 2024);
    EXPECT_EQ(ReadBytes(path), "changed");
}

TEST(FirmTable, DamagedOrShortFileStillReads) {
    TempDir d;
    std::string path = (d / kFirmTableFile).string();
    WriteBytes(path, "0x2 Kisa\r\nabc Firma      XXXX\r\n\r\n");
    std::vector<FirmRow> rows = ReadFirmTable(path);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].TAD, "Kisa");
    EXPECT_EQ(rows[1].TNO, 0);
    EXPECT_EQ(rows[1].TYIL, 0);
    EXPECT_EQ(rows[2].TPASX, "");

    std::string many;
    for (int i = 1; i <= 35; ++i) many += FirmLine(FirmRow{i, "F", 2024, "", "", "", ""}) + "\r\n";
    WriteBytes(path, many);
    EXPECT_EQ(ReadFirmTable(path).size(), 30u);
    EXPECT_EQ(ReadFirmTable(path, 0).size(), 35u);
}

TEST(FirmTable, RowsTheFileCannotHoldAreNamed) {
    std::vector<FirmRow> rows = DefaultFirmTable(2024);
    EXPECT_EQ(FirmTableProblem(rows), "");
    rows.push_back(FirmRow{31, "", 0, "", "", "", ""});
    EXPECT_NE(FirmTableProblem(rows), "");
    rows.pop_back();
    rows[3].TNO = 1000;
    EXPECT_NE(FirmTableProblem(rows).find("4"), std::string::npos);
    rows[3].TNO = 4;
    rows[8].TYIL = 10000;
    EXPECT_NE(FirmTableProblem(rows), "");
}

TEST(ActiveFirm, WrittenOwnerOnlyAndReadBack) {
    TempDir d;
    std::string path = (d / kActiveFirmFile).string();
    EXPECT_FALSE(ReadActiveFirm(path).has_value());
    ActiveFirm f{3, "Firma -  3", "Qal003", "", "", "gizli"};
    WriteActiveFirm(path, f);
    EXPECT_EQ(ReadBytes(path), "003 Firma -  3\r\nQal003\r\n\r\n\r\ngizli\r\n");
    EXPECT_EQ(ModeOf(path), 0600);

    ActiveFirm back = *ReadActiveFirm(path);
    EXPECT_EQ(back.no, 3);
    EXPECT_EQ(back.name, "Firma -  3");
    ApplyConnectionDefaults(back);
    EXPECT_EQ(back.server, "127.0.0.1");
    EXPECT_EQ(back.user, "root");
    EXPECT_EQ(back.password, "gizli");
}

TEST(ActiveFirm, NameCutAtFortyAndDamagedNumberGivesFirmOne) {
    TempDir d;
    std::string path = (d / kActiveFirmFile).string();
    WriteBytes(path, "012 " + std::string(45, 'N') + "\r\n");
    ActiveFirm f = *ReadActiveFirm(path);
    EXPECT_EQ(f.no, 12);
    EXPECT_EQ(f.name, std::string(40, 'N'));
    EXPECT_EQ(f.db, "");

    WriteBytes(path, "x1 Bozuk\r\n");
    EXPECT_EQ(ReadActiveFirm(path)->no, 1);
    WriteBytes(path, "");
    EXPECT_EQ(ReadActiveFirm(path)->no, 1);
}
