// The export window: its controls, the lists it fills when it opens, Plas.txt, Rp2.txt and the
// small handlers of its fields and panels.
#include <algorithm>

#include "desktop/forms/fvund2.h"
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

// The route and group names: first letter upper case, the rest lower case, A to Z only.
std::string Capitalized(const std::string& s) {
    std::string out = text::LowerCase(s);
    if (!out.empty()) out = text::UpperCase(out.substr(0, 1)) + out.substr(1);
    return out;
}

std::string TwoDigits(long long n) { return text::Format("%.2d", n); }

const char* const kSwitchFiles[] = {"Plas.txt", "Plasiyer.txt", "Genel.txt", "Plasgen.txt"};
constexpr int kMaxSalesmen = 60;

}  // namespace

TFvund2::TFvund2(ui::Form* owner) : ui::Form("Fvund2"), owner_(owner) {
    BuildControls();
    StartTool = desktop::WindowCopyRunner(*E1, COPY_LIMIT);
    OnShow = [this](ui::Form&) { FormShow(); };
    // A run waits with the window responsive; it must not be closed under the run.
    OnCloseQuery = [this](ui::Form&, bool& can_close) {
        if (running_) can_close = false;
    };
}

TFvund2::~TFvund2() = default;

void TFvund2::BuildControls() {
    SetText(W("SERVER dan   >>     EL  TERMİNALİ ne  VERİ TRANSFERİ"));
    SetMaximized(true);
    SetBounds(0, 0, 1024, 720);

    PANUST = &Add<ui::Panel>("PANUST");
    PANUST->SetBounds(0, 0, 1024, 60);
    PANUST->SetColor(ui::clNavy);
    PCIKIS = &Add<ui::Button>(*PANUST, "PCIKIS");
    PCIKIS->SetText(W("G E R İ"));
    PCIKIS->SetBounds(4, 4, 90, 50);
    PCIKIS->OnClick = [this](ui::Control&) { PCIKISClick(); };
    LPJAD = &Add<ui::Label>(*PANUST, "LPJAD");
    LPJAD->SetText(W("DAĞITIM  PROGRAMI   -   MOBİL  İŞLEM"));
    LPJAD->SetBounds(104, 4, 400, 20);
    LBASLIK = &Add<ui::Label>(*PANUST, "LBASLIK");
    LBASLIK->SetText(W("SERVER dan   >>     EL  TERMİNALİ ne  VERİ TRANSFERİ"));
    LBASLIK->SetBounds(104, 30, 400, 20);
    LFIR = &Add<ui::Label>(*PANUST, "LFIR");
    LFIR->SetBounds(520, 4, 300, 20);
    BUT_ISLEM = &Add<ui::Button>(*PANUST, "BUT_ISLEM");
    BUT_ISLEM->SetText(W(" İŞLEM"));
    BUT_ISLEM->SetBounds(520, 28, 110, 28);
    BUT_ISLEM->OnClick = [this](ui::Control&) { BUT_ISLEMClick(); };
    GKON = &Add<ui::GroupBox>(*PANUST, "GKON");
    GKON->SetText("Kontrol");
    GKON->SetBounds(640, 2, 110, 54);
    RKON2 = &Add<ui::RadioButton>(*GKON, "RKON2");
    RKON2->SetText("E");
    RKON2->SetBounds(8, 20, 40, 24);
    RKON2->OnClick = [this](ui::Control&) { KONTROL = 1; };
    RKON1 = &Add<ui::RadioButton>(*GKON, "RKON1");
    RKON1->SetText("H");
    RKON1->SetBounds(56, 20, 40, 24);
    RKON1->OnClick = [this](ui::Control&) { KONTROL = 0; };
    const window_parts::AlSatGroup alsat = window_parts::AlSat(*this, *PANUST, 760, 2, 54, 20, 24, ALSAT);
    GALSAT = alsat.group;
    RALSAT1 = alsat.sale;
    RALSAT2 = alsat.purchase;
    RALSAT3 = alsat.request;
    window_parts::LightTitles(*PANUST);

    PANANA = &Add<ui::Panel>("PANANA");
    PANANA->SetBounds(0, 64, 1024, 650);
    int y = 10;
    auto caption = [&](const std::string& name, const std::string& textUtf8) {
        auto& l = Add<ui::Label>(*PANANA, name);
        l.SetText(W(textUtf8));
        l.SetBounds(10, y + 4, 120, 20);
    };
    auto combo = [&](const std::string& name, std::vector<std::string> items, ui::ComboStyle style) {
        auto& c = Add<ui::ComboBox>(*PANANA, name);
        c.SetStyle(style);
        for (auto& i : items) c.AddItem(W(i));
        c.SetBounds(140, y, 300, 24);
        y += 32;
        return &c;
    };
    auto edit = [&](const std::string& name) {
        auto& e = Add<ui::Edit>(*PANANA, name);
        e.SetBounds(140, y, 300, 24);
        y += 32;
        return &e;
    };
    caption("LCPLAS", "Plasiyer No ");
    CPLAS = combo("CPLAS", {}, ui::ComboStyle::DropDownList);
    caption("LCdep", "Depo No");
    Cdep = combo("Cdep", {}, ui::ComboStyle::DropDownList);
    caption("LEGUR", "Ürün Grubu");
    EGUR = edit("EGUR");
    caption("LCTIP", "Müşteri Tipi");
    CTIP = combo("CTIP", {"Plasiyere ait", "İşaretli RUT lar", "Tüm müşteriler"}, ui::ComboStyle::DropDownList);
    caption("LERUT", "RUT ");
    ERUT = edit("ERUT");
    caption("LEUGUN", "Uğrak");
    EUGUN = edit("EUGUN");
    caption("LCyuk", "Yük No");
    Cyuk = combo("Cyuk", {"01", "02", "03", "04", "05", "06"}, ui::ComboStyle::DropDown);

    GBILSW = &Add<ui::GroupBox>(*PANANA, "GBILSW");
    GBILSW->SetText(W("Bilgi Türü"));
    GBILSW->SetBounds(140, y, 300, 48);
    RBILSW1 = &Add<ui::RadioButton>(*GBILSW, "RBILSW1");
    RBILSW1->SetText(W("Tüm"));
    RBILSW1->SetBounds(8, 18, 80, 24);
    RBILSW1->OnClick = [this](ui::Control&) { BILSW = 1; };
    RBILSW2 = &Add<ui::RadioButton>(*GBILSW, "RBILSW2");
    RBILSW2->SetText("Depo");
    RBILSW2->SetBounds(100, 18, 80, 24);
    RBILSW2->OnClick = [this](ui::Control&) { BILSW = 2; };
    y += 56;
    Me1 = edit("Me1");
    Me1->SetReadOnly(true);
    Loss = &Add<ui::Label>(*PANANA, "Loss");
    Loss->SetBounds(460, 10, 200, 20);
    caption("LCaDep", "Araç Depo");
    CaDep = combo("CaDep", {"H", "E"}, ui::ComboStyle::DropDownList);
    caption("LCaEksi", "Depo(-)");
    CaEksi = combo("CaEksi", {"H", "E"}, ui::ComboStyle::DropDownList);
    GDIRE = &Add<ui::GroupBox>(*PANANA, "GDIRE");
    GDIRE->SetText("Direkt");
    GDIRE->SetBounds(140, y, 300, 48);
    RDIRE = &Add<ui::RadioButton>(*GDIRE, "RDIRE");
    RDIRE->SetText("E");
    RDIRE->SetBounds(8, 18, 60, 24);
    RDIRE->OnClick = [this](ui::Control&) { DIREKT = 1; };
    RDIRH = &Add<ui::RadioButton>(*GDIRE, "RDIRH");
    RDIRH->SetText("H");
    RDIRH->SetBounds(100, 18, 60, 24);
    RDIRH->OnClick = [this](ui::Control&) { DIREKT = 0; };
    y += 56;
    Clot = edit("Clot");
    Clot->SetReadOnly(true);

    auto label = [&](const std::string& name, int top) {
        auto& l = Add<ui::Label>(*PANANA, name);
        l.SetBounds(460, top, 400, 20);
        return &l;
    };
    Lbir = label("Lbir", 40);
    LxPlgen = label("LxPlgen", 70);
    LxPlgen->OnDblClick = [this](ui::Control&) { LxPlgenDblClick(); };
    LEVEL = label("LEVEL", 100);
    Lxrut = label("Lxrut", 130);
    // Made before the pop-up panels, which open over it.
    LSONUC = label("LSONUC", 170);
    LSONUC->SetBounds(460, 170, 540, 180);
    LSONUC->SetWordWrap(true);
    BUT_ARADOSYA_SIL = &Add<ui::Button>(*PANANA, "BUT_ARADOSYA_SIL");
    BUT_ARADOSYA_SIL->SetText(W("Ara dosyaları sil"));
    BUT_ARADOSYA_SIL->SetBounds(460, 560, 160, 30);
    BUT_ARADOSYA_SIL->OnClick = [this](ui::Control&) { BUT_ARADOSYA_SILClick(); };
    BUT_DBHAR = &Add<ui::Button>(*PANANA, "BUT_DBHAR");
    BUT_DBHAR->SetText("Dbhar Olustur");
    BUT_DBHAR->SetBounds(640, 560, 160, 30);
    BUT_DBHAR->OnClick = [this](ui::Control&) { BUT_DBHARClick(); };
    E1 = &Add<ui::Edit>(*PANANA, "E1");
    E1->SetBounds(10, 600, 500, 24);
    E1->SetReadOnly(true);
    E2 = &Add<ui::Edit>(*PANANA, "E2");
    E2->SetBounds(520, 600, 500, 24);
    E2->SetReadOnly(true);

    // Pop-up panels beside the fields that open them: a title, "E" ticks all, "H" clears, a ticked grid.
    struct Popup {
        ui::Panel* panel;
        ui::RadioButton* e;
        ui::RadioButton* h;
        ui::StringGrid* grid;
    };
    auto popup = [&](const std::string& name, const char* titleUtf8, const std::string& eName,
                     const std::string& hName, const std::string& gridName, const char* headingUtf8) {
        Popup p;
        p.panel = &Add<ui::Panel>(*PANANA, name);
        p.panel->SetBounds(660, 10, 300, 470);
        Add<ui::Label>(*p.panel, "L" + name).SetText(W(titleUtf8));
        p.e = &Add<ui::RadioButton>(*p.panel, eName);
        p.e->SetText("E");
        p.e->SetBounds(100, 20, 50, 24);
        p.h = &Add<ui::RadioButton>(*p.panel, hName);
        p.h->SetText("H");
        p.h->SetBounds(160, 20, 50, 24);
        auto& g = Add<ui::StringGrid>(*p.panel, gridName);
        g.SetColCount(3);
        g.SetRowCount(2);
        g.SetFixedRows(1);
        g.SetFixedCols(0);
        g.SetRowSelect(true);
        g.SetBounds(4, 60, 292, 400);
        g.SetColWidth(0, 60);
        g.SetColWidth(1, 190);
        g.SetColWidth(2, 30);
        g.SetCell(0, 0, ".");
        g.SetCell(1, 0, W(headingUtf8));
        g.SetCell(2, 0, ".");
        g.OnDblClick = [&g](ui::Control&) {
            const int r = g.Row();
            g.SetCell(2, r, g.Cell(2, r) == "X" ? "" : "X");
        };
        p.grid = &g;
        return p;
    };
    const Popup rut = popup("Prut", "RUT", "RPLAS2", "RPLAS1", "Srut", " RUT");
    Prut = rut.panel;
    RPLAS2 = rut.e;
    RPLAS1 = rut.h;
    Srut = rut.grid;
    RPLAS2->OnClick = [this](ui::Control&) { RPLAS2Click(); };
    RPLAS1->OnClick = [this](ui::Control&) { RPLAS1Click(); };
    const Popup gur = popup("PanGur", "Ürün GRUBU", "RGURE", "RGURH", "Sgur", " Ürün Grubu");
    PanGur = gur.panel;
    RGURE = gur.e;
    RGURH = gur.h;
    Sgur = gur.grid;
    RGURE->OnClick = [this](ui::Control&) { RGUREClick(); };
    RGURH->OnClick = [this](ui::Control&) { RGURHClick(); };

    PANGUN = &Add<ui::Panel>(*PANANA, "PANGUN");
    PANGUN->SetBounds(660, 10, 300, 300);
    Add<ui::Label>(*PANGUN, "LPANGUN").SetText(W("UĞRAK GÜN"));
    const char* days[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    ui::CheckBox** boxes[] = {&BX1, &BX2, &BX3, &BX4, &BX5, &BX6, &BX7};
    for (int d = 0; d < 7; ++d) {
        *boxes[d] = &Add<ui::CheckBox>(*PANGUN, "BX" + std::to_string(d + 1));
        (*boxes[d])->SetText(W(days[d]));
        (*boxes[d])->SetBounds(10, 30 + d * 30, 200, 24);
    }
    BX9 = &Add<ui::CheckBox>(*PANGUN, "BX9");
    BX9->SetText("K a r m a");
    BX9->SetBounds(10, 250, 200, 24);

    // The ring of fields: Enter/Down forward, Up/Escape back, F5 runs.
    std::vector<ui::Control*> ring = {CPLAS, Cdep, EGUR, CTIP, ERUT, EUGUN};
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ui::Control* prev = ring[(i + ring.size() - 1) % ring.size()];
        ui::Control* next = ring[(i + 1) % ring.size()];
        ring[i]->OnKeyDown = [this, prev, next](ui::Control& c, int& key, ui::ShiftState) {
            KeyRing(c, prev, next, key);
        };
    }
    for (ui::Control* c : {static_cast<ui::Control*>(CPLAS), static_cast<ui::Control*>(Cdep),
                           static_cast<ui::Control*>(CTIP), static_cast<ui::Control*>(Cyuk)})
        c->OnEnter = [this](ui::Control&) { PENSIL(); };
    ERUT->OnEnter = [this](ui::Control&) {
        PENSIL();
        Prut->Show();
    };
    EGUR->OnEnter = [this](ui::Control&) {
        PENSIL();
        PanGur->Show();
    };
    EUGUN->OnEnter = [this](ui::Control&) {
        PENSIL();
        PANGUN->Show();
    };
    CPLAS->OnChange = [this](ui::Control&) {
        if (CaDep->Text() == "E") PLASIYER_DEPO();
    };
}

