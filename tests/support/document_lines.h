#pragma once
// Lines of a test document changed as the sales screen changes them: one edited in place, or all loaded
// again as a stored document's lines are.
#include <vector>

#include "handheld/document/document.h"

namespace testsupport {

// Line k changed in place, as a picked line edited and committed over itself.
template <class Change>
void ChangeLine(handheld_document::DocumentLines& lines, int k, Change change) {
    handheld_document::DocumentLine l = lines.Line(k);
    change(l);
    lines.Replace(k, l);
}

// The lines loaded again, as a reopened document's are: each code kept as loaded (SKOD2).
inline void LoadAgain(handheld_document::DocumentLines& lines) {
    std::vector<handheld_document::DocumentLine> stored;
    for (int k = 1; k <= lines.SATSAY(); ++k) stored.push_back(lines.Line(k));
    lines.DIZI_TEMIZLE();
    for (const handheld_document::DocumentLine& l : stored) lines.Load(l);
}

}  // namespace testsupport
