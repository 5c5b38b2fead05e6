// The import window's review panel: the four pages, their grids and summary fields, the page buttons,
// leaving the review and the AKTAR buttons.
#include "desktop/forms/fvund3.h"
#include "platform/text/text.h"
#include "platform/ui/message.h"

using text::W;

namespace {

struct Col {
    const char* field;
    const char* titleUtf8;
    int width;
    const char* format = nullptr;  // the field's display format
};

ui::DBGrid& Grid(ui::Form& f, ui::Control& parent, const char* name, memdata::Table& table,
                 std::initializer_list<Col> cols, int left, int top, int width, int height) {
    auto& g = f.Add<ui::DBGrid>(parent, name);
    g.SetBounds(left, top, width, height);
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

}  // namespace

void TFvund3::BuildReview() {
    PanKon = &Add<ui::Panel>("PanKon");
    PanKon->SetBounds(2, 4, 1020, 710);
    KonCIK = &Add<ui::Button>(*PanKon, "KonCIK");
    KonCIK->SetText(W("GERİ"));
    KonCIK->SetBounds(4, 4, 80, 60);
    KonCIK->OnClick = [this](ui::Control&) { KonCIKClick(); };
    auto label = [&](const char* name, const char* textUtf8, int left, int top, int width) {
        auto& l = Add<ui::Label>(*PanKon, name);
        l.SetText(W(textUtf8));
        l.SetBounds(left, top, width, 20);
        return &l;
    };
    Knkod = label("Knkod", "Kod :", 90, 4, 400);
    Kntar = label("Kntar", "Tarih :", 90, 26, 200);
    Knfno = label("Knfno", "FatNo:", 300, 26, 200);
    Lfser = label("Lfser", "Fser", 90, 48, 300);
    NAV = &Add<ui::DBNavigator>(*PanKon, "NAV");
    NAV->SetBounds(500, 4, 160, 30);
    NAV->ShowMoveButtonsOnly();
    NAV->SetDataSource(&Gfharin);
    auto button = [&](ui::Button*& b, const char* name, const char* textUtf8, int left) {
        b = &Add<ui::Button>(*PanKon, name);
        b->SetText(W(textUtf8));
        b->SetBounds(left, 40, 80, 28);
    };
    button(BUT_HAZ1, "BUT_HAZ1", "SATIŞ   ", 500);
    button(BUT_HAZ2, "BUT_HAZ2", "TAHSiLAT", 584);
    button(BUT_HAZ3, "BUT_HAZ3", "TALEP", 668);
    button(BUT_HAZ4, "BUT_HAZ4", "MÜŞTERİ", 752);
    BUT_HAZ1->OnClick = [this](ui::Control&) { BUT_HAZ1Click(); };
    BUT_HAZ2->OnClick = [this](ui::Control&) { BUT_HAZ2Click(); };
    BUT_HAZ3->OnClick = [this](ui::Control&) { BUT_HAZ3Click(); };
    BUT_HAZ4->OnClick = [this](ui::Control&) { BUT_HAZ4Click(); };
    auto check = [&](ui::CheckBox*& b, const char* name, const char* textUtf8, int left) {
        b = &Add<ui::CheckBox>(*PanKon, name);
        b->SetText(W(textUtf8));
        b->SetBounds(left, 4, 80, 20);
    };
    check(RAKTAR1, "RAKTAR1", "Satış", 680);
    check(RAKTAR2, "RAKTAR2", "Tahsilat", 760);
    check(RAKTAR3, "RAKTAR3", "Talep", 840);
    check(RAKTAR4, "RAKTAR4", "Müşteri", 920);

    auto page = [&](const char* name) {
        auto& p = Add<ui::Panel>(*PanKon, name);
        p.SetBounds(0, 72, 1020, 636);
        return &p;
    };
    auto field = [&](ui::Control& parent, ui::Edit*& e, const char* name, const char* captionUtf8, int left, int top) {
        if (captionUtf8) {
            auto& l = Add<ui::Label>(parent, std::string("L") + name);
            l.SetText(W(captionUtf8));
            l.SetBounds(left, top - 18, 110, 18);
        }
        e = &Add<ui::Edit>(parent, name);
        e->SetBounds(left, top, 110, 22);
        e->SetReadOnly(true);
    };
    auto aktar = [&](ui::Control& parent, ui::Button*& b, const char* name, int left, int top) {
        b = &Add<ui::Button>(parent, name);
        b->SetText("AKTAR");
        b->SetBounds(left, top, 100, 36);
    };
    auto escLeaves = [this](ui::DBGrid* g) {
        g->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
            if (key == ui::VK_ESCAPE) {
                key = 0;
                KonCIKClick();
            }
        };
    };

