// The collection entry panel: its controls, the reading of the inputs, the bank list, moving between the
// inputs by key, the confirmation, leaving, and the balance tap. Both forms' panels are this one.
#include "handheld/collections/collection_entry.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "handheld/screen/form_builder.h"
#include "handheld/document/limits.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "handheld/screen/screen.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

using handheld_document::FF;
using text::W;

namespace collections {

namespace {

constexpr ui::Color kPanel = ui::Rgb(234, 253, 217);
constexpr ui::Color kKutu = ui::Rgb(255, 215, 174);
constexpr ui::Color kSari = ui::Rgb(255, 255, 193);
constexpr ui::Color kOnayKayit = ui::Rgb(196, 220, 192);
constexpr ui::Color kOnayUyari = ui::Rgb(255, 255, 166);
// What the bank's fields say to a name typed or a number no bank has.
constexpr const char* kPickBank = "BANKA LiSTEDEN SECiLiR";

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

void CollectionEntry::Build(ui::Form& form, ui::Panel& panel, EntrySetup setup) {
    setup_ = std::move(setup);
    PAN = &panel;
    BuildControls(form, panel);
    Bind();
}

void CollectionEntry::BuildControls(ui::Form& form, ui::Panel& p) {
    handheld_screen::FormBuilder b{form};
    LKOD = b.Lbl(p, "LKOD", "KOD", 20, 7, 31, 18);
    Tey[1] = b.Ed(p, "Tey1", 52, 3, 72, 20, ui::Rgb(255, 198, 170));
    TBUT_GERI = b.Btn(p, "TBUT_GERI", W("GERİ"), 187, setup_.backTop, 48);
    if (setup_.steps) {
        TBUT_ONCEKI = b.Btn(p, "TBUT_ONCEKI", "<<", 126, 2, 25);
        TBUT_SONRAKI = b.Btn(p, "TBUT_SONRAKI", ">>", 156, 2, 25);
    }
    LAD = b.Lbl(p, "LAD", "AD", 29, 30, 21, 19);
    TBUT_DETAY = b.Btn(p, "TBUT_DETAY", "?", 6, 28, 19, 19);
    Tey[2] = b.Ed(p, "Tey2", 52, 26, TEY2_NORMAL, 21, ui::Rgb(249, 253, 170));
    LKAYNO = b.Lbl(p, "LKAYNO", "Kay.no", 6, 56, 44);
    Tey[3] = b.Ed(p, "Tey3", 52, 54, 72, 20, kSari);
    Teyt = b.Ed(p, "Teyt", 164, 54, 71, 20, kSari);
    PAN_CIZGI = b.Pan(p, setup_.line, 3, 81, 230, 1, ui::clRed);
    LTIP = b.Lbl(p, "LTIP", "Tip", 24, 92, 23, 15);
    CTIP = b.Combo(p, "CTIP", 53, 90, 72, 20, TypeItems(), kKutu);
    TBUT_KAYDET = b.Btn(p, "TBUT_KAYDET", "Kaydet", 183, setup_.saveTop, 52);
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
    RB_V = &form.Add<ui::RadioButton>(*PAN_VP, "RB_V");
    RB_V->SetBounds(1, 1, 30, 15);
    RB_V->SetCaption("V");
    RB_P = &form.Add<ui::RadioButton>(*PAN_VP, "RB_P");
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
    // The bank's name comes with its number, from the list or typed as the list numbers it: a name typed
    // by hand would be emptied at the next reading of the inputs and stored as no bank.
    for (ui::Edit* e : {Tey[1], Tey[2], Tey[3], Teyt, TEyBak, Tey[8]}) e->SetReadOnly(true);
    for (ui::ComboBox* c : {CTIP, CVADE1, CVADE2, CVADE3}) c->SetDropDownCount(12);
    // The number inputs take only what makes a number, and no more than it can hold: the amount digits
    // and a point, the due days and the bank number digits.
    handheld_screen::NumberField(*Tey[4], handheld_screen::NumberKind::Amount);
    for (ui::Edit* e : {Tey[5], Tey[7]}) handheld_screen::NumberField(*e, handheld_screen::NumberKind::Whole);

    LV_BANKA = b.List(p, "LV_BANKA", 123, 1, 117, 269, kPanel);  // over the right half, the whole height
    LV_BANKA->AddColumn("No", 20);
    LV_BANKA->AddColumn("Banka", 85);
    LV_BANKA->Hide();

    PAN_ONAY = b.Pan(p, setup_.confirmation, 1, 1, 242, 79, kOnayUyari);
    LONAY = b.Lbl(*PAN_ONAY, setup_.question, W("TAHSiLAT  İPTAL  ?"), 11, 9, 203, 16);
    LONAY->SetFontColor(ui::clNavy);
    TBUT_HAYIR = b.Btn(*PAN_ONAY, "TBUT_HAYIR", "HAYIR", 86, 41, 70, 24);
    TBUT_EVET = b.Btn(*PAN_ONAY, "TBUT_EVET", "EVET", 166, 41, 70, 24);
    PAN_ONAY->Hide();
}

void CollectionEntry::Bind() {
    auto on = [this](void (CollectionEntry::*routine)()) {
        return [this, routine](ui::Control&) { (this->*routine)(); };
    };
    TBUT_KAYDET->OnClick = on(&CollectionEntry::KAYDETClick);
    TBUT_IPTAL->OnClick = on(&CollectionEntry::IPTALClick);
    TBUT_GERI->OnClick = on(&CollectionEntry::TAH_GERIClick);
    TBUT_EVET->OnClick = on(&CollectionEntry::EVETClick);
    TBUT_HAYIR->OnClick = on(&CollectionEntry::HAYIRClick);
    TBUT_TEMIZLE->OnClick = on(&CollectionEntry::TEMIZLEClick);
    TBUT_YAZ->OnClick = on(&CollectionEntry::PrintCollectionReceipt);
    if (setup_.showDetails) TBUT_DETAY->OnClick = [this](ui::Control&) { setup_.showDetails(); };
    RB_V->OnClick = [this](ui::Control&) { TAHTIP2 = 1; };
    RB_P->OnClick = [this](ui::Control&) { TAHTIP2 = 2; };
    CTIP->OnChange = on(&CollectionEntry::TAH_DUZENLE);

    // Every input first reads the inputs into their normal form and closes the bank list and the
    // confirmation; the boxes hide the soft input panel, the edits one types into show it.
    for (ui::ComboBox* c : {CTIP, CVADE1, CVADE2, CVADE3})
        c->OnEnter = [this](ui::Control&) {
            TAH_DUZENLE();
            BANKA_KAPAT();
            handheld_screen::SIP_AC();
        };
    for (ui::Edit* e : {Tey[1], Tey[2], Tey[3], Teyt})
        e->OnEnter = [this](ui::Control&) {
            TAH_DUZENLE();
            BANKA_KAPAT();
            FocusAmount();
        };
    for (ui::Edit* e : {Tey[4], Tey[5], Tey[6], Tey[8]})
        e->OnEnter = [this](ui::Control&) {
            TAH_DUZENLE();
            BANKA_KAPAT();
            handheld_screen::SIP_KAPAT();
        };
    // With bank names the bank number opens their list; without, it is typed as the others are.
    Tey[7]->OnEnter = [this](ui::Control&) {
        if (BANKASAY > 0) {
            OpenBankList();
            return;
        }
        TAH_DUZENLE();
        BANKA_KAPAT();
        handheld_screen::SIP_KAPAT();
    };
    // The balance is shown, not typed: reaching it closes what is open, a tap on it copies it.
    TEyBak->OnEnter = on(&CollectionEntry::BANKA_KAPAT);
    for (ui::Control* c : std::initializer_list<ui::Control*>{TEyBak, LBAK, LTUTAR})
        c->OnClick = on(&CollectionEntry::BAKClick);

    LV_BANKA->OnClick = [this](ui::Control&) {
        BANKSATIR = LV_BANKA->ItemIndex();
        BANKA_SEC();
        Tey[7]->SetText(BANSECNO);
        Tey[8]->SetText(BANSECAD);
    };
    LV_BANKA->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        if (key == ui::VK_UP || key == ui::VK_DOWN || key == ui::VK_RETURN) {
            BANKSATIR = LV_BANKA->ItemIndex();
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
    // A character typed at the bank's name says where the name comes from.
    const auto bankName = [this](ui::Control& from, int key) {
        if (&from == Tey[8] && ui::TypesCharacter(key)) ui::ShowMessage(kPickBank);
    };
    if (setup_.keys)
        for (ui::Control* c : std::initializer_list<ui::Control*>{CTIP, Tey[4], CVADE1, CVADE2, CVADE3, Tey[5],
                                                                  Tey[6], Tey[7], Tey[8]})
            ui::SetKeyDownWithLoneShift(*c, [this, bankName](ui::Control& from, int& key, ui::ShiftState shift) {
                bankName(from, key);
                EntryKeyDown(from, key, shift);
            });
    else
        Tey[8]->OnKeyDown = [bankName](ui::Control& from, int& key, ui::ShiftState) { bankName(from, key); };
}

void CollectionEntry::FocusAmount() {
    Tey[4]->SetFocus();
    Tey[4]->SelectAll();
}

void CollectionEntry::FillBankList() {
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
    // A bank number typed takes the bank the list numbers so; one the list does not hold is refused as it
    // is typed, where it was stored as no bank.
    ui::NumberRule rule;
    rule.decimals = false;
    rule.limit = BANKASAY;
    rule.tooLarge = [n](ui::Edit&) { ui::ShowMessage(kPickBank + std::string("  >>  NO  1 - ") + std::to_string(n)); };
    if (n > 0) Tey[7]->SetNumberRule(rule);
}

void CollectionEntry::TAH_DUZENLE() {
    Tey[2]->SetWidth(TEY2_NORMAL);
    TAHTUTAR = handheld_document::SAYI_OKU(Tey[4]->Text());
    Tey[4]->SetText("");
    if (TAHTUTAR != 0) Tey[4]->SetText(FF("###,##0.00", TAHTUTAR));
    const double bank = handheld_document::SAYI_OKU(Tey[7]->Text());
    Tey[7]->SetText("");
    if (bank != 0) Tey[7]->SetText(FF("#0", bank));
    // Range checked before narrowing, so that a long number cannot wrap round onto a bank of the list.
    const long long n = Tey[7]->Text().empty() ? 0 : text::StrToIntDef(Tey[7]->Text(), 0);
    BANNO = n > BANKASAY || n < 0 ? 0 : static_cast<int32_t>(n);
    Tey[8]->SetText("");
    if (BANNO > 0) Tey[8]->SetText(BANKA[BANNO]);
    TAHTIP = TypeCode(CTIP->Text());
}

void CollectionEntry::OpenBankList() {
    TAH_DUZENLE();
    TEY2_ONCEKI = Tey[2]->Width();
    Tey[2]->SetWidth(65);
    Teyt->Hide();
    TBUT_TEMIZLE->Hide();
    PAN_VP->Hide();
    LV_BANKA->Show();
}

void CollectionEntry::BANKA_KAPAT() {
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

void CollectionEntry::BANKA_SEC() {
    const bool row = BANKSATIR >= 0 && BANKSATIR < LV_BANKA->ItemCount();
    BANSECNO = row ? LV_BANKA->Cell(BANKSATIR, 0) : "";
    BANSECAD = row ? LV_BANKA->Cell(BANKSATIR, 1) : "";
}

std::vector<ui::Control*> CollectionEntry::Headings() const {
    std::vector<ui::Control*> v{LKOD, LAD, LKAYNO, Tey[1], Tey[2], Tey[3], Teyt, TBUT_GERI, TBUT_DETAY};
    if (setup_.steps) v.insert(v.end(), {TBUT_ONCEKI, TBUT_SONRAKI});
    return v;
}

void CollectionEntry::ONAY_AC() {
    for (ui::Control* c : Headings()) c->Hide();
    PAN_ONAY->Show();
    TBUT_EVET->SetFocus();  // typing reaches nothing under the question
}

void CollectionEntry::ONAY_KAPAT() {
    PAN_ONAY->Hide();
    for (ui::Control* c : Headings()) c->Show();
}

std::vector<ui::Control*> CollectionEntry::Fields() const {
    return {LKAYNO, LTIP,   LTUTAR, LVADE,  LVADGUN, LIZAHAT, LBANNO, LBANKA, Tey[3], Tey[4],
            Tey[5], Tey[6], Tey[7], Tey[8], Teyt,    CTIP,    CVADE1, CVADE2, CVADE3};
}

void CollectionEntry::TAH_ALAN_AC() {
    for (ui::Control* c : Fields()) c->Show();
}

void CollectionEntry::TAH_ALAN_KAPAT() {
    for (ui::Control* c : Fields()) c->Hide();
}

void CollectionEntry::Ask(Question q) {
    const ui::Color back = q == Question::Save ? kOnayKayit : kOnayUyari;
    PAN_ONAY->SetColor(back);
    LONAY->SetColor(back);
    LONAY->SetFontColor(q == Question::Save ? ui::clNavy : ui::clRed);
    switch (q) {
        case Question::Save:
            LONAY->SetCaption("TAHSiLAT  KAYIT  ?");
            TAHMOD = 13;
            break;
        case Question::Cancel:
            LONAY->SetCaption("!!  TAHSiLAT  iPTAL  ?");
            TAHMOD = 9;
            break;
        case Question::Leave:
            LONAY->SetCaption(W("Kaydetmeden Çıkılacak ?"));
            TAHMOD = 4;
            break;
    }
    ONAY_AC();
}

// What cannot be stored is said instead of asked: a new collection without an amount (a stored one
// emptied is deleted by the save), or what the save refuses. Empty: nothing.
std::string CollectionEntry::AmountProblem() const {
    if (TAHDURUM != 2 && TAHTUTAR == 0) return "TUTAR GIRILMEDI";
    return StoreProblem();
}

// An amount above what a collection keeps whole, or a new collection without a number (none follows the
// largest its column holds, and the office posts no collection numbered 0). Empty: nothing.
std::string CollectionEntry::StoreProblem() const {
    if (const auto over = handheld_document::FirstTooLarge({{"TUTAR", TAHTUTAR, handheld_document::kMaxLineAmount}}))
        return handheld_screen::TooLargeText(over->name, over->limit);
    if (TAHDURUM != 2 && text::StrToIntDef(text::Trim(Tey[3]->Text()), 0) <= 0) return "U Y A R I \r\n\r\nKAYIT NO >>  SIFIR ";
    return "";
}

void CollectionEntry::KAYDETClick() {
    TAH_DUZENLE();
    if (const std::string problem = AmountProblem(); !problem.empty()) {
        ui::ShowMessage(problem);
        FocusAmount();
        return;
    }
    handheld_screen::SIP_AC();
    Ask(Question::Save);
}

void CollectionEntry::IPTALClick() { Ask(Question::Cancel); }

void CollectionEntry::TAH_GERIClick() {
    if (setup_.details && setup_.details->Visible()) {
        setup_.details->Hide();
        TAH_ALAN_AC();
        return;
    }
    TAH_DUZENLE();
    if (setup_.beforeLeaveQuestion) setup_.beforeLeaveQuestion();
    if (TAHDURUM == 1 && TAHTUTAR == 0) {
        // Nothing entered: leave at once, as "EVET" on the leave question does.
        TAHMOD = 4;
        EVETClick();
        return;
    }
    Ask(Question::Leave);
}

void CollectionEntry::EVETClick() {
    if (TAHMOD == 13) {
        // The amount may have been changed under the question: it is read again, and what cannot be
        // stored is said, the entry kept.
        TAH_DUZENLE();
        if (const std::string problem = AmountProblem(); !problem.empty()) {
            ONAY_KAPAT();
            ui::ShowMessage(problem);
            FocusAmount();
            return;
        }
    }
    if (TAHDURUM == 2 && TAHMOD == 9) TAHSILAT_SIL();
    if (TAHMOD == 13 && !TAHSILAT_KAYDET()) {
        // Refused (the message is out): the collection stays on screen, its amount selected, to be saved
        // again once the files take it or typed over.
        ONAY_KAPAT();
        FocusAmount();
        return;
    }
    // The panel is left tidy, so that no entry can start with a question, the bank list or the customer
    // details showing.
    PAN->Hide();
    BANKA_KAPAT();
    if (setup_.details) setup_.details->Hide();
    TAH_ALAN_AC();
    if (setup_.left) setup_.left();
}

void CollectionEntry::HAYIRClick() {
    BANKA_KAPAT();
    FocusAmount();
}

void CollectionEntry::BAKClick() {
    const double balance = setup_.balance ? setup_.balance() : 0;
    if (balance != 0) Tey[4]->SetText(FF("###,##0.00", balance));
}

void CollectionEntry::EntryKeyDown(ui::Control& from, int& key, ui::ShiftState) {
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

}  // namespace collections
