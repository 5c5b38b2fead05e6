// The business server dies (SIGKILL of mariadbd, as a crash or the power of its machine ends it) at
// points of the posting and of the export: before the posting's transaction, amid its inserts, just
// before and just after its commit and each change the server commits on its own, and amid the export's
// reading. The server is started again on the
// same folder, as the office does, and its own recovery runs. Then the server holds the state before the
// posting or the whole posting, and the program's message said which (or that it cannot know); the same
// batch posted again leaves exactly one posting's rows. An export the server's death cut short copies
// nothing to the terminal and says why; the next export is whole.
//
// The test's own server runs with durable settings (scripts/mariadb start DIR durable), as a server in
// the office does: a commit answered is on its disk. scripts/test tries a fixed sample of points;
// scripts/crashtest kills it before every statement of the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/mysql/mysql.h"
#include "platform/text/text.h"
#include "platform/ui/testing/driver.h"
#include "tests/crash/day_state.h"
#include "tests/support/io_faults.h"
#include "tests/support/kill_walk.h"
#include "tests/support/message_log.h"
#include "tests/support/own_server.h"
#include "tests/support/temp_dir.h"
#include "tests/wholeday/day.h"

namespace {

namespace fs = std::filesystem;
using namespace crashday;
using text::W;
using wholeday::Day;

// Where the server dies: before the step's statement n (from 1), or, with n past the last, as the
// step's closing message is shown (after every statement it sent).
struct ServerPoint {
    int n;
    std::string name;
};

// The statements a run of a step in a child sends, and how many of them came before a message that
// contains `begins` was shown (0 for none).
struct DryRun {
    std::vector<std::string> statements;
    int begun = 0;
};
DryRun StatementsOf(Day& day, Around& a, const std::string& begins, const fs::path& logs) {
    const fs::path file = logs / "statements";
    a.Restore(day);
    testsupport::RunInChild([&] {
        std::string all;
        int sent = 0, begun = 0;
        mysql::SetStatementObserver([&](const std::string& sql) {
            ++sent;
            std::string line = sql.substr(0, 200);
            std::replace(line.begin(), line.end(), '\n', ' ');
            all += line + '\n';
        });
        {
            AnsweredMessages messages(logs / "dry", day, [&](const ui::Message& m) {
                if (!begins.empty() && begun == 0 && m.text.find(begins) != std::string::npos) begun = sent;
            });
            a.step.run(day);
        }
        mysql::SetStatementObserver(nullptr);
        testsupport::WriteBytes(file, std::to_string(begun) + '\n' + all);
    });
    DryRun out;
    const std::string all = testsupport::ReadBytes(file);
    for (size_t b = 0, e; (e = all.find('\n', b)) != std::string::npos; b = e + 1) out.statements.push_back(all.substr(b, e - b));
    if (out.statements.empty()) return out;
    out.begun = std::stoi(out.statements.front());
    out.statements.erase(out.statements.begin());
    return out;
}

// Whether a message says why the work stopped: the server's own error, or the program's word that it
// does not answer.
bool SaysServerFailed(const std::string& m) {
    return SaysWhy(m) || m.find("Lost connection") != std::string::npos || m.find("Can't connect") != std::string::npos ||
           m.find(W("SUNUCU CEVAP VERMEDİ")) != std::string::npos;
}

bool Starts(const std::string& sql, const char* word) {
    return text::UpperCase(sql.substr(0, std::string(word).size())) == word;
}

class ServerCrash : public testsupport::OwnServer, public ::testing::Test {
protected:
    ServerCrash() : OwnServer(true) {}

