// The collections form: building it, showing it, the customer panel and the collection list panel, the
// take-over of the main form's active customer, starting an entry and the return after a collection.
#include <string>
#include <utility>

#include "handheld/screen/form_builder.h"
#include "handheld/screen/screen.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/lists/customer_rows.h"
#include "handheld/print/print_frame.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

using text::W;

namespace {

constexpr ui::Color kListe = ui::Rgb(234, 253, 217);
constexpr ui::Color kAra1 = ui::Rgb(196, 220, 192);
constexpr ui::Color kAra33 = ui::Rgb(255, 255, 193);
constexpr ui::Color kDetay = ui::Rgb(235, 245, 245);

// The labels and read-only edits of a customer detail panel; n is 1 or 2.
void BuildDetail(handheld_screen::FormBuilder& b, ui::Panel& pan, TFvorka4::MusteriDetay& d, int n) {
    const std::string sn = std::to_string(n);
    struct Row {
        const char* label;
        ui::Edit* TFvorka4::MusteriDetay::*edit;
        std::string name;
        int x, y, w, h;
        ui::Color color;
    };
    const ui::Color kod = ui::Rgb(196, 220, 192), ad = ui::Rgb(166, 202, 240), yer = ui::Rgb(255, 255, 164),
                    vergi = ui::Rgb(255, 215, 174);
    const Row rows[] = {
        {"Kod", &TFvorka4::MusteriDetay::kod, "arkod" + sn, 47, 10, 72, 19, kod},
        {"AD", &TFvorka4::MusteriDetay::ad, "arad" + sn, 47, 34, 184, 18, ad},
        {"Adres", &TFvorka4::MusteriDetay::adr1, "aradr" + sn + "1", 47, 58, 184, 18, ad},
        {"", &TFvorka4::MusteriDetay::adr2, "aradr" + sn + "2", 47, 82, 184, 18, ad},
        {"İlçe", &TFvorka4::MusteriDetay::ilce, "arilce" + sn, 47, 107, 72, 18, yer},
        {"İL", &TFvorka4::MusteriDetay::il, "aril" + sn, 149, 106, 82, 18, yer},
        {"Vd.No", &TFvorka4::MusteriDetay::vdn, "arvdn" + sn, 47, 131, 184, 18, vergi},
        {"Tapdk", &TFvorka4::MusteriDetay::tek, "artek" + sn, 48, 155, 182, 18, vergi},
        {"Tel ", &TFvorka4::MusteriDetay::tel, "artel" + sn, 47, 179, 182, 18, vergi},
    };
    int k = 0;
    for (const Row& r : rows) {
        ++k;
        if (*r.label) {
            // "İL" stands beside the district edit; the others before their edit.
            const int lx = r.x > 100 ? r.x - 26 : 4;
            b.Lbl(pan, pan.Name() + "_L" + std::to_string(k), W(r.label), lx, r.y + 1, r.x > 100 ? 24 : 42);
        }
        ui::Edit* e = b.Ed(pan, r.name, r.x, r.y, r.w, r.h, r.color);
        e->SetReadOnly(true);
        d.*r.edit = e;
    }
}

}  // namespace

TFvorka4::TFvorka4() = default;
TFvorka4::~TFvorka4() = default;

void NewFvorka4(TFvorka4*& var, ui::Form* parent, const DaySettings& ayar, const LastCustomer& son) {
    var = new TFvorka4();
    var->AYAR = ayar;
    var->SON = son;
    var->Build();
}

void TFvorka4::Build() {
    handheld_screen::InstallPrintScreen();
    form_ = std::make_unique<ui::Form>("Fvorka4");
    Form = form_.get();
    Form->SetCaption("Fvorka4");
    Form->SetBounds(0, 0, 240, 294);
    Form->SetVisible(false);
    BuildLists();
    BuildEntry();
    BindLists();
    Form->OnShow = [this](ui::Form&) { FormShow(); };
    Form->OnCloseBox = [this](ui::Form&) { CloseBoxClick(); };
    // "HAYIR" keeps the window open, whichever question it answers.
    auto hayir = TAH.TBUT_HAYIR->OnClick;
    TAH.TBUT_HAYIR->OnClick = [this, hayir](ui::Control& c) {
        closeAfterLeaving = false;
        hayir(c);
    };
}

