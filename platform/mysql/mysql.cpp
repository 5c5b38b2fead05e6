#include "platform/mysql/mysql.h"

namespace mysql {

EMySqlError::EMySqlError(std::string message, std::string statement, unsigned code)
    : std::runtime_error(statement.empty() ? message : message + "\r\n\r\n" + statement),
      message_(std::move(message)), statement_(std::move(statement)), code_(code) {}

struct Connection::Impl {};

Connection::Connection() : impl_(std::make_unique<Impl>()) {}
Connection::~Connection() = default;
void Connection::Connect() { throw EMySqlError("not implemented yet"); }
void Connection::Disconnect() {}
bool Connection::Connected() const { return false; }
std::string Connection::Quote(std::string_view t) const { return QuoteText(t); }
std::string QuoteText(std::string_view t) { return "'" + std::string(t) + "'"; }

void Statement::SQLAdd(std::string_view line) {
    if (!sql_.empty() && sql_.back() != '\n') sql_ += "\r\n";
    sql_ += line;
}
std::uint64_t Statement::Run(bool) { throw EMySqlError("not implemented yet", sql_); }

void Query::Open() { Run(true); }
void Query::Close() { active_ = false; rows_.clear(); columns_.clear(); row_ = 0; }
bool Query::Locate(std::string_view, std::string_view) { return false; }
bool Query::Locate(std::string_view, double) { return false; }
Field Query::FieldByName(std::string_view name) const { return Field(this, ColumnIndex(name)); }
Field Query::Fields(int c) const { return Field(this, c); }
int Query::ColumnIndex(std::string_view) const { return -1; }
void Query::Execute() { Close(); rowsAffected_ = Run(false); }

const std::string& Field::FieldName() const { static std::string e; return e; }
bool Field::IsNull() const { return true; }
std::int64_t Field::AsInteger() const { return 0; }
double Field::AsFloat() const { return 0; }
std::string Field::AsString() const { return {}; }

}  // namespace mysql
