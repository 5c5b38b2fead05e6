#include "platform/ui/controls.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

void Label::SetWordWrap(bool w) { Assign(word_wrap_, w, Property::Style); }

// ---- Edit ----

void Edit::SetText(const std::string& s) {
    if (s == text_) return;
    text_ = s;
    sel_start_ = static_cast<int>(text_.size());
    sel_length_ = 0;
    Notify(Property::Text);
    Notify(Property::Selection);
    Fire(OnChange);
}

void Edit::SetReadOnly(bool r) { Assign(read_only_, r, Property::ReadOnly); }

void Edit::SetPasswordChar(char c) { Assign(password_char_, c, Property::PasswordChar); }

void Edit::SetMaxLength(int n) { Assign(max_length_, n, Property::MaxLength); }

std::string Edit::SelText() const { return text_.substr(sel_start_, sel_length_); }

void Edit::SetSelection(int start, int length, bool caret_at_start) {
    int size = static_cast<int>(text_.size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    caret_at_start = caret_at_start && length > 0;
    if (start == sel_start_ && length == sel_length_ && caret_at_start == CaretAtStart()) return;
    sel_start_ = start;
    sel_length_ = length;
    caret_at_start_ = caret_at_start;
    Notify(Property::Selection);
}

void Edit::SelectAll() { SetSelection(0, static_cast<int>(text_.size())); }

void Edit::ExtendSelection(int position) {
    const int anchor = CaretAtStart() ? sel_start_ + sel_length_ : sel_start_;
    position = std::clamp(position, 0, static_cast<int>(text_.size()));
    SetSelection(std::min(anchor, position), std::abs(position - anchor), position < anchor);
}

void Edit::Entered(bool by_mouse) {
    if (auto_select_ && !by_mouse) SelectAll();
}

void Edit::PersonClickAt(int position) {
    PersonFocus();
    SetSelection(position < 0 ? static_cast<int>(text_.size()) : position, 0);
    Fire(OnClick);
}

std::string Edit::DisplayText() const {
    return password_char_ ? std::string(text_.size(), password_char_) : text_;
}

void Edit::ReplaceByPerson(const std::string& s, int caret) {
    bool changed = s != text_;
    text_ = s;
    sel_start_ = std::clamp(caret, 0, static_cast<int>(text_.size()));
    sel_length_ = 0;
    caret_at_start_ = false;
    if (changed) Notify(Property::Text);
    Notify(Property::Selection);
    if (!changed) return;
    TextEditedByPerson();
    Fire(OnChange);
}

void Edit::DefaultKeyDown(int key, ShiftState shift) {
    const int size = static_cast<int>(text_.size());
    const bool extend = (shift & ShiftShift) != 0;
    switch (key) {
    case VK_DELETE:
        if (read_only_) return;
        if (sel_length_ > 0)
            ReplaceByPerson(text_.substr(0, sel_start_) + text_.substr(sel_start_ + sel_length_), sel_start_);
        else if (sel_start_ < size)
            ReplaceByPerson(text_.substr(0, sel_start_) + text_.substr(sel_start_ + 1), sel_start_);
        return;
    case VK_LEFT:
        if (extend) ExtendSelection(Caret() - 1);
        else SetSelection(sel_length_ > 0 ? sel_start_ : sel_start_ - 1, 0);  // a selection collapses to its start
        return;
    case VK_RIGHT:
        if (extend) ExtendSelection(Caret() + 1);
        else SetSelection(sel_length_ > 0 ? sel_start_ + sel_length_ : sel_start_ + 1, 0);
        return;
    case VK_HOME:
        if (extend) ExtendSelection(0);
        else SetSelection(0, 0);
        return;
    case VK_END:
        if (extend) ExtendSelection(size);
        else SetSelection(size, 0);
        return;
    case 'A':
        if ((shift & (ShiftCtrl | ShiftAlt)) == ShiftCtrl) {
            SelectAll();
            return;
        }
        [[fallthrough]];
    default: Control::DefaultKeyDown(key, shift);
    }
}

void Edit::DefaultKeyPress(char ch) {
    if (read_only_) return;
    if (ch == VK_BACK) {
        if (sel_length_ > 0)
            ReplaceByPerson(text_.substr(0, sel_start_) + text_.substr(sel_start_ + sel_length_), sel_start_);
        else if (sel_start_ > 0)
            ReplaceByPerson(text_.substr(0, sel_start_ - 1) + text_.substr(sel_start_), sel_start_ - 1);
        return;
    }
    if (static_cast<unsigned char>(ch) < 32) return;
    if (auto s = PersonReplacement(std::string(1, ch))) ReplaceByPerson(*s, sel_start_ + 1);
    else Refused(std::string(1, ch));
}

namespace {

// Digits, at most one separator (with decimals), a minus only in front (when negative); the grouping
// commas of a text the program wrote ("1,250.00") are passed over.
bool MakesNumber(const std::string& text, const NumberRule& rule, size_t inserted_from, size_t inserted_to) {
    bool separator = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool typed = i >= inserted_from && i < inserted_to;
        if (c >= '0' && c <= '9') continue;
        if (c == ',' && !typed && rule.separator != ',') continue;
        if (c == rule.separator && rule.decimals && !separator) {
            separator = true;
            continue;
        }
        if (c == '-' && rule.negative && i == 0) continue;
        return false;
    }
    return true;
}

// A text that makes a number (MakesNumber) above the rule's limit in magnitude.
bool AboveLimit(const std::string& text, const NumberRule& rule) {
    if (rule.limit <= 0) return false;
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
        else if (c == rule.separator) digits += '.';
    }
    double v = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return r.ec == std::errc::result_out_of_range || (r.ec == std::errc() && v > rule.limit);
}

}  // namespace