    // The day up to the step, then the step with the server killed at each point chosen from its
    // statements; after the restart `check` holds the state and the messages to the step's promise and
    // `again` is what the person does next (in a child), after which the day is as the step left it.
    using Choose = std::function<std::vector<ServerPoint>(const std::vector<std::string>& statements)>;
    // begun: the server died after the message `begins` was shown (in the work itself, not in the screens
    // before it).
    using Check =
        std::function<void(const State& now, const Around& a, const std::vector<std::string>& shown, bool begun)>;
    void Walk(const std::string& name, const std::string& begins, const std::string& closing, const Choose& choose,
              const Check& check, const char* again) {
        Day day;
        day.copyTool = CopyInProcess;
        const std::unique_ptr<Around> around = DayAround(day, name);
        ASSERT_TRUE(around);
        Around& a = *around;
        const testsupport::TempDir logs;
        const DryRun dry = StatementsOf(day, a, begins, logs.path());
        const std::vector<std::string>& statements = dry.statements;
        if (const char* v = std::getenv("VORKA_SERVER_STATEMENTS"); v && *v)
            for (size_t i = 0; i < statements.size(); ++i) std::printf("  %zu %s\n", i + 1, statements[i].c_str());
        ASSERT_FALSE(statements.empty()) << "the step sends nothing to the server";
        std::vector<ServerPoint> points = choose(statements);
        if (testsupport::EveryKillPoint()) {
            points.clear();
            for (size_t i = 0; i < statements.size(); ++i)
                points.push_back({static_cast<int>(i + 1), statements[i].substr(0, 60)});
            points.push_back({static_cast<int>(statements.size() + 1), "as the closing message is shown"});
        }
        const fs::path childLog = logs / "child", againLog = logs / "again";
        for (const ServerPoint& p : points) {
            SCOPED_TRACE(name + ": the server killed before statement " + std::to_string(p.n) + " (" + p.name + ")");
            a.Restore(day);
            fs::remove(childLog);
            fs::remove(againLog);
            RunKilled(day, a, p, static_cast<int>(statements.size()), closing, childLog);
            Restart();
            day.db.Connection().Disconnect();
            const State now = Read(day, &day.db.Connection());
            CheckKilled(now, a.before, a.after);
            const std::vector<std::string> shown = testsupport::MessageLog(childLog).Texts();
            // What each run showed, for looking at a walk: VORKA_FAULT_MESSAGES=1.
            if (const char* v = std::getenv("VORKA_FAULT_MESSAGES"); v && *v) {
                std::printf("  killed before statement %d (%s):", p.n, p.name.c_str());
                for (const std::string& m : shown) std::printf(" [%s]", ui::testing::Readable(m.substr(0, 160)).c_str());
                std::printf("\n");
            }
            check(now, a, shown, p.n > dry.begun);
            // The person goes on: the same work once more, on the server back.
            testsupport::RunInChild([&] {
                mysql::Connection connection;
                day.db.Configure(connection);
                {
                    AnsweredMessages messages(againLog, day);
                    wholeday::StepNamed(again).run(day);
                }
                CheckLike(Read(day, &connection), a.after);
                CheckBackups(day);
            });
            if (HasFailure()) return;
        }
        std::printf("[server crash points] %s: %zu of %zu server crash points tried, none lost or doubled\n",
                    name.c_str(), points.size(), statements.size() + 1);
    }

    // The step in a child, the server killed at the point; the messages it showed kept in the log.
    void RunKilled(Day& day, Around& a, const ServerPoint& p, int statements, const std::string& closing,
                   const fs::path& log) {
        testsupport::RunInChild([&] {
            int sent = 0;
            bool killed = false;
            const auto kill = [&] {
                if (killed) return;
                killed = true;
                Kill();
            };
            mysql::SetStatementObserver([&](const std::string&) {
                if (++sent == p.n) kill();
            });
            {
                AnsweredMessages messages(log, day, [&](const ui::Message& m) {
                    if (p.n > statements && sent >= statements && m.text.find(closing) != std::string::npos) kill();
                });
                try {
                    a.step.run(day);
                } catch (const ui::testing::Failure&) {
                    // The screen is not as the day goes on: the person stops there.
                }
            }
            // A step without a closing message: the server dies once it has ended.
            if (p.n > statements && closing.empty()) kill();
            mysql::SetStatementObserver(nullptr);
            EXPECT_TRUE(killed) << "the point never came";
        });
    }
};

const char* const kPosted = "VERiLER  AKTARILDI";

// The posting: the server before or whole, as the message said.
void CheckPosting(const State& now, const Around& a, const std::vector<std::string>& shown, bool begun) {
    std::string all;
    for (const std::string& m : shown) all += "\n  " + ui::testing::Readable(m.substr(0, 200));
    if (!begun) {
        // In the review before the posting: nothing written, and the person told why the window stopped.
        EXPECT_TRUE(now.server == a.before.server) << "the server holds the posting, which never began";
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), SaysServerFailed)) << "no message said why:" << all;
        return;
    }
    const auto said = [&](const std::string& part) {
        return std::any_of(shown.begin(), shown.end(), [&](const std::string& m) { return m.find(part) != std::string::npos; });
    };
    const bool posted = said(kPosted), none = said(W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı")),
               unknown = said(W("AKTARIM SONUCU BİLİNMİYOR"));
    EXPECT_EQ(posted + none + unknown, 1) << "the program's word on the posting is not one of posted, not posted or "
                                             "unknown:" << all;
    EXPECT_TRUE(!posted || now.server == a.after.server) << "the posting was said done, and the server lost it";
    EXPECT_TRUE(!none || now.server == a.before.server) << "the posting was said not done, and the server holds it";
}

