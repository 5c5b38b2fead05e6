#pragma once
// A form owns its controls. Build them in the constructor with Add<T>; the form frees them.
// A form that shows another builds it (a member, a local or a unique_ptr) and frees it afterwards:
//     TFvund2 f; int r = f.ShowModal();
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

enum class CloseAction { None, Hide, Free, Minimize };

class Form : public Control {
public:
    using FormEvent = std::function<void(Form& sender)>;
    // action starts as Hide; None keeps the form open. Free and Minimize close it like Hide (whoever
    // built the form frees it).
    using CloseEvent = std::function<void(Form& sender, CloseAction& action)>;
    using CloseQueryEvent = std::function<void(Form& sender, bool& can_close)>;

    explicit Form(std::string name = "");
    ~Form() override;

    // A control named name on parent (a panel, group box or the form itself).
    template <class T>
    T& Add(Control& parent, std::string name) {
        static_assert(std::is_base_of_v<Control, T> && !std::is_base_of_v<Form, T>);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        Adopt(std::move(owned), &parent, std::move(name));
        return ref;
    }
    template <class T>
    T& Add(std::string name) { return Add<T>(*this, std::move(name)); }

    // nullptr when there is none. Names compare exactly.
    Control* FindControl(std::string_view name) const;
    // Throws std::logic_error when missing or of another kind.
    template <class T>
    T& Find(std::string_view name) const {
        Control* c = FindControl(name);
        T* t = dynamic_cast<T*>(c);
        if (!t) throw std::logic_error(FindError(name, c != nullptr));
        return *t;
    }
    // Every control of the form in creation order.
    std::vector<Control*> Controls() const;

    // Shows the form without waiting (OnShow runs; the active control gets the focus).
    void SetVisible(bool v) override;
    // Shows the form and returns when it closes, with its ModalResult (mrCancel when closed otherwise).
    int ShowModal();
    bool IsModal() const { return modal_; }
    // OnCloseQuery, then OnClose; hides the form, ends its modal display; closing the main form ends
    // the program (Application::Terminate).
    void Close();
    // Posts the close request: Close runs from the message loop, after the current handler.
    void PostClose();
    int ModalResult() const { return modal_result_; }
    // A non-zero result on a modal form closes it (through Close, so that OnCloseQuery may keep it open).
    void SetModalResult(int r);

    // The focused control, nullptr when none has the focus (the keys then go to the form). A control
    // hidden or disabled (itself or a parent) loses the focus at once, so that it takes no key while it
    // is away; it gets the focus back as it can take it again, unless another control took it meanwhile.
    Control* ActiveControl() const { return active_; }
    // Tab order: the next (or previous) focusable control after the active one.
    void SelectNext(bool forward = true);
    // The focusable controls in tab order (by parent, then TabOrder, then creation).
    std::vector<Control*> TabOrderList() const;

    bool Maximized() const { return maximized_; }
    void SetMaximized(bool m);
    // The form's OnKeyDown sees keys before the focused control.
    bool KeyPreview() const { return key_preview_; }
    void SetKeyPreview(bool k) { key_preview_ = k; }

    FormEvent OnShow;
    FormEvent OnHide;
    CloseEvent OnClose;
    CloseQueryEvent OnCloseQuery;
    // The title bar's close box (Windows CE: the done button). Without a handler it runs Close().
    FormEvent OnCloseBox;

    void PersonCloseBox();

private:
    friend class Control;
    void Adopt(std::unique_ptr<Control> c, Control* parent, std::string name);
    void Forget(Control* c);
    std::string FindError(std::string_view name, bool wrong_kind) const;
    // by_mouse: a person's click moved it (an edit then keeps the caret where the click put it).
    void MoveFocus(Control* to, bool by_mouse = false);
    // c (or a parent of it) was hidden or disabled, or shown or enabled again.
    void Withdrawn(Control& c);
    void Returned(Control& c);

    std::vector<std::unique_ptr<Control>> controls_;
    Control* active_ = nullptr;
    // The control whose focus went when it was hidden or disabled; it takes the focus back when it can,
    // unless another control took the focus meanwhile.
    Control* waiting_ = nullptr;
    bool shown_ = false;
    bool modal_ = false;
    bool closing_ = false;
    int modal_result_ = mrNone;
    bool maximized_ = false;
    bool key_preview_ = false;
};

}  // namespace ui
