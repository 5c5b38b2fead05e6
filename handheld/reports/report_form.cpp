// The report form: its six panels, showing it in the menu's mode, and moving between the panels.
#include <functional>
#include <initializer_list>

#include "common/terminal/collection_kinds.h"
#include "handheld/screen/screen.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/screen/form_builder.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"

using text::W;

namespace {

constexpr ui::Color kPaleGreen = ui::Rgb(196, 220, 192);
constexpr ui::Color kLightGrey = ui::Rgb(247, 247, 247);
constexpr ui::Color kLightBlue = ui::Rgb(187, 187, 255);
constexpr ui::Color kTypeGreen = ui::Rgb(207, 227, 185);
constexpr ui::Color kPaleYellow = ui::Rgb(255, 255, 193);
constexpr ui::Color kListGreen = ui::Rgb(234, 253, 217);

}  // namespace

TFvorka3::TFvorka3() : form_(std::make_unique<ui::Form>("Fvorka3")) {
    Form = form_.get();
    Form->SetCaption("Fvorka3");
    Form->SetVisible(false);
}

TFvorka3::~TFvorka3() = default;

void NewFvorka3(TFvorka3*& var, ui::Form* parent, const DaySettings& ayar) {
    (void)parent;
    var = new TFvorka3();
    var->AYAR = ayar;
    var->Build();
    var->BindEvents();
}

