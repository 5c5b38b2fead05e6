#include "tests/durable/sync_trace.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace synctrace {

namespace fs = std::filesystem;

bool Loaded() { return ::dlsym(RTLD_DEFAULT, "vorka_sync_trace_loaded") != nullptr; }

void Preload(const char* shim) {
    if (Loaded() || std::getenv("VORKA_SYNC_TRACE_PRELOADED")) return;
    const char* old = std::getenv("LD_PRELOAD");
    const std::string preload = std::string(shim) + (old && *old ? ":" + std::string(old) : "");
    ::setenv("LD_PRELOAD", preload.c_str(), 1);
    ::setenv("VORKA_SYNC_TRACE_PRELOADED", "1", 1);  // once: a shim that does not load ends here
    const std::string args = testsupport::ReadBytes("/proc/self/cmdline");
    std::vector<std::string> parts;
    for (size_t b = 0, e; b < args.size(); b = e + 1) {
        e = args.find('\0', b);
        if (e == std::string::npos) e = args.size();
        parts.push_back(args.substr(b, e - b));
    }
    std::vector<char*> argv;
    for (std::string& p : parts) argv.push_back(p.data());
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
}

void Begin(const fs::path& trace, const fs::path& root) {
    ::setenv("VORKA_SYNC_TRACE", trace.c_str(), 1);
    ::setenv("VORKA_SYNC_TRACE_ROOT", fs::weakly_canonical(root).c_str(), 1);
}

void End() {
    ::unsetenv("VORKA_SYNC_TRACE");
    ::unsetenv("VORKA_SYNC_TRACE_ROOT");
}

void Mark(const std::string& text) {
    const char* file = std::getenv("VORKA_SYNC_TRACE");
    if (!file) return;
    std::string line = std::to_string(::getpid()) + " mark - ";
    for (char c : text) line += c == '\n' || c == '\r' ? ' ' : c;
    line += "\n";
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
    ::close(fd);
}

std::vector<Event> Read(const fs::path& trace) {
    std::vector<Event> events;
    std::istringstream in(testsupport::ReadBytes(trace));
    std::string line;
    while (std::getline(in, line)) {
        Event e;
        e.line = line;
        std::istringstream words(line);
        words >> e.pid >> e.what >> e.inode;
        std::getline(words >> std::ws, e.path);
        if (e.what == "rename") {  // two paths, neither with a blank in the tests' folders
            const size_t blank = e.path.find(' ');
            e.to = e.path.substr(blank + 1);
            e.path.resize(blank);
        }
        events.push_back(e);
    }
    return events;
}

namespace {

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

// The disk as the events so far leave it.
struct Replay {
    std::set<std::string> dirty;                                        // inodes with bytes not synced
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> pending;  // folder: name, change
    std::map<std::string, std::string> names;                           // path: inode, as made in the trace

    void Change(const std::string& path, const std::string& what) {
        pending[FolderOf(path)].push_back({NameOf(path), what});
    }

    // The name an open file had at the call (the shim reads it from the descriptor).
    void Named(const Event& e) {
        if (e.path.find(" (deleted)") == std::string::npos) names[e.path] = e.inode;
    }

