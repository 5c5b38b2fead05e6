// The choices the transfer windows keep: Rparam.txt's line, the depot it names by number or mark, and
// the damaged values that read as their defaults.
#include <gtest/gtest.h>

#include "desktop/settings/transfer_choices.h"
#include "tests/support/temp_dir.h"

using namespace desktop;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

TEST(Rparam, LineReadsAndWritesTheFivePositionsAndTheDepotByKind) {
    using Kind = DepotChoice::Kind;
    struct Case {
        const char* line;
        std::optional<long long> salesman;
        Kind depot;
        long long number;
        std::optional<long long> ctar;
        const char* written;  // the line a window writes back of what it read
    };
    const Case cases[] = {
        {"00 -2 0 1 1", 0, Kind::Karma, 0, 0, "00 -2 0 1 1"},
        {"02 08 1 0 1", 2, Kind::Depot, 8, 1, "02 08 1 0 1"},
        {"-1 -1 0 1 1", -1, Kind::Nothing, 0, 0, "-1 -1 0 1 1"},
        {"03 112 1 2 1", 3, Kind::Depot, 112, 1, "03 112 1 2 1"},  // a depot of three digits
        {"x 4294967296 9", std::nullopt, Kind::Depot, 4294967296LL, 9, "-1 4294967296 9 -1 -1"},
        {"05 zz", 5, Kind::Karma, 0, std::nullopt, "05 -2 -1 -1 -1"},  // no number: "xx - Karma"
        {"", std::nullopt, Kind::Karma, 0, std::nullopt, "-1 -2 -1 -1 -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Rparam p = ReadRparamLine(c.line);
        EXPECT_EQ(p.CPLAS, c.salesman);
        EXPECT_EQ(p.Cdep.kind, c.depot);
        if (c.depot == Kind::Depot) {
            EXPECT_EQ(p.Cdep.number, c.number);
        }
        EXPECT_EQ(p.Ctar, c.ctar);
        EXPECT_EQ(RparamLine(p), c.written);
    }
    EXPECT_EQ(RparamLine(Rparam{}), "00 -2 0 1 1");
}

TEST(TransferChoices, FilesOfTheStartFolderTakeTheirDefaultsForDamagedValues) {
    TempDir d;
    const std::string rparam = (d / kRparamFile).string(), rp2 = (d / kRp2File).string(),
                      riade = (d / kRiadeFile).string();
    WriteRparam(rparam, Rparam{});
    EXPECT_EQ(ReadBytes(rparam), "00 -2 0 1 1\r\n");
    WriteBytes(rparam, "");
    EXPECT_EQ(RparamLine(ReadRparam(rparam)), "-1 -2 -1 -1 -1");

    WriteBytes(rp2, "4294967297\r\nx\r\n2\r\n");
    const Rp2 v = ReadRp2(rp2);
    EXPECT_EQ(std::vector<int>({v.cadep, v.caeksi, v.ctip, v.direkt}), std::vector<int>({0, 0, 2, 0}));
    WriteRp2(rp2, {2, 1, 0, 1});
    EXPECT_EQ(ReadBytes(rp2), "2\r\n1\r\n0\r\n1\r\n");

    for (const char* bytes : {"  \r\n", "-1\r\n", "2147483648\r\n", ""}) {
        WriteBytes(riade, bytes);
        EXPECT_EQ(ReadRiade(riade), kDefaultReturnDepot) << bytes;
    }
    WriteRiade(riade, 12);
    EXPECT_EQ(ReadRiade(riade), 12);
}
