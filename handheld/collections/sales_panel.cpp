// The collections panel PAN_TAHSILAT of the sales screen: its controls and handlers, entry of one collection
// of the document's customer, the confirmation, stepping back through the stored ones and the receipt.
// Storage and the receipt are the collections side's own (collection_record, receipt).
#include <initializer_list>
#include <string>
#include <type_traits>

#include "common/sqlite/quote.h"
#include "handheld/collections/collection_record.h"
#include "handheld/collections/entry_inputs.h"
#include "handheld/collections/receipt.h"
#include "handheld/print/numbers.h"
#include "handheld/print/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"

using handheld_print::FF;
using text::W;

namespace {

constexpr ui::Color kPanel = ui::Rgb(234, 253, 217);
constexpr ui::Color kKutu = ui::Rgb(255, 215, 174);
constexpr ui::Color kSari = ui::Rgb(255, 255, 193);
constexpr int kTey2Normal = 184;

// The control of that name (the record may have made it already, then it goes on top: controls stack in
// the panel's order), placed and coloured.
struct Maker {
    ui::Form& f;

    template <class T>
    T* Make(ui::Control& parent, const std::string& name, int x, int y, int w, int h,
            ui::Color color = ui::clDefault) {
        T* c = dynamic_cast<T*>(f.FindControl(name));
        if (!c)
            c = &f.Add<T>(parent, name);
        else
            c->BringToFront();
        if (h == 0) h = c->Height() ? c->Height() : 20;
        c->SetBounds(x, y, w, h);
        c->SetColor(color == ui::clDefault ? parent.Color() : color);
        return c;
    }
    ui::Label* Lbl(ui::Control& parent, const std::string& name, const std::string& caption, int x, int y, int w,
                   int h = 16) {
        auto* l = Make<ui::Label>(parent, name, x, y, w, h);
        l->SetCaption(caption);
        return l;
    }
    ui::Button* Btn(ui::Control& parent, const std::string& name, const std::string& caption, int x, int y, int w,
                    int h = 20) {
        auto* b = Make<ui::Button>(parent, name, x, y, w, h, ui::clBtnFace);
        b->SetCaption(caption);
        return b;
    }
    ui::Edit* Ed(ui::Control& parent, const std::string& name, int x, int y, int w, int h, ui::Color color,
                 bool readOnly) {
        auto* e = Make<ui::Edit>(parent, name, x, y, w, h, color);
        e->SetText("");
        e->SetReadOnly(readOnly);
        return e;
    }
    ui::ComboBox* Combo(ui::Control& parent, const std::string& name, int x, int y, int w, int h,
                        const std::vector<std::string>& items) {
        auto* c = Make<ui::ComboBox>(parent, name, x, y, w, h, kKutu);
        c->SetItems(items);
        c->SetItemIndex(0);
        c->SetDropDownCount(12);
        return c;
    }
};

std::vector<std::string> TwoDigits(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(FF("00", i));
    return v;
}


}  // namespace

