// har.txt, Yaz.txt and Plas.txt as the start-up reads and makes them, and HAR_YAZ.
#include "handheld/shell/fvorka1.h"
#include "handheld/shell/har_file.h"
#include "platform/text/text.h"
#include "tests/handheld/shell/shell_fixture.h"

using H = terminal::HarFile;

namespace shell_test {
namespace {

using SettingsFiles = ShellTest;

TEST_F(SettingsFiles, FirstStartWritesBothFilesWithDefaults) {
    Start();
    // Every setting at its default, salesman 01 and today; Yaz.txt with the receiving computer's address.
    H yaz = terminal::DefaultsWithServerAddress();
    yaz.PLASKOD = "01";
    EXPECT_EQ(Read("Vorka/Yaz.txt"), Crlf(terminal::YazLines(yaz)));
    EXPECT_EQ(Read("Vorka/har.txt"), Crlf(terminal::HarLines(HarRecord("01"))));
    EXPECT_TRUE(std::filesystem::is_directory(T("Yedek")));
    EXPECT_EQ(f->etar->Text(), "07.03.2026");
    EXPECT_EQ(f->CPLAS->Text(), "01");
    EXPECT_EQ(f->SettingEdit(&H::FISTIP)->Text(), "1");
    EXPECT_EQ(f->SettingEdit(&H::ADRES)->Text(), ".");
    EXPECT_EQ(f->AYAR_HAZIR, 1);
}

TEST_F(SettingsFiles, FullHarFileIsReadIntoEditsAndDayState) {
    Write("Vorka/Yaz.txt", "COM2:\r\n");
    Write("Vorka/har.txt",
          "03 1 1 012 01.01.2020 COM3:\r\nAHMET SOFOR 1234567890123\r\n2 \r\n1\r\nTP-77\r\n55\r\n1301\r\n34 AB 12\r\n1\r\n");
    Start();
    EXPECT_EQ(f->CPLAS->Text(), "03");
    EXPECT_EQ(f->PLAS_SIRA, 2);
    const std::pair<std::string H::*, const char*> shown[] = {
        {&H::KDVSW, "1"},  {&H::KSBF, "1"},   {&H::FISTIP, "012"}, {&H::YAZPORT, "COM3:"},
        {&H::ADRES, "AHMET SOFOR 12345678"},  {&H::ATLA, "2"},      {&H::EKSI, "1"},
        {&H::TAPDK, "TP-77"}, {&H::IRSNO, "55"}, {&H::EFATNO, "1301"}, {&H::PLAKA, "34 AB 12"}, {&H::BAKSW, "1"}};
    for (const auto& [setting, text] : shown)
        EXPECT_EQ(f->SettingEdit(setting)->Text(), text) << f->SettingEdit(setting)->Name();
    // The working date of line 1 is not taken.
    EXPECT_EQ(f->AYAR.TARIH, "07.03.2026");
    EXPECT_EQ(f->AYAR.PLASKOD, "03");
    // Yaz.txt that exists is left alone.
    EXPECT_EQ(Read("Vorka/Yaz.txt"), "COM2:\r\n");
}

// Short, foreign or broken files: the missing values come out at their defaults.
TEST_F(SettingsFiles, ShortOrBrokenHarGivesSaneSettings) {
    struct Case {
        const char* har;
        const char* combo;
        const char* port;
        const char* eip;
        const char* efrno;
    };
    const Case cases[] = {
        // The upload client's first start: two lines.
        {"05 0 0 001 07.03.2026 COM6:\r\n10.0.0.5\r\n", "05", "COM6:", "10.0.0.5", "001"},
        {"", "01", "COM6:", ".", "1"},
        {"xx\r\n", "01", "", ".", "1"},
        {"99 0 0 001 07.03.2026 COM6:\r\n", "01", "COM6:", ".", "001"},
        // A first line shorter than 23 characters gives an empty printer port.
        {"02 0 0 004 07.03.2026\r\n", "02", "", ".", "004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.har);
        Write("Vorka/har.txt", c.har);
        Start();
        EXPECT_EQ(f->CPLAS->Text(), c.combo);
        EXPECT_EQ(f->SettingEdit(&H::YAZPORT)->Text(), c.port);
        EXPECT_EQ(f->SettingEdit(&H::ADRES)->Text(), c.eip);
        EXPECT_EQ(f->SettingEdit(&H::FISTIP)->Text(), c.efrno);
        for (std::string H::*s : {&H::ATLA, &H::EKSI, &H::BAKSW, &H::KDVSW, &H::KSBF})
            EXPECT_EQ(f->SettingEdit(s)->Text(), "0") << f->SettingEdit(s)->Name();
        for (std::string H::*s : {&H::TAPDK, &H::IRSNO, &H::EFATNO, &H::PLAKA})
            EXPECT_EQ(f->SettingEdit(s)->Text(), "") << f->SettingEdit(s)->Name();
    }
}

TEST(HarLayout, LayoutNumberIsPaddedToThreeDigits) {
    terminal::HarFile g = terminal::DefaultHar();
    g.PLASKOD = "5";
    g.TARIH = "07.03.2026";
    g.FISTIP = "7";
    EXPECT_EQ(terminal::HarLines(g)[0], "05 0 0 007 07.03.2026 COM6:");
    g.FISTIP = "1234";
    EXPECT_EQ(terminal::HarLines(g)[0], "05 0 0 1234 07.03.2026 COM6:");
    EXPECT_EQ(text::Pos("07.03.2026", terminal::HarLines(g)[0]), 13);
}

// The documents' port: Yaz.txt's line 1, read each time a form opens, else har.txt's as the program read
// it at the start and wrote it since; a har.txt changed behind the program is not read again.
TEST_F(SettingsFiles, TheDocumentsPortIsYazThenHarAsTheProgramHoldsIt) {
    H h = HarRecord("05");
    h.YAZPORT = "COM3:";
    WriteHar(h);
    Write("Vorka/Yaz.txt", " BT1: \r\n");
    Start();
    EXPECT_EQ(f->SettingsForForm().BELGE_YAZPORT, "BT1:");
    // The service panel's "Kaydet" writes both files.
    d.Click(*f->BUT_SERVIS);
    d.Click(*f->BUT_SO_EVET);
    d.Retype(*f->SettingEdit(&H::YAZPORT), "2");
    d.Click(*f->BUT_KAYDET);
    EXPECT_EQ(f->SettingsForForm().BELGE_YAZPORT, "COM2:");
    std::filesystem::remove(T("Vorka/Yaz.txt"));
    EXPECT_EQ(f->SettingsForForm().BELGE_YAZPORT, "COM2:");
    h.YAZPORT = "COM9:";
    WriteHar(h);
    EXPECT_EQ(f->SettingsForForm().BELGE_YAZPORT, "COM2:");
}

TEST_F(SettingsFiles, PlasTxtReplacesTheFirstItems) {
    Write("Vorka/Plas.txt", "01 - AHMET\r\n02 - MEHMET \r\n03 - ALI\r\n");
    Start();
    const std::vector<std::string>& items = f->CPLAS->Items();
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[0], "01 - AHMET");
    EXPECT_EQ(items[1], "02 - MEHMET");
    EXPECT_EQ(items[2], "03 - ALI");
    EXPECT_EQ(items[3], "04");
    EXPECT_EQ(items[19], "20");
}

TEST_F(SettingsFiles, ChangingTheSalesmanRewritesHarAtOnce) {
    H h = HarRecord("01", "012");
    h.KDVSW = "1";
    h.KSBF = "1";
    h.YAZPORT = "COM3:";
    WriteHar(h);
    Start();
    // The day state's flags, date and port are kept; the edits' values are cleaned and written.
    f->SettingEdit(&H::KDVSW)->SetText("0");
    f->SettingEdit(&H::ATLA)->SetText(" 3 ");
    f->SettingEdit(&H::BAKSW)->SetText("e");
    d.Choose(*f->CPLAS, "04");
    h.PLASKOD = "04";
    h.ATLA = "3";
    h.BAKSW = "1";
    EXPECT_EQ(Lines("Vorka/har.txt"), terminal::HarLines(h));
    EXPECT_EQ(f->SettingEdit(&H::ATLA)->Text(), "3");
    EXPECT_EQ(f->SettingEdit(&H::BAKSW)->Text(), "1");
}

}  // namespace
}  // namespace shell_test
