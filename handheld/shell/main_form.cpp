// Building the main form: panels, controls, initial texts and the events they are bound to.
#include <vector>

#include "handheld/day/day_messages.h"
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

ui::Panel& AddPanel(ui::Form& f, ui::Control& parent, const std::string& name, int left, int top, int w,
                    int h, ui::Color color) {
    ui::Panel& p = f.Add<ui::Panel>(parent, name);
    p.SetBounds(left, top, w, h);
    p.SetColor(color);
    p.SetText("");
    return p;
}

ui::Label& AddLabel(ui::Form& f, ui::Control& parent, const std::string& name, const std::string& caption,
                    int left, int top, int w, int h = 18) {
    ui::Label& l = f.Add<ui::Label>(parent, name);
    l.SetBounds(left, top, w, h);
    l.SetText(caption);
    return l;
}

void Emphasize(ui::Control& c, ui::Color color) {
    c.SetFontColor(color);
    c.SetFontBold(true);
}

// An edit starts empty: a setting nothing has written reads as no value of its reader's.
ui::Edit& AddEdit(ui::Form& f, ui::Control& parent, const std::string& name, int left, int top, int w,
                  int h = 22, ui::Color color = ui::clDefault) {
    ui::Edit& e = f.Add<ui::Edit>(parent, name);
    e.SetBounds(left, top, w, h);
    e.SetColor(color);
    return e;
}

ui::Edit& AddHidden(ui::Form& f, ui::Control& parent, const std::string& name) {
    ui::Edit& e = AddEdit(f, parent, name, 200, 250, 30, 18);
    e.Hide();
    return e;
}

ui::Button& AddButton(ui::Form& f, ui::Control& parent, const std::string& name, const std::string& caption,
                      int left, int top, int w, int h) {
    ui::Button& b = f.Add<ui::Button>(parent, name);
    b.SetBounds(left, top, w, h);
    b.SetText(caption);
    return b;
}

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

    BuildStartPanel();
    BuildMenuPanel();
    BuildServicePanel();

    // The builder lays the main panels side by side; the start-up moves each to (0, 0).
    PAN_BAKIYE = &AddPanel(f, f, "PAN_BAKIYE", 4 * kPanelWidth, 0, kPanelWidth, kPanelHeight, kPaleGreen);
    PAN_HESAP = &AddPanel(f, f, "PAN_HESAP", 5 * kPanelWidth, 0, kPanelWidth, kPanelHeight, kPaleGreen);
    PAN_MUSTERI = &AddPanel(f, f, "PAN_MUSTERI", 6 * kPanelWidth, 0, kPanelWidth, kPanelHeight, kLightGreen);
    BuildCustomerPanels();

    BindEvents();
}