void TFvund2::KeyRing(ui::Control& c, ui::Control* prev, ui::Control* next, int& key) {
    const bool first = &c == CPLAS;
    switch (key) {
        case ui::VK_RETURN:
        case ui::VK_DOWN:
            next->SetFocus();
            break;
        case ui::VK_UP:
            if (!first) prev->SetFocus();
            break;
        case ui::VK_ESCAPE:
            if (first) {
                PCIKISClick();
            } else {
                prev->SetFocus();
            }
            break;
        case ui::VK_F5:
            BUT_ISLEMClick();
            break;
        default:
            return;
    }
    // Handled here: the combo box must not also step its entry with the same key.
    key = 0;
}

void TFvund2::BOLGESEL_AYARLAR() { text::Settings() = text::DesktopSettings(); }

void TFvund2::FormShow() {
    const MainWindowState a = Ana();
    UZANTI.clear();
    SURUCU = text::Copy(text::Trim(a.BAS_DIZIN), 1, 2);
    BIRIM_SART.clear();
    BIRIM_SART_HP.clear();
    BIRIM_SART_FHAR.clear();
    if (a.AKTIF_BIRIM > 0) {
        const std::string unit = std::to_string(a.AKTIF_BIRIM);
        BIRIM_SART = " and (MBIRNO In (0," + unit + ")) ";
        BIRIM_SART_HP = " and (HP.MBIRNO In (0," + unit + ")) ";
        BIRIM_SART_FHAR = " and (FKBIRNO In (0," + unit + ")) ";
    }

    PLASGEN = 0;
    DIREKT = 0;
    LxPlgen->SetText("PlasGen = [ H ]");
    RDIRH->SetChecked(true);
    for (const char* name : kSwitchFiles) {
        if (files::FileExists(a.BAS_DIZIN + "\\" + name)) {
            PLASGEN = 1;
            LxPlgen->SetText("PlasGen = [ E ]");
        }
    }
    ALSAT = 1;
    RALSAT1->SetChecked(true);
    BILSW = 1;
    RBILSW1->SetChecked(true);

    Connect();

    if (a.CIHAZ_OS == 1) {
        Loss->SetText("[   WIN -  CE   ]");
        ANDROID_SURUCU.clear();
        ANDROID_YER.clear();
    } else if (a.CIHAZ_OS == 2) {
        Loss->SetText("[   ANDROID   ]");
        ANDROID_SURUCU = text::Trim(a.ECB2);
        ANDROID_YER = text::Trim(a.EYER2);
        UZANTI = ".s3d";
    }

    BOLGESEL_AYARLAR();
    EUGUN->SetText("Karma");
    Lxrut->Hide();
    PENSIL();
    KONTROL = 0;
    RKON1->SetChecked(true);
    for (ui::CheckBox* b : {BX1, BX2, BX3, BX4, BX5, BX6, BX7}) b->SetChecked(false);
    BX9->SetChecked(true);

    Qm1.SetConnection(&Mcn1());
    Qm1.SetSQL("Select SPINC,SPAD,SKODX from PARAM_RUT where SPAD<>'' order by SPINC");
    Qm1.Open();
    RUT_SAYISI = 0;
    Srut->SetRowCount(std::max(2, Qm1.RecordCount() + 1));
    for (Qm1.First(); !Qm1.Eof(); Qm1.Next()) {
        ++RUT_SAYISI;
        Srut->SetCell(0, RUT_SAYISI, text::Trim(Qm1.FieldByName("SKODX").AsString()));
        Srut->SetCell(1, RUT_SAYISI, Capitalized(Qm1.FieldByName("SPAD").AsString()));
    }
    Qm1.Close();

    Qm1.SetSQL("Select SPINC,SPAD1  from PARAM_GRUP where SPAD1<>'' order by SPINC");
    Qm1.Open();
    GRUP_SAYISI = 0;
    Sgur->SetRowCount(std::max(2, Qm1.RecordCount() + 1));
    for (Qm1.First(); !Qm1.Eof(); Qm1.Next()) {
        ++GRUP_SAYISI;
        Sgur->SetCell(0, GRUP_SAYISI, Qm1.FieldByName("SPINC").AsString());
        Sgur->SetCell(1, GRUP_SAYISI, Capitalized(Qm1.FieldByName("SPAD1").AsString()));
    }
    Qm1.Close();

    Qm1.SetSQL("Select * from PAR8_NUMARATOR where PRKEY=1");
    Qm1.Open();
    DEPO_ADEDI = Qm1.Eof() ? 0 : static_cast<int>(Qm1.FieldByName("PRDEPADT").AsInteger());
    Qm1.Close();

    mysql::Query& qd = Qdepo();
    qd.Close();
    qd.Open();
    Cdep->ClearItems();
    Cdep->AddItem("xx - Karma");
    int taken = 0;
    for (qd.First(); !qd.Eof() && taken < DEPO_ADEDI; qd.Next(), ++taken)
        Cdep->AddItem(window_parts::DepotEntryText(qd.FieldByName("FDPNO").AsInteger(), qd.FieldByName("FDPAD").AsString()));
    qd.Close();
    Cdep->SetItemIndex(0);
    Cyuk->SetText("01");

    // The salesman list; Plas.txt is rewritten only when the server has at least one salesman.
    Qm1.SetSQL("Select * from PARAM_PLAS where SPAD<>'' order by SPINC");
    Qm1.Open();
    CPLAS->ClearItems();
    std::vector<std::string> lines;
    for (Qm1.First(); !Qm1.Eof() && static_cast<int>(lines.size()) < kMaxSalesmen; Qm1.Next()) {
        // A control character in a name would break the file's lines.
        const std::string entry = TwoDigits(static_cast<long long>(lines.size()) + 1) + " - " +
                                  files::LineText(Turkce(text::Trim(Qm1.FieldByName("SPAD").AsString())));
        CPLAS->AddItem(entry);
        lines.push_back(entry);
    }
    Qm1.Close();
    PLAS_SAYISI = static_cast<int>(lines.size());
    const std::string plas = SURUCU + "\\Vorka\\giden\\Plas.txt";
    if (!lines.empty()) window_parts::WriteOrSayDiskFull(plas, [&] { files::WriteLines(plas, lines); });

    PARAM2_OKU();
    (DIREKT == 1 ? RDIRE : RDIRH)->SetChecked(true);
    E1->Hide();
    E2->Hide();

    if (CPLAS->ItemCount() > 0) CPLAS->SetItemIndex(0);

    Me1->SetText(text::FormatDateTime("dd.mm.yyyy", sys::Now(), text::DesktopSettings()));
    LFIR->SetText(a.LFIR);
    EGUR->SetText("Karma");
    ERUT->SetText("Karma");

    RPLAS2->SetChecked(true);
    RPLAS2Click();
    RGURE->SetChecked(true);
    RGUREClick();
    CPLAS->SetFocus();

    if (CaDep->Text() == "E") PLASIYER_DEPO();

    window_parts::ShowActiveUnit(a, *Lbir, *Cdep, *Clot);
}

