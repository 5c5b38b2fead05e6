#pragma once
// Running the outside copy tool that puts files on the terminal or brings them back: started with an
// argument list, waited for (bounded, the window told how long it has waited and kept answering), and
// its failure put into words for the window.
#include <functional>
#include <string>
#include <vector>

#include "desktop/exchange/run_view.h"

namespace desktop {

struct CopyResult {
    bool started = false;   // false: the program could not be started
    bool finished = false;  // false: it was stopped after the time limit
    int status = -1;        // its exit status when it finished
    std::string output;     // what it wrote (its reason when it failed)
    bool Ok() const { return started && finished && status == 0; }
};

// Runs the tool and waits for it, at most limitMs; every 100 ms progress(elapsed ms) is called, where the
// window shows it and handles its messages. A tool still running at the limit is stopped.
CopyResult RunCopyTool(const std::string& program, const std::vector<std::string>& args, unsigned limitMs,
                       const std::function<void(unsigned elapsedMs)>& progress);

// The window's message for a copy that did not succeed: the command, then why (not started, stopped
// after the limit, or its exit status and what it wrote).
std::string CopyFailure(const std::string& program, const std::vector<std::string>& args, const CopyResult& r,
                        unsigned limitMs);

// "  Kopya  : <last argument that is a path>   <n> sn", the progress line of a copy.
std::string CopyProgress(const std::vector<std::string>& args, unsigned elapsedMs);

// How a window runs its copy tools (replaceable, so a test can watch what is started).
using CopyRunner = std::function<CopyResult(const std::string& program, const std::vector<std::string>& args)>;

// How a run starts the copy tools: the runner, the folder they are looked for in (see CopyToolProgram)
// and the time each may take.
struct CopyTool {
    CopyRunner run;
    std::string dir;
    unsigned limitMs = 300000;
};

// One copy of a run with the tool `name`: its progress line shown on the view while it runs; a failure is
// told and gives false.
bool CopyStep(const CopyTool& tool, RunView& view, const std::string& name, const std::vector<std::string>& args);

}  // namespace desktop
