#include "platform/ui/testing/driver.h"

#include <gtest/gtest.h>

#include <exception>

#include "platform/text/encoding.h"

namespace ui::testing {

std::string Readable(const std::string& text_1254) { return text::ToUtf8(text_1254); }

size_t DoubleEncoded(const std::string& text_1254) {
    for (size_t i = 0; i + 1 < text_1254.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text_1254[i]);
        const auto next = static_cast<unsigned char>(text_1254[i + 1]);
        if (lead >= 0xC3 && lead <= 0xC5 && next >= 0x80 && next <= 0xBF) return i;
    }
    return std::string::npos;
}

namespace {

std::string Describe(const Control& c) {
    std::string s = std::string(KindName(c.Kind())) + " '" + Readable(c.Name()) + "'";
    if (c.ParentForm() && c.ParentForm() != &c) s += " of form '" + Readable(c.ParentForm()->Name()) + "'";
    return s;
}

bool Allowed(const Message& m, Answer a) {
    switch (m.buttons) {
    case Buttons::OK: return a == Answer::OK;
    case Buttons::OKCancel: return a == Answer::OK || a == Answer::Cancel;
    case Buttons::YesNo: return a == Answer::Yes || a == Answer::No;
    case Buttons::YesNoCancel: return a == Answer::Yes || a == Answer::No || a == Answer::Cancel;
    case Buttons::RetryCancel: return a == Answer::Retry || a == Answer::Cancel;
    case Buttons::AbortRetryIgnore: return a == Answer::Abort || a == Answer::Retry || a == Answer::Ignore;
    }
    return false;
}

// Kinds whose text a person reads as the control's value or caption.
bool ShowsText(ControlKind k) {
    switch (k) {
    case ControlKind::Panel:
    case ControlKind::GroupBox:
    case ControlKind::Label:
    case ControlKind::Edit:
    case ControlKind::Memo:
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::ComboBox: return true;
    default: return false;
    }
}

}  // namespace

// Checks the window a person works in once an action is over (not while a failure unwinds).
struct Driver::AfterAction {
    explicit AfterAction(const Driver& d) : d(d), unwinding(std::uncaught_exceptions()) {}
    ~AfterAction() {
        if (std::uncaught_exceptions() == unwinding) d.CheckNoNameShown(Application::ActiveForm());
    }
    const Driver& d;
    int unwinding;
};

void Driver::CheckNoNameShown(const Form* form) const {
    if (!form || !form->Visible()) return;
    for (const Control* c : form->Controls()) {
        if (!ShowsText(c->Kind()) || !c->IsShowing()) continue;
        const bool named = !c->Name().empty() && c->Text() == c->Name();
        const bool garbled = DoubleEncoded(c->Text()) != std::string::npos;
        if (!named && !garbled) continue;
        const std::string where = form->Name() + "." + c->Name();
        if (!names_reported_.insert(where).second) continue;
        if (named) ADD_FAILURE() << Describe(*c) << " shows its own name as its text";
        if (garbled) ADD_FAILURE() << Describe(*c) << " shows \"" << Readable(c->Text()) << "\" in the wrong encoding";
    }
}

class Driver::TestHost : public Host {
public:
    explicit TestHost(Driver& d) : d_(d) {}
    void RunModal(Form& f) override { d_.RunModal(f); }
    void Repaint() override { ++d_.repaints_; }
    void BusySignChanged() override { d_.busy_signs_.push_back(Application::BusySign()); }
    // Nothing blocks in a test: the loop runs what was posted and returns.
    void Run() override {
        for (int i = 0; i < 1000 && !Application::Terminated() && Application::HasPosted(); ++i)
            Application::RunPosted();
    }
private:
    Driver& d_;
};

class Driver::TestMessages : public MessageHost {
public:
    explicit TestMessages(Driver& d) : d_(d) {}
    Answer Show(const Message& m) override { return d_.Answer_(m); }
private:
    Driver& d_;
};

Driver::Driver()
    : host_(new TestHost(*this)),
      messages_(new TestMessages(*this)),
      old_host_(&Application::GetHost()),
      old_messages_(&Application::GetMessageHost()) {
    Application::Reset();
    Application::SetHost(host_);
    Application::SetMessageHost(messages_);
}

