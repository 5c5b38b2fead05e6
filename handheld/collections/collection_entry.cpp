// The collection entry panel PAN_TAH of the collections form: its controls, reading the inputs, the
// bank list, moving between the inputs by key, the confirmation and the balance tap.
#include <string>

#include "handheld/collections/collection_record.h"
#include "handheld/collections/entry_inputs.h"
#include "handheld/collections/form_builder.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/print/numbers.h"
#include "handheld/print/terminal_format.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"

using handheld_print::FF;
using text::W;

namespace {

constexpr ui::Color kPanel = ui::Rgb(234, 253, 217);
constexpr ui::Color kKutu = ui::Rgb(255, 215, 174);
constexpr ui::Color kSari = ui::Rgb(255, 255, 193);

const char* const kBankalar[] = {"A bank",        "Akbank",       "Anadolu bank",       "Bank europa",
                                 "Bayındır bank", "Citibank",     "Calikbank",          "Deniz bank",
                                 "Finans bank",   "FORTIS",       "Garanti bankasi",    "Halkbank",
                                 "HSCB",          "Koc bank",     "ING bank",           "Seker bank",
                                 "TEB",           "Tekfen bank",  "Tekstil bank",       "Turkish bank",
                                 "Turkiye is bankası", "Vakifbank", "Yapi kredi bankasi", "Ziraat bankasi"};

std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(FF("00", i));
    return v;
}

}  // namespace

