#pragma once
// In-memory table with typed fields, a current record and three dataset states (browse, edit,
// insert). Texts are 1254 bytes. Numbers and dates turn into text (AsString) and back with
// platform/text's current settings, the program's regional settings.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/text/datetime.h"

namespace memdata {

enum class FieldType { Integer, Float, String, Date, DateTime };
enum class State { Inactive, Browse, Edit, Insert };

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Table;

class Field {
public:
    const std::string& Name() const { return name_; }
    FieldType Type() const { return type_; }
    int Size() const { return size_; }  // text fields: longest text kept (longer ones are cut)
    int Index() const { return index_; }
    std::string DisplayLabel;

    // Of the current record. A null field reads as 0 / "" / 30.12.1899. A date reads as text
    // "dd.mm.yyyy" (a date-time with " hh:nn:ss" when it has a time).
    bool IsNull() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    std::string AsString() const;
    text::DateTime AsDateTime() const;
    bool AsBoolean() const { return AsInteger() != 0; }
    // Only in the edit and insert states (memdata::Error otherwise); a text that is no number or date
    // raises text::EConvertError with the conversion's message.
    void SetAsInteger(std::int64_t v);
    void SetAsFloat(double v);
    void SetAsString(const std::string& v);
    void Clear();

private:
    friend class Table;
    Field(Table* t, std::string name, FieldType type, int size, int index)
        : table_(t), name_(std::move(name)), type_(type), size_(size), index_(index) {}
    Table* table_;
    std::string name_;
    FieldType type_;
    int size_;
    int index_;
};

// Told of every change of data, position and state (data-aware controls).
class Link {
public:
    virtual ~Link();
    virtual void DataChanged() = 0;
    // The table is being destroyed; forget it.
    virtual void TableDestroyed() = 0;
};

class Table {
public:
    // Dates are kept as their serial number (days since 30.12.1899, time as fraction).
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
    using Event = std::function<void(Table& table)>;

    explicit Table(std::string name = "");
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Name() const { return name_; }

    // Fields are defined while the table is closed.
    Field& AddField(const std::string& name, FieldType type, int size = 0);
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    Field& Fields(int index);
    const Field& Fields(int index) const;
    // Names compare without regard to case. FieldByName throws memdata::Error when missing.
    Field& FieldByName(const std::string& name);
    const Field& FieldByName(const std::string& name) const;
    Field* FindField(const std::string& name);

    void Open();
    // Closing empties the table.
    void Close();
    bool Active() const { return state_ != State::Inactive; }
    memdata::State GetState() const { return state_; }
    bool Editing() const { return state_ == State::Edit || state_ == State::Insert; }

    // A new empty record at the end (Append) or before the current one (Insert), in the insert state.
    // Both post a pending edit first.
    void Append();
    void Insert();
    void Edit();
    // Keeps the pending record; Cancel drops it (a new record goes away, an edited one is restored).
    void Post();
    void Cancel();
    // Deletes the current record (a pending insert is cancelled instead).
    void Delete();
    // Removes every record (table stays open).
    void EmptyTable();

    // Moving posts a pending edit first. Eof becomes true when Next is tried on the last record,
    // Bof when Prior is tried on the first; both hold on an empty table.
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return rows_.empty(); }
    int RecordCount() const;
    // 1-based position, 0 when empty.
    int RecNo() const { return rows_.empty() ? 0 : current_ + 1; }
    void SetRecNo(int recno);
    // Moves to the first record whose field's text equals value (case_insensitive: ASCII and Turkish
    // 1254 letters folded). False and no move when none does.
    bool Locate(const std::string& field, const std::string& value, bool case_insensitive = false);

    // Rows without moving (grids draw with these). record is 0-based.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const Value& RowValue(int record, int field) const;
    std::string RowText(int record, int field) const;

    // Notifications to data-aware controls are held back between these (nested).
    void DisableControls();
    void EnableControls();
    void AddLink(Link* link);
    void RemoveLink(Link* link);

    Event AfterOpen;
    Event AfterClose;
    Event AfterScroll;  // after the current record changed (moves, Append, Insert, Delete, Open)
    Event BeforePost;
    Event AfterPost;
    Event AfterCancel;
    Event BeforeDelete;
    Event AfterDelete;
    Event AfterInsert;  // after Append / Insert
    Event AfterEdit;

private:
    friend class Field;
    const Value& Current(int field) const;
    void SetCurrent(int field, Value v);
    void RequireActive(const char* what) const;
    void PostIfEditing();
    void Scrolled();
    void Changed();
    static std::string TextOf(const Field& f, const Value& v);

    std::string name_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::unordered_map<std::string, Field*> byName_;  // by the name as FindField folds it
    std::vector<std::vector<Value>> rows_;
    int current_ = 0;
    bool eof_ = true, bof_ = true;
    State state_ = State::Inactive;
    std::vector<Value> saved_;  // the record before Edit
    std::vector<Link*> links_;
    int disabled_ = 0;
    bool dirty_ = false;
};

}  // namespace memdata
