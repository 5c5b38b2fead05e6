#include "tests/crash/day_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "common/sqlite/quote.h"
#include "platform/ui/testing/driver.h"
#include "tools/copy_tool.h"
#include "tests/support/business_db.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_files.h"

namespace crashday {

namespace fs = std::filesystem;
using wholeday::Day;

desktop::CopyResult CopyInProcess(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> line = {program};
    line.insert(line.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : line) argv.push_back(a.data());
    const std::vector<std::string> plain = copytool::PlainArguments(static_cast<int>(argv.size()), argv.data());
    desktop::CopyResult r;
    r.started = r.finished = true;
    const bool xcopy = fs::path(program).filename() == "Xcopy";
    r.status = plain.size() == 2 ? copytool::CopyOne(xcopy ? "Xcopy" : "Cecopy", plain[0], plain[1]) : 1;
    return r;
}

namespace {

const char* const kTerminalDbs[] = {"Vorka/dbvorka", "Vorka/dbvorka1", "Vorka/dbhar1"};

std::vector<std::string> TablesOf(const fs::path& file) {
    std::vector<std::string> names;
    std::string all = testsupport::Scalar(file, "select group_concat(name, ' ') from (select name from sqlite_master "
                                                "where type='table' order by name)");
    for (size_t b = 0, e; b < all.size(); b = e + 1) {
        e = all.find(' ', b);
        if (e == std::string::npos) e = all.size();
        names.push_back(all.substr(b, e - b));
    }
    return names;
}

// Whether a file is SQLite's: a database (by its header) or a journal beside one.
bool IsSqliteFile(const fs::path& file) {
    const std::string n = file.filename().string();
    if (n.find("-journal") != std::string::npos || n.find("-mj") != std::string::npos ||
        n.find("-wal") != std::string::npos || n.find("-shm") != std::string::npos)
        return true;
    return testsupport::ReadBytes(file).compare(0, 16, std::string("SQLite format 3\0", 16)) == 0;
}

// Every file of both sides that is not SQLite's, by its path under the side's root (the desktop's with
// "desktop/" before it). The backups are left to CheckBackups and CheckTerminalBackups: the terminal's
// \Yedek and the office's month folders of \Vorka\gelen, where a restart may add one more.
void ReadTexts(Day& day, std::map<std::string, std::string>& texts) {
    for (const auto& [prefix, root] : {std::pair<std::string, fs::path>{"", day.sides.Terminal()},
                                       std::pair<std::string, fs::path>{"desktop/", day.sides.Desktop()}}) {
        if (!fs::exists(root)) continue;
        for (auto e = fs::recursive_directory_iterator(root); e != fs::recursive_directory_iterator(); ++e) {
            const std::string rel = e->path().lexically_relative(root).generic_string();
            if (e->is_directory()) {
                const bool monthFolder = e->path().parent_path().filename() == "gelen";
                if ((prefix.empty() && rel == "Yedek") || (!prefix.empty() && monthFolder)) e.disable_recursion_pending();
                continue;
            }
            if (!e->is_regular_file() || IsSqliteFile(e->path())) continue;
            texts[prefix + rel] = testsupport::ReadBytes(e->path());
        }
    }
}

}  // namespace

fs::path OnTerminal(Day& day, const std::string& rel) { return day.TerminalFile("\\" + rel); }

State Read(Day& day, mysql::Connection* server) {
    State s;
    for (const char* db : kTerminalDbs) {
        const fs::path file = OnTerminal(day, db);
        if (!fs::exists(file)) continue;
        const std::string integrity = testsupport::IntegrityCheck(file);
        s.tables[std::string(db) + " integrity"] = integrity;
        if (integrity != "ok") continue;
        for (const std::string& t : TablesOf(file))
            s.tables[std::string(db) + " " + t] = testsupport::TableRows(file, t);
    }
    ReadTexts(day, s.texts);
    if (server) s.server = testsupport::Contents(*server);
    return s;
}
State OnTheTerminal(Day& day) { return Read(day, nullptr); }

std::vector<std::string> RowsOf(const std::string& rows) {
    std::vector<std::string> out;
    for (size_t b = 0, e; (e = rows.find('\n', b)) != std::string::npos; b = e + 1)
        out.push_back(rows.substr(b, e - b));
    return out;
}

std::string Result(const State& s) {
    std::string r;
    for (const std::string& t : testsupport::kTerminalWrittenTables) {
        const auto it = s.tables.find("Vorka/dbhar1 " + t);
        r += t + "\n" + (it == s.tables.end() ? "" : it->second);
    }
    for (const std::string& row : s.server) r += row + "\n";
    return r;
}

std::vector<std::pair<const char*, std::string>> ToldTables(const std::string& told) {
    std::istringstream in(told);
    std::string kind, a, b, c;
    in >> kind >> a >> b >> c;
    std::vector<std::pair<const char*, std::string>> tables;  // table, condition
    if (kind == "document") {
        tables = {{"FHARIN", "FINEFAT=" + a + " and FINIRS=" + b + " and FINMUSKOD=" + SqlQuote(c)},
                  {"FHAR", "FEFAT=" + a + " and FIRSNO=" + b + " and FMUSKOD=" + SqlQuote(c)}};
    } else if (kind == "request") {
        tables = {{"TFHARIN", "FINIRS=" + a}, {"TFHAR", "FIRSNO=" + a}};
    } else if (kind == "collection") {
        tables = {{"FDEKONT", "THMKOD=" + SqlQuote(a) + " and THNO=" + b}};
    } else if (kind == "customer") {
        tables = {{"HPLAN", "M1KEY=" + SqlQuote(a)}};
    } else {
        throw std::logic_error("told what? " + told);
    }
    return tables;
}

ToldRowsByFile ToldRows(Day& day, const std::string& told) {
    const auto tables = ToldTables(told);
    ToldRowsByFile rows;
    for (const char* db : {"Vorka/dbvorka1", "Vorka/dbhar1"}) {
        const fs::path file = OnTerminal(day, db);
        if (!fs::exists(file)) continue;
        std::string& r = rows[db];
        for (const auto& [table, where] : tables) {
            r += std::string(table) + ":\n";
            try {
                r += testsupport::TableRows(file, table, where);
            } catch (const std::exception& e) {
                r += std::string("(") + e.what() + ")\n";
            }
        }
    }
    return rows;
}

ToldRowsOf ToldRowsNow(Day& day, const Told& told) {
    ToldRowsOf rows;
    for (const std::string& t : told) rows[t] = ToldRows(day, t);
    return rows;
}

std::string Shown(const ToldRowsByFile& rows) {
    std::string s;
    for (const auto& [file, r] : rows) s += file + " " + r;
    return s.empty() ? "neither file\n" : s;
}

Told ToldIn(const fs::path& log) {
    Told told;
    const std::string all = testsupport::ReadBytes(log);
    for (size_t b = 0, e; (e = all.find('\n', b)) != std::string::npos; b = e + 1) told.push_back(all.substr(b, e - b));
    return told;
}

std::string Joined(const Told& told) {
    std::string s;
    for (const std::string& t : told) s += (s.empty() ? "" : "; ") + t;
    return s;
}

void CheckToldKept(Day& day, const Told& earlier, const Told& told, const ToldRowsOf& before, const ToldRowsOf& after,
                   bool restarted) {
    const char* when = restarted ? "after the restart" : "after the kill";
    for (const std::string& t : earlier) {
        const ToldRowsByFile now = ToldRows(day, t);
        bool kept = restarted ? now == after.at(t) : !now.empty();
        for (const auto& [file, rows] : restarted ? ToldRowsByFile{} : now) {
            const auto as = [&, file = file, rows = rows](const ToldRowsOf& state) {
                const auto f = state.at(t).find(file);
                return f != state.at(t).end() && f->second == rows;
            };
            kept = kept && (as(after) || as(before));
        }
        EXPECT_TRUE(kept) << "the salesman was told \"" << t << "\" is stored before the step, and " << when
                          << " the files hold\n" << Shown(now);
    }
    for (const std::string& t : told) {
        const auto kept = after.find(t);
        if (kept == after.end()) {
            ADD_FAILURE() << "the salesman was told \"" << t << "\" is stored, which the step without a kill never told";
            continue;
        }
        const ToldRowsByFile now = ToldRows(day, t);
        EXPECT_TRUE(now == kept->second) << "the salesman was told \"" << t << "\" is stored, and " << when
                                         << " the files do not hold it as stored:\n" << Shown(now);
    }
}

std::map<std::string, std::string> FileOf(const State& s, const std::string& rel) {
    std::map<std::string, std::string> part;
    for (const auto& [what, rows] : s.tables)
        if (what.rfind(rel + " ", 0) == 0) part[what] = rows;
    return part;
}

long long Count(const State& s, const std::string& table) {
    const auto it = s.tables.find(table);
    return it == s.tables.end() ? 0 : static_cast<long long>(RowsOf(it->second).size());
}

bool Has(const State& s, const std::string& table, const std::string& part) {
    const auto it = s.tables.find(table);
    return it != s.tables.end() && it->second.find(part) != std::string::npos;
}

void CheckKilled(const State& killed, const State& before, const State& after) {
    for (const char* db : {"Vorka/dbvorka1", "Vorka/dbhar1"}) {
        const auto it = killed.tables.find(std::string(db) + " integrity");
        if (it != killed.tables.end()) {
            EXPECT_EQ(it->second, "ok") << db;
        }
    }
    for (const std::string& t : testsupport::kTerminalWrittenTables) {
        const auto m = killed.tables.find("Vorka/dbvorka1 " + t), h = killed.tables.find("Vorka/dbhar1 " + t);
        if (m == killed.tables.end() || h == killed.tables.end()) continue;
        EXPECT_EQ(m->second, h->second) << t << " differs between the two files";
        for (const std::string& row : RowsOf(h->second)) {
            const auto in = [&](const State& s) {
                const auto r = s.tables.find("Vorka/dbhar1 " + t);
                const std::vector<std::string> rows = RowsOf(r == s.tables.end() ? "" : r->second);
                return std::find(rows.begin(), rows.end(), row) != rows.end();
            };
            EXPECT_TRUE(in(before) || in(after)) << t << " holds a row of neither before nor after: " << row;
        }
    }
    EXPECT_TRUE(killed.server == before.server || killed.server == after.server)
        << "the business database holds part of the step";
}

void CheckBackups(Day& day) {
    const fs::path gelen = day.OnDesktop("Vorka/gelen");
    if (!fs::exists(gelen)) return;
    std::vector<std::string> copies;
    for (const auto& e : fs::directory_iterator(gelen))
        if (e.is_regular_file()) copies.push_back(testsupport::ReadBytes(e.path()));
    for (const auto& month : fs::directory_iterator(gelen)) {
        if (!month.is_directory()) continue;
        for (const auto& e : fs::directory_iterator(month.path())) {
            const std::string n = e.path().filename().string();
            const bool backup = n.rfind("Dbhar", 0) == 0 || n.rfind("Dbvor", 0) == 0;
            if (!backup || n.find('.') != std::string::npos) continue;
            EXPECT_NE(std::find(copies.begin(), copies.end(), testsupport::ReadBytes(e.path())), copies.end())
                << "the backup " << n << " is no whole copy of the day's files";
        }
    }
}

void CheckTerminalBackups(Day& day) {
    for (const std::string& cut : testsupport::BackupsNotWhole(day.OnTerminal("Yedek"))) ADD_FAILURE() << cut;
}

void CheckLike(const State& now, const State& after) {
    for (const auto& [what, rows] : after.tables) {
        const auto it = now.tables.find(what);
        ASSERT_NE(it, now.tables.end()) << what << " is missing";
        EXPECT_EQ(it->second, rows) << what;
    }
    for (const auto& [what, rows] : now.tables)
        EXPECT_TRUE(after.tables.count(what)) << what << " should not be there";
    for (const auto& [what, bytes] : after.texts) {
        const auto it = now.texts.find(what);
        if (it == now.texts.end()) {
            ADD_FAILURE() << what << " is missing";
            continue;
        }
        EXPECT_TRUE(it->second == bytes) << what << " differs: " << it->second.size() << " bytes, " << bytes.size()
                                         << " without the kill";
    }
    for (const auto& [what, bytes] : now.texts)
        EXPECT_TRUE(after.texts.count(what)) << what << " should not be there";
    if (now.server != after.server) {
        std::vector<std::string> extra, missing;
        std::set_difference(now.server.begin(), now.server.end(), after.server.begin(), after.server.end(),
                            std::back_inserter(extra));
        std::set_difference(after.server.begin(), after.server.end(), now.server.begin(), now.server.end(),
                            std::back_inserter(missing));
        ADD_FAILURE() << "the business database differs: " << extra.size() << " rows more, " << missing.size()
                      << " rows fewer" << (extra.empty() ? "" : "; first more: " + extra.front())
                      << (missing.empty() ? "" : "; first fewer: " + missing.front());
    }
}
Around::Around(Day& day, const wholeday::Step& s)
    : step(s), terminal(day.sides.Terminal()), desktop(day.sides.Desktop()), server(day.db), seen(day.seen),
      before(Read(day, &day.db.Connection())), earlier(seen.told), toldBefore(ToldRowsNow(day, earlier)) {}

void Around::Restore(Day& day) {
    terminal.Restore();
    desktop.Restore();
    server.Restore();
    day.seen = seen;
    day.printer.Drain(0);
}

AnsweredMessages::AnsweredMessages(const fs::path& file, Day& day, std::function<void(const ui::Message&)> before)
    : log_(file), inner_(&ui::Application::GetMessageHost()), day_(day), before_(std::move(before)) {
    ui::Application::SetMessageHost(this);
}

AnsweredMessages::~AnsweredMessages() { ui::Application::SetMessageHost(inner_); }

ui::Answer AnsweredMessages::Show(const ui::Message& m) {
    // A store that asks again and again would never let the run end: the person gives up.
    if (++shown_ > 60) throw ui::testing::Failure("more than 60 messages");
    if (before_) before_(m);
    try {
        return inner_->Show(m);
    } catch (const ui::testing::Failure&) {
        day_.toldLog.clear();
        return m.buttons == ui::Buttons::YesNo || m.buttons == ui::Buttons::YesNoCancel ? ui::Answer::Yes
                                                                                       : ui::Answer::OK;
    }
}

bool SaysWhy(const std::string& m) {
    for (const char* why : {"Disk full", "disk is full", "DOLU", "I/O error", "disk I/O", "unable to open",
                            "Failed to open", "File not found", "OKUNAMADI", "YAZILAMADI", "AKTARILAMADI",
                            "YAPILAMADI", "ALINAMADI", "KALDIRILAMADI", "YENiLENMEDi", "BOZUK", "KOPYA"})
        if (m.find(why) != std::string::npos) return true;
    return false;
}

std::unique_ptr<Around> DayAround(Day& day, const std::string& name) {
    const std::vector<wholeday::Step>& pass = wholeday::LongDay();
    const auto at = std::find_if(pass.begin(), pass.end(), [&](const wholeday::Step& s) { return name == s.name; });
    if (at == pass.end()) {
        ADD_FAILURE() << "no step " << name;
        return nullptr;
    }
    for (auto s = pass.begin(); s != at; ++s) {
        s->run(day);
        day.printer.Drain(0);
        if (::testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << "the day before " << name << " failed at " << s->name;
            return nullptr;
        }
    }
    auto around = std::make_unique<Around>(day, *at);
    at->run(day);
    day.printer.Drain(0);
    if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "the step " << name << " itself fails";
        return nullptr;
    }
    around->after = Read(day, &day.db.Connection());
    around->toldAfter = ToldRowsNow(day, day.seen.told);
    return around;
}

}  // namespace crashday