Driver::~Driver() {
    Application::SetHost(old_host_);
    Application::SetMessageHost(old_messages_);
    Application::Reset();
    delete host_;
    delete messages_;
    for (const Expected& e : expected_)
        ADD_FAILURE() << "expected message box never shown: \"" << Readable(e.text) << "\"";
    if (!modals_.empty()) ADD_FAILURE() << modals_.size() << " OnModal callback(s) never ran: no modal form was shown";
}

Answer Driver::Answer_(const Message& m) {
    shown_.push_back(m);
    for (const std::string* t : {&m.text, &m.caption})
        if (DoubleEncoded(*t) != std::string::npos)
            ADD_FAILURE() << "message box \"" << Readable(*t) << "\" is in the wrong encoding";
    if (expected_.empty()) throw Failure("unexpected message box: \"" + Readable(m.text) + "\"");
    Expected e = expected_.front();
    expected_.pop_front();  // used up even by a mismatch, which is reported here once
    bool match = e.whole ? m.text == e.text : m.text.find(e.text) != std::string::npos;
    if (!match)
        throw Failure("message box \"" + Readable(m.text) + "\" shown where \"" + Readable(e.text) + "\" was expected");
    if (!Allowed(m, e.answer))
        throw Failure("message box \"" + Readable(m.text) + "\" has no button for the scripted answer " +
                      std::to_string(static_cast<int>(e.answer)));
    return e.answer;
}

void Driver::RunModal(Form& f) {
    modal_names_.push_back(f.Name());
    if (modals_.empty())
        throw Failure("modal form '" + Readable(f.Name()) +
                      "' shown, but no OnModal callback is queued to work in it and close it");
    auto callback = std::move(modals_.front());
    modals_.pop_front();
    // What the form posted as it opened runs first, as its event loop runs it before anything the person
    // does: a form that closes because it cannot open is gone before the script could act in it.
    Application::RunPosted();
    if (!f.IsModal()) return;
    CheckNoNameShown(&f);
    callback(f);
    if (f.IsModal()) Application::RunPosted();  // a close request posted by the callback
    if (f.IsModal())
        throw Failure("modal form '" + Readable(f.Name()) + "' is still open after its OnModal callback");
}

void Driver::RequireReachable(const Control& c, const char* action) const {
    auto refuse = [&](const std::string& why) {
        throw Failure(std::string("cannot ") + action + " " + Describe(c) + ": " + why);
    };
    if (!c.ParentForm()) refuse("it is on no form");
    if (!c.ParentForm()->Visible()) refuse("its form is not shown");
    if (!c.Visible()) refuse("it is hidden");
    for (const Control* p = c.Parent(); p; p = p->Parent())
        if (!p->Visible()) refuse("its parent " + Describe(*p) + " is hidden");
    if (!c.Enabled()) refuse("it is disabled");
    for (const Control* p = c.Parent(); p; p = p->Parent())
        if (!p->Enabled()) refuse("its parent " + Describe(*p) + " is disabled");
    const auto& modal = Application::ModalForms();
    if (!modal.empty() && modal.back() != c.ParentForm())
        refuse("the modal form '" + Readable(modal.back()->Name()) + "' is open above it");
}

void Driver::Click(Control& c) {
    const AfterAction after(*this);
    RequireReachable(c, "click");
    // A click into an edit falls after its text: the caret goes to the end, nothing is selected.
    if (auto* edit = dynamic_cast<Edit*>(&c))
        edit->PersonClickAt();
    else
        c.PersonClick();
}

void Driver::DoubleClick(Control& c) {
    const AfterAction after(*this);
    RequireReachable(c, "double-click");
    c.PersonDblClick();
}

void Driver::Focus(Control& c) {
    const AfterAction after(*this);
    RequireReachable(c, "focus");
    if (!c.Focusable()) throw Failure("cannot focus " + Describe(c) + ": it takes no focus");
    c.PersonFocus();
}

