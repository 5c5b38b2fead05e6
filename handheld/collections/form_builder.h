#pragma once
// Making the controls of the collections form and of the collection entry at their places, sizes and
// colours.
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"

namespace collections {

struct Builder {
    ui::Form& f;

    ui::Panel* Pan(ui::Control& parent, const std::string& name, int x, int y, int w, int h, ui::Color color) {
        auto& p = f.Add<ui::Panel>(parent, name);
        p.SetBounds(x, y, w, h);
        p.SetColor(color);
        return &p;
    }
    ui::Button* Btn(ui::Control& parent, const std::string& name, const std::string& caption, int x, int y, int w,
                    int h = 20) {
        auto& b = f.Add<ui::Button>(parent, name);
        b.SetBounds(x, y, w, h);
        b.SetCaption(caption);
        return &b;
    }
    ui::Label* Lbl(ui::Control& parent, const std::string& name, const std::string& caption, int x, int y, int w,
                   int h = 16) {
        auto& l = f.Add<ui::Label>(parent, name);
        l.SetBounds(x, y, w, h);
        l.SetColor(parent.Color());
        l.SetCaption(caption);
        return &l;
    }
    ui::Edit* Ed(ui::Control& parent, const std::string& name, int x, int y, int w, int h = 20,
                 ui::Color color = ui::clWindow) {
        auto& e = f.Add<ui::Edit>(parent, name);
        e.SetBounds(x, y, w, h);
        e.SetColor(color);
        return &e;
    }
    ui::ComboBox* Combo(ui::Control& parent, const std::string& name, int x, int y, int w, int h,
                        const std::vector<std::string>& items, ui::Color color) {
        auto& c = f.Add<ui::ComboBox>(parent, name);
        c.SetBounds(x, y, w, h);
        c.SetColor(color);
        c.SetItems(items);
        c.SetItemIndex(0);
        return &c;
    }
    ui::ListView* List(ui::Control& parent, const std::string& name, int x, int y, int w, int h, ui::Color color) {
        auto& l = f.Add<ui::ListView>(parent, name);
        l.SetBounds(x, y, w, h);
        l.SetColor(color);
        return &l;
    }
};

}  // namespace collections