void TFvund2::Connect() { desktop::ConnectActiveFirm(Ana(), Mcn1()); }

void TFvund2::PCIKISClick() {
    if (running_) return;
    PARAM2_YAZ();
    Close();
}

void TFvund2::PARAM2_OKU() {
    const window_parts::Rp2 v = window_parts::ReadRp2();
    const window_parts::Rp2 defaults;
    // A value outside its box (-1 is saved for typed text) falls back to the line's default.
    auto pick = [](ui::ComboBox* box, int value, int def) {
        box->SetItemIndex(value >= 0 && value < box->ItemCount() ? value : def);
    };
    pick(CaDep, v.cadep, defaults.cadep);
    pick(CaEksi, v.caeksi, defaults.caeksi);
    pick(CTIP, v.ctip, defaults.ctip);
    DIREKT = v.direkt;
}

void TFvund2::PARAM2_YAZ() {
    window_parts::WriteRp2({CaDep->ItemIndex(), CaEksi->ItemIndex(), CTIP->ItemIndex(), DIREKT});
}

void TFvund2::PENSIL() {
    Prut->Hide();
    PanGur->Hide();
    PANGUN->Hide();
}

int TFvund2::PlasNo() const { return CPLAS->ItemIndex() + 1; }

std::string TFvund2::PlasKodu() const { return text::Copy(CPLAS->Text(), 1, 2); }

