#include "common/sqlite/two_files.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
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

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The change counter of the file attached as schema (bytes 24 to 27 of its header), as the disk holds it:
// read through SQLite's own descriptor, since closing another one on the file would drop the
// connection's locks on it.
bool ChangeCounter(TSqliteDatabase& db, const std::string& schema, uint32_t& counter) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db.Handle(), schema.c_str(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return false;
    unsigned char bytes[4] = {};
    if (file->pMethods->xRead(file, bytes, 4, 24) != SQLITE_OK) return false;
    counter = BigEndian(bytes);
    return true;
}

struct JournalEnd {
    bool hot = false;   // its header written: to be rolled back when its file is next opened
    std::string super;  // the super-journal it names, as SQLite wrote it (its whole path), "" for none
};

// A rollback journal at a path of this machine. It ends with the super-journal's name, its length and
// checksum (4 bytes each, big-endian) and the journal's 8 magic bytes; a journal of one file has none of
// it. SQLite rolls back only a journal whose header has been written (its first byte is not zero).
JournalEnd ReadJournal(const std::string& path) {
    static const unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    JournalEnd j;
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) return j;
    unsigned char tail[16];
    long size = 0;
    j.hot = std::fgetc(f) > 0;
    if (j.hot && std::fseek(f, 0, SEEK_END) == 0 && (size = std::ftell(f)) >= 16 &&
        std::fseek(f, size - 16, SEEK_SET) == 0 && std::fread(tail, 1, 16, f) == 16 &&
        std::memcmp(tail + 8, kMagic, 8) == 0) {
        const uint32_t length = BigEndian(tail), checksum = BigEndian(tail + 4);
        if (length > 0 && length <= 4096 && long(length) <= size - 16 &&
            std::fseek(f, size - 16 - long(length), SEEK_SET) == 0) {
            j.super.resize(length);
            if (std::fread(j.super.data(), 1, length, f) != length) j.super.clear();
            uint32_t sum = checksum;
            for (char c : j.super) sum -= uint32_t(static_cast<signed char>(c));
            if (sum != 0) j.super.clear();
        }
    }
    std::fclose(f);
    return j;
}

// Whether the next open of the file attached as schema rolls back what its journal holds: the journal is
// hot and names no super-journal, or one still there (once the super-journal is deleted, the files it
// names are committed and their journals are dropped).
bool RolledBackAtNextOpen(TSqliteDatabase& db, const std::string& schema) {
    const char* file = sqlite3_db_filename(db.Handle(), schema.c_str());
    if (!file || !*file) return false;
    const JournalEnd j = ReadJournal(std::string(file) + "-journal");
    std::error_code ec;
    return j.hot && (j.super.empty() || std::filesystem::exists(j.super, ec) || ec);
}

// Whether the transaction changed the file: SQLite opens its journal at the first page it changes.
bool Written(TSqliteDatabase& db, const std::string& schema) {
    sqlite3_file* journal = nullptr;
    return sqlite3_file_control(db.Handle(), schema.c_str(), SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK &&
           journal && journal->pMethods;
}

}  // namespace

CommitReadBack::CommitReadBack(TSqliteDatabase& db, std::initializer_list<const char*> schemas) : db_(db) {
    for (const char* schema : schemas) {
        uint32_t counter = 0;
        if (!ChangeCounter(db_, schema, counter))
            throw ESqliteException(std::string("Error: disk I/O error\r\n\r\nheader of ") + schema);
        before_.emplace_back(schema, counter);
    }
}

std::optional<ESqliteException> CommitReadBack::Commit() {
    std::vector<std::pair<std::string, uint32_t>> written;
    for (const auto& [schema, counter] : before_)
        if (Written(db_, schema)) written.emplace_back(schema, counter);
    try {
        RunChecked(db_, "commit");
        return std::nullopt;
    } catch (const ESqliteException& failed) {
        db_.FinalizeStatement();
        // SQLite has rolled back what it could; a connection still in the transaction is taken out of it.
        if (!sqlite3_get_autocommit(db_.Handle())) {
            try {
                db_.Execute("rollback");
            } catch (const ESqliteException&) {
            }
            db_.FinalizeStatement();
        }
        // Read from the disk, not settled through SQLite: a rollback it could not finish (a disk that
        // refuses every sync now) may leave a journal past the commit that only a sync would let it drop.
        bool all = true;
        for (const auto& [schema, counter] : written) {
            uint32_t now = 0;
            all = all && !RolledBackAtNextOpen(db_, schema) && ChangeCounter(db_, schema, now) && now != counter;
        }
        // Through the super-journal both files are kept or neither: a file without the change means none.
        if (!all) throw;
        return failed;
    }
}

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
    commit_.emplace(first_, std::initializer_list<const char*>{"main", "har"});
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

std::optional<ESqliteException> TwoFileTransaction::Commit() {
    // Committed or rolled back by now, whatever the commit says.
    committed_ = true;
    return commit_->Commit();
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

namespace {

std::string Lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// "dbvorka3-mj1A2B3C9D4": SQLite's name for a super-journal, "-mj", six hex digits, "9", two more.
bool IsSuperJournal(const std::string& name) {
    const size_t at = name.rfind("-mj");
    if (at == std::string::npos || at == 0 || name.size() - at != 12) return false;
    for (size_t i = at + 3; i < name.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return name[at + 9] == '9';
}

}  // namespace

std::string SuperJournalOf(std::string_view journal) {
    const JournalEnd j = ReadJournal(files::MapPath(journal));
    if (!j.hot) return {};
    const size_t slash = j.super.find_last_of("/\\");
    return slash == std::string::npos ? j.super : j.super.substr(slash + 1);
}

std::vector<std::string> RemoveOrphanSuperJournals(std::string_view folder) {
    std::string dir(folder);
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
    std::set<std::string> named;
    for (const std::string& journal : files::FindFiles(folder, "*-journal")) {
        const std::string super = SuperJournalOf(dir + journal);
        if (!super.empty()) named.insert(Lowered(super));
    }
    std::vector<std::string> removed;
    for (const std::string& name : files::FindFiles(folder, "*-mj*")) {
        if (!IsSuperJournal(name) || named.count(Lowered(name))) continue;
        if (files::DeleteFile(dir + name)) removed.push_back(name);
    }
    return removed;
}
