#pragma once
// The widgets of this host's own that the model's forms and shapes are drawn with, and the guard that
// writes a widget without its signals (widgets.cpp; used by mirror.cpp and lists.cpp).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>
#include <optional>

namespace qt {

constexpr int kSipHeight = 26;

// A form's window: the client area the controls stand on, and the soft input panel strip below it.
class FormWindow : public QWidget {
public:
    FormWindow();
    void LayOut();
    QWidget* client;
    QLabel* sip;

protected:
    void resizeEvent(QResizeEvent*) override { LayOut(); }
};

// Blocks a widget's signals and those of the parts it is built of (a combo's line edit).
struct Quiet {
    explicit Quiet(QWidget* w) : a(w) {
        if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) b.emplace(cb->lineEdit());
    }
    QSignalBlocker a;
    std::optional<QSignalBlocker> b;
};

}  // namespace qt