void TFvorka4::BuildEntry() {
    collections::Builder b{*Form};
    PAN_TAH = b.Pan(*Form, "PAN_TAH", 0, 0, 242, 270, kPanel);
    ui::Panel& p = *PAN_TAH;
    LKOD = b.Lbl(p, "LKOD", "KOD", 20, 7, 31, 18);
    Tey[1] = b.Ed(p, "Tey1", 52, 3, 72, 20, ui::Rgb(255, 198, 170));
    TBUT_GERI = b.Btn(p, "TBUT_GERI", W("GERİ"), 187, 3, 48);
    LAD = b.Lbl(p, "LAD", "AD", 29, 30, 21, 19);
    TBUT_DETAY = b.Btn(p, "TBUT_DETAY", "?", 6, 28, 19, 19);
    Tey[2] = b.Ed(p, "Tey2", 52, 26, 184, 21, ui::Rgb(249, 253, 170));
    LKAYNO = b.Lbl(p, "LKAYNO", "Kay.no", 6, 56, 44);
    Tey[3] = b.Ed(p, "Tey3", 52, 54, 72, 20, kSari);
    Teyt = b.Ed(p, "Teyt", 164, 54, 71, 20, kSari);
    PAN_CIZGI = b.Pan(p, "PAN_CIZGI", 3, 81, 230, 1, ui::clRed);
    LTIP = b.Lbl(p, "LTIP", "Tip", 24, 92, 23, 15);
    CTIP = b.Combo(p, "CTIP", 53, 90, 72, 20, collections::TypeItems(), kKutu);
    TBUT_KAYDET = b.Btn(p, "TBUT_KAYDET", "Kaydet", 183, 90, 52);
    LTUTAR = b.Lbl(p, "LTUTAR", "TUTAR", 6, 119, 46, 19);
    Tey[4] = b.Ed(p, "Tey4", 52, 117, 73, 20);
    LBAK = b.Lbl(p, "LBAK", "BAK", 136, 118, 27, 15);
    TEyBak = b.Ed(p, "TEyBak", 164, 116, 71, 20, kSari);
    TBUT_YAZ = b.Btn(p, "TBUT_YAZ", "YAZ", 202, 141, 34);
    LVADE = b.Lbl(p, "LVADE", "VADE", 11, 143, 37, 15);
    CVADE1 = b.Combo(p, "CVADE1", 52, 142, 42, 19, Numbers(1, 31), kKutu);
    CVADE2 = b.Combo(p, "CVADE2", 97, 142, 43, 19, Numbers(1, 12), kKutu);
    CVADE3 = b.Combo(p, "CVADE3", 140, 142, 60, 19, {"2010"}, kKutu);
    LVADGUN = b.Lbl(p, "LVADGUN", W("Vad.gün"), 4, 168, 47, 17);
    Tey[5] = b.Ed(p, "Tey5", 53, 165, 57, 20);
    PAN_VP = b.Pan(p, "PAN_VP", 112, 164, 72, 21, ui::Rgb(207, 227, 185));
    RB_V = &Form->Add<ui::RadioButton>(*PAN_VP, "RB_V");
    RB_V->SetBounds(1, 1, 30, 15);
    RB_V->SetCaption("V");
    RB_P = &Form->Add<ui::RadioButton>(*PAN_VP, "RB_P");
    RB_P->SetBounds(33, 1, 27, 15);
    RB_P->SetCaption("P");
    LIZAHAT = b.Lbl(p, "LIZAHAT", "izahat", 6, 189, 42);
    Tey[6] = b.Ed(p, "Tey6", 53, 189, 183, 20);
    LBANNO = b.Lbl(p, "LBANNO", "Ban.No", 4, 214, 47);
    Tey[7] = b.Ed(p, "Tey7", 53, 213, 71, 20);
    TBUT_TEMIZLE = b.Btn(p, "TBUT_TEMIZLE", "Temizle", 184, 213, 54);
    LBANKA = b.Lbl(p, "LBANKA", "Banka", 7, 237, 42);
    Tey[8] = b.Ed(p, "Tey8", 53, 236, 120, 20);
    TBUT_IPTAL = b.Btn(p, "TBUT_IPTAL", W("İPTAL"), 184, 238, 54, 18);
    for (ui::Edit* e : {Tey[1], Tey[2], Tey[3], Teyt, TEyBak}) e->SetReadOnly(true);
    collections::SetNumberInputs(Tey);
    for (ui::ComboBox* c : {CTIP, CVADE1, CVADE2, CVADE3}) c->SetDropDownCount(12);

    LV_BANKA = b.List(p, "LV_BANKA", 123, 1, 119, 269, kPanel);
    LV_BANKA->AddColumn("No", 20);
    LV_BANKA->AddColumn("Banka", 85);

    PAN_ONAY = b.Pan(p, "PAN_ONAY", 1, 1, 242, 79, collections::kOnayUyari);
    LONAY = b.Lbl(*PAN_ONAY, "LONAY", W("TAHSiLAT  İPTAL  ?"), 11, 9, 203, 16);
    LONAY->SetFontColor(ui::clNavy);
    TBUT_HAYIR = b.Btn(*PAN_ONAY, "TBUT_HAYIR", "HAYIR", 86, 41, 70, 24);
    TBUT_EVET = b.Btn(*PAN_ONAY, "TBUT_EVET", "EVET", 166, 41, 70, 24);

    // The customer details over the entry fields.
    PAN_MDETAY2 = b.Pan(*Form, "PAN_MDETAY2", 0, 56, 243, 215, ui::Rgb(235, 245, 245));
    for (ui::Control* c : Form->Controls()) {
        // The second detail panel holds the same rows as the first, named with "2".
        if (c->Parent() != PAN_MDETAY1) continue;
        std::string name = c->Name();
        const size_t one = name.find('1');
        if (one != std::string::npos) name[one] = '2';
        if (c->Kind() == ui::ControlKind::Label) {
            b.Lbl(*PAN_MDETAY2, name, c->Caption(), c->Left(), c->Top(), c->Width(), c->Height());
            continue;
        }
        ui::Edit* e = b.Ed(*PAN_MDETAY2, name, c->Left(), c->Top(), c->Width(), c->Height(), c->Color());
        e->SetReadOnly(true);
        auto& d1 = MDETAY[1];
        auto& d2 = MDETAY[2];
        for (auto m : {&TFvorka4::MusteriDetay::kod, &TFvorka4::MusteriDetay::ad, &TFvorka4::MusteriDetay::adr1,
                       &TFvorka4::MusteriDetay::adr2, &TFvorka4::MusteriDetay::ilce, &TFvorka4::MusteriDetay::il,
                       &TFvorka4::MusteriDetay::vdn, &TFvorka4::MusteriDetay::tek, &TFvorka4::MusteriDetay::tel})
            if (d1.*m == c) d2.*m = e;
    }
}

