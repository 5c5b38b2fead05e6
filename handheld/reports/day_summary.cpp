// The day summary: sales and waybills, sale kinds, waybills, returns and numbered collections.
#include <memory>

#include "common/sqlite/sqlite_database.h"
#include "handheld/document/terminal_format.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"

void TFvorka3::GUN_OZETI() {
    static const char* const kQueries[5] = {
        "select Sum(FINNET) as SATTUT from FHARIN  where finefat<60 ",
        "select Sum(FINNET) as SATTUT from FHARIN  where finefat<50 ",
        "select Sum(FINNET) as SATTUT from FHARIN  where finefat=50 ",
        "select Sum(FINNET) as SATTUT from FHARIN  where finefat=60 ",
        " select Sum(thtut) as ttut from fdekont where thno>0 ",
    };
    double totals[5] = {};
    {
        auto db = handheld_reports::OpenMaster(AYAR);
        for (int i = 0; i < 5; ++i) {
            TSqliteQueryResults q(*db, kQueries[i]);
            for (; !q.Eof(); q.Next()) totals[i] = handheld_reports::ReadAmount(q.FieldAsText(0));
        }
    }
    ui::Edit* const edits[5] = {EE1, EE2, EE3, EE4, EETH};
    for (int i = 0; i < 5; ++i)
        if (totals[i] != 0) edits[i]->SetText(handheld_document::FF("###,##0.00", totals[i]));
}
