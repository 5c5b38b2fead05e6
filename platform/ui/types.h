#pragma once
// Small value types of the ui model: colours, fonts, keys, the kinds of controls and the properties a host mirrors.
#include <cstdint>
#include <string>

namespace ui {

// Windows colour layout 0x00BBGGRR, as the forms write their colour constants.
using Color = std::uint32_t;
constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }
// The host's own choice (parent's or system colour).
constexpr Color clDefault = 0x20000000;
constexpr Color clBlack = Rgb(0, 0, 0);
constexpr Color clWhite = Rgb(255, 255, 255);
constexpr Color clRed = Rgb(255, 0, 0);
constexpr Color clGreen = Rgb(0, 128, 0);
constexpr Color clLime = Rgb(0, 255, 0);
constexpr Color clBlue = Rgb(0, 0, 255);
constexpr Color clNavy = Rgb(0, 0, 128);
constexpr Color clMaroon = Rgb(128, 0, 0);
constexpr Color clYellow = Rgb(255, 255, 0);
constexpr Color clAqua = Rgb(0, 255, 255);
constexpr Color clFuchsia = Rgb(255, 0, 255);
constexpr Color clGray = Rgb(128, 128, 128);
constexpr Color clSilver = Rgb(192, 192, 192);
constexpr Color clTeal = Rgb(0, 128, 128);
constexpr Color clOlive = Rgb(128, 128, 0);
constexpr Color clPurple = Rgb(128, 0, 128);
constexpr Color clBtnFace = Rgb(240, 240, 240);
constexpr Color clWindow = clWhite;
constexpr Color clWindowText = clBlack;
constexpr Color clInfoBk = Rgb(255, 255, 225);
constexpr Color clSkyBlue = Rgb(166, 202, 240);
constexpr Color clMoneyGreen = Rgb(192, 220, 192);
constexpr Color clCream = Rgb(255, 251, 240);

struct Font {
    std::string name = "MS Sans Serif";
    int size = 8;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color = clWindowText;
    bool operator==(const Font&) const = default;
};

enum class Alignment { Left, Right, Center };

// Modifier keys held with a key: bit set of the Shift* values.
using ShiftState = unsigned;
constexpr ShiftState ShiftNone = 0;
constexpr ShiftState ShiftShift = 1;
constexpr ShiftState ShiftCtrl = 2;
constexpr ShiftState ShiftAlt = 4;

// Windows virtual-key codes; letters are 'A'..'Z', digits '0'..'9'.
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;
constexpr int VK_NEXT = 34;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_NUMPAD0 = 96;  // .. VK_NUMPAD0 + 9
constexpr int VK_MULTIPLY = 106;
constexpr int VK_ADD = 107;
constexpr int VK_SUBTRACT = 109;
constexpr int VK_DECIMAL = 110;
constexpr int VK_DIVIDE = 111;
constexpr int VK_F1 = 112;  // .. VK_F1 + 11 is F12
constexpr int VK_F2 = 113;
constexpr int VK_F3 = 114;
constexpr int VK_F4 = 115;
constexpr int VK_F5 = 116;
constexpr int VK_F6 = 117;
constexpr int VK_F7 = 118;
constexpr int VK_F8 = 119;
constexpr int VK_F9 = 120;
constexpr int VK_F10 = 121;
constexpr int VK_F11 = 122;
constexpr int VK_F12 = 123;
constexpr int VK_OEM_1 = 186;      // ; on US layouts
constexpr int VK_OEM_PLUS = 187;
constexpr int VK_OEM_COMMA = 188;
constexpr int VK_OEM_MINUS = 189;
constexpr int VK_OEM_PERIOD = 190;
constexpr int VK_OEM_2 = 191;
constexpr int VK_OEM_7 = 222;      // also stands for every non-ASCII letter (Ç, Ğ, İ, Ş, Ö, Ü ...)

// Whether a key types a character into an edit: a letter, a digit, the space, a key of the number pad or
// of punctuation (the non-ASCII letters come as VK_OEM_7).
constexpr bool TypesCharacter(int key) {
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == VK_SPACE ||
           (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 15) || (key >= VK_OEM_1 && key <= VK_OEM_7);
}

// The key a typed character comes with: letters give their upper-case letter code, digits their digit,
// ',' '-' '.' and ' ' their codes; other characters a plausible OEM code.
int VirtualKeyOfChar(char ch);

enum class ControlKind {
    Form, Panel, Label, Edit, Memo, Button, CheckBox, RadioButton, ComboBox, ListView, StringGrid,
    GroupBox, Image, Timer, Shape, Bevel, DBGrid, DBNavigator
};
const char* KindName(ControlKind kind);

// What changed, as told to the host (Host::Changed). Hosts re-read the control's state for it.
enum class Property {
    Text,          // Caption or Text
    Bounds,        // Left, Top, Width, Height
    Color,
    Font,
    Visible,       // the control's own flag; also a form being shown or hidden
    Enabled,
    ReadOnly,
    TabOrder,      // TabOrder or TabStop
    Focus,         // told to the control that got the focus
    Alignment,
    PasswordChar,
    MaxLength,
    Selection,     // edit: SelStart/SelLength; list view / grids: selected rows, ItemIndex, Row, Col
    Lines,         // memo lines
    Items,         // combo items, list-view rows and cells, grid cells and sizes
    ItemIndex,     // combo box
    Checked,
    Columns,       // list-view / DB grid columns
    Scroll,        // list view MakeVisible: the host scrolls to Control::ScrollTarget
    Style,         // combo style, list options, shape, label word wrap, grid options
    Picture,
    Interval,      // timer Interval or Enabled
    Data,          // DB grid / navigator: the table's rows or position changed
    WindowState,   // form maximised
    Tag,
    ZOrder         // the order of the control's parent's children changed (BringToFront, SendToBack)
};

// Results of message boxes and modal forms (the Windows IDOK ... values).
enum class Answer { None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

}  // namespace ui
