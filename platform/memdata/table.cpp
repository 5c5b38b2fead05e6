#include "platform/memdata/table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace memdata {

namespace {

char g_decimal = ',';

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Days from 1970-01-01 of a civil date (H. Hinnant's algorithm).
long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long yy = yoe + era * 400;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

const long kEpochOffset = 25569;  // 30.12.1899 to 01.01.1970

std::string FloatText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    for (char& c : s)
        if (c == '.') c = g_decimal;
    return s;
}

double ParseFloat(const std::string& text) {
    std::string s = Trim(text);
    for (char& c : s)
        if (c == g_decimal || c == ',') c = '.';
    char* end = nullptr;
    double v = s.empty() ? 0 : std::strtod(s.c_str(), &end);
    if (s.empty() || *end) throw Error("'" + text + "' is not a valid floating point value");
    return v;
}

std::int64_t ParseInteger(const std::string& text) {
    std::string s = Trim(text);
    char* end = nullptr;
    long long v = s.empty() ? 0 : std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || *end) throw Error("'" + text + "' is not a valid integer value");
    return v;
}

double ParseDate(const std::string& text) {
    std::string s = Trim(text);
    int d = 0, m = 0, y = 0, hh = 0, mm = 0, ss = 0;
    int n = std::sscanf(s.c_str(), "%d.%d.%d %d:%d:%d", &d, &m, &y, &hh, &mm, &ss);
    if (n < 3 || m < 1 || m > 12 || d < 1 || d > 31) throw Error("'" + text + "' is not a valid date");
    return EncodeDate(y, m, d) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

unsigned char Fold(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    switch (c) {
    case 0xE7: return 0xC7;  // ç
    case 0xF0: return 0xD0;  // ğ
    case 0xFD: return 'I';   // ı
    case 0xF6: return 0xD6;  // ö
    case 0xFE: return 0xDE;  // ş
    case 0xFC: return 0xDC;  // ü
    case 0xDD: return 'I';   // İ (compared as I, so "istanbul" finds "İSTANBUL")
    default: return c;
    }
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

void SetDecimalSeparator(char sep) { g_decimal = sep; }
char DecimalSeparator() { return g_decimal; }

double EncodeDate(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, month, day) + kEpochOffset);
}

void DecodeDate(double date, int& year, int& month, int& day) {
    CivilFromDays(static_cast<long>(std::floor(date)) - kEpochOffset, year, month, day);
}

