#pragma once
// The master-data file the sales form's item, price and stock lookups read (epdb), kept open from one
// sales form to the next: a new form's first line opens no file, prepares no statement again and finds
// the file's pages still in SQLite's cache.
//
// It is served only while the path still names the file that was opened (same device and inode); a
// file replaced by a rename or deleted is closed and the path opened anew. The connection holds no lock
// once a statement, or a Reading of several, is done (every kept statement is reset after its run), so
// it blocks no other connection's write, and a change another connection commits reaches it as SQLite's
// data version moving on. The main form closes it when it goes: the day's start and the new day, which
// replace the day's files, run on the start panel before the menu opens any sales form, so it holds
// none of them open then.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <sys/types.h>

class TSqliteDatabase;
class TSqliteStatement;

namespace handheld_storage {

class LookupFile {
public:
    LookupFile();
    ~LookupFile();
    LookupFile(const LookupFile&) = delete;
    LookupFile& operator=(const LookupFile&) = delete;

    // The connection to the file the program path names now: the kept one when it is still that file,
    // otherwise the kept one is closed and the path opened (which throws as TSqliteDatabase does).
    TSqliteDatabase& Db(const std::string& path);
    // A statement prepared once on the connection Db gave last and kept with it; the caller resets it
    // after each run.
    TSqliteStatement& Statement(std::string_view sql);
    // SQLite's data version of the file: it moves on when another connection changed it.
    long long DataVersion();
    // Which opening the connection is (counted from 1; 0 when none is open): what a caller read on an
    // earlier one belongs to another connection, or another file.
    long long Opening() const { return db_ ? opening_ : 0; }
    // Closes the connection and its statements.
    void Close();

    // A read transaction for statements that belong together (a line's lookups): the file is locked and
    // its change checked once for them all, not once a statement. It ends when this goes, so no lock
    // outlasts them; inside another it adds nothing.
    class Reading {
    public:
        explicit Reading(LookupFile& file);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        LookupFile* file_ = nullptr;
    };

private:
    bool SameFile() const;

    std::unique_ptr<TSqliteDatabase> db_;
    std::map<std::string, std::unique_ptr<TSqliteStatement>, std::less<>> statements_;
    std::string mapped_;  // the path on this machine
    dev_t device_ = 0;
    ino_t inode_ = 0;
    long long opening_ = 0;
    bool reading_ = false;
};

// Resets a kept statement when its run is over, however it ends: a statement left stepping would hold
// the file's lock.
class ResetAfter {
public:
    explicit ResetAfter(TSqliteStatement& statement) : statement_(statement) {}
    ~ResetAfter();
    ResetAfter(const ResetAfter&) = delete;
    ResetAfter& operator=(const ResetAfter&) = delete;

private:
    TSqliteStatement& statement_;
};

// The program's one kept lookup file.
LookupFile& KeptLookupFile();
// Closes it: when the program's main form goes.
void CloseKeptLookupFile();

}  // namespace handheld_storage