void Driver::Type(Control& c, const std::string& chars) {
    const AfterAction after(*this);
    auto* edit = dynamic_cast<Edit*>(&c);
    if (!edit) throw Failure("cannot type into " + Describe(c) + ": it is no edit");
    if (auto* combo = dynamic_cast<ComboBox*>(edit); combo && combo->Style() == ComboStyle::DropDownList)
        throw Failure("cannot type into " + Describe(c) + ": it is a drop-down list");
    for (char ch : chars) {
        RequireReachable(c, "type into");
        if (edit->ReadOnly()) throw Failure("cannot type into " + Describe(c) + ": it is read-only");
        if (!edit->Focused()) {
            // Into an edit that has not the focus a person clicks first, after its text.
            edit->PersonFocus();
            edit->SetSelection(static_cast<int>(edit->Text().size()), 0);
        }
        edit->PersonType(std::string(1, ch));
    }
}

void Driver::Paste(Control& c, const std::string& text) {
    const AfterAction after(*this);
    auto* edit = dynamic_cast<Edit*>(&c);
    if (!edit) throw Failure("cannot paste into " + Describe(c) + ": it is no edit");
    RequireReachable(c, "paste into");
    if (!edit->Focused()) {
        edit->PersonFocus();
        edit->SetSelection(static_cast<int>(edit->Text().size()), 0);
    }
    int key = 'V';
    if (edit->DispatchKeyDown(key, ShiftCtrl)) edit->PersonPaste(text);
}

void Driver::Retype(Control& c, const std::string& chars) {
    Focus(c);
    if (auto* edit = dynamic_cast<Edit*>(&c)) edit->SelectAll();
    Type(c, chars);
}

Control& Driver::KeyTarget(int key, const char* action) const {
    Control* c = Application::FocusedControl();
    // A window with nothing focused gets the key itself, as Windows sends it.
    if (!c) c = Application::ActiveForm();
    if (!c) throw Failure(std::string("cannot ") + action + " key " + std::to_string(key) + ": no window is shown");
    RequireReachable(*c, (std::string(action) + " a key on").c_str());
    return *c;
}

void Driver::PressKey(int key, ShiftState shift) {
    const AfterAction after(*this);
    KeyTarget(key, "press").PersonKeyDown(key, shift);
}

void Driver::ReleaseKey(int key, ShiftState shift) {
    const AfterAction after(*this);
    KeyTarget(key, "release").PersonKeyUp(key, shift);
}

void Driver::PressKey(Control& c, int key, ShiftState shift) {
    const AfterAction after(*this);
    if (!c.Focused()) Focus(c);
    RequireReachable(c, "press a key on");
    c.PersonKeyDown(key, shift);
}

void Driver::Choose(ComboBox& combo, int index) {
    const AfterAction after(*this);
    RequireReachable(combo, "choose in");
    if (index < 0 || index >= combo.ItemCount())
        throw Failure("cannot choose item " + std::to_string(index) + " of " + Describe(combo) + ": it holds " +
                      std::to_string(combo.ItemCount()) + " items");
    combo.PersonFocus();
    combo.PersonChoose(index);
}

void Driver::Choose(ComboBox& combo, const std::string& item) {
    int index = combo.IndexOf(item);
    if (index < 0) throw Failure("cannot choose \"" + Readable(item) + "\" in " + Describe(combo) + ": no such item");
    Choose(combo, index);
}

void Driver::ClickRow(ListView& list, int row, ShiftState shift) {
    const AfterAction after(*this);
    RequireReachable(list, "click a row of");
    if (row < 0 || row >= list.ItemCount())
        throw Failure("cannot click row " + std::to_string(row) + " of " + Describe(list) + ": it has " +
                      std::to_string(list.ItemCount()) + " rows");
    list.PersonClickRow(row, shift);
}

void Driver::DoubleClickRow(ListView& list, int row) {
    const AfterAction after(*this);
    RequireReachable(list, "double-click a row of");
    if (row < 0 || row >= list.ItemCount())
        throw Failure("cannot double-click row " + std::to_string(row) + " of " + Describe(list) + ": it has " +
                      std::to_string(list.ItemCount()) + " rows");
    list.PersonDblClickRow(row);
}