void TFvorka3::Build() {
    handheld_screen::InstallPrintScreen();
    handheld_screen::FormBuilder b{*Form};
    Form->SetBounds(0, 0, 240, 294);

    // --- PAN_OZET ---
    PAN_OZET = b.Pan(*Form, "PAN_OZET", 0, 0, 242, 270, ui::clBtnFace);
    auto& po = *PAN_OZET;
    BUT_AYRINTI = b.Btn(po, "BUT_AYRINTI", "AYRINTILI LiSTE", 7, 5, 152, 29);
    BUT_OGERI = b.Btn(po, "BUT_OGERI", W("GERİ"), 179, 5, 57, 29);
    LE1 = b.Caption(po, "LE1", "TOP.SATIS", 6, 55);
    EE1 = b.Ed(po, "EE1", 83, 53, 112, 20, kPaleGreen);
    LE2 = b.Caption(po, "LE2", "SATIS", 36, 80);
    EE2 = b.Ed(po, "EE2", 83, 79, 112, 20, kPaleGreen);
    LE3 = b.Caption(po, "LE3", "IRSALIYE", 14, 108);
    EE3 = b.Ed(po, "EE3", 83, 107, 112, 20, kPaleGreen);
    LE4 = b.Caption(po, "LE4", "IADE", 37, 141);
    EE4 = b.Ed(po, "EE4", 83, 141, 112, 20, kPaleGreen);
    LETH = b.Caption(po, "LETH", "TAHSiLAT", 14, 199);
    EETH = b.Ed(po, "EETH", 83, 197, 112, 20, kPaleGreen);
    EE6 = b.Ed(po, "EE6", 219, 237, 13, 20, kLightGrey);

    // --- PAN_SATIS ---
    PAN_SATIS = b.Pan(*Form, "PAN_SATIS", 0, 0, 242, 270, ui::clBtnFace);
    auto& ps = *PAN_SATIS;
    BUT_URUN = b.Btn(ps, "BUT_URUN", W("Ürün dagılım"), 0, 1, 90, 20);
    BUT_DETAY = b.Btn(ps, "BUT_DETAY", W("Detaylı"), 92, 1, 57, 20);
    BUT_SYAZ = b.Btn(ps, "BUT_SYAZ", "YAZ", 162, 1, 35, 20);
    BUT_SGERI = b.Btn(ps, "BUT_SGERI", W("GERİ"), 199, 1, 37, 20);
    LSAD = b.Caption(ps, "LSAD", "Ad", 2, 25);
    BUT_SSORU = b.Btn(ps, "BUT_SSORU", "?", 25, 24, 18, 19);
    E1 = b.Ed(ps, "E1", 46, 24, 191, 20, kPaleGreen);
    LV_SATIS = b.List(ps, "LV_SATIS", -1, 46, 239, 221, kListGreen,
                      // "A D " and "KyNo" narrower than 130 and 45: "TUTAR" stays in view beside a scroll bar.
                      {{"A D ", 118}, {"KyNo", 40}, {"TUTAR", -64}, {"Kod", 1}, {"Ref", 1}, {"fininc", 1}});

    // --- PAN_URUN ---
    PAN_URUN = b.Pan(*Form, "PAN_URUN", 0, 0, 242, 270, ui::clBtnFace);
    auto& pu = *PAN_URUN;
    LUAD = b.Caption(pu, "LUAD", "Ad", -1, 2);
    BUT_USORU = b.Btn(pu, "BUT_USORU", "?", 21, 1, 18, 18);
    E2 = b.Ed(pu, "E2", 38, 1, 105, 20, kLightBlue);
    BUT_UYAZ = b.Btn(pu, "BUT_UYAZ", "YAZ", 149, 1, 39, 20);
    BUT_UGERI = b.Btn(pu, "BUT_UGERI", W("GERİ"), 191, 1, 47, 20);
    // Narrower than 130 and 45, as on the sales list: "TUTAR" stays in view beside a scroll bar.
    LV_URUN = b.List(pu, "LV_URUN", -1, 20, 239, 247, kListGreen,
                     {{"C i N S i", 118}, {"M i K", 40}, {"TUTAR", -64}});

    // --- PAN_DETAY ---
    PAN_DETAY = b.Pan(*Form, "PAN_DETAY", 0, 0, 242, 270, ui::clBtnFace);
    auto& pd = *PAN_DETAY;
    LDAD = b.Caption(pd, "LDAD", "Ad", -1, 2);
    BUT_DSORU = b.Btn(pd, "BUT_DSORU", "?", 21, 1, 18, 18);
    E3 = b.Ed(pd, "E3", 38, 1, 105, 19, kLightBlue);
    BUT_DYAZ = b.Btn(pd, "BUT_DYAZ", "YAZ", 149, 0, 39, 19);
    BUT_DGERI = b.Btn(pd, "BUT_DGERI", W("GERİ"), 191, 0, 47, 19);
    LV_DETAY = b.List(pd, "LV_DETAY", -1, 20, 240, 247, kListGreen,
                      // 130, 40 and 45 left "TUTAR" beyond the 240-pixel screen: the amounts are read
                      // without scrolling sideways, the names give up what they must.
                      {{" C i N S i", 96}, {"M i K", -36}, {"FiYAT", -42}, {"TUTAR", -50}});

    // --- PAN_TAHSILAT ---
    PAN_TAHSILAT = b.Pan(*Form, "PAN_TAHSILAT", 0, 0, 242, 271, ui::clBtnFace);
    auto& pt = *PAN_TAHSILAT;
    PAN_TAHTIP = b.Pan(pt, "PAN_TAHTIP", -1, -2, 167, 24, kTypeGreen);
    auto& tt = *PAN_TAHTIP;
    RB_K = b.Radio(tt, "RB_K", "K", 0, 3, 30, 15, kTypeGreen);
    // One choice for each collection kind that can be chosen alone, under the kind's letter.
    std::string choices = W("K: Tümü");
    for (const terminal::CollectionKind& k : terminal::CollectionKinds()) {
        if (k.choiceWord.empty()) continue;
        const std::string letter = text::UpperCase(k.letter);
        RB_KINDS.emplace_back(b.Radio(tt, "RB_" + letter, letter, k.choiceLeft, 3, k.choiceWidth, 15, kTypeGreen), k.code);
        choices += "  " + letter + ": " + k.choiceWord;
    }
    BUT_TYAZ = b.Btn(pt, "BUT_TYAZ", "YAZ", 167, 0, 35, 20);
    BUT_TGERI = b.Btn(pt, "BUT_TGERI", W("GERİ"), 201, 0, 37, 21);
    LV_TAHSILAT = b.List(pt, "LV_TAHSILAT", 0, 22, 240, 247, kListGreen,
                         // "AD" not 133: "Tutar" stays in view beside a scroll bar.
                         {{"AD", 118}, {"KayNo", 48}, {"Tutar", -58}, {"Kod", 1}, {"Ref", 1}, {"Thinc", 1}});

    // The letters of the type choice say one word each; what they list is written under the panel,
    // on the form (the panel leaves no room), while the collection list shows.
    LTAHTIP = b.Lbl(*Form, "LTAHTIP", choices, 2, 274, 236, 16);
    LTAHTIP->Hide();

    // --- PAN_STOK ---
    PAN_STOK = b.Pan(*Form, "PAN_STOK", 0, 0, 242, 271, kPaleYellow);
    auto& pk = *PAN_STOK;
    RB_MEVCUT = b.Radio(pk, "RB_MEVCUT", "Mevcut", 2, 1, 67, 19, kPaleYellow);
    RB_YUKLENEN = b.Radio(pk, "RB_YUKLENEN", "Yuklenen", 71, 1, 83, 19, kPaleYellow);
    BUT_EYAZ = b.Btn(pk, "BUT_EYAZ", "YAZ", 161, 1, 36, 20);
    BUT_EGERI = b.Btn(pk, "BUT_EGERI", W("GERİ"), 199, 1, 39, 19);
    LV_STOK1 = b.List(pk, "LV_STOK1", 0, 24, 240, 247, kListGreen,
                      {{"C i N S i", 120}, {"Kalan", -60}, {"Fiyat", -50}, {"Satis", -60}, {"Devir", -60}});
    LV_STOK2 = b.List(pk, "LV_STOK2", 0, 24, 240, 247, kListGreen, {{"C i N S i", 160}, {"Yuk.Mik", -70}});
}

