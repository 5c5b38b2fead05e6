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

std::map<std::string, std::string> Connection::TableEngines(const std::vector<std::string>& tables) {
    std::map<std::string, std::string> out;
    if (tables.empty()) return out;
    Query q(this);
    q.SetSQL("Select Upper(TABLE_NAME), ENGINE from information_schema.TABLES where TABLE_SCHEMA=DATABASE() and "
             "Upper(TABLE_NAME) in (" + UpperNameList(*this, tables) + ")");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) out[q.Fields(0).AsString()] = q.Fields(1).AsString();
    return out;
}

bool Connection::InCluster() {
    // No row where the server has no such variable (a server built without it, MySQL).
    Query q(this);
    q.SetSQL("Show variables like 'wsrep_on'");
    q.Open();
    return !q.Eof() && text::UpperCase(text::Trim(q.Fields(1).AsString())) == "ON";
}

namespace {

// The named rows of "Show variables/status where ..." by their name in lower case.
std::map<std::string, std::string> NamedValues(Connection& c, const std::string& sql) {
    std::map<std::string, std::string> out;
    Query q(&c);
    q.SetSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) out[text::LowerCase(q.Fields(0).AsString())] = text::Trim(q.Fields(1).AsString());
    return out;
}

}  // namespace

Connection::NodeState Connection::Node() {
    NodeState n;
    n.member = InCluster();
    if (!n.member) return n;
    const auto s = NamedValues(*this, "Show status where Variable_name in ('wsrep_ready','wsrep_cluster_status',"
                                      "'wsrep_local_state_comment')");
    auto value = [&](const char* name) {
        const auto v = s.find(name);
        return v == s.end() ? std::string() : v->second;
    };
    n.ready = text::UpperCase(value("wsrep_ready")) == "ON";
    n.status = value("wsrep_cluster_status");
    n.state = value("wsrep_local_state_comment");
    return n;
}

bool Connection::ReadOnly() {
    const auto v = NamedValues(*this, "Show variables where Variable_name='read_only'");
    return v.count("read_only") && text::UpperCase(v.at("read_only")) == "ON";
}

Connection::ReplicaState Connection::Replica() {
    ReplicaState r;
    Query q(this);
    q.SetSQL("Show slave status");
    try {
        q.Open();
    } catch (const EMySqlError& e) {
        if (e.ConnectionLost()) throw;
        return r;  // a user without the right to see it: nothing known
    }
    q.First();
    if (q.Eof()) return r;
    r.replica = true;
    const Field behind = q.FieldByName("Seconds_Behind_Master");
    r.behind = behind.IsNull() ? -1 : behind.AsInteger();
    return r;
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
