#include "platform/memdata/table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace memdata {

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

double Serial(const text::DateTime& d) { return text::DateTimeToSerial(d); }

std::string DateText(double serial, bool with_time) {
    text::DateTime d = text::SerialToDateTime(serial);
    return with_time ? text::DateToStr(d) + " " + text::TimeToStr(d) : text::DateToStr(d);
}

// "dd.mm.yyyy" with an optional " hh:nn[:ss]".
double ParseDate(const std::string& s) {
    std::string t = Trim(s);
    size_t blank = t.find(' ');
    double serial = Serial(text::StrToDate(t.substr(0, blank)));
    if (blank == std::string::npos) return serial;
    int h = 0, m = 0, sec = 0;
    if (std::sscanf(t.c_str() + blank + 1, "%d:%d:%d", &h, &m, &sec) < 2)
        throw text::EConvertError("'" + s + "' is not a valid date and time");
    return serial + (h * 3600 + m * 60 + sec) / 86400.0;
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

// A field name as FindField compares it.
std::string Folded(const std::string& name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(Fold(static_cast<unsigned char>(c)));
    return out;
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

Link::~Link() = default;

// ---- Field ----

bool Field::IsNull() const { return std::holds_alternative<std::monostate>(table_->Current(index_)); }

std::int64_t Field::AsInteger() const {
    const Table::Value& v = table_->Current(index_);
    if (auto p = std::get_if<std::int64_t>(&v)) return *p;
    if (auto p = std::get_if<double>(&v)) return std::llround(*p);
    if (auto p = std::get_if<std::string>(&v)) return p->empty() ? 0 : text::StrToInt(*p);
    return 0;
}

double Field::AsFloat() const {
    const Table::Value& v = table_->Current(index_);
    if (auto p = std::get_if<std::int64_t>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<std::string>(&v)) return p->empty() ? 0 : text::StrToFloat(*p);
    return 0;
}

std::string Field::AsString() const { return Table::TextOf(*this, table_->Current(index_)); }

text::DateTime Field::AsDateTime() const {
    const Table::Value& v = table_->Current(index_);
    if (auto p = std::get_if<std::string>(&v)) return text::SerialToDateTime(p->empty() ? 0 : ParseDate(*p));
    return text::SerialToDateTime(AsFloat());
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
    case FieldType::String: SetAsString(text::FloatToStr(v)); break;
    default: table_->SetCurrent(index_, v);
    }
}

void Field::SetAsString(const std::string& v) {
    switch (type_) {
    case FieldType::String:
        table_->SetCurrent(index_, size_ > 0 && static_cast<int>(v.size()) > size_ ? v.substr(0, size_) : v);
        break;
    case FieldType::Integer:
        if (Trim(v).empty()) Clear(); else table_->SetCurrent(index_, static_cast<std::int64_t>(text::StrToInt(v)));
        break;
    case FieldType::Float:
        if (Trim(v).empty()) Clear(); else table_->SetCurrent(index_, text::StrToFloat(v));
        break;
    case FieldType::Date:
    case FieldType::DateTime:
        if (Trim(v).empty()) Clear(); else table_->SetCurrent(index_, ParseDate(v));
        break;
    }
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
    byName_.emplace(Folded(name), fields_.back().get());
    return *fields_.back();
}

Field& Table::Fields(int index) {
    if (index < 0 || index >= FieldCount()) throw Error(name_ + ": field index out of range");
    return *fields_[index];
}

const Field& Table::Fields(int index) const { return const_cast<Table*>(this)->Fields(index); }

Field* Table::FindField(const std::string& name) {
    // By the folded name: the forms set dozens of fields by name for each row they fill.
    const auto f = byName_.find(Folded(name));
    return f == byName_.end() ? nullptr : f->second;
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
        return text::FloatToStr(*p);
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
    if (rows_.empty()) return Append();  // editing an empty table starts a new record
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