std::string DateText(double date, bool with_time) {
    int y, m, d;
    DecodeDate(date, y, m, d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
    std::string s = buf;
    if (with_time) {
        long secs = std::lround((date - std::floor(date)) * 86400.0);
        std::snprintf(buf, sizeof buf, " %02ld:%02ld:%02ld", secs / 3600, secs / 60 % 60, secs % 60);
        s += buf;
    }
    return s;
}

Link::~Link() = default;

// ---- Field ----

bool Field::IsNull() const { return std::holds_alternative<std::monostate>(table_->Current(index_)); }

std::int64_t Field::AsInteger() const {
    const Table::Value& v = table_->Current(index_);
    if (auto p = std::get_if<std::int64_t>(&v)) return *p;
    if (auto p = std::get_if<double>(&v)) return std::llround(*p);
    if (auto p = std::get_if<std::string>(&v)) return p->empty() ? 0 : ParseInteger(*p);
    return 0;
}

double Field::AsFloat() const {
    const Table::Value& v = table_->Current(index_);
    if (auto p = std::get_if<std::int64_t>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<std::string>(&v)) return p->empty() ? 0 : ParseFloat(*p);
    return 0;
}

std::string Field::AsString() const { return Table::TextOf(*this, table_->Current(index_)); }

double Field::AsDateTime() const {
    const Table::Value& v = table_->Current(index_);
    if (auto p = std::get_if<std::string>(&v)) return p->empty() ? 0 : ParseDate(*p);
    return AsFloat();
}

void Field::SetAsInteger(std::int64_t v) {
    switch (type_) {
    case FieldType::Integer: table_->SetCurrent(index_, v); break;
    case FieldType::String: SetAsString(std::to_string(v)); break;
    default: table_->SetCurrent(index_, static_cast<double>(v));
    }
}

void Field::SetAsFloat(double v) {
    switch (type_) {
    case FieldType::Integer: table_->SetCurrent(index_, static_cast<std::int64_t>(std::llround(v))); break;
    case FieldType::String: SetAsString(FloatText(v)); break;
    default: table_->SetCurrent(index_, v);
    }
}

void Field::SetAsString(const std::string& v) {
    switch (type_) {
    case FieldType::String:
        table_->SetCurrent(index_, size_ > 0 && static_cast<int>(v.size()) > size_ ? v.substr(0, size_) : v);
        break;
    case FieldType::Integer:
        if (Trim(v).empty()) Clear(); else table_->SetCurrent(index_, ParseInteger(v));
        break;
    case FieldType::Float:
        if (Trim(v).empty()) Clear(); else table_->SetCurrent(index_, ParseFloat(v));
        break;
    case FieldType::Date:
    case FieldType::DateTime:
        if (Trim(v).empty()) Clear(); else table_->SetCurrent(index_, ParseDate(v));
        break;
    }
}

void Field::SetAsDateTime(double v) {
    if (type_ == FieldType::String)
        SetAsString(DateText(v, v != std::floor(v)));
    else
        SetAsFloat(v);
}

void Field::Clear() { table_->SetCurrent(index_, std::monostate{}); }

// ---- Table ----

Table::Table(std::string name) : name_(std::move(name)) {}

Table::~Table() {
    std::vector<Link*> links = links_;
    for (Link* l : links) l->TableDestroyed();
}

Field& Table::AddField(const std::string& name, FieldType type, int size) {
    if (Active()) throw Error(name_ + ": cannot add field " + name + " to an open table");
    if (FindField(name)) throw Error(name_ + ": duplicate field name " + name);
    fields_.push_back(std::unique_ptr<Field>(new Field(this, name, type, size, FieldCount())));
    return *fields_.back();
}

Field& Table::Fields(int index) {
    if (index < 0 || index >= FieldCount()) throw Error(name_ + ": field index out of range");
    return *fields_[index];
}

const Field& Table::Fields(int index) const { return const_cast<Table*>(this)->Fields(index); }

Field* Table::FindField(const std::string& name) {
    for (auto& f : fields_)
        if (SameText(f->Name(), name)) return f.get();
    return nullptr;
}

Field& Table::FieldByName(const std::string& name) {
    Field* f = FindField(name);
    if (!f) throw Error(name_ + ": Field '" + name + "' not found");
    return *f;
}

const Field& Table::FieldByName(const std::string& name) const {
    return const_cast<Table*>(this)->FieldByName(name);
}

void Table::RequireActive(const char* what) const {
    if (!Active()) throw Error(name_ + ": cannot " + what + " on a closed dataset");
}

const Table::Value& Table::Current(int field) const {
    static const Value null;
    RequireActive("read a field");
    if (rows_.empty()) return null;
    return rows_[current_][field];
}

void Table::SetCurrent(int field, Value v) {
    RequireActive("set a field");
    if (!Editing()) throw Error(name_ + ": Dataset not in edit or insert mode");
    rows_[current_][field] = std::move(v);
    Changed();
}

const Table::Value& Table::RowValue(int record, int field) const {
    if (record < 0 || record >= RowCount() || field < 0 || field >= FieldCount())
        throw Error(name_ + ": record or field out of range");
    return rows_[record][field];
}

std::string Table::RowText(int record, int field) const { return TextOf(*fields_[field], RowValue(record, field)); }

std::string Table::TextOf(const Field& f, const Value& v) {
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v)) {
        if (f.Type() == FieldType::Date) return DateText(*p, false);
        if (f.Type() == FieldType::DateTime) return DateText(*p, *p != std::floor(*p));
        if (f.Type() == FieldType::Integer) return std::to_string(std::llround(*p));
        return FloatText(*p);
    }
    return "";
}

void Table::Changed() {
    if (disabled_ > 0) {
        dirty_ = true;
        return;
    }
    std::vector<Link*> links = links_;
    for (Link* l : links) l->DataChanged();
}

void Table::Scrolled() {
    Changed();
    if (AfterScroll) AfterScroll(*this);
}

void Table::Open() {
    if (Active()) return;
    if (fields_.empty()) throw Error(name_ + ": no fields defined");
    rows_.clear();
    current_ = 0;
    eof_ = bof_ = true;
    state_ = State::Browse;
    Changed();
    if (AfterOpen) AfterOpen(*this);
    if (AfterScroll) AfterScroll(*this);
}

void Table::Close() {
    if (!Active()) return;
    rows_.clear();
    saved_.clear();
    current_ = 0;
    eof_ = bof_ = true;
    state_ = State::Inactive;
    Changed();
    if (AfterClose) AfterClose(*this);
}

void Table::PostIfEditing() {
    if (Editing()) Post();
}

