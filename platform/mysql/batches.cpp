#include "platform/mysql/batches.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

namespace mysql {

namespace {

std::size_t Digits(std::int64_t v) {
    std::size_t n = v < 0 ? 2 : 1;
    for (std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v); m >= 10; m /= 10) ++n;
    return n;
}

// A length's bytes before a bound text (the protocol's length-encoded integer).
std::size_t LengthBytes(std::size_t n) { return n < 251 ? 1 : n < 65536 ? 3 : n < 16777216 ? 4 : 9; }

// What a row adds to its statement's text (UTF-8, "(v,...)") and to the bound values' packet (a byte of
// each value's indicator, then the value: a whole number as eight bytes, or as its digits where its
// column also holds decimals; a decimal, a text or a date as its length and bytes), and its values.
struct RowSize {
    std::size_t text = 2, bound = 0, values = 0;
};
RowSize SizeOf(std::string_view row) {
    RowSize s;
    const char* p = row.data();
    const char* const end = p + row.size();
    while (p < end) {
        const Value v = ReadValue(p);
        std::size_t text = 0, bound = 1;
        switch (v.kind) {
            case ValueKind::Null: text = 4; break;
            case ValueKind::Integer:
                text = Digits(v.number);
                bound += std::max<std::size_t>(8, 1 + text);
                break;
            case ValueKind::Decimal:
                // The point and the sign at most, and zeros up to the scale.
                text = v.scale == 0 ? Digits(v.number) : std::max<std::size_t>(Digits(v.number), v.scale) + 2;
                bound += 1 + text;
                break;
            case ValueKind::Text:
                text = 2 + v.text.size() + v.escapes;
                bound += LengthBytes(v.text.size()) + v.text.size();
                break;
            case ValueKind::Date:
                text = 10;
                bound += 9;
                break;
        }
        s.text += text + (s.values > 0);
        s.bound += bound;
        ++s.values;
    }
    return s;
}

// The bound packet's own bytes besides the values: the packet's header, the command, the statement's
// id, its flags and each column's type.
std::size_t PacketHead(std::size_t columns) { return 4 + 1 + 4 + 2 + 2 * columns; }
// Room left in a packet, for what the estimate above may miss.
constexpr std::size_t kPacketMargin = 1024;

}  // namespace

InsertRows::~InsertRows() {
    // A statement under way names this object's rows: it ends before they go.
    if (underway_ && connection_ && connection_->Underway()) {
        try {
            connection_->Finish();
        } catch (...) {
        }
    }
}

void InsertRows::Add(std::string_view head, std::string_view row, std::string_view label) {
    const RowSize size = SizeOf(row);
    if (!starts_.empty() && (head != head_ || size.values != columns_ || textBytes_ + 1 + size.text > textLimit_ ||
                             boundBytes_ + size.bound > boundLimit_)) {
        if (ahead_) SendAhead();
        else Flush();
    } else if (ahead_ && (++added_ & 15) == 0 && connection_) {
        connection_->GoOn();  // the rest of the statement under way written while the socket takes it
    }
    if (starts_.empty()) {
        head_.assign(head);
        columns_ = size.values;
        if (packet_ == 0) packet_ = connection_ ? connection_->MaxPacket() : Connection::kSmallestPacket;
        const std::size_t room = packet_ > 2 * kPacketMargin ? packet_ - kPacketMargin : packet_ / 2;
        textLimit_ = std::min(maxBytes_, room);
        boundLimit_ = room;
        textBytes_ = head_.size();
        boundBytes_ = PacketHead(columns_);
    } else {
        ++textBytes_;
    }
    if (labels_.empty() || labels_.back().second != label) labels_.emplace_back(starts_.size(), label);
    starts_.push_back(static_cast<std::uint32_t>(rows_.size()));
    rows_ += row;
    textBytes_ += size.text;
    boundBytes_ += size.bound;
}

InsertRows::Statement InsertRows::Take() {
    Statement st{std::move(head_), std::move(rows_), std::move(starts_), std::move(labels_), columns_};
    head_.clear();
    rows_.clear();
    starts_.clear();
    labels_.clear();
    return st;
}

void InsertRows::Flush() {
    if (ahead_ && connection_) connection_->Finish();
    if (starts_.empty()) return;
    // The statement's rows are taken out before it goes: a failure leaves nothing gathered.
    Run(Take());
}

void InsertRows::SendAhead() {
    if (!connection_) return Run(Take());
    // Its own until it has ended: the statement under way before it may be this object's too.
    auto st = std::make_unique<Statement>(Take());
    Statement* sent = st.get();
    Command c(connection_);
    c.StartRows(RowsToInsert{sent->head, sent->values, sent->starts, sent->columns},
                [this, sent](const EMySqlError& e) { Refused(*sent, e); });
    underway_ = std::move(st);
}

void InsertRows::Run(Statement st) {
    Command c(connection_);
    try {
        c.ExecuteRows(RowsToInsert{st.head, st.values, st.starts, st.columns});
    } catch (const EMySqlError& e) {
        Refused(st, e);
        throw;
    }
}

void InsertRows::Refused(const Statement& st, const EMySqlError& e) {
    const RowsToInsert rows{st.head, st.values, st.starts, st.columns};
    // Each row's label, from the runs.
    const std::size_t count = st.starts.size();
    std::vector<std::string> labels;
    labels.reserve(count);
    for (std::size_t r = 0; r < st.runs.size(); ++r) {
        const std::size_t end = r + 1 < st.runs.size() ? st.runs[r + 1].first : count;
        labels.insert(labels.end(), end - st.runs[r].first, st.runs[r].second);
    }
    std::size_t row = 0;
    const std::string& m = e.Message();
    if (const std::size_t at = m.rfind(" at row "); at != std::string::npos) {
        const long n = std::strtol(m.c_str() + at + 8, nullptr, 10);
        if (n >= 1 && static_cast<std::size_t>(n) <= labels.size()) row = static_cast<std::size_t>(n);
    }
    if (row == 0 && labels.size() > 1) row = RefusedAlone(rows, e);
    const bool shared =
        std::all_of(labels.begin(), labels.end(), [&](const std::string& l) { return l == labels.front(); });
    failed_ = true;
    failedHead_ = st.head;
    failedLabel_ = row > 0 ? labels[row - 1] : shared && !labels.empty() ? labels.front() : std::string();
    failedLabels_ = std::move(labels);
}

namespace {

// Errors after which the session's transaction is gone (a deadlock rolls it back whole, a lost connection
// ends the session), and the lock wait, which the rows sent again would only wait for again.
bool EndsTheRun(const EMySqlError& e) { return e.ConnectionLost() || e.Code() == 1213 || e.Code() == 1205; }

}  // namespace

std::size_t InsertRows::RefusedAlone(const RowsToInsert& rows, const EMySqlError& error) {
    // Outside a transaction the rows sent again would stay written.
    if (!connection_ || !connection_->InTransaction() || !connection_->Connected() || EndsTheRun(error)) return 0;
    Command c(connection_);
    std::size_t refused = 0;
    try {
        c.SetSQL("SAVEPOINT vorka_rows");
        c.Execute();
        for (std::size_t i = 0; i < rows.starts.size() && refused == 0; ++i) {
            std::string sql(rows.head);
            AppendRowText(sql, rows.Row(i));
            c.SetSQL(std::move(sql));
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
