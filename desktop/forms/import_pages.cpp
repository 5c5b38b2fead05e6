// The import window's review panel: the four pages, their grids and summary fields, the page buttons, the
// lines of the current record, the marks, leaving the review, the printed list and the AKTAR buttons.
#include "common/terminal/collection_kinds.h"
#include "desktop/exchange/import_rows.h"
#include "desktop/exchange/posting.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund3.h"
#include "desktop/forms/import_screen.h"
#include "desktop/forms/run_screen.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/builder.h"
#include "platform/ui/message.h"

#include <functional>

using import_rows::Money;
using text::W;

namespace {

struct Col {
    const char* field;
    const char* titleUtf8;
    int width;
    const char* format = nullptr;  // the field's display format
};

ui::DBGrid& Grid(ui::Builder& b, ui::Control& parent, const char* name, memdata::Table& table,
                 std::initializer_list<Col> cols, int left, int top, int width, int height) {
    auto& g = *b.Make<ui::DBGrid>(parent, name, left, top, width, height);
    g.SetReadOnly(true);
    g.SetDataSource(&table);
    for (const Col& c : cols) {
        const int col = g.AddColumn(c.field, W(c.titleUtf8), c.width);
        if (c.format) g.SetColumnDisplayFormat(col, c.format);
    }
    return g;
}

constexpr const char* kPara = "###,##0.00";
constexpr const char* kOran = "###.##";
// The narrowest columns that show what they hold: a row's mark "X", an empty column's title ".".
constexpr int kIsaret = 8;
constexpr int kBosluk = 5;

ui::Panel* Page(ui::Builder& b, ui::Control& parent, const char* name) { return b.Pan(parent, name, 0, 72, 1020, 636); }

// The posting's line E3 on the review, where the page buttons and the document's date and number stand,
// which the posting hides: right of the series and route and under the navigator, nothing drawn over it.
constexpr int kLineLeft = 396, kLineTop = 40;

// A read-only summary field with its caption (1254) above it.
ui::Edit* Field(ui::Builder& b, ui::Control& parent, const char* name, const std::string& caption, int left, int top) {
    b.Lbl(parent, std::string("L") + name, caption, left, top - 18, 110, 18);
    return b.Ed(parent, name, left, top, 110, 22, true);
}

// The same with a source caption, or none.
ui::Edit* Field(ui::Builder& b, ui::Control& parent, const char* name, const char* captionUtf8, int left, int top) {
    if (captionUtf8) return Field(b, parent, name, W(captionUtf8), left, top);
    return b.Ed(parent, name, left, top, 110, 22, true);
}

ui::Button* PostButton(ui::Builder& b, ui::Control& parent, const char* name, int left, int top) {
    return b.Btn(parent, name, "AKTAR", left, top, 100, 36);
}

// Escape on a page's grid leaves the review.
void EscLeaves(ui::DBGrid& g, std::function<void()> leave) {
    g.OnKeyDown = [leave](ui::Control&, int& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            leave();
        }
    };
}

}  // namespace

