#include "tests/support/terminal_files.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

using Db = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Db Open(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) throw std::runtime_error("missing");
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
    Db db(h, sqlite3_close_v2);
    if (rc != SQLITE_OK) throw std::runtime_error(h ? sqlite3_errmsg(h) : "cannot open");
    sqlite3_busy_timeout(h, 5000);
    return db;
}

std::vector<std::string> Column(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<std::string> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out.emplace_back(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    return out;
}

}  // namespace

std::string IntegrityCheck(const std::filesystem::path& file) {
    try {
        const Db db = Open(file);
        std::string all;
        for (const std::string& s : Column(db.get(), "pragma integrity_check")) all += (all.empty() ? "" : "; ") + s;
        // An empty file opens as an empty database: no table at all is no sound handheld file either.
        if (all == "ok" && Column(db.get(), "select count(*) from sqlite_master").at(0) == "0") return "no tables";
        return all;
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string TableRows(const std::filesystem::path& file, const std::string& table, const std::string& where) {
    const Db db = Open(file);
    std::string columns;
    for (const std::string& c : Column(db.get(), "select name from pragma_table_info('" + table + "')"))
        columns += (columns.empty() ? "quote(" : "||'|'||quote(") + c + ")";
    if (columns.empty()) return {};
    std::string rows;
    const std::string condition = where.empty() ? "" : " where " + where;
    for (const std::string& r : Column(db.get(), "select " + columns + " from " + table + condition + " order by 1"))
        rows += r + "\n";
    return rows;
}

std::string Scalar(const std::filesystem::path& file, const std::string& sql) {
    const Db db = Open(file);
    const std::vector<std::string> v = Column(db.get(), sql);
    return v.empty() ? std::string() : v.front();
}

}  // namespace testsupport
