#include "platform/ui/string_grid.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

StringGrid::StringGrid() : Control(ControlKind::StringGrid) { Resize(); }

void StringGrid::Resize() {
    cells_.resize(row_count_);
    for (auto& r : cells_) r.resize(col_count_);
    col_widths_.resize(col_count_, default_col_width_);
    int first_row = row_count_ > fixed_rows_ ? fixed_rows_ : 0;
    int first_col = col_count_ > fixed_cols_ ? fixed_cols_ : 0;
    row_ = std::clamp(row_, first_row, std::max(first_row, row_count_ - 1));
    col_ = std::clamp(col_, first_col, std::max(first_col, col_count_ - 1));
    Notify(Property::Items);
}

void StringGrid::SetColCount(int n) {
    col_count_ = std::max(n, 0);
    Resize();
}

void StringGrid::SetRowCount(int n) {
    row_count_ = std::max(n, 0);
    Resize();
}

void StringGrid::SetFixedRows(int n) {
    fixed_rows_ = std::max(n, 0);
    Resize();
}

void StringGrid::SetFixedCols(int n) {
    fixed_cols_ = std::max(n, 0);
    Resize();
}

std::string StringGrid::Cell(int col, int row) const {
    if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_) return "";
    return cells_[row][col];
}

void StringGrid::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || col >= col_count_ || row < 0 || row >= row_count_)
        throw std::out_of_range("Grid index out of range in " + Name());
    if (cells_[row][col] == text) return;
    cells_[row][col] = text;
    Notify(Property::Items);
}

void StringGrid::ClearCells() {
    for (auto& r : cells_)
        for (auto& c : r) c.clear();
    Notify(Property::Items);
}

int StringGrid::ColWidth(int col) const {
    return col >= 0 && col < col_count_ ? col_widths_[col] : default_col_width_;
}

void StringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= col_count_) throw std::out_of_range("Grid index out of range in " + Name());
    col_widths_[col] = width;
    Notify(Property::Columns);
}

void StringGrid::SetDefaultColWidth(int w) {
    default_col_width_ = w;
    std::fill(col_widths_.begin(), col_widths_.end(), w);
    Notify(Property::Columns);
}

void StringGrid::SetDefaultRowHeight(int h) {
    default_row_height_ = h;
    Notify(Property::Columns);
}

void StringGrid::MoveTo(int col, int row) {
    if (col == col_ && row == row_) return;
    col_ = col;
    row_ = row;
    Notify(Property::Selection);
    Fire(OnSelectCell);
}

void StringGrid::SetRowSelect(bool r) { Assign(row_select_, r, Property::Style); }

void StringGrid::DefaultKeyDown(int key, ShiftState shift) {
    if (row_count_ <= fixed_rows_) return Control::DefaultKeyDown(key, shift);
    int page = std::max(1, Height() / std::max(1, default_row_height_) - 1);
    int last = row_count_ - 1;
    int row = row_, col = col_;
    switch (key) {
    case VK_UP: row = std::max(fixed_rows_, row - 1); break;
    case VK_DOWN: row = std::min(last, row + 1); break;
    case VK_PRIOR: row = std::max(fixed_rows_, row - page); break;
    case VK_NEXT: row = std::min(last, row + page); break;
    case VK_HOME: row = fixed_rows_; break;
    case VK_END: row = last; break;
    case VK_LEFT: if (!row_select_) col = std::max(fixed_cols_, col - 1); break;
    case VK_RIGHT: if (!row_select_) col = std::min(col_count_ - 1, col + 1); break;
    default: return Control::DefaultKeyDown(key, shift);
    }
    MoveTo(col, row);
    scroll_target_ = row_;
    Notify(Property::Scroll);
}

void StringGrid::PersonClickCell(int col, int row) {
    PersonFocus();
    if (col >= fixed_cols_ && col < col_count_ && row >= fixed_rows_ && row < row_count_) MoveTo(col, row);
    Fire(OnClick);
}

void StringGrid::PersonDblClickCell(int col, int row) {
    PersonClickCell(col, row);
    Fire(OnDblClick);
}

void StringGrid::PersonEditCell(const std::string& text) {
    if (!editable_ || row_ >= row_count_ || col_ >= col_count_) return;
    if (cells_[row_][col_] == text) return;
    cells_[row_][col_] = text;
    Notify(Property::Items);
    Fire(OnChange);
}

}  // namespace ui
