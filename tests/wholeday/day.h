#pragma once
// The business's whole day on one machine: the office prepares the salesman's terminal from the sample
// firm, the salesman starts the day, sells, takes a return and a request, collects, prints everything
// once to a file and once on the serial printer, reads the day's reports and uploads the send file; the
// office copies the day back, reviews it and posts it into the business database.
//
// The day is a list of named steps (Steps()). Each step starts its program as a person does, works in
// its real forms through platform/ui/testing, and leaves the program again, so that only the files, the
// business database and the record of what the screens showed (Seen) carry the day from one step to the
// next. A test can so run the steps one by one: stop after any of them, or run one in a child process
// that dies halfway, and go on with the next as the person would after starting the program again. The
// steps reach the business database only through the office's own connection, made when the office
// starts, never through the Day's, so a step can run in a forked child.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/exchange/copy_tool.h"
#include "platform/report/host.h"
#include "platform/ui/message.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/business_db.h"
#include "tests/support/instant_clock.h"
#include "tests/support/loopback_server.h"
#include "tests/support/serial_printer.h"
#include "tests/support/sides.h"
#include "tests/support/temp_dir.h"

class TFvund1;
class TFvorka1;
struct QespProgram;

namespace wholeday {

// The day's fixed choices, on 10 February 2025, a Monday of the sample firm's business year.
inline constexpr const char* kSalesman = "01 - AHMET YILMAZ";  // salesman 1 of the office's list
inline constexpr const char* kCustomer = "01.002";  // CAGLAR MARKET: invoice, waybill, return, cash
inline constexpr const char* kChequeCustomer = "01.001";  // SAHIN GIDA: a cheque
inline constexpr const char* kNewCustomer = "01.020";     // made on the terminal: a cash sale and a note
inline constexpr const char* kNewCustomerName = "YENI BAKKAL";
inline constexpr const char* kWaybillNumber = "701";  // the terminal's next waybill number ("İrs")

// A printout of the day: the bytes of its print file (file mode) and what reached the serial printer.
struct Printout {
    std::string what;      // "invoice", "cash collection", "sales list" ...
    std::string fileName;  // the terminal's path of the print file, as its message named it
    std::string file;
    std::string port;
};

// A document as the terminal had it when it was stored.
struct StoredDocument {
    std::string what;      // "invoice", "waybill", "return", "cash sale"
    std::string customer;  // code
    std::string number;    // as the number edit showed it
    int type = 0;          // FINEFAT: 0 sale, 50 waybill, 60 return
    double net = 0;        // the net total the totals panel showed
};

// What the day's screens showed, for the checks after each step and at the end.
struct Seen {
    std::vector<Printout> printouts;
    std::vector<StoredDocument> documents;
    std::map<std::string, std::string> texts;  // named screen texts, such as "depot entry"
    std::vector<std::string> messages;         // every message box of the day, in order
    std::map<std::string, std::vector<std::vector<std::string>>> grids;  // office grids: "DG11" of the review ...
    std::string received;                      // what the office's receiver got from the upload
    std::vector<std::string> faultMessages;    // messages of known faults the day went on after (Tolerate)
    std::vector<report::Document> reviewLists; // the printed review lists the office saw in preview
    // What the salesman was told is stored, in order (Day::Told).
    std::vector<std::string> told;
};

// Answers messages that contain one of the tolerated parts (with the first button) and keeps their
// texts; every other message goes to the test driver's script.
class ToleratedMessages : public ui::MessageHost {
public:
    ToleratedMessages(std::vector<std::string>& kept);
    ~ToleratedMessages() override;
    ui::Answer Show(const ui::Message& message) override;
    std::vector<std::string> parts;

private:
    std::vector<std::string>& kept_;
    ui::MessageHost* inner_;
};

class Day {
public:
    Day();
    ~Day();
    Day(const Day&) = delete;
    Day& operator=(const Day&) = delete;

