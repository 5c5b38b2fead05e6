// The import window: its selection controls, the opening, the settings files Rparam.txt, Riade.txt and
// Rp2.txt, and the small handlers of its fields.
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "desktop/exchange/date_text.h"
#include "desktop/forms/fvund3.h"
#include "desktop/forms/run_screen.h"
#include "desktop/forms/window_parts.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/builder.h"
#include "platform/ui/message.h"

using text::W;

namespace {

void Complete(ui::Edit& e, const std::string& reference) {
    if (e.Text().empty()) e.SetText(reference);
    e.SetText(GUN_TAMAMLA(e.Text(), reference));  // a failure leaves the typed text
}

}  // namespace

TFvund3::TFvund3(ui::Form* owner) : ui::Form("Fvund3"), owner_(owner) {
    SetText(W("EL  TERMİNALİ nden   >>>    VERİ TRANSFERİ"));
    SetMaximized(true);
    SetBounds(0, 0, 1024, 720);
    BuildTitleBar();
    BuildChoices();
    BuildSwitches();
    StartTool = window_parts::WindowCopyRunner(*E1, COPY_LIMIT);
    BuildReview();
    FormCreate();
    OnShow = [this](ui::Form&) { FormShow(); };
    // A run waits with the window responsive; it must not be closed under the run.
    OnCloseQuery = [this](ui::Form&, bool& can_close) {
        if (running_) can_close = false;
    };
}

TFvund3::~TFvund3() = default;

void TFvund3::BuildTitleBar() {
    ui::Builder b(*this);
    PANYEN1 = b.Pan(*this, "PANYEN1", 0, 0, 1024, 60);
    PANYEN1->SetColor(ui::clNavy);
    PCIKIS = b.Btn(*PANYEN1, "PCIKIS", W("G E R İ"), 4, 4, 90, 50);
    PCIKIS->OnClick = [this](ui::Control&) { PCIKISClick(); };
    LPJAD = b.Lbl(*PANYEN1, "LPJAD", W("DAĞITIM  PROGRAMI   -   MOBİL  İŞLEM"), 104, 4, 400, 20);
    LPJAD->SetEnabled(false);
    LBASLIK = b.Lbl(*PANYEN1, "LBASLIK", W("EL  TERMİNALİ nden   >>>    VERİ TRANSFERİ"), 104, 30, 400, 20);
    LFIR = b.Lbl(*PANYEN1, "LFIR", "", 520, 4, 300, 20);
    LFIR->OnDblClick = [this](ui::Control&) { LFIRDblClick(); };
    Lkon = b.Lbl(*PANYEN1, "Lkon", "Kontrol - E", 830, 4, 90, 20);
    Lmsw = b.Lbl(*PANYEN1, "Lmsw", "Msw - [ H ]", 920, 4, 100, 20);
    Lmsw->OnDblClick = [this](ui::Control&) { LmswDblClick(); };
    const window_parts::AlSatGroup alsat = window_parts::AlSat(*this, *PANYEN1, 640, 24, 34, 8, 22, ALSAT);
    GALSAT = alsat.group;
    RALSAT1 = alsat.sale;
    RALSAT2 = alsat.purchase;
    RALSAT3 = alsat.request;
    window_parts::LightTitles(*PANYEN1);
}

