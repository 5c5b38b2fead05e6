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

}  // namespace qt
