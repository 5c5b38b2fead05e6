#pragma once
// The detail list as rows: every sales document of the day with its lines and totals; and its printout.
#include <span>
#include <string>
#include <vector>

#include "handheld/day/day_settings.h"
#include "handheld/lists/report_printout.h"

namespace handheld_lists {

struct DetailLine {
    std::string name;
    double mik, fiy, tut, net;
};

struct DetailDocument {
    std::string code, name, date, number;  // trimmed; number "0" when empty
    double net = 0;
    double mik = 0;  // its lines' quantities
    size_t first = 0, count = 0;  // its lines in DetailList::lines
};

struct DetailList {
    std::vector<DetailLine> lines;  // every document's lines, each document's together
    std::vector<DetailDocument> documents;  // by date and number
    double mik = 0, net = 0;  // over every document, added in their order

    std::span<const DetailLine> LinesOf(const DetailDocument& d) const {
        return std::span<const DetailLine>(lines).subspan(d.first, d.count);
    }
};

// filterText narrows to names containing it.
DetailList ReadDetails(const DaySettings& ayar, const std::string& filterText);
// DETAY_YAZ: every document with its net prices.
void PrintDetails(const PrintoutTarget& target, const DaySettings& ayar);

}  // namespace handheld_lists
