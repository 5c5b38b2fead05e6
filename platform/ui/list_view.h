#pragma once
// Report-style list view, as the terminal's screens use it.
//
// Column widths: a width w >= 0 is w pixels (1 makes a column that carries a key but is practically
// invisible). A negative width -w means w pixels, right-aligned: the terminal screens give -50 / -37 to
// their amount columns ("Tutar", "Top") and -1 to key columns the salesman need not see, so those stay
// 1 pixel wide and the amounts stay visible at their size. Column::width keeps the given value;
// PixelWidth() and EffectiveAlignment() are what the host draws.
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class ListView : public Control {
public:
    struct Column {
        std::string caption;
        int width = 50;
        ui::Alignment alignment = ui::Alignment::Left;
        int PixelWidth() const { return width < 0 ? -width : width; }
        ui::Alignment EffectiveAlignment() const { return width < 0 ? ui::Alignment::Right : alignment; }
    };

    ListView() : Control(ControlKind::ListView) {}

    // ---- columns ----
    int AddColumn(const std::string& caption, int width, ui::Alignment alignment = ui::Alignment::Left);
    const std::vector<Column>& Columns() const { return columns_; }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void ClearColumns();

    // ---- rows: cell 0 is the item's caption, the others its sub-items ----
    int AddItem(const std::string& caption);  // returns the new row
    int InsertItem(int row, const std::string& caption);
    // Appends a row holding these cells (taken by value: a list of thousands of rows is not copied twice).
    int AddRow(std::vector<std::string> cells);
    void DeleteItem(int row);
    void Clear();
    int ItemCount() const { return static_cast<int>(rows_.size()); }
    // Empty for a cell never set; column may exceed the column count (such cells are kept, not shown).
    std::string Cell(int row, int col) const;
    void SetCell(int row, int col, const std::string& text);
    const std::vector<std::string>& Row(int row) const;

    // ---- selection ----
    bool MultiSelect() const { return multi_select_; }
    // The selected row (the first selected one with MultiSelect), -1 for none.
    int ItemIndex() const;
    // Selects only this row and focuses it (-1 clears the selection).
    void SetItemIndex(int row);
    bool Selected(int row) const;
    int SelectedCount() const;
    int ItemFocused() const { return focused_; }
    bool Checkboxes() const { return checkboxes_; }
    bool Checked(int row) const;
    void SetChecked(int row, bool c);
    bool GridLines() const { return grid_lines_; }

    // Scrolls the row into view (Property::Scroll, ScrollTarget()).
    void MakeVisible(int row);
    int TopItem() const { return scroll_target_ < 0 ? 0 : scroll_target_; }

    // Fires after the selection changed, by code or by a person.
    Event OnSelectionChange;

    bool Focusable() const override { return true; }
    // Focus, select the row (with ctrl in a multi-select list: toggle it), then OnClick.
    void PersonClickRow(int row, ShiftState shift = ShiftNone);
    // PersonClickRow, then OnDblClick.
    void PersonDblClickRow(int row);

protected:
    // Arrow keys move the selection before OnKeyDown runs.
    void BeforeKeyDown(int key, ShiftState shift) override;

private:
    struct RowData {
        std::vector<std::string> cells;
        bool selected = false;
        bool checked = false;
    };
    void CheckRow(int row) const;
    void SelectOnly(int row);
    std::vector<Column> columns_;
    std::vector<RowData> rows_;
    int focused_ = -1;
    bool multi_select_ = false;
    bool checkboxes_ = false;
    bool grid_lines_ = false;
};

}  // namespace ui
