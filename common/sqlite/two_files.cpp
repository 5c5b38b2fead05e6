#include "common/sqlite/two_files.h"

#include <sqlite3.h>

#include "common/sqlite/quote.h"
#include "platform/files/paths.h"

void RunChecked(TSqliteDatabase& db, const std::string& sql) {
    db.PrepareStatement(sql);
    if (db.StepStatement() != SQLITE_DONE) db.RaiseError(sql);
    db.FinalizeStatement();
}

TwoFileTransaction::TwoFileTransaction(std::string_view firstFile, std::string_view secondFile)
    : first_(firstFile) {
    const std::string path = files::MapPath(secondFile);
    // An empty name would attach a private temporary database: a missing drive must fail instead.
    if (path.empty()) throw ESqliteException("Failed to open database \"" + std::string(secondFile) + "\"");
    RunChecked(first_, "attach database " + SqlQuote(path) + " as har");
    RunChecked(first_, "pragma har.synchronous = off");  // as every file the wrapper opens
    RunChecked(first_, "begin");
}

TwoFileTransaction::~TwoFileTransaction() {
    if (!committed_) {
        try {
            first_.Execute("rollback");
        } catch (const ESqliteException&) {
        }
    }
    try {
        first_.Execute("detach database har");
    } catch (const ESqliteException&) {
    }
}

void TwoFileTransaction::Write(const std::function<std::string(const std::string& schema)>& sql) {
    RunChecked(first_, sql("main."));
    RunChecked(first_, sql("har."));
}

void TwoFileTransaction::Commit() {
    RunChecked(first_, "commit");
    committed_ = true;
}
