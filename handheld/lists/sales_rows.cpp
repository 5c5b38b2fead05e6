// The sales list's rows, its printout and the day summary's sums.
#include "handheld/lists/sales_rows.h"

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/lists/list_rules.h"
#include "handheld/print/print_frame.h"
#include "platform/text/strings.h"

using handheld_print::Fmt;
using handheld_print::Num;

namespace handheld_lists {

namespace {

// A payment kind's code; any other value counts as a promissory note.
int TypeOf(const std::string& finotp) {
    int t = 0;
    if (text::TryStrToInt(text::Trim(finotp), t) && terminal::PaymentKindOf(t)) return t;
    return 1;
}

}  // namespace

std::string PaymentLetter(int type) { return text::LowerCase(terminal::PaymentKinds().at(static_cast<std::size_t>(type)).letter); }

SalesList ReadSales(TSqliteDatabase& master, const std::string& filterText, SalesOrder order) {
    const std::string sql = " select finmusad, finirs, finnet, finmuskod, finmusref, fininc, finotp  from  fharin  "
                            "where finefat<60 " +
                            LikeFilter("finmusad", filterText) +
                            (order == SalesOrder::ByName ? " order by finmusad " : " order by finirs ");
    SalesList list;
    TSqliteQueryResults q(master, sql);
    for (; !q.Eof(); q.Next()) {
        SalesRow& r = list.rows.emplace_back();
        r.name = q.FieldAsText(0);
        r.number = q.FieldAsText(1);
        r.amountText = q.FieldAsText(2);
        r.code = q.FieldAsText(3);
        r.ref = q.FieldAsText(4);
        r.inc = q.FieldAsText(5);
        r.type = TypeOf(q.FieldAsText(6));
        r.amount = ReadAmount(r.amountText);
        list.totals.Add(r.type, r.amount);
        const double no = ReadAmount(r.number);
        if (no > 0) list.numbers += (list.numbers.empty() ? "" : ",") + SqlNumber(no);
    }
    return list;
}

void PrintSales(const PrintoutTarget& target, const DaySettings& ayar) {
    ReportPrintout p(target, "SAT");
    if (!p.Open()) return;
    const SalesList list = ReadSales(*OpenMaster(ayar), "", SalesOrder::ByNumber);
    if (!list.rows.empty())
        p.Header("                          ", " KOD     HESAP ADI                       FiS NO     TUTAR ");
    for (const SalesRow& r : list.rows)
        p.Line(Fmt("%-8s", r.code) + Fmt("%-33s", Cut(text::Trim(r.name), 33)) + " " +
               Fmt("%-8s", PaymentLetter(r.type) + "-" + r.number) +
               Num("%8s", "##,##0.00", r.amount));
    const TypeTotals& t = list.totals;
    if (t.count > 1) {
        p.Line(handheld_print::Rule('-', 59));
        auto total = [&](const std::string& label, int count, double sum) {
            p.Line(Fmt("%-34s", label) + "   " + Num("%7s", "#####", count) + "     " + Num("%9s", "###,##0.00", sum));
        };
        total("TOPLAM ..:  ", t.count, t.sum);
        for (const terminal::PaymentKind& k : terminal::PaymentKinds())
            if (t.typeSum[k.code] != 0) total(k.printedTotal, t.typeCount[k.code], t.typeSum[k.code]);
        p.TenBlankLines();
    }
    p.Finish();
}

DayTotals ReadDayTotals(const DaySettings& ayar) {
    static const char* const kQueries[5] = {
        "select Sum(FINNET) as SATTUT from FHARIN  where finefat<60 ",
        "select Sum(FINNET) as SATTUT from FHARIN  where finefat<50 ",
        "select Sum(FINNET) as SATTUT from FHARIN  where finefat=50 ",
        "select Sum(FINNET) as SATTUT from FHARIN  where finefat=60 ",
        " select Sum(thtut) as ttut from fdekont where thno>0 ",
    };
    DayTotals totals;
    auto db = OpenMaster(ayar);
    for (int i = 0; i < 5; ++i) {
        TSqliteQueryResults q(*db, kQueries[i]);
        for (; !q.Eof(); q.Next()) totals.sums[i] = ReadAmount(q.FieldAsText(0));
    }
    return totals;
}

}  // namespace handheld_lists