void TFvorka2::BuildCollectionsPanel() {
    Maker b{*Form};
    PAN_TAHSILAT = b.Make<ui::Panel>(*Form, "PAN_TAHSILAT", 493, 288, 242, 270, kPanel);
    ui::Panel& p = *PAN_TAHSILAT;
    LKOD = b.Lbl(p, "LKOD", "KOD", 20, 7, 31, 18);
    Tey[1] = b.Ed(p, "Tey1", 52, 3, 72, 20, ui::Rgb(255, 198, 170), true);
    TBUT_GERI = b.Btn(p, "TBUT_GERI", W("GERİ"), 187, 2, 48);
    TBUT_ONCEKI = b.Btn(p, "TBUT_ONCEKI", "<<", 126, 2, 25);
    TBUT_SONRAKI = b.Btn(p, "TBUT_SONRAKI", ">>", 156, 2, 25);
    LAD = b.Lbl(p, "LAD", "AD", 29, 30, 21, 19);
    TBUT_DETAY = b.Btn(p, "TBUT_DETAY", "?", 6, 28, 19, 19);
    Tey[2] = b.Ed(p, "Tey2", 52, 26, kTey2Normal, 21, ui::Rgb(249, 253, 170), true);
    LKAYNO = b.Lbl(p, "LKAYNO", "Kay.no", 6, 56, 44, 0);
    Tey[3] = b.Ed(p, "Tey3", 52, 54, 72, 20, kSari, true);
    Teyt = b.Ed(p, "Teyt", 164, 54, 71, 20, kSari, true);
    PAN_TCIZGI = b.Make<ui::Panel>(p, "PAN_TCIZGI", 3, 81, 230, 1, ui::clRed);
    LTIP = b.Lbl(p, "LTIP", "Tip", 24, 92, 23, 15);
    CTIP = b.Combo(p, "CTIP", 53, 90, 72, 20, collections::TypeItems());
    TBUT_KAYDET = b.Btn(p, "TBUT_KAYDET", "Kaydet", 183, 89, 52);
    LTUTAR = b.Lbl(p, "LTUTAR", "TUTAR", 6, 119, 46, 19);
    Tey[4] = b.Ed(p, "Tey4", 52, 117, 73, 20, ui::clWindow, false);
    LBAK = b.Lbl(p, "LBAK", "BAK", 136, 118, 27, 15);
    TEyBak = b.Ed(p, "TEyBak", 164, 116, 71, 20, kSari, true);
    TBUT_YAZ = b.Btn(p, "TBUT_YAZ", "YAZ", 202, 141, 34);
    LVADE = b.Lbl(p, "LVADE", "VADE", 11, 143, 37, 15);
    CVADE1 = b.Combo(p, "CVADE1", 52, 142, 42, 19, TwoDigits(1, 31));
    CVADE2 = b.Combo(p, "CVADE2", 97, 142, 43, 19, TwoDigits(1, 12));
    CVADE3 = b.Combo(p, "CVADE3", 140, 142, 60, 19, {"2010"});
    LVADGUN = b.Lbl(p, "LVADGUN", W("Vad.gün"), 4, 168, 47, 17);
    Tey[5] = b.Ed(p, "Tey5", 53, 165, 57, 20, ui::clWindow, false);
    PAN_VP = b.Make<ui::Panel>(p, "PAN_VP", 112, 164, 72, 21, ui::Rgb(207, 227, 185));
    RB_V = b.Make<ui::RadioButton>(*PAN_VP, "RB_V", 1, 1, 30, 15);
    RB_V->SetCaption("V");
    RB_P = b.Make<ui::RadioButton>(*PAN_VP, "RB_P", 33, 1, 27, 15);
    RB_P->SetCaption("P");
    LIZAHAT = b.Lbl(p, "LIZAHAT", "izahat", 6, 189, 42, 0);
    Tey[6] = b.Ed(p, "Tey6", 53, 189, 183, 20, ui::clWindow, false);
    LBANNO = b.Lbl(p, "LBANNO", "Ban.No", 4, 214, 47, 0);
    Tey[7] = b.Ed(p, "Tey7", 53, 213, 71, 20, ui::clWindow, false);
    TBUT_TEMIZLE = b.Btn(p, "TBUT_TEMIZLE", "Temizle", 184, 213, 54);
    LBANKA = b.Lbl(p, "LBANKA", "Banka", 7, 237, 42, 0);
    Tey[8] = b.Ed(p, "Tey8", 53, 236, 120, 20, ui::clWindow, false);
    TBUT_IPTAL = b.Btn(p, "TBUT_IPTAL", W("İPTAL"), 184, 238, 54, 18);
    collections::SetNumberInputs(Tey);
    // The sales screen has no bank names: the list is there but never filled or shown.
    LV_BANKA = b.Make<ui::ListView>(p, "LV_BANKA", 213, 213, 119, 269, ui::Rgb(234, 253, 217));
    LV_BANKA->AddColumn("No", 20);
    LV_BANKA->AddColumn("Banka", 85);
    LV_BANKA->Hide();

    PAN_TAHSILAT_ONAY = b.Make<ui::Panel>(p, "PAN_TAHSILAT_ONAY", 1, 1, 242, 79, collections::kOnayUyari);
    LTAHONAY = b.Lbl(*PAN_TAHSILAT_ONAY, "LTAHONAY", W("TAHSiLAT  İPTAL  ?"), 11, 9, 203, 16);
    LTAHONAY->SetFontColor(ui::clNavy);
    TBUT_HAYIR = b.Btn(*PAN_TAHSILAT_ONAY, "TBUT_HAYIR", "HAYIR", 86, 41, 70, 24);
    TBUT_EVET = b.Btn(*PAN_TAHSILAT_ONAY, "TBUT_EVET", "EVET", 166, 41, 70, 24);
    PAN_TAHSILAT_ONAY->Hide();

    auto on = [this](void (TFvorka2::*routine)()) { return [this, routine](ui::Control&) { (this->*routine)(); }; };
    BUT_TAH->OnClick = on(&TFvorka2::BUT_TAHClick);
    TBUT_EVET->OnClick = on(&TFvorka2::TBUT_EVETClick);
    TBUT_HAYIR->OnClick = on(&TFvorka2::TBUT_HAYIRClick);
    TBUT_GERI->OnClick = on(&TFvorka2::TBUT_GERIClick);
    TBUT_ONCEKI->OnClick = on(&TFvorka2::TBUT_ONCEKIClick);
    TBUT_SONRAKI->OnClick = on(&TFvorka2::TBUT_SONRAKIClick);
    TBUT_IPTAL->OnClick = on(&TFvorka2::TBUT_IPTALClick);
    TBUT_KAYDET->OnClick = on(&TFvorka2::TBUT_KAYDETClick);
    TBUT_TEMIZLE->OnClick = on(&TFvorka2::TBUT_TEMIZLEClick);
    TBUT_YAZ->OnClick = on(&TFvorka2::TBUT_YAZClick);
    RB_V->OnClick = [this](ui::Control&) { TAHTIP2 = 1; };
    RB_P->OnClick = [this](ui::Control&) { TAHTIP2 = 2; };
    for (ui::Edit* e : {Tey[1], Tey[2], Tey[3]})
        e->OnEnter = [this](ui::Control&) {
            TAH_DUZENLE();
            BANKA_KAPAT();
            Tey[4]->SetFocus();
            Tey[4]->SelectAll();
        };
    for (int i = 4; i <= 8; ++i)
        Tey[i]->OnEnter = [this](ui::Control&) {
            TAH_DUZENLE();
            BANKA_KAPAT();
            SIP_KAPAT();
        };
    for (ui::ComboBox* c : {CTIP, CVADE1, CVADE2, CVADE3})
        c->OnEnter = [this](ui::Control&) {
            TAH_DUZENLE();
            BANKA_KAPAT();
            SIP_AC();
        };
    TEyBak->OnClick = on(&TFvorka2::TEyBakClick);
    TEyBak->OnEnter = on(&TFvorka2::TEyBakClick);
    LBAK->OnClick = on(&TFvorka2::TEyBakClick);
}