void TFvorka4::BuildLists() {
    handheld_screen::FormBuilder b{*Form};
    // Customer panel.
    PAN_MUSTERI = b.Pan(*Form, "PAN_MUSTERI", 0, 0, 242, 272, kListe);
    BUT_ESKI = b.Btn(*PAN_MUSTERI, "BUT_ESKI", "ESKi", 0, 1, 45);
    BUT_YENI = b.Btn(*PAN_MUSTERI, "BUT_YENI", "YENi", 46, 1, 48);
    BUT_R = b.Btn(*PAN_MUSTERI, "BUT_R", "R", 101, 1, 24);
    BUT_D = b.Btn(*PAN_MUSTERI, "BUT_D", "D", 126, 1, 24);
    BUT_T = b.Btn(*PAN_MUSTERI, "BUT_T", "T", 151, 1, 26);
    BUT_MGERI = b.Btn(*PAN_MUSTERI, "BUT_MGERI", W("GERİ"), 187, 1, 48);
    LMAD = b.Lbl(*PAN_MUSTERI, "LMAD", "Ad", 2, 25, 19);
    BUT_MDETAY = b.Btn(*PAN_MUSTERI, "BUT_MDETAY", "?", 24, 24, 18);
    e1 = b.Ed(*PAN_MUSTERI, "e1", 42, 24, 143, 20, kAra1);
    LAKM = b.Lbl(*PAN_MUSTERI, "LAKM", "Akm", 187, 25, 30);
    CBX2 = &Form->Add<ui::CheckBox>(*PAN_MUSTERI, "CBX2");
    CBX2->SetBounds(218, 23, 15, 20);
    CBX2->SetCaption("");
    LV_MUSTERI = b.List(*PAN_MUSTERI, "LV_MUSTERI", -3, 47, 239, 221, kListe);
    LV_MUSTERI->AddColumn("KOD", 45);
    LV_MUSTERI->AddColumn("AD", 177);
    LV_MUSTERI->AddColumn("YENES", 1);
    LV_MUSTERI->AddColumn("REF", -1);

    // Collection list panel.
    PAN_TAHLISTE = b.Pan(*Form, "PAN_TAHLISTE", 0, 0, 242, 271, kListe);
    BUT_ESKITAH = b.Btn(*PAN_TAHLISTE, "BUT_ESKITAH", "Eski tahsilat", 2, 1, 83);
    BUT_YENITAH = b.Btn(*PAN_TAHLISTE, "BUT_YENITAH", "Yeni tahsilat", 93, 1, 88);
    BUT_LGERI = b.Btn(*PAN_TAHLISTE, "BUT_LGERI", W("GERİ"), 185, 1, 50);
    LLAD = b.Lbl(*PAN_TAHLISTE, "LLAD", "Ad", 2, 25, 17);
    BUT_LDETAY = b.Btn(*PAN_TAHLISTE, "BUT_LDETAY", "?", 21, 24, 18, 19);
    e33 = b.Ed(*PAN_TAHLISTE, "e33", 38, 24, 197, 20, kAra33);
    LV_TAHLISTE = b.List(*PAN_TAHLISTE, "LV_TAHLISTE", -3, 48, 239, 220, kListe);
    LV_TAHLISTE->AddColumn("AD", 118);  // not 133: "Tutar" stays in view beside a scroll bar
    LV_TAHLISTE->AddColumn("KayNo", 48);
    LV_TAHLISTE->AddColumn("Tutar", -58);
    for (const char* c : {"Kod", "Ref", "Thinc", "YENES"}) LV_TAHLISTE->AddColumn(c, 1);

    // Customer details over the lists and over the entry fields.
    PAN_MDETAY1 = b.Pan(*Form, "PAN_MDETAY1", 0, 50, 243, 223, kDetay);
    BuildDetail(b, *PAN_MDETAY1, MDETAY[1], 1);
}

