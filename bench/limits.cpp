#include "bench/limits.h"

#include <mysql.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "common/sqlite/sqlite_database.h"
#include "tests/support/business_db.h"

namespace bench {

namespace {

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &s_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + ": " + sql);
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* s_ = nullptr;
};

// FNV-1a, 64 bits.
void Mix(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
}

}  // namespace

Tally SqliteRead(sqlite3* db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& each) {
    Statement q(db, sql);
    Tally t;
    const int columns = sqlite3_column_count(q.s_);
    int rc;
    while ((rc = sqlite3_step(q.s_)) == SQLITE_ROW) {
        ++t.rows;
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(q.s_, c);
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) t.bytes += 8;  // read as the number it is
            else if (type != SQLITE_NULL) t.bytes += sqlite3_column_bytes(q.s_, c);
        }
        if (each) each(q.s_);
    }
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string(sqlite3_errmsg(db)) + ": " + sql);
    return t;
}

void SqliteExec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "error";
        sqlite3_free(error);
        throw std::runtime_error(message + ": " + sql);
    }
}

FileDigest DigestOf(const std::string& file) {
    TSqliteDatabase db(file);
    std::vector<std::string> tables;
    SqliteRead(db.Handle(), "select name from sqlite_master where type='table' and name not like 'sqlite%'",
               [&](sqlite3_stmt* q) { tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))); });
    FileDigest out;
    for (const std::string& table : tables) {
        TableDigest& d = out[table];
        d.hash = 0xcbf29ce484222325ULL;
        SqliteRead(db.Handle(), "select * from \"" + table + "\"", [&](sqlite3_stmt* q) {
            ++d.rows;
            for (int c = 0, n = sqlite3_column_count(q); c < n; ++c) {
                const unsigned char type = static_cast<unsigned char>(sqlite3_column_type(q, c));
                Mix(d.hash, &type, 1);
                if (type == SQLITE_INTEGER) {
                    const sqlite3_int64 v = sqlite3_column_int64(q, c);
                    Mix(d.hash, &v, sizeof v);
                } else if (type == SQLITE_FLOAT) {
                    const double v = sqlite3_column_double(q, c);
                    Mix(d.hash, &v, sizeof v);
                } else if (type != SQLITE_NULL) {
                    const int n = sqlite3_column_bytes(q, c);
                    Mix(d.hash, &n, sizeof n);
                    Mix(d.hash, sqlite3_column_blob(q, c), static_cast<std::size_t>(n));
                }
            }
        });
    }
    return out;
}

std::string Differences(const FileDigest& expected, const FileDigest& actual) {
    std::string out;
    auto rows = [](const FileDigest& d, const std::string& table) {
        const auto t = d.find(table);
        return t == d.end() ? std::string("no table") : std::to_string(t->second.rows) + " rows";
    };
    auto note = [&](const std::string& table) {
        out += (out.empty() ? "" : ", ") + table + " (" + rows(expected, table) + " against " + rows(actual, table) + ")";
    };
    for (const auto& [table, digest] : expected)
        if (!actual.count(table) || !(actual.at(table) == digest)) note(table);
    for (const auto& [table, digest] : actual)
        if (!expected.count(table)) note(table);
    return out;
}

