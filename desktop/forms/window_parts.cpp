#include "desktop/forms/window_parts.h"

#include "platform/text/text.h"

namespace window_parts {

AlSatGroup AlSat(ui::Form& form, ui::Control& parent, int left, int top, int height, int buttonTop, int buttonHeight,
                 int& alsat) {
    AlSatGroup g;
    g.group = &form.Add<ui::GroupBox>(parent, "GALSAT");
    g.group->SetBounds(left, top, 250, height);
    auto button = [&](const char* name, const char* captionUtf8, int x, int value) {
        auto& b = form.Add<ui::RadioButton>(*g.group, name);
        b.SetText(text::W(captionUtf8));
        b.SetBounds(x, buttonTop, 70, buttonHeight);
        b.OnClick = [&alsat, value](ui::Control&) { alsat = value; };
        return &b;
    };
    g.sale = button("RALSAT1", "SATIŞ", 8, 1);
    g.purchase = button("RALSAT2", "ALIŞ", 88, 2);
    g.request = button("RALSAT3", "TALEP", 168, 3);
    return g;
}

void ShowActiveUnit(const desktop::MainWindowState& a, ui::Label& Lbir, ui::ComboBox& Cdep, ui::Edit& Clot) {
    Lbir.SetText("[ Birim ]");
    if (a.AKTIF_BIRIM <= 0) return;
    Lbir.SetText("[  Birim : " + std::to_string(a.AKTIF_BIRIM) + "  ]");
    // The unit's depot is a bare number; the entries start with two digits.
    long long depot = 0;
    if (text::TryStrToInt(text::Trim(a.Ebr2), depot)) {
        for (int i = 1; i < Cdep.ItemCount(); ++i) {
            long long no = 0;
            if (text::TryStrToInt(text::Copy(Cdep.Items()[i], 1, 2), no) && no == depot) {
                Cdep.SetItemIndex(i);
                break;
            }
        }
    }
    Clot.SetText(text::Trim(a.Ebr3));
}

}  // namespace window_parts
