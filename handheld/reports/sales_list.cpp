// The sales list on screen, from the rows of handheld/lists, and its printout.
#include <string>
#include <utility>

#include "common/sqlite/sqlite_database.h"
#include "handheld/lists/list_rules.h"
#include "handheld/lists/sales_rows.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"

using handheld_lists::General;

void TFvorka3::SATIS_LISTESI(const std::string& filtre) {
    // A missing file is refused before the list is touched.
    auto db = handheld_lists::OpenMaster(AYAR);
    BELGESAY = 0;
    LV_SATIS->Hide();
    LV_SATIS->Clear();
    handheld_reports::ShowWhenDone show([this] { LV_SATIS->Show(); });
    handheld_lists::SalesList list = handheld_lists::ReadSales(*db, filtre, handheld_lists::SalesOrder::ByName);
    db.reset();
    for (handheld_lists::SalesRow& r : list.rows) {
        std::vector<std::string> row;
        row.reserve(6);
        row.push_back(std::move(r.name));
        row.push_back(handheld_lists::PaymentLetter(r.type) + r.number);
        row.push_back(r.amountText.empty() ? "0" : std::move(r.amountText));
        row.push_back(std::move(r.code));
        row.push_back(std::move(r.ref));
        row.push_back(std::move(r.inc));
        LV_SATIS->AddRow(std::move(row));
    }
    // Rebuilt whole on every full fill, never appended to an earlier one. With no numbered document the
    // condition is an empty list, which matches no line.
    if (LISTESW == 5) FISNOSQL = " and (Firsno In (" + list.numbers + ")) ";
    const handheld_lists::TypeTotals& t = list.totals;
    BELGESAY = t.count;
    if (t.count > 1) {
        LV_SATIS->AddRow({"----------------------------", "-------", "-----------"});
        LV_SATIS->AddRow({"Toplam :", std::to_string(t.count), General(t.sum)});
        for (const terminal::PaymentKind& k : terminal::PaymentKinds())
            if (t.typeSum[k.code] != 0)
                LV_SATIS->AddRow({k.listTotal, std::to_string(t.typeCount[k.code]), General(t.typeSum[k.code])});
    }
}

void TFvorka3::SATIS_YAZ() { handheld_lists::PrintSales(handheld_reports::PrintTarget(*this), AYAR); }
