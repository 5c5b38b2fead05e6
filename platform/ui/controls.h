#pragma once
// The plain controls. List views, string grids and the data-aware grid have headers of their own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class Panel : public Control {
public:
    Panel() : Control(ControlKind::Panel) {}
    ui::Alignment Alignment() const { return alignment_; }
    // Raised border (BevelOuter) on or off.
    bool Bevel() const { return bevel_; }
private:
    ui::Alignment alignment_ = ui::Alignment::Center;
    bool bevel_ = true;
};

class GroupBox : public Control {
public:
    GroupBox() : Control(ControlKind::GroupBox) {}
};

class Label : public Control {
public:
    Label() : Control(ControlKind::Label) {}
    ui::Alignment Alignment() const { return alignment_; }
    bool WordWrap() const { return word_wrap_; }
    void SetWordWrap(bool w);
    bool Transparent() const { return transparent_; }
private:
    ui::Alignment alignment_ = ui::Alignment::Left;
    bool word_wrap_ = false;
    bool transparent_ = false;
};

// What a person may put into a number field: digits, one decimal separator when it takes decimals, a
// minus in front when it takes negative numbers. A grouping comma the program wrote stays as it is.
// With a limit, no value larger in magnitude either: the edit that would make one is refused and
// `tooLarge` told, so that the program can say so.
class Edit;
struct NumberRule {
    bool decimals = true;
    bool negative = false;
    char separator = '.';
    double limit = 0;  // 0: none
    std::function<void(Edit&)> tooLarge;
};

// One-line edit. Setting Text in code fires OnChange when the text changes; so does every edit a person
// makes (typing, Backspace, Delete).
//
// The selection works as in any Windows edit: entering the edit by the keyboard or by code selects
// its whole text (AutoSelect), so that typing replaces it; a click keeps the caret where it fell. Shift
// with Left, Right, Home or End extends the selection from its anchor, Ctrl+A selects everything, and
// typing, Backspace and Delete replace or remove what is selected.
class Edit : public Control {
public:
    Edit() : Edit(ControlKind::Edit) {}
    void SetText(const std::string& s) override;
    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool r);
    char PasswordChar() const { return password_char_; }  // 0: characters shown as they are
    void SetPasswordChar(char c);
    int MaxLength() const { return max_length_; }  // 0: no limit
    void SetMaxLength(int n);
    ui::Alignment Alignment() const { return alignment_; }
    // Typing replaces the SelLength characters from SelStart. The caret stands at the end of the
    // selection, or at its start when CaretAtStart (a selection extended leftwards).
    int SelStart() const { return sel_start_; }
    int SelLength() const { return sel_length_; }
    bool CaretAtStart() const { return caret_at_start_ && sel_length_ > 0; }
    int Caret() const { return CaretAtStart() ? sel_start_ : sel_start_ + sel_length_; }
    std::string SelText() const;
    void SetSelection(int start, int length, bool caret_at_start = false);
    void SelectAll();
    // The whole text selected when the edit is entered by keyboard or code (on by default; memos off).
    bool AutoSelect() const { return auto_select_; }
    void Clear() { SetText(""); }
    // The text as drawn (password characters in place of the text).
    std::string DisplayText() const;

    bool Focusable() const override { return true; }
    void DefaultKeyDown(int key, ShiftState shift) override;
    // Inserts the character at the caret (unless read-only or at MaxLength) and fires OnChange.
    void DefaultKeyPress(char ch) override;
    // Each character: key-down, key-press, insertion and one OnChange, as typing does.
    void PersonType(const std::string& chars);
    // A click that puts the caret at position (the end of the text for -1): focus, caret, OnClick.
    void PersonClickAt(int position = -1);
    // A paste at the selection (only its first line, but in a memo); refused whole when read-only, past
    // MaxLength or, in a number field, no number.
    void PersonPaste(const std::string& clip);
    // A number field: what a person types or pastes that makes no number is refused; code sets any text.
    void SetNumberRule(const NumberRule& rule);
    const NumberRule* Number() const { return number_ ? &*number_ : nullptr; }

protected:
    explicit Edit(ControlKind kind) : Control(kind) {}
    // The new text of a person's edit, with the change event.
    void ReplaceByPerson(const std::string& s, int caret);
    // Runs after a person's edit changed text_, before OnChange.
    virtual void TextEditedByPerson() {}
    void Entered(bool by_mouse) override;
    // Moves the caret to position, keeping the anchor: the selection between them.
    void ExtendSelection(int position);
    // The text with the selection replaced by s, when a person may make it (number rule, MaxLength).
    std::optional<std::string> PersonReplacement(const std::string& s) const;
    // A person's edit refused: the number rule is told when the value was too large.
    void Refused(const std::string& s);
    bool read_only_ = false;
    char password_char_ = 0;
    int max_length_ = 0;
    ui::Alignment alignment_ = ui::Alignment::Left;
    int sel_start_ = 0;
    int sel_length_ = 0;
    bool caret_at_start_ = false;
    bool auto_select_ = true;
    std::optional<NumberRule> number_;
};

