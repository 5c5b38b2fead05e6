// The balance list and the account status on the main form, filled from the rows of handheld/lists.
#include <memory>
#include <string>
#include <vector>

#include "handheld/lists/customer_rows.h"
#include "handheld/screen/form_builder.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"

using text::W;

namespace {

constexpr ui::Color kListYellow = ui::Rgb(255, 255, 220);

std::string Amount(double v) { return text::FloatToStr(v, text::TerminalSettings()); }

}  // namespace

void TFvorka1::BuildCustomerPanels() {
    handheld_screen::FormBuilder b{*Form};
    struct Side {
        ui::Panel* panel;
        const char* tag;
        ui::Label*& label;
        ui::Edit*& name;
        ui::Button* (&buttons)[5];
        ui::ListView*& list;
        int listHeight;
        const char* nameEdit;
        const char* listName;
    };
    ui::Button* bakiye[5] = {};
    ui::Button* hesap[5] = {};
    const Side sides[] = {{PAN_BAKIYE, "B", LBAD, ead7, bakiye, LV_BAKIYE, 214, "ead7", "LV_BAKIYE"},
                          {PAN_HESAP, "H", LHAD, eadhes, hesap, LV_HESAP, 152, "eadhes", "LV_HESAP"}};
    for (const Side& s : sides) {
        ui::Panel& p = *s.panel;
        const std::string t = s.tag;
        s.label = b.Lbl(p, "L" + t + "AD", "Ad", 4, 6, 22, 18);
        s.name = b.Ed(p, s.nameEdit, 28, 3, 150, 22, ui::clDefault);
        const char* captions[] = {"ARA", "R", "D", "T", "GERİ"};
        const char* names[] = {"ARA", "R", "D", "T", "GERI"};
        const int lefts[] = {2, 60, 92, 124, 178};
        const int widths[] = {54, 28, 28, 28, 60};
        for (int i = 0; i < 5; ++i)
            s.buttons[i] = b.Btn(p, "BUT_" + t + names[i], W(captions[i]), lefts[i], 28, widths[i], 24);
        s.list = b.List(p, s.listName, 2, 54, 238, s.listHeight, kListYellow);
        s.list->AddColumn("KOD", 45);
        s.list->AddColumn("AD", 120);
        s.list->AddColumn("Bakiye", 60, ui::Alignment::Right);
    }
    BUT_BARA = bakiye[0], BUT_BR = bakiye[1], BUT_BD = bakiye[2], BUT_BT = bakiye[3], BUT_BGERI = bakiye[4];
    BUT_HARA = hesap[0], BUT_HR = hesap[1], BUT_HD = hesap[2], BUT_HT = hesap[3], BUT_HGERI = hesap[4];
    // The last three take the list's default width, 50, and 2 more: 50 cut an amount such as "12500.75".
    for (const char* c : {"Devir", "Satis", "Tah"}) LV_HESAP->AddColumn(c, 52, ui::Alignment::Right);

    ui::Label** labels[] = {&LTD1, &LTD2, &LTD3, &LTD4};
    ui::Edit** edits[] = {&TD1, &TD2, &TD3, &TD4};
    const char* captions[] = {"Bakiye", "Eski", "Fat", "Tah"};
    for (int i = 0; i < 4; ++i) {
        const int left = (i % 2) * 120 + 2;
        const int top = 212 + (i / 2) * 28;
        const std::string n = std::to_string(i + 1);
        *labels[i] = b.Lbl(*PAN_HESAP, "LTD" + n, captions[i], left, top + 3, 40, 18);
        *edits[i] = b.Ed(*PAN_HESAP, "TD" + n, left + 42, top, 74, 22, ui::clDefault);
        (*edits[i])->SetReadOnly(true);
    }

    // Handlers, the same on both panels.
    struct Bind {
        ui::Edit* name;
        ui::Button** buttons;
        void (TFvorka1::*liste)(const std::string&);
    };
    const Bind binds[] = {{ead7, bakiye, &TFvorka1::BAKIYE_LISTE}, {eadhes, hesap, &TFvorka1::HESAP_DURUM_LISTE}};
    for (const Bind& b : binds) {
        ui::Panel* panel = b.name == ead7 ? PAN_BAKIYE : PAN_HESAP;
        b.buttons[0]->OnClick = [this, b](ui::Control&) { (this->*b.liste)(b.name->Text()); };
        for (int filtre = 1; filtre <= 3; ++filtre)
            b.buttons[filtre]->OnClick = [this, b, filtre](ui::Control&) {
                if (LISTE_FILTRE == filtre) return;
                b.name->SetText("");
                FILTRE = filtre;
                LISTE_FILTRE = 0;
                (this->*b.liste)("");
            };
        auto geri = [this, panel] {
            SIP_AC();
            panel->Hide();
            PAN_MENU->Show();
            (panel == PAN_BAKIYE ? BUT_BAKIYE : BUT_HESAP)->SetFocus();
        };
        b.buttons[4]->OnClick = [geri](ui::Control&) { geri(); };
        b.name->OnKeyDown = [geri](ui::Control&, int& key, ui::ShiftState) {
            if (key == ui::VK_ESCAPE) geri();
        };
    }
    auto chosen = [this](ui::Control&) {
        HESAP_SATIR = LV_HESAP->ItemIndex();
        HESAP_DETAY();
    };
    LV_HESAP->OnClick = chosen;
    LV_HESAP->OnKeyDown = [chosen](ui::Control& c, int& key, ui::ShiftState) {
        if (key == ui::VK_UP || key == ui::VK_DOWN || key == ui::VK_RETURN) chosen(c);
    };

    BuildNewCustomerPanel();
}

