// The export window: its controls, the lists it fills when it opens, Rp2.txt and the small handlers of
// its fields and panels.
#include <algorithm>

#include "desktop/forms/export_screen.h"
#include "desktop/forms/window_parts.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"
#include "platform/ui/builder.h"
#include "platform/ui/message.h"

using text::W;

namespace {

const char* const kSwitchFiles[] = {"Plas.txt", "Plasiyer.txt", "Genel.txt", "Plasgen.txt"};

// A list of the pop-up panels: the rows of the server's list and a tick column, every row ticked or none.
void FillTicked(ui::StringGrid& g, const std::vector<desktop::TickedRow>& rows) {
    g.SetRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        g.SetCell(0, static_cast<int>(r) + 1, rows[r].code);
        g.SetCell(1, static_cast<int>(r) + 1, rows[r].name);
    }
}

}  // namespace

TFvund2::TFvund2(ui::Form* owner) : ui::Form("Fvund2"), owner_(owner) {
    SetText(W("SERVER dan   >>     EL  TERMİNALİ ne  VERİ TRANSFERİ"));
    SetMaximized(true);
    SetBounds(0, 0, 1024, 720);
    BuildTitleBar();
    BuildFields();
    BuildPopups();
    BindKeys();
    StartTool = window_parts::WindowCopyRunner(*E1, COPY_LIMIT);
    OnShow = [this](ui::Form&) { FormShow(); };
    // A run waits with the window responsive; it must not be closed under the run.
    OnCloseQuery = [this](ui::Form&, bool& can_close) {
        if (running_) can_close = false;
    };
}

TFvund2::~TFvund2() = default;

void TFvund2::BuildTitleBar() {
    ui::Builder b(*this);
    PANUST = b.Pan(*this, "PANUST", 0, 0, 1024, 60);
    PANUST->SetColor(ui::clNavy);
    PCIKIS = b.Btn(*PANUST, "PCIKIS", W("G E R İ"), 4, 4, 90, 50);
    PCIKIS->OnClick = [this](ui::Control&) { PCIKISClick(); };
    LPJAD = b.Lbl(*PANUST, "LPJAD", W("DAĞITIM  PROGRAMI   -   MOBİL  İŞLEM"), 104, 4, 400, 20);
    LBASLIK = b.Lbl(*PANUST, "LBASLIK", W("SERVER dan   >>     EL  TERMİNALİ ne  VERİ TRANSFERİ"), 104, 30, 400, 20);
    LFIR = b.Lbl(*PANUST, "LFIR", "", 520, 4, 300, 20);
    BUT_ISLEM = b.Btn(*PANUST, "BUT_ISLEM", W(" İŞLEM"), 520, 28, 110, 28);
    BUT_ISLEM->OnClick = [this](ui::Control&) { BUT_ISLEMClick(); };
    GKON = b.Group(*PANUST, "GKON", "Kontrol", 640, 2, 110, 54);
    RKON2 = b.Radio(*GKON, "RKON2", "E", 8, 20, 40, 24);
    RKON2->OnClick = [this](ui::Control&) { KONTROL = 1; };
    RKON1 = b.Radio(*GKON, "RKON1", "H", 56, 20, 40, 24);
    RKON1->OnClick = [this](ui::Control&) { KONTROL = 0; };
    const window_parts::AlSatGroup alsat = window_parts::AlSat(*this, *PANUST, 760, 2, 54, 20, 24, ALSAT);
    GALSAT = alsat.group;
    RALSAT1 = alsat.sale;
    RALSAT2 = alsat.purchase;
    RALSAT3 = alsat.request;
    window_parts::LightTitles(*PANUST);
}

