#include "tests/support/io_faults.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "platform/files/file_ops.h"
#include "tests/support/kill_walk.h"

namespace testsupport {

namespace {

struct Plan {
    bool armed = false;
    Fault fault{files::IoCall::Write, ENOSPC, false};
    int target = 0;
    int calls = 0;
    bool fired = false;
    std::string path;  // of the call that failed first
    std::vector<FaultCall> every;  // every call of every kind, when only counting
};
Plan plan;

const char* CallName(files::IoCall c) {
    switch (c) {
        case files::IoCall::Write: return "write";
        case files::IoCall::Sync: return "sync";
        case files::IoCall::Rename: return "rename";
        case files::IoCall::Open: return "open";
        case files::IoCall::Read: return "read";
        case files::IoCall::Delete: return "delete";
    }
    return "";
}

int FileLayerFault(files::IoCall call, const std::string& path) { return FaultFor(call, path); }

// The file of the nth call of a kind, "" when there is none.
const std::string& NthOf(const std::vector<FaultCall>& every, files::IoCall kind, int n) {
    static const std::string none;
    for (const FaultCall& c : every)
        if (c.call == kind && --n == 0) return c.path;
    return none;
}

// A path with a super-journal's random part left out: "dbvorka1-mj" for "dbvorka1-mj1A2B3C9D4".
std::string Unnumbered(const std::string& path) {
    const size_t slash = path.rfind('/'), mj = path.find("-mj", slash == std::string::npos ? 0 : slash);
    return mj == std::string::npos ? path : path.substr(0, mj + 3) + path.substr(std::min(path.size(), path.find(')', mj)));
}

// Whether a call's file is the one named: its last part is the name, or matches it as a mask.
bool IsCallOn(const std::string& path, const std::string& name) {
    const size_t slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.find_first_of("*?") == std::string::npos ? last == name : files::MatchesMask(last, name);
}

}  // namespace

std::string Describe(const Fault& f) {
    return std::string(CallName(f.call)) + " " + (f.error == ENOSPC ? "ENOSPC" : f.error == EIO ? "EIO" : "errno") +
           (f.persistent ? " from then on" : " once");
}

std::vector<Fault> EveryFault() {
    std::vector<Fault> all;
    for (files::IoCall c : {files::IoCall::Write, files::IoCall::Sync, files::IoCall::Rename, files::IoCall::Open,
                            files::IoCall::Read, files::IoCall::Delete})
        for (int e : {ENOSPC, EIO})
            for (bool persistent : {false, true}) all.push_back({c, e, persistent});
    return all;
}

void ArmFault(const Fault& f, int n) {
    plan = Plan{true, f, n, 0, false, {}, {}};
    files::faultHook = FileLayerFault;
}

void DisarmFault() {
    plan.armed = false;
    files::faultHook = nullptr;
}

int FaultFor(files::IoCall call, const std::string& path) {
    if (!plan.armed) return 0;
    if (plan.target == 0) plan.every.push_back({call, path});
    if (call != plan.fault.call) return 0;
    ++plan.calls;
    if (plan.target == 0 || plan.calls < plan.target) return 0;
    if (plan.calls > plan.target && !plan.fault.persistent) return 0;
    if (!plan.fired) plan.path = path;
    plan.fired = true;
    return plan.fault.error;
}

FaultRun RunWithFault(const Fault& f, int n, const std::function<void()>& work) {
    int report = -1;
    const int pid = ForkReporting(
        [&](int out) {
            ArmFault(f, n);
            std::string ended = "ended";
            try {
                work();
            } catch (const std::exception& e) {
                ended = std::string("raised ") + e.what();
            } catch (...) {
                ended = "raised an exception";
            }
            DisarmFault();
            WriteAll(out, std::to_string(plan.fired) + " " + std::to_string(plan.calls) + "\n" + plan.path + "\n" + ended);
            for (const FaultCall& c : plan.every)
                WriteAll(out, "\n" + std::string(1, static_cast<char>('0' + static_cast<int>(c.call))) + c.path);
        },
        report);
    FaultRun run;
    if (pid < 0) return run;
    std::string said;
    const int status = CollectChild(pid, report, said);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.ended = false;
        run.how = WIFSIGNALED(status) ? std::string("died by signal ") + strsignal(WTERMSIG(status))
                                      : "exited with " + std::to_string(WEXITSTATUS(status));
    }
    int fired = 0;
    if (std::sscanf(said.c_str(), "%d %d", &fired, &run.calls) == 2) run.fired = fired != 0;
    // "<fired> <calls>\n<path>\n<how it ended>" and a line for each call: its kind's digit and its file.
    std::vector<std::string> lines;
    for (size_t b = 0;;) {
        const size_t e = said.find('\n', b);
        lines.push_back(said.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos) break;
        b = e + 1;
    }
    if (lines.size() < 3) return run;
    run.path = lines[1];
    if (lines[2] != "ended" && run.ended) {
        run.ended = false;
        run.how = lines[2];
    }
    for (auto l = lines.begin() + 3; l != lines.end(); ++l)
        if (!l->empty()) run.every.push_back({static_cast<files::IoCall>((*l)[0] - '0'), l->substr(1)});
    return run;
}