void TFvorka1::BuildStartPanel() {
    ui::Form& f = *Form;
    ui::Panel& p = AddPanel(f, f, "PAN_BASLA", 0, 0, kPanelWidth, kPanelHeight, kLightGreen);
    PAN_BASLA = &p;
    LTARIH = &AddLabel(f, p, "LTARIH", W("TARİH"), 6, 9, 60);
    etar = &AddEdit(f, p, "etar", 72, 6, 100, 22, kLightYellow);
    LPLAS = &AddLabel(f, p, "LPLAS", W("PLASİYER"), 6, 37, 64);
    CPLAS = &f.Add<ui::ComboBox>(p, "CPLAS");
    CPLAS->SetBounds(72, 34, 160, 22);
    CPLAS->SetColor(kLightYellow);
    CPLAS->SetStyle(ui::ComboStyle::DropDown);
    {
        std::vector<std::string> items;
        for (int i = 1; i <= 20; ++i) items.push_back(text::PadLeft(std::to_string(i), 2, '0'));
        CPLAS->SetItems(items);
    }
    BUT_OK = &AddButton(f, p, "BUT_OK", "O. K.", 72, 64, 100, 30);
    BUT_CIKIS = &AddButton(f, p, "BUT_CIKIS", W("ÇIKIŞ"), 72, 98, 100, 28);
    BUT_YENIGUN = &AddButton(f, p, "BUT_YENIGUN", "Yenigun olus", 72, 130, 100, 24);
    LBILGI1 = &AddLabel(f, p, "LBILGI1", "VORKA  Satis Sistemleri", 6, 164, 230);
    LBILGI2 = &AddLabel(f, p, "LBILGI2", "Tel : 0212 000 00 00", 6, 182, 230);
    LBILGI3 = &AddLabel(f, p, "LBILGI3", "destek@vorka.example", 6, 200, 230);
    for (ui::Label* l : {LBILGI1, LBILGI2, LBILGI3}) Emphasize(*l, ui::clNavy);
    BUT_SERVIS = &AddButton(f, p, "BUT_SERVIS", W("SERVİS"), 72, 234, 100, 28);

    ui::Panel& yg = AddPanel(f, p, "PAN_YENIGUN", 11, 55, 220, 150, kLightGreen);
    PAN_YENIGUN = &yg;
    LYENIGUN1 = &AddLabel(f, yg, "LYENIGUN1", W("Hareket dosyası "), 10, 10, 200);
    LYENIGUN2 = &AddLabel(f, yg, "LYENIGUN2", W("Yenilensin mi  ...  ? "), 10, 30, 200);
    Emphasize(*LYENIGUN1, ui::clRed);
    Emphasize(*LYENIGUN2, ui::clRed);
    Plgun = &AddEdit(f, yg, "Plgun", 60, 58, 100);
    BUT_YG_HAYIR = &AddButton(f, yg, "BUT_YG_HAYIR", "HAYIR", 10, 100, 90, 34);
    BUT_YG_EVET = &AddButton(f, yg, "BUT_YG_EVET", "EVET", 120, 100, 90, 34);

    ui::Panel& so = AddPanel(f, p, "PAN_SERVIS_ONAY", 11, 55, 220, 150, kLightYellow);
    PAN_SERVIS_ONAY = &so;
    LSERVIS_ONAY = &AddLabel(f, so, "LSERVIS_ONAY", "SERViS iSLEMi ?", 10, 20, 200);
    Emphasize(*LSERVIS_ONAY, ui::clRed);
    Plgun1 = &AddEdit(f, so, "Plgun1", 60, 58, 100);
    BUT_SO_HAYIR = &AddButton(f, so, "BUT_SO_HAYIR", "HAYIR", 10, 100, 90, 34);
    BUT_SO_EVET = &AddButton(f, so, "BUT_SO_EVET", "EVET", 120, 100, 90, 34);
}

