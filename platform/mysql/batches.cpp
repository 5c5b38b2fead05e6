#include "platform/mysql/batches.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace mysql {

void InsertRows::Add(std::string_view head, std::string_view values, std::string_view label) {
    if (rows_ > 0 && (head != head_ || sql_.size() + 1 + values.size() > maxBytes_)) Flush();
    if (rows_ == 0) {
        head_.assign(head);
        sql_ = head_;
    } else {
        sql_ += ',';
    }
    if (labels_.empty() || labels_.back().second != label) labels_.emplace_back(rows_, label);
    starts_.push_back(sql_.size());
    sql_ += values;
    ++rows_;
}

void InsertRows::Flush() {
    if (rows_ == 0) return;
    Command c(connection_);
    c.SetSQL(std::move(sql_));
    sql_.clear();
    const std::size_t rows = rows_;
    rows_ = 0;
    std::vector<std::pair<std::size_t, std::string>> runs = std::move(labels_);
    std::vector<std::size_t> starts = std::move(starts_);
    labels_.clear();
    starts_.clear();
    try {
        c.ExecuteRows(starts.front());
    } catch (const EMySqlError& e) {
        // Each row's label, from the runs.
        std::vector<std::string> labels;
        labels.reserve(rows);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const std::size_t end = r + 1 < runs.size() ? runs[r + 1].first : rows;
            labels.insert(labels.end(), end - runs[r].first, runs[r].second);
        }
        std::size_t row = 0;
        const std::string& m = e.Message();
        if (const std::size_t at = m.rfind(" at row "); at != std::string::npos) {
            const long n = std::strtol(m.c_str() + at + 8, nullptr, 10);
            if (n >= 1 && static_cast<std::size_t>(n) <= labels.size()) row = static_cast<std::size_t>(n);
        }
        if (row == 0 && labels.size() > 1) row = RefusedAlone(c.SQL(), starts, e);
        const bool shared =
            std::all_of(labels.begin(), labels.end(), [&](const std::string& l) { return l == labels.front(); });
        failed_ = true;
        failedHead_ = head_;
        failedLabel_ = row > 0 ? labels[row - 1] : shared && !labels.empty() ? labels.front() : std::string();
        failedLabels_ = std::move(labels);
        throw;
    }
}

namespace {

// Errors after which the session's transaction is gone (a deadlock rolls it back whole, a lost connection
// ends the session), and the lock wait, which the rows sent again would only wait for again.
bool EndsTheRun(const EMySqlError& e) { return e.ConnectionLost() || e.Code() == 1213 || e.Code() == 1205; }

}  // namespace

std::size_t InsertRows::RefusedAlone(const std::string& sql, const std::vector<std::size_t>& starts,
                                     const EMySqlError& error) {
    // Outside a transaction the rows sent again would stay written.
    if (!connection_ || !connection_->InTransaction() || !connection_->Connected() || EndsTheRun(error)) return 0;
    const std::string head = sql.substr(0, starts.front());
    Command c(connection_);
    std::size_t refused = 0;
    try {
        c.SetSQL("SAVEPOINT vorka_rows");
        c.Execute();
        for (std::size_t i = 0; i < starts.size() && refused == 0; ++i) {
            const std::size_t end = i + 1 < starts.size() ? starts[i + 1] - 1 : sql.size();
            c.SetSQL(head + sql.substr(starts[i], end - starts[i]));
            try {
                c.Execute();
            } catch (const EMySqlError& alone) {
                if (EndsTheRun(alone)) throw;
                refused = i + 1;
            }
        }
        c.SetSQL("ROLLBACK TO SAVEPOINT vorka_rows");
        c.Execute();
    } catch (const EMySqlError&) {
        return 0;  // what the rows sent alone left goes with the caller's rollback of the transaction
    }
    return refused;
}

namespace {

// Printable ASCII only: two such texts are equal in a collation only when equal after folding case and
// dropping trailing spaces (any coarser view serves as well).
bool Plain(std::string_view key) {
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
    return true;
}

// Coarser than every collation on plain texts: letters are one letter, trailing spaces go.
std::string Fold(std::string_view key) {
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    std::string out(key);
    for (char& c : out)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c = 'a';
    return out;
}

}  // namespace

KeyRows::KeyRows(Connection* c, std::string select, std::string column, std::string tail)
    : connection_(c), select_(std::move(select)), column_(std::move(column)), tail_(std::move(tail)) {
    // A select without a condition takes the key's as its first.
    std::string lower = select_;
    for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
    select_ += lower.find(" where ") == std::string::npos ? " where " : " and ";
}

Query& KeyRows::Run(const std::string& sql) {
    Query& q = queries_.emplace_back(connection_);
    q.SetSQL(sql);
    ++statements_;
    q.Open();
    return q;
}

