// The detail list: every sales document of the day with its lines and totals.
#include <functional>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/print_frame.h"
#include "handheld/document/terminal_format.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

using handheld_document::FF;
using handheld_print::Fmt;
using handheld_print::Num;
using handheld_reports::ReadAmount;

namespace {

const char* const kHeaders = " select finmusad, finirs, finnet, finmuskod, finmusref, fininc, finotp,finktar  from  "
                             "fharin  where finefat<60 ";

struct Document {
    std::string code, name, date, number;
    double net = 0;
};

struct DocLine {
    std::string name;
    double mik, fiy, tut, net;
};

// The day's sales lines of every document, read in one statement, a document's lines together in their
// order. A line belongs to a header when FIRSNO equals the header's number and FMUSKOD its trimmed code,
// as the statement per document compared them: a number (a text in FIRSNO never equals one), and the
// code as it is stored. Lines of one FSIRA keep the file's order, as there.
class DocumentLines {
public:
    explicit DocumentLines(TSqliteDatabase& db) {
        TSqliteQueryResults q(db, " select s.mhes1, fmik, ffiy, ftut, fnet, firsno, fmuskod from fhar left join "
                                  "hstok s on fstkref = s.mref  where fefat<60 and typeof(fmuskod) = 'text' and "
                                  "typeof(firsno) in ('integer', 'real')  order by firsno, fmuskod, fsira ");
        auto current = documents_.end();
        for (; !q.Eof(); q.Next()) {
            const double number = q.FieldAsFloat(5);
            std::string code = q.FieldAsText(6);
            if (current == documents_.end() || number != current->first.first || code != current->first.second) {
                const size_t first = lines_.size();
                current = documents_.insert_or_assign({number, std::move(code)}, std::pair(first, first)).first;
            }
            lines_.push_back({q.FieldAsText(0), ReadAmount(q.FieldAsText(1)), ReadAmount(q.FieldAsText(2)),
                              ReadAmount(q.FieldAsText(3)), ReadAmount(q.FieldAsText(4))});
            ++current->second.second;
        }
    }
    // The lines of the document, as " ... where firsno=" + SqlNumber(number) + " and fmuskod=" +
    // SqlQuote(code) found them.
    std::span<const DocLine> Of(const Document& d) const {
        const std::string code = SqlQuotedValue(d.code);
        double number = 0;
        text::TryStrToFloat(SqlNumber(ReadAmount(d.number)), number, text::TerminalSettings());
        const auto it = documents_.find({number, code});
        if (it == documents_.end()) return {};
        return std::span<const DocLine>(lines_).subspan(it->second.first, it->second.second - it->second.first);
    }

private:
    std::vector<DocLine> lines_;
    std::map<std::pair<double, std::string>, std::pair<size_t, size_t>> documents_;  // [first, last) in lines_
};

// Every header of the query, read as the list reads it, with its lines; one connection for both.
void ReadDocuments(const TGunAyarlari& ayar, const std::string& sql,
                   const std::function<void(const Document&, std::span<const DocLine>)>& each) {
    auto db = handheld_reports::OpenMaster(ayar);
    const DocumentLines lines(*db);
    TSqliteQueryResults q(*db, sql);
    for (; !q.Eof(); q.Next()) {
        Document d;
        d.code = text::Trim(q.FieldAsText(3));
        d.name = text::Trim(q.FieldAsText(0));
        d.date = text::Trim(q.FieldAsText(7));
        d.number = q.FieldAsText(1);
        if (d.number.empty()) d.number = "0";
        d.net = ReadAmount(q.FieldAsText(2));
        each(d, lines.Of(d));
    }
}

}  // namespace

void TFvorka3::DETAY_LISTESI(const std::string& filtre) {
    LV_DETAY->Clear();
    int docs = 0;
    double allMik = 0, allNet = 0;
    const std::string sql = kHeaders + handheld_reports::LikeFilter("finmusad", filtre) + " order by finktar, finirs ";
    ReadDocuments(AYAR, sql, [&](const Document& d, std::span<const DocLine> docLines) {
        ++docs;
        allNet += d.net;
        int lines = 0;
        double mik = 0;
        for (const DocLine& l : docLines) {
            if (++lines == 1) {
                if (docs > 1) LV_DETAY->AddRow({"", "", "", ""});
                LV_DETAY->AddRow({text::Copy(d.date, 1, 6) + text::Copy(d.date, 9, 2) + "-" + d.number});
                LV_DETAY->AddRow({d.name});
            }
            LV_DETAY->AddRow({l.name, FF("###.##", l.mik), FF("###.##", l.fiy), FF("###.##", l.tut)});
            mik += l.mik;
            allMik += l.mik;
        }
        LV_DETAY->AddRow({"----------------------------", "-------", "-------", "--------"});
        LV_DETAY->AddRow({"Toplam ( " + std::to_string(lines) + " Satir):", FF("###.##", mik), "", FF("###.##", d.net)});
    });
    if (docs > 1) {
        LV_DETAY->AddRow({"----------------------------", "-------", "-------", "--------"});
        LV_DETAY->AddRow({"Gen.TOP (" + std::to_string(docs) + " Fat):", FF("###.##", allMik), "", FF("###.##", allNet)});
        LV_DETAY->AddRow({"( " + FF("###,###.##", allNet) + " TL )"});
    }
    LV_DETAY->Show();
}

void TFvorka3::DETAY_YAZ() {
    handheld_reports::ReportPrintout p(*this, "DET");
    if (!p.Open()) return;
    int docs = 0, printedLines = 0;
    double allMik = 0, allNet = 0;
    auto total = [&](const std::string& label, double mik, double net) {
        p.Line(handheld_print::Rule('-', 59));
        p.Line(Fmt("%-32s", label) + Num("%9s", "##,##0.00", mik) + Num("%8s", "##,###.##", 0) +
               Num("%9s", "##,##0.00", net));
    };
    ReadDocuments(AYAR, std::string(kHeaders) + " order by finktar, finirs ",
                  [&](const Document& d, std::span<const DocLine> docLines) {
        ++docs;
        allNet += d.net;
        int lines = 0;
        double mik = 0;
        for (const DocLine& l : docLines) {
            if (++printedLines == 1)
                p.Header("                           ", " C  i  N  S  i                     MiKTAR   FiYAT  NET.TUT ");
            if (++lines == 1) {
                if (docs > 1) p.Line(" ");
                p.Line("Tarih : " + d.date + "   No : " + d.number);
                p.Line(d.code + "  " + d.name);
                p.Line(handheld_print::Rule('-', 59));
            }
            const double price = l.net != 0 && l.mik != 0 ? l.net / l.mik : 0;
            p.Line(Fmt("%-32s", handheld_reports::Cut(l.name, 32)) + Num("%9s", "##,##0.00", l.mik) +
                   Num("%8s", "##,##0.00", price) + Num("%9s", "##,##0.00", l.net));
            mik += l.mik;
            allMik += l.mik;
        }
        total("Toplam ( " + std::to_string(lines) + " Satir ) : ", mik, d.net);
    });
    if (docs > 1) {
        total("GEN.TOPLAM  ( " + std::to_string(docs) + " Fat ) : ", allMik, allNet);
        p.TenBlankLines();
    }
    p.Finish();
}