void TFvund3::BuildReview() {
    ui::Builder b(*this);
    PanKon = b.Pan(*this, "PanKon", 2, 4, 1020, 710);
    KonCIK = b.Btn(*PanKon, "KonCIK", W("GERİ"), 4, 4, 80, 60);
    KonCIK->OnClick = [this](ui::Control&) { KonCIKClick(); };
    Knkod = b.Lbl(*PanKon, "Knkod", W("Kod :"), 90, 4, 400, 20);
    Kntar = b.Lbl(*PanKon, "Kntar", W("Tarih :"), 90, 26, 200, 20);
    Knfno = b.Lbl(*PanKon, "Knfno", W("FatNo:"), 300, 26, 200, 20);
    Lfser = b.Lbl(*PanKon, "Lfser", W("Fser"), 90, 48, 300, 20);
    NAV = b.Make<ui::DBNavigator>(*PanKon, "NAV", 500, 4, 160, 30);
    NAV->ShowMoveButtonsOnly();
    NAV->SetDataSource(&batch.Gfharin);
    BUT_HAZ1 = b.Btn(*PanKon, "BUT_HAZ1", W("SATIŞ   "), 500, 40, 80, 28);
    BUT_HAZ2 = b.Btn(*PanKon, "BUT_HAZ2", W("TAHSiLAT"), 584, 40, 80, 28);
    BUT_HAZ3 = b.Btn(*PanKon, "BUT_HAZ3", W("TALEP"), 668, 40, 80, 28);
    BUT_HAZ4 = b.Btn(*PanKon, "BUT_HAZ4", W("MÜŞTERİ"), 752, 40, 80, 28);
    BUT_HAZ1->OnClick = [this](ui::Control&) { BUT_HAZ1Click(); };
    BUT_HAZ2->OnClick = [this](ui::Control&) { BUT_HAZ2Click(); };
    BUT_HAZ3->OnClick = [this](ui::Control&) { BUT_HAZ3Click(); };
    BUT_HAZ4->OnClick = [this](ui::Control&) { BUT_HAZ4Click(); };
    RAKTAR1 = b.Check(*PanKon, "RAKTAR1", W("Satış"), 680, 4, 80, 20);
    RAKTAR2 = b.Check(*PanKon, "RAKTAR2", W("Tahsilat"), 760, 4, 80, 20);
    RAKTAR3 = b.Check(*PanKon, "RAKTAR3", W("Talep"), 840, 4, 80, 20);
    RAKTAR4 = b.Check(*PanKon, "RAKTAR4", W("Müşteri"), 920, 4, 80, 20);

    BuildSalesPage();
    BuildCollectionsPage();
    BuildRequestsPage();
    BuildCustomersPage();
    E3 = b.Ed(*PanKon, "E3", kLineLeft, kLineTop, 600, 24, true);
    E3->Hide();

    batch.Gfharin.AfterScroll = [this](memdata::Table&) {
        if (SAYFA_SW == 1) FHAR_GOSTER();
    };
    batch.Gtharin.AfterScroll = [this](memdata::Table&) {
        if (SAYFA_SW == 1) Talep_GOSTER();
    };
    PanKon->Hide();
    for (ui::Button* h : {BUT_HAZ1, BUT_HAZ2, BUT_HAZ3, BUT_HAZ4}) h->Hide();
}

void TFvund3::BuildSalesPage() {
    ui::Builder b(*this);
    PanFat2 = Page(b, *PanKon, "PanFat2");
    DG1 = &Grid(b, *PanFat2, "DG1", batch.Gfhar,
                {{"FSIRA", ".", 15}, {"FSTKKOD", "KOD", 61}, {"FCINS", "C İ N S İ", 221}, {"FKDOR", "Kd", 22},
                 {"FMIK", "MİK", 40}, {"FBIR", "Br", 18}, {"FFIY", "Fiyat", 41, kPara}, {"FPISK", "İs.1", 27, kOran},
                 {"FISK", "İs.2", 28, kOran}, {"FISK3", "İs.3", 27, kOran}, {"FTUT", "TUTAR", 55, kPara}},
                2, 2, 580, 500);
    DG11 = &Grid(b, *PanFat2, "DG11", batch.Gfharin,
                 {{"FINTRX", "TARiH", 48}, {"FINSVSAAT", "Saat", 30}, {"FINIRS", "KyNO", 54}, {"FINNET", "TUTAR", 54, kPara},
                  {"FINOTPX", "Ö", 13 /* 10 cuts "AI" */}, {"FINMUSAD", "Hesap ADI", 178}, {"FINBW1", ".", kIsaret}},
                 586, 2, 430, 500);
    DG11->OnDblClick = [this](ui::Control&) { desktop::ToggleMark(batch.Gfharin, "FINBW1"); };
    EscLeaves(*DG11, [this] { KonCIKClick(); });
    // Waybills in red, returns on a light red background.
    DG11->OnCellStyle = [this](ui::DBGrid&, int record, int, ui::DBGrid::CellStyle& style) {
        const int tur = batch.Gfharin.FieldByName("FININ2").Index();
        const std::string t = batch.Gfharin.RowText(record, tur);
        if (t == "50") style.font = ui::Rgb(255, 0, 0);
        if (t == "60") style.background = ui::Rgb(255, 211, 193);
    };
    Skon = &Add<ui::StringGrid>(*PanFat2, "Skon");
    Skon->Hide();
    Etop = Field(b, *PanFat2, "Etop", "Toplam", 2, 530);
    Eisk = Field(b, *PanFat2, "Eisk", "İskonto", 116, 530);
    Emat = Field(b, *PanFat2, "Emat", "Matrah", 230, 530);
    Ekdv = Field(b, *PanFat2, "Ekdv", "Kdv tutar", 344, 530);
    Enet = Field(b, *PanFat2, "Enet", "Fatura Net", 458, 530);
    Ettp = Field(b, *PanFat2, "Ettp", "Tüm.Fat.Net", 586, 530);
    Mstop = b.Lbl(*PanFat2, "Mstop", "", 700, 512, 200, 20);
    MsPes = b.Lbl(*PanFat2, "MsPes", "", 700, 534, 200, 20);
    MsVer = b.Lbl(*PanFat2, "MsVer", "", 700, 556, 200, 20);
    Lbck = b.Lbl(*PanFat2, "Lbck", "", 2, 570, 200, 20);
    Lbgr = b.Lbl(*PanFat2, "Lbgr", "", 230, 570, 200, 20);
    KONYAZ = b.Btn(*PanFat2, "KONYAZ", W("LİSTE"), 800, 590, 100, 36);
    KONYAZ->OnClick = [this](ui::Control&) { KONYAZClick(); };
    KONAKTAR = PostButton(b, *PanFat2, "KONAKTAR", 910, 590);
    KONAKTAR->OnClick = [this](ui::Control&) { KONAKTARClick(); };
}