    void Apply(const Event& e) {
        const std::string& w = e.what;
        if (w == "create") {
            dirty.erase(e.inode);
            names[e.path] = e.inode;
            Change(e.path, "made");
        } else if (w == "write" || w == "truncate" || w == "open-truncate") {
            dirty.insert(e.inode);
            Named(e);
        } else if (w == "fsync" || w == "fdatasync") {
            dirty.erase(e.inode);
        } else if (w == "open") {
            Named(e);
        } else if (w == "dirsync") {
            pending.erase(e.path);
        } else if (w == "rename") {
            Change(e.path, "renamed to " + NameOf(e.to));
            Change(e.to, "renamed from " + NameOf(e.path));
            names.erase(e.path);
            names[e.to] = e.inode;
        } else if (w == "unlink" || w == "rmdir") {
            Change(e.path, "removed");
            names.erase(e.path);
        } else if (w == "mkdir") {
            Change(e.path, "made");
        }
    }
};

bool Below(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

}  // namespace

std::vector<std::string> NotLasting(const std::vector<Event>& trace, size_t at, const std::string& folderIn,
                                    const std::string& prefix, bool below) {
    const std::string folder = fs::weakly_canonical(folderIn).string();
    Replay r;
    for (size_t i = 0; i < at && i < trace.size(); ++i) r.Apply(trace[i]);
    std::vector<std::string> out;
    auto wanted = [&](const std::string& dir, const std::string& name) {
        return below ? Below(dir, folder) : dir == folder && name.rfind(prefix, 0) == 0;
    };
    for (const auto& [dir, changes] : r.pending)
        for (const auto& [name, what] : changes)
            if (wanted(dir, name)) out.push_back(dir + "/" + name + " " + what + ", and its folder not synced after");
    for (const auto& [path, inode] : r.names)
        if (wanted(FolderOf(path), NameOf(path)) && r.dirty.count(inode))
            out.push_back(path + ": bytes written and not synced after");
    // The folders on the way, made in the trace, must be named lasting in their parents.
    for (fs::path p = folder; p.has_parent_path() && p != p.parent_path(); p = p.parent_path()) {
        const auto it = r.pending.find(p.parent_path().string());
        if (it == r.pending.end()) continue;
        for (const auto& [name, what] : it->second)
            if (name == p.filename().string()) out.push_back(p.string() + " " + what + ", and its parent not synced after");
    }
    return out;
}

namespace {

bool IsJournal(const std::string& path) {
    return path.size() > 8 && path.compare(path.size() - 8, 8, "-journal") == 0;
}
bool IsSuperJournal(const std::string& path) { return NameOf(path).find("-mj") != std::string::npos; }

// Whether the name made in the trace is still to be synced in its folder.
bool NameNotLasting(const Replay& r, const std::string& path) {
    const auto it = r.pending.find(FolderOf(path));
    if (it == r.pending.end()) return false;
    for (const auto& [name, what] : it->second)
        if (name == NameOf(path)) return true;
    return false;
}

}  // namespace

std::vector<std::string> CommitsOutOfOrder(const std::vector<Event>& trace, const std::string& folderIn) {
    const std::string folder = fs::weakly_canonical(folderIn).string();
    Replay r;
    std::vector<std::string> out;
    // Of each journal, the line it was made at; of each process, the line of its last super-journal deletion.
    std::map<std::string, size_t> journalMade;
    std::map<int, size_t> superDeleted;
    for (size_t i = 0; i < trace.size(); ++i) {
        const Event& e = trace[i];
        const bool here = FolderOf(e.path) == folder;
        if (here && e.what == "write" && !IsJournal(e.path) && !IsSuperJournal(e.path)) {
            const auto journal = r.names.find(e.path + "-journal");
            if (journal != r.names.end()) {
                const std::string said = e.line + ": the database written before ";
                if (r.dirty.count(journal->second)) out.push_back(said + "its journal's bytes were synced");
                if (NameNotLasting(r, journal->first)) out.push_back(said + "its journal's name was synced in the folder");
                for (const auto& [path, inode] : r.names) {
                    if (FolderOf(path) != folder || !IsSuperJournal(path)) continue;
                    if (r.dirty.count(inode)) out.push_back(said + "the super-journal's bytes were synced (" + NameOf(path) + ")");
                    if (NameNotLasting(r, path)) out.push_back(said + "the super-journal's name was synced in the folder");
                }
            }
        }
        if (here && e.what == "create" && IsJournal(e.path)) journalMade[e.path] = i;
        if (here && e.what == "unlink" && (IsSuperJournal(e.path) || IsJournal(e.path))) {
            if (IsSuperJournal(e.path)) superDeleted[e.pid] = i;
            // A journal of two files committed as one goes after the super-journal, which committed them.
            const auto made = journalMade.find(e.path);
            const auto super = superDeleted.find(e.pid);
            const bool commits = IsSuperJournal(e.path) || made == journalMade.end() || super == superDeleted.end() ||
                                 super->second < made->second;
            size_t next = i + 1;
            while (next < trace.size() && trace[next].pid != e.pid) ++next;
            const bool synced = next < trace.size() && trace[next].what == "dirsync" && trace[next].path == folder;
            if (commits && !synced) out.push_back(e.line + ": the deletion that commits not synced in its folder at once");
        }
        r.Apply(e);
    }
    return out;
}

std::vector<std::string> RenamesOfUnsyncedBytes(const std::vector<Event>& trace) {
    Replay r;
    std::vector<std::string> out;
    for (const Event& e : trace) {
        if (e.what == "rename" && r.dirty.count(e.inode)) out.push_back(e.line);
        r.Apply(e);
    }
    return out;
}

}  // namespace synctrace
