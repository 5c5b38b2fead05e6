#include "tests/wholeday/day.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "desktop/forms/fvund1.h"
#include "desktop/forms/program.h"
#include "desktop/settings/active_firm.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/shell/program.h"
#include "platform/files/paths.h"
#include "platform/report/host.h"
#include "platform/text/encoding.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

using text::W;

namespace wholeday {

namespace {

// What the office adds to the sample firm for this day: a free-goods rule on the ayran (a bottle of water
// free for every ten ordered; the export takes the multiplier from MSOZNO2), a customer price of the
// sugar for CAGLAR MARKET (41.80 with VAT), and Friday's loading of salesman 1's vehicle, depot 1.
const char* const kDayMasterData[] = {
    "Update HPLAN set S3MFZUREF=1001, S3MFZUADT=10, MSOZNO2=1 where M1KEY='P003'",
    "Insert into HPISKAN (MINC5, MTIP5, MHREF5, MUREF5, MHESKOD, MURNKOD, MISKY1, MISKY2, MISKY3, MISKY4, MISFIY1) "
    "values (7, 1, 2, 1005, '01.002', 'P005', 0, 0, 0, 0, 41.80)",
    "Insert into FHAR (FINC, FTIP, FIRSNO, FSIRA, FMUSREF, FSTKREF, FKTAR, FKYIL, FKAY, FKGUN, FKAY9, FSTK, FCARI, "
    "FMIK, FFIY, FTUT, FNET, FBR, FDEPNO, FKBIRNO) values "
    "(101, 1, 601, 1, 0, 1001, '2025-02-07', 2025, 2, 7, 2, 1, 2, 100, 0, 0, 0, 'AD', 1, 0), "
    "(102, 1, 601, 2, 0, 1002, '2025-02-07', 2025, 2, 7, 2, 1, 2, 24, 0, 0, 0, 'AD', 1, 0), "
    "(103, 1, 601, 3, 0, 1003, '2025-02-07', 2025, 2, 7, 2, 1, 2, 60, 0, 0, 0, 'AD', 1, 0), "
    "(104, 1, 601, 4, 0, 1005, '2025-02-07', 2025, 2, 7, 2, 1, 2, 30, 0, 0, 0, 'KG', 1, 0)",
};

}  // namespace

ToleratedMessages::ToleratedMessages(std::vector<std::string>& kept)
    : kept_(kept), inner_(&ui::Application::GetMessageHost()) {
    ui::Application::SetMessageHost(this);
}

ToleratedMessages::~ToleratedMessages() { ui::Application::SetMessageHost(inner_); }

ui::Answer ToleratedMessages::Show(const ui::Message& message) {
    for (const std::string& p : parts) {
        if (message.text.find(p) == std::string::npos) continue;
        kept_.push_back(message.text);
        switch (message.buttons) {
        case ui::Buttons::OK:
        case ui::Buttons::OKCancel: return ui::Answer::OK;
        case ui::Buttons::YesNo:
        case ui::Buttons::YesNoCancel: return ui::Answer::Yes;
        case ui::Buttons::RetryCancel: return ui::Answer::Retry;
        case ui::Buttons::AbortRetryIgnore: return ui::Answer::Abort;
        }
    }
    return inner_->Show(message);
}

Day::Day() {
    // The single-instance lock of this day's Qesp, apart from a Qesp that may run on the machine.
    setenv("VORKA_LOCK_DIR", locks.str().c_str(), 1);
    // The serial printer behind the terminal's port COM6: (Sides cleared the port variables).
    setenv("VORKA_PORT_COM6", printer.DevicePath().c_str(), 1);
    clock->now = text::DateTime{2025, 2, 10, 8, 0, 0, 0};
    report::SetHost(&reports);
    for (const char* sql : kDayMasterData) db.Execute(sql);
}

Day::~Day() {
    if (terminalRunning_ && Fvorka1) {
        delete Fvorka1;
        Fvorka1 = nullptr;
    }
    office_.reset();
    report::SetHost(nullptr);
    ui::Application::Reset();
}

void Day::At(int hour, int minute) {
    clock->now.Hour = static_cast<unsigned short>(hour);
    clock->now.Minute = static_cast<unsigned short>(minute);
    clock->now.Second = 0;
}

std::filesystem::path Day::TerminalFile(const std::string& programPath) const {
    std::string rel = programPath;
    while (!rel.empty() && rel[0] == '\\') rel.erase(0, 1);
    for (char& c : rel)
        if (c == '\\') c = '/';
    // Names compare without regard to case: the file is found whatever case the program wrote.
    std::filesystem::path p = sides.Terminal();
    std::filesystem::path want(rel);
    for (const auto& part : want) {
        std::filesystem::path next = p / part;
        if (!std::filesystem::exists(next) && std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::directory_iterator(p)) {
                const std::string a = e.path().filename().string(), b = part.string();
                if (a.size() == b.size() &&
                    std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); }))
                    next = e.path();
            }
        }
        p = next;
    }
    return p;
}

