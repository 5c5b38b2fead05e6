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

}  // namespace window_parts
