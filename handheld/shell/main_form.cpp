// Building the main form: panels, controls, initial texts and the events they are bound to.
#include <algorithm>
#include <utility>
#include <vector>

#include "handheld/day/day_messages.h"
#include "handheld/screen/form_builder.h"
#include "handheld/screen/screen.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/storage/lookup_file.h"

#include "common/sqlite/sqlite_database.h"
#include "platform/system/sip.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

using text::W;

TFvorka1* Fvorka1 = nullptr;

namespace {

constexpr ui::Color kLightYellow = ui::Rgb(255, 255, 192);
constexpr ui::Color kLightGreen = ui::Rgb(192, 255, 192);
constexpr ui::Color kPaleGreen = ui::Rgb(224, 255, 224);
constexpr ui::Color kLightOrange = ui::Rgb(255, 224, 192);
constexpr ui::Color kDarkRed = ui::Rgb(128, 0, 0);
constexpr int kPanelWidth = 242;
constexpr int kPanelHeight = 270;

void Emphasize(ui::Control& c, ui::Color color) {
    c.SetFontColor(color);
    c.SetFontBold(true);
}

// The main form's labels are 18 high, its edits 22 and in the system's colour unless a setting's.
constexpr int kLabelHeight = 18;
constexpr int kEditHeight = 22;

ui::Control::Event Call(TFvorka1* self, void (TFvorka1::*routine)()) {
    return [self, routine](ui::Control&) { (self->*routine)(); };
}

}  // namespace

TFvorka1::TFvorka1() = default;
TFvorka1::~TFvorka1() {
    if (Fvorka1 == this) Fvorka1 = nullptr;
    handheld_storage::CloseKeptLookupFile();  // the sales forms it opened are gone
}

void NewFvorka1(TFvorka1*& var, ui::Form* parent) {
    // The main form has no parent; the argument is kept for the shape of the other builders.
    (void)parent;
    var = new TFvorka1();
    handheld_screen::InstallPrintScreen();
    var->form_ = std::make_unique<ui::Form>("Fvorka1");
    var->Form = var->form_.get();
    var->Form->SetText("Fvorka1");
    var->Build();
}

void TFvorka1::Build() {
    ui::Form& f = *Form;
    // The terminal's portrait screen.
    f.SetBounds(0, 0, 240, 294);
    f.OnShow = [this](ui::Form&) { FormShow(); };
    f.OnCloseBox = [this](ui::Form&) { CloseBoxClick(); };

    BuildStartPanel();
    BuildMenuPanel();
    BuildServicePanel();

    // The builder lays the main panels side by side; the start-up moves each to (0, 0).
    handheld_screen::FormBuilder b{f};
    PAN_BAKIYE = b.Pan(f, "PAN_BAKIYE", 4 * kPanelWidth, 0, kPanelWidth, kPanelHeight, kPaleGreen);
    PAN_HESAP = b.Pan(f, "PAN_HESAP", 5 * kPanelWidth, 0, kPanelWidth, kPanelHeight, kPaleGreen);
    PAN_MUSTERI = b.Pan(f, "PAN_MUSTERI", 6 * kPanelWidth, 0, kPanelWidth, kPanelHeight, kLightGreen);
    BuildCustomerPanels();

    BindEvents();
}

