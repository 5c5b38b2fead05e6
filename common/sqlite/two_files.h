#pragma once
// One change to the handheld's two files (the master-data file and the transaction file) that both
// take or neither: the second file is attached to the first as "har" and every statement runs inside
// one transaction. SQLite commits a transaction over attached files in both or in neither; a
// connection and a commit per file would leave the change in the first file alone when the second
// commit fails (a reader holding the file, a full disk).
#include <functional>
#include <string>
#include <string_view>

#include "common/sqlite/sqlite_database.h"

class TwoFileTransaction {
public:
    // Opens the first file, attaches the second and begins; throws ESqliteException when either cannot
    // be opened.
    TwoFileTransaction(std::string_view firstFile, std::string_view secondFile);
    // Rolls back unless committed, and detaches the second file.
    ~TwoFileTransaction();
    TwoFileTransaction(const TwoFileTransaction&) = delete;
    TwoFileTransaction& operator=(const TwoFileTransaction&) = delete;

    // The statement for the first file ("main.") and then for the second ("har."); raises when either
    // does not run to its end (a duplicate key, a locked or full file).
    void Write(const std::function<std::string(const std::string& schema)>& sql);
    void Commit();
    // The first file's connection: unqualified names are its tables, "har." names the second's.
    TSqliteDatabase& First() { return first_; }

private:
    TSqliteDatabase first_;
    bool committed_ = false;
};

// Runs one statement and raises when it did not run to its end.
void RunChecked(TSqliteDatabase& db, const std::string& sql);
