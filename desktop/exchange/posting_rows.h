#pragma once
// What the steps of the posting share: record dates taken apart, inserts built column by column,
// and the read loop over the terminal file.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/sqlite/sqlite_database.h"
#include "desktop/exchange/import_rows.h"
#include "desktop/exchange/posting_columns.h"

namespace posting {

// The empty text written as a fixed value.
inline const std::string kEmptyText = "\"\"";

// A record date dd.mm.yyyy and the values the statements write from it. Day, month and year are read
// as whole numbers, so no character of a terminal's date text reaches a statement; a date whose parts
// are no numbers throws text::EConvertError and ends the posting.
struct RecordDate {
    std::string text;  // rebuilt: characters 1-2, ".", 4-5, ".", 7-10
    long long day = 0, month = 0, year = 0;
    long long periodMonth = 0;  // the period month: + 12 for the year after the business year, + 24 two years after
    std::string key;    // yyyymmdd
};
RecordDate ReadDate(const std::string& date, int pryil);
// The terminal's own date of a record as the number yyyymmdd, 0 when it is no date. Rows dated with the
// operation date keep it, so that a posting of the same batch on another day finds what it wrote.
long long TerminalDay(const std::string& date);

// The firm tables whose keys a posting numbers itself, Max()+1 and onwards.
enum KeyTable { kHeaderKeys, kLedgerKeys, kLineKeys, kKeyTables };

// Where a key the posting numbers itself stands in a row's text: its digits, the key as the posting
// counted it, which moves by its table's shift when the row is written.
struct HeldKey {
    std::uint32_t at;
    std::uint8_t length;
    std::uint8_t table;  // a KeyTable
};
// Appends `text` from `from` to `to` with the digits of its keys (keys[key] on, in the order of the text)
// moved by their tables' shift; `key` ends past the last key before `to`.
void AppendShifted(std::string_view text, std::size_t from, std::size_t to, const std::vector<HeldKey>& keys,
                   std::size_t& key, const long long (&shift)[kKeyTables], std::string& out);

class HeldRows;

// The values of one insert of a table, in the order of its column map, written as SQL text into the row
// as they come.
class InsertRow {
public:
    explicit InsertRow(const ColumnMap& map, Insert insert = kDocumentInsert)
        : map_(map), insert_(insert), names_(map.Names(insert)) {
        row_.reserve(16 * names_.size());
        row_ += '(';
    }
    // The next column's value: a column out of the map's order is a fault of the program, found at once.
    InsertRow& Add(std::string_view column, std::string_view value) {
        Next(column);
        row_ += value;
        return *this;
    }
    template <class N>
        requires std::is_integral_v<N>
    InsertRow& Add(std::string_view column, N value) {
        Next(column);
        AppendNumber(static_cast<long long>(value));
        return *this;
    }
    // A key of a table the posting numbers itself: written as it is, or held with the row (HeldRows).
    InsertRow& AddKey(std::string_view column, KeyTable table, long long key);
    std::size_t Size() const { return count_; }
    // The insert's head ("Insert Into t (a,b,...) values ") and its row ("(" + values + ")"), every
    // column given.
    const std::string& Head() const;
    std::string Row() const;
    std::string Statement() const { return Head() + Row(); }

private:
    friend class HeldRows;
    // Where a key's digits stand in row_.
    struct KeyAt {
        std::size_t at, length;
        KeyTable table;
        long long key;
    };
    void Next(std::string_view column);
    void AppendNumber(long long value);

    const ColumnMap& map_;
    Insert insert_;
    const std::vector<std::string_view>& names_;
    std::size_t count_ = 0;
    std::string row_;  // "(" and the values so far, without the closing ")"
    static constexpr std::size_t kMaxKeys = 4;
    KeyAt keys_[kMaxKeys] = {};
    std::size_t keyCount_ = 0;
};

// The rows of one insert held until their table is written, kept close: their texts back to back in
// chunks (each key's digits in place, with where they stand), and the record of each run of rows of one
// record once. Taken, each row comes out with its keys shifted by its tables' shift, in the order held,
// and every chunk is let go once its rows are out.
class HeldRows {
public:
    void Add(const InsertRow& row, const std::string& label);
    // The lowest and the highest key of `table` the rows hold; 0 and 0 when none.
    long long Lowest(KeyTable table) const { return lowest_[table]; }
    long long Highest(KeyTable table) const { return highest_[table]; }
    // Each row, its keys shifted, with its record; the rows are gone afterwards.
    template <class Fn>
    void Take(const long long (&shift)[kKeyTables], Fn fn);

private:
    static constexpr std::size_t kChunkBytes = 1 << 20;
    struct Chunk {
        std::string text;
        std::vector<std::uint32_t> ends;  // where each row ends in text
        std::vector<HeldKey> keys;        // in the order of the text
    };

    std::vector<Chunk> chunks_;
    std::vector<std::pair<std::size_t, std::string>> labels_;  // the first row of each run, its record
    std::size_t rows_ = 0;
    long long lowest_[kKeyTables] = {}, highest_[kKeyTables] = {};
};

template <class Fn>
void HeldRows::Take(const long long (&shift)[kKeyTables], Fn fn) {
    const bool moved = std::any_of(std::begin(shift), std::end(shift), [](long long s) { return s != 0; });
    std::size_t row = 0, label = 0;
    std::string out;
    for (Chunk& c : chunks_) {
        std::size_t from = 0, key = 0;
        for (const std::uint32_t end : c.ends) {
            while (label + 1 < labels_.size() && labels_[label + 1].first <= row) ++label;
            const std::string& record = labels_[label].second;
            if (moved) {
                out.clear();
                AppendShifted(c.text, from, end, c.keys, key, shift, out);
                fn(std::string_view(out), record);
            } else {
                fn(std::string_view(c.text).substr(from, end - from), record);
            }
            from = end;
            ++row;
        }
        c = Chunk();  // what is sent is not held twice
    }
    *this = HeldRows();
}

// Each row of a query on the terminal file, open for the posting.
using import_rows::EachRow;

// The date key, year, month, day and period month of a header ("fin") or line ("f") insert.
void DateColumns(InsertRow& s, const char* prefix, const RecordDate& t, const std::string& keyLiteral);

// The text before the first "=" of a terminal name, trimmed; the load code after it (at most 30, trimmed).
std::string NameBeforeCode(const std::string& name);
std::string LoadCodeOf(const std::string& name);

// The tables a posting writes; one posting is one transaction on them when they can take part in one.
inline const std::vector<std::string> kTablesWritten = {"HPLAN", "FHARIN", "FHAR", "HAR"};

// Makes the identity table (kIdentityTable, posting_columns.h) when it is missing (before the posting's
// transaction: it would end it).
std::string CreateIdentityTable();
// " left join VORKA_AKTARILAN V on ..." : the identity row V of each row of `table` by its key column.
std::string IdentityJoin(const char* table, const char* key);

// The queries on the terminal file that the steps and the check before the posting share, each with
// the filter of the marked records (empty: all).
std::string NewCustomerQuery(const std::string& filter);
// The lines in the order the line step writes them: every column it reads, or the columns named.
std::string LineQuery(const std::string& filter, const char* columns = nullptr);
std::string CollectionQuery(const std::string& filter);
extern const char* const kRequestLineQuery;

// A collection's ledger text: "Tahsilat", its kind, " - " number, " / " bank, " * " explanation.
std::string CollectionText(long long type, long long number, const std::string& bank, const std::string& note);
// The bank number as HCSNO writes it: two digits, "0" when none.
std::string BankNumber(long long bankNo);

}  // namespace posting
