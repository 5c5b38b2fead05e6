// The main window: building, start, menu buttons, access code, clock and leaving.
#include "desktop/forms/fvund1.h"

#include <algorithm>

#include "desktop/forms/firm_grid.h"
#include "desktop/forms/fvund2.h"
#include "desktop/forms/fvund3.h"
#include "desktop/forms/fvund7.h"
#include "desktop/settings/access_codes.h"
#include "platform/files/file_ops.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/memdata/table.h"
#include "platform/system/clock.h"
#include "platform/system/host.h"
#include "platform/text/datetime.h"
#include "platform/text/encoding.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/message.h"

using text::W;

TFvund1* Fvund1 = nullptr;

std::string TFvund1::ProgramTitle() { return W("DAĞITIM  PROGRAMI   -   MOBİL  İŞLEM"); }

namespace {

ui::Button& MenuButton(ui::Form& f, ui::Panel& p, const char* name, const std::string& caption, int top) {
    auto& b = f.Add<ui::Button>(p, name);
    b.SetBounds(10, top, 220, 40);
    b.SetCaption(caption);
    b.SetFontBold(true);
    return b;
}

ui::Label& AddLabel(ui::Form& f, ui::Control& parent, const char* name, const std::string& caption, int left,
                    int top, int width = 120) {
    auto& l = f.Add<ui::Label>(parent, name);
    l.SetBounds(left, top, width, 18);
    l.SetCaption(caption);
    return l;
}

}  // namespace

TFvund1::TFvund1() : ui::Form("Fvund1") {
    if (!Fvund1) Fvund1 = this;
    SetCaption(W("Qesp"));
    SetBounds(0, 0, 1024, 720);
    SetMaximized(true);
    DefineFirmFields(Tfir);
    BuildMenu();
    BuildPanels();
    OnShow = [this](ui::Form&) { FormShow(); };
    // As a form's creation handler: an error (an unreadable settings file) is shown and the window still
    // opens, rather than ending the program before its first window.
    ui::Dispatch([this] { FormCreate(); });
}

TFvund1::~TFvund1() {
    if (Fvund1 == this) Fvund1 = nullptr;
}

void TFvund1::BuildMenu() {
    BuildTitleBar(*this, W("Ç I K I Ş"), PANYENI, PCIKIS, LPJAD, LFIR);
    PCIKIS->OnClick = [this](ui::Control&) { PCIKISClick(); };
    LFIR->OnDblClick = [this](ui::Control&) { LFIRDblClick(); };

    KUT1 = &Add<ui::Panel>("KUT1");
    KUT1->SetBounds(0, 44, 240, 640);
    BUT_SQL = &MenuButton(*this, *KUT1, "BUT_SQL", "SQL komut, sorgu   ", 10);
    BUT_DISARIYA = &MenuButton(*this, *KUT1, "BUT_DISARIYA", W(" Dışarıya Bilgi ver   "), 60);
    BUT_ICERIYE = &MenuButton(*this, *KUT1, "BUT_ICERIYE", W(" Dışarıdan Bilgi al    "), 110);
    BUT_FIRMA = &MenuButton(*this, *KUT1, "BUT_FIRMA", W("Firma seçim            "), 160);
    BUT_PAR = &MenuButton(*this, *KUT1, "BUT_PAR", W(" Parametre Oluştur        "), 210);
    BUT_SQL->OnClick = [this](ui::Control&) { BUT_SQLClick(); };
    BUT_DISARIYA->OnClick = [this](ui::Control&) { BUT_DISARIYAClick(); };
    BUT_ICERIYE->OnClick = [this](ui::Control&) { BUT_ICERIYEClick(); };
    BUT_FIRMA->OnClick = [this](ui::Control&) { BUT_FIRMAClick(); };
    BUT_PAR->OnClick = [this](ui::Control&) { BUT_PARClick(); };

    L2 = &AddLabel(*this, *KUT1, "L2", "", 10, 270);
    L3 = &AddLabel(*this, *KUT1, "L3", "", 130, 270, 100);
    Lbir = &AddLabel(*this, *KUT1, "Lbir", "[ Birim ]", 10, 300, 220);
    Lbir->SetFontBold(true);
    Lbir->OnDblClick = [this](ui::Control&) { LbirDblClick(); };

    OSCEK1 = &Add<ui::RadioButton>(*KUT1, "OSCEK1");
    OSCEK1->SetBounds(10, 330, 100, 20);
    OSCEK1->SetCaption("WIN - CE");
    OSCEK1->OnClick = [this](ui::Control&) { OSCEK1Click(); };
    OSCEK2 = &Add<ui::RadioButton>(*KUT1, "OSCEK2");
    OSCEK2->SetBounds(10, 355, 100, 20);
    OSCEK2->SetCaption("ONDROID");
    OSCEK2->OnClick = [this](ui::Control&) { OSCEK2Click(); };
    BUT_OS = &Add<ui::Button>(*KUT1, "BUT_OS");
    BUT_OS->SetBounds(120, 330, 50, 45);
    BUT_OS->SetCaption("OS");
    BUT_OS->OnClick = [this](ui::Control&) { BUT_OSClick(); };
    LLos = &AddLabel(*this, *KUT1, "LLos", "", 10, 385, 220);
    LSOL = &AddLabel(*this, *KUT1, "LSOL", W("Yazıcı Soldan"), 10, 412, 100);
    ESOL = &Add<ui::Edit>(*KUT1, "ESOL");
    ESOL->SetBounds(120, 410, 50, 21);
}

