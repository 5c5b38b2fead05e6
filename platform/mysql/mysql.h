#pragma once
// The business database's connection, query and command, over MariaDB Connector/C.
// Every text here is Windows-1254, as everywhere in the programs; the layer speaks utf8mb4
// to the server and converts at its edge. MariaDB's own headers stay inside the .cpp files.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "platform/mysql/values.h"
#include "platform/text/datetime.h"

struct st_mysql_res;  // the client library's result

namespace mysql {

// A failure of the server or the layer: the server's message (1254) and the statement that failed
// (empty for a connect). what() is the message, then a blank line and the statement when there is one.
class EMySqlError : public std::runtime_error {
public:
    EMySqlError(std::string message, std::string statement = {}, unsigned code = 0);
    const std::string& Message() const { return message_; }
    const std::string& Statement() const { return statement_; }
    unsigned Code() const { return code_; }  // the server's error number, 0 for the layer's own
    // The connection is gone: the server did not answer in time, went away, or the session was killed.
    bool ConnectionLost() const;

private:
    std::string message_;
    std::string statement_;
    unsigned code_;
};

// A text value as a complete MySQL string literal: O'NEIL gives 'O\'NEIL'. The escapes
// (' " \ NUL LF CR ^Z) are those of mysql_real_escape_string for utf8mb4 without
// NO_BACKSLASH_ESCAPES, the mode every Connection sets, so statements can be built before connecting.
std::string QuoteText(std::string_view text1254);

// Hears the text of every statement before it is sent to a server; none by default. The benchmarks
// record a run's statements with it to replay them on their own.
void SetStatementObserver(std::function<void(const std::string& sql)> observer);

// How long a connection waits for the server by default: see Connection::SetAnswerTimeout.
inline constexpr unsigned kDefaultAnswerTimeout = 30;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Values take effect at the next Connect. Empty server: 127.0.0.1; "host:port" picks a port
    // (3306 otherwise); always TCP, so "localhost" never means a local socket; empty user: "root".
    void SetDatabase(std::string v) { database_ = std::move(v); }
    const std::string& Database() const { return database_; }
    void SetServer(std::string v) { server_ = std::move(v); }
    const std::string& Server() const { return server_; }
    void SetUsername(std::string v) { username_ = std::move(v); }
    const std::string& Username() const { return username_; }
    void SetPassword(std::string v) { password_ = std::move(v); }
    const std::string& Password() const { return password_; }
    // The seconds a statement waits for the server to take it and to answer (1 at least): a server that
    // hangs ends the statement with a lost connection instead of a wait without end. The connect waits
    // as long, but never more than 10 s.
    void SetAnswerTimeout(unsigned seconds) { answerTimeout_ = seconds > 0 ? seconds : 1; }
    unsigned AnswerTimeout() const { return answerTimeout_; }
    // A statement waiting for a row or a lock another session holds ends with the server's own answer
    // after LockWait() seconds (2 s before the answer timeout, 1 s at the least); the client waits
    // ReadTimeout() for any answer, at least kLockMargin longer, so that a lock is never taken for a server
    // that stopped answering, at the shortest wait too.
    static constexpr unsigned kLockMargin = 1;
    unsigned LockWait() const { return answerTimeout_ > 2 ? answerTimeout_ - 2 : 1; }
    unsigned ReadTimeout() const { return std::max(answerTimeout_, LockWait() + kLockMargin); }
    // While the connect or a statement waits for the server, the hook hears every kWaitSliceMs without an
    // answer how long the call has waited in all (from its start), so that a window can say so and draw
    // itself; it must not use the connection. None by default.
    static constexpr unsigned kWaitSliceMs = 250;
    void SetWaitHook(std::function<void(unsigned waitedMs)> hook) { waitHook_ = std::move(hook); }
    const std::function<void(unsigned)>& WaitHook() const { return waitHook_; }
    // Kept for the data module's settings; the layer never prompts.
    void SetLoginPrompt(bool v) { loginPrompt_ = v; }
    bool LoginPrompt() const { return loginPrompt_; }

    void Connect();  // no-op when connected; EMySqlError with the server's message on failure
    // A statement under way: started and not waited for (Command::StartRows), so that the program goes on
    // while the server works. Every other statement of the connection and its commit end it first and
    // throw its failure; its rollback and its close end it and drop the failure.
    bool Underway() const;
    // Takes the statement under way on as far as the socket lets it without waiting (the rest of its
    // packet written): its failure thrown when it has ended with one.
    void GoOn();
    // Waits for the statement under way to end (the wait hook hears the wait); its failure thrown.
    void Finish();
    void Disconnect();
    bool Connected() const;
    void SetConnected(bool on) { on ? Connect() : Disconnect(); }

