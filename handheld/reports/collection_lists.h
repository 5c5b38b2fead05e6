#pragma once
// The collection list as both forms fill it from the rows of handheld/lists: the report form's
// LV_TAHSILAT (TAHSILAT_LISTESI) and the collections form's LV_TAHLISTE (TAHSILAT_ARA) read the same rows
// the same way and differ only in what they select and how they total.
#include <string>

#include "handheld/day/day_settings.h"
#include "handheld/lists/collection_rows.h"

namespace ui {
class ListView;
}

namespace handheld_reports {

using handheld_lists::CollectionListKind;

// Fills the list view from the day's master-data file (epdb); filterText narrows to
// names containing it. The list view is hidden while it fills.
void FillCollectionList(ui::ListView& lv, const DaySettings& ayar, const CollectionListKind& kind,
                        const std::string& filterText);

}  // namespace handheld_reports