void TFvorka4::BuildEntry() {
    handheld_screen::FormBuilder b{*Form};
    PAN_TAH = b.Pan(*Form, "PAN_TAH", 0, 0, 242, 270, kListe);
    collections::EntrySetup setup;
    setup.ayar = &AYAR;
    setup.confirmation = "PAN_ONAY";
    setup.question = "LONAY";
    setup.line = "PAN_CIZGI";
    setup.keys = true;
    setup.showDetails = [this] { TAH_DETAYClick(); };
    setup.left = [this] {
        const bool close = closeAfterLeaving && TAH.TAHMOD == 4;
        closeAfterLeaving = false;
        ReturnAfterCollection();
        if (close) CloseFromCustomerPanel();
    };
    setup.balance = [this] { return BAKIYE; };
    setup.channel = [this](collections::ReceiptInput& in) {
        in.salesman = PLASKOD();
        in.toFile = DOSYAYA() == 1;
        in.layout = FISTIP();
        in.port = YAZPORT();
    };
    // The form's pause is the long one whatever the layout.
    setup.pause = [] { ui::Application::WaitWithoutInput(handheld_print::kLinePauseMs); };
    // The customer details over the entry fields: the rows of the first detail panel, named with "2".
    PAN_MDETAY2 = b.Pan(*Form, "PAN_MDETAY2", 0, 56, 243, 215, kDetay);
    setup.details = PAN_MDETAY2;
    TAH.Build(*Form, *PAN_TAH, std::move(setup));
    BuildDetail(b, *PAN_MDETAY2, MDETAY[2], 2);
}

void TFvorka4::BindLists() {
    e1->OnChange = [this](ui::Control&) {
        if (HAZIR <= 0) return;
        ARALIK = 1;
        LISTARALIK = 0;
        MUSTERI_LISTESI(e1->Text());
    };
    auto listKeys = [this](int key) {
        if (key == ui::VK_ESCAPE) MUSTERI_GERIClick();
        else if (key == ui::VK_F5 || key == ui::VK_RETURN) YENIClick();
    };
    e1->OnKeyDown = [listKeys](ui::Control&, int& key, ui::ShiftState) { listKeys(key); };
    BUT_R->OnClick = [this](ui::Control&) { ARALIKClick(1); };
    BUT_D->OnClick = [this](ui::Control&) { ARALIKClick(2); };
    BUT_T->OnClick = [this](ui::Control&) { ARALIKClick(3); };
    LV_MUSTERI->OnClick = [this](ui::Control&) {
        SECSATIR = LV_MUSTERI->ItemIndex();
        MUSTERI_SEC();
    };
    LV_MUSTERI->OnKeyDown = [this, listKeys](ui::Control&, int& key, ui::ShiftState) {
        if (key == ui::VK_UP || key == ui::VK_DOWN || key == ui::VK_RETURN) {
            SECSATIR = LV_MUSTERI->ItemIndex();
            MUSTERI_SEC();
        }
        listKeys(key);
    };
    BUT_MDETAY->OnClick = [this](ui::Control&) { MUSTERI_DETAYClick(); };
    BUT_MGERI->OnClick = [this](ui::Control&) { MUSTERI_GERIClick(); };
    BUT_YENI->OnClick = [this](ui::Control&) { YENIClick(); };
    BUT_ESKI->OnClick = [this](ui::Control&) { ESKIClick(); };

    e33->OnChange = [this](ui::Control&) {
        if (HAZIR > 0) TAHSILAT_ARA(e33->Text());
    };
    // As the customer panel's name: Escape is the panel's "GERİ", F5 or Enter opens the collection chosen.
    e33->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) LISTE_GERIClick();
        else if (key == ui::VK_F5 || key == ui::VK_RETURN) ESKI_TAHSILATClick();
    };
    LV_TAHLISTE->OnClick = [this](ui::Control&) {
        SECSATIR = LV_TAHLISTE->ItemIndex();
        TAHSILAT_SEC();
    };
    LV_TAHLISTE->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        if (key == ui::VK_UP || key == ui::VK_DOWN || key == ui::VK_RETURN) {
            SECSATIR = LV_TAHLISTE->ItemIndex();
            TAHSILAT_SEC();
        }
        if (key == ui::VK_ESCAPE) LISTE_GERIClick();
        else if (key == ui::VK_F5 || key == ui::VK_RETURN) ESKI_TAHSILATClick();
    };
    BUT_LDETAY->OnClick = [this](ui::Control&) { LISTE_DETAYClick(); };
    BUT_LGERI->OnClick = [this](ui::Control&) { LISTE_GERIClick(); };
    BUT_ESKITAH->OnClick = [this](ui::Control&) { ESKI_TAHSILATClick(); };
    BUT_YENITAH->OnClick = [this](ui::Control&) { YENI_TAHSILATClick(); };
}

