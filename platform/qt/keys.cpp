#include "platform/qt/keys.h"

#include <QKeyEvent>
#include <QString>

#include "platform/text/encoding.h"

namespace qt {

namespace {

int KeypadKey(int qt_key) {
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return ui::VK_NUMPAD0 + (qt_key - Qt::Key_0);
    switch (qt_key) {
    case Qt::Key_Asterisk: return ui::VK_MULTIPLY;
    case Qt::Key_Plus: return ui::VK_ADD;
    case Qt::Key_Minus: return ui::VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return ui::VK_DECIMAL;
    case Qt::Key_Slash: return ui::VK_DIVIDE;
    case Qt::Key_Enter: return ui::VK_RETURN;
    default: return 0;
    }
}

}  // namespace

int VirtualKey(int qt_key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (modifiers & Qt::KeypadModifier) {
        if (int k = KeypadKey(qt_key)) return k;
    }
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return '0' + (qt_key - Qt::Key_0);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return ui::VK_F1 + (qt_key - Qt::Key_F1);
    switch (qt_key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return ui::VK_RETURN;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return ui::VK_TAB;
    case Qt::Key_Escape: return ui::VK_ESCAPE;
    case Qt::Key_Backspace: return ui::VK_BACK;
    case Qt::Key_Shift: return ui::VK_SHIFT;
    case Qt::Key_Control: return ui::VK_CONTROL;
    case Qt::Key_Alt: return ui::VK_MENU;
    case Qt::Key_Space: return ui::VK_SPACE;
    case Qt::Key_PageUp: return ui::VK_PRIOR;
    case Qt::Key_PageDown: return ui::VK_NEXT;
    case Qt::Key_End: return ui::VK_END;
    case Qt::Key_Home: return ui::VK_HOME;
    case Qt::Key_Left: return ui::VK_LEFT;
    case Qt::Key_Up: return ui::VK_UP;
    case Qt::Key_Right: return ui::VK_RIGHT;
    case Qt::Key_Down: return ui::VK_DOWN;
    case Qt::Key_Insert: return ui::VK_INSERT;
    case Qt::Key_Delete: return ui::VK_DELETE;
    case Qt::Key_Comma: return ui::VK_OEM_COMMA;
    case Qt::Key_Minus: return ui::VK_OEM_MINUS;
    case Qt::Key_Period: return ui::VK_OEM_PERIOD;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return ui::VK_OEM_PLUS;
    case Qt::Key_Semicolon: return ui::VK_OEM_1;
    case Qt::Key_Slash: return ui::VK_OEM_2;
    case Qt::Key_Apostrophe: return ui::VK_OEM_7;
    default: break;
    }
    // Shifted digits and letters of other layouts (Ç, Ş, ı ...) come named by their character.
    if (text.size() == 1) {
        int b = text::ByteOf(text.at(0).unicode());
        if (b > 32) return ui::VirtualKeyOfChar(static_cast<char>(b));
    }
    return 0;
}

ui::ShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
    ui::ShiftState s = ui::ShiftNone;
    if (modifiers & Qt::ShiftModifier) s |= ui::ShiftShift;
    if (modifiers & Qt::ControlModifier) s |= ui::ShiftCtrl;
    if (modifiers & Qt::AltModifier) s |= ui::ShiftAlt;
    return s;
}

char TypedChar(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QString t = event.text();
    if (t.size() != 1) return 0;
    char16_t u = t.at(0).unicode();
    if (u < 0x20 || u == 0x7F) return 0;
    int b = text::ByteOf(u);
    return b < 0 ? 0 : static_cast<char>(b);
}

}  // namespace qt