// The export: the terminal's files as before (nothing copied) or as the whole export left them; when not
// whole, a message said why.
void CheckExport(const State& now, const Around& a, const std::vector<std::string>& shown, bool) {
    bool whole = true, untouched = true;
    std::set<std::string> paths;
    for (const State* s : {&a.before, &a.after, &now})
        for (const auto& [path, bytes] : s->texts)
            if (path.rfind("desktop/", 0) != 0) paths.insert(path);
    const auto get = [](const State& s, const std::string& path) {
        const auto it = s.texts.find(path);
        return it == s.texts.end() ? std::string("(none)") : it->second;
    };
    for (const std::string& path : paths) {
        whole = whole && get(now, path) == get(a.after, path);
        untouched = untouched && get(now, path) == get(a.before, path);
    }
    for (const auto& [table, rows] : a.after.tables) {
        if (table.rfind("Vorka/", 0) != 0) continue;
        const auto n = now.tables.find(table), b = a.before.tables.find(table);
        whole = whole && n != now.tables.end() && n->second == rows;
        untouched = untouched && (n == now.tables.end()) == (b == a.before.tables.end()) &&
                    (n == now.tables.end() || n->second == b->second);
    }
    EXPECT_TRUE(whole || untouched) << "the export copied part of its files to the terminal";
    if (whole) return;
    std::string all;
    bool why = false;
    for (const std::string& m : shown) {
        all += "\n  " + ui::testing::Readable(m.substr(0, 200));
        why = why || SaysServerFailed(m);
    }
    EXPECT_TRUE(why) << "the export did not reach the terminal, and no message said why:" << all;
}

// The points of the sample: the first statement, the middle one and the last one, and the closing message.
std::vector<ServerPoint> Spread(const std::vector<std::string>& s, int from, int to) {
    return {{from, "the first: " + s[from - 1].substr(0, 40)},
            {(from + to) / 2, "amid: " + s[(from + to) / 2 - 1].substr(0, 40)},
            {to, "the last: " + s[to - 1].substr(0, 40)}};
}

// The points between two writes that only make sense together: right after each commit, a COMMIT or a
// change the server makes outside a transaction (which commits it alone). A posting committed in two steps
// is half on the server there.
std::vector<ServerPoint> AfterEachCommit(const std::vector<std::string>& s) {
    std::vector<ServerPoint> points;
    bool inTransaction = false;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        bool commits = false;
        if (Starts(s[i], "START TRANSACTION") || Starts(s[i], "BEGIN")) {
            inTransaction = true;
        } else if (Starts(s[i], "COMMIT") || Starts(s[i], "ROLLBACK")) {
            commits = Starts(s[i], "COMMIT");
            inTransaction = false;
        } else {
            commits = !inTransaction && !Starts(s[i], "SELECT") && !Starts(s[i], "SHOW") && !Starts(s[i], "DO ");
        }
        if (commits) points.push_back({static_cast<int>(i + 2), "just after: " + s[i].substr(0, 40)});
    }
    return points;
}

TEST_F(ServerCrash, Posting) {
    Walk("ReviewAndPost", "AKTARILACAK", kPosted,
         [](const std::vector<std::string>& s) {
             const auto find = [&](const char* word) {
                 for (size_t i = 0; i < s.size(); ++i)
                     if (Starts(s[i], word)) return static_cast<int>(i + 1);
                 return 0;
             };
             const int start = find("START TRANSACTION"), commit = find("COMMIT");
             EXPECT_GT(start, 0);
             EXPECT_GT(commit, start);
             // The insert nearest the middle of the transaction.
             const int middle = (start + commit) / 2;
             int amid = 0;
             for (int i = start + 1; i < commit; ++i)
                 if (Starts(s[i - 1], "INSERT") && (amid == 0 || std::abs(i - middle) < std::abs(amid - middle))) amid = i;
             EXPECT_GT(amid, 0) << "the posting inserts nothing";
             if (amid == 0) return std::vector<ServerPoint>{};
             std::vector<ServerPoint> points{{start, "before the transaction"},
                                             {amid, "amid the inserts: " + s[amid - 1].substr(0, 40)},
                                             {commit, "just before the commit"},
                                             {static_cast<int>(s.size() + 1), "just after the commit"}};
             for (const ServerPoint& p : AfterEachCommit(s))
                 if (std::none_of(points.begin(), points.end(), [&](const ServerPoint& q) { return q.n == p.n; }))
                     points.push_back(p);
             return points;
         },
         CheckPosting, "PostAgain");
}

TEST_F(ServerCrash, Export) {
    Walk("ExportMasterData", "", "",
         [](const std::vector<std::string>& s) {
             std::vector<ServerPoint> p = Spread(s, 1, static_cast<int>(s.size()));
             return p;
         },
         CheckExport, "ExportMasterData");
}

}  // namespace
