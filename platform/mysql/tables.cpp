// What the server says of a connection's tables and of itself, read from its catalogue and variables.
#include "platform/mysql/mysql.h"

#include "platform/text/strings.h"

namespace mysql {

namespace {

// The tables' names in upper case, quoted and separated by commas: the list of an "in (...)".
std::string UpperNameList(const Connection& c, const std::vector<std::string>& tables) {
    std::string names;
    for (const std::string& t : tables) names += (names.empty() ? "" : ",") + c.Quote(text::UpperCase(t));
    return names;
}

}  // namespace

bool Connection::TablesTransactional(const std::vector<std::string>& tables) {
    if (tables.empty()) return true;
    const std::string names = UpperNameList(*this, tables);
    Query q(this);
    q.SetSQL("Select Count(*) from information_schema.TABLES T join information_schema.ENGINES E on E.ENGINE=T.ENGINE "
             "where T.TABLE_SCHEMA=DATABASE() and E.TRANSACTIONS='YES' and Upper(T.TABLE_NAME) in (" + names + ")");
    q.Open();
    return q.Fields(0).AsInteger() == static_cast<std::int64_t>(tables.size());
}

bool Connection::InCluster() {
    // No row where the server has no such variable (a server built without it, MySQL).
    Query q(this);
    q.SetSQL("Show variables like 'wsrep_on'");
    q.Open();
    return !q.Eof() && text::UpperCase(text::Trim(q.Fields(1).AsString())) == "ON";
}

std::map<std::string, long long> Connection::TextColumnLengths(const std::vector<std::string>& tables) {
    std::map<std::string, long long> out;
    if (tables.empty()) return out;
    const std::string names = UpperNameList(*this, tables);
    Query q(this);
    q.SetSQL("Select Upper(TABLE_NAME), Upper(COLUMN_NAME), CHARACTER_MAXIMUM_LENGTH from information_schema.COLUMNS "
             "where TABLE_SCHEMA=DATABASE() and CHARACTER_MAXIMUM_LENGTH is not null and Upper(TABLE_NAME) in (" + names +
             ")");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        out[q.Fields(0).AsString() + "." + q.Fields(1).AsString()] = q.Fields(2).AsInteger();
    return out;
}

}  // namespace mysql