void TFvorka4::BindEntry() {
    auto on = [this](void (TFvorka4::*routine)()) { return [this, routine](ui::Control&) { (this->*routine)(); }; };
    TBUT_KAYDET->OnClick = on(&TFvorka4::KAYDETClick);
    TBUT_IPTAL->OnClick = on(&TFvorka4::IPTALClick);
    TBUT_GERI->OnClick = on(&TFvorka4::TAH_GERIClick);
    TBUT_EVET->OnClick = on(&TFvorka4::EVETClick);
    TBUT_HAYIR->OnClick = on(&TFvorka4::HAYIRClick);
    TBUT_TEMIZLE->OnClick = on(&TFvorka4::TEMIZLEClick);
    TBUT_YAZ->OnClick = on(&TFvorka4::TAHFIS_YAZ);
    TBUT_DETAY->OnClick = on(&TFvorka4::TAH_DETAYClick);
    RB_V->OnClick = [this](ui::Control&) { TAHTIP2 = 1; };
    RB_P->OnClick = [this](ui::Control&) { TAHTIP2 = 2; };
    CTIP->OnChange = on(&TFvorka4::TAH_DUZENLE);

    for (ui::ComboBox* c : {CTIP, CVADE1, CVADE2, CVADE3})
        c->OnEnter = [this](ui::Control&) {
            TAH_DUZENLE();
            BANKA_KAPAT();
            Fvorka1->SIP_AC();
        };
    for (ui::Edit* e : {Tey[1], Tey[2], Tey[3], Teyt})
        e->OnEnter = [this](ui::Control&) {
            TAH_DUZENLE();
            BANKA_KAPAT();
            Tey[4]->SetFocus();
            Tey[4]->SelectAll();
        };
    Tey[4]->OnEnter = [this](ui::Control&) {
        TAH_DUZENLE();
        BANKA_KAPAT();
        Fvorka1->SIP_KAPAT();
    };
    for (ui::Edit* e : {Tey[5], Tey[6], Tey[8], TEyBak})
        e->OnEnter = [this](ui::Control&) {
            TAH_DUZENLE();
            BANKA_KAPAT();
        };
    Tey[7]->OnEnter = on(&TFvorka4::BANKA_AC);

    LV_BANKA->OnClick = [this](ui::Control&) {
        SECSATIR = LV_BANKA->ItemIndex();
        BANKA_SEC();
        Tey[7]->SetText(BANSECNO);
        Tey[8]->SetText(BANSECAD);
    };
    LV_BANKA->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        if (key == ui::VK_UP || key == ui::VK_DOWN || key == ui::VK_RETURN) {
            SECSATIR = LV_BANKA->ItemIndex();
            BANKA_SEC();
        }
        if (key == ui::VK_ESCAPE) {
            BANKA_KAPAT();
        } else if (key == ui::VK_F5 || key == ui::VK_RETURN) {
            Tey[7]->SetText(BANSECNO);
            Tey[8]->SetText(BANSECAD);
            BANKA_KAPAT();
        } else {
            return;
        }
        Tey[8]->SetFocus();
        Tey[8]->SelectAll();
    };
    for (ui::Control* c : std::initializer_list<ui::Control*>{TEyBak, LBAK, LTUTAR})
        c->OnClick = on(&TFvorka4::BAKClick);
    for (ui::Control* c : std::initializer_list<ui::Control*>{CTIP, Tey[4], CVADE1, CVADE2, CVADE3, Tey[5], Tey[6],
                                                              Tey[7], Tey[8]})
        ui::SetKeyDownWithLoneShift(*c, [this](ui::Control& from, int& key, ui::ShiftState shift) {
            GIRIS_TUSU(from, key, shift);
        });
}

void TFvorka4::BANKA_DOLDUR() {
    BANKA.fill("");
    for (int i = 0; i < 24; ++i) BANKA[i + 1] = W(kBankalar[i]);
    LV_BANKA->Clear();
    int n = 0;
    for (int i = 1; i <= kBankSlots; ++i) {
        if (BANKA[i].empty()) continue;
        LV_BANKA->AddRow({std::to_string(i), BANKA[i]});
        ++n;
    }
    BANKASAY = n;
}

collections::EntryInputs TFvorka4::Inputs() { return {Tey, Teyt, CTIP, CVADE1, CVADE2, CVADE3, RB_V, RB_P}; }

void TFvorka4::TAH_DUZENLE() {
    Tey[2]->SetWidth(TEY2_NORMAL);
    const auto r = collections::ReadInputs(Inputs(), BANKASAY, [this](int32_t n) { return BANKA[n]; });
    TAHTUTAR = r.amount;
    BANNO = r.bankNo;
    TAHTIP = r.type;
}

void TFvorka4::BANKA_AC() {
    TAH_DUZENLE();
    TEY2_ONCEKI = Tey[2]->Width();
    Tey[2]->SetWidth(65);
    Teyt->Hide();
    TBUT_TEMIZLE->Hide();
    PAN_VP->Hide();
    LV_BANKA->Show();
}

void TFvorka4::BANKA_KAPAT() {
    Tey[2]->SetWidth(TEY2_NORMAL);
    if (LV_BANKA->Visible()) {
        LV_BANKA->Hide();
        PAN_VP->Show();
        Teyt->Show();
        TBUT_TEMIZLE->Show();
        Tey[2]->SetWidth(TEY2_ONCEKI);
    }
    if (PAN_ONAY->Visible()) ONAY_KAPAT();
}

