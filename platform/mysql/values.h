#pragma once
// The rows of a multi-row insert as values, not as SQL text: whole numbers, decimals, texts, dates and
// NULL, each a tag and its bytes, back to back. A server that runs a prepared insert over an array of
// rows (MariaDB's bulk execution) gets them bound as they are; the statement's SQL text is written from
// them only for a server without it, for the statement observer and for a failure's message.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace mysql {

// A number of `scale` decimals: unscaled / 10^scale (12.50 is 1250 at scale 2).
struct Decimal {
    std::int64_t unscaled = 0;
    std::uint8_t scale = 0;
};
// Its literal: at scale 0 the whole number; else no integer digit between -1 and 1 and no sign at zero
// (".50", "-.50", ".00", "12.50").
void AppendDecimal(std::string& out, Decimal d);

// A date yyyymmdd as its eight digits, between `quote`s when one is given.
void AppendDate(std::string& out, std::int64_t yyyymmdd, char quote = 0);

enum class ValueKind : char { Null = 'N', Integer = 'I', Decimal = 'D', Text = 'T', Date = 'A' };

// One value of a row, read in place.
struct Value {
    ValueKind kind = ValueKind::Null;
    std::int64_t number = 0;  // the whole number, the decimal's unscaled value, the date's yyyymmdd
    std::uint8_t scale = 0;
    std::uint32_t escapes = 0;  // of a text: the characters its literal escapes
    std::string_view text;      // of a text: its UTF-8 bytes
};

// One row's values in the order of its insert's columns.
class RowValues {
public:
    void Clear() {
        bytes_.clear();
        count_ = 0;
    }
    void Null() {
        bytes_ += static_cast<char>(ValueKind::Null);
        ++count_;
    }
    // Where its eight bytes stand in Bytes(): a key that moves later (MoveInteger).
    std::size_t Integer(std::int64_t v) {
        bytes_ += static_cast<char>(ValueKind::Integer);
        const std::size_t at = bytes_.size();
        Put(v);
        ++count_;
        return at;
    }
    void Number(Decimal d) {
        bytes_ += static_cast<char>(ValueKind::Decimal);
        Put(d.unscaled);
        bytes_ += static_cast<char>(d.scale);
        ++count_;
    }
    // A text of the programs (1254), kept as the UTF-8 the server takes.
    void Text(std::string_view text1254);
    // A date as yyyymmdd (year * 10000 + month * 100 + day). Its literal is the text 'yyyymmdd', and it is
    // bound as that text: what the server stores from it is the literal's, in a date column or a text one.
    void Date(std::int64_t yyyymmdd) {
        bytes_ += static_cast<char>(ValueKind::Date);
        Put(yyyymmdd);
        ++count_;
    }
    std::size_t Count() const { return count_; }
    std::string_view Bytes() const { return bytes_; }

private:
    void Put(std::int64_t v) {
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        bytes_.append(b, sizeof v);
    }
    std::string bytes_;
    std::size_t count_ = 0;
};

// The value at `p` of a row's bytes; `p` moves past it.
Value ReadValue(const char*& p);
// Adds `by` to the whole number whose eight bytes stand at `at` (a key moved by its table's shift).
inline void MoveInteger(char* at, std::int64_t by) {
    std::int64_t v;
    std::memcpy(&v, at, sizeof v);
    v += by;
    std::memcpy(at, &v, sizeof v);
}
// A row's values as the SQL text of the programs (1254) "(v1,v2,...)": numbers bare, texts quoted by the
// quoting helper, dates as 'yyyymmdd', NULL.
void AppendRowText(std::string& out, std::string_view row);

// The rows of one multi-row insert: its head ("Insert Into t (a,b) values "), the rows' values back to
// back and where each row begins, each of `columns` values.
struct RowsToInsert {
    std::string_view head;
    std::string_view bytes;
    const std::vector<std::uint32_t>& starts;
    std::size_t columns;
    std::string_view Row(std::size_t i) const {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
        return bytes.substr(starts[i], end - starts[i]);
    }
    // The statement as SQL text: "head (…),(…)".
    std::string Text() const;
};

}  // namespace mysql
