#pragma once
// The thin SQLite layer both programs reach their handheld files through: statements as text, columns
// by position or by name, text bytes passed through unchanged (the files hold Windows-1254).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class ESqliteException : public std::runtime_error {
public:
    explicit ESqliteException(const std::string& message, bool diskFull = false)
        : std::runtime_error(message), diskFull_(diskFull) {}
    // SQLite found no room on the file's disk.
    bool DiskFull() const { return diskFull_; }

private:
    bool diskFull_;
};

// Whether a failure of the file layer or of SQLite was a full disk.
bool DiskFull(const std::exception& e);

class TSqliteQueryResults;

class TSqliteDatabase {
public:
    // Whether a missing file is made. Only the places that build a file ask for it (the desktop's export,
    // test fixtures): an empty file left behind by a reader or writer would be taken for the real one by
    // the terminal's start of day.
    enum OpenMode { OpenExisting, CreateWhenMissing };
    // When a commit returns. Durable: once the change is on the disk, so that a power cut right after
    // keeps what the person was told is stored: "pragma synchronous = extra" with the rollback journal
    // (the journal's deletion is the commit, and only extra syncs the folder after it). Fast:
    // "synchronous = off", for a file built whole and built again at each run (the export), which the
    // builder syncs once at its end (files::SyncFile).
    enum Durability { Durable, Fast };
    // Opens the file at a program path; runs the synchronous pragma of its durability and "pragma
    // temp_store = memory". Throws "Failed to open database \"<name>\"", also for a missing file unless
    // it is to be created.
    explicit TSqliteDatabase(std::string_view fileName, OpenMode mode = OpenExisting, Durability durability = Durable);
    // The synchronous pragma's value for a durability; a file attached to a connection takes it too.
    static const char* SynchronousOf(Durability durability) { return durability == Durable ? "extra" : "off"; }
    Durability FileDurability() const { return durability_; }
    // How long a statement of a connection opened from now on waits for a lock another process holds
    // (the copy tool, a second instance of the program, the upload client) before it fails with
    // "database is locked": 5000. A test that holds a lock on purpose shortens it.
    static int BusyTimeoutMs;
    ~TSqliteDatabase();
    TSqliteDatabase(const TSqliteDatabase&) = delete;
    TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;

    // Prepare + step. Only a statement that cannot be prepared raises; a failure while running
    // (duplicate key, commit outside a transaction...) changes nothing and is not reported.
    void Execute(std::string_view sql);
    // Compiles only the first statement of the text.
    void PrepareStatement(std::string_view sql);
    int StepStatement();
    void FinalizeStatement();
    [[noreturn]] void RaiseError(std::string_view sql);
    // The caller owns the result and frees it before this database.
    TSqliteQueryResults* Query(std::string_view sql);
    void Commit();

    sqlite3* Handle() const { return handle_; }

private:
    sqlite3* handle_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    Durability durability_ = Durable;
};

// The current row of a statement, its columns read by position or by the name the statement gives them
// (any case). Each name is looked up among the statement's columns at its first use and kept with its
// column; a row read in the same order every time finds each next name where the last one was, so that no
// row costs a search. A name the statement does not have raises at once, naming the statement, so that a
// misspelt column fails rather than reading another.
class TSqliteRow {
public:
    // The stored bytes; NULL gives "", a number SQLite's text form ("12.5").
    std::string FieldAsText(int column);
    int FieldSize(int column);
    int64_t FieldAsInteger(int column);
    // SQLite's number of the value: a text is read up to its first character that is no part of a
    // number ("12abc" is 12, "abc" is 0).
    double FieldAsFloat(int column);
    int ColumnCount() const;

    std::string Text(std::string_view name) { return FieldAsText(Column(name)); }
    int Size(std::string_view name) { return FieldSize(Column(name)); }
    int64_t Integer(std::string_view name) { return FieldAsInteger(Column(name)); }
    double Float(std::string_view name) { return FieldAsFloat(Column(name)); }
    // The position of a column by its name.
    int Column(std::string_view name) {
        if (next_ < known_.size() && known_[next_].name == name) return known_[next_++].column;
        return Find(name);
    }
    // The statement's text, for a failure's message.
    const std::string& Sql() const { return sql_; }

protected:
    explicit TSqliteRow(std::string_view sql) : sql_(sql) {}
    ~TSqliteRow() = default;
    TSqliteRow(const TSqliteRow&) = delete;
    TSqliteRow& operator=(const TSqliteRow&) = delete;

    std::string sql_;
    sqlite3_stmt* statement_ = nullptr;

private:
    int Find(std::string_view name);
    struct Known {
        std::string name;
        int column;
    };
    std::vector<Known> known_;
    std::size_t next_ = 0;
};

class TSqliteQueryResults : public TSqliteRow {
public:
    // Prepares and steps once: the first row is current, or Eof() is already true.
    TSqliteQueryResults(TSqliteDatabase& database, std::string_view sql);
    ~TSqliteQueryResults();
    TSqliteQueryResults(const TSqliteQueryResults&) = delete;
    TSqliteQueryResults& operator=(const TSqliteQueryResults&) = delete;

    // Steps to the next row; returns Eof(). A step that fails (busy, error, misuse) ends the rows and
    // raises ESqliteException with SQLite's message and the statement, so no reader's loop can spin.
    bool Next();
    bool Eof() const { return endOfRows_; }

private:
    TSqliteDatabase& database_;
    bool endOfRows_ = false;
};

// One statement prepared once and run many times with bound values, so that a run of inserts or lookups
// does not compile its text again for every row. Positions count from 1, as SQLite's "?" do. Free it
// before its database.
class TSqliteStatement : public TSqliteRow {
public:
    // Compiles only the first statement of the text; one that cannot be prepared raises as Query does.
    TSqliteStatement(TSqliteDatabase& database, std::string_view sql);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    // A value for the next run. Text goes in as its bytes (Windows-1254), NUL bytes included: unlike
    // SqlQuote nothing is dropped. A position the statement does not have raises.
    void BindInteger(int position, int64_t value);
    void BindFloat(int position, double value);
    void BindText(int position, std::string_view value);

    // Runs the statement from its start with the values bound: the first row is current, or Eof() is
    // true. Returns SQLite's result code (SQLITE_ROW, SQLITE_DONE, or the failure: a duplicate key gives
    // SQLITE_CONSTRAINT), which the caller judges; nothing raises here, and the file is unchanged by a
    // failed insert.
    int Run();
    // Like Run, but a failure raises "Error: " + SQLite's message + the statement.
    void RunChecked();
    // Steps to the next row; returns Eof(). A failing step ends the rows and raises, as the query results do.
    bool Next();
    bool Eof() const { return endOfRows_; }
    // Drops the rows of the last run, so that a statement kept for later holds no lock on the file.
    void Reset();

private:
    void Rewind();
    void CheckBind(int rc);

    TSqliteDatabase& database_;
    bool started_ = false;
    bool endOfRows_ = true;
};
