#include <gtest/gtest.h>

#include "desktop/settings/access_codes.h"
#include "desktop/settings/device_settings.h"
#include "desktop/settings/server_wait.h"
#include "desktop/settings/unit_file.h"
#include "platform/files/file_ops.h"
#include "platform/text/format.h"
#include "tests/support/temp_dir.h"

using namespace desktop;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

TEST(DeviceSettings, DefaultFileReadsWithAndroidValuesReplaced) {
    TempDir d;
    std::string path = (d / kDeviceFile).string();
    EnsureDeviceFile(path);
    EXPECT_EQ(ReadBytes(path), "1\r\nMOBIL\r\n\\VORKA\\\r\nZ\r\n\\DCIM\\\r\n");
    DeviceSettings s = ReadDeviceSettings(path);
    EXPECT_EQ(s.digit, "1");
    EXPECT_EQ(s.margin, "0");
    EXPECT_EQ(s.ceDrive, "MOBIL");
    EXPECT_EQ(s.ceFolder, "\\VORKA\\");

    WriteBytes(path, " 2 15 \r\nT\r\n\\A\\\r\nMOBIL\r\n\\VORKA\\\r\n");
    s = ReadDeviceSettings(path);
    EXPECT_EQ(s.digit, "2");
    EXPECT_EQ(s.margin, "15");
    EXPECT_EQ(s.androidDrive, "Z");
    EXPECT_EQ(s.androidFolder, "\\DCIM\\");
    WriteDeviceSettings(path, s);
    EXPECT_EQ(ReadBytes(path), "2 15\r\nT\r\n\\A\\\r\nZ\r\n\\DCIM\\\r\n");
}

TEST(DeviceSettings, EmptyOrShortFileGivesDefaults) {
    TempDir d;
    std::string path = (d / kDeviceFile).string();
    WriteBytes(path, "");
    DeviceSettings s = ReadDeviceSettings(path);
    EXPECT_EQ(s.digit, "1");
    EXPECT_EQ(s.margin, "0");
    EXPECT_EQ(s.androidFolder, "");
    int v = -1;
    EXPECT_FALSE(MarginValue("x", v));
    EXPECT_TRUE(MarginValue(" 3 ", v));
    EXPECT_EQ(v, 3);
}

TEST(UnitFile, TutHESCleansNumberTexts) {
    struct Case {
        const char* in;
        double value;
        const char* text;
    } cases[] = {
        {"1.234,56", 1234.56, "1234,56"}, {"12.7", 127, "127"}, {"abc", 0, "0"}, {"", 0, "0"},
        {" -4,5 TL", -4.5, "-4,5"},       {"7,6", 7.6, "7,6"},
    };
    for (const Case& c : cases) {
        CleanNumber n = TutHES(c.in, '.');
        EXPECT_DOUBLE_EQ(n.value, c.value) << c.in;
        EXPECT_EQ(n.text, c.text) << c.in;
    }
    EXPECT_THROW(TutHES("1,2,3", '.'), text::EConvertError);
    EXPECT_THROW(TutHES("-", '.'), text::EConvertError);
}

TEST(UnitFile, CleanedFieldsAsSaved) {
    UnitFields in{"12", "1.250", "  L 7 ", "7,6", "0", "abc", "00042"};
    UnitFields out = CleanUnitFields(in, '.');
    EXPECT_EQ(out, (UnitFields{"1", "1250", "L 7", "8", "0", "0", "42"}));
    EXPECT_EQ(CleanUnitFields({"10", "", "", "", "", "", ""}, '.')[0], "10");
    EXPECT_EQ(CleanUnitFields({"10,6", "", "", "", "", "", ""}, '.')[0], "1");
    EXPECT_EQ(CleanUnitFields({"99999999999", "", "", "", "", "", ""}, '.')[0], "1");
    EXPECT_THROW(CleanUnitFields({"1", "2", "", "1,2,3", "", "", ""}, '.'), text::EConvertError);
}

TEST(UnitFile, WrittenOnlyForAUnitAndReadTrimmed) {
    TempDir d;
    std::string path = UnitFilePath(d.str(), 4);
    EXPECT_EQ(path, d.str() + "\\birim004.txt");
    std::string real = (d / "birim004.txt").string();
    WriteUnitFile(real, {"3", "5", "L1", "1", "2", "3", "4"});
    EXPECT_EQ(ReadBytes(real), "3\r\n5\r\nL1\r\n1\r\n2\r\n3\r\n4\r\n");
    EXPECT_EQ(UnitNumber(*ReadUnitFile(real)), 3);

    WriteUnitFile(real, {"0", "5", "", "0", "0", "0", "0"});
    EXPECT_FALSE(files::FileExists(real));
    EXPECT_FALSE(ReadUnitFile(real).has_value());

    WriteBytes(real, " 2 \r\n");
    EXPECT_EQ(*ReadUnitFile(real), (UnitFields{"2", "", "", "", "", "", ""}));
}

TEST(AccessCodes, DefaultsFileAndCase) {
    TempDir d;
    std::string path = (d / kAccessCodeFile).string();
    std::vector<std::string> codes = ReadAccessCodes(path);
    EXPECT_EQ(codes, DefaultAccessCodes());
    EXPECT_TRUE(AccessCodeAccepted(" qt918 ", codes));
    EXPECT_FALSE(AccessCodeAccepted("QT91", codes));
    EXPECT_FALSE(AccessCodeAccepted("", codes));

    WriteBytes(path, "\r\n  abc1 \r\n");
    codes = ReadAccessCodes(path);
    EXPECT_TRUE(AccessCodeAccepted("ABC1", codes));
    EXPECT_FALSE(AccessCodeAccepted("QTZ", codes));

    WriteBytes(path, " \r\n");
    EXPECT_EQ(ReadAccessCodes(path), DefaultAccessCodes());
}

TEST(ServerWait, DecimalSecondsFromOneToAnHourElseTheDefault) {
    TempDir d;
    const std::string path = (d / kServerWaitFile).string();
    EXPECT_EQ(ReadServerWait(path), std::nullopt);
    const std::pair<const char*, std::optional<unsigned>> cases[] = {
        {" 45 \r\n", 45u}, {"1", 1u}, {"3600\r\n7\r\n", 3600u}, {"0", std::nullopt},
        {"3601", std::nullopt}, {"-5", std::nullopt}, {"2,5", std::nullopt}, {"\r\n30", std::nullopt},
        {"$10", std::nullopt}, {"0x10", std::nullopt}, {"+10", std::nullopt}, {"0010", 10u}, {"00003600", 3600u}, {"4294967297", std::nullopt},
    };
    for (const auto& [bytes, seconds] : cases) {
        WriteBytes(path, bytes);
        EXPECT_EQ(ReadServerWait(path), seconds) << bytes;
    }
}
