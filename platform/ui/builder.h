#pragma once
// Making a form's controls at their places: one call a control, added to its parent under its name with
// its bounds and caption. A form builds its screen with it instead of helpers of its own; Column lays out
// the captioned fields of a form's column one under the other.
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace ui {

class Builder {
public:
    explicit Builder(Form& form) : f_(form) {}
    Form& form() const { return f_; }

    template <class T>
    T* Make(Control& parent, const std::string& name, int x, int y, int w, int h) {
        T& c = f_.Add<T>(parent, name);
        c.SetBounds(x, y, w, h);
        return &c;
    }
    Panel* Pan(Control& parent, const std::string& name, int x, int y, int w, int h) {
        return Make<Panel>(parent, name, x, y, w, h);
    }
    GroupBox* Group(Control& parent, const std::string& name, const std::string& caption, int x, int y, int w, int h) {
        return Captioned(Make<GroupBox>(parent, name, x, y, w, h), caption);
    }
    Button* Btn(Control& parent, const std::string& name, const std::string& caption, int x, int y, int w, int h) {
        return Captioned(Make<Button>(parent, name, x, y, w, h), caption);
    }
    Label* Lbl(Control& parent, const std::string& name, const std::string& caption, int x, int y, int w, int h) {
        return Captioned(Make<Label>(parent, name, x, y, w, h), caption);
    }
    CheckBox* Check(Control& parent, const std::string& name, const std::string& caption, int x, int y, int w, int h) {
        return Captioned(Make<CheckBox>(parent, name, x, y, w, h), caption);
    }
    RadioButton* Radio(Control& parent, const std::string& name, const std::string& caption, int x, int y, int w,
                       int h) {
        return Captioned(Make<RadioButton>(parent, name, x, y, w, h), caption);
    }
    Edit* Ed(Control& parent, const std::string& name, int x, int y, int w, int h, bool readOnly = false) {
        Edit* e = Make<Edit>(parent, name, x, y, w, h);
        if (readOnly) e->SetReadOnly(true);
        return e;
    }
    ComboBox* Combo(Control& parent, const std::string& name, int x, int y, int w, int h,
                    const std::vector<std::string>& items, ComboStyle style = ComboStyle::DropDownList) {
        ComboBox* c = Make<ComboBox>(parent, name, x, y, w, h);
        c->SetStyle(style);
        for (const std::string& i : items) c->AddItem(i);
        return c;
    }

private:
    template <class T>
    static T* Captioned(T* c, const std::string& caption) {
        c->SetCaption(caption);
        return c;
    }
    Form& f_;
};

// A column of captioned fields: each row's caption at captionX, its field at fieldX, the rows `step`
// apart from `top` down; Skip leaves room for a control of another kind.
class Column {
public:
    Column(Builder& b, Control& parent, int captionX, int captionWidth, int fieldX, int fieldWidth, int top,
           int step = 32)
        : b_(b), parent_(parent), captionX_(captionX), captionWidth_(captionWidth), fieldX_(fieldX),
          fieldWidth_(fieldWidth), y_(top), step_(step) {}

    // The caption of the next row, a little below the row's top so that it stands level with the field.
    Label* Caption(const std::string& name, const std::string& caption) {
        return b_.Lbl(parent_, name, caption, captionX_, y_ + 4, captionWidth_, 20);
    }
    Edit* Ed(const std::string& name, bool readOnly = false) {
        Edit* e = b_.Ed(parent_, name, fieldX_, y_, fieldWidth_, 24, readOnly);
        y_ += step_;
        return e;
    }
    ComboBox* Combo(const std::string& name, const std::vector<std::string>& items,
                    ComboStyle style = ComboStyle::DropDownList) {
        ComboBox* c = b_.Combo(parent_, name, fieldX_, y_, fieldWidth_, 24, items, style);
        y_ += step_;
        return c;
    }
    // A group box of the column's width at the next row, `height` high; the rows go on below it.
    GroupBox* Group(const std::string& name, const std::string& caption, int height, int gap) {
        GroupBox* g = b_.Group(parent_, name, caption, fieldX_, y_, fieldWidth_, height);
        y_ += gap;
        return g;
    }
    int Top() const { return y_; }

private:
    Builder& b_;
    Control& parent_;
    int captionX_, captionWidth_, fieldX_, fieldWidth_;
    int y_, step_;
};

}  // namespace ui
