#include "tests/support/io_faults.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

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
    std::vector<std::string> paths;  // of every call, when only counting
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
    if (!plan.armed || call != plan.fault.call) return 0;
    ++plan.calls;
    if (plan.target == 0) plan.paths.push_back(path);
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
            for (const std::string& p : plan.paths) WriteAll(out, "\n" + p);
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
    // "<fired> <calls>\n<path>\n<how it ended>" and a line for each call's file.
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
    run.paths.assign(lines.begin() + 3, lines.end());
    return run;
}

int WalkFaults(const std::function<void()>& prepare, const std::function<void()>& work,
               const std::function<void(const FaultPointInfo&)>& check, const Fault& f, const FaultPointChoice& choice) {
    std::vector<int> chosen;
    int calls = 0;
    if (choice) {
        prepare();
        const FaultRun counted = RunWithFault(f, 0, work);
        calls = counted.calls;
        chosen = choice(counted.paths);
        chosen.push_back(calls + 1);  // the run past the last call: the fault never fires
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

}  // namespace

FaultPointChoice SampleOfFaultPoints(int most, const std::vector<CallOn>& named) {
    if (EveryKillPoint()) return {};
    return [most, named](const std::vector<std::string>& paths) {
        std::vector<int> n;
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
    const int at = CallNumber(RunWithFault(f, 0, work).paths, on);
    prepare();
    return at == 0 ? FaultRun{} : RunWithFault(f, at, work);
}

void ReportFaultPoints(const std::string& what, const Fault& f, int tried) {
    std::printf("[fault points] %s (%s): %d fault points tried, each stored and said so or not stored and said why\n",
                what.c_str(), Describe(f).c_str(), tried);
    std::fflush(stdout);
}

}  // namespace testsupport
