#include "platform/mysql/mysql.h"

#include <mysql.h>
#include <poll.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/mysql/parsing.h"
#include "platform/mysql/waiting.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"

namespace mysql {

namespace {

// The session mode every connection sets, whatever the server's default:
// - no ANSI_QUOTES: the statements write "" for an empty text and "T12" as a literal;
// - no NO_BACKSLASH_ESCAPES: the quoting helper escapes with backslashes;
// - STRICT_ALL_TABLES: a value that does not fit its column (a text too long, '' or '12,5' in a
//   number or date column) fails the statement instead of being cut or stored as 0 with a warning,
//   so a posting stops at the faulty row, as a failed statement should, rather than storing damaged
//   data. Every statement the desktop writes fits the business schema (numbers bare with a point,
//   dates as 'yyyymmdd', texts in text columns; unnamed columns have defaults).
// - no ONLY_FULL_GROUP_BY, as the grouped stock sums select only what they group by anyway.
constexpr const char* kSessionSetup = "SET SESSION sql_mode='STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'";

std::string ErrorText(MYSQL* db) { return text::FromUtf8(mysql_error(db)); }

bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto up = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
               return up(x) == up(y);
           });
}

Query::Kind KindOf(const MYSQL_FIELD& f) {
    switch (f.type) {
        case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONG: case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONGLONG: case MYSQL_TYPE_YEAR: case MYSQL_TYPE_BIT:
            return Query::Kind::Integer;
        case MYSQL_TYPE_DECIMAL: case MYSQL_TYPE_NEWDECIMAL: case MYSQL_TYPE_FLOAT: case MYSQL_TYPE_DOUBLE:
            return Query::Kind::Float;
        case MYSQL_TYPE_DATE: case MYSQL_TYPE_NEWDATE:
            return Query::Kind::Date;
        case MYSQL_TYPE_DATETIME: case MYSQL_TYPE_TIMESTAMP:
            return Query::Kind::DateTime;
        case MYSQL_TYPE_TIME:
            return Query::Kind::Time;
        default:
            return Query::Kind::Text;
    }
}

}  // namespace

namespace {

// The connection is gone: the server did not answer in time (the read or write timeout gives 2013), went
// away, the network broke or the session was killed.
bool ConnectionLost(unsigned code) { return code == 2006 || code == 2013 || code == 2055 || code == 1927; }

}  // namespace

bool EMySqlError::ConnectionLost() const { return mysql::ConnectionLost(code_); }



EMySqlError::EMySqlError(std::string message, std::string statement, unsigned code)
    : std::runtime_error(statement.empty() ? message : message + "\r\n\r\n" + statement),
      message_(std::move(message)), statement_(std::move(statement)), code_(code) {}

std::string QuoteText(std::string_view t) {
    std::string out;
    out.reserve(t.size() + 2);
    out += '\'';
    for (char c : t) {
        switch (c) {
            case '\0': out += "\\0"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\x1a': out += "\\Z"; break;
            case '\\': case '\'': case '"': out += '\\'; out += c; break;
            default: out += c;
        }
    }
    out += '\'';
    return out;
}

// ---- Connection

namespace {

// The arrays a bulk execution reads its rows' values from, column by column.
struct Bound {
    std::vector<std::int64_t> wholes;
    std::vector<const char*> data;
    std::vector<unsigned long> length;
    std::vector<char> indicator;
    std::string digits;  // decimals and dates as their digits
    std::vector<MYSQL_BIND> binds;
};

}  // namespace

struct Connection::Impl {
    MYSQL* db = nullptr;
    std::size_t maxPacket = 0;  // the session's max_allowed_packet, 0 when not known
    Query* streaming = nullptr;  // a query reading its rows forward on this connection
    // The bulk execution under way (Command::StartRows): what it waits for, its rows for a failure's text
    // and who hears the failure.
    struct Underway {
        MYSQL_STMT* st = nullptr;
        int status = 0, result = 0;
        Bound bound;
        RowsToInsert rows;
        std::function<void(const EMySqlError&)> failed;
    };
    std::unique_ptr<Underway> underway;
    Bound spare;  // the arrays of the last statement, kept for the next
    void Close() {
        // The streamed result goes before its connection: the client reads through the connection to
        // end it.
        if (streaming) streaming->Free();
        if (db) mysql_close(db);
        db = nullptr;
        // Closed with its connection, its statement only frees its memory; the server drops what it wrote.
        if (underway) {
            mysql_stmt_close(underway->st);
            underway.reset();
        }
    }
    ~Impl() { Close(); }
};