    // Same as QuoteText, escaped by the live connection when there is one.
    std::string Quote(std::string_view text1254) const;

    // One run of changes kept whole or not at all. A connection lost in a transaction is closed and the
    // server drops what the transaction wrote; no statement then reconnects until Rollback ends it, so
    // nothing of the run goes on outside it.
    void StartTransaction();
    void Commit();
    void Rollback();  // harmless when the connection was lost; the server has already undone the run
    bool InTransaction() const { return inTransaction_; }

    // The server's largest packet (max_allowed_packet) for this session, read as it connected; 1 MiB, the
    // smallest worth meeting, before it is connected or when the server did not say.
    static constexpr std::size_t kSmallestPacket = 1024 * 1024;
    std::size_t MaxPacket() const;

    // Whether every one of these tables of the connection's database exists and can take part in a
    // transaction (its engine has them: InnoDB does, MyISAM does not).
    bool TablesTransactional(const std::vector<std::string>& tables);
    // The engine of each of these tables of the connection's database that exists, by its name in upper
    // case ("FHARIN" -> "MyISAM").
    std::map<std::string, std::string> TableEngines(const std::vector<std::string>& tables);
    // Whether the server is a node of a replicating cluster (Galera: wsrep_on set for the session), where
    // what another node committed may not be applied here yet and rows are locked on their own node only.
    bool InCluster();
    // What a node of a cluster says of itself: whether it takes statements on tables. A node cut off from
    // the others' majority, or still taking the cluster's state as it joins, accepts connections all the
    // same and refuses every such statement. On a server that is no node, `member` is false.
    struct NodeState {
        bool member = false;  // wsrep_on
        bool ready = true;    // wsrep_ready
        std::string status;   // wsrep_cluster_status: "Primary", "non-Primary", "Disconnected"
        std::string state;    // wsrep_local_state_comment: "Synced", "Joining", "Donor/Desynced", ...
        bool Serves() const { return !member || (ready && status == "Primary"); }
    };
    NodeState Node();
    // Whether the server takes reads only (read_only set: a replica, mostly).
    bool ReadOnly();
    // A replica's place behind its primary (SHOW SLAVE STATUS), read where the user may see it: `replica`
    // false on a server that replicates from none (or will not say); `behind` the seconds it lags, -1 when
    // it applies nothing (its replication stopped).
    struct ReplicaState {
        bool replica = false;
        long long behind = -1;
    };
    ReplicaState Replica();
    // The declared length in characters of each text column of these tables, by "TABLE.COLUMN" in upper
    // case.
    std::map<std::string, long long> TextColumnLengths(const std::vector<std::string>& tables);

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::string database_;
    std::string server_;
    std::string username_;
    std::string password_;
    bool loginPrompt_ = false;
    unsigned answerTimeout_ = kDefaultAnswerTimeout;
    bool inTransaction_ = false;
    std::function<void(unsigned)> waitHook_;
    std::unique_ptr<Impl> impl_;
};

// SQL text shared by Query and Command. SQLAdd appends a line, as SQL.Add does.
class Statement {
public:
    explicit Statement(Connection* c = nullptr) : connection_(c) {}
    void SetConnection(Connection* c) { connection_ = c; }
    Connection* GetConnection() const { return connection_; }
    void SetSQL(std::string sql) { sql_ = std::move(sql); }
    const std::string& SQL() const { return sql_; }
    void SQLClear() { sql_.clear(); }
    void SQLAdd(std::string_view line);

protected:
    Connection* connection_;
    std::string sql_;
    std::uint64_t rowsAffected_ = 0;
};

class Query;

// One column of a query, read at the query's current row; NULL and a query without rows read as 0
// or "". Numbers read as text are the server's text ("12.50"); dates as the desktop shows them
// ("05.03.2024", with " hh:nn:ss" when the time is not midnight). A field found once reads every row
// the query moves to.
class Field {
public:
    Field(const Query* q, int column) : query_(q), column_(column) {}
    const std::string& FieldName() const;
    bool IsNull() const;
    std::int64_t AsInteger() const;  // EMySqlError when the value is not a number
    double AsFloat() const;          // EMySqlError when the value is not a number
    std::string AsString() const;
    // DATE, DATETIME, TIMESTAMP, TIME or such a text; NULL and the zero date give 30.12.1899.
    text::DateTime AsDateTime() const;

private:
    // The value as the client holds it (UTF-8 for a text); false for NULL.
    bool Raw(std::string_view& v) const;
    const Query* query_;
    int column_;
};