    // --- the three programs, started and left as a person does ---------------------------------------
    // The active firm as the office installed it (the day's database on the private server), unless it is
    // there; the office's first start does it.
    void InstallFirm();
    // Qesp in the desktop's start folder; its main window after the start.
    TFvund1& StartOffice();
    // "Ç I K I Ş" and "Yes": the program ends.
    void LeaveOffice();
    // pvorka on the terminal's root; with startDay the salesman is chosen and "O. K." pressed, and the
    // menu is on screen afterwards.
    TFvorka1& StartTerminal(bool startDay = true);
    // "ÇIKIŞ" and "EVET" on the menu (the exit backup), or the start panel's "ÇIKIŞ".
    void LeaveTerminal();
    // The form of the running terminal program.
    TFvorka1& Terminal();

    // --- the printer, the receiver and the clock ------------------------------------------------------
    // The time of day of a step; the date stays the day's.
    void At(int hour, int minute);
    // The bytes the serial printer received since the last call.
    std::string Printed(std::size_t expected) { return printer.Read(expected); }

    // --- files ---------------------------------------------------------------------------------------
    std::filesystem::path OnTerminal(const std::string& rel) const { return sides.Terminal() / rel; }
    std::filesystem::path OnDesktop(const std::string& rel) const { return sides.Desktop() / rel; }
    // A terminal path as the program writes it ("\Vorka\62.txt") as a path of this machine.
    std::filesystem::path TerminalFile(const std::string& programPath) const;

    // Keeps the messages shown so far in seen.messages and forgets them in the driver.
    void KeepMessages();
    // A message a known fault shows where the sound program shows none: while tolerated it is answered
    // and kept in seen.faultMessages, so that the day goes on and the checks can name it.
    void Tolerate(const std::string& part) { tolerated_.parts.push_back(part); }
    void EndTolerating() { tolerated_.parts.clear(); }
    // The salesman has been told that something is stored, by a message or by the screen he sees after it:
    // "document <FINEFAT> <number> <customer>", "request <number>", "collection <customer> <number>",
    // "customer <code>". Kept in seen.told and, when toldLog names a file, written to it at once (a crash
    // walk's child may die at the next step).
    void Told(const std::string& what);
    std::filesystem::path toldLog;
    // Called at each Told, as it is told (a trace of the system calls marks the moment).
    std::function<void(const std::string& what)> onTold;

    testsupport::TempDir locks;  // the single-instance locks of this day's programs
    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;
    testsupport::BusinessDb db;
    testsupport::SerialPrinter printer;
    testsupport::LoopbackServer receiver;  // the office's receiving program
    report::RecordingHost reports;          // the office's preview and printer
    // How the office's windows run the copy tool; empty: the stand-ins of tools/ as programs of their own.
    desktop::CopyRunner copyTool;
    ui::testing::Driver d;
    Seen seen;

private:
    ToleratedMessages tolerated_{seen.faultMessages};
    std::unique_ptr<QespProgram> office_;
    bool terminalRunning_ = false;
};

// One step of the day.
struct Step {
    const char* name;
    void (*run)(Day&);
};

// The day's steps in their order.
const std::vector<Step>& Steps();

// The day with new master data at noon, taken over by the terminal's next start of the day (before the
// request), and the next morning's new day (the transaction file renewed) at its end.
const std::vector<Step>& LongDay();
// A step of either by its name; throws when there is none.
const Step& StepNamed(const std::string& name);
void TakeOver(Day& day);
void NewDay(Day& day);
// The message of the new day.
std::string RenewedText();

// A collection of the day: the customer, the type as the list names it, the amount.
struct Collection {
    std::string what, customer, type, amount;
    std::string day, month;  // the due date of a cheque or note
    int bankRow = -1;        // the bank list's row of a cheque
    std::string note;
};
// The day's cash, cheque and note collections, as the "Collect" step takes them.
const std::vector<Collection>& Collections();
// The "Collect" step for some of them only: the collections form opened from the menu, each collection
// entered, its receipt printed into its file and saved, the form and the program left.
void Collect(Day& day, const std::vector<Collection>& which);

}  // namespace wholeday
