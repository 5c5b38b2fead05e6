#include "platform/ui/form.h"

#include <algorithm>
#include <functional>

#include "platform/ui/application.h"

namespace ui {

Form::Form(std::string name) : Control(ControlKind::Form) {
    form_ = this;
    name_ = std::move(name);
    visible_ = false;
    Application::GetHost().Created(*this);
}

Form::~Form() {
    Application::FormGone(*this);
    active_ = nullptr;
    Host& host = Application::GetHost();
    while (!controls_.empty()) {
        host.Destroyed(*controls_.back());
        controls_.pop_back();
    }
    host.Destroyed(*this);
}

void Form::Adopt(std::unique_ptr<Control> c, Control* parent, std::string name) {
    if (!parent || parent->form_ != this)
        throw std::logic_error("control " + name + ": its parent is not on form " + name_);
    Control* raw = c.get();
    raw->Attach(this, parent, std::move(name));
    controls_.push_back(std::move(c));
    raw->OnAttached();
    Application::GetHost().Created(*raw);
}

Control* Form::FindControl(std::string_view name) const {
    for (const auto& c : controls_)
        if (!c->name_.empty() && c->name_ == name) return c.get();
    return nullptr;
}

std::string Form::FindError(std::string_view name, bool wrong_kind) const {
    std::string n(name);
    if (wrong_kind)
        return "control " + n + " on form " + name_ + " is a " + KindName(FindControl(name)->Kind()) +
               ", not the kind asked for";
    return "form " + name_ + " has no control named " + n;
}

std::vector<Control*> Form::Controls() const {
    std::vector<Control*> v;
    for (const auto& c : controls_) v.push_back(c.get());
    return v;
}

void Form::SetVisible(bool v) {
    if (v == shown_) return;
    if (v) {
        shown_ = true;
        visible_ = true;
        Application::FormShown(*this, true);
        Notify(Property::Visible);
        // A control chosen before the form was shown gets its OnEnter now, unless OnShow moves the focus.
        Control* initial = active_;
        active_ = nullptr;
        ui::Fire(OnShow, *this);
        if (shown_ && !active_) {
            Control* target = initial && initial->CanFocus() ? initial : nullptr;
            if (!target) {
                auto order = TabOrderList();
                auto it = std::find_if(order.begin(), order.end(), [](Control* c) { return c->CanFocus(); });
                if (it != order.end()) target = *it;
            }
            if (target) MoveFocus(target);
        }
    } else {
        shown_ = false;
        visible_ = false;
        Application::FormShown(*this, false);
        Notify(Property::Visible);
        ui::Fire(OnHide, *this);
    }
}

int Form::ShowModal() {
    if (modal_) throw std::logic_error("form " + name_ + " is already shown modally");
    if (shown_) throw std::logic_error("cannot make a visible window modal: " + name_);
    modal_result_ = mrNone;
    modal_ = true;
    Application::PushModal(*this);
    auto end_modal = [this] {
        modal_ = false;
        Application::PopModal(*this);
        SetVisible(false);
    };
    try {
        SetVisible(true);
        if (modal_) Application::GetHost().RunModal(*this);
    } catch (...) {
        if (modal_) end_modal();
        throw;
    }
    if (modal_) {
        end_modal();
        throw std::logic_error("the modal display of " + name_ + " ended while the form was open");
    }
    return modal_result_ == mrNone ? mrCancel : modal_result_;
}

void Form::Close() {
    if (closing_) return;
    closing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closing_};
    bool can_close = true;
    ui::Fire(OnCloseQuery, *this, can_close);
    if (!can_close) return;
    CloseAction action = CloseAction::Hide;
    ui::Fire(OnClose, *this, action);
    if (action == CloseAction::None) return;
    if (modal_) {
        if (modal_result_ == mrNone) modal_result_ = mrCancel;
        modal_ = false;
        Application::PopModal(*this);
    }
    SetVisible(false);
    if (Application::MainForm() == this) Application::Terminate();
}

void Form::PostClose() {
    Application::Post([this] { Close(); }, Liveness());
}

void Form::SetModalResult(int r) {
    modal_result_ = r;
    if (r != mrNone && modal_) {
        Close();
        if (modal_) modal_result_ = mrNone;  // OnCloseQuery kept it open
    }
}

void Form::MoveFocus(Control* to, bool by_mouse) {
    if (to) waiting_ = nullptr;
    if (to == active_) return;
    Control* old = active_;
    active_ = to;
    if (!shown_) return;
    if (old) {
        ui::Fire(old->OnExit, *old);
        if (active_ != to) return;  // the leave handler moved the focus elsewhere
    }
    if (to) {
        to->Entered(by_mouse);
        to->Notify(Property::Focus);
        ui::Fire(to->OnEnter, *to);
    } else {
        Notify(Property::Focus);  // the keys go to the form itself
    }
}

namespace {
bool Within(const Control& c, const Control* parent) {
    for (const Control* p = &c; p; p = p->Parent())
        if (p == parent) return true;
    return false;
}
}  // namespace

void Form::Withdrawn(Control& c) {
    if (!shown_ || !active_ || !Within(*active_, &c)) return;
    Control* was = active_;
    MoveFocus(nullptr);
    if (!active_) waiting_ = was;
}

void Form::Returned(Control& c) {
    if (!shown_ || active_ || !waiting_ || !Within(*waiting_, &c) || !waiting_->CanFocus()) return;
    Control* back = waiting_;
    MoveFocus(back);
}

std::vector<Control*> Form::TabOrderList() const {
    std::vector<Control*> out;
    std::function<void(const Control*)> walk = [&](const Control* parent) {
        std::vector<Control*> kids = parent->children_;
        std::stable_sort(kids.begin(), kids.end(),
                         [](Control* a, Control* b) { return a->tab_order_ < b->tab_order_; });
        for (Control* k : kids) {
            if (k->Focusable() && k->tab_stop_) out.push_back(k);
            walk(k);
        }
    };
    walk(this);
    return out;
}

void Form::SelectNext(bool forward) {
    std::vector<Control*> order = TabOrderList();
    order.erase(std::remove_if(order.begin(), order.end(), [](Control* c) { return !c->CanFocus(); }),
                order.end());
    if (order.empty()) return;
    auto it = std::find(order.begin(), order.end(), active_);
    int n = static_cast<int>(order.size());
    int i = it == order.end() ? (forward ? -1 : n) : static_cast<int>(it - order.begin());
    int next = ((forward ? i + 1 : i - 1) % n + n) % n;
    MoveFocus(order[next]);
}

void Form::SetMaximized(bool m) {
    if (m == maximized_) return;
    maximized_ = m;
    Notify(Property::WindowState);
}

void Form::PersonCloseBox() {
    if (OnCloseBox)
        ui::Fire(OnCloseBox, *this);
    else
        Close();
}

}  // namespace ui
