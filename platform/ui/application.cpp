#include "platform/ui/application.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <stdexcept>

#include "platform/system/clock.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

namespace ui {

Host::~Host() = default;
PassThrough::~PassThrough() = default;
MessageHost::~MessageHost() = default;

namespace {

class NullHost : public Host {
public:
    void RunModal(Form& f) override {
        throw std::logic_error("no screen host is installed to display the modal form " + f.Name());
    }
    void Run() override {}
};

class StderrMessages : public MessageHost {
public:
    Answer Show(const Message& m) override {
        std::fprintf(stderr, "%s: %s\n", m.caption.c_str(), m.text.c_str());
        switch (m.buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return Answer::Yes;
        case Buttons::RetryCancel: return Answer::Retry;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
        default: return Answer::OK;
        }
    }
};

struct Posted {
    std::function<void()> work;
    std::weak_ptr<void> liveness;
    bool guarded;
};

struct State {
    NullHost null_host;
    StderrMessages stderr_messages;
    Host* host = &null_host;
    MessageHost* messages = &stderr_messages;
    std::string title;
    Form* main_form = nullptr;
    bool terminated = false;
    std::deque<Posted> posted;
    bool combo_fires = false;
    bool check_fires = true;
    std::vector<Form*> modal;
    std::vector<Form*> shown;
    std::string busy_sign;
    int last_key_down = 0;  // 0 once a key-up ended it
    bool key_up_alone = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void Application::SetHost(Host* host) { S().host = host ? host : &S().null_host; }
Host& Application::GetHost() { return *S().host; }
void Application::SetMessageHost(MessageHost* host) { S().messages = host ? host : &S().stderr_messages; }
MessageHost& Application::GetMessageHost() { return *S().messages; }
void Application::SetTitle(const std::string& title) { S().title = title; }
const std::string& Application::Title() { return S().title; }

void Application::Run(Form& main_form) {
    S().main_form = &main_form;
    S().terminated = false;
    main_form.Show();
    if (!S().terminated) GetHost().Run();
}

Form* Application::MainForm() { return S().main_form; }

void Application::Terminate() {
    S().terminated = true;
    GetHost().Wake();
}

bool Application::Terminated() { return S().terminated; }

void Application::Reset() {
    S().main_form = nullptr;
    S().terminated = false;
    S().posted.clear();
    S().last_key_down = 0;
}

void Application::Post(std::function<void()> work) {
    S().posted.push_back({std::move(work), {}, false});
    GetHost().Wake();
}

void Application::Post(std::function<void()> work, std::weak_ptr<void> liveness) {
    S().posted.push_back({std::move(work), std::move(liveness), true});
    GetHost().Wake();
}

void Application::RunPosted() {
    // Work posted while this runs waits for the next round.
    std::deque<Posted> batch;
    batch.swap(S().posted);
    while (!batch.empty()) {
        Posted p = std::move(batch.front());
        batch.pop_front();
        if (p.guarded && p.liveness.expired()) continue;
        Dispatch(p.work);
    }
}

bool Application::HasPosted() { return !S().posted.empty(); }

void Application::ProcessMessages() {
    GetHost().ProcessEvents();
    RunPosted();
}

void Application::Wait(std::uint32_t ms) {
    const std::uint64_t start = sys::GetTickCount();
    std::uint64_t slept = 0;
    ProcessMessages();
    while (slept < ms && sys::GetTickCount() - start < ms) {
        std::uint32_t step = static_cast<std::uint32_t>(std::min<std::uint64_t>(10, ms - slept));
        sys::Sleep(step);
        slept += step;
        ProcessMessages();
    }
}

void Application::WaitWithoutInput(std::uint32_t ms) {
    GetHost().Repaint();
    sys::SleepServing(ms, [] { GetHost().ServePaint(); });
}

void Application::SetBusySign(const std::string& text) {
    if (text == S().busy_sign) return;
    S().busy_sign = text;
    GetHost().BusySignChanged();
}

const std::string& Application::BusySign() { return S().busy_sign; }

void Application::SetComboChangeFiresInCode(bool fires) { S().combo_fires = fires; }
bool Application::ComboChangeFiresInCode() { return S().combo_fires; }
void Application::SetCheckClickFiresInCode(bool fires) { S().check_fires = fires; }
bool Application::CheckClickFiresInCode() { return S().check_fires; }

void Application::UseDesktopRules() {
    SetComboChangeFiresInCode(false);
    SetCheckClickFiresInCode(true);
}

void Application::UseTerminalRules() {
    SetComboChangeFiresInCode(true);
    SetCheckClickFiresInCode(false);
}

void Application::ShowException(const std::exception& e) { ShowException(std::string(e.what())); }

void Application::ShowException(const std::string& text) {
    GetMessageHost().Show({text, Title(), MessageType::Error, Buttons::OK});
}

void Application::NoteKeyDown(int key) { S().last_key_down = key; }

bool Application::KeyUpAlone() { return S().key_up_alone; }

Application::KeyUpScope::KeyUpScope(int key) : previous_(S().key_up_alone) {
    S().key_up_alone = key != 0 && S().last_key_down == key;
    S().last_key_down = 0;
}

Application::KeyUpScope::~KeyUpScope() { S().key_up_alone = previous_; }

const std::vector<Form*>& Application::ModalForms() { return S().modal; }

Form* Application::ActiveForm() {
    if (!S().modal.empty()) return S().modal.back();
    for (auto it = S().shown.rbegin(); it != S().shown.rend(); ++it)
        if ((*it)->Visible()) return *it;
    return nullptr;
}

Control* Application::FocusedControl() {
    Form* f = ActiveForm();
    return f ? f->ActiveControl() : nullptr;
}

void Application::PushModal(Form& f) { S().modal.push_back(&f); }

void Application::PopModal(Form& f) {
    auto& m = S().modal;
    m.erase(std::remove(m.begin(), m.end(), &f), m.end());
}

void Application::FormShown(Form& f, bool shown) {
    auto& v = S().shown;
    v.erase(std::remove(v.begin(), v.end(), &f), v.end());
    if (shown) v.push_back(&f);
}

void Application::FormGone(Form& f) {
    PopModal(f);
    FormShown(f, false);
    if (S().main_form == &f) S().main_form = nullptr;
}

void Dispatch(const std::function<void()>& work) {
    try {
        work();
    } catch (const PassThrough&) {
        throw;
    } catch (const std::exception& e) {
        Application::ShowException(e);
    } catch (...) {
        Application::ShowException(std::string("Unknown exception"));
    }
}

}  // namespace ui
