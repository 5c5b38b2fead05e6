#pragma once
// What every benchmark prints: one line a job and size, the project's time beside the limit for the same
// work measured in the same run, and their ratio. Each time is the best of a few runs, so that a
// passing hiccup of the machine does not count as the program's; work that needs the server's rows taken
// back between runs is timed as the mean of rounds that take the project and the limit in turn (see Mean).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// Seconds of one run of work.
inline double Seconds(const std::function<void()>& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The mean; 0 for none. A virtual machine's processors run at two speeds from moment to moment (one
// whose core the host gives a second guest at times runs half as fast), so a round of work of a few
// tenths of a second falls into one of two bands. The best of a few rounds, or their middle one, then
// takes whichever band the project's and the limit's rounds happened to fall into; the mean of enough
// rounds taken in turn gives each the same share of both.
inline double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (const double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

struct Times {
    double project, limit;
};

// The best of the project's runs and of the limit's, taken in turn, so that both meet the same moments of
// a busy machine; at least `runs` of each, until the two have taken two seconds (at most 50 each).
inline Times BestOfBoth(int runs, const std::function<void()>& prepare, const std::function<void()>& project,
                        const std::function<void()>& limit) {
    Times best{0, 0};
    double total = 0;
    for (int i = 0; i < 50; ++i) {
        if (prepare) prepare();
        const double p = Seconds(project);
        const double l = Seconds(limit);
        best.project = i == 0 ? p : std::min(best.project, p);
        best.limit = i == 0 ? l : std::min(best.limit, l);
        total += p + l;
        if (best.project > 2.0 || (i + 1 >= runs && total > 2.0)) break;
    }
    return best;
}

inline void Report(const std::string& job, const std::string& size, double project, double limit) {
    std::printf("job=%s size=%s project_s=%.6f limit_s=%.6f ratio=%.2f\n", job.c_str(), size.c_str(), project, limit,
                limit > 0 ? project / limit : 0.0);
    std::fflush(stdout);
}

// Runs the benchmark at each size the command line asks for ("1" or "4"; both when none is given) with
// the size's name ("1x", "4x"). A size that fails is reported and makes the exit status 1; the other
// still runs.
inline int ForEachSize(int argc, char** argv, const std::function<void(int scale, const std::string& size)>& run) {
    const std::vector<int> scales =
        argc > 1 ? std::vector<int>{std::max(1, std::atoi(argv[1]))} : std::vector<int>{1, 4};
    int rc = 0;
    for (const int scale : scales) {
        try {
            run(scale, std::to_string(scale) + "x");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
            rc = 1;
        }
    }
    return rc;
}

}  // namespace bench
