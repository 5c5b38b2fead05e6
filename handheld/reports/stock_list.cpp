// The stock list on screen, from the rows of handheld/lists, and its printouts.
#include <string>

#include "common/sqlite/sqlite_database.h"
#include "handheld/lists/list_rules.h"
#include "handheld/lists/stock_rows.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"

using handheld_lists::General;

void TFvorka3::ENVANTER_LISTESI() {
    // A missing file is refused before the lists are touched.
    auto db = handheld_lists::OpenMaster(AYAR);
    TOPDEVIR = 0;
    TOPSATIS = 0;
    LV_STOK1->Hide();
    LV_STOK2->Hide();
    LV_STOK1->Clear();
    LV_STOK2->Clear();
    handheld_reports::ShowWhenDone show([this] { (STOKSW == 2 ? LV_STOK2 : LV_STOK1)->Show(); });
    const handheld_lists::StockList list = handheld_lists::ReadStock(
        *db, STOKSW == 1 ? handheld_lists::StockQuery::Remaining : handheld_lists::StockQuery::Loaded, STOKTXT);
    db.reset();
    for (const handheld_lists::StockRow& r : list.rows) {
        LV_STOK1->AddRow({r.name, General(r.loaded - r.sold), General(r.price), General(r.sold), General(r.loaded)});
        LV_STOK2->AddRow({r.name, General(r.loaded)});
    }
    TOPDEVIR = list.loaded;
    TOPSATIS = list.sold;
    if (list.read > 1) {
        LV_STOK1->AddRow({"----------------------------", "-----------", "--------", "-----------", "-----------"});
        LV_STOK1->AddRow({"Toplam :", General(TOPDEVIR - TOPSATIS), "", General(TOPSATIS), General(TOPDEVIR)});
        LV_STOK2->AddRow({"----------------------------", "-----------"});
        LV_STOK2->AddRow({"Toplam :", General(TOPDEVIR)});
    }
}

void TFvorka3::ENVANTER_YAZ() { handheld_lists::PrintStock(handheld_reports::PrintTarget(*this), AYAR, STOKSW != 2); }
