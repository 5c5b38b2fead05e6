// The import window: its selection controls, the opening, the settings files Rparam.txt, Riade.txt and
// Rp2.txt, and the small handlers of its fields.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund3.h"
#include "desktop/forms/run_screen.h"
#include "desktop/forms/window_parts.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/system/clock.h"
#include "platform/system/process.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/message.h"

using text::W;

namespace {

constexpr const char* kRparam = "Rparam.txt";
constexpr const char* kRiade = "Riade.txt";
constexpr int kMaxSalesmen = 60;

std::string TwoDigits(long long n) { return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

TFvund3::TFvund3(ui::Form* owner) : ui::Form("Fvund3"), owner_(owner) {
    DefineTables();
    BuildControls();
    StartTool = window_parts::WindowCopyRunner(*E1, COPY_LIMIT);
    BuildReview();
    LISTE_KUR();
    FormCreate();
    OnShow = [this](ui::Form&) { FormShow(); };
    // A run waits with the window responsive; it must not be closed under the run.
    OnCloseQuery = [this](ui::Form&, bool& can_close) {
        if (running_) can_close = false;
    };
}

TFvund3::~TFvund3() {
    Qm1.Close();
    Qm2.Close();
    Qm3.Close();
}

void TFvund3::BuildControls() {
    SetText(W("EL  TERMİNALİ nden   >>>    VERİ TRANSFERİ"));
    SetMaximized(true);
    SetBounds(0, 0, 1024, 720);

    PANYEN1 = &Add<ui::Panel>("PANYEN1");
    PANYEN1->SetBounds(0, 0, 1024, 60);
    PANYEN1->SetColor(ui::clNavy);
    PCIKIS = &Add<ui::Button>(*PANYEN1, "PCIKIS");
    PCIKIS->SetText(W("G E R İ"));
    PCIKIS->SetBounds(4, 4, 90, 50);
    PCIKIS->OnClick = [this](ui::Control&) { PCIKISClick(); };
    LPJAD = &Add<ui::Label>(*PANYEN1, "LPJAD");
    LPJAD->SetText(W("DAĞITIM  PROGRAMI   -   MOBİL  İŞLEM"));
    LPJAD->SetBounds(104, 4, 400, 20);
    LPJAD->SetEnabled(false);
    LBASLIK = &Add<ui::Label>(*PANYEN1, "LBASLIK");
    LBASLIK->SetText(W("EL  TERMİNALİ nden   >>>    VERİ TRANSFERİ"));
    LBASLIK->SetBounds(104, 30, 400, 20);
    LFIR = &Add<ui::Label>(*PANYEN1, "LFIR");
    LFIR->SetBounds(520, 4, 300, 20);
    LFIR->OnDblClick = [this](ui::Control&) { LFIRDblClick(); };
    Lkon = &Add<ui::Label>(*PANYEN1, "Lkon");
    Lkon->SetText("Kontrol - E");
    Lkon->SetBounds(830, 4, 90, 20);
    Lmsw = &Add<ui::Label>(*PANYEN1, "Lmsw");
    Lmsw->SetText("Msw - [ H ]");
    Lmsw->SetBounds(920, 4, 100, 20);
    Lmsw->OnDblClick = [this](ui::Control&) { LmswDblClick(); };
    const window_parts::AlSatGroup alsat = window_parts::AlSat(*this, *PANYEN1, 640, 24, 34, 8, 22, ALSAT);
    GALSAT = alsat.group;
    RALSAT1 = alsat.sale;
    RALSAT2 = alsat.purchase;
    RALSAT3 = alsat.request;
    window_parts::LightTitles(*PANYEN1);

    PANYEN2 = &Add<ui::Panel>("PANYEN2");
    PANYEN2->SetBounds(0, 64, 1024, 650);
    int y = 10;
    auto caption = [&](const std::string& name, const std::string& textUtf8) {
        auto& l = Add<ui::Label>(*PANYEN2, name);
        l.SetText(W(textUtf8));
        l.SetBounds(10, y + 4, 120, 20);
    };
    auto combo = [&](const std::string& name, std::vector<std::string> items) {
        auto& c = Add<ui::ComboBox>(*PANYEN2, name);
        c.SetStyle(ui::ComboStyle::DropDownList);
        for (auto& i : items) c.AddItem(W(i));
        c.SetBounds(140, y, 300, 24);
        y += 32;
        return &c;
    };
    auto edit = [&](const std::string& name) {
        auto& e = Add<ui::Edit>(*PANYEN2, name);
        e.SetBounds(140, y, 300, 24);
        y += 32;
        return &e;
    };
    caption("LMe1", "İşlem tarihi");
    Me1 = edit("Me1");
    caption("LMe1T", "Talep tarihi");
    Me1T = edit("Me1T");
    caption("LCPLAS", "Plasiyer No ");
    CPLAS = combo("CPLAS", {});
    CPLAS->OnChange = [this](ui::Control&) { CPLASChange(); };
    CPLAS->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { CPLASKeyDown(key); };
    caption("LCdep", "Depo No");
    Cdep = combo("Cdep", {});
    caption("LCtar", "Aktarma Tarihi ");
    Ctar = combo("Ctar", {"El  Terminalinden", "İşlem Tarihinden"});
    caption("LCCAR", "Cari");
    CCAR = combo("CCAR", {"Hayır", "Evet", ""});
    caption("LCSTK", "Stok");
    CSTK = combo("CSTK", {"Hayır", "Evet"});
    caption("LCaDep", "Araç Depo");
    CaDep = combo("CaDep", {"Hayır", "Evet", ""});
    caption("LClot", "Lot");
    Clot = edit("Clot");

    auto check = [&](ui::CheckBox*& box, const std::string& name, const char* textUtf8, int top) {
        box = &Add<ui::CheckBox>(*PANYEN2, name);
        box->SetText(W(textUtf8));
        box->SetBounds(480, top, 160, 24);
    };
    check(RCK1, "RCK1", "Dosya kopye", 10);
    check(RCK2, "RCK2", "Veri Transfer", 40);
    check(RCK3, "RCK3", "Yeni Müşteri", 70);
    check(RCK4, "RCK4", "Talep", 100);

    GDB = &Add<ui::GroupBox>(*PANYEN2, "GDB");
    GDB->SetText("DataBase");
    GDB->SetBounds(660, 10, 200, 110);
    auto radio = [&](ui::Control& parent, ui::RadioButton*& r, const std::string& name, const char* textUtf8,
                     int left, int top, int width = 120) {
        r = &Add<ui::RadioButton>(parent, name);
        r->SetText(W(textUtf8));
        r->SetBounds(left, top, width, 24);
    };
    radio(*GDB, Rdb1, "Rdb1", "Dbhar", 8, 20);
    radio(*GDB, Rdb2, "Rdb2", "Dbvorka", 8, 48);
    radio(*GDB, Rdb3, "Rdb3", "Yedek Dosya", 8, 76);
    Rdb1->OnClick = [this](ui::Control&) { Rdb1Click(); };
    Rdb2->OnClick = [this](ui::Control&) { Rdb2Click(); };
    Rdb3->OnClick = [this](ui::Control&) { Rdb3Click(); };
    Mdad = &Add<ui::Edit>(*PANYEN2, "Mdad");
    Mdad->SetBounds(660, 130, 200, 24);
    // The date edits complete what was typed when they are left; their keys move between them.
    Me1->OnExit = [this](ui::Control&) { Me1Exit(); };
    Me1T->OnExit = [this](ui::Control&) { Me1TExit(); };
    Mdad->OnExit = [this](ui::Control&) { MdadExit(); };
    Me1->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { Me1KeyDown(key); };
    Me1T->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { Me1TKeyDown(key); };
    Mdad->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { MdadKeyDown(key); };

    GVADE = &Add<ui::GroupBox>(*PANYEN2, "GVADE");
    GVADE->SetText("Vade");
    GVADE->SetBounds(660, 170, 200, 48);
    radio(*GVADE, RVVAR, "RVVAR", "Var", 8, 18);
    radio(*GVADE, RVYOK, "RVYOK", "Yok", 100, 18, 90);  // inside the 200-pixel group
    RVVAR->OnClick = [this](ui::Control&) { VADE_SW = 1; };
    RVYOK->OnClick = [this](ui::Control&) { VADE_SW = 0; };
    GDIRE = &Add<ui::GroupBox>(*PANYEN2, "GDIRE");
    GDIRE->SetText("Direkt");
    GDIRE->SetBounds(660, 230, 200, 48);
    radio(*GDIRE, RDIRE, "RDIRE", "E", 8, 18);
    radio(*GDIRE, RDIRH, "RDIRH", "H", 100, 18, 90);
    RDIRE->OnClick = [this](ui::Control&) { DIREKT = 1; };
    RDIRH->OnClick = [this](ui::Control&) { DIREKT = 0; };

    BUT_OS = &Add<ui::Button>(*PANYEN2, "BUT_OS");
    BUT_OS->SetText("OS");
    BUT_OS->SetBounds(660, 290, 50, 30);
    Loss = &Add<ui::Label>(*PANYEN2, "Loss");
    Loss->SetBounds(720, 296, 200, 20);
    Lbir = &Add<ui::Label>(*PANYEN2, "Lbir");
    Lbir->SetBounds(480, 140, 170, 20);
    BUT_ISLEM = &Add<ui::Button>(*PANYEN2, "BUT_ISLEM");
    BUT_ISLEM->SetText(W(" İŞLEM       "));
    BUT_ISLEM->SetBounds(480, 290, 160, 40);
    BUT_ISLEM->OnClick = [this](ui::Control&) { BUT_ISLEMClick(); };
    Lbek = &Add<ui::Label>(*PANYEN2, "Lbek");
    Lbek->SetText(W("L ü t  f e n     B e k l e y i n i z ...."));
    Lbek->SetBounds(480, 350, 400, 24);
    Lbek->SetFontBold(true);
    E1 = &Add<ui::Edit>(*PANYEN2, "E1");
    E1->SetBounds(10, 580, 500, 24);
    E1->SetReadOnly(true);
    E2 = &Add<ui::Edit>(*PANYEN2, "E2");
    E2->SetBounds(10, 610, 500, 24);
    E2->SetReadOnly(true);
    E3 = &Add<ui::Edit>("E3");
    E3->SetBounds(6, 37, 600, 24);
    E3->SetReadOnly(true);
    E3->Hide();
}

void TFvund3::BOLGESEL_AYARLAR() { text::Settings() = text::DesktopSettings(); }

void TFvund3::FormShow() {
    const MainWindowState a = Ana();
    ALSAT = 1;
    RALSAT1->SetChecked(true);
    VADE_SW = 0;
    RVYOK->SetChecked(true);
    DIREKT = 0;
    RDIRH->SetChecked(true);
    SURUCU = text::Copy(text::Trim(a.BAS_DIZIN), 1, 2);
    KONTROL_SW = 0;
    MSW_SW = 0;
    IADE_DEPO = 5;
    Lkon->Hide();
    BIRIM_SART.clear();
    BIRIM_SART_FIN.clear();
    if (a.AKTIF_BIRIM > 0) {
        const std::string unit = std::to_string(a.AKTIF_BIRIM);
        BIRIM_SART = " and (MBIRNO In (0," + unit + ")) ";
        BIRIM_SART_FIN = " and (FINBIRNO In (0," + unit + ")) ";
    }

    ANDROID_SURUCU.clear();
    ANDROID_YER.clear();
    UZANTI.clear();
    if (a.CIHAZ_OS == 2) {
        Loss->SetText("[ ANDROID ]");
        ANDROID_SURUCU = text::Trim(a.ECB2);
        ANDROID_YER = text::Trim(a.EYER2);
        UZANTI = ".s3d";
    } else {
        Loss->SetText("[  WIN - CE ]");
    }

    BOS_TARIH = text::FormatDateTime("yyyymmdd", text::EncodeDate(1899, 12, 31));
    PanKon->Hide();
    E3->Hide();

    // Without the server the window cannot list salesmen or depots: it says so and closes, and leaves
    // the settings files as they were (a close before they were read must not overwrite them).
    try {
        Baglan();
    } catch (const std::exception& e) {
        ui::Application::ShowException(e);
        PostClose();
        return;
    }

    Param2_Oku();
    Iade2_Oku();
    settings_read_ = true;
    (DIREKT == 1 ? RDIRE : RDIRH)->SetChecked(true);
    BOLGESEL_AYARLAR();

    Qm1.SetConnection(&Mcn1());
    Qm2.SetConnection(&Mcn1());
    Qm3.SetConnection(&Mcn1());
    DEPO_SAYISI = 0;
    if (Bul(Qm1, "Select * from PAR8_NUMARATOR where PRKEY=1")) {
        DEPO_SAYISI = static_cast<int>(Qm1.FieldByName("PRDEPADT").AsInteger());
        const long long f1 = Qm1.FieldByName("PRFATN1").AsInteger();
        const long long f2 = Qm1.FieldByName("PRFATN2").AsInteger();
        if (f1 == 5062 || f1 == 5063 || f2 == 5062 || f2 == 5063) MSW_SW = 1;
    }
    Qm1.Close();
    Lmsw->SetText(MSW_SW == 1 ? "Msw - [ E ]" : "Msw - [ H ]");

    DEPO_TABLOSU.clear();
    PRYIL = PRSTIL = 0;
    if (Bul(Qm1, "Select PRKEY,PRYIL,PRSTIL from PAR8_ANA where PRKEY=1")) {
        PRYIL = static_cast<int>(Qm1.FieldByName("PRYIL").AsInteger());
        PRSTIL = static_cast<int>(Qm1.FieldByName("PRSTIL").AsInteger());
    }
    Qm1.Close();

    // The depot table holds 150 entries; more depots than that are not listed.
    Qm1.SetSQL("Select * from FHDEPO where FDPAD<>\"\" order by FDPNO");
    Qm1.Open();
    Cdep->ClearItems();
    Cdep->AddItem("xx - Karma");
    for (Qm1.First(); !Qm1.Eof() && static_cast<int>(DEPO_TABLOSU.size()) < std::min(DEPO_SAYISI, kDepoTablosuBoyu);
         Qm1.Next()) {
        TDepo d;
        d.FDPNO = Qm1.FieldByName("FDPNO").AsInteger();
        d.FDPHESREF = Qm1.FieldByName("FDPHESREF").AsInteger();
        d.FDPAD = Qm1.FieldByName("FDPAD").AsString();
        d.FDPRMZ = Qm1.FieldByName("FDPRMZ").AsString();
        Cdep->AddItem(window_parts::DepotEntryText(d.FDPNO, d.FDPAD));
        DEPO_TABLOSU.push_back(d);
    }
    Qm1.Close();

    // The salesman list; Plas.txt is rewritten only when the server has at least one salesman.
    Qm1.SetSQL("Select * from PARAM_PLAS where SPAD<>\"\" order by SPINC");
    Qm1.Open();
    CPLAS->ClearItems();
    std::vector<std::string> lines;
    for (Qm1.First(); !Qm1.Eof() && static_cast<int>(lines.size()) < kMaxSalesmen; Qm1.Next()) {
        // A control character in a name would break the file's lines.
        const std::string entry = TwoDigits(static_cast<long long>(lines.size()) + 1) + " - " +
                                  files::LineText(text::Trim(Qm1.FieldByName("SPAD").AsString()));
        CPLAS->AddItem(entry);
        lines.push_back(entry);
    }
    Qm1.Close();
    if (!lines.empty()) files::WriteLines(SURUCU + "\\Vorka\\giden\\Plas.txt", lines);

    for (ui::CheckBox* b : {RCK1, RCK2, RCK3, RCK4}) b->SetChecked(true);
    Rdb2->SetChecked(true);
    Rdb2Click();
    E1->Hide();
    E2->Hide();
    Lbek->Hide();

    if (!files::FileExists(kRparam)) PARAM_OLUS();
    PARAM_OKU();

    Clot->SetText("");
    const std::string today = text::FormatDateTime("dd.mm.yyyy", sys::Now(), text::DesktopSettings());
    ACILIS_TARIHI = today;
    Me1->SetText(today);
    Me1T->SetText(today);
    LFIR->SetText(a.LFIR);

    SON_DOSYAYI_BUL();
    CPLAS->SetFocus();
    if (CaDep->ItemIndex() == 1) PLASIYER_DEPO();

    window_parts::ShowActiveUnit(a, *Lbir, *Cdep, *Clot);
}

void TFvund3::Baglan() { desktop::ConnectActiveFirm(Ana(), Mcn1()); }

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

// The depot is kept as the number its entry shows, "xx - Karma" as -2 and no choice as -1: a position
// would name another depot once the firm's depots change.
constexpr long long kKarma = -2;

void TFvund3::PARAM_OLUS() { files::WriteLines(kRparam, {"00 " + std::to_string(kKarma) + " 0 1 1"}); }

void TFvund3::PARAM_YAZ() {
    long long depot = Cdep->ItemIndex() < 0 ? -1 : kKarma;
    if (Cdep->ItemIndex() > 0 && !window_parts::DepotOfEntry(Cdep->Text(), depot)) depot = kKarma;
    files::WriteLines(kRparam, {TwoDigits(CPLAS->ItemIndex()) + " " + TwoDigits(depot) + " " +
                                std::to_string(Ctar->ItemIndex()) + " " + std::to_string(CCAR->ItemIndex()) +
                                " " + std::to_string(CSTK->ItemIndex())});
}

// The positions are read as blank-separated numbers, which is the fixed-column line as written and
// still holds when a depot position has three digits. A position outside its list (a hand-edited or
// stale file) takes the default instead of stopping the opening.
void TFvund3::PARAM_OKU() {
    const std::vector<std::string> lines = files::ReadLines(kRparam);
    std::vector<std::string> parts;
    if (!lines.empty()) {
        std::string cur;
        for (char c : lines[0]) {
            if (c == ' ' || c == '\t') {
                if (!cur.empty()) parts.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        if (!cur.empty()) parts.push_back(cur);
    }
    ui::ComboBox* boxes[] = {CPLAS, Cdep, Ctar, CCAR, CSTK};
    const int defaults[] = {0, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) {
        long long v = -2;
        if (i < static_cast<int>(parts.size()) && !text::TryStrToInt(parts[i], v)) v = -3;
        if (i == 1 && v != -1) {
            // The entry showing the depot; a file of before held the position, which a value no depot has
            // is still taken for (once: the exit writes the number).
            const int entry = window_parts::DepotEntry(*Cdep, v);
            v = entry > 0 ? entry : v == kKarma ? 0 : v;
        }
        const bool none = v == -1 && i < 2;  // nothing chosen
        if (!none && (v < 0 || v >= boxes[i]->ItemCount())) v = defaults[i] < boxes[i]->ItemCount() ? defaults[i] : -1;
        boxes[i]->SetItemIndex(static_cast<int>(v));
    }
}

void TFvund3::Param2_Oku() {
    const window_parts::Rp2 v = window_parts::ReadRp2();
    CaDep->SetItemIndex(v.cadep < CaDep->ItemCount() ? v.cadep : 0);
    RP2_SATIR2 = v.caeksi;
    RP2_SATIR3 = v.ctip;
    DIREKT = v.direkt;
}

void TFvund3::Param2_Yaz() { window_parts::WriteRp2({CaDep->ItemIndex(), RP2_SATIR2, RP2_SATIR3, DIREKT}); }

// A depot number is a whole number of 0 or more; anything else is the default depot 5.
void TFvund3::Iade2_Oku() {
    if (!files::FileExists(kRiade)) files::WriteLines(kRiade, {"5"});
    const std::vector<std::string> lines = files::ReadLines(kRiade);
    IADE_DEPO = window_parts::SettingNumber(lines.empty() ? "" : lines[0], 5, 0, std::numeric_limits<int>::max());
}

void TFvund3::Iade2_Yaz() { files::WriteLines(kRiade, {std::to_string(IADE_DEPO)}); }

void TFvund3::INX_ATAMA() {
    TIP1 = TIP2 = TIP3 = 120;
    HESAP_TIPI = 1;
    if (ALSAT == 2) {
        TIP1 = 20;
        TIP2 = 2;
        TIP3 = 20;
        HESAP_TIPI = 2;
    }
}

double TFvund3::TUTHES(const std::string& s) const {
    if (s.empty()) return 0;
    const char grouping = text::DesktopSettings().ThousandSeparator;
    std::string kept;
    for (char c : s) {
        if (c == grouping || c == ' ') continue;
        if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-') kept += c;
    }
    if (kept.empty()) return 0;
    return text::StrToFloat(kept, text::DesktopSettings());
}

void TFvund3::DEPO_BUL(const std::string& depo) {
    std::string no = text::Trim(depo);
    if (no.empty()) no = "0";
    BULUNAN_DEPO_NO.clear();
    BULUNAN_DEPO_ADI.clear();
    BULUNAN_DEPO_RMZ.clear();
    BULUNAN_DEPO_REF = 0;
    long long wanted = 0;
    if (!text::TryStrToInt(no, wanted)) return;
    const int n = std::min<int>(DEPO_SAYISI, static_cast<int>(DEPO_TABLOSU.size()));
    for (int i = 0; i < n; ++i) {
        const TDepo& d = DEPO_TABLOSU[i];
        if (d.FDPNO != wanted) continue;
        BULUNAN_DEPO_NO = std::to_string(d.FDPNO);
        BULUNAN_DEPO_ADI = d.FDPAD;
        BULUNAN_DEPO_REF = d.FDPHESREF;
        BULUNAN_DEPO_RMZ = d.FDPRMZ;
    }
}

TFvund3::MainWindowState TFvund3::Ana() const { return window_parts::ReadMainWindow(); }

mysql::Connection& TFvund3::Mcn1() const { return window_parts::DataModuleConnection(); }

bool TFvund3::Bul(mysql::Query& q, const std::string& sql) {
    q.Close();
    q.SetSQL(sql);
    q.Open();
    q.First();
    return !q.Eof();
}
