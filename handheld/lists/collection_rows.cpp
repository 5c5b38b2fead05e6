// The collection list's rows and its printout.
#include "handheld/lists/collection_rows.h"

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/lists/list_rules.h"
#include "handheld/print/print_frame.h"

using handheld_print::Fmt;
using handheld_print::Num;

namespace handheld_lists {

namespace {

const char* const kColumns = " select thinc, thno, thtip, thtut, thmkod, thmad, thmref, thyenes from fdekont ";

// The kind's code as stored, -1 for a text that names no kind (it counts in no kind's total); empty is cash.
int TypeIndex(const std::string& thtip) {
    const std::string t = thtip.empty() ? "0" : thtip;
    for (const terminal::CollectionKind& k : terminal::CollectionKinds())
        if (t == std::to_string(k.code)) return k.code;
    return -1;
}

}  // namespace

std::string CollectionLetter(int type) {
    const terminal::CollectionKind* k = terminal::CollectionKindOf(type);
    return (k ? *k : terminal::CollectionKinds().front()).letter;
}

CollectionList ReadCollections(TSqliteDatabase& master, const CollectionListKind& kind, const std::string& filterText) {
    std::string sql = kColumns;
    if (kind.reportForm) {
        sql += " where thinc > 0 ";
        if (kind.tahsw > 0) sql += " and thtip=" + SqlInt(kind.tahsw - 1);
        sql += LikeFilter("thmad", filterText);
    } else if (!filterText.empty()) {
        sql += " where thmad like " + SqlQuote("%" + filterText + "%");
    }
    sql += " order by thmad ";
    CollectionList list;
    TSqliteQueryResults q(master, sql);
    for (; !q.Eof(); q.Next()) {
        CollectionRow& r = list.rows.emplace_back();
        r.inc = q.FieldAsText(0);
        r.number = q.FieldAsText(1);
        r.type = TypeIndex(q.FieldAsText(2));
        r.amount = ReadAmount(q.FieldAsText(3));
        r.code = q.FieldAsText(4);
        r.name = q.FieldAsText(5);
        r.ref = q.FieldAsText(6);
        if (!kind.reportForm) r.yenes = q.FieldAsText(7);
        list.totals.Add(terminal::CollectionKindIndex(r.type), r.amount);
    }
    return list;
}

void PrintCollections(const PrintoutTarget& target, const DaySettings& ayar, bool typeChosen) {
    ReportPrintout p(target, "TAHLIS");
    if (!p.Open()) return;
    const CollectionList list = ReadCollections(*OpenMaster(ayar), {true, 0}, "");
    if (!list.rows.empty())
        p.Header("                     ", " KOD     HESAP ADI                  FiS NO     TUTAR ", 54);
    for (const CollectionRow& r : list.rows)
        p.Line(Fmt("%-8s", r.code) + Fmt("%-28s", r.name) + " " +
               Fmt("%-8s", (typeChosen ? "" : CollectionLetter(r.type)) + r.number) + Num("%8s", "##,##0.00", r.amount));
    const TypeTotals& t = list.totals;
    if (t.count > 1) {
        p.Line(handheld_print::Rule('-', 54));
        auto total = [&](const std::string& label, int count, double sum) {
            p.Line(Fmt("%-34s", label) + Num("%5s", "#####", count) + "     " + Num("%9s", "###,##0.00", sum));
        };
        total("TOPLAM ..:  ", t.count, t.sum);
        const std::vector<terminal::CollectionKind>& kinds = terminal::CollectionKinds();
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (t.typeSum[i] != 0) total(kinds[i].printedTotal, t.typeCount[i], t.typeSum[i]);
        p.TenBlankLines();
    }
    p.Finish();
}

}  // namespace handheld_lists