void TFvorka1::BuildStartPanel() {
    ui::Form& f = *Form;
    handheld_screen::FormBuilder b{f};
    PAN_BASLA = b.Pan(f, "PAN_BASLA", 0, 0, kPanelWidth, kPanelHeight, kLightGreen);
    ui::Panel& p = *PAN_BASLA;
    LTARIH = b.Lbl(p, "LTARIH", W("TARİH"), 6, 9, 60, kLabelHeight);
    etar = b.Ed(p, "etar", 72, 6, 100, kEditHeight, kLightYellow);
    LPLAS = b.Lbl(p, "LPLAS", W("PLASİYER"), 6, 37, 64, kLabelHeight);
    // Nothing chosen until the start-up reads the settings.
    CPLAS = b.Make<ui::ComboBox>(p, "CPLAS", 72, 34, 160, 22, kLightYellow);
    CPLAS->SetStyle(ui::ComboStyle::DropDown);
    {
        std::vector<std::string> items;
        for (int i = 1; i <= 20; ++i) items.push_back(text::PadLeft(std::to_string(i), 2, '0'));
        CPLAS->SetItems(items);
    }
    BUT_OK = b.Btn(p, "BUT_OK", "O. K.", 72, 64, 100, 30);
    BUT_CIKIS = b.Btn(p, "BUT_CIKIS", W("ÇIKIŞ"), 72, 98, 100, 28);
    BUT_YENIGUN = b.Btn(p, "BUT_YENIGUN", "Yenigun olus", 72, 130, 100, 24);
    LBILGI1 = b.Lbl(p, "LBILGI1", "VORKA  Satis Sistemleri", 6, 164, 230, kLabelHeight);
    LBILGI2 = b.Lbl(p, "LBILGI2", "Tel : 0212 000 00 00", 6, 182, 230, kLabelHeight);
    LBILGI3 = b.Lbl(p, "LBILGI3", "destek@vorka.example", 6, 200, 230, kLabelHeight);
    for (ui::Label* l : {LBILGI1, LBILGI2, LBILGI3}) Emphasize(*l, ui::clNavy);
    BUT_SERVIS = b.Btn(p, "BUT_SERVIS", W("SERVİS"), 72, 234, 100, 28);

    PAN_YENIGUN = b.Pan(p, "PAN_YENIGUN", 11, 55, 220, 150, kLightGreen);
    ui::Panel& yg = *PAN_YENIGUN;
    LYENIGUN1 = b.Lbl(yg, "LYENIGUN1", W("Hareket dosyası "), 10, 10, 200, kLabelHeight);
    LYENIGUN2 = b.Lbl(yg, "LYENIGUN2", W("Yenilensin mi  ...  ? "), 10, 30, 200, kLabelHeight);
    Emphasize(*LYENIGUN1, ui::clRed);
    Emphasize(*LYENIGUN2, ui::clRed);
    Plgun = b.Ed(yg, "Plgun", 60, 58, 100, kEditHeight, ui::clDefault);
    BUT_YG_HAYIR = b.Btn(yg, "BUT_YG_HAYIR", "HAYIR", 10, 100, 90, 34);
    BUT_YG_EVET = b.Btn(yg, "BUT_YG_EVET", "EVET", 120, 100, 90, 34);

    PAN_SERVIS_ONAY = b.Pan(p, "PAN_SERVIS_ONAY", 11, 55, 220, 150, kLightYellow);
    ui::Panel& so = *PAN_SERVIS_ONAY;
    LSERVIS_ONAY = b.Lbl(so, "LSERVIS_ONAY", "SERViS iSLEMi ?", 10, 20, 200, kLabelHeight);
    Emphasize(*LSERVIS_ONAY, ui::clRed);
    Plgun1 = b.Ed(so, "Plgun1", 60, 58, 100, kEditHeight, ui::clDefault);
    BUT_SO_HAYIR = b.Btn(so, "BUT_SO_HAYIR", "HAYIR", 10, 100, 90, 34);
    BUT_SO_EVET = b.Btn(so, "BUT_SO_EVET", "EVET", 120, 100, 90, 34);
}

void TFvorka1::BuildMenuPanel() {
    ui::Form& f = *Form;
    handheld_screen::FormBuilder b{f};
    PAN_MENU = b.Pan(f, "PAN_MENU", kPanelWidth, 0, kPanelWidth, kPanelHeight, kPaleGreen);
    ui::Panel& p = *PAN_MENU;
    BUT_SATIS = b.Btn(p, "BUT_SATIS", W("S   A   T   I   Ş"), 5, 5, 150, 34);
    BUT_MCIKIS = b.Btn(p, "BUT_MCIKIS", W("ÇIKIŞ"), 160, 5, 76, 34);
    BUT_TAHSILAT = b.Btn(p, "BUT_TAHSILAT", W(" T A H S İ L A T  "), 5, 43, 150, 34);
    BUT_TALEP = b.Btn(p, "BUT_TALEP", "TALEP", 160, 43, 76, 34);
    BUT_YENIMUS = b.Btn(p, "BUT_YENIMUS", W("YENİ MÜŞTERİ "), 5, 81, 150, 20);
    BUT_BAKIYE = b.Btn(p, "BUT_BAKIYE", "Bakiye Listesi", 5, 103, 150, 20);
    BUT_HESAP = b.Btn(p, "BUT_HESAP", "Hesap Durum", 5, 125, 150, 20);
    BUT_SATLISTE = b.Btn(p, "BUT_SATLISTE", W("SATIŞ  LİSTESİ"), 5, 147, 150, 20);
    BUT_TAHLISTE = b.Btn(p, "BUT_TAHLISTE", "Tahsilat Listesi", 5, 169, 150, 20);
    BUT_ENVANTER = b.Btn(p, "BUT_ENVANTER", "Envanter Listesi", 5, 191, 150, 20);
    // Empty until the start of the day writes the print options.
    Pfat = b.Lbl(p, "Pfat", "", 160, 149, 78, kLabelHeight);
    Pfiy = b.Lbl(p, "Pfiy", "", 160, 171, 78, kLabelHeight);
    Pls = b.Lbl(p, "Pls", "", 160, 193, 78, kLabelHeight);
    for (ui::Label* l : {Pfat, Pfiy, Pls}) Emphasize(*l, ui::clNavy);
    PlotTXT = b.Ed(p, "PlotTXT", 12, 125, 190, 20, ui::clDefault);
    LLOT = b.Lbl(p, "LLOT", "LOT", 206, 127, 30, kLabelHeight);
    LMBILGI = b.Lbl(p, "LMBILGI", "VORKA  Tel : 0212 000 00 00", 5, 245, 232, kLabelHeight);
    Emphasize(*LMBILGI, ui::clNavy);

    PAN_CIKIS = b.Pan(p, "PAN_CIKIS", 12, 28, 216, 120, kLightYellow);
    ui::Panel& c = *PAN_CIKIS;
    LCIKIS = b.Lbl(c, "LCIKIS", W("PROGRAMDAN  ÇIKIŞ  ?"), 10, 20, 200, kLabelHeight);
    Emphasize(*LCIKIS, ui::clNavy);
    BUT_CK_HAYIR = b.Btn(c, "BUT_CK_HAYIR", "HAYIR", 10, 70, 90, 34);
    BUT_CK_EVET = b.Btn(c, "BUT_CK_EVET", "EVET", 116, 70, 90, 34);
}

