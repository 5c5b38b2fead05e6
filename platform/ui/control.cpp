#include "platform/ui/control.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

Control::Control(ControlKind kind) : kind_(kind) {}

Control::~Control() = default;

void Control::Attach(Form* form, Control* parent, std::string name) {
    form_ = form;
    parent_ = parent;
    name_ = std::move(name);
    font_ = parent->font_;  // a control takes its parent's font until it is given one
    tab_order_ = static_cast<int>(parent->children_.size());
    parent->children_.push_back(this);
}

void Control::Notify(Property p) {
    if (form_) Application::GetHost().Changed(*this, p);
}

void Control::Fire(const Event& e) { ui::Fire(e, *this); }

void Control::SetTextSilently(const std::string& s) { Assign(text_, s, Property::Text); }

void Control::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Notify(Property::Bounds);
}

void Control::SetColor(ui::Color c) { Assign(color_, c, Property::Color); }

void Control::SetFont(const ui::Font& f) { Assign(font_, f, Property::Font); }

void Control::SetFontColor(ui::Color c) {
    ui::Font f = font_;
    f.color = c;
    SetFont(f);
}

void Control::SetFontBold(bool bold) {
    ui::Font f = font_;
    f.bold = bold;
    SetFont(f);
}

void Control::SetFontSize(int size) {
    ui::Font f = font_;
    f.size = size;
    SetFont(f);
}

void Control::SetVisible(bool v) {
    if (Assign(visible_, v, Property::Visible)) TellFocusable(v);
}

void Control::TellFocusable(bool can) {
    if (!form_ || form_ == this) return;
    if (can)
        form_->Returned(*this);
    else
        form_->Withdrawn(*this);
}

bool Control::IsShowing() const {
    if (!form_) return false;
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetEnabled(bool e) {
    if (Assign(enabled_, e, Property::Enabled)) TellFocusable(e);
}

bool Control::IsEnabledOnScreen() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

void Control::SetText(const std::string& s) { SetTextSilently(s); }

void Control::BringToFront() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end() || it + 1 == v.end()) return;
    v.erase(it);
    v.push_back(this);
    Notify(Property::ZOrder);
}

void Control::SendToBack() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end() || it == v.begin()) return;
    v.erase(it);
    v.insert(v.begin(), this);
    Notify(Property::ZOrder);
}

bool Control::CanFocus() const { return Focusable() && IsShowing() && IsEnabledOnScreen(); }

bool Control::Focused() const { return form_ && form_ != this && form_->ActiveControl() == this; }

void Control::SetFocus() {
    if (!form_ || form_ == this || !Focusable()) return;
    if (form_->Visible() && !CanFocus()) return;
    form_->MoveFocus(this, false);
}

void Control::PersonFocus() {
    if (form_ && form_ != this && Focusable()) form_->MoveFocus(this, true);
}

void Control::PersonClick() {
    PersonFocus();
    Fire(OnClick);
}

void Control::PersonDblClick() {
    PersonClick();
    Fire(OnDblClick);
}

bool Control::DispatchKeyDown(int& key, ShiftState shift) {
    Application::NoteKeyDown(key);
    BeforeKeyDown(key, shift);
    if (form_ && form_ != this && form_->KeyPreview() && form_->OnKeyDown) {
        ui::Fire(form_->OnKeyDown, *form_, key, shift);
        if (key == 0) return false;
    }
    ui::Fire(OnKeyDown, *this, key, shift);
    return key != 0;
}

void Control::DefaultKeyDown(int key, ShiftState shift) {
    if (key == VK_TAB && form_ && form_ != this) form_->SelectNext((shift & ShiftShift) == 0);
}

void Control::PersonKeyDown(int key, ShiftState shift) {
    int k = key;
    if (!DispatchKeyDown(k, shift)) return;
    DefaultKeyDown(k, shift);
    // These keys also come as characters, as Windows sends them.
    if (k == VK_BACK || k == VK_RETURN || k == VK_ESCAPE) PersonKeyPress(static_cast<char>(k));
}

bool Control::DispatchKeyPress(char& ch) {
    ui::Fire(OnKeyPress, *this, ch);
    return ch != 0;
}

void Control::PersonKeyPress(char ch) {
    char c = ch;
    if (DispatchKeyPress(c)) DefaultKeyPress(c);
}

void Control::PersonKeyUp(int key, ShiftState shift) {
    Application::KeyUpScope up(key);
    int k = key;
    if (form_ && form_ != this && form_->KeyPreview() && form_->OnKeyUp) {
        ui::Fire(form_->OnKeyUp, *form_, k, shift);
        if (k == 0) return;
    }
    ui::Fire(OnKeyUp, *this, k, shift);
}

void SetKeyDownWithLoneShift(Control& c, Control::KeyEvent handler) {
    c.OnKeyDown = [handler](Control& sender, int& key, ShiftState shift) {
        if (key != VK_SHIFT) handler(sender, key, shift);
    };
    c.OnKeyUp = [handler](Control& sender, int& key, ShiftState shift) {
        if (key == VK_SHIFT && Application::KeyUpAlone()) handler(sender, key, shift);
    };
}

}  // namespace ui