// The column of dates, salesman, depot and switches, and the boxes of what a run does.
void TFvund3::BuildChoices() {
    ui::Builder b(*this);
    PANYEN2 = b.Pan(*this, "PANYEN2", 0, 64, 1024, 650);
    ui::Column col(b, *PANYEN2, 10, 120, 140, 300, 10);
    col.Caption("LMe1", W("İşlem tarihi"));
    Me1 = col.Ed("Me1");
    col.Caption("LMe1T", W("Talep tarihi"));
    Me1T = col.Ed("Me1T");
    col.Caption("LCPLAS", W("Plasiyer No "));
    CPLAS = col.Combo("CPLAS", {});
    CPLAS->OnChange = [this](ui::Control&) { CPLASChange(); };
    CPLAS->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { CPLASKeyDown(key); };
    col.Caption("LCdep", W("Depo No"));
    Cdep = col.Combo("Cdep", {});
    col.Caption("LCtar", W("Aktarma Tarihi "));
    Ctar = col.Combo("Ctar", {W("El  Terminalinden"), W("İşlem Tarihinden")});
    col.Caption("LCCAR", W("Cari"));
    CCAR = col.Combo("CCAR", {W("Hayır"), W("Evet"), ""});
    col.Caption("LCSTK", W("Stok"));
    CSTK = col.Combo("CSTK", {W("Hayır"), W("Evet")});
    col.Caption("LCaDep", W("Araç Depo"));
    CaDep = col.Combo("CaDep", {W("Hayır"), W("Evet"), ""});
    col.Caption("LClot", W("Lot"));
    Clot = col.Ed("Clot");

    RCK1 = b.Check(*PANYEN2, "RCK1", W("Dosya kopye"), 480, 10, 160, 24);
    RCK2 = b.Check(*PANYEN2, "RCK2", W("Veri Transfer"), 480, 40, 160, 24);
    RCK3 = b.Check(*PANYEN2, "RCK3", W("Yeni Müşteri"), 480, 70, 160, 24);
    RCK4 = b.Check(*PANYEN2, "RCK4", W("Talep"), 480, 100, 160, 24);
}

// The source of the file, the backup's name, the due dates, the direct mode, the run's button and its
// lines.
void TFvund3::BuildSwitches() {
    ui::Builder b(*this);
    GDB = b.Group(*PANYEN2, "GDB", "DataBase", 660, 10, 200, 110);
    Rdb1 = b.Radio(*GDB, "Rdb1", "Dbhar", 8, 20, 120, 24);
    Rdb2 = b.Radio(*GDB, "Rdb2", "Dbvorka", 8, 48, 120, 24);
    Rdb3 = b.Radio(*GDB, "Rdb3", "Yedek Dosya", 8, 76, 120, 24);
    Rdb1->OnClick = [this](ui::Control&) { Rdb1Click(); };
    Rdb2->OnClick = [this](ui::Control&) { Rdb2Click(); };
    Rdb3->OnClick = [this](ui::Control&) { Rdb3Click(); };
    Mdad = b.Ed(*PANYEN2, "Mdad", 660, 130, 200, 24);
    // The date edits complete what was typed when they are left; their keys move between them.
    Me1->OnExit = [this](ui::Control&) { Me1Exit(); };
    Me1T->OnExit = [this](ui::Control&) { Me1TExit(); };
    Mdad->OnExit = [this](ui::Control&) { MdadExit(); };
    Me1->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { Me1KeyDown(key); };
    Me1T->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { Me1TKeyDown(key); };
    Mdad->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { MdadKeyDown(key); };

    GVADE = b.Group(*PANYEN2, "GVADE", "Vade", 660, 170, 200, 48);
    RVVAR = b.Radio(*GVADE, "RVVAR", "Var", 8, 18, 120, 24);
    RVYOK = b.Radio(*GVADE, "RVYOK", "Yok", 100, 18, 90, 24);  // inside the 200-pixel group
    RVVAR->OnClick = [this](ui::Control&) { VADE_SW = 1; };
    RVYOK->OnClick = [this](ui::Control&) { VADE_SW = 0; };
    GDIRE = b.Group(*PANYEN2, "GDIRE", "Direkt", 660, 230, 200, 48);
    RDIRE = b.Radio(*GDIRE, "RDIRE", "E", 8, 18, 120, 24);
    RDIRH = b.Radio(*GDIRE, "RDIRH", "H", 100, 18, 90, 24);
    RDIRE->OnClick = [this](ui::Control&) { DIREKT = 1; };
    RDIRH->OnClick = [this](ui::Control&) { DIREKT = 0; };

    BUT_OS = b.Btn(*PANYEN2, "BUT_OS", "OS", 660, 290, 50, 30);
    Loss = b.Lbl(*PANYEN2, "Loss", "", 720, 296, 200, 20);
    Lbir = b.Lbl(*PANYEN2, "Lbir", "", 480, 140, 170, 20);
    BUT_ISLEM = b.Btn(*PANYEN2, "BUT_ISLEM", W(" İŞLEM       "), 480, 290, 160, 40);
    BUT_ISLEM->OnClick = [this](ui::Control&) { BUT_ISLEMClick(); };
    Lbek = b.Lbl(*PANYEN2, "Lbek", W("L ü t  f e n     B e k l e y i n i z ...."), 480, 350, 400, 24);
    Lbek->SetFontBold(true);
    E1 = b.Ed(*PANYEN2, "E1", 10, 580, 500, 24, true);
    E2 = b.Ed(*PANYEN2, "E2", 10, 610, 500, 24, true);
}

