#pragma once
// String grid: cells by column and row, fixed header rows/columns, current cell, whole-row selection.
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class StringGrid : public Control {
public:
    StringGrid();

    int ColCount() const { return col_count_; }
    void SetColCount(int n);
    int RowCount() const { return row_count_; }
    void SetRowCount(int n);
    int FixedRows() const { return fixed_rows_; }
    void SetFixedRows(int n);
    int FixedCols() const { return fixed_cols_; }
    void SetFixedCols(int n);

    // Cells[col][row]: column first, as the forms address them.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    // Empties every cell (sizes kept).
    void ClearCells();

    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int DefaultColWidth() const { return default_col_width_; }
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return default_row_height_; }
    void SetDefaultRowHeight(int h);

    // Current cell; Row is kept inside the non-fixed rows when there are any.
    int Row() const { return row_; }
    int Col() const { return col_; }
    bool RowSelect() const { return row_select_; }
    void SetRowSelect(bool r);
    bool Editable() const { return editable_; }  // goEditing

    // Fires after the current cell moved, by code or by a person.
    Event OnSelectCell;

    bool Focusable() const override { return true; }
    void DefaultKeyDown(int key, ShiftState shift) override;  // arrows, Home, End, PageUp/Down move
    // Focus, make the cell current (not a fixed one), then OnClick.
    void PersonClickCell(int col, int row);
    // PersonClickCell, then OnDblClick.
    void PersonDblClickCell(int col, int row);
    // A person's edit of the current cell (Editable only), with OnChange.
    void PersonEditCell(const std::string& text);

private:
    void MoveTo(int col, int row);
    void Resize();
    int col_count_ = 5, row_count_ = 5, fixed_rows_ = 1, fixed_cols_ = 1;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
    std::vector<int> col_widths_;
    int default_col_width_ = 64, default_row_height_ = 24;
    int row_ = 1, col_ = 1;
    bool row_select_ = false;
    bool editable_ = false;
};

}  // namespace ui
