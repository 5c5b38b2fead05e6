#pragma once
// Where the host's widgets draw the ink of a line of text, accents and cedillas too, and the rows they
// clip it to: for the screen check, which finds the marks over İ, Ö, Ü and under Ş, Ç that a row or a
// field cuts off.
#include <QFont>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QLineEdit;

namespace qt::ink {

// The rows a line's ink covers and the rows it is clipped to, in the same coordinates.
struct Line {
    int ink_top = 0, ink_bottom = 0;
    int first = 0, last = 0;
};

// Where a cell's text sits in it, up and down.
enum class Rows { Top, Centred, Bottom };

// A cell of a list or grid as the view's delegate paints it, counted from the cell's top; nothing when
// the cell draws no ink. font: the one the cell is written in.
std::optional<Line> OfCell(QAbstractItemView* view, const QModelIndex& index, Rows rows, const QFont& font);

// An edit's text as QLineEdit (and the host's own edit) sets it: centred in its contents by the height
// of its font, a pixel in from a top or bottom edge, clipped to the contents.
Line OfEdit(QLineEdit* edit);

// A combo box's text as the style writes it into the field: centred by the height of its font, clipped
// to the field.
Line OfCombo(QComboBox* combo, const QRect& field, const QString& text);

}  // namespace qt::ink
