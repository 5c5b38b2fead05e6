// The collection lists: on the report form, on paper, and the collections form's search list.
#include "handheld/reports/collection_lists.h"

#include <memory>
#include <string>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/print_frame.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"
#include "platform/ui/list_view.h"

using handheld_print::Fmt;
using handheld_print::Num;
using handheld_reports::General;
using handheld_reports::ReadAmount;

namespace {

const char* const kColumns = " select thinc, thno, thtip, thtut, thmkod, thmad, thmref, thyenes from fdekont ";

struct CollectionType {
    const char* allLabel;
    const char* oneLabel;
    const char* printedLabel;
};

constexpr CollectionType kTypes[5] = {
    {"     Nakit ..:", "Nakit :", "   Nakit : "}, {"     Senet :", "Senet :", "   Senet : "},
    {"     Cek ...:", "Cek :", "   Cek   : "},    {"     Viza ...:", "Viza :", "   Viza  : "},
    {"     B-kap..:", "B-kap :", "   Acik  : "},
};

// "0" to "4" as the type's index, -1 for a type that counts in no type total; empty is cash.
int TypeIndex(const std::string& thtip) {
    const std::string t = thtip.empty() ? "0" : thtip;
    return t.size() == 1 && t[0] >= '0' && t[0] <= '4' ? t[0] - '0' : -1;
}

std::string Letter(int type) {
    switch (type) {
        case 1: return "s";
        case 2: return "c";
        case 3: return "v";
        case 4: return "b";
        default: return "n";
    }
}

struct Totals {
    int count = 0;
    double sum = 0;
    int typeCount[5] = {};
    double typeSum[5] = {};
    void Add(int type, double amount) {
        ++count;
        sum += amount;
        if (type < 0) return;
        ++typeCount[type];
        typeSum[type] += amount;
    }
};

}  // namespace

void handheld_reports::FillCollectionList(ui::ListView& lv, const TGunAyarlari& ayar,
                                          const CollectionListKind& kind, const std::string& filterText) {
    auto db = OpenMaster(ayar);
    std::string sql = kColumns;
    if (kind.reportForm) {
        sql += " where thinc > 0 ";
        if (kind.tahsw > 0) sql += " and thtip=" + SqlInt(kind.tahsw - 1);
        sql += LikeFilter("thmad", filterText);
    } else if (!filterText.empty()) {
        sql += " where thmad like " + SqlQuote("%" + filterText + "%");
    }
    sql += " order by thmad ";
    lv.Hide();
    lv.Clear();
    ShowWhenDone show([&lv] { lv.Show(); });
    const bool oneType = kind.reportForm && kind.tahsw > 0;
    Totals t;
    {
        TSqliteQueryResults q(*db, sql);
        for (; !q.Eof(); q.Next()) {
            const int type = TypeIndex(q.FieldAsText(2));
            const double amount = ReadAmount(q.FieldAsText(3));
            t.Add(type, amount);
            std::vector<std::string> row{q.FieldAsText(5), (oneType ? "" : Letter(type)) + q.FieldAsText(1),
                                         General(amount),  q.FieldAsText(4),
                                         q.FieldAsText(6), q.FieldAsText(0)};
            if (!kind.reportForm) row.push_back(q.FieldAsText(7));
            lv.AddRow(row);
        }
    }
    db.reset();
    if (t.count > 1) {
        lv.AddRow({"------------------------------", "---------", "-----------"});
        // A totals row carries "0" where a collection row carries THINC, which tells the two apart.
        if (!oneType) lv.AddRow({"Genel Toplam : ", std::to_string(t.count), General(t.sum), "", "", "0"});
        for (int i = 0; i < 5; ++i)
            if (t.typeCount[i] > 0)
                lv.AddRow({oneType ? kTypes[i].oneLabel : kTypes[i].allLabel, std::to_string(t.typeCount[i]),
                           General(t.typeSum[i]), "", "", "0"});
    }
}

void TFvorka3::TAHSILAT_LISTESI(const std::string& filtre) {
    handheld_reports::FillCollectionList(*LV_TAHSILAT, AYAR, {true, TAHSW}, filtre);
}

void TFvorka3::TAHLIS_YAZ() {
    handheld_reports::ReportPrintout p(*this, "TAHLIS");
    if (!p.Open()) return;
    Totals t;
    {
        auto db = handheld_reports::OpenMaster(AYAR);
        TSqliteQueryResults q(*db, std::string(kColumns) + " where thinc > 0  order by thmad ");
        for (; !q.Eof(); q.Next()) {
            if (t.count == 0)
                p.Header("                     ", " KOD     HESAP ADI                  FiS NO     TUTAR ", 54);
            const int type = TypeIndex(q.FieldAsText(2));
            const double amount = ReadAmount(q.FieldAsText(3));
            t.Add(type, amount);
            p.Line(Fmt("%-8s", q.FieldAsText(4)) + Fmt("%-28s", q.FieldAsText(5)) + " " +
                   Fmt("%-8s", (TAHSW > 0 ? "" : Letter(type)) + q.FieldAsText(1)) + Num("%8s", "##,##0.00", amount));
        }
    }
    if (t.count > 1) {
        p.Line(handheld_print::Rule('-', 54));
        auto total = [&](const std::string& label, int count, double sum) {
            p.Line(Fmt("%-34s", label) + Num("%5s", "#####", count) + "     " + Num("%9s", "###,##0.00", sum));
        };
        total("TOPLAM ..:  ", t.count, t.sum);
        for (int i = 0; i < 5; ++i)
            if (t.typeSum[i] != 0) total(kTypes[i].printedLabel, t.typeCount[i], t.typeSum[i]);
        p.TenBlankLines();
    }
    p.Finish();
}
