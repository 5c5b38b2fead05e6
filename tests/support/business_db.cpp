#include "tests/support/business_db.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        throw std::runtime_error(std::string(name) +
                                 " is not set: the business database tests need the private server "
                                 "that scripts/test starts (scripts/mariadb start DIR, then source DIR/env)");
    return v;
}

// A database name of letters, digits and '_' from the running test, unique per process and call.
std::string NameForTest() {
    static int counter = 0;
    std::string base = "t";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        base = std::string(info->test_suite_name()) + "_" + info->name();
    std::string clean;
    for (char c : base) {
        if (clean.size() >= 40) break;
        clean += (std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : '_');
    }
    return "vt_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" + clean;
}

}  // namespace

MySqlServer ServerFromEnv() {
    MySqlServer s;
    s.host = Env("VORKA_MYSQL_HOST");
    s.port = static_cast<unsigned>(std::stoul(Env("VORKA_MYSQL_PORT")));
    s.user = Env("VORKA_MYSQL_USER");
    s.password = Env("VORKA_MYSQL_PASSWORD");
    return s;
}

std::vector<MySqlServer> ClusterFromEnv() {
    const char* what = "the cluster tests need the Galera cluster that scripts/test starts (scripts/galera start DIR, "
                       "then source DIR/env)";
    const char* nodes = std::getenv("VORKA_GALERA_NODES");
    const char* user = std::getenv("VORKA_GALERA_USER");
    const char* password = std::getenv("VORKA_GALERA_PASSWORD");
    if (!nodes || !*nodes || !user || !password) throw std::runtime_error(std::string("VORKA_GALERA_* not set: ") + what);
    std::vector<MySqlServer> out;
    std::string list = nodes;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t end = std::min(list.find(',', at), list.size());
        const std::string node = list.substr(at, end - at);
        const std::size_t colon = node.rfind(':');
        if (colon == std::string::npos) throw std::runtime_error("VORKA_GALERA_NODES: no port in '" + node + "'");
        out.push_back({node.substr(0, colon), static_cast<unsigned>(std::stoul(node.substr(colon + 1))), user, password});
        at = end + 1;
    }
    return out;
}

void Configure(mysql::Connection& c, const std::string& database) { Configure(c, database, ServerFromEnv()); }

void Configure(mysql::Connection& c, const std::string& database, const MySqlServer& s) {
    c.SetServer(s.Server());
    c.SetUsername(s.user);
    c.SetPassword(s.password);
    c.SetDatabase(database);
}

