#include "platform/system/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <set>
#include <thread>

extern char** environ;

namespace sys {

namespace {

// Children started without waiting; reaped one by one so that a child waited for elsewhere
// (RunProgramAndWait, a test's own fork) is never taken from its waiter.
std::set<pid_t>& Started() {
    static std::set<pid_t> s;
    return s;
}

void ReapFinished() {
    auto& s = Started();
    for (auto it = s.begin(); it != s.end();) {
        int status;
        pid_t r = waitpid(*it, &status, WNOHANG);
        if (r == *it || (r < 0 && errno == ECHILD)) it = s.erase(it);
        else ++it;
    }
}

int StatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int rc = program.find('/') == std::string::npos
                 ? posix_spawnp(&pid, program.c_str(), actions, nullptr, argv.data(), environ)
                 : posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), environ);
    return rc == 0 ? pid : -1;
}

}  // namespace

bool StartProgram(const std::string& program, const std::vector<std::string>& args) {
    ReapFinished();
    pid_t pid = Spawn(program, args);
    if (pid < 0) return false;
    Started().insert(pid);
    return true;
}

int RunProgramAndWait(const std::string& program, const std::vector<std::string>& args) {
    ReapFinished();
    pid_t pid = Spawn(program, args);
    if (pid < 0) return -1;
    int status;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // posix_spawn reports a failed exec as exit 127 from the child.
    return StatusOf(status);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !finished_) {
        Kill();
        WaitFor(1000);
    }
    if (pid_ > 0 && !finished_) {
        int status;
        waitpid(pid_, &status, 0);
    }
    if (fd_ >= 0) close(fd_);
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args) {
    if (pid_ > 0) return false;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    ReapFinished();
    const pid_t pid = Spawn(program, args, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    fd_ = fds[0];
    return true;
}

void ChildProcess::Drain() {
    if (fd_ < 0) return;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n > 0) {
            const std::size_t room = output_.size() < 4000 ? 4000 - output_.size() : 0;
            output_.append(buf, std::min<std::size_t>(room, static_cast<std::size_t>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {  // the child closed its end
            close(fd_);
            fd_ = -1;
        }
        return;
    }
}

bool ChildProcess::Reap() {
    if (finished_) return true;
    if (pid_ <= 0) return false;
    int status;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r != pid_) return false;
    finished_ = true;
    status_ = StatusOf(status);
    return true;
}

bool ChildProcess::WaitFor(unsigned ms) {
    if (pid_ <= 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        Drain();
        if (Reap()) {
            Drain();
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        const int slice = static_cast<int>(std::min<long long>(left.count(), 20));
        if (fd_ >= 0) {
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, slice);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(slice));
        }
    }
}

void ChildProcess::Kill() {
    if (pid_ > 0 && !finished_) kill(pid_, SIGKILL);
}

}  // namespace sys
