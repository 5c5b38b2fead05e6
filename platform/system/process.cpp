#include "platform/system/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>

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

pid_t Spawn(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int rc = program.find('/') == std::string::npos
                 ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                 : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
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
    if (WIFEXITED(status)) {
        // posix_spawn reports a failed exec as exit 127 from the child.
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace sys