std::vector<std::string> SplitSqlStatements(std::string_view script) {
    std::vector<std::string> out;
    std::string cur;
    char quote = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (quote) {
            cur += c;
            if (c == '\\' && i + 1 < script.size()) cur += script[++i];
            else if (c == quote) quote = 0;
            continue;
        }
        if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            while (i < script.size() && script[i] != '\n') ++i;
            cur += '\n';
            continue;
        }
        if (c == ';') {
            if (cur.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(cur);
            cur.clear();
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') quote = c;
        cur += c;
    }
    if (cur.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(cur);
    return out;
}

std::filesystem::path FixtureFile(const std::string& name) { return SourceDir() / "tests" / "fixtures" / name; }

void LoadSqlFile(mysql::Connection& c, const std::filesystem::path& file) {
    const std::string utf8 = ReadBytes(file);
    if (utf8.empty()) throw std::runtime_error("SQL fixture missing or empty: " + file.string());
    // The layer takes 1254 text and speaks UTF-8 to the server: the fixture goes through the same road.
    mysql::Command cmd(&c);
    for (const std::string& st : SplitSqlStatements(text::FromUtf8(utf8))) {
        cmd.SetSQL(st);
        cmd.Execute();
    }
}

std::string SessionId(mysql::Connection& c) {
    mysql::Query q(&c);
    q.SetSQL("Select CONNECTION_ID()");
    q.Open();
    return q.Fields(0).AsString();
}

bool WaitForLockWait(mysql::Connection& c, int ms) {
    mysql::Query q(&c);
    q.SetSQL("Select Count(*) from information_schema.INNODB_TRX t join information_schema.PROCESSLIST p "
             "on p.ID = t.trx_mysql_thread_id where t.trx_state = 'LOCK WAIT' and p.DB = Database()");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        q.Open();
        const bool waiting = q.Fields(0).AsInteger() > 0;
        q.Close();
        if (waiting) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // InnoDB fills its transaction table anew only when it was not read for a tenth of a second: read
        // more often, it would show the first reading for ever.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
}

BusinessDb::BusinessDb(std::string name, bool sampleFirm) : BusinessDb(std::move(name), sampleFirm, ServerFromEnv()) {}

BusinessDb::BusinessDb(std::string name, bool sampleFirm, const MySqlServer& server)
    : server_(server), name_(name.empty() ? NameForTest() : std::move(name)) {
    {
        mysql::Connection admin;
        testsupport::Configure(admin, "", server_);
        mysql::Command cmd(&admin);
        cmd.SetSQL("DROP DATABASE IF EXISTS `" + name_ + "`");
        cmd.Execute();
        cmd.SetSQL("CREATE DATABASE `" + name_ + "`");
        cmd.Execute();
    }
    testsupport::Configure(conn_, name_, server_);
    conn_.Connect();
    LoadSqlFile(conn_, FixtureFile("business_schema.sql"));
    if (sampleFirm) LoadSqlFile(conn_, FixtureFile("sample_firm.sql"));
}

BusinessDb::~BusinessDb() {
    try {
        mysql::Command cmd(&conn_);
        cmd.SetSQL("DROP DATABASE IF EXISTS `" + name_ + "`");
        cmd.Execute();
    } catch (const std::exception&) {
        // A test that broke the connection leaves its database behind; the server is a scratch one.
    }
}

std::string BusinessDb::Scalar(const std::string& sql) {
    mysql::Query q(&conn_);
    q.SetSQL(sql);
    q.Open();
    return q.RecordCount() > 0 ? q.Fields(0).AsString() : std::string();
}

std::int64_t BusinessDb::Count(const std::string& sqlWhere) {
    mysql::Query q(&conn_);
    q.SetSQL("Select Count(*) from " + sqlWhere);
    q.Open();
    return q.Fields(0).AsInteger();
}

void BusinessDb::Execute(const std::string& sql) {
    mysql::Command cmd(&conn_);
    cmd.SetSQL(sql);
    cmd.Execute();
}

namespace {

std::vector<std::string> Tables(mysql::Connection& db) {
    mysql::Query q(&db);
    q.SetSQL("Select TABLE_NAME from information_schema.TABLES where TABLE_SCHEMA=DATABASE() order by 1");
    q.Open();
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields(0).AsString());
    return out;
}

}  // namespace

namespace {

// Each table's checksum, in the order of the tables.
std::vector<std::string> Checksums(mysql::Connection& db, const std::string& schema,
                                   const std::vector<std::string>& tables) {
    std::string list;
    for (const std::string& t : tables) list += (list.empty() ? "`" : ", `") + schema + "`.`" + t + "`";
    mysql::Query q(&db);
    q.SetSQL("CHECKSUM TABLE " + list);
    q.Open();
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.Fields(1).AsString());
    return out;
}

}  // namespace

