#pragma once
// The collection list as rows, as the report form's list, its printout and the collections form's search
// read them: the day's collections with their counts and totals overall and per type.
#include <string>
#include <vector>

#include "common/terminal/collection_kinds.h"
#include "handheld/day/day_settings.h"
#include "handheld/lists/list_rules.h"
#include "handheld/lists/report_printout.h"

class TSqliteDatabase;

namespace handheld_lists {

struct CollectionListKind {
    // true: the report form (THINC > 0 only, the type choice, no seventh column); false: the collections
    // form's search (every row, the letter always, THYENES in a seventh column).
    bool reportForm = true;
    int tahsw = 0;  // report form: 0 all types, else THTIP = tahsw - 1
};

// The kind's letter before the number (terminal/collection_kinds.h); a type of no kind is cash's "n".
std::string CollectionLetter(int type);

struct CollectionRow {
    std::string name, number, code, ref, inc, yenes;  // thmad, thno, thmkod, thmref, thinc, thyenes
    int type = 0;  // THTIP, -1 for a type no kind has, which counts in no kind's total
    double amount = 0;
};

struct CollectionList {
    std::vector<CollectionRow> rows;  // by name
    TypeTotals totals{terminal::CollectionKindCount()};  // by the kinds' places (CollectionKindIndex)
};

// From the day's master-data file (OpenMaster); filterText narrows to names containing it.
CollectionList ReadCollections(TSqliteDatabase& master, const CollectionListKind& kind, const std::string& filterText);
// TAHLIS_YAZ: every numbered collection, whatever the chosen type; the letters only when no type is chosen.
void PrintCollections(const PrintoutTarget& target, const DaySettings& ayar, bool typeChosen);

}  // namespace handheld_lists