void KeyRows::Alone(const std::string& key) {
    Query& q = Run(select_ + column_ + "=" + connection_->Quote(key) + tail_);
    // The row whose text is the key byte for byte before one the collation only holds equal to it.
    std::size_t row = 0;
    const Field value = q.FieldByName(column_);
    for (std::size_t i = 1; i < static_cast<std::size_t>(q.RecordCount()) && value.AsString() != key; ++i) {
        q.MoveTo(i);
        if (value.AsString() == key) row = i;
    }
    found_[key] = q.Eof() ? Found{} : Found{&q, row};
}

void KeyRows::Load(const std::vector<std::string>& keys) {
    std::vector<std::string> asked(keys);
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    // The plain keys by their folded form, in its order: keys that fold alike may be equal on the server.
    std::vector<std::pair<std::string, std::string>> folded;  // fold, key
    std::vector<std::string> alone;
    for (std::string& k : asked) {
        if (found_.count(k)) continue;
        if (Plain(k)) folded.emplace_back(Fold(k), std::move(k));
        else alone.push_back(std::move(k));
    }
    std::sort(folded.begin(), folded.end());
    auto sameFold = [&](const std::string& fold) {
        return std::equal_range(folded.begin(), folded.end(), std::pair<std::string, std::string>(fold, {}),
                                [](const auto& a, const auto& b) { return a.first < b.first; });
    };
    std::vector<std::string> grouped;
    for (std::size_t i = 0; i < folded.size();) {
        std::size_t j = i + 1;
        while (j < folded.size() && folded[j].first == folded[i].first) ++j;
        for (std::size_t k = i; k < j; ++k) (j - i == 1 ? grouped : alone).push_back(folded[k].second);
        i = j;
    }
    for (std::size_t from = 0; from < grouped.size(); from += keysPerStatement_) {
        const std::size_t to = std::min(grouped.size(), from + keysPerStatement_);
        std::string list;
        std::set<std::string> mine;
        for (std::size_t i = from; i < to; ++i) {
            if (i > from) list += ',';
            list += connection_->Quote(grouped[i]);
            mine.insert(mine.end(), grouped[i]);  // in order already
        }
        Query& q = Run(select_ + column_ + " in (" + list + ")" + tail_);
        std::unordered_map<std::string, std::size_t> first;  // each key's first row
        std::set<std::string> unsure;                        // keys a row of another text may belong to
        bool allUnsure = false;
        std::size_t row = 0;
        const Field field = q.FieldByName(column_);
        for (q.First(); !q.Eof(); q.Next(), ++row) {
            const std::string value = field.AsString();
            if (mine.count(value)) {
                first.emplace(value, row);
                continue;
            }
            // Equal to a key by the collation only: which key is known for a plain text alone.
            if (!Plain(value)) {
                allUnsure = true;
                continue;
            }
            const auto [same, sameEnd] = sameFold(Fold(value));
            if (same == sameEnd) allUnsure = true;
            for (auto f = same; f != sameEnd; ++f) unsure.insert(f->second);
        }
        for (const std::string& key : mine) {
            if (allUnsure || unsure.count(key)) {
                alone.push_back(key);
                continue;
            }
            const auto at = first.find(key);
            found_[key] = at == first.end() ? Found{} : Found{&q, at->second};
        }
    }
    for (const std::string& k : alone) Alone(k);
}

void KeyRows::LoadNumbers(const std::vector<long long>& keys) {
    std::vector<long long> asked;
    for (long long k : std::set<long long>(keys.begin(), keys.end()))
        if (!found_.count(std::to_string(k))) asked.push_back(k);
    for (std::size_t from = 0; from < asked.size(); from += keysPerStatement_) {
        const std::size_t to = std::min(asked.size(), from + keysPerStatement_);
        std::string list;
        for (std::size_t i = from; i < to; ++i) {
            list += (i == from ? "" : ",") + std::to_string(asked[i]);
            found_[std::to_string(asked[i])] = Found{};
        }
        Query& q = Run(select_ + column_ + " in (" + list + ")" + tail_);
        std::size_t row = 0;
        for (q.First(); !q.Eof(); q.Next(), ++row) {
            Found& f = found_[std::to_string(q.FieldByName(column_).AsInteger())];
            if (!f.query) f = Found{&q, row};
        }
    }
}

const Query* KeyRows::Find(const std::string& key) {
    auto f = found_.find(key);
    if (f == found_.end()) {
        Alone(key);
        f = found_.find(key);
    }
    if (!f->second.query) return nullptr;
    f->second.query->MoveTo(f->second.row);
    return f->second.query;
}

}  // namespace mysql
