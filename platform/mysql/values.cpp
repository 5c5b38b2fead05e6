#include "platform/mysql/values.h"

#include <charconv>

#include "platform/mysql/mysql.h"
#include "platform/text/encoding.h"

namespace mysql {

namespace {

void AppendWhole(std::string& out, std::int64_t v) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

// The characters the quoting helper escapes: NUL, LF, CR, ^Z, backslash and both quotes.
bool Escaped(char c) { return c == '\0' || c == '\n' || c == '\r' || c == '\x1a' || c == '\\' || c == '\'' || c == '"'; }

}  // namespace

void AppendDate(std::string& out, std::int64_t yyyymmdd, char quote) {
    char digits[8];
    std::uint64_t v = static_cast<std::uint64_t>(yyyymmdd);
    for (int i = 7; i >= 0; --i, v /= 10) digits[i] = static_cast<char>('0' + v % 10);
    if (quote) out += quote;
    out.append(digits, sizeof digits);
    if (quote) out += quote;
}

void AppendDecimal(std::string& out, Decimal d) {
    if (d.scale == 0) return AppendWhole(out, d.unscaled);
    // The magnitude's digits, at least one more than the scale, without wrapping at the smallest value.
    const bool negative = d.unscaled < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(d.unscaled) : static_cast<std::uint64_t>(d.unscaled);
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    std::string_view all(digits, static_cast<std::size_t>(end - digits));
    if (negative && magnitude != 0) out += '-';
    if (all.size() > d.scale) out.append(all.substr(0, all.size() - d.scale));
    out += '.';
    if (all.size() < d.scale) out.append(d.scale - all.size(), '0');
    out.append(all.size() > d.scale ? all.substr(all.size() - d.scale) : all);
}

void RowValues::Text(std::string_view text1254) {
    bytes_ += static_cast<char>(ValueKind::Text);
    const std::size_t head = bytes_.size();
    bytes_.append(2 * sizeof(std::uint32_t), '\0');
    const std::size_t from = bytes_.size();
    text::AppendToUtf8(bytes_, text1254);
    std::uint32_t escapes = 0;
    for (char c : text1254) escapes += Escaped(c);
    const auto length = static_cast<std::uint32_t>(bytes_.size() - from);
    std::memcpy(bytes_.data() + head, &length, sizeof length);
    std::memcpy(bytes_.data() + head + sizeof length, &escapes, sizeof escapes);
    ++count_;
}

Value ReadValue(const char*& p) {
    Value v;
    v.kind = static_cast<ValueKind>(*p++);
    switch (v.kind) {
        case ValueKind::Null:
            break;
        case ValueKind::Integer:
        case ValueKind::Date:
            std::memcpy(&v.number, p, sizeof v.number);
            p += sizeof v.number;
            break;
        case ValueKind::Decimal:
            std::memcpy(&v.number, p, sizeof v.number);
            p += sizeof v.number;
            v.scale = static_cast<std::uint8_t>(*p++);
            break;
        case ValueKind::Text: {
            std::uint32_t length;
            std::memcpy(&length, p, sizeof length);
            std::memcpy(&v.escapes, p + sizeof length, sizeof v.escapes);
            p += 2 * sizeof length;
            v.text = std::string_view(p, length);
            p += length;
            break;
        }
    }
    return v;
}

void AppendRowText(std::string& out, std::string_view row) {
    out += '(';
    const char* p = row.data();
    const char* const end = p + row.size();
    for (bool first = true; p < end; first = false) {
        if (!first) out += ',';
        const Value v = ReadValue(p);
        switch (v.kind) {
            case ValueKind::Null: out += "NULL"; break;
            case ValueKind::Integer: AppendWhole(out, v.number); break;
            case ValueKind::Decimal: AppendDecimal(out, {v.number, v.scale}); break;
            case ValueKind::Text: out += QuoteText(text::FromUtf8(v.text)); break;
            case ValueKind::Date: AppendDate(out, v.number, '\''); break;
        }
    }
    out += ')';
}

std::string RowsToInsert::Text() const {
    std::string sql(head);
    sql.reserve(head.size() + bytes.size() + bytes.size() / 4);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (i > 0) sql += ',';
        AppendRowText(sql, Row(i));
    }
    return sql;
}

}  // namespace mysql
