#pragma once
// What the day holds on both sides and on the business server, read as the next start of a program
// finds it, and the checks the crash walks and the fault walks hold it to: the kill, the power cut or the
// refusing disk left each file sound, whole and as before or as after the step, nothing between, and
// what the salesman was told is stored is there.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/exchange/copy_tool.h"
#include "platform/mysql/mysql.h"
#include "platform/ui/application.h"
#include "tests/support/business_db.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/message_log.h"
#include "tests/wholeday/day.h"

namespace crashday {

// The copy tool stand-in's own copy, run in the office's process: a walk counts its blocks (and the fault
// walk fails its calls), and a kill leaves a copy cut short, as a copy tool that died (or was stopped at its
// time limit) would.
desktop::CopyResult CopyInProcess(const std::string& program, const std::vector<std::string>& args);

struct State {
    std::map<std::string, std::string> tables;  // "Vorka/dbhar1 FHARIN" -> its rows; a file's integrity
    // Every other file of both sides by its path ("Vorka/har.txt" on the terminal, "desktop/Rp2.txt"), but
    // for the backups (checked for wholeness apart) and SQLite's journals.
    std::map<std::string, std::string> texts;
    std::vector<std::string> server;            // the business database, its keys as what they relate
};

// A terminal file by its path under the terminal's root, whatever the case the program gave it.
std::filesystem::path OnTerminal(wholeday::Day& day, const std::string& rel);
// Both sides and, with a connection, the business database (opening the files rolls back or finishes a
// hot journal, as the next start does).
State Read(wholeday::Day& day, mysql::Connection* server);
// The terminal's files alone: what the salesman sees of them.
State OnTheTerminal(wholeday::Day& day);
// The lines of a table's rows.
std::vector<std::string> RowsOf(const std::string& rows);
// What a step leaves as its result: the rows the terminal writes into its transaction file and the
// business database.
std::string Result(const State& s);
// The part of a state that one terminal file holds.
std::map<std::string, std::string> FileOf(const State& s, const std::string& rel);
// The rows of a table ("Vorka/dbhar1 FHARIN"), 0 when it is not there.
long long Count(const State& s, const std::string& table);
// Whether a table's rows hold the text.
bool Has(const State& s, const std::string& table, const std::string& part);

// What the salesman was told is stored (Day::Told), in order.
using Told = std::vector<std::string>;
// The rows of each terminal file that hold what a Day::Told names, by file; a file that is not there has none.
using ToldRowsByFile = std::map<std::string, std::string>;
using ToldRowsOf = std::map<std::string, ToldRowsByFile>;
// The tables and conditions of the rows that hold what a Day::Told names.
std::vector<std::pair<const char*, std::string>> ToldTables(const std::string& told);
ToldRowsByFile ToldRows(wholeday::Day& day, const std::string& told);
ToldRowsOf ToldRowsNow(wholeday::Day& day, const Told& told);
std::string Shown(const ToldRowsByFile& rows);
// The lines of the file a walk's child kept what the salesman was told in.
Told ToldIn(const std::filesystem::path& log);
std::string Joined(const Told& told);

// The day around one step of the long day (wholeday::LongDay): the day run up to it, both sides and the
// server kept as they stood before it, and what they held before and after the step run once.
struct Around {
    Around(wholeday::Day& day, const wholeday::Step& step);
    // The files, the server and what the day had seen put back as before the step.
    void Restore(wholeday::Day& day);
    const wholeday::Step& step;
    testsupport::FolderSnapshot terminal, desktop;
    testsupport::DbSnapshot server;
    wholeday::Seen seen;
    State before, after;
    Told earlier;  // told stored before the step, and its rows before and after the step
    ToldRowsOf toldBefore, toldAfter;
};
// The day up to the step named, then the step: null (with the test's failure) when either fails.
std::unique_ptr<Around> DayAround(wholeday::Day& day, const std::string& name);

// What the salesman was told is stored, held against the files as the next start finds them: after a kill
// (or a cut) what he was told in the step is in both files as the step left it, and what he was told before
// the step is as it was or as the step left it (the new day empties the transaction file) in every file
// there, one of them at least (the take-over and the new day put a file aside for a moment, and the next
// start makes it again from the other); after the restart, all of it is as the step left it.
void CheckToldKept(wholeday::Day& day, const Told& earlier, const Told& told, const ToldRowsOf& before,
                   const ToldRowsOf& after, bool restarted);
// Right after the kill: the files the terminal works on are sound and agree, and every row they hold
// is one of before or of after; the business database is as before or as after, nothing between.
void CheckKilled(const State& killed, const State& before, const State& after);
// Every backup the office's import keeps of the day (Dbhar001, Dbvor001 ... in the month folder) is a
// whole copy of a file the copy back brought: one cut short must never pass for a backup.
void CheckBackups(wholeday::Day& day);
// Every backup of the terminal's files in \Yedek is whole: a database backup sound and of all its
// pages, a send file's backup ending with its last line.
void CheckTerminalBackups(wholeday::Day& day);
// After the restart: as the step without a kill left the day.
void CheckLike(const State& now, const State& after);

// The messages of a run that a refusing disk or a dead server turns from the day's script: kept in a file
// as they are shown; those the script expects are answered by it, the program's others (its word on what
// went wrong) as the person answers them, with OK or Yes, so that the program goes on as it does after
// them. From the first message the script did not expect, what the script takes as told stored is not:
// the person read otherwise. Before each message, `before` (if any) hears it.
class AnsweredMessages : public ui::MessageHost {
public:
    AnsweredMessages(const std::filesystem::path& file, wholeday::Day& day,
                     std::function<void(const ui::Message&)> before = nullptr);
    ~AnsweredMessages() override;
    AnsweredMessages(const AnsweredMessages&) = delete;
    AnsweredMessages& operator=(const AnsweredMessages&) = delete;
    ui::Answer Show(const ui::Message& m) override;

private:
    testsupport::MessageLog log_;
    ui::MessageHost* inner_;
    wholeday::Day& day_;
    std::function<void(const ui::Message&)> before_;
    int shown_ = 0;
};

// Whether a message says why something could not be kept (the disk full, an I/O error, a file that cannot
// be opened, a server that does not answer).
bool SaysWhy(const std::string& m);

}  // namespace crashday
