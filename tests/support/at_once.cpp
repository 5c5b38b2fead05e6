#include "tests/support/at_once.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }
// The monotonic clock is one for every process of the machine: children and parent read the same time.
double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

void WriteAll(int fd, const std::string& s) {
    for (std::size_t done = 0; done < s.size();) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The child's side: prepared, says so, waits for the release, works, reports "ok|err <started> <ended>\n"
// and the output, and ends without running anything of the parent's.
[[noreturn]] void Child(const AtOnceJob& job, int ready, int release, int result) {
    std::string status = "err", output;
    double started = 0, ended = 0;
    try {
        if (job.prepare) job.prepare();
        WriteAll(ready, "r");
        char c;
        while (::read(release, &c, 1) < 0 && errno == EINTR) {
        }
        started = Now();
        output = job.work();
        ended = Now();
        status = "ok";
    } catch (const std::exception& e) {
        output = e.what();
        WriteAll(ready, "r");  // a job that failed in prepare must not hold the others back
    } catch (...) {
        output = "unknown exception";
        WriteAll(ready, "r");
    }
    char head[96];  // the times as the monotonic clock's seconds
    std::snprintf(head, sizeof head, "%s %.6f %.6f\n", status.c_str(), started, ended);
    WriteAll(result, head + output);
    std::fflush(nullptr);
    ::_exit(status == "ok" ? 0 : 1);
}

}  // namespace

std::vector<AtOnceResult> RunAtOnce(const std::vector<AtOnceJob>& jobs, double seconds) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("RunAtOnce: no pipe");
    std::fflush(nullptr);  // nothing buffered is written twice
    std::vector<pid_t> pids;
    std::vector<int> results;
    for (const AtOnceJob& job : jobs) {
        int result[2];
        if (::pipe(result) != 0) throw std::runtime_error("RunAtOnce: no pipe");
        const pid_t pid = ::fork();
        if (pid < 0) throw std::runtime_error("RunAtOnce: fork failed");
        if (pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            ::close(result[0]);
            Child(job, ready[1], release[0], result[1]);
        }
        ::close(result[1]);
        pids.push_back(pid);
        results.push_back(result[0]);
    }
    ::close(ready[1]);
    ::close(release[0]);
    // Every job prepared, then all released together.
    for (std::size_t n = 0; n < jobs.size();) {
        char c;
        const ssize_t got = ::read(ready[0], &c, 1);
        if (got == 0) break;  // every child gone
        if (got > 0) ++n;
    }
    ::close(ready[0]);
    const auto released = Clock::now();
    const double releasedAt = Now();
    ::close(release[1]);

    std::vector<AtOnceResult> out(jobs.size());
    std::vector<std::string> texts(jobs.size());
    std::vector<bool> open(jobs.size(), true);
    for (std::size_t left = jobs.size(); left > 0;) {
        std::vector<pollfd> fds;
        std::vector<std::size_t> which;
        for (std::size_t i = 0; i < jobs.size(); ++i)
            if (open[i]) {
                fds.push_back({results[i], POLLIN, 0});
                which.push_back(i);
            }
        const int wait = static_cast<int>(1000 * (seconds - Since(released)));
        if (wait <= 0 || ::poll(fds.data(), fds.size(), wait) == 0) {
            for (std::size_t i = 0; i < jobs.size(); ++i)
                if (open[i]) ::kill(pids[i], SIGKILL);
            break;
        }
        for (std::size_t k = 0; k < fds.size(); ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
            if (n > 0) {
                texts[which[k]].append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                open[which[k]] = false;
                --left;
            }
        }
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        ::close(results[i]);
        int status = 0;
        ::waitpid(pids[i], &status, 0);
        AtOnceResult& r = out[i];
        const std::string& t = texts[i];
        const std::size_t line = t.find('\n');
        char word[8] = {};
        if (line == std::string::npos || std::sscanf(t.c_str(), "%7s %lf %lf", word, &r.started, &r.ended) != 3) {
            r.output = "the job ended without a result (status " + std::to_string(status) + ")";
            continue;
        }
        r.ok = std::strcmp(word, "ok") == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        r.started = r.ok ? r.started - releasedAt : 0;
        r.ended = r.ok ? r.ended - releasedAt : 0;
        r.output = t.substr(line + 1);
    }
    return out;
}

}  // namespace testsupport
