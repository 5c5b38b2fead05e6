#pragma once
// Data-aware grid and navigator over a memdata::Table. The grid shows one row per record; the table's
// current record is the grid's current row.
#include <string>
#include <vector>

#include "platform/memdata/table.h"
#include "platform/ui/control.h"

namespace ui {

class DataControl : public Control, protected memdata::Link {
public:
    ~DataControl() override;
    memdata::Table* DataSource() const { return table_; }
    void SetDataSource(memdata::Table* table);

protected:
    explicit DataControl(ControlKind kind) : Control(kind) {}
    void DataChanged() override { Notify(Property::Data); }
    void TableDestroyed() override { table_ = nullptr; Notify(Property::Data); }
    memdata::Table* table_ = nullptr;
};

class DBGrid : public DataControl {
public:
    struct Column {
        std::string field;   // field name in the table
        std::string title;
        int width = 64;
        ui::Alignment alignment = ui::Alignment::Left;
        bool masked = false;     // characters shown as '*'
        bool read_only = false;
        bool visible = true;
        // A FormatFloat pattern for the numbers of the column ("###,##0.00"), the field's display format.
        std::string display_format;
    };
    struct CellStyle {
        ui::Color background = clDefault;
        ui::Color font = clDefault;
        bool bold = false;
    };
    // Chooses a cell's colours; record is 0-based. Runs while the host draws.
    using CellStyleEvent = std::function<void(DBGrid& grid, int record, int column, CellStyle& style)>;

    DBGrid() : DataControl(ControlKind::DBGrid) {}

    int AddColumn(const std::string& field, const std::string& title, int width = 64);
    const std::vector<Column>& Columns() const { return columns_; }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void SetColumnMasked(int col, bool masked);
    void SetColumnDisplayFormat(int col, const std::string& format);

    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool r);
    // Whether the column's cells can be edited now (grid and column not read-only, field present).
    bool ColumnEditable(int col) const;

    // The text drawn in a cell ('*' per character in a masked column).
    std::string CellText(int record, int col) const;
    CellStyle StyleOf(int record, int col);
    CellStyleEvent OnCellStyle;

    int SelectedColumn() const { return selected_col_; }
    void SetSelectedColumn(int col);
    // The current record, 0-based (-1 without rows).
    int CurrentRecord() const;

    bool Focusable() const override { return true; }
    // Up/Down move (posting a pending edit), Escape cancels it, Insert inserts, Ctrl+Delete deletes
    // after the confirmation.
    void DefaultKeyDown(int key, ShiftState shift) override;
    // Focus, move the table to the record, select the column, then OnClick.
    void PersonClickCell(int col, int record);
    void PersonDblClickCell(int col, int record);
    // A person's edit of the current cell: the table goes into edit (or stays in insert) and the field
    // takes the text; it is posted when the row is left or by the navigator. Ignored when the column is
    // not editable.
    void PersonEditCell(const std::string& text);

private:
    void CheckCol(int col) const;
    std::vector<Column> columns_;
    bool read_only_ = false;
    int selected_col_ = 0;
};

// The confirmation Delete asks for (1254).
extern const char* const kDeleteConfirmation;

class DBNavigator : public DataControl {
public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int kButtonCount = 10;

    DBNavigator() : DataControl(ControlKind::DBNavigator) {}

    bool ButtonVisible(Button b) const { return visible_[static_cast<int>(b)]; }
    // Only First, Prior, Next, Last shown (a browsing navigator).
    void ShowMoveButtonsOnly();
    // By the table's state and current record: nothing to move to, or no edit to post or cancel, greys it.
    bool ButtonEnabled(Button b) const;
    bool ConfirmDelete() const { return confirm_delete_; }

    // Runs before the action; setting allow to false stops it.
    std::function<void(DBNavigator& sender, Button button, bool& allow)> BeforeAction;
    // Runs after the action.
    std::function<void(DBNavigator& sender, Button button)> OnButtonClick;

    // What the button does (Delete asks kDeleteConfirmation with Yes/No when ConfirmDelete).
    void DoAction(Button b);
    // A person's press: refused silently when the button is hidden or greyed.
    void PersonClickButton(Button b);

private:
    bool visible_[kButtonCount] = {true, true, true, true, true, true, true, true, true, true};
    bool confirm_delete_ = true;
};

}  // namespace ui