DbSnapshot::DbSnapshot(BusinessDb& db) : db_(db), name_(db.Name() + "_snap"), tables_(Tables(db.Connection())) {
    db_.Execute("DROP DATABASE IF EXISTS `" + name_ + "`");
    db_.Execute("CREATE DATABASE `" + name_ + "`");
    for (const std::string& t : tables_) {
        db_.Execute("CREATE TABLE `" + name_ + "`.`" + t + "` LIKE `" + t + "`");
        db_.Execute("INSERT INTO `" + name_ + "`.`" + t + "` SELECT * FROM `" + t + "`");
    }
    sums_ = Checksums(db_.Connection(), name_, tables_);
    mysql::Query q(&db_.Connection());
    q.SetSQL("Select TABLE_NAME from information_schema.COLUMNS where TABLE_SCHEMA=DATABASE() and "
             "EXTRA like '%auto_increment%'");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) numbered_.push_back(q.Fields(0).AsString());
}

DbSnapshot::~DbSnapshot() {
    try {
        db_.Execute("DROP DATABASE IF EXISTS `" + name_ + "`");
    } catch (const std::exception&) {
    }
}

void DbSnapshot::Restore() {
    // A table made since (the posting makes its own when missing) goes.
    for (const std::string& t : Tables(db_.Connection()))
        if (std::find(tables_.begin(), tables_.end(), t) == tables_.end()) db_.Execute("DROP TABLE `" + t + "`");
    // Only the tables that changed since, in one transaction.
    const std::vector<std::string> now = Checksums(db_.Connection(), db_.Name(), tables_);
    std::vector<std::string> changed;
    for (size_t i = 0; i < tables_.size(); ++i)
        if (i >= now.size() || now[i] != sums_[i]) changed.push_back(tables_[i]);
    if (changed.empty()) return;
    db_.Execute("START TRANSACTION");
    for (const std::string& t : changed) {
        db_.Execute("DELETE FROM `" + t + "`");
        db_.Execute("INSERT INTO `" + t + "` SELECT * FROM `" + name_ + "`.`" + t + "`");
    }
    db_.Execute("COMMIT");
    // The next number after the highest row, as before: numbers a rolled-back posting took come back.
    for (const std::string& t : changed)
        if (std::find(numbered_.begin(), numbered_.end(), t) != numbered_.end())
            db_.Execute("ALTER TABLE `" + t + "` AUTO_INCREMENT = 1");
}

namespace {

// A row by its column names (upper case) and values.
using Row = std::map<std::string, std::string>;

bool IsKey(const std::string& table, const std::string& column) {
    return (table == "FHARIN" && column == "FININC") || (table == "FHAR" && column == "FINC") ||
           (table == "HAR" && column == "HINC");
}

// The repost identity the posting keeps of each header and ledger row it wrote: VTABLO names the table,
// VREF the row's key. A salesman's mark (VTABLO "TARAMA" on the ledger, "BELGE" on the headers, "SATIR"
// on the lines) names its row in VNO.
constexpr const char* kIdentities = "VORKA_AKTARILAN";
bool IsMark(const std::vector<std::pair<std::string, std::string>>& row) {
    for (const auto& [name, value] : row)
        if (name == "VTABLO") {
            const std::string table = text::UpperCase(value);
            return table == "TARAMA" || table == "BELGE" || table == "SATIR";
        }
    return false;
}

// The row's own values as text, without its key, its audit stamps and its references.
std::string Plain(const std::string& table, const std::vector<std::pair<std::string, std::string>>& row) {
    std::string r = table + ":";
    for (const auto& [name, value] : row) {
        if (IsKey(table, name) || name.find("LOG") != std::string::npos || (table == "FHARIN" && name == "FINPESINC") ||
            (table == kIdentities && name == (IsMark(row) ? "VNO" : "VREF")))
            continue;
        r += " " + name + "=" + value;
    }
    return r;
}

struct Table {
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;  // in column order
    std::vector<Row> byName;
    std::vector<std::string> plain;
};

// The plain texts of the rows of `in` that agree with `row` on each pair of columns (row's, in's), sorted.
std::string Matching(const Table& in, const Row& row, const std::vector<std::pair<const char*, const char*>>& on) {
    std::vector<std::string> found;
    for (size_t i = 0; i < in.byName.size(); ++i) {
        bool same = true;
        for (const auto& [mine, theirs] : on) {
            const auto a = row.find(mine), b = in.byName[i].find(theirs);
            same = same && a != row.end() && b != in.byName[i].end() && a->second == b->second;
        }
        if (same) found.push_back(in.plain[i]);
    }
    std::sort(found.begin(), found.end());
    std::string all;
    for (const std::string& f : found) all += (all.empty() ? "" : " & ") + f;
    return all;
}

}  // namespace

