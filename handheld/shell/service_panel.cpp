// The service panel: entering it, saving the settings, the layout list and the two device tests.
#include <exception>
#include <string>
#include <vector>

#include "handheld/shell/fvorka1.h"
#include "handheld/shell/har_file.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/system/port_device.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"

using text::Trim;
using text::W;

namespace {

// Where "Pr_dev" copies its sample: the office share.
constexpr const char* kDeviceTestTarget = "\\\\VORKASRV\\Yazici\\P.txt";

const std::vector<std::string>& LayoutList() {
    static const std::vector<std::string> list = {
        "1-  Duz Normal", "2-  Duz Dar", "3-  Duz Dar - Bakiyeli", "4-  Duz Normal - Ufak",
        "10- Fatura 10", "11- Fis ve Arac Irsaliye", "12- Fis Kisa", "18- Fatura 18", "27- Fatura 27",
        "28- Fatura 28", "29- Fatura Surucu", "30- Fatura Kdv Dahil", "31- Fatura Kdv Dahil 2",
        "35- Fatura Arac Irsaliye", "36- Fatura 36", "40- Fatura 40", "42- Fatura 42", "48- Fatura 48",
        "52- Fatura 52", "53- Fatura 53", "54- Fatura 54", "55- Fatura 55", "59- Fatura 59",
        "61- Fatura Yedeksiz", "62- Fatura Irsaliye Lot", "64- Fatura Arac Irsaliye 64"};
    return list;
}

// "E" 1, "H" 0, anything else that is not "0" or "1" gives "0".
std::string BalanceFlag(const std::string& s) {
    std::string v = text::UpperCase(Trim(s));
    if (v == "E") v = "1";
    if (v == "H") v = "0";
    if (v != "0" && v != "1") v = "0";
    return v;
}

bool WholeNumberOrEmpty(const std::string& s) {
    long long n = 0;
    return s.empty() || text::TryStrToInt(s, n);
}

}  // namespace

bool TFvorka1::IsServiceCode(const std::string& code) const {
    const std::string day = text::Copy(etar->Text(), 1, 2);
    for (char letter : KOD.HARFLER)
        if (code == std::string(1, letter) + day) return true;
    return false;
}

void TFvorka1::SERVIS_GIRIS() {
    if (LayoutNumber() == 62) {
        Plgun1->SetText(text::UpperCase(Trim(Plgun1->Text())));
        if (Plgun1->Text().empty() || !IsServiceCode(Plgun1->Text())) return;
    }
    MORNEK->SetLines({"AAAAAAAAAA", "bbbbbbbbb", "ccccccccccc", "DDDDD ---"});
    MFATTIP->SetLines(LayoutList());
    Edev->SetText(kDeviceTestTarget);
    LL->SetText("");
    FSW_MOD = 0;

    const int n = SalesmanNumber();
    ui::Edit& efat = *SettingEdit(&Har::EFATNO);
    ui::Edit& bak = *SettingEdit(&Har::BAKSW);
    efat.SetText(Trim(efat.Text()));
    if (efat.Text().empty() && n >= 0) efat.SetText(std::to_string(n * 100 + 1001));
    bak.SetText(BalanceFlag(bak.Text()));

    SORU_KAPAT();
    BUT_ATT->Hide();
    PAN_BASLA->Hide();
    PAN_SERVIS->Show();
    LDEV->Hide();
    Edev->Hide();
    SettingLabel(&Har::IRSNO)->Show();
    bak.SetFocus();
    bak.SelectAll();
    SIP_KAPAT();
}

void TFvorka1::FATTIP_LISTE_AC() {
    for (ui::Control* c : ServicePanelRows()) c->Hide();
    for (ui::Control* c : std::initializer_list<ui::Control*>{Edev, LDEV}) c->Hide();
    MFATTIP->Show();
}

void TFvorka1::FATTIP_LISTE_KAPAT() {
    for (ui::Control* c : ServicePanelRows()) c->Show();
    MFATTIP->Hide();
}

// What the layout list covers and gives back: every setting's edit and label, the sample, the version
// and the two device tests (the device-test target stays hidden).
std::vector<ui::Control*> TFvorka1::ServicePanelRows() const {
    std::vector<ui::Control*> rows;
    for (ui::Edit* e : settingEdits_)
        if (e) rows.push_back(e);
    for (ui::Control* c : std::initializer_list<ui::Control*>{MORNEK, LVERSIYON, BUT_PRC, BUT_PRDEV}) rows.push_back(c);
    for (ui::Label* l : settingLabels_)
        if (l) rows.push_back(l);
    return rows;
}

void TFvorka1::FSW_DEGISTIR() {
    FSW_MOD = FSW_MOD + 1 > 1 ? 0 : FSW_MOD + 1;
    LL->SetText("");
    SettingLabel(&Har::IRSNO)->Show();
    if (FSW_MOD == 1) {
        SettingLabel(&Har::IRSNO)->Hide();
        LL->SetText("fsw");
    }
}