void TFvund2::BuildFields() {
    ui::Builder b(*this);
    PANANA = b.Pan(*this, "PANANA", 0, 64, 1024, 650);
    ui::Column col(b, *PANANA, 10, 120, 140, 300, 10);
    col.Caption("LCPLAS", W("Plasiyer No "));
    CPLAS = col.Combo("CPLAS", {});
    col.Caption("LCdep", W("Depo No"));
    Cdep = col.Combo("Cdep", {});
    col.Caption("LEGUR", W("Ürün Grubu"));
    EGUR = col.Ed("EGUR");
    col.Caption("LCTIP", W("Müşteri Tipi"));
    CTIP = col.Combo("CTIP", {W("Plasiyere ait"), W("İşaretli RUT lar"), W("Tüm müşteriler")});
    col.Caption("LERUT", W("RUT "));
    ERUT = col.Ed("ERUT");
    col.Caption("LEUGUN", W("Uğrak"));
    EUGUN = col.Ed("EUGUN");
    col.Caption("LCyuk", W("Yük No"));
    Cyuk = col.Combo("Cyuk", {"01", "02", "03", "04", "05", "06"}, ui::ComboStyle::DropDown);

    GBILSW = col.Group("GBILSW", W("Bilgi Türü"), 48, 56);
    RBILSW1 = b.Radio(*GBILSW, "RBILSW1", W("Tüm"), 8, 18, 80, 24);
    RBILSW1->OnClick = [this](ui::Control&) { BILSW = 1; };
    RBILSW2 = b.Radio(*GBILSW, "RBILSW2", "Depo", 100, 18, 80, 24);
    RBILSW2->OnClick = [this](ui::Control&) { BILSW = 2; };
    Me1 = col.Ed("Me1", true);
    Loss = b.Lbl(*PANANA, "Loss", "", 460, 10, 200, 20);
    col.Caption("LCaDep", W("Araç Depo"));
    CaDep = col.Combo("CaDep", {"H", "E"});
    col.Caption("LCaEksi", W("Depo(-)"));
    CaEksi = col.Combo("CaEksi", {"H", "E"});
    GDIRE = col.Group("GDIRE", "Direkt", 48, 56);
    RDIRE = b.Radio(*GDIRE, "RDIRE", "E", 8, 18, 60, 24);
    RDIRE->OnClick = [this](ui::Control&) { DIREKT = 1; };
    RDIRH = b.Radio(*GDIRE, "RDIRH", "H", 100, 18, 60, 24);
    RDIRH->OnClick = [this](ui::Control&) { DIREKT = 0; };
    Clot = col.Ed("Clot", true);

    Lbir = b.Lbl(*PANANA, "Lbir", "", 460, 40, 400, 20);
    LxPlgen = b.Lbl(*PANANA, "LxPlgen", "", 460, 70, 400, 20);
    LxPlgen->OnDblClick = [this](ui::Control&) { LxPlgenDblClick(); };
    LEVEL = b.Lbl(*PANANA, "LEVEL", "", 460, 100, 400, 20);
    Lxrut = b.Lbl(*PANANA, "Lxrut", "", 460, 130, 400, 20);
    // Made before the pop-up panels, which open over it.
    LSONUC = b.Lbl(*PANANA, "LSONUC", "", 460, 170, 540, 180);
    LSONUC->SetWordWrap(true);
    BUT_ARADOSYA_SIL = b.Btn(*PANANA, "BUT_ARADOSYA_SIL", W("Ara dosyaları sil"), 460, 560, 160, 30);
    BUT_ARADOSYA_SIL->OnClick = [this](ui::Control&) { BUT_ARADOSYA_SILClick(); };
    BUT_DBHAR = b.Btn(*PANANA, "BUT_DBHAR", "Dbhar Olustur", 640, 560, 160, 30);
    BUT_DBHAR->OnClick = [this](ui::Control&) { BUT_DBHARClick(); };
    E1 = b.Ed(*PANANA, "E1", 10, 600, 500, 24, true);
    E2 = b.Ed(*PANANA, "E2", 520, 600, 500, 24, true);
}

