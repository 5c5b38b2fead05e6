#pragma once
// Jobs that start at the same moment, each in a process of its own, as several desktops of an office do:
// every process is a fork of this one, makes its own connections and windows in `prepare`, waits at a
// barrier until all have prepared, then runs `work` and ends with _exit, so that nothing this process
// owns (its connections, the test's fixture and its database) is used or torn down twice.
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct AtOnceJob {
    std::function<void()> prepare;     // before the barrier (may be empty)
    std::function<std::string()> work;  // after it: what it returns is the job's output
};

struct AtOnceResult {
    bool ok = false;       // work returned; false when it threw, died or ran out of time
    std::string output;    // what work returned, or what went wrong
    double started = 0;    // seconds from the barrier's release to the start and the end of work (0 when not ok)
    double ended = 0;
};

// Runs the jobs at once and returns their results in the jobs' order. A job that has not ended
// `seconds` after the release is killed.
std::vector<AtOnceResult> RunAtOnce(const std::vector<AtOnceJob>& jobs, double seconds = 300);

}  // namespace testsupport