namespace {

// A call of the client library, heard by the connection's wait hook: without a hook the blocking call;
// with one, the call without blocking, waited for by Await. A hook that throws leaves the call
// unfinished: the connection is closed (the server drops its transaction), and the exception travels on.
template <class Ret, class Blocking, class Start, class Cont>
Ret Call(Connection* c, MYSQL* db, Blocking blocking, Start start, Cont cont) {
    const std::function<void(unsigned)>& hook = c->WaitHook();
    if (!hook) return blocking();
    Ret ret{};
    try {
        Await(db, start(&ret), [&](int ready) { return cont(&ret, ready); }, hook);
    } catch (...) {
        if (c->impl().db == db) c->impl().Close();
        throw;
    }
    return ret;
}

int RealQuery(Connection* c, MYSQL* db, const std::string& utf8) {
    return Call<int>(
        c, db, [&] { return mysql_real_query(db, utf8.data(), utf8.size()); },
        [&](int* r) { return mysql_real_query_start(r, db, utf8.data(), utf8.size()); },
        [&](int* r, int ready) { return mysql_real_query_cont(r, db, ready); });
}

MYSQL_RES* StoreResult(Connection* c, MYSQL* db) {
    return Call<MYSQL_RES*>(
        c, db, [&] { return mysql_store_result(db); },
        [&](MYSQL_RES** r) { return mysql_store_result_start(r, db); },
        [&](MYSQL_RES** r, int ready) { return mysql_store_result_cont(r, db, ready); });
}

}  // namespace

Connection::Connection() : impl_(std::make_unique<Impl>()) {}
Connection::~Connection() = default;

bool Connection::Connected() const { return impl_->db != nullptr; }

namespace {

void Ended(Connection* c);

}  // namespace

bool Connection::Underway() const { return impl_->underway != nullptr; }

void Connection::GoOn() {
    Impl::Underway* u = impl_->underway.get();
    // Once its packet is written the server works on; its answer waits for Finish.
    if (!u || !(u->status & MYSQL_WAIT_WRITE)) return;
    pollfd p{static_cast<int>(mysql_get_socket(impl_->db)), POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) return;
    u->status = mysql_stmt_execute_cont(&u->result, u->st, MYSQL_WAIT_WRITE);
    if (u->status == 0) Ended(this);
}

void Connection::Finish() {
    Impl::Underway* u = impl_->underway.get();
    if (!u) return;
    try {
        Await(impl_->db, u->status, [&](int ready) { return u->status = mysql_stmt_execute_cont(&u->result, u->st, ready); },
              waitHook_);
    } catch (...) {
        impl_->Close();  // the hook threw: the call is left unfinished, and the server drops the transaction
        throw;
    }
    Ended(this);
}

void Connection::Disconnect() {
    impl_->Close();
    inTransaction_ = false;  // the server drops an open transaction with its session
}