void TFvorka1::BuildMenuPanel() {
    ui::Form& f = *Form;
    ui::Panel& p = AddPanel(f, f, "PAN_MENU", kPanelWidth, 0, kPanelWidth, kPanelHeight, kPaleGreen);
    PAN_MENU = &p;
    BUT_SATIS = &AddButton(f, p, "BUT_SATIS", W("S   A   T   I   Ş"), 5, 5, 150, 34);
    BUT_MCIKIS = &AddButton(f, p, "BUT_MCIKIS", W("ÇIKIŞ"), 160, 5, 76, 34);
    BUT_TAHSILAT = &AddButton(f, p, "BUT_TAHSILAT", W(" T A H S İ L A T  "), 5, 43, 150, 34);
    BUT_TALEP = &AddButton(f, p, "BUT_TALEP", "TALEP", 160, 43, 76, 34);
    BUT_YENIMUS = &AddButton(f, p, "BUT_YENIMUS", W("YENİ MÜŞTERİ "), 5, 81, 150, 20);
    BUT_BAKIYE = &AddButton(f, p, "BUT_BAKIYE", "Bakiye Listesi", 5, 103, 150, 20);
    BUT_HESAP = &AddButton(f, p, "BUT_HESAP", "Hesap Durum", 5, 125, 150, 20);
    BUT_SATLISTE = &AddButton(f, p, "BUT_SATLISTE", W("SATIŞ  LİSTESİ"), 5, 147, 150, 20);
    BUT_TAHLISTE = &AddButton(f, p, "BUT_TAHLISTE", "Tahsilat Listesi", 5, 169, 150, 20);
    BUT_ENVANTER = &AddButton(f, p, "BUT_ENVANTER", "Envanter Listesi", 5, 191, 150, 20);
    // Empty until the start of the day writes the print options.
    Pfat = &AddLabel(f, p, "Pfat", "", 160, 149, 78);
    Pfiy = &AddLabel(f, p, "Pfiy", "", 160, 171, 78);
    Pls = &AddLabel(f, p, "Pls", "", 160, 193, 78);
    for (ui::Label* l : {Pfat, Pfiy, Pls}) Emphasize(*l, ui::clNavy);
    PlotTXT = &AddEdit(f, p, "PlotTXT", 12, 125, 190, 20);
    LLOT = &AddLabel(f, p, "LLOT", "LOT", 206, 127, 30);
    LMBILGI = &AddLabel(f, p, "LMBILGI", "VORKA  Tel : 0212 000 00 00", 5, 245, 232);
    Emphasize(*LMBILGI, ui::clNavy);
    PfatTxt = &AddHidden(f, p, "PfatTxt");
    PfiyTxt = &AddHidden(f, p, "PfiyTxt");
    Pltxt = &AddHidden(f, p, "Pltxt");

    ui::Panel& c = AddPanel(f, p, "PAN_CIKIS", 12, 28, 216, 120, kLightYellow);
    PAN_CIKIS = &c;
    LCIKIS = &AddLabel(f, c, "LCIKIS", W("PROGRAMDAN  ÇIKIŞ  ?"), 10, 20, 200);
    Emphasize(*LCIKIS, ui::clNavy);
    BUT_CK_HAYIR = &AddButton(f, c, "BUT_CK_HAYIR", "HAYIR", 10, 70, 90, 34);
    BUT_CK_EVET = &AddButton(f, c, "BUT_CK_EVET", "EVET", 116, 70, 90, 34);
}