void TFvund1::BuildPanels() {
    LIP = &AddLabel(*this, *this, "LIP", "", 250, 50, 300);

    Pyet = &Add<ui::Panel>("Pyet");
    Pyet->SetBounds(250, 80, 300, 50);
    AddLabel(*this, *Pyet, "Label_YETKI", W("YETKİ KODU"), 10, 16, 100);
    Eyet = &Add<ui::Edit>(*Pyet, "Eyet");
    Eyet->SetBounds(120, 12, 160, 24);
    Eyet->SetPasswordChar('*');
    Eyet->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { EyetKeyDown(key); };

    // The maker's panel; a double-click on it opens the printer test.
    pan8 = &Add<ui::Panel>("pan8");
    pan8->SetBounds(250, 600, 760, 80);
    AddLabel(*this, *pan8, "Label_FIRMA", W("Vorka Yazılım  -  Dağıtım ve Mobil Satış Çözümleri"), 10, 8, 500);
    AddLabel(*this, *pan8, "Label_TEL", W("Destek : destek@vorka.local"), 10, 30, 500);
    AddLabel(*this, *pan8, "Label_DB", W("Veri tabanı : MySQL / MariaDB"), 520, 8, 230);
    AddLabel(*this, *pan8, "Label_SURUM", W("Yapı : Q-2024.1"), 520, 30, 230);
    pan8->OnDblClick = [this](ui::Control&) { pan8DblClick(); };

    PANPRN = &Add<ui::Panel>("PANPRN");
    PANPRN->SetBounds(250, 520, 400, 70);
    BUT_PRINT = &Add<ui::Button>(*PANPRN, "BUT_PRINT");
    BUT_PRINT->SetBounds(10, 10, 100, 40);
    BUT_PRINT->SetCaption("PRINT");
    BUT_PRINT->OnClick = [this](ui::Control&) { BUT_PRINTClick(); };
    AddLabel(*this, *PANPRN, "Label_PORT", "Port", 130, 20, 40);
    ECOM = &Add<ui::Edit>(*PANPRN, "ECOM");
    ECOM->SetBounds(180, 16, 100, 24);
    // Hidden holders of the device settings while they are saved.
    const char* holders[] = {"EOS", "EPAR1", "EPAR2", "EPAR3", "EPAR4"};
    ui::Edit** targets[] = {&EOS, &EPAR1, &EPAR2, &EPAR3, &EPAR4};
    for (int i = 0; i < 5; ++i) {
        *targets[i] = &Add<ui::Edit>(*PANPRN, holders[i]);
        (*targets[i])->Hide();
    }

    EDUR = &Add<ui::Edit>("EDUR");
    EDUR->SetBounds(250, 690, 10, 10);
    EDUR->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { EDURKeyDown(key); };

    BuildFirmPanel();
    BuildDevicePanel();
    BuildUnitPanel();

    // Buttons without actions, kept hidden.
    PanBos = &Add<ui::Panel>("PanBos");
    PanBos->SetBounds(700, 50, 300, 50);
    int left = 4;
    for (const char* caption : {"f 6 - Ekran", "Kaydet", "YENİ", "DEĞİŞTİR"}) {
        auto& b = Add<ui::Button>(*PanBos, std::string("PanBos_") + std::to_string(left));
        b.SetBounds(left, 8, 70, 32);
        b.SetCaption(W(caption));
        left += 74;
    }

    Timer1 = &Add<ui::Timer>("Timer1");
    Timer1->OnTimer = [this](ui::Control&) { Timer1Timer(); };
}

