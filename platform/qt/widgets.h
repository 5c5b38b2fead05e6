#pragma once
// The widgets of this host's own that the model's forms and shapes are drawn with, and the guard that
// writes a widget without its signals (widgets.cpp; used by mirror.cpp and lists.cpp).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSignalBlocker>
#include <QWidget>
#include <optional>

namespace qt {

// The soft input panel's strip lies over the foot of the client area, below the terminal's panels
// (270 to 272 pixels high on a client of 294), as the device's panel lies over the foot of its screen.
constexpr int kSipHeight = 22;

// Where a window's client goes so that its frame's top-left stands at frame_top_left of the screen's
// free area: a window too wide for the screen keeps its client's columns on the screen and lets the
// border beside them go off it (never the title bar, which stays at the top).
QPoint PlaceClient(const QRect& screen, QPoint frame_top_left, QSize client, const QMargins& frame);

// A form's window: the client area the controls stand on, and the soft input panel strip over its
// foot. A window not maximized is put where the model's form stands, and again once the window
// manager's frame is known (before that, with the frame another window got).
class FormWindow : public QWidget {
public:
    FormWindow();
    void LayOut();
    void SetPlace(QPoint frame_top_left);
    void Place();
    QWidget* client;
    QLabel* sip;

protected:
    void resizeEvent(QResizeEvent*) override { LayOut(); }
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void NoteFrame();
    std::optional<QPoint> place_;
    std::optional<QPoint> asked_;
    QMargins frame_;
    bool place_posted_ = false;
    bool watching_ = false;
};

// A form's button: its frame is drawn kButtonInset pixels in from its edges, its caption where the
// style puts it in the whole button, so that buttons side by side, or laid a pixel over each other,
// show apart.
constexpr int kButtonInset = 1;
class FormButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Check and radio boxes draw their mark and caption MarkShift pixels to the right of where the style
// puts them: as far as the box's left edge lies past the window's left edge (a panel laid at -1), so
// that the mark stays whole on the window.
int MarkShift(const QWidget* box);
void PaintMarkBox(QAbstractButton* box, QStyleOptionButton opt, QStyle::ControlElement element);
class FormCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent*) override;
};
class FormRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A form's edit: a text longer than the edit holds ends in "…" where it is cut while the person is not
// in the edit, so that a part never passes for the whole (the end of a balance for all of it); in the
// edit it scrolls with the cursor as any edit's.
class FormEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // The width the edit writes its text in, between its frame, margins and the 2 pixels it keeps on
    // either side.
    int TextRoom() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    QRect Contents() const;
};

// The height of a list's rows that holds a line of text in the font whole, the accents over its
// capitals and the cedillas and tails under its letters clear of the rows beside it.
int RowHeightFor(const QFont& font);

// Blocks a widget's signals and those of the parts it is built of (a combo's line edit).
struct Quiet {
    explicit Quiet(QWidget* w) : a(w) {
        if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) b.emplace(cb->lineEdit());
    }
    QSignalBlocker a;
    std::optional<QSignalBlocker> b;
};

}  // namespace qt