// Salesman N's vehicle depot is depot N. A salesman without a depot entry leaves the depot as it is.
void TFvund2::PLASIYER_DEPO() {
    const int n = PlasNo();
    const int entry = window_parts::DepotEntry(*Cdep, n);
    if (entry > 0) Cdep->SetItemIndex(entry);
    for (int r = 1; r <= RUT_SAYISI; ++r) Srut->SetCell(2, r, r == n ? "X" : "");
}

void TFvund2::RPLAS2Click() {
    for (int r = 1; r <= RUT_SAYISI; ++r) Srut->SetCell(2, r, "X");
}

void TFvund2::RPLAS1Click() {
    for (int r = 1; r <= RUT_SAYISI; ++r) Srut->SetCell(2, r, "");
}

void TFvund2::RGUREClick() {
    for (int r = 1; r <= GRUP_SAYISI; ++r) Sgur->SetCell(2, r, "X");
}

void TFvund2::RGURHClick() {
    for (int r = 1; r <= GRUP_SAYISI; ++r) Sgur->SetCell(2, r, r == 1 ? "X" : "");
}

void TFvund2::LxPlgenDblClick() {
    PLASGEN = PLASGEN == 1 ? 0 : 1;
    LxPlgen->SetText(PLASGEN == 1 ? "PlasGen = [ E ]" : "PlasGen = [ H ]");
}

