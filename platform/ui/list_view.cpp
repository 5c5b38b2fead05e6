#include "platform/ui/list_view.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

int ListView::AddColumn(const std::string& caption, int width, ui::Alignment alignment) {
    columns_.push_back({caption, width, alignment});
    Notify(Property::Columns);
    return ColumnCount() - 1;
}

void ListView::ClearColumns() {
    columns_.clear();
    Notify(Property::Columns);
}

void ListView::CheckRow(int row) const {
    if (row < 0 || row >= ItemCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(row) + ") in " + Name());
}

int ListView::AddItem(const std::string& caption) { return AddRow({caption}); }

int ListView::AddRow(std::vector<std::string> cells) {
    RowData r;
    if (cells.empty()) cells.emplace_back();
    r.cells = std::move(cells);
    rows_.push_back(std::move(r));
    Notify(Property::Items);
    return ItemCount() - 1;
}

int ListView::InsertItem(int row, const std::string& caption) {
    row = std::clamp(row, 0, ItemCount());
    RowData r;
    r.cells = {caption};
    rows_.insert(rows_.begin() + row, std::move(r));
    if (focused_ >= row) ++focused_;
    Notify(Property::Items);
    return row;
}

void ListView::DeleteItem(int row) {
    CheckRow(row);
    bool was_selected = rows_[row].selected;
    rows_.erase(rows_.begin() + row);
    if (focused_ == row)
        focused_ = -1;
    else if (focused_ > row)
        --focused_;
    Notify(Property::Items);
    if (was_selected) {
        Notify(Property::Selection);
        Fire(OnSelectionChange);
    }
}

void ListView::Clear() {
    rows_.clear();
    focused_ = -1;
    scroll_target_ = -1;
    Notify(Property::Items);
    Notify(Property::Selection);
}

std::string ListView::Cell(int row, int col) const {
    CheckRow(row);
    const auto& cells = rows_[row].cells;
    return col >= 0 && col < static_cast<int>(cells.size()) ? cells[col] : std::string();
}

void ListView::SetCell(int row, int col, const std::string& text) {
    CheckRow(row);
    if (col < 0) throw std::out_of_range("list view " + Name() + ": no column " + std::to_string(col));
    auto& cells = rows_[row].cells;
    if (static_cast<int>(cells.size()) <= col) cells.resize(col + 1);
    cells[col] = text;
    Notify(Property::Items);
}

const std::vector<std::string>& ListView::Row(int row) const {
    CheckRow(row);
    return rows_[row].cells;
}

int ListView::ItemIndex() const {
    for (int i = 0; i < ItemCount(); ++i)
        if (rows_[i].selected) return i;
    return -1;
}

void ListView::SelectOnly(int row) {
    for (int i = 0; i < ItemCount(); ++i) rows_[i].selected = i == row;
}

void ListView::SetItemIndex(int row) {
    if (row < -1 || row >= ItemCount()) row = -1;
    bool same = SelectedCount() == (row < 0 ? 0 : 1) && (row < 0 || rows_[row].selected) && focused_ == row;
    if (same) return;
    SelectOnly(row);
    if (row >= 0) focused_ = row;
    Notify(Property::Selection);
    Fire(OnSelectionChange);
}

bool ListView::Selected(int row) const {
    CheckRow(row);
    return rows_[row].selected;
}

int ListView::SelectedCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const RowData& r) { return r.selected; }));
}

bool ListView::Checked(int row) const {
    CheckRow(row);
    return rows_[row].checked;
}

void ListView::SetChecked(int row, bool c) {
    CheckRow(row);
    if (rows_[row].checked == c) return;
    rows_[row].checked = c;
    Notify(Property::Items);
}

void ListView::MakeVisible(int row) {
    if (row < 0 || row >= ItemCount()) return;
    scroll_target_ = row;
    Notify(Property::Scroll);
}

void ListView::BeforeKeyDown(int key, ShiftState shift) {
    int n = ItemCount();
    if (n == 0) return;
    int cur = focused_ >= 0 ? focused_ : ItemIndex();
    int page = std::max(1, Height() / 17 - 1);
    int next;
    switch (key) {
    case VK_UP: next = cur < 0 ? 0 : std::max(0, cur - 1); break;
    case VK_DOWN: next = cur < 0 ? 0 : std::min(n - 1, cur + 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = n - 1; break;
    case VK_PRIOR: next = cur < 0 ? 0 : std::max(0, cur - page); break;
    case VK_NEXT: next = cur < 0 ? 0 : std::min(n - 1, cur + page); break;
    default: return;
    }
    bool changed = !(SelectedCount() == 1 && rows_[next].selected);
    SelectOnly(next);
    focused_ = next;
    Notify(Property::Selection);
    MakeVisible(next);
    if (changed) Fire(OnSelectionChange);
}

void ListView::PersonClickRow(int row, ShiftState shift) {
    PersonFocus();
    if (row >= ItemCount()) row = -1;
    bool changed;
    if (row >= 0 && multi_select_ && (shift & ShiftCtrl)) {
        rows_[row].selected = !rows_[row].selected;
        changed = true;
    } else {
        changed = !(row < 0 ? SelectedCount() == 0 : SelectedCount() == 1 && rows_[row].selected);
        SelectOnly(row);
    }
    if (row >= 0) focused_ = row;
    Notify(Property::Selection);
    if (changed) Fire(OnSelectionChange);
    Fire(OnClick);
}

void ListView::PersonDblClickRow(int row) {
    PersonClickRow(row);
    Fire(OnDblClick);
}

}  // namespace ui
