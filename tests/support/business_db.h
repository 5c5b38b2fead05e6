#pragma once
// The business database for a test: a database of its own on the private server that scripts/test
// starts, made from tests/fixtures/business_schema.sql and sample_firm.sql and dropped afterwards.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mysql/mysql.h"

namespace testsupport {

// The server's values from VORKA_MYSQL_HOST, _PORT, _USER, _PASSWORD. Throws (failing the test,
// never skipping it) when they are missing.
struct MySqlServer {
    std::string host;
    unsigned port = 0;
    std::string user;
    std::string password;
    // As the firm settings write the server: "127.0.0.1:<port>".
    std::string Server() const { return host + ":" + std::to_string(port); }
};
MySqlServer ServerFromEnv();
// The nodes of the Galera cluster that scripts/test starts (scripts/galera), from VORKA_GALERA_NODES
// ("127.0.0.1:<port>,..."), _USER and _PASSWORD. Throws (failing the test) when they are missing.
std::vector<MySqlServer> ClusterFromEnv();

// Sets the server, user and password of the environment's server (or of `server`) and the given database.
void Configure(mysql::Connection& c, const std::string& database);
void Configure(mysql::Connection& c, const std::string& database, const MySqlServer& server);

// The statements of an SQL script (';' at the end of each, outside quotes; "--" comments dropped).
std::vector<std::string> SplitSqlStatements(std::string_view script);
// Runs every statement of a UTF-8 fixture file on the connection.
void LoadSqlFile(mysql::Connection& c, const std::filesystem::path& file);
std::filesystem::path FixtureFile(const std::string& name);  // tests/fixtures/<name>

// The server's id of the connection's session, for a "KILL <id>" from another connection.
std::string SessionId(mysql::Connection& c);
// Waits until a session in the connection's database waits for a row lock that another holds (InnoDB's
// LOCK WAIT), at most ms; false when none came to wait by then.
bool WaitForLockWait(mysql::Connection& c, int ms = 10000);

class BusinessDb {
public:
    // A fresh database named after the running test unless a name is given, on the environment's server
    // or on `server` (a cluster's node). With sampleFirm false only the schema is loaded.
    explicit BusinessDb(std::string name = {}, bool sampleFirm = true);
    BusinessDb(std::string name, bool sampleFirm, const MySqlServer& server);
    ~BusinessDb();
    BusinessDb(const BusinessDb&) = delete;
    BusinessDb& operator=(const BusinessDb&) = delete;

    const std::string& Name() const { return name_; }
    // Connected to the database; a second connection gets the same values through Configure.
    mysql::Connection& Connection() { return conn_; }
    void Configure(mysql::Connection& c) const { testsupport::Configure(c, name_, server_); }

    // One value of a query's first row as text ("" without rows), for asserting what was written.
    std::string Scalar(const std::string& sql);
    std::int64_t Count(const std::string& sqlWhere);  // "Select Count(*) from " + sqlWhere
    void Execute(const std::string& sql);

private:
    MySqlServer server_;
    std::string name_;
    mysql::Connection conn_;
};

// The tables of a business database copied into a database of their own, to be put back as often as
// needed: what a crash walk starts every kill point from.
class DbSnapshot {
public:
    explicit DbSnapshot(BusinessDb& db);
    ~DbSnapshot();  // drops the copy
    DbSnapshot(const DbSnapshot&) = delete;
    DbSnapshot& operator=(const DbSnapshot&) = delete;
    // Every table as it was when the snapshot was taken, auto-numbering included; a table made since is
    // dropped.
    void Restore();

private:
    BusinessDb& db_;
    std::string name_;
    std::vector<std::string> tables_;
    std::vector<std::string> sums_;      // each table's checksum when the snapshot was taken
    std::vector<std::string> numbered_;  // the tables with an auto-numbered column
};

// Every row of every table of the database as text ("TABLE: COL=value ..."), sorted, for comparing what two
// postings of the same batch left. The row keys a posting gives anew (FHARIN.FININC, FHAR.FINC, HAR.HINC)
// and the audit stamps (every column whose name holds LOG) are left out, and what the keys relate is
// written instead, by the rows themselves: each line (FHAR) ends with the header it is under (the FHARIN
// row of its type, number, customer, kind, date, salesman and batch: "| under FHARIN: ..." or "| under no
// header"), each header with the ledger row its FINPESINC names ("| FINPESINC: HAR: ...", "| FINPESINC:
// no row"), and each ledger row of a document (HMIKFNO not 0) with the headers of its number, customer
// and date ("| for FHARIN: ..."); an identity row with the row it names, a mark of the posting's move
// (VTABLO "TARAMA") with the ledger row of its VNO. A line under another header, or a header naming another
// ledger row, so reads differently, whatever the key values. With `only`, just the tables it names and of each the rows
// its condition takes ("" for all); the relations are then among those rows.
std::vector<std::string> Contents(mysql::Connection& db, const std::map<std::string, std::string>& only = {});

inline std::unique_ptr<BusinessDb> CreateBusinessDb(std::string name = {}) {
    return std::make_unique<BusinessDb>(std::move(name));
}

}  // namespace testsupport