void TFvund3::BuildCollectionsPage() {
    ui::Builder b(*this);
    PanTah2 = Page(b, *PanKon, "PanTah2");
    DGTAH = &Grid(b, *PanTah2, "DGTAH", batch.Gtah,
                  {{"TKSIR", ".", 28}, {"THMKOD", "KOD", 84}, {"THMAD", "HESAP ADI", 279}, {"", ".", kBosluk},
                   {"THTUT", "TUTAR", 95, kPara}, {"", ".", kBosluk}, {"THTAR", "TARiH", 75}, {"THACIK2", "Saat", 37},
                   {"THTIPX", "Tip", 27}, {"THBANAD", "Banka", 82}, {"THACIK", "AÇIKLAMA", 187},
                   {"THBW2", "V.P", 64}, {"THBW1", ".", 10}},
                  2, 2, 1014, 500);
    DGTAH->OnDblClick = [this](ui::Control&) { desktop::ToggleMark(batch.Gtah, "THBW1"); };
    EscLeaves(*DGTAH, [this] { KonCIKClick(); });
    // One total a collection kind, then the totals of all and by letter, side by side; a box that would
    // reach past the page starts a row below.
    int left = 2, top = 530;
    auto box = [&](const char* name, const std::string& caption) {
        if (left + 110 > PanTah2->Width()) {
            left = 2;
            top += 60;
        }
        ui::Edit* e = Field(b, *PanTah2, name, caption, left, top);
        left += 114;
        return e;
    };
    const std::vector<terminal::CollectionKind>& kinds = terminal::CollectionKinds();
    EtahKinds.clear();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EtahKinds.push_back(box(("Etah" + std::to_string(i + 1)).c_str(), kinds[i].reviewTotal));
    ui::Edit** named[] = {&Etah1, &Etah2, &Etah3, &Etah4, &Etah5};
    for (std::size_t i = 0; i < std::size(named); ++i) *named[i] = i < EtahKinds.size() ? EtahKinds[i] : nullptr;
    EtahTop = box("EtahTop", "Toplam :");
    Etahver = box("Etahver", "Veresiye");
    EtahPes = box("EtahPes", W("Peşin"));
    AKTAR_TAH = PostButton(b, *PanTah2, "AKTAR_TAH", 910, 590);
    AKTAR_TAH->OnClick = [this](ui::Control&) { KONAKTARClick(); };
}

