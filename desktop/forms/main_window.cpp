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
#include "platform/ui/builder.h"
#include "platform/ui/message.h"

using text::W;

TFvund1* Fvund1 = nullptr;

std::string TFvund1::ProgramTitle() { return W("DAĞITIM  PROGRAMI   -   MOBİL  İŞLEM"); }

TFvund1::TFvund1() : ui::Form("Fvund1") {
    if (!Fvund1) Fvund1 = this;
    SetCaption(W("Qesp"));
    SetBounds(0, 0, 1024, 720);
    SetMaximized(true);
    DefineFirmFields(Tfir);
    BuildMenu();
    BuildPanels();
    OnShow = [this](ui::Form&) { FormShow(); };
    OnCloseBox = [this](ui::Form&) { CloseBoxClick(); };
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

    ui::Builder b(*this);
    KUT1 = b.Pan(*this, "KUT1", 0, 44, 240, 640);
    auto menu = [&](const char* name, const std::string& caption, int top) {
        ui::Button* button = b.Btn(*KUT1, name, caption, 10, top, 220, 40);
        button->SetFontBold(true);
        return button;
    };
    BUT_SQL = menu("BUT_SQL", "SQL komut, sorgu   ", 10);
    BUT_DISARIYA = menu("BUT_DISARIYA", W(" Dışarıya Bilgi ver   "), 60);
    BUT_ICERIYE = menu("BUT_ICERIYE", W(" Dışarıdan Bilgi al    "), 110);
    BUT_FIRMA = menu("BUT_FIRMA", W("Firma seçim            "), 160);
    BUT_PAR = menu("BUT_PAR", W(" Parametre Oluştur        "), 210);
    BUT_SQL->OnClick = [this](ui::Control&) { BUT_SQLClick(); };
    BUT_DISARIYA->OnClick = [this](ui::Control&) { BUT_DISARIYAClick(); };
    BUT_ICERIYE->OnClick = [this](ui::Control&) { BUT_ICERIYEClick(); };
    BUT_FIRMA->OnClick = [this](ui::Control&) { BUT_FIRMAClick(); };
    BUT_PAR->OnClick = [this](ui::Control&) { BUT_PARClick(); };

    L2 = b.Lbl(*KUT1, "L2", "", 10, 270, 120, 18);
    L3 = b.Lbl(*KUT1, "L3", "", 130, 270, 100, 18);
    Lbir = b.Lbl(*KUT1, "Lbir", "[ Birim ]", 10, 300, 220, 18);
    Lbir->SetFontBold(true);
    Lbir->OnDblClick = [this](ui::Control&) { LbirDblClick(); };

    OSCEK1 = b.Radio(*KUT1, "OSCEK1", "WIN - CE", 10, 330, 100, 20);
    OSCEK1->OnClick = [this](ui::Control&) { OSCEK1Click(); };
    OSCEK2 = b.Radio(*KUT1, "OSCEK2", "ONDROID", 10, 355, 100, 20);
    OSCEK2->OnClick = [this](ui::Control&) { OSCEK2Click(); };
    BUT_OS = b.Btn(*KUT1, "BUT_OS", "OS", 120, 330, 50, 45);
    BUT_OS->OnClick = [this](ui::Control&) { BUT_OSClick(); };
    LLos = b.Lbl(*KUT1, "LLos", "", 10, 385, 220, 18);
    LSOL = b.Lbl(*KUT1, "LSOL", W("Yazıcı Soldan"), 10, 412, 100, 18);
    ESOL = b.Ed(*KUT1, "ESOL", 120, 410, 50, 21);
}

void TFvund1::BuildPanels() {
    ui::Builder b(*this);
    LIP = b.Lbl(*this, "LIP", "", 250, 50, 300, 18);

    Pyet = b.Pan(*this, "Pyet", 250, 80, 300, 50);
    b.Lbl(*Pyet, "Label_YETKI", W("YETKİ KODU"), 10, 16, 100, 18);
    Eyet = b.Ed(*Pyet, "Eyet", 120, 12, 160, 24);
    Eyet->SetPasswordChar('*');
    Eyet->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { EyetKeyDown(key); };

    // The maker's panel; a double-click on it opens the printer test.
    pan8 = b.Pan(*this, "pan8", 250, 600, 760, 80);
    b.Lbl(*pan8, "Label_FIRMA", W("Vorka Yazılım  -  Dağıtım ve Mobil Satış Çözümleri"), 10, 8, 500, 18);
    b.Lbl(*pan8, "Label_TEL", W("Destek : destek@vorka.local"), 10, 30, 500, 18);
    b.Lbl(*pan8, "Label_DB", W("Veri tabanı : MySQL / MariaDB"), 520, 8, 230, 18);
    b.Lbl(*pan8, "Label_SURUM", W("Yapı : Q-2024.1"), 520, 30, 230, 18);
    pan8->OnDblClick = [this](ui::Control&) { pan8DblClick(); };

    PANPRN = b.Pan(*this, "PANPRN", 250, 520, 400, 70);
    BUT_PRINT = b.Btn(*PANPRN, "BUT_PRINT", "PRINT", 10, 10, 100, 40);
    BUT_PRINT->OnClick = [this](ui::Control&) { BUT_PRINTClick(); };
    b.Lbl(*PANPRN, "Label_PORT", "Port", 130, 20, 40, 18);
    ECOM = b.Ed(*PANPRN, "ECOM", 180, 16, 100, 24);
    // Hidden holders of the device settings while they are saved.
    const char* holders[] = {"EOS", "EPAR1", "EPAR2", "EPAR3", "EPAR4"};
    ui::Edit** targets[] = {&EOS, &EPAR1, &EPAR2, &EPAR3, &EPAR4};
    for (int i = 0; i < 5; ++i) {
        *targets[i] = &Add<ui::Edit>(*PANPRN, holders[i]);
        (*targets[i])->Hide();
    }

    // The focus holder lies under the first menu button: holding the focus, it shows as no empty box.
    EDUR = b.Ed(*KUT1, "EDUR", 110, 25, 10, 10);
    EDUR->SendToBack();
    EDUR->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { EDURKeyDown(key); };

    BuildFirmPanel();
    BuildDevicePanel();
    BuildUnitPanel();

    // Buttons without actions, kept hidden.
    PanBos = b.Pan(*this, "PanBos", 700, 50, 300, 50);
    int left = 4;
    for (const char* caption : {"f 6 - Ekran", "Kaydet", "YENİ", "DEĞİŞTİR"}) {
        b.Btn(*PanBos, std::string("PanBos_") + std::to_string(left), W(caption), left, 8, 70, 32);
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

void TFvund1::CloseBoxClick() {
    if (Panfir->Visible() || PANPRN->Visible() || Pyet->Visible() || PanBIRIM->Visible()) {
        PCIKISClick();
        if (PanBIRIM->Visible()) return;  // the unit's fields were refused: the panel stays open
    }
    PCIKISClick();
}

void TFvund1::EDURKeyDown(int& key) {
    if (key == ui::VK_ESCAPE) PCIKISClick();
}
