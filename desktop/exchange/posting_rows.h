#pragma once
// What the steps of the posting share: record dates taken apart, inserts built column by column,
// and the read loop over the terminal file.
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

// A row held until its table is written: its values as SQL text but for its keys, which go in at `keys`
// (offsets into `text`), each its table's key as the posting counted it plus that table's shift when written.
struct HeldRow {
    struct Key {
        std::size_t at;
        KeyTable table;
        long long key;
    };
    std::string text;
    std::vector<Key> keys;
    std::string label;  // the record, for a failure
    // The row with its keys shifted by `shift` of their tables.
    std::string Render(const long long (&shift)[kKeyTables]) const;
};

// The values of one insert of a table, in the order of its column map, already written as SQL text.
class InsertRow {
public:
    explicit InsertRow(const ColumnMap& map, Insert insert = kDocumentInsert)
        : map_(map), insert_(insert), columns_(map.Of(insert)) {
        values_.reserve(columns_.size());
    }
    // The next column's value: a column out of the map's order is a fault of the program, found at once.
    InsertRow& Add(std::string_view column, std::string value) {
        if (values_.size() >= columns_.size() || column != columns_[values_.size()]->name)
            throw std::logic_error(std::string(column) + " is not the next column of " + map_.Table() + "'s insert");
        values_.push_back(std::move(value));
        return *this;
    }
    template <class N>
        requires std::is_integral_v<N>
    InsertRow& Add(std::string_view column, N value) {
        return Add(column, std::to_string(static_cast<long long>(value)));
    }
    // A key of a table the posting numbers itself: written as it is, or held with the row (Held).
    InsertRow& AddKey(std::string_view column, KeyTable table, long long key) {
        keys_.push_back({values_.size(), table, key});
        return Add(column, key);
    }
    std::size_t Size() const { return values_.size(); }
    // The insert's head ("Insert Into t (a,b,...) values ") and its row ("(" + values + ")"), every
    // column given.
    const std::string& Head() const;
    std::string Row() const;
    std::string Statement() const { return Head() + Row(); }
    // The row held with its keys apart.
    HeldRow Held(std::string label) const;

private:
    const ColumnMap& map_;
    Insert insert_;
    const std::vector<const Column*>& columns_;
    std::vector<std::string> values_;
    std::vector<HeldRow::Key> keys_;  // `at` the value's index
};

// Each row of a query on the terminal file, open for the posting.
using import_rows::EachRow;

// The date key, year, month, day and period month of a header ("fin") or line ("f") insert.
void DateColumns(InsertRow& s, const char* prefix, const RecordDate& t, const std::string& keyLiteral);

// The text before the first "=" of a terminal name, trimmed; the load code after it (at most 30, trimmed).
std::string NameBeforeCode(const std::string& name);
std::string LoadCodeOf(const std::string& name);

// The tables a posting writes; one posting is one transaction on them when they can take part in one.
inline const std::vector<std::string> kTablesWritten = {"HPLAN", "FHARIN", "FHAR", "HAR"};

// This system's own table in the business database, which the firm's programs do not read: the terminal's
// date and number of each document header, request header and collection row a posting wrote (VTABLO
// 'FHARIN' or 'HAR', VREF its FININC or HINC), by which a posting of the same records again finds their
// copies. It is written in the posting's transaction, so it holds exactly what the server kept. A record
// whose terminal date is no date has none; its copy is found by its number on its date, as are copies
// written before the table was kept.
inline constexpr const char* kIdentityTable = "VORKA_AKTARILAN";
// Makes the table when it is missing (before the posting's transaction: it would end it).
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