    PanFat2 = page("PanFat2");
    DG1 = &Grid(*this, *PanFat2, "DG1", Gfhar,
                {{"FSIRA", ".", 15}, {"FSTKKOD", "KOD", 61}, {"FCINS", "C İ N S İ", 221}, {"FKDOR", "Kd", 22},
                 {"FMIK", "MİK", 40}, {"FBIR", "Br", 18}, {"FFIY", "Fiyat", 41, kPara}, {"FPISK", "İs.1", 27, kOran},
                 {"FISK", "İs.2", 28, kOran}, {"FISK3", "İs.3", 27, kOran}, {"FTUT", "TUTAR", 55, kPara}},
                2, 2, 580, 500);
    DG11 = &Grid(*this, *PanFat2, "DG11", Gfharin,
                 {{"FINTRX", "TARiH", 48}, {"FINSVSAAT", "Saat", 30}, {"FINIRS", "KyNO", 54}, {"FINNET", "TUTAR", 54, kPara},
                  {"FINOTPX", "Ö", 13 /* 10 cuts "AI" */}, {"FINMUSAD", "Hesap ADI", 178}, {"FINBW1", ".", kIsaret}},
                 586, 2, 430, 500);
    DG11->OnDblClick = [this](ui::Control&) { IsaretDegistir(Gfharin, "FINBW1"); };
    escLeaves(DG11);
    // Waybills in red, returns on a light red background.
    DG11->OnCellStyle = [this](ui::DBGrid&, int record, int, ui::DBGrid::CellStyle& style) {
        const int tur = Gfharin.FieldByName("FININ2").Index();
        const std::string t = Gfharin.RowText(record, tur);
        if (t == "50") style.font = ui::Rgb(255, 0, 0);
        if (t == "60") style.background = ui::Rgb(255, 211, 193);
    };
    Skon = &Add<ui::StringGrid>(*PanFat2, "Skon");
    Skon->Hide();
    field(*PanFat2, Etop, "Etop", "Toplam", 2, 530);
    field(*PanFat2, Eisk, "Eisk", "İskonto", 116, 530);
    field(*PanFat2, Emat, "Emat", "Matrah", 230, 530);
    field(*PanFat2, Ekdv, "Ekdv", "Kdv tutar", 344, 530);
    field(*PanFat2, Enet, "Enet", "Fatura Net", 458, 530);
    field(*PanFat2, Ettp, "Ettp", "Tüm.Fat.Net", 586, 530);
    auto plain = [&](ui::Label*& l, const char* name, int left, int top) {
        l = &Add<ui::Label>(*PanFat2, name);
        l->SetBounds(left, top, 200, 20);
    };
    plain(Mstop, "Mstop", 700, 512);
    plain(MsPes, "MsPes", 700, 534);
    plain(MsVer, "MsVer", 700, 556);
    plain(Lbck, "Lbck", 2, 570);
    plain(Lbgr, "Lbgr", 230, 570);
    KONYAZ = &Add<ui::Button>(*PanFat2, "KONYAZ");
    KONYAZ->SetText(W("LİSTE"));
    KONYAZ->SetBounds(800, 590, 100, 36);
    aktar(*PanFat2, KONAKTAR, "KONAKTAR", 910, 590);
    KONAKTAR->OnClick = [this](ui::Control&) { KONAKTARClick(); };

    PanTah2 = page("PanTah2");
    DGTAH = &Grid(*this, *PanTah2, "DGTAH", Gtah,
                  {{"TKSIR", ".", 28}, {"THMKOD", "KOD", 84}, {"THMAD", "HESAP ADI", 279}, {"", ".", kBosluk},
                   {"THTUT", "TUTAR", 95, kPara}, {"", ".", kBosluk}, {"THTAR", "TARiH", 75}, {"THACIK2", "Saat", 37},
                   {"THTIPX", "Tip", 27}, {"THBANAD", "Banka", 82}, {"THACIK", "AÇIKLAMA", 187},
                   {"THBW2", "V.P", 64}, {"THBW1", ".", 10}},
                  2, 2, 1014, 500);
    DGTAH->OnDblClick = [this](ui::Control&) { IsaretDegistir(Gtah, "THBW1"); };
    escLeaves(DGTAH);
    const char* tahCaptions[] = {"Nakit :", "Senet :", "Çek :", "Kredi :", "B-Kap :", "Toplam :", "Veresiye", "Peşin"};
    ui::Edit** tahFields[] = {&Etah1, &Etah2, &Etah3, &Etah4, &Etah5, &EtahTop, &Etahver, &EtahPes};
    const char* tahNames[] = {"Etah1", "Etah2", "Etah3", "Etah4", "Etah5", "EtahTop", "Etahver", "EtahPes"};
    for (int i = 0; i < 8; ++i) field(*PanTah2, *tahFields[i], tahNames[i], tahCaptions[i], 2 + i * 114, 530);
    aktar(*PanTah2, AKTAR_TAH, "AKTAR_TAH", 910, 590);
    AKTAR_TAH->OnClick = [this](ui::Control&) { KONAKTARClick(); };