int WalkFaults(const std::function<void()>& prepare, const std::function<void()>& work,
               const std::function<void(const FaultPointInfo&)>& check, const Fault& f, const FaultPointChoice& choice,
               const std::vector<FaultCall>* counted) {
    std::vector<int> chosen;
    FaultRun countRun;  // the run that counts, when no count was given: `counted` points into it
    if (choice) {
        if (!counted) {
            prepare();
            countRun = RunWithFault(f, 0, work);
            counted = &countRun.every;
        }
        chosen = choice(f.call, *counted);
        if (chosen.empty()) return 0;
        const auto calls = std::count_if(counted->begin(), counted->end(), [&](const FaultCall& c) { return c.call == f.call; });
        chosen.push_back(static_cast<int>(calls) + 1);  // the run past the last call: the fault never fires
    }
    int runs = 0;
    for (size_t i = 0, n = 1;; ++i, ++n) {
        if (choice) {
            if (i >= chosen.size()) break;
            n = static_cast<size_t>(chosen[i]);
        }
        prepare();
        const FaultRun run = RunWithFault(f, static_cast<int>(n), work);
        ++runs;
        if (choice && run.fired) {
            const std::string& meant = NthOf(*counted, f.call, static_cast<int>(n));
            EXPECT_EQ(Unnumbered(run.path), Unnumbered(meant))
                << Describe(f) << " at call " << n << ": the work made other calls than when they were counted";
        }
        check({f, static_cast<int>(n), run});
        if (run.ended && !run.fired) break;
        // A store that goes on calling without end would never let the loop end.
        if (n > 100000) {
            ADD_FAILURE() << Describe(f) << ": the fault still fires at call " << n;
            break;
        }
    }
    return runs;
}

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "dbvorka1-mj1A2B3C9D4", as SQLite names a super-journal.
bool IsSuperJournal(const std::string& path) { return LastPart(path).find("-mj") != std::string::npos; }

// The number of the call named among the calls made (from 1), 0 when it never came (a failure).
int CallNumber(const std::vector<std::string>& paths, const CallOn& c) {
    int seen = 0;
    bool counting = c.after.empty();
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!counting) {
            counting = IsCallOn(paths[i], c.after);
            continue;
        }
        if (IsCallOn(paths[i], c.file) && ++seen == c.occurrence) return static_cast<int>(i) + 1;
    }
    ADD_FAILURE() << "no call " << c.occurrence << " on " << c.file << (c.after.empty() ? "" : " after one on " + c.after);
    return 0;
}

// The paths of the calls of a kind, in order.
std::vector<std::string> PathsOf(files::IoCall kind, const std::vector<FaultCall>& every) {
    std::vector<std::string> paths;
    for (const FaultCall& c : every)
        if (c.call == kind) paths.push_back(c.path);
    return paths;
}

}  // namespace

