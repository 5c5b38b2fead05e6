// Lists and grids: their rows, cells and column titles are rewritten lazily, once a round of the loop
// (MarkDirty), and the model's selection is put on them after.
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "platform/qt/impl.h"
#include "platform/qt/widgets.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/list_view.h"
#include "platform/ui/string_grid.h"

namespace qt {

using ui::ControlKind;

namespace {

void ApplyListSelection(QTreeWidget* tw, ui::ListView& lv);
void ApplyGridSelection(QTableWidget* tw, ui::StringGrid& g);
void ApplyDBGridSelection(QTableWidget* tw, ui::DBGrid& g);

// Rows and cells, then the selection on them.
void FlushListView(QTreeWidget* tw, ui::ListView& lv) {
    const auto& cols = lv.Columns();
    int ncol = std::max(1, lv.ColumnCount());
    if (tw->columnCount() != ncol) tw->setColumnCount(ncol);
    tw->setHeaderHidden(lv.ColumnCount() == 0);
    auto* header = tw->headerItem();
    for (int i = 0; i < lv.ColumnCount(); ++i) {
        header->setText(i, Q(cols[i].caption));
        header->setTextAlignment(i, ToQt(cols[i].EffectiveAlignment()));
        if (tw->columnWidth(i) != cols[i].PixelWidth()) tw->setColumnWidth(i, cols[i].PixelWidth());
    }
    int n = lv.ItemCount();
    while (tw->topLevelItemCount() > n) delete tw->takeTopLevelItem(tw->topLevelItemCount() - 1);
    while (tw->topLevelItemCount() < n) tw->addTopLevelItem(new QTreeWidgetItem());
    for (int r = 0; r < n; ++r) {
        QTreeWidgetItem* it = tw->topLevelItem(r);
        for (int col = 0; col < ncol; ++col) {
            QString s = Q(lv.Cell(r, col));
            if (it->text(col) != s) it->setText(col, s);
            // Every cell of a row on the row's middle, whatever its side.
            if (col < lv.ColumnCount()) it->setTextAlignment(col, ToQt(cols[col].EffectiveAlignment()) | Qt::AlignVCenter);
        }
        // A row that writes only its first cell (a heading over the rows under it: a date, a
        // customer's name) writes it across the row.
        bool alone = ncol > 1 && !it->text(0).isEmpty();
        for (int col = 1; alone && col < ncol; ++col) alone = it->text(col).isEmpty();
        if (tw->isFirstColumnSpanned(r, QModelIndex()) != alone) tw->setFirstColumnSpanned(r, QModelIndex(), alone);
        if (lv.Checkboxes())
            it->setCheckState(0, lv.Checked(r) ? Qt::Checked : Qt::Unchecked);
        else
            it->setData(0, Qt::CheckStateRole, QVariant());
    }
    ApplyListSelection(tw, lv);
}

void ApplyListSelection(QTreeWidget* tw, ui::ListView& lv) {
    int n = std::min(lv.ItemCount(), tw->topLevelItemCount());
    for (int r = 0; r < n; ++r) {
        QTreeWidgetItem* it = tw->topLevelItem(r);
        if (it->isSelected() != lv.Selected(r)) it->setSelected(lv.Selected(r));
    }
    int f = lv.ItemFocused();
    if (f >= 0 && f < n)
        tw->setCurrentItem(tw->topLevelItem(f), 0, QItemSelectionModel::NoUpdate);
}

QTableWidgetItem* CellItem(QTableWidget* tw, int row, int col) {
    QTableWidgetItem* it = tw->item(row, col);
    if (!it) {
        it = new QTableWidgetItem();
        tw->setItem(row, col, it);
    }
    return it;
}

void FlushStringGrid(QTableWidget* tw, ui::StringGrid& g) {
    if (tw->rowCount() != g.RowCount()) tw->setRowCount(g.RowCount());
    if (tw->columnCount() != g.ColCount()) tw->setColumnCount(g.ColCount());
    tw->verticalHeader()->setDefaultSectionSize(g.DefaultRowHeight());
    for (int c = 0; c < g.ColCount(); ++c)
        if (tw->columnWidth(c) != g.ColWidth(c)) tw->setColumnWidth(c, g.ColWidth(c));
    const QBrush fixed(ToQColor(ui::clBtnFace));
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c) {
            QTableWidgetItem* it = CellItem(tw, r, c);
            QString s = Q(g.Cell(c, r));
            if (it->text() != s) it->setText(s);
            bool is_fixed = r < g.FixedRows() || c < g.FixedCols();
            it->setBackground(is_fixed ? fixed : QBrush());
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (!is_fixed) flags |= Qt::ItemIsSelectable;
            if (!is_fixed && g.Editable()) flags |= Qt::ItemIsEditable;
            it->setFlags(flags);
        }
    ApplyGridSelection(tw, g);
}

void ApplyGridSelection(QTableWidget* tw, ui::StringGrid& g) {
    if (g.Row() >= tw->rowCount() || g.Col() >= tw->columnCount()) return;
    tw->setCurrentCell(g.Row(), g.Col(), QItemSelectionModel::NoUpdate);
    tw->clearSelection();
    if (g.Row() < g.FixedRows()) return;
    auto flags = QItemSelectionModel::Select | (g.RowSelect() ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
    tw->selectionModel()->select(tw->model()->index(g.Row(), g.Col()), flags);
}

// The table columns of a DB grid are its visible columns.
std::vector<int> VisibleColumns(const ui::DBGrid& g) {
    std::vector<int> v;
    for (int i = 0; i < g.ColumnCount(); ++i)
        if (g.Columns()[i].visible) v.push_back(i);
    return v;
}

void FlushDBGrid(QTableWidget* tw, ui::DBGrid& g) {
    std::vector<int> cols = VisibleColumns(g);
    memdata::Table* t = g.DataSource();
    int rows = t && t->Active() ? t->RowCount() : 0;
    if (tw->columnCount() != static_cast<int>(cols.size())) tw->setColumnCount(static_cast<int>(cols.size()));
    if (tw->rowCount() != rows) tw->setRowCount(rows);
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
        const auto& col = g.Columns()[cols[i]];
        QTableWidgetItem* h = tw->horizontalHeaderItem(i);
        if (!h) {
            h = new QTableWidgetItem();
            tw->setHorizontalHeaderItem(i, h);
        }
        h->setText(Q(col.title));
        if (tw->columnWidth(i) != col.width) tw->setColumnWidth(i, col.width);
    }
    int current = g.CurrentRecord();
    bool editing = t && t->Editing();
    for (int r = 0; r < rows; ++r) {
        QTableWidgetItem* vh = tw->verticalHeaderItem(r);
        if (!vh) {
            vh = new QTableWidgetItem();
            tw->setVerticalHeaderItem(r, vh);
        }
        vh->setText(r == current ? (editing ? QStringLiteral("*") : QStringLiteral("\u25B6")) : QString());
        for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
            int c = cols[i];
            QTableWidgetItem* it = CellItem(tw, r, i);
            QString s = Q(g.CellText(r, c));
            if (it->text() != s) it->setText(s);
            it->setTextAlignment(ToQt(g.Columns()[c].alignment));
            ui::DBGrid::CellStyle st = g.StyleOf(r, c);
            it->setBackground(st.background == ui::clDefault ? QBrush() : QBrush(ToQColor(st.background)));
            it->setForeground(st.font == ui::clDefault ? QBrush() : QBrush(ToQColor(st.font)));
            QFont f = tw->font();
            f.setBold(st.bold);
            it->setFont(f);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (g.ColumnEditable(c) && !g.Columns()[c].masked) flags |= Qt::ItemIsEditable;
            it->setFlags(flags);
        }
    }
    ApplyDBGridSelection(tw, g);
}

