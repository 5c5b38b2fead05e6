#pragma once
#include <string>
#include <vector>

namespace sys {

// Starts `program` (searched on PATH when it has no slash) with exactly these arguments, never through
// a shell, and does not wait. True when the program was started. Finished children are reaped on every
// call, so none is left as a zombie.
bool StartProgram(const std::string& program, const std::vector<std::string>& args);

// Starts and waits: the exit code, 128 + signal when killed, -1 when it could not start.
int RunProgramAndWait(const std::string& program, const std::vector<std::string>& args);

// A program started with an argument list (never through a shell) whose end is waited for, with what it
// writes on its standard output and error kept: an outside tool says there why it failed. Its standard
// input is /dev/null. A child still running when the object goes is killed and reaped.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the program cannot be started (not found, not executable).
    bool Start(const std::string& program, const std::vector<std::string>& args);
    // Waits up to ms (real time: a child's end is no pause of the program's own) and reads its output;
    // true once the child has ended.
    bool WaitFor(unsigned ms);
    bool Finished() const { return finished_; }
    // The exit code, 128 + signal when killed; -1 while it runs.
    int ExitStatus() const { return status_; }
    // Output and error text as written, at most the first 4000 bytes.
    const std::string& Output() const { return output_; }
    void Kill();

private:
    void Drain();
    bool Reap();
    int pid_ = -1;
    int fd_ = -1;
    bool finished_ = false;
    int status_ = -1;
    std::string output_;
};

}  // namespace sys