void TFvorka4::FormShow() {
    MDETAYKOD.clear();
    TAH.TEY2_NORMAL = 184;
    TAH.Tey[2]->SetWidth(TAH.TEY2_NORMAL);
    HAZIR = 0;
    TAH.TAHDURUM = 0;
    TAMLISTE = 0;

    LOTTXT = AYAR.LOTTXT;
    ACILISLOT = LOTTXT;

    TAH.LV_BANKA->SetPosition(123, 1);
    TAH.PAN_ONAY->SetPosition(1, 1);
    for (ui::Panel* p : {PAN_TAH, PAN_TAHLISTE, PAN_MUSTERI}) p->SetPosition(0, 0);
    PAN_MDETAY1->SetPosition(0, 50);
    PAN_MDETAY2->SetPosition(0, 56);
    for (ui::Control* c : std::initializer_list<ui::Control*>{TAH.LV_BANKA, TAH.PAN_ONAY, PAN_TAH, PAN_TAHLISTE,
                                                              PAN_MUSTERI, PAN_MDETAY1, PAN_MDETAY2})
        c->Hide();

    TAH.FillBankList();

    PAN_MUSTERI->Show();
    HAZIR = 0;
    e1->SetText("");
    ARALIK = 1;
    LISTARALIK = 0;
    MUSTERI_LISTESI(e1->Text());
    HAZIR = 1;
    e1->SetFocus();
    e1->SelectAll();
}

void TFvorka4::CloseFromCustomerPanel() {
    handheld_screen::SIP_AC();
    Form->Close();
}

void TFvorka4::ARALIKClick(int aralik) {
    if (LISTARALIK == aralik) return;
    HAZIR = 0;
    e1->SetText("");
    ARALIK = aralik;
    LISTARALIK = 0;
    TAMLISTE = 0;
    MUSTERI_LISTESI("");
    HAZIR = 1;
}

void TFvorka4::MUSTERI_DETAYClick() {
    if (PAN_MDETAY1->Visible()) {
        PAN_MDETAY1->Hide();
        LV_MUSTERI->Show();
        return;
    }
    // The row's customer whole, as a tap on it takes it.
    SECSATIR = LV_MUSTERI->ItemIndex();
    MUSTERI_SEC();
    if (AM.KOD != MDETAYKOD) MDETAY_DOLDUR(AM.KOD);
    LV_MUSTERI->Hide();
    PAN_MDETAY1->Show();
}

void TFvorka4::LISTE_DETAYClick() {
    if (PAN_MDETAY1->Visible()) {
        PAN_MDETAY1->Hide();
        LV_TAHLISTE->Show();
        return;
    }
    SECSATIR = LV_TAHLISTE->ItemIndex();
    TAHSILAT_SEC();
    if (AM.KOD != MDETAYKOD) MDETAY_DOLDUR(AM.KOD);
    LV_TAHLISTE->Hide();
    PAN_MDETAY1->Show();
}

