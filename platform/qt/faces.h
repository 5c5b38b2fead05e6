#pragma once
// The faces the forms are drawn with: Windows' faces by the Debian fonts of the same widths.
#include <QByteArray>
#include <QFont>

#include "platform/ui/types.h"

namespace qt {

QFont ToQFont(const ui::Font& f);
// Makes the faces ToQFont maps to known to the QApplication, which must exist.
void LoadFaces();

// A TrueType face whose dotted capital I stands away from the middle of its I (Wine's Tahoma draws
// it as a bare stem at the left of its cell, which leaves a gap after it: "Fİ RMA") with that letter
// rebuilt from its own I and dot accent. Any other face comes back unchanged. Needs a QApplication.
QByteArray MendDottedCapitalI(const QByteArray& face);

// A TrueType face whose lines stand closer than its letters reach (Wine's Tahoma: 10 pixels from line
// to line at 8 points, where the dot of İ and the cedilla of Ş need 15) with the line gap they need, so
// that the lines of a multi-line label or memo keep the accents of one clear of the next. Any other
// face comes back unchanged. Needs a QApplication.
QByteArray GiveLinesRoom(const QByteArray& face);

}  // namespace qt
