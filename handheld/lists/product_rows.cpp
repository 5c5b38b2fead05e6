// The product list's sums and its printout.
#include "handheld/lists/product_rows.h"

#include <unordered_map>

#include "common/sqlite/sqlite_database.h"
#include "handheld/lists/list_rules.h"
#include "handheld/print/print_frame.h"

using handheld_print::Fmt;
using handheld_print::Num;

namespace handheld_lists {

ProductList SumProducts(const DaySettings& ayar, const std::string& conditions) {
    auto db = OpenMaster(ayar);
    TSqliteQueryResults q(*db, " select fstkkod, fstkref, firsno, s.mhes1, fbir, fmik, ffiy, ftut, fnet   from fhar "
                               "left join hstok s on fstkref = s.mref  where firsno>0 and fefat<60 " +
                                   conditions + " order by fstkkod ");
    ProductList list;
    // The slot of each code (1 up), found without a search through the rows for every line.
    std::unordered_map<std::string, size_t> slots;
    for (; !q.Eof(); q.Next()) {
        std::string code = q.FieldAsText(0);
        size_t& slot = slots[code];
        if (slot == 0) {
            if (list.rows.size() == kMaxProducts) continue;
            list.rows.push_back({std::move(code), {}, {}, 0, 0});
            slot = list.rows.size();
        }
        ProductSum& p = list.rows[slot - 1];
        p.name = q.FieldAsText(3);
        p.unit = q.FieldAsText(4);
        p.mik += ReadAmount(q.FieldAsText(5));
        p.net += ReadAmount(q.FieldAsText(8));
    }
    for (const ProductSum& p : list.rows) {
        list.mik += p.mik;
        list.net += p.net;
    }
    return list;
}

void PrintProducts(const PrintoutTarget& target, const DaySettings& ayar) {
    ReportPrintout p(target, "URN");
    if (!p.Open()) return;
    const ProductList list = SumProducts(ayar, "");
    const size_t n = list.rows.size();
    if (n >= 1) p.Header("                           ", " C  i  N  S  i                      MiKTAR  FiYAT    TUTAR ");
    for (const ProductSum& r : list.rows) {
        const double price = r.mik != 0 && r.net != 0 ? r.net / r.mik : 0;
        p.Line(Fmt("%-32s", Cut(r.name, 32)) + Num("%9s", "##,##0.00", r.mik) + Num("%8s", "##,##0.00", price) +
               Num("%9s", "##,##0.00", r.net));
    }
    if (n > 1) {
        p.Line(handheld_print::Rule('-', 59));
        p.Line(Fmt("%-34s", "TOPLAM  ( " + std::to_string(n) + " Satir ) : ") + Num("%7s", "####0.00", list.mik) +
               "       " + Num("%10s", "###,##0.00", list.net));
    }
    if (n >= 1) p.TenBlankLines();
    p.Finish();
}

}  // namespace handheld_lists
