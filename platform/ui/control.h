#pragma once
// The base of every control (and of Form). A control holds its state and fires its events; a host
// (Application::SetHost) is told of every change and draws it.
//
// Two ways in:
// - code (the program's forms): the setters SetText, SetVisible, SetFocus ... They fire the events the
//   forms' handlers expect from code (an edit's text fires OnChange; see Application for combo boxes
//   and check boxes) and tell the host.
// - a person: the Person* entry points. The Qt host calls them for a person's clicks, keys and typing;
//   ui::testing::Driver calls the same ones after checking that a person could reach the control.
//   They never check reachability themselves. The model tells the host of the resulting changes as
//   well; the host writes them to its widgets with its signals blocked, so nothing echoes back.
//
// Every event handler runs through ui::Dispatch (application.h): an exception escaping it is shown as
// an error message box, that handler stops and the program goes on.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/types.h"

namespace ui {

class Form;

class Control {
public:
    using Event = std::function<void(Control& sender)>;
    // Setting key to 0 swallows it: the control then does nothing with it.
    using KeyEvent = std::function<void(Control& sender, int& key, ShiftState shift)>;
    // Setting ch to 0 swallows the character.
    using KeyPressEvent = std::function<void(Control& sender, char& ch)>;

    explicit Control(ControlKind kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    Control* Parent() const { return parent_; }
    // The form that owns the control (the form itself for a Form).
    Form* ParentForm() const { return form_; }
    const std::vector<Control*>& Children() const { return children_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetPosition(int left, int top) { SetBounds(left, top, width_, height_); }
    void SetBounds(int left, int top, int width, int height);

    ui::Color Color() const { return color_; }
    void SetColor(ui::Color c);
    const ui::Font& Font() const { return font_; }
    void SetFont(const ui::Font& f);
    void SetFontColor(ui::Color c);
    void SetFontBold(bool bold);
    void SetFontSize(int size);

    // The control's own flag. On screen only when IsShowing().
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, with every parent visible and the form shown.
    bool IsShowing() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled with every parent enabled.
    bool IsEnabledOnScreen() const;

    // Caption and Text are one string, under two names as the forms use them.
    const std::string& Caption() const { return text_; }
    void SetCaption(const std::string& s) { SetText(s); }
    const std::string& Text() const { return text_; }
    virtual void SetText(const std::string& s);

    int TabOrder() const { return tab_order_; }
    bool TabStop() const { return tab_stop_; }

    long Tag() const { return tag_; }

    // Siblings stack in the order of Parent()->Children(): a control made later lies above one made
    // earlier. These move the control to the top or the bottom of that stack (the tab order stays).
    void BringToFront();
    void SendToBack();

    // Whether this kind of control takes the focus at all (labels, panels, timers do not).
    virtual bool Focusable() const { return false; }
    // Focusable, showing and enabled.
    bool CanFocus() const;
    bool Focused() const;
    // Moves the focus here: OnExit of the control that had it, then OnEnter of this one. Before the
    // form is shown it only records the form's active control (its OnEnter runs when the form shows).
    // A control that cannot take the focus (hidden, disabled) is left alone: the focus stays where it was.
    void SetFocus();

    Event OnClick;
    Event OnDblClick;
    Event OnEnter;
    Event OnExit;
    Event& OnLeave = OnExit;  // the same event under its other name
    Event OnChange;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;
    // A key let go (the form's OnKeyUp before it when KeyPreview). Application::KeyUpAlone tells
    // whether it went down with no other key pressed since.
    KeyEvent OnKeyUp;

    // ---- a person's actions (see the top of this file) ----
    // Focus (when focusable) and click; check boxes toggle, radio buttons check, buttons with a modal
    // result close their modal form.
    virtual void PersonClick();
    // As Windows does: a click, then the double-click.
    virtual void PersonDblClick();
    void PersonFocus();
    // OnKeyDown first (the form's OnKeyDown before it when KeyPreview); unless swallowed, the control's
    // own handling (Tab moves the focus, Backspace edits, Enter/Space click a button ...). A list view
    // moves its selection on Up/Down/Home/End/PageUp/PageDown before OnKeyDown runs.
    void PersonKeyDown(int key, ShiftState shift = ShiftNone);
    // The two halves of PersonKeyDown, for a host whose widget does the editing itself:
    // DispatchKeyDown returns false when the key was swallowed.
    bool DispatchKeyDown(int& key, ShiftState shift);
    virtual void DefaultKeyDown(int key, ShiftState shift);
    // OnKeyPress; unless swallowed the control's own handling of the character (edits insert it).
    void PersonKeyPress(char ch);
    bool DispatchKeyPress(char& ch);
    virtual void DefaultKeyPress(char ch) {}
    // A key released: OnKeyUp (no default handling).
    void PersonKeyUp(int key, ShiftState shift = ShiftNone);

    // Row the host should scroll into view (list views, grids); see Property::Scroll.
    int ScrollTarget() const { return scroll_target_; }

    // Live as long as the control; lets posted work (Application::Post) notice a freed control.
    std::weak_ptr<void> Liveness() const { return alive_; }

protected:
    void Notify(Property p);
    // The usual setter: store the value and tell the host, when it differs.
    template <class T, class V>
    bool Assign(T& field, const V& value, Property p) {
        if (field == value) return false;
        field = value;
        Notify(p);
        return true;
    }
    void Fire(const Event& e);
    // Tells the form this control was hidden or disabled (can false) or shown or enabled again, for its
    // focus.
    void TellFocusable(bool can);
    void SetTextSilently(const std::string& s);  // text_ without events, with the host told
    virtual void OnAttached() {}
    // The control got the focus, by a person's click (by_mouse) or by the keyboard or code; runs
    // before OnEnter.
    virtual void Entered(bool by_mouse) {}
    // Runs before OnKeyDown (a list view moves its selection here).
    virtual void BeforeKeyDown(int key, ShiftState shift) {}
    int scroll_target_ = -1;
    std::string text_;

private:
    friend class Form;
    void Attach(Form* form, Control* parent, std::string name);
    void Detach();

    ControlKind kind_;
    std::string name_;
    Form* form_ = nullptr;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    ui::Color color_ = clDefault;
    ui::Font font_;
    bool visible_ = true;
    bool enabled_ = true;
    int tab_order_ = -1;
    bool tab_stop_ = true;
    long tag_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Makes handler c's OnKeyDown, with Shift kept from it until Shift is released with no other key
// pressed since it went down: then handler gets VK_SHIFT (from OnKeyUp). The terminal's inputs step
// back on Shift pressed alone, and Shift with a letter only types the capital.
void SetKeyDownWithLoneShift(Control& c, Control::KeyEvent handler);

}  // namespace ui