void Connection::Connect() {
    if (impl_->db) return;
    std::string host = server_.empty() ? "127.0.0.1" : server_;
    unsigned port = 0;
    if (auto colon = host.rfind(':'); colon != std::string::npos) {
        std::int64_t p = 0;
        if (!ParseInt(std::string_view(host).substr(colon + 1), p) || p <= 0 || p > 65535)
            throw EMySqlError("Invalid server port in '" + host + "'");
        port = static_cast<unsigned>(p);
        host.resize(colon);
        if (host.empty()) host = "127.0.0.1";
    }
    MYSQL* db = mysql_init(nullptr);
    if (!db) throw EMySqlError("Out of memory for a MySQL connection");
    // Always TCP: "localhost" must not silently mean the system server's socket.
    unsigned protocol = MYSQL_PROTOCOL_TCP;
    unsigned connectTimeout = std::min(10u, answerTimeout_), answerTimeout = ReadTimeout();
    mysql_optionsv(db, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(db, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_optionsv(db, MYSQL_OPT_READ_TIMEOUT, &answerTimeout);
    mysql_optionsv(db, MYSQL_OPT_WRITE_TIMEOUT, &answerTimeout);
    mysql_optionsv(db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_optionsv(db, MYSQL_INIT_COMMAND, kSessionSetup);
    const std::string user = text::ToUtf8(username_.empty() ? std::string("root") : username_);
    const std::string pass = text::ToUtf8(password_);
    const std::string dbname = text::ToUtf8(database_);
    // No CLIENT_MULTI_STATEMENTS: one statement per call, so nothing can ride along after a ';'.
    // Always able to run without blocking: a wait hook may be given while connected.
    mysql_options(db, MYSQL_OPT_NONBLOCK, nullptr);
    const std::string server = text::ToUtf8(host);
    const char* schema = dbname.empty() ? nullptr : dbname.c_str();
    const MYSQL* connected = nullptr;
    try {
        connected = Call<MYSQL*>(
        this, db,
        [&] { return mysql_real_connect(db, server.c_str(), user.c_str(), pass.c_str(), schema, port, nullptr, 0); },
        [&](MYSQL** r) {
            return mysql_real_connect_start(r, db, server.c_str(), user.c_str(), pass.c_str(), schema, port, nullptr, 0);
        },
        [&](MYSQL** r, int ready) { return mysql_real_connect_cont(r, db, ready); });
    } catch (...) {
        mysql_close(db);
        throw;
    }
    if (!connected) {
        EMySqlError e(ErrorText(db), {}, mysql_errno(db));
        mysql_close(db);
        throw e;
    }
    // A statement waiting for a lock another session holds ends with the server's own answer before the
    // wait for the server runs out: a lock is not a server that stopped answering, and the session does
    // not stay behind holding the locks of its own transaction. Never longer than the server's setting;
    // a server without these session variables keeps its own.
    const std::string lockWait = std::to_string(LockWait());
    const std::string set = "SET SESSION innodb_lock_wait_timeout=LEAST(@@innodb_lock_wait_timeout," + lockWait +
                            "), lock_wait_timeout=LEAST(@@lock_wait_timeout," + lockWait + ")";
    mysql_real_query(db, set.data(), set.size());
    impl_->maxPacket = 0;
    static constexpr std::string_view kPacket = "Select @@max_allowed_packet";
    if (mysql_real_query(db, kPacket.data(), kPacket.size()) == 0) {
        if (MYSQL_RES* res = mysql_store_result(db)) {
            if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0]) impl_->maxPacket = std::strtoull(row[0], nullptr, 10);
            mysql_free_result(res);
        }
    }
    impl_->db = db;
}

std::size_t Connection::MaxPacket() const {
    return impl_->db && impl_->maxPacket > 0 ? impl_->maxPacket : kSmallestPacket;
}

std::string Connection::Quote(std::string_view text1254) const {
    if (!impl_->db) return QuoteText(text1254);
    const std::string utf8 = text::ToUtf8(text1254);
    std::string buf(utf8.size() * 2 + 1, '\0');
    unsigned long n = mysql_real_escape_string(impl_->db, buf.data(), utf8.data(), utf8.size());
    buf.resize(n);
    return "'" + text::FromUtf8(buf) + "'";
}

// ---- Statements

namespace {

std::function<void(const std::string&)>& Observer() {
    static std::function<void(const std::string&)> observer;
    return observer;
}


// A statement the server did not take: a connection found lost is closed, so that the next statement
// connects anew.
[[noreturn]] void Fail(Connection* c, unsigned code, std::string message, const std::string& sql) {
    EMySqlError e(std::move(message), sql, code);
    if (ConnectionLost(code)) c->impl().Close();
    throw e;
}

// A statement of rows the server did not take: the statement closed, then as Fail.
[[noreturn]] void Refused(Connection* c, MYSQL_STMT* st, const RowsToInsert& rows) {
    const unsigned code = mysql_stmt_errno(st);
    std::string message = text::FromUtf8(mysql_stmt_error(st));
    mysql_stmt_close(st);
    Fail(c, code, std::move(message), rows.Text());
}

// The statement under way has ended: its arrays kept for the next, or its failure told to who asked and
// thrown.
void Ended(Connection* c) {
    std::unique_ptr<Connection::Impl::Underway> u = std::move(c->impl().underway);
    if (u->result != 0) {
        try {
            Refused(c, u->st, u->rows);
        } catch (const EMySqlError& e) {
            if (u->failed) u->failed(e);
            throw;
        }
    }
    mysql_stmt_close(u->st);
    c->impl().spare = std::move(u->bound);
}

// Sends the statement (connecting first when needed) and returns the handle it ran on. A connection
// found lost is closed, so that the next statement connects anew, but never inside a transaction: the
// server has dropped it, and a statement run on a new connection would stand outside it.
MYSQL* Send(Connection* c, const std::string& sql) {
    if (!c) throw EMySqlError("No connection for the statement", sql);
    c->Finish();
    if (c->InTransaction() && !c->Connected())
        throw EMySqlError("The connection was lost in the transaction; nothing of it was kept", sql);
    c->Connect();
    if (Observer()) Observer()(sql);
    MYSQL* db = c->impl().db;
    const std::string utf8 = text::ToUtf8(sql);
    if (RealQuery(c, db, utf8) != 0) Fail(c, mysql_errno(db), ErrorText(db), sql);
    return db;
}

// Runs a statement whose rows nobody reads; a result it returns anyway is drained.
std::uint64_t SendWithoutRows(Connection* c, const std::string& sql) {
    MYSQL* db = Send(c, sql);
    if (MYSQL_RES* res = StoreResult(c, db)) {
        std::uint64_t n = mysql_num_rows(res);
        mysql_free_result(res);
        return n;
    }
    if (mysql_field_count(db) != 0) throw EMySqlError(ErrorText(db), sql, mysql_errno(db));
    return mysql_affected_rows(db);
}

}  // namespace

void SetStatementObserver(std::function<void(const std::string& sql)> observer) { Observer() = std::move(observer); }

void Connection::StartTransaction() {
    if (inTransaction_) throw EMySqlError("A transaction is already open");
    SendWithoutRows(this, "START TRANSACTION");
    inTransaction_ = true;
}

void Connection::Commit() {
    if (!inTransaction_) throw EMySqlError("No transaction to commit");
    Finish();  // a statement under way that failed fails the transaction before its commit is sent
    try {
        SendWithoutRows(this, "COMMIT");
    } catch (...) {
        // A commit that failed leaves nothing of the transaction (a lost connection or a refused commit).
        inTransaction_ = false;
        if (Connected()) SendWithoutRows(this, "ROLLBACK");
        throw;
    }
    inTransaction_ = false;
}

void Connection::Rollback() {
    if (impl_->underway) {
        // Failed or not, what was under way goes with the transaction; nobody is told of it.
        impl_->underway->failed = nullptr;
        try {
            Finish();
        } catch (const EMySqlError&) {
        }
    }
    if (!inTransaction_) return;
    inTransaction_ = false;
    if (!Connected()) return;
    try {
        SendWithoutRows(this, "ROLLBACK");
    } catch (const EMySqlError&) {
        // The session is broken; closing it makes the server drop whatever was left.
        impl_->Close();
    }
}

void Statement::SQLAdd(std::string_view line) {
    if (!sql_.empty() && sql_.back() != '\n') sql_ += "\r\n";
    sql_ += line;
}

void Command::Execute() { rowsAffected_ = SendWithoutRows(connection_, sql_); }

namespace {

bool BulkSupported(MYSQL* db) {
    unsigned long server = 0, extended = 0;
    if (mariadb_get_infov(db, MARIADB_CONNECTION_SERVER_CAPABILITIES, &server) != 0 ||
        mariadb_get_infov(db, MARIADB_CONNECTION_EXTENDED_SERVER_CAPABILITIES, &extended) != 0)
        return false;
    return !(server & CLIENT_MYSQL) && (extended & (MARIADB_CLIENT_STMT_BULK_OPERATIONS >> 32));
}

// How a column's values are bound: what its rows hold decides (NULL goes with any).
enum ColumnKinds : unsigned { kWhole = 1, kDecimals = 2, kTexts = 4 };

}  // namespace

namespace {

// The rows' values bound column by column, as the bulk execution takes them: whole numbers as eight
// bytes, decimals (and whole numbers beside them) as their literal's digits, texts as their bytes, dates
// as their digits. False when a column holds numbers in some rows and texts in others: a text is not
// bound as the number its literal would be, nor a number as the text.
bool Bind(const RowsToInsert& rows, Bound& b) {
    const std::size_t n = rows.starts.size(), columns = rows.columns;
    std::vector<unsigned> kinds(columns, 0);
    std::size_t scratch = 0;  // the digits of decimals and dates bound as texts
    for (std::size_t r = 0; r < n; ++r) {
        const std::string_view row = rows.Row(r);
        const char* p = row.data();
        for (std::size_t col = 0; col < columns; ++col) {
            const Value v = ReadValue(p);
            switch (v.kind) {
                case ValueKind::Null: break;
                case ValueKind::Integer: kinds[col] |= kWhole; scratch += 24; break;
                case ValueKind::Decimal: kinds[col] |= kDecimals; scratch += 24 + v.scale; break;
                case ValueKind::Text: kinds[col] |= kTexts; break;
                case ValueKind::Date: kinds[col] |= kTexts; scratch += 8; break;
            }
        }
    }
    for (unsigned k : kinds)
        if ((k & kTexts) && (k & (kWhole | kDecimals))) return false;

    b.wholes.resize(columns * n);
    b.data.resize(columns * n);
    b.length.resize(columns * n);
    b.indicator.assign(columns * n, STMT_INDICATOR_NONE);
    b.digits.clear();
    b.digits.reserve(scratch);  // never grows below: the pointers into it hold
    for (std::size_t r = 0; r < n; ++r) {
        const std::string_view row = rows.Row(r);
        const char* p = row.data();
        for (std::size_t col = 0; col < columns; ++col) {
            const std::size_t i = col * n + r;
            const Value v = ReadValue(p);
            const std::size_t from = b.digits.size();
            switch (v.kind) {
                case ValueKind::Null: b.indicator[i] = STMT_INDICATOR_NULL; continue;
                case ValueKind::Integer:
                    if (kinds[col] == kWhole) {
                        b.wholes[i] = v.number;
                        continue;
                    }
                    AppendDecimal(b.digits, {v.number, 0});
                    break;
                case ValueKind::Decimal: AppendDecimal(b.digits, {v.number, v.scale}); break;
                case ValueKind::Date: AppendDate(b.digits, v.number); break;
                case ValueKind::Text:
                    b.data[i] = v.text.data();
                    b.length[i] = static_cast<unsigned long>(v.text.size());
                    continue;
            }
            b.data[i] = b.digits.data() + from;
            b.length[i] = static_cast<unsigned long>(b.digits.size() - from);
        }
    }
    b.binds.assign(columns, MYSQL_BIND{});
    for (std::size_t col = 0; col < columns; ++col) {
        MYSQL_BIND& bind = b.binds[col];
        if (kinds[col] == kWhole) {
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = b.wholes.data() + col * n;
        } else {
            bind.buffer_type = kinds[col] & kTexts || kinds[col] == 0 ? MYSQL_TYPE_STRING : MYSQL_TYPE_NEWDECIMAL;
            bind.buffer = const_cast<const char**>(b.data.data() + col * n);
            bind.length = b.length.data() + col * n;
        }
        bind.u.indicator = b.indicator.data() + col * n;
    }
    return true;
}

// Whether the rows go by bulk execution on this connection now.
bool Bulk(Connection* c, const RowsToInsert& rows) {
    return c && c->Connected() && c->impl().db && !c->impl().streaming && BulkSupported(c->impl().db) &&
           !rows.starts.empty() && rows.columns > 0;
}

// The insert prepared and its values bound, its execution not started; the statement's failure thrown
// (its statement closed).
MYSQL_STMT* Prepared(Connection* c, const RowsToInsert& rows, Bound& b) {
    std::string insert(rows.head);
    insert += '(';
    for (std::size_t i = 0; i < rows.columns; ++i) insert += i ? ",?" : "?";
    insert += ')';
    if (Observer()) Observer()(rows.Text());
    MYSQL* db = c->impl().db;
    MYSQL_STMT* st = mysql_stmt_init(db);
    if (!st) throw EMySqlError(ErrorText(db), rows.Text(), mysql_errno(db));
    int prepared = 0;
    try {
        prepared = Call<int>(
            c, db, [&] { return mysql_stmt_prepare(st, insert.data(), insert.size()); },
            [&](int* r) { return mysql_stmt_prepare_start(r, st, insert.data(), insert.size()); },
            [&](int* r, int ready) { return mysql_stmt_prepare_cont(r, st, ready); });
    } catch (...) {
        mysql_stmt_close(st);  // its connection closed: only its memory
        throw;
    }
    unsigned int size = static_cast<unsigned int>(rows.starts.size());
    if (prepared != 0 || mysql_stmt_attr_set(st, STMT_ATTR_ARRAY_SIZE, &size) != 0 ||
        mysql_stmt_bind_param(st, b.binds.data()) != 0)
        Refused(c, st, rows);
    return st;
}

}  // namespace

void Command::ExecuteRows(const RowsToInsert& rows) {
    Connection* c = connection_;
    if (c) c->Finish();
    Bound b;
    if (c) b = std::move(c->impl().spare);
    if (!Bulk(c, rows) || !Bind(rows, b)) {
        sql_ = rows.Text();
        rowsAffected_ = SendWithoutRows(connection_, sql_);
        return;
    }
    MYSQL_STMT* st = Prepared(c, rows, b);
    MYSQL* db = c->impl().db;
    int executed = 0;
    try {
        executed = Call<int>(
            c, db, [&] { return mysql_stmt_execute(st); }, [&](int* r) { return mysql_stmt_execute_start(r, st); },
            [&](int* r, int ready) { return mysql_stmt_execute_cont(r, st, ready); });
    } catch (...) {
        mysql_stmt_close(st);
        throw;
    }
    if (executed != 0) Refused(c, st, rows);
    rowsAffected_ = mysql_stmt_affected_rows(st);
    mysql_stmt_close(st);
    c->impl().spare = std::move(b);
}

void Command::StartRows(const RowsToInsert& rows, std::function<void(const EMySqlError&)> failed) {
    Connection* c = connection_;
    auto told = [&](auto&& run) {
        try {
            run();
        } catch (const EMySqlError& e) {
            if (failed) failed(e);
            throw;
        }
    };
    // Bound while the statement before may still be under way: the program's work beside the server's.
    Bound b;
    if (c) b = std::move(c->impl().spare);
    if (!Bulk(c, rows) || !Bind(rows, b)) return told([&] { ExecuteRows(rows); });
    c->Finish();
    MYSQL_STMT* st = nullptr;
    told([&] { st = Prepared(c, rows, b); });
    auto u = std::make_unique<Connection::Impl::Underway>(
        Connection::Impl::Underway{st, 0, 0, std::move(b), rows, std::move(failed)});
    u->status = mysql_stmt_execute_start(&u->result, st);
    Connection::Impl& impl = c->impl();
    impl.underway = std::move(u);
    if (impl.underway->status == 0) Ended(c);
}

void Query::Execute() {
    Close();
    rowsAffected_ = SendWithoutRows(connection_, sql_);
}

Query::~Query() { Free(); }

void Query::Free() {
    if (res_) {
        if (forward_ && connection_) connection_->impl().streaming = nullptr;
        mysql_free_result(res_);
        res_ = nullptr;
    }
    rows_.clear();
    lengths_.clear();
}

void Query::Close() {
    Free();
    active_ = false;
    columns_.clear();
    row_ = 0;
    eof_ = true;
}

void Query::Open() { Start(false); }

void Query::OpenForward() { Start(true); }

void Query::Start(bool forward) {
    Close();
    MYSQL* db = Send(connection_, sql_);
    MYSQL_RES* res = forward ? mysql_use_result(db) : StoreResult(connection_, db);
    if (!res) {
        if (mysql_field_count(db) != 0) throw EMySqlError(ErrorText(db), sql_, mysql_errno(db));
        throw EMySqlError("The statement returns no rows", sql_);
    }
    res_ = res;
    forward_ = forward;
    const unsigned n = mysql_num_fields(res);
    const MYSQL_FIELD* fields = mysql_fetch_fields(res);
    columns_.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        const Kind kind = KindOf(fields[i]);
        columns_.push_back({text::FromUtf8(fields[i].name), kind, fields[i].charsetnr == 63 && kind == Kind::Text});
    }
    active_ = true;
    if (forward) {
        connection_->impl().streaming = this;
        lengths_.resize(n);
        rows_.assign(1, nullptr);
        row_ = 0;
        eof_ = false;
        Fetch();
        return;
    }
    // The rows stay where the client stored them; only where each one is and its lengths are kept.
    rows_.reserve(mysql_num_rows(res));
    lengths_.reserve(mysql_num_rows(res) * n);
    while (MYSQL_ROW r = mysql_fetch_row(res)) {
        const unsigned long* len = mysql_fetch_lengths(res);
        rows_.push_back(r);
        lengths_.insert(lengths_.end(), len, len + n);
    }
    First();
}

