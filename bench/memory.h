#pragma once
// The memory of one job of a benchmark: the resident peak while the job ran, less what the process held
// before it, beside the process's own peak when the job ended (the generated firm or day and every job and
// limit before it included). Read from /proc/self (Linux): the peak ("VmHWM") is set back to what is resident
// when the job starts, through /proc/self/clear_refs.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace bench {

struct Memory {
    bool known = false;  // false when the peak could not be set back: the job's own figure is unknown then
    double jobMiB = 0;      // the resident peak during the job less what was resident before it
    double processMiB = 0;  // the process's resident peak when the job ended, the job's included
    double beforeMiB = 0;   // resident when the job started
};

// A line of the process's status in KiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
inline long long StatusKib(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atoll(line.c_str() + key.size() + 1);
    return -1;
}

// Watches from its making to Stop. The heap that earlier work freed is given back to the system first,
// so that what the job takes shows as the job's growth rather than being found free in the process.
class MemoryWatch {
public:
    MemoryWatch() {
        ::malloc_trim(0);
        processPeak_ = StatusKib("VmHWM");
        { std::ofstream("/proc/self/clear_refs") << "5"; }  // the peak := what is resident now
        before_ = StatusKib("VmRSS");
        // Set back, the peak is what is resident (a page or two of the reading aside); otherwise it still
        // holds an earlier peak, and the job's figure would be that one's.
        reset_ = before_ >= 0 && StatusKib("VmHWM") <= before_ + 256;
    }

    Memory Stop() const {
        const long long peak = StatusKib("VmHWM");
        Memory m;
        m.known = reset_ && peak >= 0;
        m.jobMiB = m.known ? std::max(0LL, peak - before_) / 1024.0 : 0;
        m.processMiB = std::max(processPeak_, peak) / 1024.0;
        m.beforeMiB = before_ / 1024.0;
        return m;
    }

private:
    long long processPeak_ = 0, before_ = 0;
    bool reset_ = false;
};

inline Memory MemoryOf(const std::function<void()>& job) {
    const MemoryWatch watch;
    job();
    return watch.Stop();
}

// The figures as text and back, for a job that runs in a process of its own and gives back text.
inline std::string MemoryText(const Memory& m) {
    char text[128];
    std::snprintf(text, sizeof text, "memory %d %.3f %.3f %.3f", m.known ? 1 : 0, m.jobMiB, m.processMiB, m.beforeMiB);
    return text;
}
// The figures of MemoryText found in `text`; none known when it holds none.
inline Memory MemoryOfText(const std::string& text) {
    Memory m;
    const size_t at = text.rfind("memory ");
    int known = 0;
    if (at != std::string::npos &&
        std::sscanf(text.c_str() + at, "memory %d %lf %lf %lf", &known, &m.jobMiB, &m.processMiB, &m.beforeMiB) == 4)
        m.known = known == 1;
    return m;
}

// One line a job and size, beside its time line: "memory job=<name> size=<1x> job_peak_mib=<MiB>
// process_peak_mib=<MiB> before_mib=<MiB>" ("job_peak_mib=unknown" when the peak could not be set back).
inline void ReportMemory(const std::string& job, const std::string& size, const Memory& m) {
    char jobText[32] = "unknown";
    if (m.known) std::snprintf(jobText, sizeof jobText, "%.1f", m.jobMiB);
    std::printf("memory job=%s size=%s job_peak_mib=%s process_peak_mib=%.1f before_mib=%.1f\n", job.c_str(),
                size.c_str(), jobText, m.processMiB, m.beforeMiB);
    std::fflush(stdout);
}

}  // namespace bench