namespace {

// Opening either list: the filter "R", an empty name text and a list built at once.
void OpenList(TFvorka1& f, ui::Panel& panel, ui::Edit& name, void (TFvorka1::*liste)(const std::string&)) {
    f.SIP_AC();
    f.PAN_MENU->Hide();
    panel.Show();
    f.FILTRE = 1;
    f.LISTE_FILTRE = 0;
    name.SetText("");
    f.LISTE_HAZIR = 0;
    (f.*liste)("");
    f.LISTE_HAZIR = 1;
    name.SetFocus();
}

}  // namespace

void TFvorka1::OpenBalancePanel() { OpenList(*this, *PAN_BAKIYE, *ead7, &TFvorka1::BAKIYE_LISTE); }

void TFvorka1::OpenAccountPanel() { OpenList(*this, *PAN_HESAP, *eadhes, &TFvorka1::HESAP_DURUM_LISTE); }

namespace {

// Both lists: one row a customer, and below two or more the separator and the total.
void FillList(TFvorka1& f, ui::ListView& list, int filtre, const std::string& ad, handheld_lists::CustomerColumns columns) {
    handheld_lists::CustomerReader reader(f.AYAR.epdb, filtre, ad);
    list.Hide();
    list.Clear();
    const handheld_lists::CustomerTotals t =
        reader.Read(columns, [&list](std::vector<std::string>&& row) { list.AddRow(std::move(row)); });
    if (t.count > 1) {
        list.AddRow({"-------", "--------------------------", "-----------"});
        list.AddRow({"", "Toplam :", Amount(t.total)});
    }
    f.LISTE_FILTRE = filtre;
    list.Show();
}

}  // namespace

void TFvorka1::BAKIYE_LISTE(const std::string& ad) {
    FillList(*this, *LV_BAKIYE, FILTRE, ad, handheld_lists::CustomerColumns::Balance);
}

void TFvorka1::HESAP_DURUM_LISTE(const std::string& ad) {
    FillList(*this, *LV_HESAP, FILTRE, ad, handheld_lists::CustomerColumns::Account);
    HESAP_DETAY();
}

void TFvorka1::HESAP_DETAY() {
    const bool row = HESAP_SATIR >= 0 && HESAP_SATIR < LV_HESAP->ItemCount();
    // Balance, Devir, sales and collections stand in columns 2 to 5.
    ui::Edit* edits[] = {TD1, TD2, TD3, TD4};
    for (int i = 0; i < 4; ++i) edits[i]->SetText(row ? LV_HESAP->Cell(HESAP_SATIR, i + 2) : "");
}