void Query::First() {
    if (forward_) {
        // A forward result is at its first row only before its first Next.
        if (row_ != 0) throw EMySqlError("A result read forward cannot go back to its first row", sql_);
        return;
    }
    row_ = 0;
    eof_ = rows_.empty();
}

void Query::Next() {
    if (!forward_) {
        if (row_ + 1 < rows_.size()) ++row_;
        else eof_ = true;
        return;
    }
    if (eof_ || !res_) {
        eof_ = true;
        return;
    }
    if (Fetch()) ++row_;
}

bool Query::Fetch() {
    MYSQL* db = connection_->impl().db;
    MYSQL_ROW r = Call<MYSQL_ROW>(
        connection_, db, [&] { return mysql_fetch_row(res_); },
        [&](MYSQL_ROW* row) { return mysql_fetch_row_start(row, res_); },
        [&](MYSQL_ROW* row, int ready) { return mysql_fetch_row_cont(row, res_, ready); });
    if (!r) {
        rows_[0] = nullptr;
        eof_ = true;
        if (const unsigned code = mysql_errno(db)) {
            EMySqlError e(ErrorText(db), sql_, code);
            Free();
            if (ConnectionLost(code)) connection_->impl().Close();
            throw e;
        }
        return false;
    }
    const unsigned long* len = mysql_fetch_lengths(res_);
    std::copy(len, len + columns_.size(), lengths_.begin());
    rows_[0] = r;
    return true;
}

