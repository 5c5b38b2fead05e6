#include "common/sqlite/two_files.h"

#include <sqlite3.h>

#include <exception>
#include <set>
#include <string>

#include "common/sqlite/quote.h"
#include "platform/files/file_ops.h"
#include "platform/files/paths.h"
#include "platform/text/strings.h"

namespace {

// One row's first column: the pragmas that answer with the value they set.
std::string Answer(TSqliteDatabase& db, const std::string& sql) {
    TSqliteQueryResults q(db, sql);
    return q.Eof() ? std::string() : q.FieldAsText(0);
}

}  // namespace

void RunChecked(TSqliteDatabase& db, const std::string& sql) {
    db.PrepareStatement(sql);
    if (db.StepStatement() != SQLITE_DONE) db.RaiseError(sql);
    db.FinalizeStatement();
}

void Attach(TSqliteDatabase& db, std::string_view file, const std::string& schema) {
    RunChecked(db, "attach database " + SqlQuote(files::MapPath(file)) + " as " + schema);
    RunChecked(db, "pragma " + schema + ".synchronous = " + TSqliteDatabase::SynchronousOf(db.FileDurability()));
}

void RequireFile(std::string_view file) {
    if (!files::FileExists(file)) throw ESqliteException("Failed to open database \"" + std::string(file) + "\"");
}

void RequireTables(TSqliteDatabase& db, const std::string& schema, std::string_view file,
                   std::initializer_list<const char*> tables) {
    std::set<std::string> held;
    {
        TSqliteQueryResults q(db, "select name from " + schema + ".sqlite_master where type='table'");
        for (; !q.Eof(); q.Next()) held.insert(text::UpperCase(q.FieldAsText(0)));
    }
    for (const char* t : tables)
        if (!held.count(text::UpperCase(t)))
            throw ESqliteException("Database \"" + std::string(file) + "\" has no table " + t);
}

TwoFileTransaction::TwoFileTransaction(std::string_view firstFile, std::string_view secondFile,
                                       std::initializer_list<const char*> tables)
    : firstName_(firstFile), secondName_(secondFile), first_(firstFile) {
    // The open refuses a missing first file; the attach of a missing one would fail with a message that
    // does not name it.
    RequireFile(secondFile);
    Attach(first_, secondFile, "har");
    ::RequireTables(first_, "main", firstName_, tables);
    ::RequireTables(first_, "har", secondName_, tables);
    for (const char* schema : {"main", "har"}) {
        const std::string name = schema == std::string("main") ? firstName_ : secondName_;
        // A file another program left in WAL mode is put back; WAL cannot commit attached files as one.
        if (Answer(first_, std::string("pragma ") + schema + ".journal_mode = delete") != "delete")
            throw ESqliteException("Database \"" + name + "\" cannot use its rollback journal");
        RunChecked(first_, std::string("pragma ") + schema + ".synchronous = " +
                               TSqliteDatabase::SynchronousOf(TSqliteDatabase::Durable));
    }
    // Immediate: both files are locked for writing now, so the keys read inside stay free until the commit.
    RunChecked(first_, "begin immediate");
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

void TwoFileTransaction::RequireTables(const std::string& schema, std::initializer_list<const char*> tables) {
    ::RequireTables(first_, schema, schema == "har" ? secondName_ : firstName_, tables);
}

void TwoFileTransaction::Commit() {
    RunChecked(first_, "commit");
    committed_ = true;
}

std::string FileDamage(std::string_view file, std::initializer_list<const char*> tables) {
    try {
        TSqliteDatabase db(file);
        const std::string check = Answer(db, "pragma quick_check");
        if (check != "ok") return check;
        const long long bytes =
            std::stoll(Answer(db, "pragma page_count")) * std::stoll(Answer(db, "pragma page_size"));
        if (files::FileSize(file) != bytes)
            return std::to_string(files::FileSize(file)) + " / " + std::to_string(bytes) + " bytes";
        // An empty file opens as an empty database: a copy that died before its first block.
        if (Answer(db, "select count(*) from sqlite_master") == "0")
            return "Database \"" + std::string(file) + "\" has no table";
        RequireTables(db, "main", file, tables);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}