void TFvund1::FormCreate() {
    PanBos->Hide();
    PANPRN->Hide();
    PanPAR->Hide();
    PanBIRIM->Hide();
    ESOL->SetText("0");
    ESOL->Hide();
    LSOL->Hide();
    BAS_DIZIN = files::StartDirText();
    BOLGESEL_AYARLAR();
    for (const char* dir : {"\\Vorka", "\\Vorka\\giden", "\\Vorka\\gelen"}) {
        if (!files::DirectoryExists(dir) && !files::CreateDir(dir))
            ui::ShowError(files::EInOutError::MessageFor(5) + "\n" + dir);
    }
    // The single-instance check (named mutex qespw) runs in the program start, before anything that can
    // fail (program.cpp).
    std::string ip = DetectHostIP();
    LIP->SetCaption(ip.empty() ? "..." : "Ip :  " + ip);
    Panfir->Hide();

    text::DateTime now = sys::Now();
    TARIH_AYRACI = text::DateToStr(now).find('.') != std::string::npos ? "." : "/";
    std::string sample = text::Trim(text::FormatFloat("###,###.##", 1234567890.12));
    long points = std::count(sample.begin(), sample.end(), '.');
    long commas = std::count(sample.begin(), sample.end(), ',');
    if (commas > points) BINLIK_AYRACI = ",";
    else if (points > commas) BINLIK_AYRACI = ".";
    YIL = now.Year;

    YETKI_KODLARI = desktop::ReadAccessCodes(desktop::kAccessCodeFile);
    Pyet->Hide();  // the access-code panel is closed at start
    OSX_OKU();
}

void TFvund1::FormShow() {
    Eyet->SetText("");
    Pyet->Hide();
    PENKAPAT();
    FIRMA_TABLO_KONTROL();
    FIRMA_OLUS();
    FIRMA_TABLO_OKU();
    AKTIF_OKU();
    EDUR->SetFocus();
}

void TFvund1::BOLGESEL_AYARLAR() {
    text::Settings() = text::DesktopSettings();
}

std::string TFvund1::DetectHostIP() { return sys::FirstIPv4().value_or(""); }

void TFvund1::BUT_DISARIYAClick() {
    OSX_YAZ();
    PanPAR->Hide();
    Pyet->Hide();
    PENKAPAT();
    {
        // Freed when it closes, also when it ended with an error.
        TFvund2 f(this);
        f.ShowModal();
    }
    EDUR->SetFocus();
}

void TFvund1::BUT_ICERIYEClick() {
    OSX_YAZ();
    PanPAR->Hide();
    Pyet->Hide();
    PENKAPAT();
    {
        // Freed when it closes, also when it ended with an error.
        TFvund3 f(this);
        f.ShowModal();
    }
    EDUR->SetFocus();
}

void TFvund1::BUT_SQLClick() {
    OSX_YAZ();
    PanPAR->Hide();
    Pyet->Hide();
    {
        TFvund7 f;
        f.ShowModal();
    }
    EDUR->SetFocus();
}

void TFvund1::BUT_FIRMAClick() {
    OSX_YAZ();
    Pyet->Hide();
    PanPAR->Hide();
    PENKAPAT();
    LFIRDblClick();
    EDUR->SetFocus();
}

void TFvund1::BUT_PARClick() {
    OSX_YAZ();
    PanPAR->Hide();
    if (Pyet->Visible()) {
        Pyet->Hide();
        EDUR->SetFocus();
        return;
    }
    Eyet->SetText("");
    Pyet->Show();
    Eyet->SetFocus();
}

void TFvund1::EyetKeyDown(int& key) {
    if (key != ui::VK_RETURN && key != ui::VK_F5) return;
    if (!desktop::AccessCodeAccepted(Eyet->Text(), YETKI_KODLARI)) return;
    // The import window writes its saved choices anew with their defaults the next time it opens.
    files::DeleteFile("Rparam.txt");
    ui::ShowMessage("PARAMETRE DOSYASI OLUSTURULDU. . . . . . . . .");
}

void TFvund1::Timer1Timer() {
    text::DateTime now = sys::Now();
    // The program's short date, dd.mm.yyyy, as its other dates are shown (not day/month/year without
    // leading zeros).
    L2->SetCaption(text::DateToStr(now));
    L3->SetCaption(text::TimeToStr(now));
    L2->Show();
    L3->Show();
}

void TFvund1::PCIKISClick() {
    if (Panfir->Visible() || PANPRN->Visible() || Pyet->Visible()) {
        PENKAPAT();
        PANPRN->Hide();
        Pyet->Hide();
        EDUR->SetFocus();
        return;
    }
    if (PanBIRIM->Visible()) {
        // Saved first: a field that is not a number stops here with the panel still open.
        BIRIM_YAZ();
        PENKAPAT();
        EDUR->SetFocus();
        return;
    }
    if (ui::MessageBox(W("PROGRAMDAN  ÇIKIYORSUNUZ  . . . . . . . . ?"),
                       W("PROGRAM   >>     Ç I K I S    . . . . . . ."), ui::Buttons::YesNo) != ui::Answer::Yes) {
        EDUR->SetFocus();
        return;
    }
    OSX_YAZ();
    Close();
}

void TFvund1::EDURKeyDown(int& key) {
    if (key == ui::VK_ESCAPE) PCIKISClick();
}