// Pop-up panels beside the fields that open them: a title, "E" ticks all, "H" clears, a ticked grid; the
// day panel's boxes.
void TFvund2::BuildPopups() {
    ui::Builder b(*this);
    struct Popup {
        ui::Panel* panel;
        ui::RadioButton* e;
        ui::RadioButton* h;
        ui::StringGrid* grid;
    };
    auto popup = [&](const std::string& name, const char* titleUtf8, const std::string& eName,
                     const std::string& hName, const std::string& gridName, const char* headingUtf8) {
        Popup p;
        p.panel = b.Pan(*PANANA, name, 660, 10, 300, 470);
        Add<ui::Label>(*p.panel, "L" + name).SetText(W(titleUtf8));
        p.e = b.Radio(*p.panel, eName, "E", 100, 20, 50, 24);
        p.h = b.Radio(*p.panel, hName, "H", 160, 20, 50, 24);
        auto& g = *b.Make<ui::StringGrid>(*p.panel, gridName, 4, 60, 292, 400);
        g.SetColCount(3);
        g.SetRowCount(2);
        g.SetFixedRows(1);
        g.SetFixedCols(0);
        g.SetRowSelect(true);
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

    PANGUN = b.Pan(*PANANA, "PANGUN", 660, 10, 300, 300);
    Add<ui::Label>(*PANGUN, "LPANGUN").SetText(W("UĞRAK GÜN"));
    const char* days[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    ui::CheckBox** boxes[] = {&BX1, &BX2, &BX3, &BX4, &BX5, &BX6, &BX7};
    for (int d = 0; d < 7; ++d) *boxes[d] = b.Check(*PANGUN, "BX" + std::to_string(d + 1), W(days[d]), 10, 30 + d * 30, 200, 24);
    BX9 = b.Check(*PANGUN, "BX9", "K a r m a", 10, 250, 200, 24);
}

// The ring of fields: Enter/Down forward, Up/Escape back, F5 runs; entering a field closes the pop-ups
// and opens its own.
void TFvund2::BindKeys() {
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
    for (auto [field, panel] : {std::pair<ui::Control*, ui::Panel*>{ERUT, Prut}, {EGUR, PanGur}, {EUGUN, PANGUN}}) {
        ui::Panel* p = panel;
        field->OnEnter = [this, p](ui::Control&) {
            PENSIL();
            p->Show();
        };
    }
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
    const MainWindowState a = MainState();
    PLACES = {};
    PLACES.SURUCU = text::Copy(text::Trim(a.BAS_DIZIN), 1, 2);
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
    } else if (a.CIHAZ_OS == 2) {
        Loss->SetText("[   ANDROID   ]");
        PLACES.ANDROID_SURUCU = text::Trim(a.ECB2);
        PLACES.ANDROID_YER = text::Trim(a.EYER2);
        PLACES.UZANTI = ".s3d";
    }

    BOLGESEL_AYARLAR();
    EUGUN->SetText("Karma");
    Lxrut->Hide();
    PENSIL();
    KONTROL = 0;
    RKON1->SetChecked(true);
    for (ui::CheckBox* b : {BX1, BX2, BX3, BX4, BX5, BX6, BX7}) b->SetChecked(false);
    BX9->SetChecked(true);

    const desktop::ExportLists lists = desktop::ReadExportLists(Mcn1());
    RUT_SAYISI = static_cast<int>(lists.routes.size());
    FillTicked(*Srut, lists.routes);
    GRUP_SAYISI = static_cast<int>(lists.groups.size());
    FillTicked(*Sgur, lists.groups);
    DEPO_ADEDI = lists.DEPO_ADEDI;
    Cdep->ClearItems();
    Cdep->AddItem("xx - Karma");
    for (const desktop::TDepo& d : lists.depots) Cdep->AddItem(window_parts::DepotEntryText(d.FDPNO, d.FDPAD));
    Cdep->SetItemIndex(0);
    Cyuk->SetText("01");
    CPLAS->ClearItems();
    for (const std::string& s : lists.salesmen) CPLAS->AddItem(s);
    PLAS_SAYISI = static_cast<int>(lists.salesmen.size());
    // Plas.txt is rewritten only when the server has at least one salesman.
    const std::string plas = desktop::SalesmanListFile(PLACES.SURUCU);
    if (!lists.salesmen.empty()) window_parts::WriteOrSay(plas, [&] { files::WriteLines(plas, lists.salesmen); });

    if (!PARAM2_OKU()) {
        PostClose();
        return;
    }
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

void TFvund2::Connect() { desktop::ConnectActiveFirm(MainState(), Mcn1()); }

void TFvund2::PCIKISClick() {
    if (running_) return;
    PARAM2_YAZ();
    Close();
}

bool TFvund2::PARAM2_OKU() {
    const std::optional<desktop::Rp2> read = window_parts::OpenRp2();
    if (!read) return false;
    const desktop::Rp2& v = *read;
    const desktop::Rp2 defaults;
    // A value outside its box (-1 is saved for typed text) falls back to the line's default.
    auto pick = [](ui::ComboBox* box, int value, int def) {
        box->SetItemIndex(value >= 0 && value < box->ItemCount() ? value : def);
    };
    pick(CaDep, v.cadep, defaults.cadep);
    pick(CaEksi, v.caeksi, defaults.caeksi);
    pick(CTIP, v.ctip, defaults.ctip);
    DIREKT = v.direkt;
    return true;
}

void TFvund2::PARAM2_YAZ() {
    window_parts::SaveRp2({CaDep->ItemIndex(), CaEksi->ItemIndex(), CTIP->ItemIndex(), DIREKT});
}

void TFvund2::PENSIL() {
    Prut->Hide();
    PanGur->Hide();
    PANGUN->Hide();
}

int TFvund2::SalesmanNumber() const { return CPLAS->ItemIndex() + 1; }

// The salesman's code goes into the customer statements as a number: the digits its entry begins with
// (at most two, as the list numbers them), never the entry's text; an entry without them is its place.
int TFvund2::SalesmanCode() const {
    const std::string entry = text::Copy(CPLAS->Text(), 1, 2);
    int code = 0;
    std::size_t digits = 0;
    for (; digits < entry.size() && entry[digits] >= '0' && entry[digits] <= '9'; ++digits)
        code = code * 10 + (entry[digits] - '0');
    return digits > 0 ? code : SalesmanNumber();
}

// Salesman N's vehicle depot is depot N. A salesman without a depot entry leaves the depot as it is.
void TFvund2::PLASIYER_DEPO() {
    const int n = SalesmanNumber();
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
    desktop::DeleteIntermediateFiles(PLACES);
    ui::ShowMessage(W("ARA  DOSYALAR  SİLİNMİSTİR .......   "));
}

TFvund2::MainWindowState TFvund2::MainState() const { return window_parts::ReadMainWindow(); }

mysql::Connection& TFvund2::Mcn1() const { return window_parts::DataModuleConnection(); }
