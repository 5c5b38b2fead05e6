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
#include "desktop/exchange/ncev.h"
#include "desktop/exchange/posting_columns.h"
#include "platform/mysql/values.h"

namespace posting {

// A record date dd.mm.yyyy and the values the statements write from it. Day, month and year are read
// as whole numbers, so no character of a terminal's date text reaches a statement; a date whose parts
// are no numbers throws text::EConvertError and ends the posting.
struct RecordDate {
    std::string text;  // rebuilt: characters 1-2, ".", 4-5, ".", 7-10
    long long day = 0, month = 0, year = 0;
    long long periodMonth = 0;  // the period month: + 12 for the year after the business year, + 24 two years after
    std::string key;    // yyyymmdd
    long long date = 0;  // the same as a number, the value a date column is written
};
RecordDate ReadDate(const std::string& date, int pryil);
// The terminal's own date of a record as the number yyyymmdd, 0 when it is no date. Rows dated with the
// operation date keep it, so that a posting of the same batch on another day finds what it wrote.
long long TerminalDay(const std::string& date);

// The firm tables whose keys a posting numbers itself, Max()+1 and onwards.
enum KeyTable { kHeaderKeys, kLedgerKeys, kLineKeys, kKeyTables };

// Where a key the posting numbers itself stands in a row's values: its eight bytes, the key as the
// posting counted it, which moves by its table's shift when the row is written.
struct HeldKey {
    std::uint32_t at;
    std::uint8_t table;  // a KeyTable
};

class HeldRows;

// The values of one insert of a table, in the order of its column map, as values: whole numbers, amounts
// of two decimals as NCEV writes them, texts, dates; its SQL text is written only for a statement sent
// alone.
class InsertRow {
public:
    explicit InsertRow(const ColumnMap& map, Insert insert = kDocumentInsert)
        : map_(map), insert_(insert), names_(map.Names(insert)) {}
    // The next column's value: a column out of the map's order is a fault of the program, found at once.
    template <class N>
        requires std::is_integral_v<N>
    InsertRow& Add(std::string_view column, N value) {
        Next(column);
        values_.Integer(static_cast<std::int64_t>(value));
        return *this;
    }
    InsertRow& Add(std::string_view column, mysql::Decimal value) {
        Next(column);
        values_.Number(value);
        return *this;
    }
    // An amount as NCEV writes it: two decimals, 0 for zero.
    InsertRow& AddAmount(std::string_view column, double value) { return Add(column, NcevDecimal(value)); }
    InsertRow& AddText(std::string_view column, std::string_view text1254) {
        Next(column);
        values_.Text(text1254);
        return *this;
    }
    // A date of a record (its yyyymmdd), or yyyymmdd as a number.
    InsertRow& AddDate(std::string_view column, const RecordDate& t) { return AddDate(column, t.date); }
    InsertRow& AddDate(std::string_view column, long long yyyymmdd) {
        Next(column);
        values_.Date(yyyymmdd);
        return *this;
    }
    // A key of a table the posting numbers itself: written as it is, or held with the row (HeldRows).
    InsertRow& AddKey(std::string_view column, KeyTable table, long long key);
    std::size_t Size() const { return count_; }
    // The insert's head ("Insert Into t (a,b,...) values "), its values and its row as SQL text
    // ("(" + values + ")"), every column given.
    const std::string& Head() const;
    const mysql::RowValues& Values() const;
    // Its values with its keys moved by their tables' shift, into `out` (replacing what it held).
    void ShiftedValues(const long long (&shift)[kKeyTables], std::string& out) const;
    std::string Row() const;
    std::string Statement() const { return Head() + Row(); }

private:
    friend class HeldRows;
    struct KeyAt {
        std::size_t at;
        KeyTable table;
        long long key;
    };
    void Next(std::string_view column) {
        // The map's names and the callers' are the same literals, most often at the same address.
        if (count_ < names_.size() && column.data() == names_[count_].data() && column.size() == names_[count_].size()) {
            ++count_;
            return;
        }
        NextByName(column);
    }
    void NextByName(std::string_view column);

    const ColumnMap& map_;
    Insert insert_;
    const std::vector<std::string_view>& names_;
    std::size_t count_ = 0;
    mysql::RowValues values_;
    static constexpr std::size_t kMaxKeys = 4;
    KeyAt keys_[kMaxKeys] = {};
    std::size_t keyCount_ = 0;
};

// The rows of one insert held until their table is written, kept close: their values back to back in
// chunks (each key's bytes in place, with where they stand), and the record of each run of rows of one
// record once. Taken, each row comes out with its keys shifted by its tables' shift, in the order held,
// and every chunk is let go once its rows are out.
class HeldRows {
public:
    void Add(const InsertRow& row, const std::string& label);
    // The lowest and the highest key of `table` the rows hold; 0 and 0 when none.
    long long Lowest(KeyTable table) const { return lowest_[table]; }
    long long Highest(KeyTable table) const { return highest_[table]; }
    // Each row's values (as mysql::RowValues holds them), its keys shifted, with its record; the rows are
    // gone afterwards.
    template <class Fn>
    void Take(const long long (&shift)[kKeyTables], Fn fn);

private:
    static constexpr std::size_t kChunkBytes = 1 << 20;
    struct Chunk {
        std::string bytes;
        std::vector<std::uint32_t> ends;  // where each row ends in bytes
        std::vector<HeldKey> keys;        // in the order of the bytes
    };

    std::vector<Chunk> chunks_;
    std::vector<std::pair<std::size_t, std::string>> labels_;  // the first row of each run, its record
    std::size_t rows_ = 0;
    long long lowest_[kKeyTables] = {}, highest_[kKeyTables] = {};
};

template <class Fn>
void HeldRows::Take(const long long (&shift)[kKeyTables], Fn fn) {
    std::size_t row = 0, label = 0;
    for (Chunk& c : chunks_) {
        for (const HeldKey& k : c.keys)
            if (shift[k.table] != 0) mysql::MoveInteger(c.bytes.data() + k.at, shift[k.table]);
        std::size_t from = 0;
        for (const std::uint32_t end : c.ends) {
            while (label + 1 < labels_.size() && labels_[label + 1].first <= row) ++label;
            fn(std::string_view(c.bytes).substr(from, end - from), labels_[label].second);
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
void DateColumns(InsertRow& s, const char* prefix, const RecordDate& t);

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

// A text of the terminal as an insert writes it into a column, which the check before the posting
// compares with the server column's width.
struct ColumnText {
    const char* column;
    std::string value;
};
// The texts of a new customer's account (HPLAN), in the order of its column map.
std::vector<ColumnText> NewCustomerTexts(TSqliteRow& q);

// The collections the collection step writes, with the filter of the marked ones.
std::string CollectionQuery(const std::string& filter);
// The texts of a collection's "TK" row: "Tahsilat", its kind, " - " number, " / " bank, " * " explanation;
// the bank number in two digits ("0" when none); the load code of its name, else `lot`.
struct CollectionTexts {
    std::string HACIK, HCSNO, HYUKNO;
};
CollectionTexts CollectionTextsOf(TSqliteRow& q, const std::string& lot);

}  // namespace posting
