// The day with the real syncs on and SQLite on its own file layer, every call that makes a file lasting
// recorded by the shim in front of the C library (sync_trace_shim.cpp), the programs the office starts
// (the copy tool) included. Held against the trace: at each moment the person is told that something is
// kept (a message, the list back after "EVET"), or a copy tool is started on a file, what it names is
// on the disk: its bytes synced after their last write, then each change of its name synced in its
// folder, and the folders on the way named lasting in theirs; a two-file store wrote a super-journal, so
// that both files commit as one; and no rename ever gave a name to bytes not yet synced.
//
// At each of SQLite's commits of the day files, the journal (and the super-journal, for two files) is on
// the disk before the database file is written, and the deletion that commits is synced in its folder.
//
// The same day with a sync taken away must fail those checks: the file layer's fsync of a file, its
// fsync of a folder, the day files run with "synchronous = full" instead of "extra" (the journal's
// deletion, which commits a file alone, then not synced in its folder), or SQLite's syncs of the journals
// or of the super-journal made no-ops.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/change_hook.h"
#include "platform/ui/application.h"
#include "tests/durable/sync_trace.h"
#include "tests/support/temp_dir.h"
#include "tests/wholeday/day.h"

namespace {

namespace fs = std::filesystem;
using synctrace::Event;

// Before main: the process runs again with the shim loaded when it is not.
const bool preloaded = (synctrace::Preload(VORKA_SYNC_TRACE_SHIM), true);

// Every message box shown is marked in the trace as it is shown, then answered by the host behind.
class MarkedMessages : public ui::MessageHost {
public:
    MarkedMessages() : inner_(&ui::Application::GetMessageHost()) { ui::Application::SetMessageHost(this); }
    ~MarkedMessages() override { ui::Application::SetMessageHost(inner_); }
    ui::Answer Show(const ui::Message& m) override {
        synctrace::Mark("said " + m.text);
        return inner_->Show(m);
    }

private:
    ui::MessageHost* inner_;
};

// The sync a control takes away (VORKA_SYNC_TRACE_SKIP), as a bit of Kept::breaks.
enum Control : unsigned { None = 0, Fsync = 1, Folder = 2, Full = 4, Journal = 8, Super = 16 };
const char* SkipOf(Control c) {
    switch (c) {
        case Fsync: return "fsync";
        case Folder: return "folder";
        case Full: return "full";
        case Journal: return "journal";
        case Super: return "super";
        case None: break;
    }
    return "";
}
// The controls that break SQLite's commits of the day files: the journals' syncs, the super-journal's, and
// the folder's after the deletion that commits one file alone ("full").
constexpr unsigned kBreaksCommits = Full | Journal | Super;

struct Names {
    const char* folder;  // under the test's root: "terminal/Vorka"
    const char* prefix;  // the names in it that begin so ("" for all)
    bool below = false;  // and every folder under it
};

// A durable write of the day: in the step, at each mark that holds `at`, what must be on the disk.
struct Kept {
    const char* step;
    const char* what;
    const char* at;
    std::vector<Names> names;
    bool twoFiles;    // a super-journal made since the mark before
    unsigned breaks;  // the controls that must make it fail
};

const std::vector<Kept>& DurableWrites() {
    static const Names har{"terminal/Vorka", "har.txt"}, yaz{"terminal/Vorka", "Yaz.txt"};
    static const Names master{"terminal/Vorka", "dbvorka"}, trans{"terminal/Vorka", "dbhar1"};
    static const Names yedek{"terminal/Yedek", "", true};
    static const std::vector<Kept> kept = {
        {"SetUpTerminal", "har.txt and Yaz.txt", "end SetUpTerminal", {har, yaz}, false, Fsync | Folder},
        {"ExportMasterData", "the master-data file before the copy takes it",
         "start Cecopy|C:\\Vorka\\giden\\dbvorka1", {{"desktop/Vorka/giden", "dbvorka1"}}, false, Fsync | Folder},
        {"ExportMasterData", "the salesman list before the copy takes it", "start Cecopy|C:\\Vorka\\giden\\Plas.txt",
         {{"desktop/Vorka/giden", "Plas.txt"}}, false, Fsync | Folder},
        {"ExportMasterData", "the copies on the terminal", "end ExportMasterData",
         {{"terminal/Vorka", "dbvorka"}, {"terminal/Vorka", "Plas.txt"}}, false, Fsync | Folder},
        {"ExportVehicleStock", "the stock list before the copy takes it", "start Cecopy|\\Vorka\\giden\\Depo.Txt",
         {{"desktop/Vorka/giden", "Depo.Txt"}}, false, Fsync | Folder},
        {"StartOfDay", "the take-over and the stock import", "NOLU DEPO BILGILERI AKTARILDI", {master, trans}, false,
         Folder | Full},
        {"StartOfDay", "the stock list put aside and the backups", "end StartOfDay",
         {{"terminal/Vorka", "Depo"}, yedek}, false, Fsync | Folder},
        {"NewCustomer", "a new customer in both files", "said Kay\xfdt yap\xfdld\xfd", {master, trans}, true, Full},
        {"Invoice", "the invoice's print file", "said \\Vorka\\62.txt", {{"terminal/Vorka", "62.txt"}}, false,
         Fsync | Folder},
        {"Invoice", "a document in both files", "told document", {master, trans}, true, Full},
        {"Invoice", "the send file and the exit backup", "end Invoice", {{"terminal/Vorka", "db1.txt"}, yedek}, false,
         Fsync | Folder},
        {"TakeOver", "the take-over of new master data", "end TakeOver", {master, trans}, false, Folder},
        {"Request", "a request in both files", "told request", {master, trans}, true, Full},
        {"Collect", "a collection's receipt file", "said \\Vorka\\TAHFIS62.txt", {{"terminal/Vorka", "TAHFIS62.txt"}},
         false, Fsync | Folder},
        {"Collect", "a collection in both files", "told collection", {master, trans}, true, Full},
        {"ReviewAndPost", "the copy back and its backups", "Terminalinden  Bilgiler",
         {{"desktop/Vorka/gelen", "", true}}, false, Fsync | Folder},
        {"NewDay", "the new day", "HAREKET  DOSYASI", {master, trans, yedek}, false, Fsync | Folder},
    };
    return kept;
}

// A file the test changes, on the disk at once: the trace then holds no write of the test's own unsynced.
void WriteSynced(const fs::path& file, const std::string& bytes) {
    testsupport::WriteBytes(file, bytes);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ::fsync(fd);
    ::close(fd);
}

class SyncTrace : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(preloaded && synctrace::Loaded()) << "the shim " << VORKA_SYNC_TRACE_SHIM << " is not loaded";
        // The syncs reach the disk, and SQLite works on its own file layer, not the walks' counting one.
        files::syncsReachTheDisk = true;
        sqlite3_vfs_register(sqlite3_vfs_find("unix"), 1);
    }
    void TearDown() override {
        files::syncsReachTheDisk = false;
        sqlite3_vfs_register(sqlite3_vfs_find("killwalk"), 1);
        ::unsetenv("VORKA_SYNC_TRACE_SKIP");
    }

    // The long day traced, with the control's sync taken away; its trace, and the root the paths lie in.
    void RunDay(Control control) {
        if (control != None) ::setenv("VORKA_SYNC_TRACE_SKIP", SkipOf(control), 1);
        const fs::path file = traces_ / "trace";
        wholeday::Day day;
        root_ = fs::weakly_canonical(day.sides.Desktop().parent_path());
        MarkedMessages marked;
        day.onTold = [](const std::string& what) { synctrace::Mark("told " + what); };
        synctrace::Begin(file, root_);
        for (const wholeday::Step& s : wholeday::LongDay()) {
            // More was loaded on the vehicle than the office's list says: the stock import writes.
            if (std::string(s.name) == "StartOfDay") {
                std::string list = testsupport::ReadBytes(day.OnTerminal("Vorka/Depo.Txt"));
                const size_t at = list.find("P004   *   0,0000");
                ASSERT_NE(at, std::string::npos);
                list.replace(at, 17, "P004   *   7,0000");
                WriteSynced(day.OnTerminal("Vorka/Depo.Txt"), list);
            }
            synctrace::Mark(std::string("begin ") + s.name);
            s.run(day);
            synctrace::Mark(std::string("end ") + s.name);
            ASSERT_FALSE(HasFatalFailure()) << s.name;
        }
        synctrace::End();
        trace_ = synctrace::Read(file);
    }

    // What of each durable write was not on the disk at its marks, by the write's index in DurableWrites.
    std::vector<std::vector<std::string>> Check() {
        std::vector<std::vector<std::string>> problems(DurableWrites().size());
        for (size_t k = 0; k < DurableWrites().size(); ++k) {
            const Kept& w = DurableWrites()[k];
            bool inStep = false;
            int marks = 0;
            size_t lastMark = 0;
            for (size_t i = 0; i < trace_.size(); ++i) {
                const Event& e = trace_[i];
                if (e.what != "mark" && e.what != "start") continue;
                const std::string mark = e.what == "start" ? "start " + e.path : e.path;
                if (mark == std::string("begin ") + w.step) inStep = true;
                const bool here = inStep && mark.find(w.at) != std::string::npos;
                if (here) {
                    ++marks;
                    for (const Names& n : w.names)
                        for (const std::string& p : synctrace::NotLasting(trace_, i, (root_ / n.folder).string(), n.prefix, n.below))
                            problems[k].push_back(mark + ": " + p);
                    if (w.twoFiles && !SuperJournalBetween(lastMark, i))
                        problems[k].push_back(mark + ": no super-journal since the mark before: not one commit of both");
                }
                if (mark == std::string("end ") + w.step) inStep = false;
                if (e.what == "mark") lastMark = i;
            }
            EXPECT_GT(marks, 0) << w.what << ": no mark \"" << w.at << "\" in " << w.step;
        }
        return problems;
    }

    bool SuperJournalBetween(size_t from, size_t to) const {
        for (size_t i = from; i < to; ++i)
            if (trace_[i].what == "create" && trace_[i].path.find("-mj") != std::string::npos) return true;
        return false;
    }

    // The day with a sync taken away: every durable write the control breaks fails its check.
    void ExpectControlFails(Control control) {
        RunDay(control);
        const std::vector<std::vector<std::string>> problems = Check();
        bool renames = !synctrace::RenamesOfUnsyncedBytes(trace_).empty();
        for (size_t k = 0; k < DurableWrites().size(); ++k) {
            if (DurableWrites()[k].breaks & control) {
                EXPECT_FALSE(problems[k].empty()) << DurableWrites()[k].what << " passed without the " << SkipOf(control)
                                                  << " syncs";
            }
        }
        // The take-over renames the master-data file the copy tool brought: without the copy's fsync, before
        // its bytes are on the disk (SQLite's own syncs of the file come after).
        if (control == Fsync) {
            EXPECT_TRUE(renames) << "no rename of bytes not synced without the file layer's fsync";
        }
        if (control & kBreaksCommits) {
            EXPECT_FALSE(CommitsOutOfOrder().empty()) << "the commits passed without the " << SkipOf(control) << " syncs";
        }
    }

    std::vector<std::string> CommitsOutOfOrder() const {
        return synctrace::CommitsOutOfOrder(trace_, (root_ / "terminal/Vorka").string());
    }

    testsupport::TempDir traces_;
    fs::path root_;
    std::vector<Event> trace_;
};

