#pragma once
// One change to the handheld's two files (the master-data file and the transaction file) that both
// take or neither: the second file is attached to the first as "har" and every statement runs inside
// one transaction. A connection and a commit per file would leave the change in the first file alone
// when the second commit fails (a reader holding the file, a full disk).
//
// Both or neither also through a crash or a power cut: SQLite commits attached files atomically only
// through a super-journal, which it writes only in rollback journal mode and only for files whose
// synchronous setting is not off. Both run with the rollback journal and "synchronous = extra", as every
// durable connection does: the super-journal's deletion, which commits both, is synced in its folder.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/sqlite/sqlite_database.h"

// A commit whose failure SQLite reports at its last step, the deletion of the journal (of the super-journal
// for two files) or the folder's sync after it, may have kept the change all the same: the database files
// are written by then, and a deletion that was made with only its sync refused has committed them. So a
// failed commit is not taken for "not kept": what the files hold is read back as the next start of the
// program finds them (a journal still to be rolled back is rolled back first).
class CommitReadBack {
public:
    // Right after the transaction began on db, before anything is written: the change counter of each
    // schema named ("main", "har"), which SQLite raises in a file's header at each commit that changes it.
    CommitReadBack(TSqliteDatabase& db, std::initializer_list<const char*> schemas);
    // Commits. Nothing when the commit went through; SQLite's failure when it reported one and every file
    // the transaction wrote holds the change (kept: the person is told so, and that the disk reported an
    // error); raises the failure when they do not hold it, or when they cannot be read back.
    [[nodiscard]] std::optional<ESqliteException> Commit();

private:
    TSqliteDatabase& db_;
    std::vector<std::pair<std::string, uint32_t>> before_;  // schema, change counter
};

class TwoFileTransaction {
public:
    // Checks that both files exist and hold the tables named, opens the first, attaches the second and
    // begins a write transaction on both (waiting for another process's lock up to the busy timeout).
    // Throws ESqliteException naming the file when either is missing (nothing is created), lacks a
    // table or cannot be locked; nothing has been written then.
    TwoFileTransaction(std::string_view firstFile, std::string_view secondFile,
                       std::initializer_list<const char*> tables);
    // Rolls back unless committed, and detaches the second file.
    ~TwoFileTransaction();
    TwoFileTransaction(const TwoFileTransaction&) = delete;
    TwoFileTransaction& operator=(const TwoFileTransaction&) = delete;

    // The statement for the first file ("main.") and then for the second ("har."); raises when either
    // does not run to its end (a duplicate key, a locked or full file).
    void Write(const std::function<std::string(const std::string& schema)>& sql);
    // A table only one of the files must hold ("main" or "har").
    void RequireTables(const std::string& schema, std::initializer_list<const char*> tables);
    // As CommitReadBack::Commit: nothing, or the disk's error when both files kept the change all the same;
    // raises when neither holds it.
    [[nodiscard]] std::optional<ESqliteException> Commit();
    // The first file's connection: unqualified names are its tables, "har." names the second's.
    TSqliteDatabase& First() { return first_; }

private:
    std::string firstName_, secondName_;
    TSqliteDatabase first_;
    std::optional<CommitReadBack> commit_;
    bool committed_ = false;
};

// Attaches a file to a connection under a schema name ("har"), with the connection's durability: an
// attached file would otherwise commit with SQLite's default, which does not sync the folder after the
// journal's deletion.
void Attach(TSqliteDatabase& db, std::string_view file, const std::string& schema);

// Runs one statement and raises when it did not run to its end.
void RunChecked(TSqliteDatabase& db, const std::string& sql);

// Raises the wrapper's open failure for a file that does not exist: for a file that is attached rather
// than opened, whose failure would otherwise not name it.
void RequireFile(std::string_view file);

// Raises unless the database attached as schema ("main", "har") holds every table named; the message
// names the file.
void RequireTables(TSqliteDatabase& db, const std::string& schema, std::string_view file,
                   std::initializer_list<const char*> tables);

// The super-journal a hot journal names ("" when none, or when the journal is not hot): the file name,
// without its folder, that SQLite wrote at the journal's end when the transaction took more than one
// file. A journal is hot, to be rolled back when its file is next opened, once its header is written.
std::string SuperJournalOf(std::string_view journal);

// Deletes the super-journals in a folder ("dbvorka3-mj1A2B3C9D4") that no hot journal there names: a
// program that died in a commit of two files before its journals were ready leaves it, and SQLite removes
// only those it reaches through a hot journal. One a hot journal still names stays: SQLite needs it to
// roll that journal back. Returns the names deleted.
std::vector<std::string> RemoveOrphanSuperJournals(std::string_view folder);

// Why a handheld file cannot be taken as whole ("" when it can): it is missing, SQLite's quick check
// finds a fault, the file lacks pages its header counts (a copy cut short, whose missing pages would read
// as zeros and may pass the check), it holds no table at all (an empty file), or a table named is not
// there. Nothing is made or changed.
std::string FileDamage(std::string_view file, std::initializer_list<const char*> tables);
