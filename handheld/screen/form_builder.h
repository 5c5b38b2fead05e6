#pragma once
// Making the controls of the terminal's forms at their places, sizes and colours, on the shared
// ui::Builder. A control of that name that the form already holds (the sales record makes some before its
// screen is built) is taken and brought to the front instead of made twice, so that the controls stack in
// the screen's order whoever made them first.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"

namespace handheld_screen {

// The pale background of an edit that only shows.
inline constexpr ui::Color kReadOnlyColor = ui::Rgb(255, 255, 240);

class FormBuilder {
public:
    // `buttons`: the colour the form gives its buttons (clDefault: the system's).
    explicit FormBuilder(ui::Form& form, ui::Color buttons = ui::clDefault)
        : f(form), buttons_(buttons), shared_(form) {}

    template <class T>
    T* Make(ui::Control& parent, const std::string& name, int x, int y, int w, int h) {
        T* c = dynamic_cast<T*>(f.FindControl(name));
        if (!c) return shared_.Make<T>(parent, name, x, y, w, h);  // an edit starts empty
        c->BringToFront();
        c->SetBounds(x, y, w, h);
        return c;
    }
    template <class T>
    T* Make(ui::Control& parent, const std::string& name, int x, int y, int w, int h, ui::Color color) {
        T* c = Make<T>(parent, name, x, y, w, h);
        c->SetColor(color);
        return c;
    }
    // A control under a name the form already holds for another (the main form's two Ekdv edits).
    template <class T>
    T* Another(ui::Control& parent, const std::string& name, int x, int y, int w, int h, ui::Color color) {
        T* c = shared_.Make<T>(parent, name, x, y, w, h);
        c->SetColor(color);
        return c;
    }

    ui::Panel* Pan(ui::Control& parent, const std::string& name, int x, int y, int w, int h, ui::Color color) {
        return Make<ui::Panel>(parent, name, x, y, w, h, color);
    }
    ui::Button* Btn(ui::Control& parent, const std::string& name, const std::string& caption, int x, int y, int w,
                    int h = 20) {
        auto* b = Make<ui::Button>(parent, name, x, y, w, h);
        if (buttons_ != ui::clDefault) b->SetColor(buttons_);
        return Captioned(b, caption);
    }
    // A label on its parent's colour.
    ui::Label* Lbl(ui::Control& parent, const std::string& name, const std::string& caption, int x, int y, int w,
                   int h = 16) {
        return Captioned(Make<ui::Label>(parent, name, x, y, w, h, parent.Color()), caption);
    }
    // A label as wide as its caption, eight pixels a letter, in the colour the form gives labels.
    ui::Label* Caption(ui::Control& parent, const std::string& name, const std::string& caption, int x, int y) {
        return Captioned(Make<ui::Label>(parent, name, x, y, 8 * static_cast<int>(caption.size()), 16), caption);
    }
    ui::Edit* Ed(ui::Control& parent, const std::string& name, int x, int y, int w, int h = 20,
                 ui::Color color = ui::clWindow) {
        return Make<ui::Edit>(parent, name, x, y, w, h, color);
    }
    ui::Edit* ReadOnlyEd(ui::Control& parent, const std::string& name, int x, int y, int w, int h = 20) {
        ui::Edit* e = Ed(parent, name, x, y, w, h, kReadOnlyColor);
        e->SetReadOnly(true);
        return e;
    }
    // The first item chosen; the style the combo box has unless one is given.
    ui::ComboBox* Combo(ui::Control& parent, const std::string& name, int x, int y, int w, int h,
                        const std::vector<std::string>& items, ui::Color color,
                        std::optional<ui::ComboStyle> style = std::nullopt) {
        auto* c = Make<ui::ComboBox>(parent, name, x, y, w, h, color);
        if (style) c->SetStyle(*style);
        c->SetItems(items);
        c->SetItemIndex(0);
        return c;
    }
    ui::ListView* List(ui::Control& parent, const std::string& name, int x, int y, int w, int h, ui::Color color) {
        return Make<ui::ListView>(parent, name, x, y, w, h, color);
    }
    struct Col {
        const char* caption;
        int width;  // negative: right-aligned
    };
    ui::ListView* List(ui::Control& parent, const std::string& name, int x, int y, int w, int h, ui::Color color,
                       std::initializer_list<Col> cols) {
        ui::ListView* lv = List(parent, name, x, y, w, h, color);
        for (const Col& c : cols) lv->AddColumn(c.caption, c.width);
        return lv;
    }
    ui::RadioButton* Radio(ui::Control& parent, const std::string& name, const std::string& caption, int x, int y,
                           int w, int h, ui::Color color) {
        return Captioned(Make<ui::RadioButton>(parent, name, x, y, w, h, color), caption);
    }

    ui::Form& f;

private:
    template <class T>
    static T* Captioned(T* c, const std::string& caption) {
        c->SetCaption(caption);
        return c;
    }
    ui::Color buttons_;
    ui::Builder shared_;
};

}  // namespace handheld_screen