std::vector<int> CommitEnds(files::IoCall kind, const std::vector<FaultCall>& every) {
    if (kind != files::IoCall::Write && kind != files::IoCall::Sync) return {};
    const std::string journal = "-journal";
    std::set<std::string> durable;  // the database files whose journal is synced
    for (const FaultCall& c : every)
        if (c.call == files::IoCall::Sync && EndsWith(c.path, journal))
            durable.insert(c.path.substr(0, c.path.size() - journal.size()));
    std::vector<const std::string*> calls;  // of the kind, in order
    for (const FaultCall& c : every)
        if (c.call == kind) calls.push_back(&c.path);
    std::vector<int> n;
    std::map<std::string, size_t> since;  // each database file's calls seen up to the end of its last commit
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string& path = *calls[i];
        // The folder's sync as SQLite deletes the file whose deletion commits: the super-journal of two files,
        // the journal of one ("Vorka (after deleting dbhar1-journal)"). The journals deleted after a
        // super-journal come after the commit.
        const size_t deleting = path.find(" (after deleting ");
        if (deleting != std::string::npos) {
            const std::string deleted = path.substr(deleting + 17, path.size() - deleting - 18);
            const bool afterAnother = i > 0 && calls[i - 1]->find(" (after deleting ") != std::string::npos;
            if (IsSuperJournal(deleted) || (EndsWith(deleted, journal) && !afterAnother))
                n.push_back(static_cast<int>(i) + 1);
            continue;
        }
        // The last call of a run of calls on a database file: a commit's when its journal's calls come before it.
        if (!durable.count(path) || (i + 1 < calls.size() && *calls[i + 1] == path)) continue;
        size_t start = i;
        while (start > 0 && *calls[start - 1] == path) --start;
        const size_t from = since[path];
        since[path] = i + 1;
        int journalAt = 0, superAt = 0;
        for (size_t j = start; j-- > from && (journalAt == 0 || superAt == 0);) {
            if (journalAt == 0 && *calls[j] == path + journal) journalAt = static_cast<int>(j) + 1;
            if (superAt == 0 && IsSuperJournal(*calls[j])) superAt = static_cast<int>(j) + 1;
        }
        if (journalAt == 0) continue;  // a copy of the file, not a commit
        n.push_back(static_cast<int>(i) + 1);
        n.push_back(journalAt);
        if (superAt != 0) n.push_back(superAt);
    }
    std::sort(n.begin(), n.end());
    n.erase(std::unique(n.begin(), n.end()), n.end());
    return n;
}

FaultPointChoice SampleOfFaultPoints(int most, const std::vector<CallOn>& named) {
    if (EveryKillPoint()) return {};
    return [most, named](files::IoCall kind, const std::vector<FaultCall>& every) {
        std::vector<int> n = CommitEnds(kind, every);
        const std::vector<std::string> paths = PathsOf(kind, every);
        const int calls = static_cast<int>(paths.size());
        if (calls <= 0) return n;
        const int count = std::min(most, calls);
        for (int i = 0; i < count; ++i) {
            const int at = count == 1 ? 1 : 1 + i * (calls - 1) / (count - 1);
            if (n.empty() || n.back() != at) n.push_back(at);
        }
        for (const CallOn& c : named)
            if (const int at = CallNumber(paths, c); at > 0) n.push_back(at);
        std::sort(n.begin(), n.end());
        n.erase(std::unique(n.begin(), n.end()), n.end());
        return n;
    };
}

FaultRun RunWithFaultOn(const Fault& f, const CallOn& on, const std::function<void()>& prepare,
                        const std::function<void()>& work) {
    prepare();
    const int at = CallNumber(PathsOf(f.call, RunWithFault(f, 0, work).every), on);
    prepare();
    return at == 0 ? FaultRun{} : RunWithFault(f, at, work);
}

void ReportFaultPoints(const std::string& what, const Fault& f, int tried) {
    std::printf("[fault points] %s (%s): %d fault points tried, each stored and said so or not stored and said why\n",
                what.c_str(), Describe(f).c_str(), tried);
    std::fflush(stdout);
}

}  // namespace testsupport
