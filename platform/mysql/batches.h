#pragma once
// Many rows in few round trips: multi-row inserts gathered per table, and the rows of many keys asked
// for with one "COLUMN in (...)" statement per group of keys instead of one statement per key.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/mysql/mysql.h"
#include "platform/mysql/values.h"

namespace mysql {

// Below the server's smallest max_allowed_packet worth meeting (1 MiB), with room for the head.
inline constexpr std::size_t kInsertBytes = 512 * 1024;
inline constexpr std::size_t kKeysPerStatement = 1000;

// Rows of inserts with the same head ("Insert Into T (a,b) values ") sent as one statement, their values
// bound to a prepared insert over all of them where the server takes that (Command::ExecuteRows), else as
// "head (1,'x'),(2,'y')": the rows gathered go out when a row of another head comes, when the statement
// would pass `maxBytes` as text or the server's packet (max_allowed_packet) as bound values, and on Flush.
// A statement that fails fails for every row gathered in it.
class InsertRows {
public:
    explicit InsertRows(Connection* c, std::size_t maxBytes = kInsertBytes) : connection_(c), maxBytes_(maxBytes) {}
    ~InsertRows();
    InsertRows(const InsertRows&) = delete;
    InsertRows& operator=(const InsertRows&) = delete;
    // One row's values, in the order of the head's columns; `label` names the record the row is of, for a
    // failure (kept once for rows of one record in a row).
    void Add(std::string_view head, const RowValues& row, std::string_view label = {}) { Add(head, row.Bytes(), label); }
    // The same with a row's bytes as RowValues holds them.
    void Add(std::string_view head, std::string_view row, std::string_view label = {});
    // Sends what is gathered and waits for what is under way: every row added is written, or the first
    // failure thrown.
    void Flush();
    std::size_t Pending() const { return starts_.size(); }
    // Ahead: a statement full of rows is started and not waited for (Command::StartRows) while the next
    // one is gathered, so that the program's work and the server's overlap; a failure is thrown by the next
    // call of the connection, by Add or by Flush. Only inside a transaction, which a failure ends whole.
    void SetSendAhead(bool on) { ahead_ = on; }
    // The size of the statements' text from the next row on.
    void SetMaxBytes(std::size_t maxBytes) { maxBytes_ = maxBytes; }

    // Whether a statement of these rows failed, and of its rows the label of the one the server refused:
    // the row its answer names ("at row N"), or, when it names none inside a transaction, the row that
    // fails when the statement is sent again row by row inside a savepoint (rolled back to afterwards); the
    // label all its rows share. Empty when the refused row is not known (outside a transaction, where
    // rows sent again would stay, or after a deadlock, a lock wait or a lost connection).
    bool Failed() const { return failed_; }
    const std::string& FailedLabel() const { return failedLabel_; }
    // The failed statement's head and the labels of its rows, in order (one for each row).
    const std::string& FailedHead() const { return failedHead_; }
    const std::vector<std::string>& FailedLabels() const { return failedLabels_; }

private:
    struct Statement {
        std::string head, values;
        std::vector<std::uint32_t> starts;
        std::vector<std::pair<std::size_t, std::string>> runs;
        std::size_t columns;
    };
    Statement Take();
    // Starts the statement gathered, not waiting for it.
    void SendAhead();
    // Executes the statement, noting which row failed, if one did.
    void Run(Statement st);
    // Notes which row of the statement the server refused.
    void Refused(const Statement& st, const EMySqlError& e);
    // The row (from 1) the server refuses when the statement's rows are sent one by one, 0 when none or not
    // tried.
    std::size_t RefusedAlone(const RowsToInsert& rows, const EMySqlError& error);

    Connection* connection_;
    std::size_t maxBytes_;
    std::string head_, rows_;           // the head, and the rows' values back to back
    std::vector<std::uint32_t> starts_;  // where each row begins in rows_
    std::size_t columns_ = 0;
    // The statement so far: its text's bytes as the server gets them (UTF-8), the bound values' packet,
    // and the limits of both as it began.
    std::size_t textBytes_ = 0, boundBytes_ = 0, textLimit_ = 0, boundLimit_ = 0;
    std::size_t packet_ = 0;  // the server's largest packet, read at the first statement
    bool ahead_ = false;
    std::unique_ptr<Statement> underway_;  // the statement started last, whose rows its failure names
    unsigned added_ = 0;                   // rows added since the connection was last taken on
    std::vector<std::pair<std::size_t, std::string>> labels_;  // the first row of each run of one label
    bool failed_ = false;
    std::string failedLabel_, failedHead_;
    std::vector<std::string> failedLabels_;
};

// The rows a statement returns for each of many keys, as the statement written for one key at a time
// would return them: `select` (naming `column` among its fields) + " and COLUMN=key" + `tail` (" where"
// for a select without a condition). Keys are
// asked for by groups in one statement each. Texts compare on the server by the column's collation
// (case, trailing spaces, accents), which the layer does not know: a key is taken from the grouped
// statement only where the rows it returned can match no other key than their own, exactly; a key of
// other letters than plain ASCII, or one that such a row may belong to, is asked alone, as before.
class KeyRows {
public:
    KeyRows(Connection* c, std::string select, std::string column, std::string tail = {});
    KeyRows(const KeyRows&) = delete;
    KeyRows& operator=(const KeyRows&) = delete;

    // Asks for the keys not asked for yet (text keys, 1254).
    void Load(const std::vector<std::string>& keys);
    // The same for a number column: each key's rows are those whose value is that number.
    void LoadNumbers(const std::vector<long long>& keys);
    // The key's row: of the rows the one-key statement returns, the one whose text is the key byte for byte
    // when there is one, else the first (a row the collation holds equal), with the query that holds it
    // positioned on it; null when the key has no row. A key not loaded before is asked alone now.
    const Query* Find(const std::string& key);
    const Query* Find(long long key) { return Find(std::to_string(key)); }
    // Statements sent so far.
    int Statements() const { return statements_; }
    // The keys asked for in one statement from the next Load on (kKeysPerStatement unless set).
    void SetKeysPerStatement(std::size_t keys) { keysPerStatement_ = keys > 0 ? keys : 1; }

private:
    struct Found {
        Query* query = nullptr;
        std::size_t row = 0;
    };
    void Alone(const std::string& key);
    Query& Run(const std::string& sql);

    Connection* connection_;
    std::string select_, column_, tail_;
    std::deque<Query> queries_;
    std::unordered_map<std::string, Found> found_;  // a key asked for: its first row, or no query
    int statements_ = 0;
    std::size_t keysPerStatement_ = kKeysPerStatement;
};

}  // namespace mysql
