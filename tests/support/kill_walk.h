#pragma once
// Killing a routine at each step of its file work, the way SQLite tests its own commits: the routine runs
// in a forked child that dies by SIGKILL (as kill -9 would) just before its Nth step, and the parent then
// opens the files as the next start of the program would.
//
// A step is each write, sync, truncate and delete that SQLite makes on any file (database, journal,
// super-journal) in the child, counted by a VFS that wraps the default one; each change of the file layer
// (a delete, a rename, a copy and each of its blocks, a text file opened for writing and closed); and each
// statement that may write sent to the business database (an Execute, the commit). Other layers can count
// steps of their own with KillPoint.
//
// The child runs the real forms and routines from the state the parent left them in (fork copies it),
// so the parent prepares the screen once and the walk repeats only the action. The parent must hold no
// SQLite connection open while it walks.
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct KilledRun {
    bool killed = false;             // died by SIGKILL at the step asked for
    int steps = 0;                   // the steps the child took (all of them when it was not killed)
    std::vector<std::string> names;  // what each step was ("write dbhar5-journal", "delete dbvorka5-mj...")
};

// Runs work in a child process killed just before its step n (1 for the first; 0: never killed).
KilledRun RunKilledAt(int n, const std::function<void()>& work);

// Work started in a child that calls atStep (in the child) just before its step n, running beside the
// parent: a second process caught in the middle of its own store, for instance.
class ChildRun {
public:
    ChildRun(int n, const std::function<void()>& work, const std::function<void()>& atStep);
    ~ChildRun();
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;
    // Waits for the child to end.
    KilledRun Wait();

private:
    int pid_ = -1;
    int report_ = -1;
    int n_ = 0;
};

struct KillPointInfo {
    int n = 0;           // the step the child was killed before; steps + 1 for the run that finished
    bool killed = false;
    std::string name;    // what step n was ("finished" for the last run)
};

// Which of a walk's kill points are tried, from the names of all its steps: the numbers of the steps
// (from 1) to be killed before. The run that finishes is always tried.
using KillPointChoice = std::function<std::vector<int>(const std::vector<std::string>& names)>;

// Every kill point of work: counts its steps in a child that is not killed, then for n = 1 .. steps + 1
// calls prepare() (the files put back as they were before the work), runs work killed before step n (the
// last run finishes) and calls check(). With a choice, only the points it takes. Returns the number of
// steps.
int WalkKillPoints(const std::function<void()>& prepare, const std::function<void()>& work,
                   const std::function<void(const KillPointInfo&)>& check, const KillPointChoice& choice = {});

// Whether every kill point is to be tried: VORKA_EVERY_KILL_POINT is set (scripts/crashtest does).
bool EveryKillPoint();

// A sample of at most `most` kill points that stays the same from run to run, spread evenly over the walk:
// first the steps where a whole change becomes visible (a change of the file layer other than a copy's
// blocks, a commit of the business database, the deletion of a super-journal, where two files commit as
// one), then SQLite's writes, syncs, truncates and journal deletions, the other statements and the
// blocks of copies. Every point when EveryKillPoint().
KillPointChoice SampleOfKillPoints(int most);

// A line for the walk's report: "<what>: <tried> of <points> kill points tried, none lost or doubled", and
// with told (0 or more) ", <told> of them after the person was told it was stored".
void ReportKillPoints(const std::string& what, int tried, int points, int told = -1);

// Runs work in a child that is not killed and reports its test failures (and an exception it raised) as
// failures of the running test: a check that acts in the programs after a kill (the person's restart)
// leaves the parent's forms, files and connections as they were, whatever it finds.
void RunInChild(const std::function<void()>& work);

// One step of a walk: counted, and when it is the step asked for the child dies here (or, in a ChildRun,
// runs its atStep). Does nothing outside a walk's child.
void KillPoint(const std::string& name);

}  // namespace testsupport
