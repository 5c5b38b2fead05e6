#pragma once
// What a person would find wrong on a form as the Qt host draws it, read off the real widgets with the
// fonts they draw with: a text cut by its control (labels, buttons, check and radio boxes, panels and
// group boxes, the whole text of an edit or combo box, each line of a memo that does not wrap, the
// headings and cells of the rows on screen of lists and grids, however narrow their column), said
// apart when it is cut bare (no "…" tells that more follows: a figure's end passes for all of it), the
// accents and cedillas of a label's lines, of a list's or grid's cells and of an edit's or combo
// box's text cut by the row or field they are drawn in, a Turkish letter drawn otherwise than the
// letter it is built on (another width, a gap beside it) or from another face, a control reaching
// outside its parent or outside the client
// area a window manager leaves the form on its screen, a control drawn over a sibling made after it
// (or drawn at all while the model hides it), and a text whose colour is too close to its background.
#include <string>
#include <vector>

class QRawFont;

namespace ui {
class Form;
class Memo;
}

namespace qt {

// One line per fault, naming the control; empty when the form is as it should be. Needs the Qt host
// that draws the form (QtHost::Current()).
std::vector<std::string> CheckScreen(ui::Form& form);

// The frame a window manager draws around a window: that of openbox's default theme, under which the
// framed screenshots run (a pixel at either side, the title bar above, the handle below). A window
// that has no frame of its own (offscreen) is measured as if it had this one.
constexpr int kFrameLeft = 1, kFrameTop = 20, kFrameRight = 1, kFrameBottom = 5;

// What is wrong with how the face of the font draws a Turkish letter, beside the Latin letter it is
// built on (İ and I, ş and s, ı and i ...): missing from the face, another advance, or its ink starting
// or ending a column or more away. Empty when it is drawn right (and for any other character).
std::string LetterFault(const QRawFont& font, char16_t letter);

// The contrast ratio of two colours (0x00BBGGRR) as the web's accessibility rules define it: 1 for
// the same colour, 21 for black on white. Texts below kMinContrast count as unreadable.
double ContrastRatio(unsigned color_a, unsigned color_b);
constexpr double kMinContrast = 3.0;

// The lines of the memo's text (UTF-8) that a person cannot see without scrolling, as the Qt host draws
// it now; empty lines are not counted. For a box that shows a message whole, such as a status area.
std::vector<std::string> LinesOutOfView(const ui::Memo& memo);

}  // namespace qt