void TFvorka1::BuildServicePanel() {
    ui::Form& f = *Form;
    handheld_screen::FormBuilder b{f};
    PAN_SERVIS = b.Pan(f, "PAN_SERVIS", 2 * kPanelWidth, 0, kPanelWidth, kPanelHeight, kLightGreen);
    ui::Panel& p = *PAN_SERVIS;
    LSERVIS = b.Lbl(p, "LSERVIS", "Servis Parametre", 4, 2, 160, kLabelHeight);
    Emphasize(*LSERVIS, ui::clRed);
    LVERSIYON = b.Lbl(p, "LVERSIYON", "V3.1_885_20160611", 4, 18, 160, kLabelHeight);
    Emphasize(*LVERSIYON, kDarkRed);
    BUT_SCIKIS = b.Btn(p, "BUT_SCIKIS", W("ÇIKIŞ"), 176, 2, 62, 26);
    BUT_KAYDET = b.Btn(p, "BUT_KAYDET", "Kaydet", 176, 32, 62, 26);
    BUT_PRC = b.Btn(p, "BUT_PRC", "Pr_C", 176, 62, 62, 26);
    BUT_PRDEV = b.Btn(p, "BUT_PRDEV", "Pr_dev", 176, 92, 62, 26);
    BUT_ATT = b.Btn(p, "BUT_ATT", "Att", 176, 122, 62, 26);

    // A label and its edit for each setting of har.txt, made row by row down the panel (short flags share
    // a row); the edit of a name already made is a second control of that name.
    const std::span<const terminal::HarSetting> settings = terminal::HarSettings();
    settingEdits_.assign(settings.size(), nullptr);
    settingLabels_.assign(settings.size(), nullptr);
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (settings[i].caption) rows.push_back(i);
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t c) {
        return std::pair(settings[a].top, settings[a].left) < std::pair(settings[c].top, settings[c].left);
    });
    for (std::size_t i : rows) {
        const terminal::HarSetting& s = settings[i];
        const ui::Color color = s.shade == terminal::Shade::Switch ? kLightOrange
                                : s.shade == terminal::Shade::Name ? kLightGreen
                                                                   : kLightYellow;
        settingLabels_[i] = b.Lbl(p, s.labelName, s.caption, s.left, s.top + 3, 40, kLabelHeight);
        settingEdits_[i] = f.FindControl(s.editName)
                               ? b.Another<ui::Edit>(p, s.editName, s.left + 40, s.top, s.editWidth, 20, color)
                               : b.Ed(p, s.editName, s.left + 40, s.top, s.editWidth, 20, color);
    }
    LL = b.Lbl(p, "LL", "LL", 136, 149, 38, kLabelHeight);
    Emphasize(*LL, ui::clRed);
    LDEV = b.Lbl(p, "LDEV", "Dev", 2, 237, 40, kLabelHeight);
    Edev = b.Ed(p, "Edev", 42, 234, 130, 20, kLightGreen);
    MORNEK = b.Make<ui::Memo>(p, "MORNEK", 176, 152, 62, 112);
    MFATTIP = b.Make<ui::Memo>(p, "MFATTIP", 0, 27, kPanelWidth, kPanelHeight - 27);
    MFATTIP->SetReadOnly(true);
}