RawServer::RawServer(const std::string& database) {
    const testsupport::MySqlServer s = testsupport::ServerFromEnv();
    db_ = mysql_init(nullptr);
    if (!db_) throw std::runtime_error("mysql_init failed");
    unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(db_, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(db_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // LOAD DATA LOCAL INFILE of a file the limit wrote itself.
    unsigned localFiles = 1;
    mysql_optionsv(db_, MYSQL_OPT_LOCAL_INFILE, &localFiles);
    if (!mysql_real_connect(db_, s.host.c_str(), s.user.c_str(), s.password.c_str(), database.c_str(), s.port,
                            nullptr, 0)) {
        const std::string message = mysql_error(db_);
        mysql_close(db_);
        throw std::runtime_error("connect: " + message);
    }
}

RawServer::~RawServer() { mysql_close(db_); }

void RawServer::Execute(const std::string& sql) {
    ++statements_;
    if (mysql_real_query(db_, sql.data(), sql.size()) != 0)
        throw std::runtime_error(std::string(mysql_error(db_)) + ": " + sql.substr(0, 200));
    // A statement with a result has it dropped.
    if (MYSQL_RES* res = mysql_store_result(db_)) mysql_free_result(res);
}

void RawServer::BulkInsert(const std::string& table, const Rows& rows) {
    if (rows.empty()) return;
    unsigned long packet = 0;
    Read("Select @@max_allowed_packet", [&](char** f, const unsigned long*, unsigned) { packet = std::strtoul(f[0], nullptr, 10); });
    const std::size_t columns = rows.front().size();
    std::string insert = "Insert into " + table + " values (";
    for (std::size_t c = 0; c < columns; ++c) insert += c ? ",?" : "?";
    insert += ")";
    MYSQL_STMT* st = mysql_stmt_init(db_);
    auto fail = [&] {
        const std::string message = mysql_stmt_error(st);
        mysql_stmt_close(st);
        throw std::runtime_error(message + ": " + insert);
    };
    if (mysql_stmt_prepare(st, insert.data(), insert.size()) != 0) fail();
    std::vector<const char*> data;
    std::vector<unsigned long> length;
    std::vector<char> indicator;
    for (std::size_t from = 0; from < rows.size();) {
        // The rows whose values fit the packet: each a byte of indicator, a length and the bytes.
        std::size_t to = from, bytes = 64 + 2 * columns;
        for (; to < rows.size(); ++to) {
            std::size_t row = 0;
            for (const auto& v : rows[to]) row += 1 + (v ? 9 + v->size() : 0);
            if (to > from && bytes + row > packet - 1024) break;
            bytes += row;
        }
        const std::size_t n = to - from;
        data.assign(columns * n, nullptr);
        length.assign(columns * n, 0);
        indicator.assign(columns * n, STMT_INDICATOR_NONE);
        for (std::size_t r = 0; r < n; ++r)
            for (std::size_t c = 0; c < columns; ++c) {
                const std::optional<std::string>& v = rows[from + r][c];
                const std::size_t i = c * n + r;
                if (!v) {
                    indicator[i] = STMT_INDICATOR_NULL;
                    continue;
                }
                data[i] = v->data();
                length[i] = static_cast<unsigned long>(v->size());
            }
        std::vector<MYSQL_BIND> binds(columns);
        for (std::size_t c = 0; c < columns; ++c) {
            binds[c] = MYSQL_BIND{};
            binds[c].buffer_type = MYSQL_TYPE_STRING;
            binds[c].buffer = data.data() + c * n;
            binds[c].length = length.data() + c * n;
            binds[c].u.indicator = indicator.data() + c * n;
        }
        unsigned int size = static_cast<unsigned int>(n);
        ++statements_;
        if (mysql_stmt_attr_set(st, STMT_ATTR_ARRAY_SIZE, &size) != 0 || mysql_stmt_bind_param(st, binds.data()) != 0 ||
            mysql_stmt_execute(st) != 0)
            fail();
        from = to;
    }
    mysql_stmt_close(st);
}

Tally RawServer::Read(const std::string& sql, const Row& each) {
    ++statements_;
    if (mysql_real_query(db_, sql.data(), sql.size()) != 0)
        throw std::runtime_error(std::string(mysql_error(db_)) + ": " + sql.substr(0, 200));
    MYSQL_RES* res = mysql_use_result(db_);
    if (!res) throw std::runtime_error(std::string("no result: ") + mysql_error(db_) + ": " + sql.substr(0, 200));
    const unsigned count = mysql_num_fields(res);
    Tally t;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long* lengths = mysql_fetch_lengths(res);
        ++t.rows;
        for (unsigned c = 0; c < count; ++c) t.bytes += static_cast<long long>(lengths[c]);
        if (each) each(row, lengths, count);
    }
    const bool failed = mysql_errno(db_) != 0;
    mysql_free_result(res);
    if (failed) throw std::runtime_error(std::string(mysql_error(db_)) + ": " + sql.substr(0, 200));
    return t;
}

std::string RawServer::Quote(std::string_view utf8) const {
    std::string out(utf8.size() * 2 + 3, '\0');
    out[0] = '\'';
    const unsigned long n = mysql_real_escape_string(db_, out.data() + 1, utf8.data(), utf8.size());
    out.resize(n + 1);
    return out + "'";
}

long long RowsNotIn(RawServer& s, const std::string& a, const std::string& b, const std::string& table) {
    long long n = 0;
    // EXCEPT of large tables spills its temporary table to disk, where this server now and then fails to
    // delete it again ("Error on delete of '#sql-temptable...MAI'", errno 2); held in memory it does not.
    s.Execute("Set session tmp_table_size = 1073741824, max_heap_table_size = 1073741824");
    s.Read("Select Count(*) from (Select * from `" + a + "`.`" + table + "` except Select * from `" + b + "`.`" +
               table + "`) x",
           [&](char** f, const unsigned long*, unsigned) { n = std::atoll(f[0]); });
    return n;
}

std::vector<std::string> TablesOf(RawServer& s, const std::string& database) {
    std::vector<std::string> out;
    s.Read("Select TABLE_NAME from information_schema.TABLES where TABLE_SCHEMA=" + s.Quote(database) +
               " order by TABLE_NAME",
           [&](char** f, const unsigned long* n, unsigned) { out.emplace_back(f[0], n[0]); });
    return out;
}

void QuietServer(RawServer& s, double seconds) {
    auto number = [&](const std::string& sql) {
        long long n = -1;
        s.Read(sql, [&](char** f, const unsigned long*, unsigned count) {
            if (count > 0 && f[count - 1]) n = std::atoll(f[count - 1]);
        });
        return n;
    };
    const long long keep = number("Select @@GLOBAL.innodb_max_dirty_pages_pct");
    s.Execute("SET GLOBAL innodb_max_dirty_pages_pct=0");  // the page cleaner writes back everything now
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        const long long dirty = number("SHOW GLOBAL STATUS LIKE 'Innodb_buffer_pool_pages_dirty'");
        const long long history =
            number("Select COUNT from information_schema.INNODB_METRICS where NAME='trx_rseg_history_len'");
        if (dirty <= 0 && history <= 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    s.Execute("SET GLOBAL innodb_max_dirty_pages_pct=" + std::to_string(keep < 0 ? 90 : keep));
}

}  // namespace bench