void TFvorka4::MUSTERI_GERIClick() {
    if (PAN_MDETAY1->Visible()) {
        PAN_MDETAY1->Hide();
        LV_MUSTERI->Show();
        return;
    }
    CloseFromCustomerPanel();
}

void TFvorka4::MUSTERI_SEC() {
    // No row chosen (an empty list): the chosen customer is empty.
    const bool row = SECSATIR >= 0 && SECSATIR < LV_MUSTERI->ItemCount();
    auto cell = [&](int c) { return row ? LV_MUSTERI->Cell(SECSATIR, c) : std::string(); };
    LastCustomer m;
    m.KOD = cell(0);
    m.AD = cell(1);
    m.REF = cell(2);
    m.YENES = cell(3);
    // The row names no flags: the customer's own, which the sales form takes over with it. A phone and a
    // balance text come only with a take-over.
    if (row) handheld_lists::ReadCustomerFlags(AYAR.epdb, m);
    m.TEL.clear();
    AM = m;
}

void TFvorka4::TAHSILAT_SEC() {
    const bool row = SECSATIR >= 0 && SECSATIR < LV_TAHLISTE->ItemCount();
    auto cell = [&](int c) { return row ? LV_TAHLISTE->Cell(SECSATIR, c) : std::string(); };
    LastCustomer m;
    m.KOD = cell(3);
    m.YENES = cell(6);
    collections::SplitName(cell(0), m.AD, LOTTXT);
    m.REF = cell(4).empty() ? "0" : cell(4);
    if (!text::Trim(m.KOD).empty()) handheld_lists::ReadCustomerFlags(AYAR.epdb, m);
    m.TEL.clear();
    AM = m;
    const std::string kayno = cell(1);
    TAHHARF = text::Copy(kayno, 1, 1);
    TAHNO = text::Copy(kayno, 2, static_cast<long long>(kayno.size()));
    TAH.TAHINC = static_cast<int32_t>(text::StrToIntDef(text::Trim(cell(5)), 0));
}

void TFvorka4::MUSTERI_AKTAR() { SON = AM; }

collections::EntryCustomer TFvorka4::Customer() const { return {AM.KOD, AM.REF, AM.AD, LOTTXT, AM.YENES}; }

void TFvorka4::YENIClick() {
    const bool takeOver = CBX2->Checked() && !SON.KOD.empty();
    if (takeOver) {
        AM = SON;
    } else {
        // The customer is the row highlighted now, whatever was chosen before the list last changed.
        SECSATIR = LV_MUSTERI->ItemIndex();
        MUSTERI_SEC();
    }
    // The route text of a collection row looked at before belongs to that row's customer.
    LOTTXT = ACILISLOT;
    // A collection without its customer's code would be left out at the office: none starts.
    if (text::Trim(AM.KOD).empty()) {
        ui::ShowMessage("MUSTERI SECILMEDI");
        return;
    }
    // The number first: a file that refuses the read leaves the customer's panel as it was, never a
    // collection begun halfway (the last one's amounts still in its edits) that could be stored.
    NOSEC = 1;
    TAHNO_BUL();
    DONUS = 1;
    PAN_MUSTERI->Hide();
    PAN_TAH->Show();
    TAH.TEyBak->SetText("");
    TAH.YENI_TAHSILAT(Customer(), BTAR(), SONNO);
    if (takeOver && text::Trim(TAH.Tey[4]->Text()).empty()) TAH.Tey[4]->SetText(AM.BAKIYE);
    CBX2->SetChecked(false);
    MUSTERI_AKTAR();
    LAKM->Hide();
    CBX2->Hide();
    BAKIYE_HESAPLA();
    TAH.FocusAmount();
}

void TFvorka4::ESKIClick() {
    PAN_MUSTERI->Hide();
    PAN_TAHLISTE->Show();
    HAZIR = 0;
    e33->SetText("");
    TAHSILAT_ARA(e33->Text());
    HAZIR = 1;
    LAKM->Hide();
    CBX2->Hide();
    e33->SetFocus();
    e33->SelectAll();
}

