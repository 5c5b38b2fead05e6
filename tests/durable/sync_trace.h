#pragma once
// The trace the shim (sync_trace_shim.cpp) writes, read back and replayed: which bytes and which names
// were on the disk at a given line of it, as a power cut right there would find them. A file's bytes are
// lasting once a sync of it (fsync or fdatasync, from any process) came after its last write or
// truncation; a name made, renamed or removed in a folder once a sync of the folder came after it.
#include <filesystem>
#include <string>
#include <vector>

namespace synctrace {

struct Event {
    int pid = 0;
    std::string what;   // create, open, open-truncate, write, truncate, fsync, fdatasync, dirsync, rename,
                        // unlink, mkdir, rmdir, start (a program began: its name and arguments), mark
    std::string inode;  // "dev:ino" of the file the call was about, "-" when none
    std::string path, to;
    std::string line;   // as written
};

// The shim's file for this process and the programs it starts, and the folder whose calls it records.
// Also makes sure the shim is loaded: Preload() re-runs the process with it when it is not.
void Begin(const std::filesystem::path& trace, const std::filesystem::path& root);
void End();
// Whether this process runs with the shim in front of the C library.
bool Loaded();
// Re-runs this process with the shim in LD_PRELOAD (once); called before main.
void Preload(const char* shim);

// A line of the test's own in the trace: what the person was shown or told, the end of a step.
void Mark(const std::string& text);

std::vector<Event> Read(const std::filesystem::path& trace);

// What is not yet lasting at event `at` (the events before it replayed) of the names in `folder` that
// begin with `prefix` ("" for every name; with below, also of every folder under it): each a line that
// says what. Also a folder on the way to `folder` made in the trace whose name is not lasting in its
// parent.
std::vector<std::string> NotLasting(const std::vector<Event>& trace, size_t at, const std::string& folder,
                                    const std::string& prefix, bool below = false);

// Renames in the trace that gave a name to bytes not yet synced: a power cut after the rename's folder
// sync would find the name on a file cut short.
std::vector<std::string> RenamesOfUnsyncedBytes(const std::vector<Event>& trace);

// SQLite's commits through its rollback journal in `folder`, each a line for what a power cut could break:
// a database file written (a file whose journal is there) before that journal's bytes are synced and its
// name lasting in the folder, or, while a super-journal is there (two files committing as one), before the
// super-journal's are; the deletion that commits (of the super-journal, or of the journal of a file
// committed alone) not followed by a sync of its folder before the process does anything else.
std::vector<std::string> CommitsOutOfOrder(const std::vector<Event>& trace, const std::string& folder);

}  // namespace synctrace