void TFvorka1::BindEvents() {
    // Start panel and confirmations.
    CPLAS->OnChange = [this](ui::Control&) {
        if (AYAR_HAZIR == 1) HAR_YAZ();
    };
    BUT_OK->OnClick = Call(this, &TFvorka1::GUN_BASLAT);
    // Without confirmation and without backup.
    BUT_CIKIS->OnClick = [this](ui::Control&) { Form->Close(); };
    BUT_YENIGUN->OnClick = [this](ui::Control&) {
        ONAY_MOD = 1;
        SORU_AC();
    };
    BUT_SERVIS->OnClick = [this](ui::Control&) {
        ONAY_MOD = 2;
        SORU_AC();
    };
    auto hayir = [this](ui::Control&) {
        SORU_KAPAT();
        CPLAS->SetFocus();
        CPLAS->SelectAll();
    };
    BUT_YG_HAYIR->OnClick = hayir;
    BUT_SO_HAYIR->OnClick = hayir;
    BUT_YG_EVET->OnClick = Call(this, &TFvorka1::YENI_GUN);
    BUT_SO_EVET->OnClick = Call(this, &TFvorka1::SERVIS_GIRIS);

    // Service panel.
    auto liste = [this](ui::Control&) {
        if (MFATTIP->Visible())
            FATTIP_LISTE_KAPAT();
        else
            FATTIP_LISTE_AC();
    };
    LSERVIS->OnClick = liste;
    LVERSIYON->OnClick = liste;
    // A tap on the Bak, Ksbf or Atla label opens the Ksbf edit or locks it again; locked, entering it
    // moves on to Bak.
    for (std::string Har::*label : {&Har::BAKSW, &Har::KSBF, &Har::ATLA})
        SettingLabel(label)->OnClick = Call(this, &TFvorka1::FSW_DEGISTIR);
    ui::Edit& ksbf = *SettingEdit(&Har::KSBF);
    ksbf.OnEnter = [this](ui::Control&) {
        if (FSW_MOD == 1) {
            LL->SetText("fsw");
        } else {
            SettingEdit(&Har::BAKSW)->SetFocus();
            SettingEdit(&Har::BAKSW)->SelectAll();
        }
    };
    ksbf.OnExit = [this](ui::Control&) { LL->SetText(""); };
    BUT_KAYDET->OnClick = Call(this, &TFvorka1::SERVIS_KAYDET);
    BUT_PRC->OnClick = Call(this, &TFvorka1::TEST_YAZ);
    BUT_PRDEV->OnClick = Call(this, &TFvorka1::DEV_YAZ);
    BUT_SCIKIS->OnClick = Call(this, &TFvorka1::SERVIS_CIKIS);
    BUT_ATT->OnClick = Call(this, &TFvorka1::ATT_GOSTER);

    // Menu panel.
    Pfat->OnClick = Call(this, &TFvorka1::PFAT_DEGISTIR);
    Pfiy->OnClick = Call(this, &TFvorka1::PFIY_DEGISTIR);
    Pls->OnClick = Call(this, &TFvorka1::PLTXT_DEGISTIR);
    BindMenuEvents();
}

void TFvorka1::SIP_AC() { handheld_screen::SIP_AC(); }

void TFvorka1::SIP_KAPAT() { handheld_screen::SIP_KAPAT(); }

void TFvorka1::Tell(const std::string& text) { ui::ShowMessage(text); }

std::string TFvorka1::DiskFullText(const std::string& files) { return ::DiskFullText(files); }

const DaySettings& TFvorka1::SettingsForForm() {
    AYAR.LOTTXT = text::Trim(PlotTXT->Text());
    AYAR.BELGE_YAZPORT = terminal::DocumentsPort(harOnDisk_);
    return AYAR;
}

LastCustomer TFvorka1::LastCustomerKept() const { return SON; }

void TFvorka1::KeepLastCustomer(const LastCustomer& son) { SON = son; }

void TFvorka1::TrimLayoutEdit() {
    ui::Edit& layout = *SettingEdit(&Har::FISTIP);
    layout.SetText(text::Trim(layout.Text()));
    if (layout.Text().empty()) layout.SetText("1");
}

int TFvorka1::LayoutNumber() const {
    std::string s = text::Trim(SettingEdit(&Har::FISTIP)->Text());
    if (s.empty()) s = "1";
    int n = 0;
    return text::TryStrToInt(s, n) ? n : 0;
}

int TFvorka1::SalesmanNumber() const {
    int n = 0;
    return text::TryStrToInt(text::Trim(text::Copy(text::Trim(CPLAS->Text()), 1, 2)), n) ? n : -1;
}