void TFvorka1::SERVIS_KAYDET() {
    SettingLabel(&Har::IRSNO)->Show();
    // The sales form reads some settings as whole numbers; a text it cannot read is refused here.
    const std::span<const terminal::HarSetting> settings = terminal::HarSettings();
    for (int check = 1;; ++check) {
        std::size_t i = 0;
        while (i < settings.size() && settings[i].numberCheck != check) ++i;
        if (i == settings.size()) break;
        ui::Edit* edit = settingEdits_[i];
        if (!WholeNumberOrEmpty(Trim(edit->Text()))) {
            Tell(std::string(settings[i].numberName) + W("  :  SAYI  OLMALI"));
            edit->SetFocus();
            return;
        }
    }
    int kod = 0;
    if (!text::TryStrToInt(Trim(AYAR.PLASKOD), kod) || kod < 1) {
        Tell(W("PLASiYER  KODU  HATALI"));
        return;
    }

    ui::Edit& bak = *SettingEdit(&Har::BAKSW);
    bak.SetText(BalanceFlag(bak.Text()));
    TakeSettings(false);
    const int fis = LayoutNumber();
    if (fis == 30 || fis == 31) {
        SettingEdit(&Har::KDVSW)->SetText("1");
        AYAR.KDVSW = "1";
    }
    AYAR.PLASKOD = PadSalesmanCode(Trim(AYAR.PLASKOD));
    PLAS_SIRA = kod - 1;

    // har.txt last: it is what the panel shows again, so a program that died between the two writes shows
    // the old settings and they are saved again, where the other order left Yaz.txt, whose port the sales
    // screen prints to, with the old ones behind the new har.txt.
    WriteSettingsFile(terminal::kYazFile, terminal::YazLines(AYAR));
    harUnread_ = false;  // what the panel shows is the person's now
    WriteSettingsFile(terminal::kHarFile, terminal::HarLines(AYAR));
}

void TFvorka1::SERVIS_CIKIS() {
    SIP_AC();
    if (MFATTIP->Visible()) {
        FATTIP_LISTE_KAPAT();
        return;
    }
    PAN_SERVIS->Hide();
    PAN_BASLA->Show();
    CPLAS->SetFocus();
    CPLAS->SelectAll();
    if (PLAS_SIRA >= 0 && PLAS_SIRA < CPLAS->ItemCount()) CPLAS->SetItemIndex(PLAS_SIRA);
    AYAR.PLASKOD = text::Copy(Trim(CPLAS->Text()), 1, 2);
}

void TFvorka1::TEST_YAZ() {
    static const char* const lines[] = {
        "------------------------", " Kod  Cinsi       Miktar ", "------------------------", " ",
        "123 VISNE Suyu   12 ad  ", "124 ELMA  Suyu    2 ad  ", "126 NANE  Suyu   30 ad  ",
        "122 HOSAF Suyu   21 ad  ", "121 UZUM  Suyu    4 ad  ", "------------------------"};
    sys::PortDevice port;
    if (!port.Open(Trim(SettingEdit(&Har::YAZPORT)->Text()))) {
        Tell("YAZICI BAGLANTISI YOK");
        return;
    }
    for (const char* l : lines) {
        if (!port.Write(std::string(l) + "\r\n")) {
            port.Close();
            Tell("YAZICI BAGLANTISI YOK");
            return;
        }
    }
    port.Close();
}

void TFvorka1::DEV_YAZ() {
    try {
        files::WriteLines("\\Vorka\\P.txt", MORNEK->Lines());
    } catch (const std::exception&) {
        Tell(W("\\Vorka\\P.txt YAZILAMADI"));
        return;
    }
    // The result of the copy is not shown.
    files::CopyFile("\\Vorka\\P.txt", Edev->Text(), true);
}

// \Vorka\Kod.txt, when present: line 1 the letters of the service access codes, line 2 the addend of
// the new day's check number. The file is never written: a terminal without it uses the defaults.
void TFvorka1::ReadServiceCodes() {
    KOD = TServisKodlari{};
    if (!files::FileExists("\\Vorka\\Kod.txt")) return;
    try {
        const std::vector<std::string> lines = files::ReadLines("\\Vorka\\Kod.txt");
        if (!lines.empty() && !Trim(lines[0]).empty()) KOD.HARFLER = text::UpperCase(Trim(lines[0]));
        // Out of its range (the check number has two digits) the addend takes the built-in value, as a text
        // that is no number does: a large one made the sum with the day and month overflow.
        int ek = 0;
        if (lines.size() > 1 && text::TryStrToInt(Trim(lines[1]), ek) && ek >= TServisKodlari::kGunEkMin &&
            ek <= TServisKodlari::kGunEkMax)
            KOD.GUN_EK = ek;
    } catch (const std::exception&) {
    }
}
