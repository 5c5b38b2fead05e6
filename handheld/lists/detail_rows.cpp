// The detail list's documents and lines, and its printout.
#include "handheld/lists/detail_rows.h"

#include <map>
#include <utility>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/lists/list_rules.h"
#include "handheld/print/print_frame.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

using handheld_print::Fmt;
using handheld_print::Num;

namespace handheld_lists {

namespace {

// Reads the day's sales lines of every document in one statement, a document's lines together in their
// order. A line belongs to a header when FIRSNO equals the header's number and FMUSKOD its trimmed code,
// as the statement per document compared them: a number (a text in FIRSNO never equals one), and the
// code as it is stored. Lines of one FSIRA keep the file's order, as there.
using LineRanges = std::map<std::pair<double, std::string>, std::pair<size_t, size_t>>;  // [first, last)

LineRanges ReadLines(TSqliteDatabase& db, std::vector<DetailLine>& lines) {
    LineRanges ranges;
    TSqliteQueryResults q(db, " select s.mhes1, fmik, ffiy, ftut, fnet, firsno, fmuskod from fhar left join "
                              "hstok s on fstkref = s.mref  where fefat<60 and typeof(fmuskod) = 'text' and "
                              "typeof(firsno) in ('integer', 'real')  order by firsno, fmuskod, fsira ");
    auto current = ranges.end();
    for (; !q.Eof(); q.Next()) {
        const double number = q.FieldAsFloat(5);
        std::string code = q.FieldAsText(6);
        if (current == ranges.end() || number != current->first.first || code != current->first.second) {
            const size_t first = lines.size();
            current = ranges.insert_or_assign({number, std::move(code)}, std::pair(first, first)).first;
        }
        lines.push_back({q.FieldAsText(0), ReadAmount(q.FieldAsText(1)), ReadAmount(q.FieldAsText(2)),
                         ReadAmount(q.FieldAsText(3)), ReadAmount(q.FieldAsText(4))});
        ++current->second.second;
    }
    return ranges;
}

// The lines of the document, as " ... where firsno=" + SqlNumber(number) + " and fmuskod=" +
// SqlQuote(code) found them.
void FindLines(const LineRanges& ranges, DetailDocument& d) {
    const std::string code = SqlQuotedValue(d.code);
    double number = 0;
    text::TryStrToFloat(SqlNumber(ReadAmount(d.number)), number, text::TerminalSettings());
    const auto it = ranges.find({number, code});
    if (it == ranges.end()) return;
    d.first = it->second.first;
    d.count = it->second.second - it->second.first;
}

}  // namespace

DetailList ReadDetails(const DaySettings& ayar, const std::string& filterText) {
    DetailList list;
    auto db = OpenMaster(ayar);
    const LineRanges ranges = ReadLines(*db, list.lines);
    TSqliteQueryResults q(*db, " select finmusad, finirs, finnet, finmuskod, finmusref, fininc, finotp,finktar  "
                               "from  fharin  where finefat<60 " +
                                   LikeFilter("finmusad", filterText) + " order by finktar, finirs ");
    for (; !q.Eof(); q.Next()) {
        DetailDocument& d = list.documents.emplace_back();
        d.code = text::Trim(q.FieldAsText(3));
        d.name = text::Trim(q.FieldAsText(0));
        d.date = text::Trim(q.FieldAsText(7));
        d.number = q.FieldAsText(1);
        if (d.number.empty()) d.number = "0";
        d.net = ReadAmount(q.FieldAsText(2));
        FindLines(ranges, d);
        for (const DetailLine& l : list.LinesOf(d)) {
            d.mik += l.mik;
            list.mik += l.mik;
        }
        list.net += d.net;
    }
    return list;
}

void PrintDetails(const PrintoutTarget& target, const DaySettings& ayar) {
    ReportPrintout p(target, "DET");
    if (!p.Open()) return;
    const DetailList list = ReadDetails(ayar, "");
    auto total = [&](const std::string& label, double mik, double net) {
        p.Line(handheld_print::Rule('-', 59));
        p.Line(Fmt("%-32s", label) + Num("%9s", "##,##0.00", mik) + Num("%8s", "##,###.##", 0) +
               Num("%9s", "##,##0.00", net));
    };
    bool headerDone = false;
    for (size_t i = 0; i < list.documents.size(); ++i) {
        const DetailDocument& d = list.documents[i];
        if (d.count > 0) {
            if (!headerDone)
                p.Header("                           ", " C  i  N  S  i                     MiKTAR   FiYAT  NET.TUT ");
            headerDone = true;
            if (i > 0) p.Line(" ");
            p.Line("Tarih : " + d.date + "   No : " + d.number);
            p.Line(d.code + "  " + d.name);
            p.Line(handheld_print::Rule('-', 59));
        }
        for (const DetailLine& l : list.LinesOf(d)) {
            const double price = l.net != 0 && l.mik != 0 ? l.net / l.mik : 0;
            p.Line(Fmt("%-32s", Cut(l.name, 32)) + Num("%9s", "##,##0.00", l.mik) + Num("%8s", "##,##0.00", price) +
                   Num("%9s", "##,##0.00", l.net));
        }
        total("Toplam ( " + std::to_string(d.count) + " Satir ) : ", d.mik, d.net);
    }
    if (list.documents.size() > 1) {
        total("GEN.TOPLAM  ( " + std::to_string(list.documents.size()) + " Fat ) : ", list.mik, list.net);
        p.TenBlankLines();
    }
    p.Finish();
}

}  // namespace handheld_lists