collections::EntryInputs TFvorka2::TAH_GIRISLER() { return {Tey, Teyt, CTIP, CVADE1, CVADE2, CVADE3, RB_V, RB_P}; }

void TFvorka2::TAH_DUZENLE() {
    Tey[2]->SetWidth(kTey2Normal);
    // BANKASAY is 0 here: a typed bank number never names a bank and Tey8 ends empty.
    const auto r = collections::ReadInputs(TAH_GIRISLER(), BANKASAY, [](int32_t) { return std::string(); });
    TAHTUTAR = r.amount;
    BANNO = r.bankNo;
    TAHTIP = r.type;
}

void TFvorka2::BANKA_KAPAT() {
    Tey[2]->SetWidth(kTey2Normal);
    if (LV_BANKA->Visible()) {
        LV_BANKA->Hide();
        PAN_VP->Show();
        Teyt->Show();
        TBUT_TEMIZLE->Show();
    }
    if (PAN_TAHSILAT_ONAY->Visible()) TAH_ONAY_KAPAT();
}

void TFvorka2::TAH_ONAY_AC() {
    for (ui::Control* c : TahBasliklari()) c->Hide();
    PAN_TAHSILAT_ONAY->Show();
}

void TFvorka2::TAH_ONAY_KAPAT() {
    PAN_TAHSILAT_ONAY->Hide();
    for (ui::Control* c : TahBasliklari()) c->Show();
}