void TFvorka4::BANKA_SEC() {
    const bool row = SECSATIR >= 0 && SECSATIR < LV_BANKA->ItemCount();
    BANSECNO = row ? LV_BANKA->Cell(SECSATIR, 0) : "";
    BANSECAD = row ? LV_BANKA->Cell(SECSATIR, 1) : "";
}

void TFvorka4::ONAY_AC() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{LKOD, LAD, LKAYNO, Tey[1], Tey[2], Tey[3], Teyt, TBUT_GERI})
        c->Hide();
    PAN_ONAY->Show();
}

void TFvorka4::ONAY_KAPAT() {
    PAN_ONAY->Hide();
    for (ui::Control* c : std::initializer_list<ui::Control*>{LKOD, LAD, LKAYNO, Tey[1], Tey[2], Tey[3], Teyt, TBUT_GERI})
        c->Show();
}

void TFvorka4::KAYDETClick() {
    TAH_DUZENLE();
    Fvorka1->SIP_AC();
    TAHMOD = collections::Ask(*PAN_ONAY, *LONAY, collections::Question::Save);
    ONAY_AC();
}

void TFvorka4::IPTALClick() {
    TAHMOD = collections::Ask(*PAN_ONAY, *LONAY, collections::Question::Cancel);
    ONAY_AC();
}

void TFvorka4::TAH_GERIClick() {
    if (PAN_MDETAY2->Visible()) {
        PAN_MDETAY2->Hide();
        TAH_ALAN_AC();
        return;
    }
    TAH_DUZENLE();
    if (TAHDURUM == 1 && TAHTUTAR == 0) {
        EVETClick();
        return;
    }
    TAHMOD = collections::Ask(*PAN_ONAY, *LONAY, collections::Question::Leave);
    ONAY_AC();
}

void TFvorka4::EVETClick() {
    if (TAHDURUM == 2 && TAHMOD == 9) TAHSILAT_SIL();
    if (TAHMOD == 13 && !TAHSILAT_KAYDET()) {
        // Refused by the files: the collection stays on screen to be saved again.
        ONAY_KAPAT();
        Tey[4]->SetFocus();
        Tey[4]->SelectAll();
        return;
    }
    PAN_TAH->Hide();
    // The original left the confirmation (and an open bank list) inside the hidden panel until the next
    // entry focused the amount; they are tidied here, so no entry can start with them showing.
    BANKA_KAPAT();
    PAN_MDETAY2->Hide();
    TAH_ALAN_AC();
    DONUS_YAP();
}

void TFvorka4::HAYIRClick() {
    BANKA_KAPAT();
    Tey[4]->SetFocus();
    Tey[4]->SelectAll();
}

void TFvorka4::TEMIZLEClick() { collections::ClearInputs(Inputs(), BTAR, TGUN, TAY, TYIL); }

void TFvorka4::TAH_DETAYClick() {
    if (PAN_MDETAY2->Visible()) {
        PAN_MDETAY2->Hide();
        TAH_ALAN_AC();
        return;
    }
    if (AMKOD != MDETAYKOD) MDETAY_DOLDUR(AMKOD);
    TAH_ALAN_KAPAT();
    PAN_MDETAY2->Show();
}

void TFvorka4::BAKClick() {
    if (BAKIYE != 0) Tey[4]->SetText(FF("###,##0.00", BAKIYE));
}

void TFvorka4::GIRIS_TUSU(ui::Control& from, int& key, ui::ShiftState shift) {
    // The order of the inputs: Enter, Down and Tab go to the next, Up and Shift to the previous.
    ui::Control* const order[] = {CTIP, Tey[4], CVADE1, CVADE2, CVADE3, Tey[5], Tey[6], Tey[7], Tey[8]};
    constexpr int n = 9;
    int i = 0;
    while (i < n && order[i] != &from) ++i;
    if (i == n) return;
    if (key == ui::VK_F5) {
        KAYDETClick();
        return;
    }
    if (key == ui::VK_F9) {
        IPTALClick();
        return;
    }
    ui::Control* to = nullptr;
    if (key == ui::VK_RETURN || key == ui::VK_DOWN || key == ui::VK_TAB) to = order[(i + 1) % n];
    // From the due days back to the first box of the row above it, the day box.
    if (key == ui::VK_UP || key == ui::VK_SHIFT) to = &from == Tey[5] ? CVADE1 : order[(i + n - 1) % n];
    if (!to) return;
    to->SetFocus();
    if (auto* e = dynamic_cast<ui::Edit*>(to)) e->SelectAll();
    // The key has done its work: left to the input, Down or Up would also change the item of a box the
    // salesman is leaving, and Tab would move the focus a second time.
    key = 0;
}