void TFvund3::BuildRequestsPage() {
    ui::Builder b(*this);
    PanTALEP2 = Page(b, *PanKon, "PanTALEP2");
    DG1T = &Grid(b, *PanTALEP2, "DG1T", batch.Gthar,
                 {{"FSIRA", ".", 15}, {"FSTKKOD", "KOD", 70}, {"FCINS", "C İ N S İ", 262}, {"FMIK", "MiKTAR", 64, kPara},
                  {"FISK4", "MEVCUT", 76, "###,###.##"}, {"FMIK2", "TOPLAM", 64, kPara}},
                 2, 2, 580, 500);
    DG11T = &Grid(b, *PanTALEP2, "DG11T", batch.Gtharin,
                  {{"FINTRX", "Tarih", 50}, {"FINIRS", "Kay.No", 54}, {"FINOTPX", "Ö", 13},
                   {"FINMUSAD", "P L A S i Y E R", 190}, {"FINBW1", ".", 13}},
                  586, 2, 430, 500);
    DG11T->OnDblClick = [this](ui::Control&) { desktop::ToggleMark(batch.Gtharin, "FINBW1"); };
    EscLeaves(*DG11T, [this] { KonCIKClick(); });
    EMIK1 = Field(b, *PanTALEP2, "EMIK1", nullptr, 290, 510);
    EMIK2 = Field(b, *PanTALEP2, "EMIK2", nullptr, 404, 510);
    // The two sums are named under their boxes, by the titles of the columns they add up (the grid
    // leaves no room above them).
    b.Lbl(*PanTALEP2, "LEMIK1", "MiKTAR", 290, 534, 110, 18);
    b.Lbl(*PanTALEP2, "LEMIK2", "MEVCUT", 404, 534, 110, 18);
    EMIK3 = Field(b, *PanTALEP2, "EMIK3", "TOPLAM", 518, 530);
    MstopT = b.Lbl(*PanTALEP2, "MstopT", "", 700, 512, 200, 20);
    AKTAR_TALEP = PostButton(b, *PanTALEP2, "AKTAR_TALEP", 910, 590);
    AKTAR_TALEP->OnClick = [this](ui::Control&) { KONAKTARClick(); };
}

void TFvund3::BuildCustomersPage() {
    ui::Builder b(*this);
    PanMus2 = Page(b, *PanKon, "PanMus2");
    Dgmus = &Grid(b, *PanMus2, "Dgmus", batch.Gmus,
                  {{"MKSIR", ".", 28}, {"M1KEY", "Kod", 65}, {"MHES1", "HESAP ADI", 262}, {"", ".", 5},
                   {"MADR1", "ADRES", 248}, {"MTCKM", "TC.KİM", 110}, {"MVNO", "VER.NO", 95},
                   {"MTEL1", "TELEFON", 119}, {"MBW1", ".", 15}},
                  2, 2, 1014, 500);
    Dgmus->OnDblClick = [this](ui::Control&) { desktop::ToggleMark(batch.Gmus, "MBW1"); };
    EscLeaves(*Dgmus, [this] { KonCIKClick(); });
    Emustop = Field(b, *PanMus2, "Emustop", "Toplam :", 2, 530);
    AKTAR_MUSTERI = PostButton(b, *PanMus2, "AKTAR_MUSTERI", 910, 590);
    AKTAR_MUSTERI->OnClick = [this](ui::Control&) { AKTAR_MUSTERIClick(); };
}

void TFvund3::OpenReview() {
    E3->SetText("");
    E3->SetPosition(kLineLeft, kLineTop);
    E3->Hide();
    PANYEN1->Hide();
    PANYEN2->Hide();
    PanKon->Show();
    PENSIL2();
    PanFat2->Show();
    ShowDocumentHeader(true);
    SAYFA_SW = 1;
    if (batch.FATURA_SAYISI + batch.IADE_SAYISI > 0) FHAR_GOSTER();
    DG11->SetFocus();
    if (batch.OutsideYearCount() > 0) ui::ShowMessage(batch.OutsideYearMessage());
}

// The header (code and name, date, number, series and route) belongs to the page of the current
// document or request: hidden with the pages, so that the collections and new customers never show the
// header of a page left behind.
void TFvund3::PENSIL2() {
    for (ui::Control* c : {static_cast<ui::Control*>(PanFat2), static_cast<ui::Control*>(PanTah2),
                           static_cast<ui::Control*>(PanTALEP2), static_cast<ui::Control*>(PanMus2),
                           static_cast<ui::Control*>(Knkod), static_cast<ui::Control*>(Kntar),
                           static_cast<ui::Control*>(Knfno), static_cast<ui::Control*>(Lfser)})
        c->Hide();
}

