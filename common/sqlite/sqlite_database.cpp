#include "common/sqlite/sqlite_database.h"

#include <sqlite3.h>

#include "platform/files/paths.h"
#include "platform/files/text_file.h"

int TSqliteDatabase::BusyTimeoutMs = 5000;

namespace {

// Before SQLite's first use: no count of its memory, which took a lock around every allocation (nothing
// here asks SQLite how much memory it holds). Where SQLite was started already it keeps its settings.
void StartSqlite() {
    static const bool started = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return sqlite3_initialize() == SQLITE_OK;
    }();
    (void)started;
}

}  // namespace

TSqliteDatabase::TSqliteDatabase(std::string_view fileName, OpenMode mode, Durability durability)
    : durability_(durability) {
    StartSqlite();
    std::string path = files::MapPath(fileName);
    // An empty name would give SQLite's private temporary database: a missing drive must fail instead.
    // A file attached to this connection is opened the same way, so it is not made either.
    // A connection is used by one thread at a time: SQLite takes no lock of its own around each call (a
    // posting's reads of the terminal file spent a twentieth of its time in them).
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == CreateWhenMissing ? SQLITE_OPEN_CREATE : 0);
    int rc = path.empty() ? SQLITE_CANTOPEN : sqlite3_open_v2(path.c_str(), &handle_, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (handle_) sqlite3_close(handle_);
        handle_ = nullptr;
        throw ESqliteException("Failed to open database \"" + std::string(fileName) + "\"");
    }
    sqlite3_busy_timeout(handle_, BusyTimeoutMs);
    try {
        Execute(std::string("pragma synchronous = ") + SynchronousOf(durability));
        Execute("pragma temp_store = memory");
    } catch (...) {
        FinalizeStatement();
        sqlite3_close(handle_);  // no destructor runs for a constructor that throws
        throw;
    }
}

TSqliteDatabase::~TSqliteDatabase() {
    FinalizeStatement();
    // A query result still alive would make a plain close fail and leave the file open; this one closes
    // when the last statement is finalized.
    sqlite3_close_v2(handle_);
}

void TSqliteDatabase::Execute(std::string_view sql) {
    PrepareStatement(sql);
    StepStatement();
}

void TSqliteDatabase::PrepareStatement(std::string_view sql) {
    FinalizeStatement();
    if (sqlite3_prepare_v2(handle_, sql.data(), int(sql.size()), &statement_, nullptr) != SQLITE_OK) RaiseError(sql);
}

int TSqliteDatabase::StepStatement() {
    // Text that holds only blanks or a comment prepares to no statement; there is nothing to run.
    return statement_ ? sqlite3_step(statement_) : SQLITE_DONE;
}

void TSqliteDatabase::FinalizeStatement() {
    if (statement_) sqlite3_finalize(statement_);
    statement_ = nullptr;
}

void TSqliteDatabase::RaiseError(std::string_view sql) {
    std::string message = sqlite3_errmsg(handle_);
    if (!sql.empty()) message = "Error: " + message + "\r\n\r\n" + std::string(sql);
    // SQLite says "full" for a write that found no room on the disk.
    throw ESqliteException(message, (sqlite3_extended_errcode(handle_) & 0xff) == SQLITE_FULL);
}

bool DiskFull(const std::exception& e) {
    if (const auto* s = dynamic_cast<const ESqliteException*>(&e)) return s->DiskFull();
    if (const auto* f = dynamic_cast<const files::EInOutError*>(&e)) return f->DiskFull();
    return false;
}

TSqliteQueryResults* TSqliteDatabase::Query(std::string_view sql) { return new TSqliteQueryResults(*this, sql); }

void TSqliteDatabase::Commit() { Execute("commit"); }

TSqliteQueryResults::TSqliteQueryResults(TSqliteDatabase& database, std::string_view sql)
    : TSqliteRow(sql), database_(database) {
    if (sqlite3_prepare_v2(database_.Handle(), sql_.data(), int(sql_.size()), &statement_, nullptr) != SQLITE_OK)
        database_.RaiseError(sql_);
    try {
        Next();
    } catch (...) {
        sqlite3_finalize(statement_);  // no destructor runs for a constructor that throws
        throw;
    }
}