void Day::Told(const std::string& what) {
    seen.told.push_back(what);
    if (onTold) onTold(what);
    if (toldLog.empty()) return;
    const int fd = ::open(toldLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw ui::testing::Failure("cannot keep what the salesman was told in " + toldLog.string());
    const std::string line = what + "\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
    ::close(fd);
}

void Day::KeepMessages() {
    for (const std::string& m : d.MessageTexts()) seen.messages.push_back(m);
    d.ClearMessages();
}

void Day::InstallFirm() {
    sides.Use(files::Side::Desktop);
    // The firm as the office installed it: the sample firm's database on the private server.
    if (!std::filesystem::exists(OnDesktop(desktop::kActiveFirmFile))) {
        const testsupport::MySqlServer s = testsupport::ServerFromEnv();
        desktop::ActiveFirm firm;
        firm.no = 1;
        firm.name = W("ÖRNEK DAĞITIM");
        firm.db = db.Name();
        firm.server = s.Server();
        firm.user = s.user;
        firm.password = s.password;
        desktop::WriteActiveFirm(desktop::kActiveFirmFile, firm);
    }
}

TFvund1& Day::StartOffice() {
    InstallFirm();
    ui::Application::Reset();
    office_ = StartQesp();
    if (!office_) throw ui::testing::Failure("Qesp did not start");
    ui::Application::Run(*office_->Fvund1);
    return *office_->Fvund1;
}

void Day::LeaveOffice() {
    if (!office_) return;
    d.ExpectMessage(W("PROGRAMDAN  ÇIKIYORSUNUZ  . . . . . . . . ?"), ui::Answer::Yes);
    d.Click(*office_->Fvund1->PCIKIS);
    office_.reset();
    KeepMessages();
}

TFvorka1& Day::StartTerminal(bool startDay) {
    sides.Use(files::Side::Terminal);
    ui::Application::Reset();
    PreparePvorka();
    NewFvorka1(Fvorka1, nullptr);
    terminalRunning_ = true;
    ui::Application::Run(*Fvorka1->Form);
    if (startDay) {
        d.Choose(*Fvorka1->CPLAS, kSalesman);
        d.Click(*Fvorka1->BUT_OK);
        if (!Fvorka1->PAN_MENU->IsShowing()) throw ui::testing::Failure("the day did not start: no menu");
    }
    return *Fvorka1;
}

TFvorka1& Day::Terminal() {
    if (!terminalRunning_ || !Fvorka1) throw ui::testing::Failure("the terminal program is not running");
    return *Fvorka1;
}

void Day::LeaveTerminal() {
    TFvorka1& t = Terminal();
    if (t.PAN_MENU->IsShowing()) {
        d.Click(*t.BUT_MCIKIS);
        d.Click(*t.BUT_CK_EVET);
    } else {
        d.Click(*t.BUT_CIKIS);
    }
    delete Fvorka1;
    Fvorka1 = nullptr;
    terminalRunning_ = false;
    KeepMessages();
}

}  // namespace wholeday