void TFvorka1::BuildServicePanel() {
    ui::Form& f = *Form;
    ui::Panel& p = AddPanel(f, f, "PAN_SERVIS", 2 * kPanelWidth, 0, kPanelWidth, kPanelHeight, kLightGreen);
    PAN_SERVIS = &p;
    LSERVIS = &AddLabel(f, p, "LSERVIS", "Servis Parametre", 4, 2, 160);
    Emphasize(*LSERVIS, ui::clRed);
    LVERSIYON = &AddLabel(f, p, "LVERSIYON", "V3.1_885_20160611", 4, 18, 160);
    Emphasize(*LVERSIYON, kDarkRed);
    BUT_SCIKIS = &AddButton(f, p, "BUT_SCIKIS", W("ÇIKIŞ"), 176, 2, 62, 26);
    BUT_KAYDET = &AddButton(f, p, "BUT_KAYDET", "Kaydet", 176, 32, 62, 26);
    BUT_PRC = &AddButton(f, p, "BUT_PRC", "Pr_C", 176, 62, 62, 26);
    BUT_PRDEV = &AddButton(f, p, "BUT_PRDEV", "Pr_dev", 176, 92, 62, 26);
    BUT_ATT = &AddButton(f, p, "BUT_ATT", "Att", 176, 122, 62, 26);

    // Rows of label and edit; short flags share a row.
    auto row = [&](ui::Label*& label, const std::string& lname, const std::string& caption, ui::Edit*& edit,
                   const std::string& ename, int left, int top, int w, ui::Color color) {
        label = &AddLabel(f, p, lname, caption, left, top + 3, 40);
        edit = &AddEdit(f, p, ename, left + 40, top, w, 20, color);
    };
    row(LCOM, "LCOM", "Com", Ecom, "Ecom", 2, 36, 70, kLightYellow);
    row(LBAK, "LBAK", "Bak", Ebakx, "Ebakx", 2, 58, 40, kLightOrange);
    row(LATLA, "LATLA", "Atla", Eat, "Eat", 86, 58, 40, kLightOrange);
    row(LFATTIP, "LFATTIP", "FatTip", Efrno, "Efrno", 2, 80, 40, kLightYellow);
    row(LKDV, "LKDV", "Kdv", Ekdv, "Ekdv", 86, 80, 40, kLightOrange);
    row(LEFATNO, "LEFATNO", "Efat No", Efatn, "Efatn", 2, 102, 90, kLightYellow);
    row(LKSBF, "LKSBF", "Ksbf", Efiy, "Efiy", 2, 124, 40, kLightOrange);
    row(LEKSI, "LEKSI", "Eksi", Eeksi, "Ekdv", 86, 124, 40, kLightOrange);
    row(LIRS, "LIRS", W("İrs"), Eirsno, "Eirsno", 2, 146, 90, kLightYellow);
    LL = &AddLabel(f, p, "LL", "LL", 136, 149, 38);
    Emphasize(*LL, ui::clRed);
    row(LTAPDK, "LTAPDK", "Tapdk", Etapdk, "Etapdk", 2, 168, 130, kLightYellow);
    row(LPLAKA, "LPLAKA", "Plaka", EPLK, "EPLK", 2, 190, 130, kLightYellow);
    row(LISIM, "LISIM", "Isim", EIP, "EIP", 2, 212, 130, kLightGreen);
    row(LDEV, "LDEV", "Dev", Edev, "Edev", 2, 234, 130, kLightGreen);
    MORNEK = &f.Add<ui::Memo>(p, "MORNEK");
    MORNEK->SetBounds(176, 152, 62, 112);
    MFATTIP = &f.Add<ui::Memo>(p, "MFATTIP");
    MFATTIP->SetBounds(0, 27, kPanelWidth, kPanelHeight - 27);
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
    LBAK->OnClick = Call(this, &TFvorka1::FSW_DEGISTIR);
    LKSBF->OnClick = Call(this, &TFvorka1::FSW_DEGISTIR);
    LATLA->OnClick = Call(this, &TFvorka1::FSW_DEGISTIR);
    Efiy->OnEnter = [this](ui::Control&) {
        if (FSW_MOD == 1) {
            LL->SetText("fsw");
        } else {
            Ebakx->SetFocus();
            Ebakx->SelectAll();
        }
    };
    Efiy->OnExit = [this](ui::Control&) { LL->SetText(""); };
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

void TFvorka1::Mesaj(const std::string& text) { ui::ShowMessage(text); }

std::string TFvorka1::DiskFullText(const std::string& files) { return ::DiskFullText(files); }

const TGunAyarlari& TFvorka1::AYAR_DOLDUR() {
    using text::Trim;
    auto number = [](const std::string& s) {
        int v = 0;
        return text::TryStrToInt(Trim(s), v) ? v : 0;
    };
    TGunAyarlari& a = AYAR;
    a.BTAR = etar->Text();
    a.PLASKOD = text::Copy(CPLAS->Text(), 1, 2);
    a.FISTIP = FisTipi();
    a.DOSYAYA = number(Pltxt->Text());
    a.YAZPORT = Trim(Ecom->Text());
    a.IRSNO = Trim(Eirsno->Text());
    a.EIP = Trim(EIP->Text());
    a.BAKSW = Trim(Ebakx->Text());
    a.PFAT = Trim(PfatTxt->Text());
    a.PFIY = PfiyTxt->Text();
    a.TAPDK = Trim(Etapdk->Text());
    a.PLAKA = Trim(EPLK->Text());
    a.KDVSW = Trim(Ekdv->Text());
    a.KSBF = Trim(Efiy->Text());
    a.EKSI = Trim(Eeksi->Text());
    a.EFATNO = Trim(Efatn->Text());
    a.ATLA = Trim(Eat->Text());
    a.LOTTXT = Trim(PlotTXT->Text());
    return a;
}

TSonMusteri TFvorka1::SON_OKU() const { return SON; }

void TFvorka1::SON_YAZ(const TSonMusteri& son) { SON = son; }

int TFvorka1::FisTipi() const {
    std::string s = text::Trim(Efrno->Text());
    if (s.empty()) s = "1";
    int n = 0;
    return text::TryStrToInt(s, n) ? n : 0;
}

int TFvorka1::PlasNo() const {
    int n = 0;
    return text::TryStrToInt(text::Trim(text::Copy(text::Trim(CPLAS->Text()), 1, 2)), n) ? n : -1;
}
