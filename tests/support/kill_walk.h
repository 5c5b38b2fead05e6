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
//
// A walk may end its child by a power cut instead (tests/support/power_cut.h): before step n the disk is
// put as a power cut would leave it, losing the writes and folder changes not yet synced (all of them, or
// a seeded random part), and the child dies. Its run that finishes is cut right after its end: what it
// was told is done must be on the disk by then.
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct KilledRun {
    bool killed = false;             // died by SIGKILL at the step asked for
    int steps = 0;                   // the steps the child took (all of them when it was not killed)
    std::vector<std::string> names;  // what each step was ("write dbhar5-journal", "delete dbvorka5-mj...")
};

// How a walk's child ends at its point: killed (the system keeps every write made), or by a power cut
// that loses every write and folder change not synced, or a seeded random part of them.
enum class Cut { Kill, LoseAll, LoseSome };

// Makes SQLite's connections of this process go through the counting VFS, which makes no sync of its own
// (the tests' main does this once, so that no test waits for the disk; what the syncs keep is the power-cut
// walk's to work out).
void UseCountingVfs();

// Runs work in a child process killed just before its step n (1 for the first; 0: never killed).
KilledRun RunKilledAt(int n, const std::function<void()>& work);
// The same, ended as cut says: for a power cut, n = 0 cuts the power right after the work's end.
KilledRun RunCutAt(int n, const std::function<void()>& work, Cut cut);
// For the test that shows the syncs matter: the power cuts after this take no sync of the file layer or of
// SQLite as made, as if the programs had none.
void CutAsIfNothingSynced(bool on);

// Work started in a child that calls atStep (in the child) just before its step n, running beside the
// parent: a second process caught in the middle of its own store, for instance.
class ChildRun {
public:
    ChildRun(int n, const std::function<void()>& work, const std::function<void()>& atStep);
    // atEnd runs in the child once the work has ended without reaching step n.
    ChildRun(int n, const std::function<void()>& work, const std::function<void()>& atStep,
             const std::function<void()>& atEnd);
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
    Cut cut = Cut::Kill;
};

// Which of a walk's kill points are tried, from the names of all its steps: the numbers of the steps
// (from 1) to be killed before. The run that finishes is always tried.
using KillPointChoice = std::function<std::vector<int>(const std::vector<std::string>& names)>;

// Every kill point of work: counts its steps in a child that is not killed, then for n = 1 .. steps + 1
// calls prepare() (the files put back as they were before the work), runs work killed (or cut) before step
// n (the last run finishes, and with a power cut is cut after its end) and calls check(). With a choice,
// only the points it takes. Returns the number of steps.
int WalkKillPoints(const std::function<void()>& prepare, const std::function<void()>& work,
                   const std::function<void(const KillPointInfo&)>& check, const KillPointChoice& choice = {},
                   Cut cut = Cut::Kill);

// Whether every kill point is to be tried: VORKA_EVERY_KILL_POINT is set (scripts/crashtest does).
bool EveryKillPoint();

// A sample of at most `most` kill points that stays the same from run to run, spread evenly over the walk:
// first the steps where a whole change becomes visible (a change of the file layer other than a copy's
// blocks, a commit of the business database, the deletion of a super-journal, where two files commit as
// one), then SQLite's writes, syncs, truncates and journal deletions, the other statements and the
// blocks of copies. For a power cut only the first and the syncs, since just before a sync the most is not
// yet on the disk. A kill's sample also takes, beyond `most`, every point between two writes that only make
// sense together: right after each commit (a super-journal's deletion, the deletion of the journal of a
// file committed alone, the business database's COMMIT or a change outside a transaction), and before the
// last block of each copy of more than one block. Every point when EveryKillPoint().
KillPointChoice SampleOfKillPoints(int most, Cut cut = Cut::Kill);

// A line for the walk's report: "[kill points] <what>: <tried> of <points> kill points tried, none lost or
// doubled", and with told (0 or more) ", <told> of them after the person was told it was stored"; for a
// power cut "[cut points] <what> (<what was lost>): <tried> of <points> cut points tried, ...".
void ReportKillPoints(const std::string& what, int tried, int points, int told = -1, Cut cut = Cut::Kill);

// Runs work in a child that is not killed and reports its test failures (and an exception it raised) as
// failures of the running test: a check that acts in the programs after a kill (the person's restart)
// leaves the parent's forms, files and connections as they were, whatever it finds.
void RunInChild(const std::function<void()>& work);

// A child that runs `child` with the write end of a pipe and then ends at once (no test teardown, no folder
// removal); the parent gets its pid and the read end (-1 after a failure, which is reported).
int ForkReporting(const std::function<void(int report)>& child, int& report);
// Everything the child wrote, then its wait status.
int CollectChild(int pid, int report, std::string& written);
// Writes all of s to the descriptor.
void WriteAll(int fd, const std::string& s);

// One step of a walk: counted, and when it is the step asked for the child dies here (or, in a ChildRun,
// runs its atStep). Does nothing outside a walk's child.
void KillPoint(const std::string& name);

}  // namespace testsupport
