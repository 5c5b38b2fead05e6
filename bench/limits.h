#pragma once
// What the benchmarks' limits are built from: SQLite through its own interface and the MariaDB client
// library alone, without the programs' wrappers, and the digests that show a limit did the same work as
// the program it is set beside.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct st_mysql;

namespace bench {

// What a read returned: its rows and the bytes of their fields.
struct Tally {
    long long rows = 0, bytes = 0;
};

// Steps through every row of a statement (sqlite3_prepare_v2, sqlite3_step), counting each field's bytes
// where SQLite keeps them; `each` sees the row in place.
Tally SqliteRead(sqlite3* db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& each = {});
void SqliteExec(sqlite3* db, const std::string& sql);

// Every table of a SQLite file (its sqlite_ tables aside): the number of rows and a hash of their values
// with their storage types, in the order a scan gives them.
struct TableDigest {
    long long rows = 0;
    std::uint64_t hash = 0;
    bool operator==(const TableDigest&) const = default;
};
using FileDigest = std::map<std::string, TableDigest>;
FileDigest DigestOf(const std::string& file);
// "" when the two are the same; otherwise the tables that differ, with their row counts.
std::string Differences(const FileDigest& expected, const FileDigest& actual);

// A connection of the MariaDB client library (TCP, utf8mb4) to a database of the private server that
// VORKA_MYSQL_* name.
class RawServer {
public:
    explicit RawServer(const std::string& database);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    // Streams the result (mysql_use_result): each row's fields and their lengths as the client holds them.
    using Row = std::function<void(char** fields, const unsigned long* lengths, unsigned count)>;
    Tally Read(const std::string& sql, const Row& each = {});
    void Execute(const std::string& sql);
    // Rows into `table` by bulk execution of one prepared insert ("Insert into T values (?,...)"), every
    // value bound as the text it is (NULL as NULL), as many rows an execution as the server's packet takes.
    using Rows = std::vector<std::vector<std::optional<std::string>>>;
    void BulkInsert(const std::string& table, const Rows& rows);
    // A quoted literal of UTF-8 text (mysql_real_escape_string).
    std::string Quote(std::string_view utf8) const;
    int Statements() const { return statements_; }  // sent so far

private:
    st_mysql* db_ = nullptr;
    int statements_ = 0;
};

// How many rows of `table` in database `a` database `b` does not hold, every column compared (NULL equal
// to NULL).
long long RowsNotIn(RawServer& s, const std::string& a, const std::string& b, const std::string& table);
// The tables of a database.
std::vector<std::string> TablesOf(RawServer& s, const std::string& database);
// Waits (at most `seconds`) until the server has written back the pages that earlier work left dirty and
// purged the rows it deleted, so that the job timed next does not pay for the work before it.
void QuietServer(RawServer& s, double seconds = 120);

}  // namespace bench