void TFvund3::ShowDocumentHeader(bool seri) {
    Knkod->Show();
    Kntar->Show();
    Knfno->Show();
    Lfser->SetVisible(seri);
}

void TFvund3::BUT_HAZ1Click() {
    PENSIL2();
    PanFat2->Show();
    ShowDocumentHeader(true);
    SAYFA_SW = 0;
    batch.Gfharin.First();
    SAYFA_SW = 1;
    if (batch.FATURA_SAYISI + batch.IADE_SAYISI > 0) FHAR_GOSTER();
    DG11->SetFocus();
}

void TFvund3::BUT_HAZ2Click() {
    PENSIL2();
    PanTah2->Show();
    batch.Gtah.First();
}

void TFvund3::BUT_HAZ3Click() {
    PENSIL2();
    PanTALEP2->Show();
    ShowDocumentHeader(false);
    SAYFA_SW = 0;
    batch.Gtharin.First();
    SAYFA_SW = 1;
    if (batch.TALEP_SAYISI > 0) Talep_GOSTER();
    DG11T->SetFocus();
}

void TFvund3::BUT_HAZ4Click() {
    PENSIL2();
    PanMus2->Show();
    batch.Gmus.First();
}

void TFvund3::KonCIKClick() {
    Mcn1().Disconnect();
    PanKon->Hide();
    PANYEN1->Show();
    PANYEN2->Show();
    CPLAS->SetFocus();
}

// The AKTAR buttons of pages SATIŞ, TAHSiLAT and TALEP: every checked kind is posted, not only the page's.
void TFvund3::KONAKTARClick() {
    if (!RAKTAR1->Checked() && !RAKTAR2->Checked() && !RAKTAR3->Checked() && !RAKTAR4->Checked()) return;
    if (batch.OutsideYearCount() > 0) {
        ui::ShowMessage(batch.OutsideYearMessage());
        return;
    }
    AKTAR_MUSTERIClick();
}

void TFvund3::AKTAR_MUSTERIClick() {
    if (!RAKTAR1->Checked() && !RAKTAR2->Checked() && !RAKTAR3->Checked() && !RAKTAR4->Checked()) return;
    AKTAR_HAZIRLIK();
    if (SECIM.SECILI_TOPLAM <= 0) return;
    if (NORMAL_AKTAR()) KonCIKClick();
}

void TFvund3::FHAR_GOSTER() {
    for (ui::Edit* e : {Etop, Eisk, Emat, Ekdv, Enet}) e->SetText("");
    memdata::Table& Gfharin = batch.Gfharin;
    if (Gfharin.IsEmpty()) return;
    const text::FormatSettings fs = text::DesktopSettings();
    Knkod->SetText(Gfharin.FieldByName("FINMUSKOD").AsString() + "  " + Gfharin.FieldByName("FINMUSAD").AsString());
    Kntar->SetText("Tarih  :  " + Gfharin.FieldByName("FINKTAR").AsString());
    Knfno->SetText("Kay.No :  " + text::FormatFloat("######", static_cast<double>(Gfharin.FieldByName("FINIRS").AsInteger()), fs));
    Lfser->SetText("Ser :  " + text::FormatFloat("##", static_cast<double>(Gfharin.FieldByName("FINSERNO").AsInteger()), fs) +
                   "  Rut : " + Gfharin.FieldByName("FINRUT").AsString());
    Etop->SetText(Money(Gfharin.FieldByName("FINTUT").AsFloat()));
    Eisk->SetText(Money(Gfharin.FieldByName("FINISGEN").AsFloat()));
    Emat->SetText(Money(Gfharin.FieldByName("FINMAT").AsFloat()));
    Ekdv->SetText(Money(Gfharin.FieldByName("FINKDTUT").AsFloat()));
    Enet->SetText(Money(Gfharin.FieldByName("FINNET").AsFloat()));
    desktop::ReviewLines lines(Mcn1(), FIRMA.BIRIM_SART, batch.KAYNAK_DOSYA);
    SATIR_SAYISI = lines.FillDocumentLines(Gfharin, batch.Gfhar);
}