void Driver::ClickCell(StringGrid& grid, int col, int row) {
    const AfterAction after(*this);
    RequireReachable(grid, "click a cell of");
    if (col < 0 || col >= grid.ColCount() || row < 0 || row >= grid.RowCount())
        throw Failure("cannot click cell (" + std::to_string(col) + ", " + std::to_string(row) + ") of " + Describe(grid));
    grid.PersonClickCell(col, row);
}

void Driver::DoubleClickCell(StringGrid& grid, int col, int row) {
    const AfterAction after(*this);
    RequireReachable(grid, "double-click a cell of");
    if (col < 0 || col >= grid.ColCount() || row < 0 || row >= grid.RowCount())
        throw Failure("cannot double-click cell (" + std::to_string(col) + ", " + std::to_string(row) + ") of " +
                      Describe(grid));
    grid.PersonDblClickCell(col, row);
}

void Driver::ClickCell(DBGrid& grid, int col, int record) {
    const AfterAction after(*this);
    RequireReachable(grid, "click a cell of");
    int rows = grid.DataSource() && grid.DataSource()->Active() ? grid.DataSource()->RowCount() : 0;
    if (col < 0 || col >= grid.ColumnCount() || record < 0 || record >= rows)
        throw Failure("cannot click cell (" + std::to_string(col) + ", " + std::to_string(record) + ") of " +
                      Describe(grid) + ": it shows " + std::to_string(rows) + " rows");
    grid.PersonClickCell(col, record);
}

void Driver::DoubleClickCell(DBGrid& grid, int col, int record) {
    ClickCell(grid, col, record);
    grid.PersonDblClickCell(col, record);
}

void Driver::EditCell(DBGrid& grid, const std::string& text) {
    const AfterAction after(*this);
    RequireReachable(grid, "edit a cell of");
    if (!grid.ColumnEditable(grid.SelectedColumn()))
        throw Failure("cannot edit column " + std::to_string(grid.SelectedColumn()) + " of " + Describe(grid) +
                      ": it is read-only");
    if (!grid.Focused()) grid.PersonFocus();
    grid.PersonEditCell(text);
}

void Driver::ClickNavigator(DBNavigator& nav, DBNavigator::Button button) {
    const AfterAction after(*this);
    RequireReachable(nav, "click");
    int b = static_cast<int>(button);
    if (!nav.ButtonVisible(button)) throw Failure("cannot click button " + std::to_string(b) + " of " + Describe(nav) + ": it is hidden");
    if (!nav.ButtonEnabled(button)) throw Failure("cannot click button " + std::to_string(b) + " of " + Describe(nav) + ": it is greyed");
    nav.PersonClickButton(button);
}

void Driver::CloseBox(Form& form) {
    const AfterAction after(*this);
    if (!form.Visible()) throw Failure("cannot close form '" + Readable(form.Name()) + "': it is not shown");
    const auto& modal = Application::ModalForms();
    if (!modal.empty() && modal.back() != &form)
        throw Failure("cannot close form '" + Readable(form.Name()) + "': the modal form '" +
                      Readable(modal.back()->Name()) + "' is open above it");
    form.PersonCloseBox();
}

void Driver::FireTimer(Timer& timer) {
    const AfterAction after(*this);
    if (!timer.Enabled()) throw Failure("cannot fire " + Describe(timer) + ": it is disabled");
    timer.Fire();
}

void Driver::ProcessMessages() {
    const AfterAction after(*this);
    Application::ProcessMessages();
}

void Driver::ExpectMessage(const std::string& text, Answer answer) { expected_.push_back({text, true, answer}); }

void Driver::ExpectMessageContaining(const std::string& part, Answer answer) {
    expected_.push_back({part, false, answer});
}

std::vector<std::string> Driver::MessageTexts() const {
    std::vector<std::string> v;
    for (const Message& m : shown_) v.push_back(m.text);
    return v;
}

void Driver::OnModal(std::function<void(Form&)> callback) { modals_.push_back(std::move(callback)); }

}  // namespace ui::testing