    PanTALEP2 = page("PanTALEP2");
    DG1T = &Grid(*this, *PanTALEP2, "DG1T", Gthar,
                 {{"FSIRA", ".", 15}, {"FSTKKOD", "KOD", 70}, {"FCINS", "C İ N S İ", 262}, {"FMIK", "MiKTAR", 64, kPara},
                  {"FISK4", "MEVCUT", 76, "###,###.##"}, {"FMIK2", "TOPLAM", 64, kPara}},
                 2, 2, 580, 500);
    DG11T = &Grid(*this, *PanTALEP2, "DG11T", Gtharin,
                  {{"FINTRX", "Tarih", 50}, {"FINIRS", "Kay.No", 54}, {"FINOTPX", "Ö", 13},
                   {"FINMUSAD", "P L A S i Y E R", 190}, {"FINBW1", ".", 13}},
                  586, 2, 430, 500);
    DG11T->OnDblClick = [this](ui::Control&) { IsaretDegistir(Gtharin, "FINBW1"); };
    escLeaves(DG11T);
    field(*PanTALEP2, EMIK1, "EMIK1", nullptr, 290, 510);
    field(*PanTALEP2, EMIK2, "EMIK2", nullptr, 404, 510);
    field(*PanTALEP2, EMIK3, "EMIK3", "TOPLAM", 518, 530);
    MstopT = &Add<ui::Label>(*PanTALEP2, "MstopT");
    MstopT->SetBounds(700, 512, 200, 20);
    aktar(*PanTALEP2, AKTAR_TALEP, "AKTAR_TALEP", 910, 590);
    AKTAR_TALEP->OnClick = [this](ui::Control&) { KONAKTARClick(); };

    PanMus2 = page("PanMus2");
    Dgmus = &Grid(*this, *PanMus2, "Dgmus", Gmus,
                  {{"MKSIR", ".", 28}, {"M1KEY", "Kod", 65}, {"MHES1", "HESAP ADI", 262}, {"", ".", 5},
                   {"MADR1", "ADRES", 248}, {"MTCKM", "TC.KİM", 110}, {"MVNO", "VER.NO", 95},
                   {"MTEL1", "TELEFON", 119}, {"MBW1", ".", 15}},
                  2, 2, 1014, 500);
    Dgmus->OnDblClick = [this](ui::Control&) { IsaretDegistir(Gmus, "MBW1"); };
    escLeaves(Dgmus);
    field(*PanMus2, Emustop, "Emustop", "Toplam :", 2, 530);
    aktar(*PanMus2, AKTAR_MUSTERI, "AKTAR_MUSTERI", 910, 590);
    AKTAR_MUSTERI->OnClick = [this](ui::Control&) { AKTAR_MUSTERIClick(); };

    Gfharin.AfterScroll = [this](memdata::Table&) {
        if (SAYFA_SW == 1) FHAR_GOSTER();
    };
    Gtharin.AfterScroll = [this](memdata::Table&) {
        if (SAYFA_SW == 1) Talep_GOSTER();
    };
    PanKon->Hide();
    for (ui::Button* b : {BUT_HAZ1, BUT_HAZ2, BUT_HAZ3, BUT_HAZ4}) b->Hide();
}

void TFvund3::ReviewAc() {
    E3->SetText("");
    E3->SetPosition(6, 37);
    E3->Hide();
    PANYEN1->Hide();
    PANYEN2->Hide();
    PanKon->Show();
    PENSIL2();
    PanFat2->Show();
    BelgeBasligi(true);
    SAYFA_SW = 1;
    if (FATURA_SAYISI + IADE_SAYISI > 0) FHAR_GOSTER();
    DG11->SetFocus();
    if (LIMIT_FATURA + LIMIT_TAHSILAT + LIMIT_TALEP > 0) ui::ShowMessage(LimitMesaji());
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

void TFvund3::BelgeBasligi(bool seri) {
    Knkod->Show();
    Kntar->Show();
    Knfno->Show();
    Lfser->SetVisible(seri);
}

void TFvund3::BUT_HAZ1Click() {
    PENSIL2();
    PanFat2->Show();
    BelgeBasligi(true);
    SAYFA_SW = 0;
    Gfharin.First();
    SAYFA_SW = 1;
    if (FATURA_SAYISI + IADE_SAYISI > 0) FHAR_GOSTER();
    DG11->SetFocus();
}

void TFvund3::BUT_HAZ2Click() {
    PENSIL2();
    PanTah2->Show();
    Gtah.First();
}

void TFvund3::BUT_HAZ3Click() {
    PENSIL2();
    PanTALEP2->Show();
    BelgeBasligi(false);
    SAYFA_SW = 0;
    Gtharin.First();
    SAYFA_SW = 1;
    if (TALEP_SAYISI > 0) Talep_GOSTER();
    DG11T->SetFocus();
}

void TFvund3::BUT_HAZ4Click() {
    PENSIL2();
    PanMus2->Show();
    Gmus.First();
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
    if (LIMIT_FATURA + LIMIT_TAHSILAT + LIMIT_TALEP > 0) {
        ui::ShowMessage(LimitMesaji());
        return;
    }
    AKTAR_MUSTERIClick();
}

void TFvund3::AKTAR_MUSTERIClick() {
    if (!RAKTAR1->Checked() && !RAKTAR2->Checked() && !RAKTAR3->Checked() && !RAKTAR4->Checked()) return;
    AKTAR_HAZIRLIK();
    if (SECILI_TOPLAM <= 0) return;
    NORMAL_AKTAR();
    KonCIKClick();
}
