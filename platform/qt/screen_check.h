#pragma once
// What a person would find wrong on a form as the Qt host draws it, read off the real widgets with the
// fonts they draw with: a text cut by its control (labels, buttons, check and radio boxes, panels and
// group boxes, the whole text of an edit or combo box, each line of a memo that does not wrap, the
// headings and cells of the rows on screen of lists and grids, however narrow their column), a control reaching outside its parent or the form's client area, a control drawn
// over a sibling made after it (or drawn at all while the model hides it), and a text whose colour is
// too close to its background.
#include <string>
#include <vector>

namespace ui {
class Form;
class Memo;
}

namespace qt {

// One line per fault, naming the control; empty when the form is as it should be. Needs the Qt host
// that draws the form (QtHost::Current()).
std::vector<std::string> CheckScreen(ui::Form& form);

// The contrast ratio of two colours (0x00BBGGRR) as the web's accessibility rules define it: 1 for
// the same colour, 21 for black on white. Texts below kMinContrast count as unreadable.
double ContrastRatio(unsigned color_a, unsigned color_b);

// The lines of the memo's text (UTF-8) that a person cannot see without scrolling, as the Qt host draws
// it now; empty lines are not counted. For a box that shows a message whole, such as a status area.
std::vector<std::string> LinesOutOfView(const ui::Memo& memo);
constexpr double kMinContrast = 3.0;

}  // namespace qt
