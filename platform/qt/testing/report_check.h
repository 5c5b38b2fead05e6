#pragma once
// What a reader would find wrong on a report's pages as Qt prints them: a text whose ink reaches out of
// its field, over the column beside it ("0,001.096,93" for a price and an amount side by side).
#include <string>
#include <vector>

#include "platform/report/pages.h"

namespace qt {

// One line per fault, naming the element, its text and the page; empty when every text of a field stays
// within it. Needs a QApplication (the faces the report is drawn with).
std::vector<std::string> CheckReport(const report::Document& doc);

}  // namespace qt
