// The day summary: sales and waybills, sale kinds, waybills, returns and numbered collections.
#include "handheld/document/terminal_format.h"
#include "handheld/lists/sales_rows.h"
#include "handheld/reports/fvorka3.h"

void TFvorka3::GUN_OZETI() {
    const handheld_lists::DayTotals totals = handheld_lists::ReadDayTotals(AYAR);
    ui::Edit* const edits[5] = {EE1, EE2, EE3, EE4, EETH};
    for (int i = 0; i < 5; ++i)
        if (totals.sums[i] != 0) edits[i]->SetText(handheld_document::FF("###,##0.00", totals.sums[i]));
}