void TFvund3::BOLGESEL_AYARLAR() { text::Settings() = text::DesktopSettings(); }

void TFvund3::FormShow() {
    const MainWindowState a = MainState();
    ALSAT = 1;
    RALSAT1->SetChecked(true);
    VADE_SW = 0;
    RVYOK->SetChecked(true);
    DIREKT = 0;
    RDIRH->SetChecked(true);
    PLACES = {};
    PLACES.SURUCU = text::Copy(text::Trim(a.BAS_DIZIN), 1, 2);
    KONTROL_SW = 0;
    MSW_SW = 0;
    IADE_DEPO = 5;
    Lkon->Hide();

    if (a.CIHAZ_OS == 2) {
        Loss->SetText("[ ANDROID ]");
        PLACES.ANDROID_SURUCU = text::Trim(a.ECB2);
        PLACES.ANDROID_YER = text::Trim(a.EYER2);
        PLACES.UZANTI = ".s3d";
    } else {
        Loss->SetText("[  WIN - CE ]");
    }

    PanKon->Hide();
    E3->Hide();

    // Without the server the window cannot list salesmen or depots: it says so and closes, and leaves
    // the settings files as they were (a close before they were read must not overwrite them).
    try {
        ConnectFirm();
    } catch (const std::exception& e) {
        ui::Application::ShowException(e);
        PostClose();
        return;
    }

    if (!Param2_Oku()) {
        PostClose();
        return;
    }
    Iade2_Oku();
    (DIREKT == 1 ? RDIRE : RDIRH)->SetChecked(true);
    BOLGESEL_AYARLAR();

    FIRMA = desktop::ReadImportFirm(Mcn1(), a.AKTIF_BIRIM);
    if (FIRMA.MSW) MSW_SW = 1;
    Lmsw->SetText(MSW_SW == 1 ? "Msw - [ E ]" : "Msw - [ H ]");
    Cdep->ClearItems();
    Cdep->AddItem("xx - Karma");
    for (const desktop::TDepo& d : FIRMA.DEPO_TABLOSU) Cdep->AddItem(window_parts::DepotEntryText(d.FDPNO, d.FDPAD));

    // The salesman list; Plas.txt is rewritten only when the server has at least one salesman.
    const std::vector<std::string> lines = desktop::SalesmanList(Mcn1(), [](const std::string& name) { return name; });
    CPLAS->ClearItems();
    for (const std::string& s : lines) CPLAS->AddItem(s);
    const std::string plas = desktop::SalesmanListFile(PLACES.SURUCU);
    if (!lines.empty()) window_parts::WriteOrSay(plas, [&] { files::WriteLines(plas, lines); });

    for (ui::CheckBox* b : {RCK1, RCK2, RCK3, RCK4}) b->SetChecked(true);
    Rdb2->SetChecked(true);
    Rdb2Click();
    E1->Hide();
    E2->Hide();
    Lbek->Hide();

    if (!files::FileExists(desktop::kRparamFile)) PARAM_OLUS();
    PARAM_OKU();
    // Only now are the choices the exit writes back those the files held.
    settings_read_ = true;

    Clot->SetText("");
    const std::string today = text::FormatDateTime("dd.mm.yyyy", sys::Now(), text::DesktopSettings());
    ACILIS_TARIHI = today;
    Me1->SetText(today);
    Me1T->SetText(today);
    LFIR->SetText(a.LFIR);

    YEDEK.SON_DOSYAYI_BUL(PLACES.SURUCU, Me1->Text());
    Mdad->SetText(YEDEK.YEDEK_ADI1);
    CPLAS->SetFocus();
    if (CaDep->ItemIndex() == 1) PLASIYER_DEPO();

    window_parts::ShowActiveUnit(a, *Lbir, *Cdep, *Clot);
}

