#include "tests/support/kill_walk.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/files/change_hook.h"
#include "platform/mysql/mysql.h"
#include "tests/support/io_faults.h"
#include "tests/support/power_cut.h"

namespace testsupport {

namespace {

// The walk's state in the child; the parent never arms it.
struct Walk {
    bool armed = false;
    int target = 0;  // 0: count only
    int count = 0;
    std::vector<std::string> names;
    std::function<void()> atStep;  // at the target step: by default the child dies there
};
Walk walk;

// --- A VFS that counts the file work of the default one -------------------------------------------------

sqlite3_vfs* real = nullptr;

struct WalkFile {
    sqlite3_file base;
    const char* name;
    bool syncFolder;  // the first sync of a journal just made syncs its folder too
    sqlite3_file* inner;
};

sqlite3_file* In(sqlite3_file* f) { return reinterpret_cast<WalkFile*>(f)->inner; }

std::string Base(const char* path) {
    if (!path) return "(temporary)";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::string NameOf(sqlite3_file* f) { return Base(reinterpret_cast<WalkFile*>(f)->name); }

std::string FolderOfPath(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return !slash ? std::string(".") : slash == path ? std::string("/") : std::string(path, slash);
}

// What a power cut may undo is told to the model of a power-cut walk (the file layer's observer).
files::DiskObserver* Observer(sqlite3_file* f) {
    return reinterpret_cast<WalkFile*>(f)->name ? files::diskObserver : nullptr;
}

int Close(sqlite3_file* f) { return In(f)->pMethods->xClose(In(f)); }
// A path for the fault plan: a temporary file has none.
std::string PathOf(sqlite3_file* f) {
    const char* name = reinterpret_cast<WalkFile*>(f)->name;
    return name ? name : "";
}
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    if (FaultFor(files::IoCall::Read, PathOf(f)) != 0) return SQLITE_IOERR_READ;
    return In(f)->pMethods->xRead(In(f), buf, amount, offset);
}
int Write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    KillPoint("write " + NameOf(f) + " at " + std::to_string(offset));
    // As SQLite's unix file layer answers a full disk and a failed write.
    if (const int e = FaultFor(files::IoCall::Write, PathOf(f))) return e == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    if (files::DiskObserver* o = Observer(f))
        o->Writing(reinterpret_cast<WalkFile*>(f)->name, offset,
                   std::string_view(static_cast<const char*>(buf), static_cast<size_t>(amount)));
    return In(f)->pMethods->xWrite(In(f), buf, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    KillPoint("truncate " + NameOf(f) + " to " + std::to_string(size));
    // A truncation changes the file's bytes: it fails as a write does.
    if (FaultFor(files::IoCall::Write, PathOf(f)) != 0) return SQLITE_IOERR_TRUNCATE;
    if (files::DiskObserver* o = Observer(f)) o->Truncating(reinterpret_cast<WalkFile*>(f)->name, size);
    return In(f)->pMethods->xTruncate(In(f), size);
}
// The folder's opening and sync that SQLite's unix file layer makes after a journal's first sync and
// after a deletion it is asked to sync, each a call of the fault plan on a name of its own: "Vorka (after
// deleting dbvorka1-mj1A2B3C9D4)".
std::string FolderCall(const char* path, const char* after) {
    return FolderOfPath(path) + " (" + after + " " + Base(path) + ")";
}

// A sync is a step but is not made: the writes of a killed process stay in the system's cache all the
// same, and what a power cut keeps is worked out by the model, which hears of the sync; a real one
// would add only time.
int Sync(sqlite3_file* f, int) {
    KillPoint("sync " + NameOf(f));
    if (FaultFor(files::IoCall::Sync, PathOf(f)) != 0) return SQLITE_IOERR_FSYNC;
    auto* w = reinterpret_cast<WalkFile*>(f);
    if (files::DiskObserver* o = Observer(f)) o->Synced(w->name);
    // The unix file layer passes over a folder it cannot open or sync here; it tries only once.
    if (w->syncFolder) {
        const std::string folder = FolderCall(w->name, "after syncing");
        if (FaultFor(files::IoCall::Open, folder) == 0 && FaultFor(files::IoCall::Sync, folder) == 0 &&
            files::diskObserver)
            files::diskObserver->FolderSynced(FolderOfPath(w->name));
    }
    w->syncFolder = false;
    return SQLITE_OK;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return In(f)->pMethods->xFileSize(In(f), size); }
int Lock(sqlite3_file* f, int level) { return In(f)->pMethods->xLock(In(f), level); }
int Unlock(sqlite3_file* f, int level) { return In(f)->pMethods->xUnlock(In(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return In(f)->pMethods->xCheckReservedLock(In(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return In(f)->pMethods->xFileControl(In(f), op, arg); }
int SectorSize(sqlite3_file* f) { return In(f)->pMethods->xSectorSize(In(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return In(f)->pMethods->xDeviceCharacteristics(In(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return In(f)->pMethods->xShmMap(In(f), region, size, extend, p);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return In(f)->pMethods->xShmLock(In(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { In(f)->pMethods->xShmBarrier(In(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return In(f)->pMethods->xShmUnmap(In(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** p) {
    return In(f)->pMethods->xFetch(In(f), offset, amount, p);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return In(f)->pMethods->xUnfetch(In(f), offset, p); }

const sqlite3_io_methods kMethods = {3,           Close,     Read,        Write,  Truncate,   Sync,
                                     FileSize,    Lock,      Unlock,      CheckReservedLock, FileControl,
                                     SectorSize,  DeviceCharacteristics, ShmMap, ShmLock,   ShmBarrier,
                                     ShmUnmap,    Fetch,     Unfetch};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* w = reinterpret_cast<WalkFile*>(f);
    w->name = name;
    w->inner = reinterpret_cast<sqlite3_file*>(w + 1);
    if (FaultFor(files::IoCall::Open, name ? name : "") != 0) {
        f->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    const bool create = name && (flags & SQLITE_OPEN_CREATE);
    const bool existed = create && ::access(name, F_OK) == 0;
    // As SQLite's unix VFS does: a journal opened to be made has its folder synced with its first sync,
    // so that the name is on the disk before the commit relies on it.
    w->syncFolder = create && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL));
    const int rc = real->xOpen(real, name, w->inner, flags, outFlags);
    // xClose is called whenever pMethods is set, also after a failed open.
    f->pMethods = w->inner->pMethods ? &kMethods : nullptr;
    if (rc == SQLITE_OK && create && !existed && files::diskObserver) files::diskObserver->Created(name);
    return rc;
}
// The deletion of a journal with its folder synced after it when SQLite asks (dirSync: the commit of
// "synchronous = extra", the deletion of a super-journal); the folder sync is not made, as no file sync.
// As the unix file layer answers: a deletion refused leaves the file; a folder that cannot be opened is not
// synced, and that is no failure; a folder sync refused fails the deletion made.
int Delete(sqlite3_vfs*, const char* name, int dirSync) {
    KillPoint("delete " + Base(name));
    if (FaultFor(files::IoCall::Delete, name ? name : "") != 0) return SQLITE_IOERR_DELETE;
    if (files::diskObserver) files::diskObserver->Removing(name);
    const int rc = real->xDelete(real, name, 0);
    if (rc != SQLITE_OK || !(dirSync & 1)) return rc;
    const std::string folder = FolderCall(name, "after deleting");
    if (FaultFor(files::IoCall::Open, folder) != 0) return SQLITE_OK;
    if (FaultFor(files::IoCall::Sync, folder) != 0) return SQLITE_IOERR_DIR_FSYNC;
    if (files::diskObserver) files::diskObserver->FolderSynced(FolderOfPath(name));
    return SQLITE_OK;
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { real->xDlError(real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return real->xDlSym(real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { real->xDlClose(real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int SleepFor(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int CurrentTime(sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return real->xCurrentTimeInt64(real, t); }

sqlite3_vfs vfs;

}  // namespace

// Makes the counting VFS the default for every connection opened from now on (once per process).
void UseCountingVfs() {
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    vfs = sqlite3_vfs{};
    vfs.iVersion = 2;
    vfs.szOsFile = static_cast<int>(sizeof(WalkFile)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = "killwalk";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = SleepFor;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&vfs, 1);
}

namespace {

// --- The file layer's changes and the business database's write statements --------------------------------

// "copy /tmp/x/desktop/Vorka/giden/dbvorka1 -> /tmp/x/terminal/Vorka/dbvorka": the last two parts of
// each path are enough to tell the files apart.
std::string ShortPaths(const std::string& paths) {
    std::string out;
    size_t b = 0;
    for (;;) {
        const size_t arrow = paths.find(" -> ", b);
        const std::string p = paths.substr(b, arrow == std::string::npos ? std::string::npos : arrow - b);
        const size_t last = p.rfind('/');
        const size_t cut = last == std::string::npos || last == 0 ? std::string::npos : p.rfind('/', last - 1);
        out += cut == std::string::npos ? p : p.substr(cut + 1);
        if (arrow == std::string::npos) return out;
        out += " -> ";
        b = arrow + 4;
    }
}

void FileChange(const char* what, const std::string& paths) {
    KillPoint(std::string("file ") + what + " " + ShortPaths(paths));
}

// A statement that may write: anything but a query of rows.
void Statement(const std::string& sql) {
    const size_t b = sql.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return;
    std::string verb = sql.substr(b, 8);
    for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (verb.rfind("SELECT", 0) == 0 || verb.rfind("SHOW", 0) == 0 || verb.rfind("CHECKSUM", 0) == 0) return;
    std::string s = sql.substr(b, 70);
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    KillPoint("mysql " + s);
}

}  // namespace

void WriteAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

int ForkReporting(const std::function<void(int report)>& child, int& report) {
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "no pipe for the child";
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        ::close(out[0]);
        ::close(out[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(out[0]);
        child(out[1]);
        ::_exit(0);
    }
    ::close(out[1]);
    report = out[0];
    return pid;
}

int CollectChild(int pid, int report, std::string& written) {
    char buf[4096];
    for (;;) {
        const ssize_t got = ::read(report, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        written.append(buf, static_cast<size_t>(got));
    }
    ::close(report);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void KillPoint(const std::string& name) {
    if (!walk.armed) return;
    ++walk.count;
    walk.names.push_back(name);
    if (walk.count == walk.target) walk.atStep();
}

ChildRun::ChildRun(int n, const std::function<void()>& work, const std::function<void()>& atStep)
    : ChildRun(n, work, atStep, {}) {}

ChildRun::ChildRun(int n, const std::function<void()>& work, const std::function<void()>& atStep,
                   const std::function<void()>& atEnd)
    : n_(n) {
    pid_ = ForkReporting(
        [&](int report) {
            UseCountingVfs();
            files::changeHook = FileChange;
            mysql::SetStatementObserver(Statement);
            walk = Walk{true, n, 0, {}, atStep};
            try {
                work();
            } catch (...) {
            }
            walk.armed = false;
            if (atEnd) atEnd();
            std::string names;
            for (const std::string& s : walk.names) names += s + "\n";
            WriteAll(report, names);
        },
        report_);
}

ChildRun::~ChildRun() {
    if (pid_ > 0) Wait();
}

KilledRun ChildRun::Wait() {
    KilledRun run;
    if (pid_ <= 0) return run;
    std::string report;
    const int status = CollectChild(pid_, report_, report);
    pid_ = -1;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        run.killed = true;
        run.steps = n_;
        return run;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ADD_FAILURE() << "the child ended with status " << status;
    for (size_t b = 0, e; (e = report.find('\n', b)) != std::string::npos; b = e + 1)
        run.names.push_back(report.substr(b, e - b));
    run.steps = static_cast<int>(run.names.size());
    return run;
}

KilledRun RunKilledAt(int n, const std::function<void()>& work) { return RunCutAt(n, work, Cut::Kill); }

namespace {

bool withoutSyncs = false;

const char* CutName(Cut cut) {
    switch (cut) {
        case Cut::Kill: return "killed";
        case Cut::LoseAll: return "power cut, every write not synced lost,";
        case Cut::LoseSome: return "power cut, some writes not synced lost,";
    }
    return "";
}

unsigned SeedOf(int n) {
    const char* v = std::getenv("VORKA_CUT_SEED");
    return static_cast<unsigned>((v && *v ? std::strtoul(v, nullptr, 10) : 20u) * 7919u + static_cast<unsigned>(n));
}

}  // namespace

void CutAsIfNothingSynced(bool on) { withoutSyncs = on; }

KilledRun RunCutAt(int n, const std::function<void()>& work, Cut cut) {
    if (cut == Cut::Kill) return ChildRun(n, work, [] { ::kill(::getpid(), SIGKILL); }).Wait();
    const powercut::Loss loss = cut == Cut::LoseAll ? powercut::Loss::All : powercut::Loss::Some;
    // The run that finishes is cut too, right after its end: what it was told is done must be on the disk.
    return ChildRun(
               n,
               [&] {
                   powercut::Listen(withoutSyncs);
                   work();
               },
               [&] {
                   powercut::Cut(loss, SeedOf(n));
                   ::kill(::getpid(), SIGKILL);
               },
               [&] { powercut::Cut(loss, SeedOf(n)); })
        .Wait();
}

int WalkKillPoints(const std::function<void()>& prepare, const std::function<void()>& work,
                   const std::function<void(const KillPointInfo&)>& check, const KillPointChoice& choice, Cut cut) {
    prepare();
    const KilledRun all = RunKilledAt(0, work);
    // The steps one by one, for looking at a walk: VORKA_KILL_POINT_NAMES=1.
    if (const char* v = std::getenv("VORKA_KILL_POINT_NAMES"); v && *v)
        for (size_t i = 0; i < all.names.size(); ++i) std::printf("  step %zu: %s\n", i + 1, all.names[i].c_str());
    std::vector<int> chosen;
    if (choice) chosen = choice(all.names);
    for (int n = 1; n <= all.steps + 1; ++n) {
        const bool last = n > all.steps;
        if (!last && choice && std::find(chosen.begin(), chosen.end(), n) == chosen.end()) continue;
        prepare();
        const KilledRun run = RunCutAt(last ? 0 : n, work, cut);
        KillPointInfo info{n, run.killed, last ? "finished" : all.names[static_cast<size_t>(n - 1)], cut};
        if (!last && !run.killed)
            ADD_FAILURE() << "step " << n << " (" << info.name << ") never came: the work took " << run.steps
                          << " steps this time";
        try {
            check(info);
        } catch (const std::exception& e) {
            ADD_FAILURE() << CutName(cut) << " before step " << n << " (" << info.name << "): the check raised "
                          << e.what();
        }
    }
    return all.steps;
}

void RunInChild(const std::function<void()>& work) {
    int report = -1;
    const pid_t pid = ForkReporting(
        [&](int out) {
            std::string failures;
            {
                ::testing::TestPartResultArray results;
                ::testing::ScopedFakeTestPartResultReporter intercept(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
                try {
                    work();
                } catch (const std::exception& e) {
                    failures += std::string("raised: ") + e.what() + '\0';
                } catch (...) {
                    failures += std::string("raised an exception") + '\0';
                }
                for (int i = 0; i < results.size(); ++i) {
                    const ::testing::TestPartResult& r = results.GetTestPartResult(i);
                    if (!r.failed()) continue;
                    failures += std::string(r.file_name() ? r.file_name() : "") + ":" +
                                std::to_string(r.line_number()) + ": " + r.message() + '\0';
                }
            }
            WriteAll(out, failures);
        },
        report);
    if (pid < 0) return;
    std::string failures;
    const int status = CollectChild(pid, report, failures);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ADD_FAILURE() << "the child ended with status " << status;
    for (size_t b = 0, e; (e = failures.find('\0', b)) != std::string::npos; b = e + 1)
        ADD_FAILURE() << failures.substr(b, e - b);
}

bool EveryKillPoint() {
    const char* v = std::getenv("VORKA_EVERY_KILL_POINT");
    return v && *v && std::string(v) != "0";
}

namespace {

// `count` of the numbers, evenly apart, the first and the last among them.
std::vector<int> Spread(const std::vector<int>& from, size_t count) {
    if (from.size() <= count) return from;
    std::vector<int> out;
    for (size_t i = 0; i < count; ++i)
        out.push_back(from[count == 1 ? 0 : i * (from.size() - 1) / (count - 1)]);
    return out;
}

}  // namespace

namespace {

// The points between two writes that only make sense together, of a walk's steps (numbered from 1): right
// after each commit, where a change made of two commits would be half made (the deletion of a super-journal
// or of the journal of a file committed alone, the business database's COMMIT or a change it makes outside
// a transaction), and before the last block of each copy of more than one, where a file written in place
// would be cut short.
std::vector<int> Between(const std::vector<std::string>& names) {
    std::vector<int> out;
    bool inTransaction = false;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const auto is = [](const std::string& n, const char* p) { return n.rfind(p, 0) == 0; };
        const bool deletion = is(name, "delete ");
        const bool superJournal = deletion && name.find("-mj") != std::string::npos;
        const bool alone = deletion && name.size() > 8 && name.compare(name.size() - 8, 8, "-journal") == 0 &&
                           (i == 0 || !is(names[i - 1], "delete "));
        bool serverCommit = false;
        if (is(name, "mysql START TRANSACTION") || is(name, "mysql BEGIN")) {
            inTransaction = true;
        } else if (name == "mysql COMMIT" || name == "mysql ROLLBACK") {
            serverCommit = name == "mysql COMMIT";
            inTransaction = false;
        } else if (is(name, "mysql ") && !is(name, "mysql Do ")) {
            serverCommit = !inTransaction;
        }
        if ((superJournal || alone || serverCommit) && i + 1 < names.size()) out.push_back(static_cast<int>(i) + 2);
        const bool block = is(name, "file copy block ");
        if (block && i > 0 && names[i - 1] == name && (i + 1 == names.size() || names[i + 1] != name))
            out.push_back(static_cast<int>(i) + 1);
    }
    return out;
}

}  // namespace

KillPointChoice SampleOfKillPoints(int most, Cut cut) {
    if (EveryKillPoint()) return {};
    return [most, cut](const std::vector<std::string>& names) {
        std::vector<int> key, other;
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
            const bool sync = starts("sync ") || starts("file sync");
            const bool whole = (starts("file ") && !starts("file copy block") && !sync) || name == "mysql COMMIT" ||
                               (starts("delete ") && name.find("-mj") != std::string::npos);
            // A power cut loses most just before a sync: everything since the last one.
            (whole || (sync && cut != Cut::Kill) ? key : other).push_back(static_cast<int>(i) + 1);
        }
        const size_t budget = static_cast<size_t>(std::max(most, 1));
        // Two thirds of the budget for the whole changes, more when there are few other steps; for a power
        // cut all of it for those and the syncs, while there are enough of them.
        const size_t keys = cut != Cut::Kill
                                ? budget
                                : std::max<size_t>(budget * 2 / 3, budget - std::min(budget, other.size()));
        std::vector<int> chosen = Spread(key, keys);
        for (int n : Spread(other, budget - std::min(budget, chosen.size()))) chosen.push_back(n);
        // A kill keeps every write made so far: the points between two writes are tried beside the budget.
        if (cut == Cut::Kill)
            for (int n : Between(names)) chosen.push_back(n);
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        return chosen;
    };
}

void ReportKillPoints(const std::string& what, int tried, int points, int told, Cut cut) {
    const std::string after =
        told < 0 ? "" : ", " + std::to_string(told) + " of them after the person was told it was stored";
    if (cut == Cut::Kill)
        std::printf("[kill points] %s: %d of %d kill points tried, none lost or doubled%s\n", what.c_str(), tried,
                    points, after.c_str());
    else
        std::printf("[cut points] %s (%s): %d of %d cut points tried, none lost or doubled%s\n", what.c_str(),
                    cut == Cut::LoseAll ? "all not synced lost" : "some not synced lost", tried, points, after.c_str());
    std::fflush(stdout);
}

}  // namespace testsupport
