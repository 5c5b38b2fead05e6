#include "platform/ui/db_grid.h"

#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/message.h"
#include "platform/text/format.h"

namespace ui {

const char* const kDeleteConfirmation = "Kay\xFDt silinsin mi?";

DataControl::~DataControl() {
    if (table_) table_->RemoveLink(this);
}

void DataControl::SetDataSource(memdata::Table* table) {
    if (table == table_) return;
    if (table_) table_->RemoveLink(this);
    table_ = table;
    if (table_) table_->AddLink(this);
    Notify(Property::Data);
}

// ---- DBGrid ----

void DBGrid::CheckCol(int col) const {
    if (col < 0 || col >= ColumnCount())
        throw std::out_of_range("grid " + Name() + ": no column " + std::to_string(col));
}

int DBGrid::AddColumn(const std::string& field, const std::string& title, int width) {
    Column c;
    c.field = field;
    c.title = title;
    c.width = width;
    columns_.push_back(c);
    Notify(Property::Columns);
    return ColumnCount() - 1;
}

void DBGrid::SetColumnMasked(int col, bool masked) {
    CheckCol(col);
    columns_[col].masked = masked;
    Notify(Property::Columns);
}

void DBGrid::SetColumnDisplayFormat(int col, const std::string& format) {
    CheckCol(col);
    columns_[col].display_format = format;
    Notify(Property::Data);
}

void DBGrid::SetReadOnly(bool r) { Assign(read_only_, r, Property::ReadOnly); }

bool DBGrid::ColumnEditable(int col) const {
    if (read_only_ || col < 0 || col >= ColumnCount() || columns_[col].read_only) return false;
    return table_ && table_->Active() && table_->FindField(columns_[col].field);
}

std::string DBGrid::CellText(int record, int col) const {
    CheckCol(col);
    if (!table_ || !table_->Active() || record < 0 || record >= table_->RowCount()) return "";
    memdata::Field* f = table_->FindField(columns_[col].field);
    if (!f) return "";
    std::string text = table_->RowText(record, f->Index());
    const std::string& format = columns_[col].display_format;
    const bool number = f->Type() == memdata::FieldType::Integer || f->Type() == memdata::FieldType::Float;
    if (!format.empty() && number) {
        const memdata::Table::Value& v = table_->RowValue(record, f->Index());
        if (auto p = std::get_if<double>(&v)) text = text::FormatFloat(format, *p);
        else if (auto i = std::get_if<std::int64_t>(&v)) text = text::FormatFloat(format, static_cast<double>(*i));
    }
    return columns_[col].masked ? std::string(text.size(), '*') : text;
}

DBGrid::CellStyle DBGrid::StyleOf(int record, int col) {
    CellStyle s{Color(), Font().color, Font().bold};
    ui::Fire(OnCellStyle, *this, record, col, s);
    return s;
}

void DBGrid::SetSelectedColumn(int col) {
    CheckCol(col);
    if (col == selected_col_) return;
    selected_col_ = col;
    Notify(Property::Selection);
}

int DBGrid::CurrentRecord() const {
    return table_ && table_->Active() && !table_->IsEmpty() ? table_->RecNo() - 1 : -1;
}

void DBGrid::DefaultKeyDown(int key, ShiftState shift) {
    if (!table_ || !table_->Active()) return Control::DefaultKeyDown(key, shift);
    Dispatch([&] {
        switch (key) {
        case VK_UP: table_->Prior(); break;
        case VK_DOWN: table_->Next(); break;
        case VK_ESCAPE: table_->Cancel(); break;
        case VK_INSERT:
            if (!read_only_) table_->Insert();
            break;
        case VK_DELETE:
            if ((shift & ShiftCtrl) && !read_only_ && !table_->IsEmpty() &&
                MessageBox(kDeleteConfirmation, "", Buttons::OKCancel) == Answer::OK)
                table_->Delete();
            break;
        default: Control::DefaultKeyDown(key, shift);
        }
    });
}

void DBGrid::PersonClickCell(int col, int record) {
    PersonFocus();
    if (table_ && table_->Active() && record >= 0 && record < table_->RowCount())
        Dispatch([&] { table_->SetRecNo(record + 1); });
    if (col >= 0 && col < ColumnCount()) SetSelectedColumn(col);
    Fire(OnClick);
}

void DBGrid::PersonDblClickCell(int col, int record) {
    PersonClickCell(col, record);
    Fire(OnDblClick);
}

void DBGrid::PersonEditCell(const std::string& text) {
    if (!ColumnEditable(selected_col_)) return;
    Dispatch([&] {
        if (!table_->Editing()) table_->Edit();
        table_->FieldByName(columns_[selected_col_].field).SetAsString(text);
    });
}

// ---- DBNavigator ----

void DBNavigator::ShowMoveButtonsOnly() {
    for (int i = 0; i < kButtonCount; ++i) visible_[i] = i <= static_cast<int>(Button::Last);
    Notify(Property::Style);
}

bool DBNavigator::ButtonEnabled(Button b) const {
    if (!table_ || !table_->Active()) return false;
    bool editing = table_->Editing();
    int rec = table_->RecNo();
    int count = table_->RowCount();
    switch (b) {
    case Button::First:
    case Button::Prior: return rec > 1;
    case Button::Next:
    case Button::Last: return rec < count;
    case Button::Insert: return true;
    case Button::Delete: return count > 0;
    case Button::Edit: return !editing;
    case Button::Post:
    case Button::Cancel: return editing;
    case Button::Refresh: return true;
    }
    return false;
}

void DBNavigator::DoAction(Button b) {
    if (!table_) return;
    switch (b) {
    case Button::First: table_->First(); break;
    case Button::Prior: table_->Prior(); break;
    case Button::Next: table_->Next(); break;
    case Button::Last: table_->Last(); break;
    case Button::Insert: table_->Insert(); break;
    case Button::Delete:
        if (table_->IsEmpty()) break;
        if (confirm_delete_ && MessageBox(kDeleteConfirmation, "", Buttons::OKCancel) != Answer::OK) break;
        table_->Delete();
        break;
    case Button::Edit: table_->Edit(); break;
    case Button::Post: table_->Post(); break;
    case Button::Cancel: table_->Cancel(); break;
    case Button::Refresh: break;
    }
}

void DBNavigator::PersonClickButton(Button b) {
    if (!ButtonVisible(b) || !ButtonEnabled(b)) return;
    bool allow = true;
    ui::Fire(BeforeAction, *this, b, allow);
    if (!allow) return;
    Dispatch([&] { DoAction(b); });
    ui::Fire(OnButtonClick, *this, b);
}

}  // namespace ui