void TFvund3::ConnectFirm() { desktop::ConnectActiveFirm(MainState(), Mcn1()); }

void TFvund3::PCIKISClick() {
    if (running_) return;
    Mcn1().Disconnect();
    if (settings_read_) {
        PARAM_YAZ();
        Param2_Yaz();
        Iade2_Yaz();
    }
    Close();
}

void TFvund3::CPLASKeyDown(int& key) {
    if (key == ui::VK_ESCAPE) {
        key = 0;
        PCIKISClick();
    } else if (key == ui::VK_F5) {
        key = 0;
        BUT_ISLEMClick();
    }
}

void TFvund3::CPLASChange() {
    if (CaDep->ItemIndex() == 1) PLASIYER_DEPO();
}

// Salesman N's vehicle depot is depot N. A salesman without a depot entry leaves the depot as it is.
void TFvund3::PLASIYER_DEPO() {
    if (CPLAS->ItemIndex() < 0) return;
    const int entry = window_parts::DepotEntry(*Cdep, CPLAS->ItemIndex() + 1);
    if (entry > 0) Cdep->SetItemIndex(entry);
}

void TFvund3::Rdb1Click() {
    KAYNAK_SECIM = 1;
    ILK_DOSYA = "dbhar";
    IKINCI_DOSYA = "dbvorka";
}

void TFvund3::Rdb2Click() {
    KAYNAK_SECIM = 2;
    ILK_DOSYA = "dbvorka";
    IKINCI_DOSYA = "dbhar";
}

void TFvund3::Rdb3Click() {
    KAYNAK_SECIM = 3;
    ILK_DOSYA = "dbhar";
    IKINCI_DOSYA = "dbvorka";
    RCK1->SetChecked(false);
    RCK2->SetChecked(false);
}

void TFvund3::LFIRDblClick() {
    KONTROL_SW = KONTROL_SW == 1 ? 0 : 1;
    Lkon->SetVisible(KONTROL_SW == 1);
}

void TFvund3::LmswDblClick() {
    MSW_SW = MSW_SW == 1 ? 0 : 1;
    Lmsw->SetText(MSW_SW == 1 ? "Msw - [ E ]" : "Msw - [ H ]");
}

void TFvund3::PARAM_OLUS() { desktop::WriteRparam(desktop::kRparamFile, desktop::Rparam{}); }

void TFvund3::PARAM_YAZ() {
    desktop::Rparam p;
    p.CPLAS = CPLAS->ItemIndex();
    long long depot = 0;
    if (Cdep->ItemIndex() < 0)
        p.Cdep.kind = desktop::DepotChoice::Kind::Nothing;
    else if (Cdep->ItemIndex() > 0 && window_parts::DepotOfEntry(Cdep->Text(), depot))
        p.Cdep = {desktop::DepotChoice::Kind::Depot, depot};
    p.Ctar = Ctar->ItemIndex();
    p.CCAR = CCAR->ItemIndex();
    p.CSTK = CSTK->ItemIndex();
    desktop::WriteRparam(desktop::kRparamFile, p);
}