void ApplyDBGridSelection(QTableWidget* tw, ui::DBGrid& g) {
    std::vector<int> cols = VisibleColumns(g);
    int rec = g.CurrentRecord();
    auto it = std::find(cols.begin(), cols.end(), g.SelectedColumn());
    int col = it == cols.end() ? 0 : static_cast<int>(it - cols.begin());
    if (rec < 0 || rec >= tw->rowCount() || col >= tw->columnCount()) {
        tw->clearSelection();
        return;
    }
    tw->setCurrentCell(rec, col, QItemSelectionModel::ClearAndSelect);
}

}  // namespace

void QtHost::Impl::MarkDirty(Entry& e) {
    e.dirty = true;
    if (flush_scheduled) return;
    flush_scheduled = true;
    QTimer::singleShot(0, this, [this] { FlushAll(); });
}

void QtHost::Impl::FlushAll() {
    flush_scheduled = false;
    for (auto& [c, e] : entries)
        if (e.dirty) FlushEntry(e);
}

void QtHost::Impl::FlushEntry(Entry& e) {
    e.dirty = false;
    if (!e.widget) return;
    Quiet quiet(e.widget);
    ui::Control& c = *e.control;
    switch (c.Kind()) {
    case ControlKind::ListView: FlushListView(static_cast<QTreeWidget*>(e.widget.data()), static_cast<ui::ListView&>(c)); break;
    case ControlKind::StringGrid: FlushStringGrid(static_cast<QTableWidget*>(e.widget.data()), static_cast<ui::StringGrid&>(c)); break;
    case ControlKind::DBGrid: FlushDBGrid(static_cast<QTableWidget*>(e.widget.data()), static_cast<ui::DBGrid&>(c)); break;
    default: break;
    }
}

}  // namespace qt
