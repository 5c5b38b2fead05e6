#pragma once
// The collection list as both forms fill it: the report form's LV_TAHSILAT (TAHSILAT_LISTESI) and the
// collections form's LV_TAHLISTE (TAHSILAT_ARA) read the same rows the same way and differ only in
// what they select and how they total.
#include <string>

#include "handheld/day/day_settings.h"

namespace ui {
class ListView;
}

namespace handheld_reports {

struct CollectionListKind {
    // true: the report form (THINC > 0 only, the type choice, no seventh column); false: the collections
    // form's search (every row, the letter always, THYENES in a seventh column).
    bool reportForm = true;
    int tahsw = 0;  // report form: 0 all types, 1..4 THTIP = tahsw - 1
};

// Fills the list view from the day's master-data file (epdb); filterText narrows to
// names containing it. The list view is hidden while it fills.
void FillCollectionList(ui::ListView& lv, const TGunAyarlari& ayar, const CollectionListKind& kind,
                        const std::string& filterText);

}  // namespace handheld_reports
