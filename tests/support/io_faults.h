#pragma once
// A disk that refuses one call, the way SQLite's own tests fail the Nth call of its file layer: the Nth
// write, sync, rename, open (a folder's making too), read or deletion (a whole tree's removal one name at a
// time) of the file layer (platform/files, through files::faultHook)
// and of the walks' SQLite file layer (the counting VFS), counted together in the order the program makes
// them, fails with ENOSPC or EIO, that one call alone or every call of its kind from then on. SQLite's own
// calls are all of those its unix file layer makes: the journals' and the super-journal's writes, syncs and
// deletions, and inside them the opening and the sync of the folder (after a journal's first sync, and
// after a deletion with the folder synced, as "synchronous = extra" commits), each counted on a name of its
// own ("Vorka (after deleting dbvorka1-mj1A2B3C9D4)"). SQLite is answered as its unix file layer answers:
// SQLITE_FULL for a full disk, SQLITE_IOERR_* otherwise, SQLITE_CANTOPEN for an open; a folder it cannot
// open or sync after a journal's first sync is passed over, as is one it cannot open after a deletion,
// and one it cannot sync after a deletion fails the deletion (SQLITE_IOERR_DIR_FSYNC) with the name gone.
//
// A fault walk runs a store once for each N, from 1 until a run in which the fault never fires, each in a
// child process that the disk refuses at its Nth call and that then ends as the program goes on; the
// parent looks at what the files hold and what the person was shown.
#include <functional>
#include <string>
#include <vector>

#include "platform/files/change_hook.h"

namespace testsupport {

struct Fault {
    files::IoCall call;
    int error;        // ENOSPC or EIO
    bool persistent;  // the Nth call and every one of its kind after it, not the Nth alone
    bool operator==(const Fault&) const = default;
};
// "write ENOSPC once", "sync EIO from then on".
std::string Describe(const Fault& f);
// Every fault: each call with each error, once and from then on.
std::vector<Fault> EveryFault();

// In this process, from now on: the nth call of the fault's kind fails (n from 1; 0 only counts).
void ArmFault(const Fault& f, int n);
void DisarmFault();
// What the file layer and the counting VFS ask before each call: the errno to fail with, or 0.
int FaultFor(files::IoCall call, const std::string& path);

// A call the work made: its kind and its file.
struct FaultCall {
    files::IoCall call;
    std::string path;
};

struct FaultRun {
    bool fired = false;  // the nth call came, and failed
    int calls = 0;       // calls of the fault's kind the work made
    bool ended = true;   // the child ended as the program went on, not by a signal or an exception's abort
    std::string how;     // otherwise: how it ended
    std::string path;    // the file of the call that failed first
    std::vector<FaultCall> every;  // with the fault not armed (n = 0): every call of every kind, in order
};
// Work run in a child with the fault armed at n.
FaultRun RunWithFault(const Fault& f, int n, const std::function<void()>& work);

struct FaultPointInfo {
    Fault fault;
    int n = 0;
    FaultRun run;
};

// Which n to try (the calls of `kind`, from 1), from every call a run without the fault made, in order.
using FaultPointChoice = std::function<std::vector<int>(files::IoCall kind, const std::vector<FaultCall>& every)>;

// prepare(), work with the nth call of the fault's kind failing (in a child), check(), for n = 1, 2, ...
// until the run in which the fault did not fire (checked too). With a choice, only the n it takes and
// then the first past the calls counted, none when it takes none; the calls it chooses from are those of
// a run of the work without the fault, `counted` when given (FaultRun::every), else counted here.
// Returns how many runs were checked.
int WalkFaults(const std::function<void()>& prepare, const std::function<void()>& work,
               const std::function<void(const FaultPointInfo&)>& check, const Fault& f,
               const FaultPointChoice& choice = {}, const std::vector<FaultCall>* counted = nullptr);
// A call named by its file: the `occurrence`th call of the fault's kind on a file of that name (from 1),
// or whose name matches it as a mask ("Vorka (after deleting *-mj*)"); with `after`, counted from the
// first call on a file of that name.
struct CallOn {
    std::string file;
    int occurrence = 1;
    std::string after = {};
};
// At most `most` n spread evenly over the calls, the calls named, and the ends of the commits
// (CommitEnds); every n when EveryKillPoint() (scripts/crashtest).
FaultPointChoice SampleOfFaultPoints(int most, const std::vector<CallOn>& named = {});

// The calls of `kind` (numbered from 1) at which a fault leaves a commit of an SQLite file to be judged by
// what the files hold: of each commit of a file whose journal is synced (as every durable connection's
// is), the last write and the sync of the database file, the last write and sync of its journal and of
// the super-journal before them, and the sync of the folder as the file whose deletion commits (the
// super-journal of two files, the journal of one) is deleted. Failed there, once or from then on, a commit
// has written the file in part with a journal left to roll it back at the next open, or is made with
// only the sync of its deletion refused.
std::vector<int> CommitEnds(files::IoCall kind, const std::vector<FaultCall>& every);

// prepare(), then work run once to count its calls, prepare() again and work with the fault at the call
// named (each in a child): that run; one that never fired when no such call came.
FaultRun RunWithFaultOn(const Fault& f, const CallOn& on, const std::function<void()>& prepare,
                        const std::function<void()>& work);

// "[fault points] <what> (<fault>): <tried> fault points tried, each stored and said so or not stored and
// said why".
void ReportFaultPoints(const std::string& what, const Fault& f, int tried);

}  // namespace testsupport
