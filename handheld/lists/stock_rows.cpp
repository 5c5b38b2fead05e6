// The stock list's rows and its printouts.
#include "handheld/lists/stock_rows.h"

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/document/numbers.h"
#include "handheld/lists/list_rules.h"
#include "handheld/print/print_frame.h"

using handheld_print::Fmt;
using handheld_print::Num;

namespace handheld_lists {

namespace {

std::string StockSql(StockQuery query, const std::string& code) {
    switch (query) {
    case StockQuery::Remaining: {
        std::string sql = " select m1key, mhes1, s3br, s3kor, mref, s3mevcut,s3fiyat1, SUM(f.fmik),f.fefat as TFMIK "
                          "from hstok  left join fhar f on mref=f.fstkref  where f.fefat<60 ";
        if (!code.empty()) sql += " and m1key=" + SqlQuote(code);
        return sql + " group by mref order by m1key ";
    }
    case StockQuery::PrintedRemaining:
        return " select m1key, mhes1, s3br, s3kor, mref, s3mevcut, SUM(f.fmik) as TFMIK from hstok  left join fhar f "
               "on mref=f.fstkref  group by mref order by m1key ";
    case StockQuery::Loaded: break;
    }
    return " select m1key, mhes1, s3br, s3kor, mref, s3mevcut from hstok  where m1key<>'' and s3mevcut<>0  order by "
           "m1key ";
}

}  // namespace

StockList ReadStock(TSqliteDatabase& master, StockQuery query, const std::string& code) {
    StockList list;
    TSqliteQueryResults q(master, StockSql(query, code));
    for (; !q.Eof(); q.Next()) {
        auto read = [&](int col) { return handheld_document::SAYI_OKU(q.FieldAsText(col)); };
        const double loaded = read(5);
        const double price = query == StockQuery::Remaining ? read(6) : 0;
        const double sold = query == StockQuery::Remaining ? read(7) : query == StockQuery::PrintedRemaining ? read(6) : 0;
        if (loaded != 0 || sold != 0) list.rows.push_back({q.FieldAsText(0), q.FieldAsText(1), loaded, sold, price});
        list.loaded += loaded;
        list.sold += sold;
        ++list.read;
    }
    return list;
}

double StockNow(TSqliteDatabase& master, const std::string& code) {
    const StockList taken = ReadStock(master, StockQuery::Remaining, code);
    if (taken.read > 0) return taken.loaded - taken.sold;
    // The list holds only products the day's documents took.
    double loaded = 0;
    TSqliteQueryResults q(master, " select s3mevcut from hstok  where m1key=" + SqlQuote(code));
    for (; !q.Eof(); q.Next()) loaded += handheld_document::SAYI_OKU(q.FieldAsText(0));
    return loaded;
}

void PrintStock(const PrintoutTarget& target, const DaySettings& ayar, bool remaining) {
    ReportPrintout p(target, remaining ? "ENV" : "YUK");
    if (!p.Open()) return;
    const StockList list = ReadStock(*OpenMaster(ayar), remaining ? StockQuery::PrintedRemaining : StockQuery::Loaded, "");
    if (!list.rows.empty())
        p.Header("                           ", remaining ? " KOD      C i N S i                   KALAN  DEViR   SATIS "
                                                          : " KOD      C i N S i                             YUKLENEN ");
    for (const StockRow& r : list.rows) {
        if (remaining)
            p.Line(Fmt("%-7s", Cut(r.code, 7)) + " " + Fmt("%-27s", Cut(r.name, 27)) +
                   Num("%8s", "##,##0.0", r.loaded - r.sold) + Num("%8s", "##,##0.0", r.loaded) +
                   Num("%8s", "##,##0.0", r.sold));
        else
            p.Line(Fmt("%-8s", Cut(r.code, 8)) + " " + Fmt("%-41s", Cut(r.name, 41)) + Num("%8s", "##,##0.0", r.loaded));
    }
    if (list.rows.size() > 1) {
        p.Line(handheld_print::Rule('-', 59));
        if (remaining)
            p.Line(Fmt("%-35s", "TOPLAM  : ") + Num("%8s", "##,##0.0", list.loaded - list.sold) +
                   Num("%8s", "##,##0.0", list.loaded) + Num("%8s", "##,##0.0", list.sold));
        else
            p.Line(Fmt("%-49s", "TOPLAM  : ") + Num("%9s", "###,##0.0", list.loaded));
        p.TenBlankLines();
    }
    p.Finish();
}

}  // namespace handheld_lists