void TFvorka3::BindEvents() {
    Form->OnShow = [this](ui::Form&) { FormShow(); };
    auto close = [this](ui::Control&) { Form->Close(); };

    BUT_AYRINTI->OnClick = [this](ui::Control&) { OpenSalesListOfSummary(); };
    BUT_OGERI->OnClick = close;

    BUT_URUN->OnClick = [this](ui::Control&) { OpenProductList(); };
    BUT_DETAY->OnClick = [this](ui::Control&) { OpenDetailList(); };
    BUT_SYAZ->OnClick = [this](ui::Control&) { SATIS_YAZ(); };
    BUT_SGERI->OnClick = close;
    E1->OnChange = [this](ui::Control&) {
        if (LISTESW > 0) SATIS_LISTESI(E1->Text());
    };
    E1->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        if (key == 27) Form->Close();
    };

    BUT_UYAZ->OnClick = [this](ui::Control&) { URUN_YAZ(); };
    BUT_UGERI->OnClick = [this](ui::Control&) { BackToSalesList(*PAN_URUN); };
    BUT_DYAZ->OnClick = [this](ui::Control&) { DETAY_YAZ(); };
    BUT_DGERI->OnClick = [this](ui::Control&) { BackToSalesList(*PAN_DETAY); };

    RB_K->OnClick = [this](ui::Control&) { ChooseCollectionKind(0); };
    for (const auto& kind : RB_KINDS) {
        const int code = kind.second;
        kind.first->OnClick = [this, code](ui::Control&) { ChooseCollectionKind(code + 1); };
    }
    BUT_TYAZ->OnClick = [this](ui::Control&) { TAHLIS_YAZ(); };
    BUT_TGERI->OnClick = close;

    RB_MEVCUT->OnClick = [this](ui::Control&) { ChooseStockList(1); };
    RB_YUKLENEN->OnClick = [this](ui::Control&) { ChooseStockList(2); };
    BUT_EYAZ->OnClick = [this](ui::Control&) { ENVANTER_YAZ(); };
    BUT_EGERI->OnClick = close;
}

void TFvorka3::FormShow() {
    LISTESW = 0;
    STOKAKTIF = 0;
    for (ui::Panel* p : {PAN_OZET, PAN_SATIS, PAN_URUN, PAN_DETAY, PAN_TAHSILAT, PAN_STOK}) {
        p->SetPosition(0, 0);
        p->Hide();
    }
    LV_STOK1->SetPosition(0, 24);
    LV_STOK2->SetPosition(0, 24);
    LV_STOK1->Show();
    LV_STOK2->Hide();

    if (MODSW() == 33) {
        PAN_TAHSILAT->Show();
        LTAHTIP->Show();
        TAHSW = 0;
        RB_K->SetChecked(true);
        E1->Clear();
        TAHSILAT_LISTESI(E1->Text());
    } else if (MODSW() == 34) {
        PAN_STOK->Show();
        TAHSW = 0;
        STOKSW = 1;
        STOKTXT.clear();
        ENVANTER_LISTESI();
        RB_MEVCUT->SetChecked(true);
        STOKAKTIF = 1;
    } else {
        for (ui::Edit* e : {EE1, EE2, EE3, EE4, EETH, EE6}) e->Clear();
        PAN_OZET->Show();
        GUN_OZETI();
    }
}

void TFvorka3::OpenSalesListOfSummary() {
    PAN_OZET->Hide();
    PAN_SATIS->Show();
    // E1 is cleared before LISTESW turns 5: its change event would fill the list a second time.
    LISTESW = 0;
    E1->Clear();
    LISTESW = 5;
    FISNOSQL.clear();
    SATIS_LISTESI(E1->Text());
    LISTESW = 1;
    E1->SetFocus();
    E1->SelectAll();
}

void TFvorka3::OpenProductList() {
    if (BELGESAY <= 0) return;
    PAN_SATIS->Hide();
    PAN_URUN->Show();
    LISTESW = 0;
    E2->Clear();
    URUN_LISTESI(E2->Text());
    LISTESW = 1;
    E2->SetFocus();
    E2->SelectAll();
}

void TFvorka3::OpenDetailList() {
    if (BELGESAY <= 0) return;
    PAN_SATIS->Hide();
    PAN_DETAY->Show();
    LISTESW = 0;
    E3->Clear();
    DETAY_LISTESI(E3->Text());
    LISTESW = 1;
    E3->SetFocus();
    E3->SelectAll();
}

void TFvorka3::BackToSalesList(ui::Panel& panel) {
    panel.Hide();
    PAN_SATIS->Show();
    E1->SetFocus();  // the sales list's search, as the list was left
}

void TFvorka3::ChooseCollectionKind(int tahsw) {
    TAHSW = tahsw;
    LISTESW = 0;
    E1->Clear();
    TAHSILAT_LISTESI(E1->Text());
    LISTESW = 1;
}

void TFvorka3::ChooseStockList(int stoksw) {
    STOKSW = stoksw;
    if (STOKAKTIF != 1) return;
    LV_STOK1->SetVisible(stoksw == 1);
    LV_STOK2->SetVisible(stoksw == 2);
    STOKTXT.clear();
    ENVANTER_LISTESI();
}