bool Query::Raw(std::size_t row, int column, std::string_view& v) const {
    const std::size_t at = forward_ ? 0 : row;
    if (at >= rows_.size() || !rows_[at]) return false;
    const char* p = rows_[at][column];
    if (!p) return false;
    v = std::string_view(p, lengths_[at * columns_.size() + static_cast<std::size_t>(column)]);
    return true;
}

// Field names compare without regard to case, as MySQL compares column names.
int Query::ColumnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (IEquals(columns_[i].name, name)) return static_cast<int>(i);
    throw EMySqlError("Field '" + std::string(name) + "' not found", sql_);
}

Field Query::FieldByName(std::string_view name) const { return Field(this, ColumnIndex(name)); }

Field Query::Fields(int column) const {
    if (column < 0 || column >= FieldCount())
        throw EMySqlError("Field index " + std::to_string(column) + " out of range", sql_);
    return Field(this, column);
}

bool Query::Locate(std::string_view field, std::string_view value) {
    const int c = ColumnIndex(field);
    const bool binary = columns_[c].binary;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        std::string_view v;
        const bool found = Raw(i, c, v);
        if ((found ? (binary ? std::string(v) : text::FromUtf8(v)) : std::string()) == value) {
            row_ = i;
            eof_ = false;
            return true;
        }
    }
    return false;
}

bool Query::Locate(std::string_view field, double value) {
    const int c = ColumnIndex(field);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        std::string_view v;
        double d = 0;
        if (Raw(i, c, v) && ParseFloat(v, d) && d == value) {
            row_ = i;
            eof_ = false;
            return true;
        }
    }
    return false;
}

}  // namespace mysql