std::optional<std::string> Edit::PersonReplacement(const std::string& s) const {
    std::string t = text_.substr(0, sel_start_) + s + text_.substr(sel_start_ + sel_length_);
    if (max_length_ > 0 && static_cast<int>(t.size()) > max_length_) return std::nullopt;
    if (number_ && !MakesNumber(t, *number_, sel_start_, sel_start_ + s.size())) return std::nullopt;
    if (number_ && AboveLimit(t, *number_)) return std::nullopt;
    return t;
}

void Edit::Refused(const std::string& s) {
    if (!number_ || !number_->tooLarge) return;
    const std::string t = text_.substr(0, sel_start_) + s + text_.substr(sel_start_ + sel_length_);
    if ((max_length_ <= 0 || static_cast<int>(t.size()) <= max_length_) &&
        MakesNumber(t, *number_, sel_start_, sel_start_ + s.size()) && AboveLimit(t, *number_))
        number_->tooLarge(*this);
}

void Edit::PersonPaste(const std::string& clip) {
    if (read_only_) return;
    if (auto* combo = dynamic_cast<const ComboBox*>(this); combo && combo->Style() == ComboStyle::DropDownList) return;
    std::string s = clip;
    if (Kind() != ControlKind::Memo) s = s.substr(0, s.find_first_of("\r\n"));
    if (auto t = PersonReplacement(s)) ReplaceByPerson(*t, sel_start_ + static_cast<int>(s.size()));
    else Refused(s);
}

void Edit::SetNumberRule(const NumberRule& rule) { number_ = rule; }

void Edit::PersonType(const std::string& chars) {
    for (char ch : chars) {
        int key = VirtualKeyOfChar(ch);
        ShiftState shift = (ch >= 'A' && ch <= 'Z') ? ShiftShift : ShiftNone;
        if (!DispatchKeyDown(key, shift)) continue;
        DefaultKeyDown(key, shift);
        PersonKeyPress(ch);
    }
}


// ---- Memo ----

std::vector<std::string> Memo::Lines() const {
    std::vector<std::string> lines;
    if (text_.empty()) return lines;
    std::string cur;
    for (size_t i = 0; i < text_.size(); ++i) {
        char c = text_[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);  // a final line break starts no line
    return lines;
}

void Memo::SetLines(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) s += "\r\n";
        s += lines[i];
    }
    SetText(s);
}

void Memo::SetText(const std::string& s) {
    Edit::SetText(s);
    Notify(Property::Lines);
}

void Memo::SetWordWrap(bool w) { Assign(word_wrap_, w, Property::Style); }

void Memo::DefaultKeyPress(char ch) {
    if (ch != VK_RETURN) return Edit::DefaultKeyPress(ch);
    if (read_only_) return;
    ReplaceByPerson(text_.substr(0, sel_start_) + "\r\n" + text_.substr(sel_start_ + sel_length_), sel_start_ + 2);
}

// ---- Button ----

void Button::PersonClick() {
    PersonFocus();
    Fire(OnClick);
    Form* f = ParentForm();
    if (modal_result_ != mrNone && f && f->IsModal()) f->SetModalResult(modal_result_);
}

void Button::DefaultKeyDown(int key, ShiftState shift) {
    if (key == VK_RETURN || key == VK_SPACE) {
        Fire(OnClick);
        Form* f = ParentForm();
        if (modal_result_ != mrNone && f && f->IsModal()) f->SetModalResult(modal_result_);
        return;
    }
    Control::DefaultKeyDown(key, shift);
}

// ---- CheckBox, RadioButton ----

void CheckBox::ChangeChecked(bool c) { Assign(checked_, c, Property::Checked); }

void CheckBox::SetChecked(bool c) {
    if (c == checked_) return;
    ChangeChecked(c);
    if (Application::CheckClickFiresInCode()) Fire(OnClick);
}

