#include "handheld/storage/lookup_file.h"

#include <sys/stat.h>

#include "common/sqlite/sqlite_database.h"
#include "platform/files/paths.h"

namespace handheld_storage {

LookupFile::LookupFile() = default;
LookupFile::~LookupFile() { Close(); }

bool LookupFile::SameFile() const {
    struct stat st {};
    return inode_ != 0 && stat(mapped_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

TSqliteDatabase& LookupFile::Db(const std::string& path) {
    // By the folder the program path maps to now: the same name under another terminal root is another file.
    const std::string mapped = files::MapPath(path);
    if (db_ && mapped == mapped_ && SameFile()) return *db_;
    Close();
    auto db = std::make_unique<TSqliteDatabase>(path);
    // The file just opened: a rename over the path or a delete from now on gives another inode or none.
    struct stat st {};
    const bool known = stat(mapped.c_str(), &st) == 0;
    db_ = std::move(db);
    mapped_ = mapped;
    // A file whose identity cannot be read is never taken for the same one: asked again, it is reopened.
    device_ = known ? st.st_dev : 0;
    inode_ = known ? st.st_ino : 0;
    ++opening_;
    return *db_;
}

TSqliteStatement& LookupFile::Statement(std::string_view sql) {
    auto kept = statements_.find(sql);
    if (kept == statements_.end())
        kept = statements_.emplace(std::string(sql), std::make_unique<TSqliteStatement>(*db_, sql)).first;
    return *kept->second;
}

long long LookupFile::DataVersion() {
    TSqliteStatement& v = Statement("pragma data_version");
    const ResetAfter done(v);
    v.RunChecked();
    return v.Eof() ? 0 : v.FieldAsInteger(0);
}

LookupFile::Reading::Reading(LookupFile& file) {
    if (file.reading_ || !file.db_) return;
    TSqliteStatement& begin = file.Statement("begin");
    begin.RunChecked();
    begin.Reset();
    file.reading_ = true;
    file_ = &file;
}

LookupFile::Reading::~Reading() {
    if (!file_ || !file_->db_) return;
    file_->reading_ = false;
    // Nothing was written: the commit only lets the lock go, and a rollback does when it cannot.
    try {
        TSqliteStatement& commit = file_->Statement("commit");
        const ResetAfter done(commit);
        commit.RunChecked();
    } catch (...) {
        try {
            file_->db_->Execute("rollback");
        } catch (...) {
        }
    }
}

ResetAfter::~ResetAfter() { statement_.Reset(); }

void LookupFile::Close() {
    statements_.clear();  // the statements go before the connection they were prepared on
    reading_ = false;
    db_.reset();
    mapped_.clear();
}

LookupFile& KeptLookupFile() {
    static LookupFile file;
    return file;
}

void CloseKeptLookupFile() { KeptLookupFile().Close(); }

}  // namespace handheld_storage