TSqliteQueryResults::~TSqliteQueryResults() { sqlite3_finalize(statement_); }

bool TSqliteQueryResults::Next() {
    if (endOfRows_) return true;
    int rc = statement_ ? sqlite3_step(statement_) : SQLITE_DONE;
    if (rc == SQLITE_ROW) return false;
    endOfRows_ = true;
    // Ending the rows alone would hide the failure: the rows end and the caller hears why.
    if (rc != SQLITE_DONE) database_.RaiseError(sql_);
    return true;
}

namespace {

// The column readers both kinds of statement share.
int ColumnSize(sqlite3_stmt* statement, int column) {
    // The text form first, so that the size counts the bytes of a number's text, as ColumnText copies it.
    sqlite3_column_text(statement, column);
    return sqlite3_column_bytes(statement, column);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text first, then its size: the size counts the bytes of the text just made.
    const unsigned char* p = sqlite3_column_text(statement, column);
    return p ? std::string(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(statement, column)))
             : std::string();
}

}  // namespace

std::string TSqliteRow::FieldAsText(int column) { return ColumnText(statement_, column); }

int TSqliteRow::FieldSize(int column) { return ColumnSize(statement_, column); }

int64_t TSqliteRow::FieldAsInteger(int column) { return sqlite3_column_int64(statement_, column); }

double TSqliteRow::FieldAsFloat(int column) { return sqlite3_column_double(statement_, column); }

int TSqliteRow::ColumnCount() const { return statement_ ? sqlite3_column_count(statement_) : 0; }

int TSqliteRow::Find(std::string_view name) {
    for (std::size_t k = 0; k < known_.size(); ++k)
        if (known_[k].name == name) {
            next_ = k + 1;
            return known_[k].column;
        }
    const int count = ColumnCount();
    for (int c = 0; c < count; ++c) {
        const char* own = sqlite3_column_name(statement_, c);
        if (own && sqlite3_stricmp(own, std::string(name).c_str()) == 0) {
            known_.push_back({std::string(name), c});
            next_ = known_.size();
            return c;
        }
    }
    throw std::logic_error("no column \"" + std::string(name) + "\" in the statement: " + sql_);
}

TSqliteStatement::TSqliteStatement(TSqliteDatabase& database, std::string_view sql)
    : TSqliteRow(sql), database_(database) {
    if (sqlite3_prepare_v2(database_.Handle(), sql_.data(), int(sql_.size()), &statement_, nullptr) != SQLITE_OK)
        database_.RaiseError(sql_);
}

TSqliteStatement::~TSqliteStatement() { sqlite3_finalize(statement_); }

void TSqliteStatement::Rewind() {
    if (!started_) return;
    // Keeps the bound values; ends the rows of the earlier run and the lock it held.
    sqlite3_reset(statement_);
    started_ = false;
    endOfRows_ = true;
}

void TSqliteStatement::CheckBind(int rc) {
    if (rc != SQLITE_OK) database_.RaiseError(sql_);
}

void TSqliteStatement::BindInteger(int position, int64_t value) {
    if (!statement_) return;
    Rewind();
    CheckBind(sqlite3_bind_int64(statement_, position, value));
}

void TSqliteStatement::BindFloat(int position, double value) {
    if (!statement_) return;
    Rewind();
    CheckBind(sqlite3_bind_double(statement_, position, value));
}

void TSqliteStatement::BindText(int position, std::string_view value) {
    if (!statement_) return;
    Rewind();
    CheckBind(sqlite3_bind_text(statement_, position, value.data(), int(value.size()), SQLITE_TRANSIENT));
}

int TSqliteStatement::Run() {
    if (!statement_) {
        endOfRows_ = true;
        return SQLITE_DONE;
    }
    Rewind();
    started_ = true;
    const int rc = sqlite3_step(statement_);
    endOfRows_ = rc != SQLITE_ROW;
    return rc;
}

void TSqliteStatement::RunChecked() {
    const int rc = Run();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) database_.RaiseError(sql_);
}

bool TSqliteStatement::Next() {
    if (endOfRows_) return true;
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return false;
    endOfRows_ = true;
    if (rc != SQLITE_DONE) database_.RaiseError(sql_);
    return true;
}

void TSqliteStatement::Reset() {
    if (statement_) Rewind();
}