void CheckBox::PersonClick() {
    PersonFocus();
    ChangeChecked(!checked_);
    Fire(OnClick);
}

void CheckBox::DefaultKeyDown(int key, ShiftState shift) {
    if (key == VK_SPACE) {
        ChangeChecked(!checked_);
        Fire(OnClick);
        return;
    }
    Control::DefaultKeyDown(key, shift);
}

void RadioButton::UncheckSiblings() {
    if (!Parent()) return;
    for (Control* c : Parent()->Children())
        if (c != this && c->Kind() == ControlKind::RadioButton) static_cast<RadioButton*>(c)->ChangeChecked(false);
}

void RadioButton::SetChecked(bool c) {
    if (c == checked_) return;
    ChangeChecked(c);
    if (!c) return;
    UncheckSiblings();
    if (Application::CheckClickFiresInCode()) Fire(OnClick);
}

// Every click of a person runs OnClick, also on the button already checked.
void RadioButton::PersonClick() {
    PersonFocus();
    ChangeChecked(true);
    UncheckSiblings();
    Fire(OnClick);
}

void RadioButton::DefaultKeyDown(int key, ShiftState shift) {
    if (key == VK_SPACE) {
        ChangeChecked(true);
        UncheckSiblings();
        Fire(OnClick);
        return;
    }
    Control::DefaultKeyDown(key, shift);
}

// ---- ComboBox ----

void ComboBox::SetStyle(ComboStyle s) {
    if (s == style_) return;
    style_ = s;
    if (style_ == ComboStyle::DropDownList && item_index_ < 0) SetTextSilently("");
    Notify(Property::Style);
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
    ClearItems();
    items_ = items;
    Notify(Property::Items);
}

void ComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
    Notify(Property::Items);
}

// A reset of the list: no item, no text, no change event.
void ComboBox::ClearItems() {
    items_.clear();
    bool had_index = item_index_ != -1;
    item_index_ = -1;
    SetTextSilently("");
    Notify(Property::Items);
    if (had_index) Notify(Property::ItemIndex);
}

int ComboBox::IndexOf(const std::string& item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ComboBox::Select(int index, bool by_person) {
    item_index_ = index;
    std::string t = index >= 0 ? items_[index] : std::string();
    text_ = t;
    sel_start_ = static_cast<int>(text_.size());
    sel_length_ = 0;
    Notify(Property::ItemIndex);
    Notify(Property::Text);
    if (by_person || Application::ComboChangeFiresInCode()) Fire(OnChange);
}

void ComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= ItemCount()) index = -1;
    if (index == item_index_ && (index < 0 ? text_.empty() : text_ == items_[index])) return;
    Select(index, false);
}

void ComboBox::SetText(const std::string& s) {
    int idx = IndexOf(s);
    if (style_ == ComboStyle::DropDownList || idx >= 0) {
        if (idx == item_index_ && text_ == (idx >= 0 ? items_[idx] : std::string())) return;
        Select(idx, false);
        return;
    }
    if (s == text_ && item_index_ == -1) return;
    item_index_ = -1;
    text_ = s;
    sel_start_ = static_cast<int>(text_.size());
    sel_length_ = 0;
    Notify(Property::ItemIndex);
    Notify(Property::Text);
    if (Application::ComboChangeFiresInCode()) Fire(OnChange);
}

void ComboBox::PersonChoose(int index) {
    if (index < 0 || index >= ItemCount()) return;
    Select(index, true);
}

void ComboBox::PersonChoose(const std::string& item) { PersonChoose(IndexOf(item)); }

void ComboBox::DefaultKeyDown(int key, ShiftState shift) {
    if (key == VK_UP || key == VK_DOWN) {
        int next = item_index_ + (key == VK_DOWN ? 1 : -1);
        if (item_index_ < 0) next = 0;
        if (next >= 0 && next < ItemCount() && next != item_index_) Select(next, true);
        return;
    }
    if (style_ == ComboStyle::DropDownList) return Control::DefaultKeyDown(key, shift);
    Edit::DefaultKeyDown(key, shift);
}

void ComboBox::DefaultKeyPress(char ch) {
    if (style_ == ComboStyle::DropDownList) return;
    Edit::DefaultKeyPress(ch);
}

void ComboBox::TextEditedByPerson() {
    int idx = IndexOf(text_);
    if (idx != item_index_) {
        item_index_ = idx;
        Notify(Property::ItemIndex);
    }
}

// ---- Image, Shape, Timer ----

void Shape::SetType(ShapeType t) { Assign(type_, t, Property::Style); }

void Timer::SetInterval(unsigned ms) { Assign(interval_, ms, Property::Interval); }

void Timer::Fire() {
    if (Enabled()) Control::Fire(OnTimer);
}

}  // namespace ui