// A query whose whole result is fetched by Open. Next on the last row sets Eof and leaves that row
// current, so that `for (q.First(); !q.Eof(); q.Next())` reads every row once. The rows stay as the
// client library received them; a text is converted when it is read.
class Query : public Statement {
public:
    explicit Query(Connection* c = nullptr) : Statement(c) {}
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    void Open();
    // The rows one at a time as the server sends them, for a result read once in order: memory for one
    // row whatever the result's size. Only First at the start, Next, Eof and the fields; at Eof no row is
    // current. The connection runs nothing else until Close (the connection's close ends it too).
    void OpenForward();
    void Close();
    bool Active() const { return active_; }
    void First();
    void Next();
    // Makes the row of that index current (nothing when there is no such row; not for OpenForward).
    void MoveTo(std::size_t row) { if (row < rows_.size()) { row_ = row; eof_ = false; } }
    bool Eof() const { return eof_; }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    // Moves to the first row whose field equals the value (exact, text as text, number as number);
    // false and the cursor unchanged when none does.
    bool Locate(std::string_view field, std::string_view value);
    bool Locate(std::string_view field, double value);
    Field FieldByName(std::string_view name) const;  // EMySqlError when the query has no such field
    int FieldCount() const { return static_cast<int>(columns_.size()); }
    Field Fields(int column) const;

    // Runs a statement without rows (as ExecSQL does); the query is closed. Open and Execute connect
    // the connection first when it is not connected.
    void Execute();
    std::uint64_t RowsAffected() const { return rowsAffected_; }

    enum class Kind { Integer, Float, Text, Date, DateTime, Time };
    struct Column {
        std::string name;
        Kind kind;
        bool binary = false;  // bytes as stored, not converted
    };

private:
    friend class Field;
    friend class Statement;
    friend struct Connection::Impl;
    int ColumnIndex(std::string_view name) const;
    void Start(bool forward);
    bool Fetch();  // forward: the next row, false at the end
    void Free();
    bool Raw(std::size_t row, int column, std::string_view& v) const;
    std::vector<Column> columns_;
    ::st_mysql_res* res_ = nullptr;
    bool forward_ = false;
    // Open: every row's fields and their lengths, as the client holds them. OpenForward: the current row.
    std::vector<char**> rows_;
    std::vector<std::uint32_t> lengths_;  // a field fits a packet, which is never above 1 GiB
    std::size_t row_ = 0;
    bool eof_ = true;
    bool active_ = false;
};

// A named lock of the server (GET_LOCK): one session holds a name at a time, whatever database or table
// it works on, until it lets it go or the session ends (a lost connection lets it go). The name is an SQL
// expression, so that it may be made of what the server knows (the connection's database).
class NamedLock {
public:
    NamedLock(Connection& c, std::string nameSql) : connection_(c), name_(std::move(nameSql)) {}
    ~NamedLock();  // lets it go when held; a failure to do so is the session's end, which lets it go too
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // Waits at most `seconds` for the lock (keep it below the connection's read timeout): whether it is
    // held now.
    bool TryFor(unsigned seconds);
    bool Held() const { return held_; }
    // The server's id of the session that holds it, 0 when it is free.
    long long Holder();
    void Release();

private:
    Connection& connection_;
    std::string name_;
    bool held_ = false;
};

// A statement without rows: the import's inserts, deletes and updates.
class Command : public Statement {
public:
    explicit Command(Connection* c = nullptr) : Statement(c) {}
    void Execute();
    // A multi-row insert of these rows' values: where the server runs a prepared insert over an array of
    // rows at once (MariaDB's bulk execution), the values are bound as they are (whole numbers as numbers,
    // decimals as decimals, texts and dates as texts), the server parsing no values, and it writes what
    // the statement's text writes, all or none, and names a refused row alike ("at row N"). A column of
    // numbers in some rows and texts in others, or a server without bulk execution, takes the statement's
    // text. Heard by the statement observer as its text either way.
    void ExecuteRows(const RowsToInsert& rows);
    // The same, returning once the bound rows are on their way (inside a transaction, which a failure ends
    // whole): the connection's statement under way until its next call ends it (Connection::Underway), the
    // one before it ended first. `rows` live until it ends; `failed` hears its failure before it is thrown,
    // here when the server has answered already, else by that call. A statement that goes as text is
    // waited for here.
    void StartRows(const RowsToInsert& rows, std::function<void(const EMySqlError&)> failed);
    std::uint64_t RowsAffected() const { return rowsAffected_; }
};

}  // namespace mysql