std::vector<ui::Control*> TFvorka2::TahBasliklari() {
    return {LKOD, LAD, LKAYNO, Tey[1], Tey[2], Tey[3], Teyt, TBUT_GERI, TBUT_DETAY, TBUT_ONCEKI, TBUT_SONRAKI};
}

void TFvorka2::TAH_ALAN_AC() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{LKAYNO, LTIP, LTUTAR, LVADE, LVADGUN, LIZAHAT, LBANNO,
                                                              LBANKA, Tey[3], Tey[4], Tey[5], Tey[6], Tey[7], Tey[8],
                                                              Teyt, CTIP, CVADE1, CVADE2, CVADE3})
        c->Show();
}

void TFvorka2::BUT_TAHClick() {
    TAHINC = 0;
    PAN_SATIS->Hide();
    PAN_TAHSILAT_ONAY->SetPosition(1, 1);
    PAN_TAHSILAT_ONAY->Hide();
    PAN_TAHSILAT->Show();
    KAMPMOD = 0;
    BELGE_DUZENLE();
    YENI_TAHSILAT();
    Tey[4]->SetFocus();
    Tey[4]->SelectAll();
}

void TFvorka2::YENI_TAHSILAT() {
    TAHDURUM = 1;
    TAHESKISAAT.clear();
    TBUT_TEMIZLEClick();
    TAHTUT_OKU();
    TOPLAM_GOSTER();
    Tey[1]->SetText(AMKOD);
    Tey[2]->SetText(AMAD);
    Teyt->SetText(BTAR);
    NOSEC = 11;
    SONNO_BUL();
    Tey[3]->SetText(std::to_string(SONNO));
    RB_V->SetChecked(true);
    TAHTIP2 = 1;
    Tey[4]->SetText("");
}

void TFvorka2::TBUT_TEMIZLEClick() { collections::ClearInputs(TAH_GIRISLER(), BTAR, TGUN, TAY, TYIL); }

void TFvorka2::TBUT_KAYDETClick() {
    TAH_DUZENLE();
    SIP_AC();
    TAHMOD = collections::Ask(*PAN_TAHSILAT_ONAY, *LTAHONAY, collections::Question::Save);
    TAH_ONAY_AC();
}

void TFvorka2::TBUT_IPTALClick() {
    TAHMOD = collections::Ask(*PAN_TAHSILAT_ONAY, *LTAHONAY, collections::Question::Cancel);
    TAH_ONAY_AC();
}

void TFvorka2::TBUT_HAYIRClick() {
    BANKA_KAPAT();
    Tey[4]->SetFocus();
    Tey[4]->SelectAll();
}

void TFvorka2::TBUT_EVETClick() {
    if (TAHDURUM == 2 && TAHMOD == 9) TAHSILAT_SIL();
    if (TAHMOD == 13 && !TAHSILAT_KAYDET()) {
        // The files refused it (the message is out): the collection stays on screen to be saved again.
        TAH_ONAY_KAPAT();
        Tey[4]->SetFocus();
        return;
    }
    TAH_ALAN_AC();
    TAH_ONAY_KAPAT();
    PAN_TAHSILAT->Hide();
    PAN_SATIS->Show();
    SATIR_TEMIZLE();
    TAHTUT_OKU();
    KAMPMOD = 0;
    BELGE_DUZENLE();
    eu1->SetFocus();
    eu1->SelectAll();
}

void TFvorka2::TBUT_GERIClick() {
    if (PAN_MUSDETAY4->Visible()) {
        PAN_MUSDETAY4->Hide();
        TAH_ALAN_AC();
        return;
    }
    TAH_DUZENLE();
    TAHTUT_OKU();
    KAMPMOD = 0;
    BELGE_DUZENLE();
    if (TAHDURUM == 1 && TAHTUTAR == 0) {
        TBUT_EVETClick();
        return;
    }
    TAHMOD = collections::Ask(*PAN_TAHSILAT_ONAY, *LTAHONAY, collections::Question::Leave);
    TAH_ONAY_AC();
}

