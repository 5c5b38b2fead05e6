#include "platform/ui/types.h"

namespace ui {

int VirtualKeyOfChar(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    switch (c) {
    case ' ': return VK_SPACE;
    case ',': return VK_OEM_COMMA;
    case '-': return VK_OEM_MINUS;
    case '.': return VK_OEM_PERIOD;
    case '+': return VK_OEM_PLUS;
    case '*': return VK_MULTIPLY;
    case '/': return VK_OEM_2;
    case ';': return VK_OEM_1;
    case 8: case 9: case 13: case 27: return c;
    default: return VK_OEM_7;
    }
}

const char* KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Form: return "Form";
    case ControlKind::Panel: return "Panel";
    case ControlKind::Label: return "Label";
    case ControlKind::Edit: return "Edit";
    case ControlKind::Memo: return "Memo";
    case ControlKind::Button: return "Button";
    case ControlKind::CheckBox: return "CheckBox";
    case ControlKind::RadioButton: return "RadioButton";
    case ControlKind::ComboBox: return "ComboBox";
    case ControlKind::ListView: return "ListView";
    case ControlKind::StringGrid: return "StringGrid";
    case ControlKind::GroupBox: return "GroupBox";
    case ControlKind::Image: return "Image";
    case ControlKind::Timer: return "Timer";
    case ControlKind::Shape: return "Shape";
    case ControlKind::Bevel: return "Bevel";
    case ControlKind::DBGrid: return "DBGrid";
    case ControlKind::DBNavigator: return "DBNavigator";
    }
    return "Control";
}

}  // namespace ui