void TFvund3::Talep_GOSTER() {
    for (ui::Edit* e : {EMIK1, EMIK2, EMIK3}) e->SetText("");
    memdata::Table& Gtharin = batch.Gtharin;
    if (Gtharin.IsEmpty()) return;
    const text::FormatSettings fs = text::DesktopSettings();
    Knkod->SetText("  " + Gtharin.FieldByName("FINMUSKOD").AsString() + "    MAL TALEBi");
    Kntar->SetText("Tarih  :  " + Gtharin.FieldByName("FINKTAR").AsString());
    Knfno->SetText("Kay.No :  " +
                   text::FormatFloat("######", static_cast<double>(Gtharin.FieldByName("FINIRS").AsInteger()), fs));
    desktop::ReviewLines lines(Mcn1(), FIRMA.BIRIM_SART, batch.KAYNAK_DOSYA);
    const desktop::ReviewLines::RequestTotals t = lines.FillRequestLines(batch.Gthar);
    SATIR_SAYISI = t.satir;
    EMIK1->SetText(Money(t.istenen));
    EMIK2->SetText(Money(t.mevcut));
    EMIK3->SetText(Money(t.istenen + t.mevcut));
}

desktop::PostingKinds TFvund3::Kinds() const {
    return {RAKTAR1->Checked(), RAKTAR2->Checked(), RAKTAR3->Checked(), RAKTAR4->Checked()};
}

void TFvund3::AKTAR_HAZIRLIK() {
    SECIM.SECILI_TOPLAM = 0;
    if (ui::MessageBox(W("VERİLER  AKTARILACAK.     E M İ N M İ S İ N İ Z      . . . . . . ?"),
                       W("VERİ     >>       A K T A R I M I       . . . . . . . . ."),
                       ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // Walking the tables must not reload the lines; the page is put back as it was afterwards.
    const int pageFlag = SAYFA_SW;
    SAYFA_SW = 0;
    SECIM = desktop::MarkedRecords(batch, Kinds());
    SAYFA_SW = pageFlag;
    if (SECIM.SECILI_TOPLAM == 0) ui::ShowMessage(W("UYARI  >>     AKTARILACAK  BİLGİ  YOK   . . . . . . . . . "));
}

bool TFvund3::NORMAL_AKTAR() {
    // The page buttons come back when the posting fails, so that the review can go on.
    std::vector<ui::Control*> shown;
    for (ui::Control* c : std::initializer_list<ui::Control*>{BUT_HAZ1, BUT_HAZ2, BUT_HAZ3, BUT_HAZ4, Kntar, Knfno}) {
        if (c->Visible()) shown.push_back(c);
        c->Hide();
    }
    E3->Show();
    E3->SetText("");
    // The window as the posting shows it, drawn before the first statement waits for the server.
    window_parts::PaintNow();
    Clot->SetText(text::Trim(Clot->Text()));
    const desktop::ImportChoices c = Choices();
    Screen screen(*this);
    const desktop::PostingResult r = desktop::Posting(Mcn1(), c, FIRMA, batch, SECIM, screen).NORMAL_AKTAR();
    E3->SetText("");
    E3->Hide();
    if (r.failed) {
        for (ui::Control* s : shown) s->Show();
        ui::Application::ShowException(r.failure);
        return false;
    }
    for (const std::string& m : r.BILDIRIMLER) ui::ShowMessage(m);
    if (!r.closing.empty()) ui::ShowMessage(r.closing);
    return true;
}

void TFvund3::KONYAZClick() {
    if (LISTE.LISTE_SW == 0) {
        SAYFA_SW = 0;
        desktop::ReviewLines lines(Mcn1(), FIRMA.BIRIM_SART, batch.KAYNAK_DOSYA);
        const desktop::ImportChoices c = Choices();
        LISTE.YFHAR_HAZIRLIK(batch, lines, c.DatedByOperation() ? c.ISLEM_TARIHI : std::string());
        batch.Gfharin.First();
        SAYFA_SW = 1;
        FHAR_GOSTER();
        DG11->SetFocus();
    }
    LISTE.ShowPreview(Fvund1 ? Fvund1->YAZICI_SOL : 0, {CPLAS->Text(), Cdep->Text()});
}
