// The collection lists on the report form and the collections form's search list, and the printout.
#include "handheld/reports/collection_lists.h"

#include <string>
#include <utility>
#include <vector>

#include "common/sqlite/sqlite_database.h"
#include "handheld/lists/list_rules.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"
#include "platform/ui/list_view.h"

using handheld_lists::General;

void handheld_reports::FillCollectionList(ui::ListView& lv, const DaySettings& ayar,
                                          const CollectionListKind& kind, const std::string& filterText) {
    // A missing file is refused before the list is touched.
    auto db = handheld_lists::OpenMaster(ayar);
    lv.Hide();
    lv.Clear();
    ShowWhenDone show([&lv] { lv.Show(); });
    const bool oneType = kind.reportForm && kind.tahsw > 0;
    handheld_lists::CollectionList list = handheld_lists::ReadCollections(*db, kind, filterText);
    db.reset();
    for (handheld_lists::CollectionRow& r : list.rows) {
        std::vector<std::string> row;
        row.reserve(7);
        row.push_back(std::move(r.name));
        row.push_back((oneType ? "" : handheld_lists::CollectionLetter(r.type)) + r.number);
        row.push_back(General(r.amount));
        row.push_back(std::move(r.code));
        row.push_back(std::move(r.ref));
        row.push_back(std::move(r.inc));
        if (!kind.reportForm) row.push_back(std::move(r.yenes));
        lv.AddRow(std::move(row));
    }
    const handheld_lists::TypeTotals& t = list.totals;
    if (t.count > 1) {
        lv.AddRow({"------------------------------", "---------", "-----------"});
        // A totals row carries "0" where a collection row carries THINC, which tells the two apart.
        if (!oneType) lv.AddRow({"Genel Toplam : ", std::to_string(t.count), General(t.sum), "", "", "0"});
        const std::vector<terminal::CollectionKind>& kinds = terminal::CollectionKinds();
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (t.typeCount[i] > 0)
                lv.AddRow({oneType ? kinds[i].chosenTotal : kinds[i].listTotal, std::to_string(t.typeCount[i]),
                           General(t.typeSum[i]), "", "", "0"});
    }
}

void TFvorka3::TAHSILAT_LISTESI(const std::string& filtre) {
    handheld_reports::FillCollectionList(*LV_TAHSILAT, AYAR, {true, TAHSW}, filtre);
}

void TFvorka3::TAHLIS_YAZ() {
    handheld_lists::PrintCollections(handheld_reports::PrintTarget(*this), AYAR, TAHSW > 0);
}
