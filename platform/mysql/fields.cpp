// The fields of a query's row read as the program's values, and the texts they are parsed from.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/mysql/mysql.h"
#include "platform/mysql/parsing.h"
#include "platform/text/encoding.h"

namespace mysql {

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// Locale-free, so a C library locale set by the screen layer cannot turn "12.5" into 12.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    s = Trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

bool ParseInt(std::string_view s, std::int64_t& out) { return ParseNumber(s, out); }
bool ParseFloat(std::string_view s, double& out) { return ParseNumber(s, out); }

bool ParseDateTime(std::string_view s, text::DateTime& out) {
    s = Trimmed(s);
    text::DateTime dt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
    std::string buf(s);
    if (std::sscanf(buf.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) == 3) {
        std::string_view rest = Trimmed(std::string_view(buf).substr(used));
        if (!rest.empty()) {
            std::string r(rest);
            int used2 = 0;
            if (std::sscanf(r.c_str(), "%2d:%2d:%2d%n", &h, &mi, &sec, &used2) != 3) return false;
            std::string_view frac = std::string_view(r).substr(used2);
            if (!frac.empty() && frac.front() != '.') return false;
            if (!frac.empty()) {
                std::string ms(frac.substr(1, 3));
                ms.resize(3, '0');  // ".5" is 500 ms
                std::int64_t m = 0;
                if (!ParseInt(ms, m)) return false;
                dt.MSec = static_cast<int>(m);
            }
        }
        if (y == 0 && mo == 0 && d == 0) {
            out = text::DateTime{};
            return true;
        }
        if (!text::IsValidDate(y, mo, d) || h > 23 || mi > 59 || sec > 59) return false;
        dt.Year = y, dt.Month = mo, dt.Day = d, dt.Hour = h, dt.Minute = mi, dt.Second = sec;
        out = dt;
        return true;
    }
    if (std::sscanf(buf.c_str(), "%2d:%2d:%2d%n", &h, &mi, &sec, &used) == 3 && used == int(buf.size()) &&
        h <= 23 && mi <= 59 && sec <= 59) {
        dt.Hour = h, dt.Minute = mi, dt.Second = sec;
        out = dt;
        return true;
    }
    return false;
}

// ---- Fields

const std::string& Field::FieldName() const { return query_->columns_[column_].name; }

bool Field::Raw(std::string_view& v) const { return query_->Raw(query_->row_, column_, v); }

namespace {

// A value's text for a message: as the program reads texts.
std::string Shown(const Query::Column& c, std::string_view v) { return c.binary ? std::string(v) : text::FromUtf8(v); }

// A value the field cannot be read as: "'<value>' is not a valid <what> for field '<name>'".
[[noreturn]] void NotValid(const Query::Column& c, std::string_view v, const char* what, const std::string& field,
                           const std::string& sql) {
    throw EMySqlError("'" + Shown(c, v) + "' is not a valid " + what + " for field '" + field + "'", sql);
}

}  // namespace

bool Field::IsNull() const {
    std::string_view v;
    return !Raw(v);
}

std::int64_t Field::AsInteger() const {
    std::string_view v;
    if (!Raw(v)) return 0;
    std::int64_t i = 0;
    if (ParseInt(v, i)) return i;
    double d = 0;
    if (query_->columns_[column_].kind != Query::Kind::Date && ParseFloat(v, d) && std::isfinite(d))
        return static_cast<std::int64_t>(std::llround(d));  // a decimal read as an integer rounds
    NotValid(query_->columns_[column_], v, "integer value", FieldName(), query_->SQL());
}

double Field::AsFloat() const {
    std::string_view v;
    if (!Raw(v)) return 0;
    double d = 0;
    if (ParseFloat(v, d)) return d;
    Query::Kind k = query_->columns_[column_].kind;
    text::DateTime dt;
    if ((k == Query::Kind::Date || k == Query::Kind::DateTime || k == Query::Kind::Time) && ParseDateTime(v, dt))
        return text::DateTimeToSerial(dt);
    NotValid(query_->columns_[column_], v, "floating point value", FieldName(), query_->SQL());
}

text::DateTime Field::AsDateTime() const {
    std::string_view v;
    if (!Raw(v)) return {};
    text::DateTime dt;
    if (ParseDateTime(v, dt)) return dt;
    NotValid(query_->columns_[column_], v, "date and time", FieldName(), query_->SQL());
}

std::string Field::AsString() const {
    std::string_view v;
    if (!Raw(v)) return {};
    const Query::Column& c = query_->columns_[column_];
    if (c.kind != Query::Kind::Date && c.kind != Query::Kind::DateTime) return Shown(c, v);
    text::DateTime dt;
    if (!ParseDateTime(v, dt)) return Shown(c, v);
    if (dt == text::DateTime{}) return {};
    if (c.kind == Query::Kind::Date || text::DateOf(dt) == dt) return text::DateToStr(dt);
    return text::DateToStr(dt) + " " + text::TimeToStr(dt);
}

}  // namespace mysql
