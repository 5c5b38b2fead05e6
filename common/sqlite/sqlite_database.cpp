#include "common/sqlite/sqlite_database.h"

#include <sqlite3.h>

#include "platform/files/paths.h"

int TSqliteDatabase::BusyTimeoutMs = 5000;

TSqliteDatabase::TSqliteDatabase(std::string_view fileName) {
    std::string path = files::MapPath(fileName);
    // An empty name would give SQLite's private temporary database: a missing drive must fail instead.
    int rc = path.empty() ? SQLITE_CANTOPEN : sqlite3_open(path.c_str(), &handle_);
    if (rc != SQLITE_OK) {
        if (handle_) sqlite3_close(handle_);
        handle_ = nullptr;
        throw ESqliteException("Failed to open database \"" + std::string(fileName) + "\"");
    }
    sqlite3_busy_timeout(handle_, BusyTimeoutMs);
    try {
        Execute("pragma synchronous = off");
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
    throw ESqliteException(message);
}

TSqliteQueryResults* TSqliteDatabase::Query(std::string_view sql) { return new TSqliteQueryResults(*this, sql); }

void TSqliteDatabase::Commit() { Execute("commit"); }

TSqliteQueryResults::TSqliteQueryResults(TSqliteDatabase& database, std::string_view sql)
    : database_(database), sql_(sql) {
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

std::string TSqliteQueryResults::FieldAsText(int column) {
    int size = FieldSize(column);
    const unsigned char* p = sqlite3_column_text(statement_, column);
    return p ? std::string(reinterpret_cast<const char*>(p), size_t(size)) : std::string();
}

int TSqliteQueryResults::FieldSize(int column) {
    // The text form first, so that the size counts the bytes of a number's text, as FieldAsText copies.
    sqlite3_column_text(statement_, column);
    return sqlite3_column_bytes(statement_, column);
}

int64_t TSqliteQueryResults::FieldAsInteger(int column) { return sqlite3_column_int64(statement_, column); }

double TSqliteQueryResults::FieldAsFloat(int column) { return sqlite3_column_double(statement_, column); }