TEST_F(SyncTrace, EveryDurableWriteIsOnTheDiskBeforeThePersonIsTold) {
    RunDay(None);
    const std::vector<std::vector<std::string>> problems = Check();
    for (size_t k = 0; k < problems.size(); ++k) {
        std::string all;
        for (const std::string& p : problems[k]) all += "\n  " + p;
        EXPECT_TRUE(problems[k].empty()) << DurableWrites()[k].step << ", " << DurableWrites()[k].what << ":" << all;
    }
    for (const std::string& r : synctrace::RenamesOfUnsyncedBytes(trace_)) ADD_FAILURE() << "renamed before synced: " << r;
    for (const std::string& c : CommitsOutOfOrder()) ADD_FAILURE() << "commit out of order: " << c;
    // The trace saw the work of both sides and of the copy tool.
    int copies = 0;
    for (const Event& e : trace_) copies += e.what == "start" && e.path.rfind("Cecopy", 0) == 0;
    EXPECT_GE(copies, 5);
}

TEST_F(SyncTrace, WithoutTheFileLayersFsyncTheChecksFail) { ExpectControlFails(Fsync); }
TEST_F(SyncTrace, WithoutTheFileLayersFolderSyncsTheChecksFail) { ExpectControlFails(Folder); }
TEST_F(SyncTrace, WithSynchronousFullTheChecksFail) { ExpectControlFails(Full); }
TEST_F(SyncTrace, WithoutTheJournalsSyncTheChecksFail) { ExpectControlFails(Journal); }
TEST_F(SyncTrace, WithoutTheSuperJournalsSyncTheChecksFail) { ExpectControlFails(Super); }

}  // namespace