void Table::Append() {
    RequireActive("append");
    PostIfEditing();
    rows_.emplace_back(fields_.size());
    current_ = RowCount() - 1;
    eof_ = bof_ = false;
    state_ = State::Insert;
    if (AfterInsert) AfterInsert(*this);
    Scrolled();
}

void Table::Insert() {
    RequireActive("insert");
    PostIfEditing();
    if (rows_.empty()) current_ = 0;
    rows_.insert(rows_.begin() + current_, std::vector<Value>(fields_.size()));
    eof_ = bof_ = false;
    state_ = State::Insert;
    if (AfterInsert) AfterInsert(*this);
    Scrolled();
}

void Table::Edit() {
    RequireActive("edit");
    if (Editing()) return;
    if (rows_.empty()) return Append();  // as the original: editing an empty table starts a new record
    saved_ = rows_[current_];
    state_ = State::Edit;
    Changed();
    if (AfterEdit) AfterEdit(*this);
}

void Table::Post() {
    RequireActive("post");
    if (!Editing()) throw Error(name_ + ": Dataset not in edit or insert mode");
    if (BeforePost) BeforePost(*this);
    state_ = State::Browse;
    saved_.clear();
    Changed();
    if (AfterPost) AfterPost(*this);
}

void Table::Cancel() {
    if (!Editing()) return;
    bool inserted = state_ == State::Insert;
    if (inserted) {
        rows_.erase(rows_.begin() + current_);
        if (current_ >= RowCount()) current_ = std::max(0, RowCount() - 1);
        eof_ = bof_ = rows_.empty();
    } else {
        rows_[current_] = saved_;
    }
    saved_.clear();
    state_ = State::Browse;
    Changed();
    if (AfterCancel) AfterCancel(*this);
    if (inserted && AfterScroll) AfterScroll(*this);
}

void Table::Delete() {
    RequireActive("delete");
    if (state_ == State::Insert) return Cancel();
    if (rows_.empty()) throw Error(name_ + ": Cannot perform this operation on an empty dataset");
    if (BeforeDelete) BeforeDelete(*this);
    if (state_ == State::Edit) rows_[current_] = saved_;
    saved_.clear();
    state_ = State::Browse;
    rows_.erase(rows_.begin() + current_);
    if (current_ >= RowCount()) current_ = std::max(0, RowCount() - 1);
    eof_ = bof_ = rows_.empty();
    if (AfterDelete) AfterDelete(*this);
    Scrolled();
}

void Table::EmptyTable() {
    RequireActive("empty the table");
    state_ = State::Browse;
    saved_.clear();
    rows_.clear();
    current_ = 0;
    eof_ = bof_ = true;
    Scrolled();
}

void Table::First() {
    RequireActive("move");
    PostIfEditing();
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    Scrolled();
}

void Table::Last() {
    RequireActive("move");
    PostIfEditing();
    current_ = std::max(0, RowCount() - 1);
    eof_ = true;
    bof_ = rows_.empty();
    Scrolled();
}

void Table::Next() {
    RequireActive("move");
    PostIfEditing();
    if (current_ + 1 < RowCount()) {
        ++current_;
        eof_ = bof_ = false;
        Scrolled();
    } else {
        eof_ = true;
    }
}

void Table::Prior() {
    RequireActive("move");
    PostIfEditing();
    if (current_ > 0) {
        --current_;
        eof_ = bof_ = false;
        Scrolled();
    } else {
        bof_ = true;
    }
}

int Table::RecordCount() const { return RowCount(); }

void Table::SetRecNo(int recno) {
    RequireActive("move");
    PostIfEditing();
    if (rows_.empty()) return;
    int target = std::clamp(recno, 1, RowCount()) - 1;
    if (target == current_) return;
    current_ = target;
    eof_ = bof_ = false;
    Scrolled();
}

bool Table::Locate(const std::string& field, const std::string& value, bool case_insensitive) {
    RequireActive("locate");
    PostIfEditing();
    const Field& f = FieldByName(field);
    for (int i = 0; i < RowCount(); ++i) {
        std::string t = TextOf(f, rows_[i][f.Index()]);
        if (case_insensitive ? SameText(t, value) : t == value) {
            if (i != current_) {
                current_ = i;
                eof_ = bof_ = false;
                Scrolled();
            } else {
                eof_ = bof_ = false;
            }
            return true;
        }
    }
    return false;
}

void Table::DisableControls() { ++disabled_; }

void Table::EnableControls() {
    if (disabled_ > 0 && --disabled_ == 0 && dirty_) {
        dirty_ = false;
        Changed();
    }
}

void Table::AddLink(Link* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void Table::RemoveLink(Link* link) { links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end()); }

}  // namespace memdata