std::vector<std::string> Contents(mysql::Connection& db, const std::map<std::string, std::string>& only) {
    std::map<std::string, Table> tables;
    std::vector<std::string> names;
    if (only.empty()) {
        names = Tables(db);
    } else {
        for (const auto& [t, where] : only) names.push_back(t);
    }
    for (const std::string& name : names) {
        const std::string t = text::UpperCase(name);
        mysql::Query q(&db);
        const auto condition = only.find(name);
        q.SetSQL("Select * from `" + name + "`" +
                 (condition == only.end() || condition->second.empty() ? "" : " where " + condition->second));
        q.Open();
        Table& table = tables[t];
        for (q.First(); !q.Eof(); q.Next()) {
            std::vector<std::pair<std::string, std::string>> row;
            Row byName;
            for (int c = 0; c < q.FieldCount(); ++c) {
                const std::string name = text::UpperCase(q.Fields(c).FieldName());
                row.emplace_back(name, q.Fields(c).AsString());
                byName[name] = q.Fields(c).AsString();
            }
            table.plain.push_back(Plain(t, row));
            table.rows.push_back(std::move(row));
            table.byName.push_back(std::move(byName));
        }
    }
    const Table none;
    const auto of = [&](const char* t) -> const Table& {
        const auto it = tables.find(t);
        return it == tables.end() ? none : it->second;
    };
    const Table &headers = of("FHARIN"), &ledger = of("HAR");
    std::vector<std::string> all;
    for (const auto& [t, table] : tables) {
        for (size_t i = 0; i < table.rows.size(); ++i) {
            const Row& row = table.byName[i];
            std::string r = table.plain[i];
            if (t == "FHAR") {
                const std::string header =
                    Matching(headers, row,
                             {{"FTIP", "FINFTIP"}, {"FIRSNO", "FINIRS"}, {"FMUSREF", "FINMUS"}, {"FHIZEM", "FINHIZEM"},
                              {"FKTAR", "FINKTAR"}, {"FKULNO", "FINKULNO"}, {"FNN3", "FIN3"}});
                r += header.empty() ? " | under no header" : " | under " + header;
            } else if (t == "FHARIN") {
                const auto key = row.find("FINPESINC");
                if (key != row.end() && key->second != "0") {
                    const std::string named = Matching(ledger, row, {{"FINPESINC", "HINC"}});
                    r += " | FINPESINC: " + (named.empty() ? std::string("no row") : named);
                }
            } else if (t == kIdentities) {
                const auto table = row.find("VTABLO");
                const bool header = table != row.end() && text::UpperCase(table->second) == "FHARIN";
                const bool mark = table != row.end() && text::UpperCase(table->second) == "TARAMA";
                const std::string named = header ? Matching(headers, row, {{"VREF", "FININC"}})
                                          : mark ? Matching(ledger, row, {{"VNO", "HINC"}})
                                                 : Matching(ledger, row, {{"VREF", "HINC"}});
                r += " | names " + (named.empty() ? std::string("no row") : named);
            } else if (t == "HAR") {
                const auto number = row.find("HMIKFNO");
                if (number != row.end() && number->second != "0") {
                    const std::string document =
                        Matching(headers, row, {{"HMIKFNO", "FINIRS"}, {"HESREF", "FINMUS"}, {"HTAR", "FINKTAR"}});
                    r += " | for " + (document.empty() ? std::string("no header") : document);
                }
            }
            all.push_back(r);
        }
    }
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace testsupport