void TFvorka4::LISTE_GERIClick() {
    if (PAN_MDETAY1->Visible()) {
        PAN_MDETAY1->Hide();
        LV_TAHLISTE->Show();
        return;
    }
    PAN_TAHLISTE->Hide();
    BackToCustomerPanel();
}

void TFvorka4::ESKI_TAHSILATClick() {
    // The collection is the row highlighted now.
    SECSATIR = LV_TAHLISTE->ItemIndex();
    TAHSILAT_SEC();
    if (TAH.TAHINC == 0) return;
    const int32_t key = TAH.TAHINC;
    DONUS = 2;
    PAN_TAHLISTE->Hide();
    PAN_TAH->Show();
    TAH.YENI_TAHSILAT(Customer(), BTAR(), static_cast<int32_t>(text::StrToIntDef(text::Trim(TAHNO), 0)));
    TAH.LoadCollection(
        " select thinc, thno, thmkod, thmref, thmad, thtar, thtut, thtip, thvade, thvgun, thacik, thbanno, "
        "thbanad, thtip2,thacik2  from fdekont where thinc=" +
        std::to_string(key));
    if (!AM.KOD.empty()) BAKIYE_HESAPLA();
    TAH.FocusAmount();
}

void TFvorka4::YENI_TAHSILATClick() {
    // The customer is that of the row highlighted now.
    SECSATIR = LV_TAHLISTE->ItemIndex();
    TAHSILAT_SEC();
    if (text::Trim(AM.KOD).empty()) {
        ui::ShowMessage("MUSTERI SECILMEDI");
        return;
    }
    if (text::StrToIntDef(text::Trim(AM.REF), 0) == 0) return;
    DONUS = 2;
    PAN_TAHLISTE->Hide();
    PAN_TAH->Show();
    NOSEC = 1;
    TAHNO_BUL();
    // Unlike "YENi": another collection of the kind in hand.
    TAH.YENI_TAHSILAT(Customer(), BTAR(), SONNO, true);
    BAKIYE_HESAPLA();
    TAH.FocusAmount();
}

void TFvorka4::CloseBoxClick() {
    if (!PAN_TAH->Visible()) {
        CloseFromCustomerPanel();
        return;
    }
    // The details over the entry close first, so that the question comes at once.
    if (PAN_MDETAY2->Visible()) TAH_DETAYClick();
    closeAfterLeaving = true;
    TAH.TAH_GERIClick();
}

void TFvorka4::TAH_DETAYClick() {
    if (PAN_MDETAY2->Visible()) {
        PAN_MDETAY2->Hide();
        TAH.TAH_ALAN_AC();
        return;
    }
    if (AM.KOD != MDETAYKOD) MDETAY_DOLDUR(AM.KOD);
    TAH.TAH_ALAN_KAPAT();
    PAN_MDETAY2->Show();
}

// Back on the list with no row chosen and the focus on its search: a second Enter, or the Enter that
// answered "EVET" held down, starts nothing for the customer just served, and typing narrows the list.
void TFvorka4::ReturnAfterCollection() {
    if (DONUS == 2) {
        PAN_TAHLISTE->Show();
        HAZIR = 0;
        e33->SetText("");
        TAH.TAHINC = 0;
        TAHSILAT_ARA("");
        HAZIR = 1;
        e33->SetFocus();
        return;
    }
    SECSATIR = -1;
    MUSTERI_SEC();
    BackToCustomerPanel();
    LV_MUSTERI->SetItemIndex(-1);  // the full list is not read again: its row was the one served
}

void TFvorka4::BackToCustomerPanel() {
    PAN_MUSTERI->Show();
    LAKM->Show();
    CBX2->Show();
    HAZIR = 0;
    ARALIK = 1;
    LISTARALIK = 0;
    e1->SetText("");
    MUSTERI_LISTESI("");
    HAZIR = 1;
    e1->SetFocus();
}
