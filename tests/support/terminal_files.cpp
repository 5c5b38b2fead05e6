#include "tests/support/terminal_files.h"

#include <sqlite3.h>

#include "tests/support/temp_dir.h"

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

std::vector<std::string> BackupsNotWhole(const std::filesystem::path& folder,
                                         const std::function<bool(const std::string& rel)>& leftOut) {
    std::vector<std::string> out;
    if (!std::filesystem::exists(folder)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string n = e.path().filename().string();
        if (n.size() > 5 && n.substr(n.size() - 5) == ".yeni") continue;  // a copy that died: no backup
        if (leftOut && leftOut(e.path().lexically_relative(folder).generic_string())) continue;
        if (n.find(".txt") != std::string::npos) {  // DB1_20250210_0930.txt, or .txt_1 beside it
            const std::string bytes = ReadBytes(e.path());
            if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") out.push_back(n + " is cut short");
            continue;
        }
        const std::string integrity = IntegrityCheck(e.path());
        if (integrity != "ok") {
            out.push_back(n + ": " + integrity);
            continue;
        }
        const std::string whole = Scalar(e.path(), "select page_count * page_size from pragma_page_count, pragma_page_size");
        if (std::to_string(std::filesystem::file_size(e.path())) != whole) out.push_back(n + " lacks pages");
    }
    return out;
}

}  // namespace testsupport