void TFvorka2::TBUT_SONRAKIClick() {
    if (!TAHSILAT_KAYDET()) return;
    YENI_TAHSILAT();
    Tey[4]->SetFocus();
    Tey[4]->SelectAll();
}

void TFvorka2::TBUT_ONCEKIClick() {
    if (!TAHSILAT_KAYDET()) return;
    YENI_TAHSILAT();
    std::string sql =
        " select thinc, thno, thmkod, thmref, thmad, thtar, thtut, thtip, thvade, thvgun, thacik, thbanno, "
        "thbanad, thtip2,thacik2  from fdekont where thmkod=" +
        SqlQuote(AMKOD);
    if (TAHINC > 0) sql += " and thinc<" + std::to_string(TAHINC);
    const auto c = collections::ReadCollection(sql + " order by thinc desc");
    // With no older collection the screen stays a new one: in the stored state a save would update no
    // row and the amount typed would be lost without a word.
    TAHINC = static_cast<int32_t>(text::StrToIntDef(text::Trim(c[0]), 0));
    if (TAHINC > 0) {
        TAHDURUM = 2;
        collections::ShowStored(TAH_GIRISLER(), c, BTAR, TAHTIP2, TAHESKISAAT);
        // The stored number, as the receipt prints Tey3 (the new one drawn above is not this row's).
        if (!text::Trim(c[1]).empty()) Tey[3]->SetText(text::Trim(c[1]));
    }
    Tey[4]->SetFocus();
    Tey[4]->SelectAll();
}

void TFvorka2::TAHSILAT_SIL() { collections::DeleteCollection(TAHINC); }

bool TFvorka2::TAHSILAT_KAYDET() {
    SAYITXT = text::Trim(Tey[4]->Text());
    SAYI_OKU();
    TAHTUTAR = SAYI;
    if (TAHTUTAR == 0) {
        bool ok = true;
        if (TAHDURUM == 2) ok = collections::DeleteCollection(TAHINC);
        if (ok) TAHINC = 0;
        return ok;
    }
    collections::CollectionRow r =
        collections::RowFromInputs(TAH_GIRISLER(), AMKOD, AMREF, AMAD, LOTTXT, BTAR, AMYENES);
    r.amount = TAHTUTAR;
    // The type as the box shows it now: ">>" and "<<" save without reading the inputs first, and a type
    // chosen just before would otherwise be stored as the one read when the box gained the focus.
    TAHTIP = collections::TypeIndex(CTIP->Text());
    r.type = TAHTIP;
    r.bankNo = BANNO;
    r.type2 = TAHTIP2;
    // Kept apart from the document's print time and first-save time, which a collection must not change.
    TAHSAAT = collections::TimeStamp();
    if (TAHDURUM == 2) {
        if (TAHESKISAAT.empty()) TAHESKISAAT = TAHSAAT;
        r.time = TAHESKISAAT;
        return collections::UpdateCollection(TAHINC, r, true);
    }
    r.time = TAHSAAT;
    int32_t key = 0;
    if (!collections::InsertCollection(r, key)) return false;
    TAHINC = key;
    return true;
}

void TFvorka2::TEyBakClick() {
    const double balance = handheld_print::SayiOku(text::Trim(TEyBak->Text()));
    if (balance != 0) Tey[4]->SetText(FF("###,##0.00", balance));
}

void TFvorka2::TBUT_YAZClick() {
    collections::ReceiptInput in = collections::ReceiptFromInputs(TAH_GIRISLER(), PLASKOD);
    in.toFile = DOSYAYA == 1;
    in.layout = FISTIP;
    in.port = YAZPORT;
    // The amount goes into TNET for the words; closing the panel computes the document's total again.
    collections::PrintReceipt(in, [this] { YAZ_BEKLE(); }, TNET, YAZI, YAZI2);
}
