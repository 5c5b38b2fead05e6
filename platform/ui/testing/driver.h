#pragma once
// How a test acts as a person on the real forms. A Driver installs a host that draws nothing and a
// message host that answers from the test's script; its destructor puts the previous ones back and
// reports (as a gtest failure) expected messages and modal callbacks that never came.
//
// Every action refuses, by throwing testing::Failure with a clear text, a control that a person could
// not reach: hidden or not showing (a parent hidden, the form not shown), disabled (itself or a parent),
// on a form beneath an open modal form; typing also refuses a read-only edit.
//
// After every action, and as a modal form opens, the window a person works in is read: a showing
// control whose text is its own name (a placeholder never cleared) fails the test, and so does a text
// or message box in the wrong encoding (DoubleEncoded).
//
//     ui::testing::Driver d;
//     TFvorka1 f;  f.Show();
//     d.ExpectMessage(Lit("KAYIT SİLİNSİN Mİ?"), ui::Answer::Yes);
//     d.OnModal([&](ui::Form& child) { d.Type(child.Find<ui::Edit>("e1"), "12"); d.Click(...); });
//     d.Click(f.Find<ui::Button>("BUT_SIL"));
#include <deque>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message.h"
#include "platform/ui/string_grid.h"

namespace ui::testing {

// A test's failure raised from inside the model (not turned into a message box by ui::Dispatch).
class Failure : public std::runtime_error, public ui::PassThrough {
public:
    explicit Failure(const std::string& utf8_text) : std::runtime_error(utf8_text) {}
};

// 1254 text as UTF-8, for failure messages.
std::string Readable(const std::string& text_1254);
// Whether a 1254 text holds UTF-8 bytes read as 1254: a Turkish letter's two UTF-8 bytes are a lead byte
// from 0xC3 to 0xC5 and one from 0x80 to 0xBF, a pair no Turkish 1254 text holds. The position of the
// first such pair, or npos.
size_t DoubleEncoded(const std::string& text_1254);

class Driver {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // ---- a person's actions ----
    // A click; into an edit it places the caret after the text (Edit::PersonClickAt).
    void Click(Control& c);
    void DoubleClick(Control& c);
    // Moves the focus to c (OnExit of the old control, OnEnter of c).
    void Focus(Control& c);
    // Types each character into the edit (or editable combo): key-down, key-press, change. The focused
    // edit takes them at its selection (entered by Tab, Enter or code, its whole text is selected and
    // typing replaces it); an edit without the focus is clicked first, after its text.
    void Type(Control& edit, const std::string& chars);
    // Selects the whole text and types over it (what a person does to replace it).
    void Retype(Control& edit, const std::string& chars);
    // Pastes text at the edit's selection (Ctrl+V), focusing it first as Type does.
    void Paste(Control& edit, const std::string& text);
    // A key on the focused control (on the active form when nothing has the focus): key-down and the
    // control's own handling. Only Backspace, Enter and Escape also come as characters (OnKeyPress);
    // letters and digits are typed with Type.
    void PressKey(int key, ShiftState shift = ShiftNone);
    // Focuses c, then the key.
    void PressKey(Control& c, int key, ShiftState shift = ShiftNone);
    // Lets go of a key on the focused control (OnKeyUp). PressKey(VK_SHIFT, ShiftShift) then
    // ReleaseKey(VK_SHIFT) is Shift pressed alone; typing between them is Shift held for capitals.
    void ReleaseKey(int key, ShiftState shift = ShiftNone);
    void Choose(ComboBox& combo, int index);
    void Choose(ComboBox& combo, const std::string& item);
    void ClickRow(ListView& list, int row, ShiftState shift = ShiftNone);
    void DoubleClickRow(ListView& list, int row);
    void ClickCell(StringGrid& grid, int col, int row);
    void DoubleClickCell(StringGrid& grid, int col, int row);
    void ClickCell(DBGrid& grid, int col, int record);
    void DoubleClickCell(DBGrid& grid, int col, int record);
    // Edits the grid's current cell (the column must be editable).
    void EditCell(DBGrid& grid, const std::string& text);
    void ClickNavigator(DBNavigator& nav, DBNavigator::Button button);
    void CloseBox(Form& form);
    // One tick of an enabled timer (its form need not be on screen).
    void FireTimer(Timer& timer);
    // Runs the work posted so far (close requests, ...).
    void ProcessMessages();
    // How often the windows were drawn anew inside a busy wait (Application::WaitWithoutInput).
    int Repaints() const { return repaints_; }
    // Every change of the busy sign (Application::BusySign), in order; "" when it went.
    const std::vector<std::string>& BusySigns() const { return busy_signs_; }

    // ---- message boxes ----
    // The next message must have exactly this text (1254); it is answered with answer.
    void ExpectMessage(const std::string& text, Answer answer = Answer::OK);
    // The next message must contain this part.
    void ExpectMessageContaining(const std::string& part, Answer answer = Answer::OK);
    // Every message shown so far, in order.
    const std::vector<Message>& Messages() const { return shown_; }
    // Texts of the messages shown so far.
    std::vector<std::string> MessageTexts() const;
    void ClearMessages() { shown_.clear(); }
    // Expected messages not shown yet.
    int PendingMessages() const { return static_cast<int>(expected_.size()); }

    // ---- modal forms ----
    // Runs inside the next modal display: the callback works in the form and must close it (or set its
    // ModalResult). A modal form shown with no callback queued, or still open after it, is a Failure.
    void OnModal(std::function<void(Form& form)> callback);
    int PendingModals() const { return static_cast<int>(modals_.size()); }
    // Names of the forms shown modally so far.
    const std::vector<std::string>& ModalsShown() const { return modal_names_; }

private:
    class TestHost;
    class TestMessages;
    struct AfterAction;
    friend class TestHost;
    friend class TestMessages;
    struct Expected {
        std::string text;
        bool whole;
        Answer answer;
    };
    Answer Answer_(const Message& m);
    void RunModal(Form& f);
    void RequireReachable(const Control& c, const char* action) const;
    void CheckNoNameShown(const Form* form) const;
    // The focused control (the active form when nothing has the focus), reachable.
    Control& KeyTarget(int key, const char* action) const;

    std::deque<Expected> expected_;
    std::vector<Message> shown_;
    std::deque<std::function<void(Form&)>> modals_;
    std::vector<std::string> modal_names_;
    int repaints_ = 0;
    std::vector<std::string> busy_signs_;
    mutable std::set<std::string> names_reported_;
    TestHost* host_;
    TestMessages* messages_;
    Host* old_host_;
    MessageHost* old_messages_;
};

}  // namespace ui::testing
