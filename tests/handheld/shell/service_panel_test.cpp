// The service panel: its guard, saving the settings, the Ksbf lock, the layout list and the device tests.
#include "common/terminal/terminal_files.h"
#include "platform/text/text.h"
#include "tests/handheld/shell/shell_fixture.h"

using H = terminal::HarFile;

namespace shell_test {
namespace {

class ServicePanel : public ShellTest {
protected:
    void Open() {
        d.Click(*f->BUT_SERVIS);
        d.Click(*f->BUT_SO_EVET);
    }
    void StartWith(const std::string& code, const std::string& layout) {
        WriteHar(HarRecord(code, layout));
        Start();
    }
};

TEST_F(ServicePanel, OpensWithoutCodeAndFillsTheEInvoiceNumber) {
    StartWith("03", "001");
    f->SettingEdit(&H::EFATNO)->SetText("");
    Open();
    EXPECT_TRUE(f->PAN_SERVIS->IsShowing());
    EXPECT_FALSE(f->PAN_BASLA->IsShowing());
    EXPECT_EQ(f->SettingEdit(&H::EFATNO)->Text(), "1301");
    EXPECT_FALSE(f->BUT_ATT->IsShowing());
    EXPECT_FALSE(f->Edev->IsShowing());
    EXPECT_TRUE(f->SettingEdit(&H::BAKSW)->Focused());
    EXPECT_EQ(f->MORNEK->Lines(),
              (std::vector<std::string>{"AAAAAAAAAA", "bbbbbbbbb", "ccccccccccc", "DDDDD ---"}));
    const std::vector<std::string> list = f->MFATTIP->Lines();
    ASSERT_EQ(list.size(), 26u);
    EXPECT_EQ(list[0], "1-  Duz Normal");
    EXPECT_EQ(list[3], "4-  Duz Normal - Ufak");
    EXPECT_EQ(list[25].substr(0, 4), "64- ");
}

TEST_F(ServicePanel, Layout62AsksForTheAccessCode) {
    StartWith("01", "062");
    d.Click(*f->BUT_SERVIS);
    d.Click(*f->BUT_SO_EVET);  // empty code
    EXPECT_TRUE(f->PAN_SERVIS_ONAY->IsShowing());
    d.Type(*f->Plgun1, "k08");
    d.Click(*f->BUT_SO_EVET);  // another day
    EXPECT_FALSE(f->PAN_SERVIS->IsShowing());
    d.Retype(*f->Plgun1, " v07");
    d.Click(*f->BUT_SO_EVET);
    EXPECT_TRUE(f->PAN_SERVIS->IsShowing());
}

TEST_F(ServicePanel, AccessLettersAreASetting) {
    Write("Vorka/Kod.txt", "XYZ\r\n");
    StartWith("01", "062");
    d.Click(*f->BUT_SERVIS);
    d.Type(*f->Plgun1, "K07");
    d.Click(*f->BUT_SO_EVET);
    EXPECT_FALSE(f->PAN_SERVIS->IsShowing());
    d.Retype(*f->Plgun1, "Y07");
    d.Click(*f->BUT_SO_EVET);
    EXPECT_TRUE(f->PAN_SERVIS->IsShowing());
}

TEST_F(ServicePanel, KaydetCleansAndSavesBothFiles) {
    struct Case {
        const char* com;
        const char* bak;
        const char* layout;
        const char* savedCom;
        const char* savedBak;
        const char* savedKdv;
    };
    const Case cases[] = {
        {"6", "e", "1", "COM6:", "1", "0"},
        {" COM2: ", "x", "12", "COM2:", "0", "0"},
        {"3", "H", "31", "COM3:", "0", "1"},
        {"COM6:", "", "30", "COM6:", "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.com);
        StartWith("02", "001");
        Open();
        d.Retype(*f->SettingEdit(&H::YAZPORT), c.com);
        f->SettingEdit(&H::BAKSW)->SetText(c.bak);
        d.Retype(*f->SettingEdit(&H::FISTIP), c.layout);
        f->SettingEdit(&H::KDVSW)->SetText("");
        d.Retype(*f->SettingEdit(&H::IRSNO), " 77 ");
        d.Retype(*f->SettingEdit(&H::PLAKA), "34 AB 12");
        d.Retype(*f->SettingEdit(&H::ADRES), " SOFOR ALI ");
        d.Click(*f->BUT_KAYDET);
        EXPECT_TRUE(f->PAN_SERVIS->IsShowing());
        // Each value cleaned, on the lines of both files the table gives its setting.
        H saved = HarRecord("02", c.layout);
        saved.YAZPORT = c.savedCom;
        saved.BAKSW = c.savedBak;
        saved.KDVSW = c.savedKdv;
        saved.IRSNO = "77";
        saved.PLAKA = "34 AB 12";
        saved.ADRES = "SOFOR ALI";
        saved.EFATNO = "1201";  // the service panel's own for salesman 02
        EXPECT_EQ(Lines("Vorka/har.txt"), terminal::HarLines(saved));
        EXPECT_EQ(Lines("Vorka/Yaz.txt"), terminal::YazLines(saved));
        EXPECT_EQ(f->SettingEdit(&H::YAZPORT)->Text(), c.savedCom);
        EXPECT_EQ(f->SettingEdit(&H::KDVSW)->Text(), c.savedKdv);
    }
}

// Every setting of the table, typed on the panel and saved, stands where its lines of both files say and
// comes back into its edit at the next start.
TEST_F(ServicePanel, EverySettingIsSavedOnItsLinesAndReadBack) {
    StartWith("02", "001");
    Open();
    d.Click(*f->SettingLabel(&H::KSBF));  // the Ksbf edit opens
    std::vector<std::string> typed(std::size(terminal::kHarSettings));
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const terminal::HarSetting& s = terminal::kHarSettings[i];
        if (!s.caption) continue;
        const std::string n = std::to_string(i);
        typed[i] = s.cleaning == terminal::Cleaning::Port    ? "COM" + n + ":"
                   : s.cleaning == terminal::Cleaning::YesNo ? "1"
                   : s.numberCheck || s.width > 0            ? n
                                                             : "S" + n;
        d.Retype(*f->settingEdits_[i], typed[i]);
    }
    d.Click(*f->BUT_KAYDET);
    const std::vector<std::string> har = Lines("Vorka/har.txt"), yaz = Lines("Vorka/Yaz.txt");
    SCOPED_TRACE(har[0]);
    Stop();
    Start();
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const terminal::HarSetting& s = terminal::kHarSettings[i];
        if (!s.caption) continue;
        SCOPED_TRACE(s.caption);
        const std::string written = s.written ? s.written(typed[i]) : typed[i];
        ASSERT_LT(static_cast<std::size_t>(s.line - 1), har.size());
        EXPECT_EQ(text::Copy(har[s.line - 1], s.column, static_cast<long long>(written.size())), written);
        if (s.yazLine > 0) {
            EXPECT_EQ(yaz.at(s.yazLine - 1), written);
        }
        EXPECT_EQ(f->settingEdits_[i]->Text(), written);
    }
}

TEST_F(ServicePanel, KaydetRefusesNumbersThatAreNot) {
    StartWith("02", "001");
    Open();
    const std::string before = Read("Vorka/har.txt");
    d.Retype(*f->SettingEdit(&H::FISTIP), "1a");
    d.ExpectMessageContaining("FatTip");
    d.Click(*f->BUT_KAYDET);
    EXPECT_EQ(Read("Vorka/har.txt"), before);
}

TEST_F(ServicePanel, KsbfEditOpensOnlyAfterALabelClick) {
    StartWith("01", "001");
    Open();
    d.Focus(*f->SettingEdit(&H::KSBF));
    EXPECT_TRUE(f->SettingEdit(&H::BAKSW)->Focused());
    d.Click(*f->SettingLabel(&H::KSBF));
    EXPECT_EQ(f->LL->Text(), "fsw");
    EXPECT_FALSE(f->SettingLabel(&H::IRSNO)->IsShowing());
    d.Focus(*f->SettingEdit(&H::KSBF));
    EXPECT_TRUE(f->SettingEdit(&H::KSBF)->Focused());
    d.Focus(*f->SettingEdit(&H::YAZPORT));
    EXPECT_EQ(f->LL->Text(), "");
    d.Click(*f->SettingLabel(&H::ATLA));  // locked again
    EXPECT_TRUE(f->SettingLabel(&H::IRSNO)->IsShowing());
    d.Focus(*f->SettingEdit(&H::KSBF));
    EXPECT_TRUE(f->SettingEdit(&H::BAKSW)->Focused());
}

TEST_F(ServicePanel, LayoutListAndTheTwoExits) {
    StartWith("01", "001");
    Open();
    d.Click(*f->LSERVIS);
    EXPECT_TRUE(f->MFATTIP->IsShowing());
    EXPECT_FALSE(f->SettingEdit(&H::YAZPORT)->IsShowing());
    d.Click(*f->BUT_SCIKIS);
    EXPECT_FALSE(f->MFATTIP->IsShowing());
    EXPECT_TRUE(f->SettingEdit(&H::YAZPORT)->IsShowing());
    EXPECT_FALSE(f->Edev->IsShowing());
    EXPECT_TRUE(f->PAN_SERVIS->IsShowing());
    d.Click(*f->BUT_SCIKIS);
    EXPECT_TRUE(f->PAN_BASLA->IsShowing());
    EXPECT_TRUE(f->CPLAS->Focused());
}

TEST_F(ServicePanel, PrinterTestWritesTenLinesToThePort) {
    StartWith("01", "001");
    Open();
    d.Click(*f->BUT_PRC);
    const std::string out = Read("COM6");
    EXPECT_EQ(out.substr(0, 26), "------------------------\r\n");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 10);
    EXPECT_NE(out.find("121 UZUM  Suyu    4 ad  \r\n------------------------\r\n"), std::string::npos);

    d.Retype(*f->SettingEdit(&H::YAZPORT), "../x");
    d.ExpectMessage("YAZICI BAGLANTISI YOK");
    d.Click(*f->BUT_PRC);
}

TEST_F(ServicePanel, DeviceTestCopiesTheSampleToTheShare) {
    StartWith("01", "001");
    Open();
    std::filesystem::create_directories(T("share"));
    d.Click(*f->BUT_PRDEV);
    const std::string sample = "AAAAAAAAAA\r\nbbbbbbbbb\r\nccccccccccc\r\nDDDDD ---\r\n";
    EXPECT_EQ(Read("Vorka/P.txt"), sample);
    EXPECT_EQ(Read("share/P.txt"), sample);
}

}  // namespace
}  // namespace shell_test