void TFvund2::BUT_ARADOSYA_SILClick() {
    if (running_) return;
    auto remove = [](const std::string& path) {
        if (files::FileExists(path)) files::DeleteFile(path);
    };
    remove(SURUCU + "\\Vorka\\giden\\Dbvorka");
    remove(SURUCU + "\\Vorka\\gelen\\Dbhar");
    for (int i = 1; i <= kMaxSalesmen; ++i) {
        remove(SURUCU + "\\Vorka\\giden\\Dbvorka" + std::to_string(i) + UZANTI);
        remove(SURUCU + "\\Vorka\\gelen\\Dbhar" + std::to_string(i) + UZANTI);
    }
    ui::ShowMessage(W("ARA  DOSYALAR  SİLİNMİSTİR .......   "));
}

std::string TFvund2::Turkce(std::string_view s) {
    const std::string t = text::Trim(s);
    std::string out;
    out.reserve(t.size());
    bool prevBlank = false, prevDropped = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == 10 || c == 15 || c == 18 || c == 27) {
            prevDropped = true;
            prevBlank = false;
            continue;
        }
        switch (c) {
            case 0xD0: c = 'G'; break;  // Ğ
            case 0xDE: c = 'S'; break;  // Ş
            case 0xDC: c = 'U'; break;  // Ü
            case 0xDD: c = 'I'; break;  // İ
            case 0xD6: c = 'O'; break;  // Ö
            case 0xC7: c = 'C'; break;  // Ç
            case 'i': c = 'I'; break;
            case 0xF0: c = 'g'; break;  // ğ
            case 0xFC: c = 'u'; break;  // ü
            case 0xFE: c = 's'; break;  // ş
            case 0xFD: c = 'i'; break;  // ı
            case 0xF6: c = 'o'; break;  // ö
            case 0xCD: c = '='; break;  // Í
            case 0xC4: c = '-'; break;  // Ä
            case '\'': c = '.'; break;
            default: break;
        }
        if (i > 0 && c <= ' ' && (prevBlank || prevDropped)) {
            prevDropped = true;
            prevBlank = false;
            continue;
        }
        out += static_cast<char>(c);
        prevBlank = c == ' ';
        prevDropped = false;
    }
    return out;
}