// A position outside its list (a hand-edited or stale file) takes the default instead of stopping the
// opening.
void TFvund3::PARAM_OKU() {
    const desktop::Rparam p = desktop::ReadRparam(desktop::kRparamFile);
    auto choose = [](ui::ComboBox& box, std::optional<long long> v, int def, bool nothingKept = false) {
        if (nothingKept && v == -1) {
            box.SetItemIndex(-1);  // nothing chosen, as saved
            return;
        }
        if (!v || *v < 0 || *v >= box.ItemCount()) v = def < box.ItemCount() ? def : -1;
        box.SetItemIndex(static_cast<int>(*v));
    };
    const desktop::Rparam defaults;
    choose(*CPLAS, p.CPLAS, 0, true);
    switch (p.Cdep.kind) {
    case desktop::DepotChoice::Kind::Nothing: Cdep->SetItemIndex(-1); break;
    case desktop::DepotChoice::Kind::Karma: choose(*Cdep, 0, 0); break;
    case desktop::DepotChoice::Kind::Depot: {
        // The entry showing the depot; a file of before held the position, which a value no depot has
        // is still taken for (once: the exit writes the number).
        const int entry = window_parts::DepotEntry(*Cdep, p.Cdep.number);
        choose(*Cdep, entry > 0 ? entry : p.Cdep.number, 0);
        break;
    }
    }
    choose(*Ctar, p.Ctar, static_cast<int>(*defaults.Ctar));
    choose(*CCAR, p.CCAR, static_cast<int>(*defaults.CCAR));
    choose(*CSTK, p.CSTK, static_cast<int>(*defaults.CSTK));
}

bool TFvund3::Param2_Oku() {
    const std::optional<desktop::Rp2> read = window_parts::OpenRp2();
    if (!read) return false;
    const desktop::Rp2& v = *read;
    CaDep->SetItemIndex(v.cadep < CaDep->ItemCount() ? v.cadep : 0);
    RP2_SATIR2 = v.caeksi;
    RP2_SATIR3 = v.ctip;
    DIREKT = v.direkt;
    return true;
}

void TFvund3::Param2_Yaz() { window_parts::SaveRp2({CaDep->ItemIndex(), RP2_SATIR2, RP2_SATIR3, DIREKT}); }

void TFvund3::Iade2_Oku() {
    if (!files::FileExists(desktop::kRiadeFile)) desktop::WriteRiade(desktop::kRiadeFile, desktop::kDefaultReturnDepot);
    IADE_DEPO = desktop::ReadRiade(desktop::kRiadeFile);
}

void TFvund3::Iade2_Yaz() { desktop::WriteRiade(desktop::kRiadeFile, IADE_DEPO); }

// The date edits, completed against the day the window was opened.
void TFvund3::Me1Exit() { Complete(*Me1, ACILIS_TARIHI); }
void TFvund3::Me1TExit() { Complete(*Me1T, ACILIS_TARIHI); }

void TFvund3::MdadExit() {
    Complete(*Me1, ACILIS_TARIHI);
    Mdad->SetText(text::Trim(Mdad->Text()));
}

void TFvund3::Me1KeyDown(int& key) {
    if (key == ui::VK_F1) Me1->SetText(Me1T->Text());
    if (key == ui::VK_RETURN || key == ui::VK_DOWN || key == ui::VK_F1) Me1T->SetFocus();
}

void TFvund3::Me1TKeyDown(int& key) {
    if (key == ui::VK_RETURN || key == ui::VK_DOWN) Mdad->SetFocus();
    if (key == ui::VK_F1) {
        Me1T->SetText(Me1->Text());
        Me1->SetFocus();
    }
}

void TFvund3::MdadKeyDown(int& key) {
    if (key == ui::VK_RETURN || key == ui::VK_DOWN) CPLAS->SetFocus();
}

TFvund3::MainWindowState TFvund3::MainState() const { return window_parts::ReadMainWindow(); }

mysql::Connection& TFvund3::Mcn1() const { return window_parts::DataModuleConnection(); }