// Multi-line edit. Lines are joined with CR LF into Text.
class Memo : public Edit {
public:
    Memo() : Edit(ControlKind::Memo) { auto_select_ = false; }
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    void SetText(const std::string& s) override;
    bool WordWrap() const { return word_wrap_; }
    void SetWordWrap(bool w);
    void DefaultKeyPress(char ch) override;  // Enter starts a new line
private:
    bool word_wrap_ = true;
};

class Button : public Control {
public:
    Button() : Control(ControlKind::Button) {}
    // A non-zero result closes the modal form it stands on when clicked, after OnClick.
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r) { modal_result_ = r; }
    bool Focusable() const override { return true; }
    void PersonClick() override;
    void DefaultKeyDown(int key, ShiftState shift) override;  // Enter and Space click
private:
    int modal_result_ = mrNone;
};

class CheckBox : public Control {
public:
    CheckBox() : CheckBox(ControlKind::CheckBox) {}
    bool Checked() const { return checked_; }
    // In code: fires OnClick on a change only when Application::CheckClickFiresInCode().
    virtual void SetChecked(bool c);
    bool Focusable() const override { return true; }
    void PersonClick() override;
    void DefaultKeyDown(int key, ShiftState shift) override;  // Space toggles
protected:
    explicit CheckBox(ControlKind kind) : Control(kind) {}
    void ChangeChecked(bool c);  // state and host, no event
    bool checked_ = false;
};

// Radio buttons are grouped by parent: checking one unchecks its checked siblings.
class RadioButton : public CheckBox {
public:
    RadioButton() : CheckBox(ControlKind::RadioButton) {}
    void SetChecked(bool c) override;
    void PersonClick() override;
    void DefaultKeyDown(int key, ShiftState shift) override;
private:
    void UncheckSiblings();
};

enum class ComboStyle { DropDown, DropDownList };

// Combo box. A person's choice (PersonChoose, Up/Down, typing in a DropDown) fires OnChange. Setting
// ItemIndex or Text in code fires it only when Application::ComboChangeFiresInCode() (terminal: yes,
// desktop: no). Text of a DropDown may hold a text that is not in the list (ItemIndex is then -1).
class ComboBox : public Edit {
public:
    ComboBox() : Edit(ControlKind::ComboBox) {}
    ComboStyle Style() const { return style_; }
    void SetStyle(ComboStyle s);
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(const std::vector<std::string>& items);  // ItemIndex -1, Text kept for DropDown
    void AddItem(const std::string& item);
    void ClearItems();
    int ItemCount() const { return static_cast<int>(items_.size()); }
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int index);
    // Exact match selects that item; otherwise DropDown keeps the text with ItemIndex -1 and
    // DropDownList selects nothing.
    void SetText(const std::string& s) override;
    int IndexOf(const std::string& item) const;
    int DropDownCount() const { return drop_down_count_; }
    void SetDropDownCount(int n) { drop_down_count_ = n; }

    void PersonChoose(int index);
    void PersonChoose(const std::string& item);  // by exact text
    void DefaultKeyDown(int key, ShiftState shift) override;
    void DefaultKeyPress(char ch) override;  // DropDownList ignores typed characters
protected:
    void TextEditedByPerson() override;
private:
    void Select(int index, bool by_person);
    ComboStyle style_ = ComboStyle::DropDown;
    std::vector<std::string> items_;
    int item_index_ = -1;
    int drop_down_count_ = 8;
};

class Image : public Control {
public:
    Image() : Control(ControlKind::Image) {}
    // A picture file (PNG/BMP/JPG); empty for none.
    const std::string& PicturePath() const { return picture_; }
    bool Stretch() const { return stretch_; }
private:
    std::string picture_;
    bool stretch_ = false;
};

enum class ShapeType { Rectangle, RoundRect, Ellipse, HorizontalLine, VerticalLine };

// A drawn shape or bevel (a frame that has no events).
class Shape : public Control {
public:
    Shape() : Shape(ControlKind::Shape) {}
    ShapeType Type() const { return type_; }
    void SetType(ShapeType t);
    ui::Color PenColor() const { return pen_color_; }
protected:
    explicit Shape(ControlKind kind) : Control(kind) {}
private:
    ShapeType type_ = ShapeType::Rectangle;
    ui::Color pen_color_ = clBlack;
};

class Bevel : public Shape {
public:
    Bevel() : Shape(ControlKind::Bevel) {}
};

// Fires OnTimer every Interval ms while Enabled (Control::Enabled, told as Property::Enabled),
// from the message loop (the host's timer). Tests fire it with Driver::FireTimer.
class Timer : public Control {
public:
    Timer() : Control(ControlKind::Timer) {}
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    Event OnTimer;
    // One tick (the host calls it; nothing happens while disabled).
    void Fire();
private:
    unsigned interval_ = 1000;
};

}  // namespace ui
