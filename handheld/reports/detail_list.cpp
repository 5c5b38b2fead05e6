// The detail list: every sales document of the day with its lines and totals.
#include <functional>
#include <memory>
#include <string>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/print_frame.h"
#include "handheld/print/terminal_format.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"
#include "platform/text/strings.h"

using handheld_print::FF;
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

// The lines of one document, read on a database object of their own, opened and freed for it.
void ReadLines(const TFvorka3& f, const Document& d, const std::function<void(const DocLine&)>& each) {
    auto db = handheld_reports::OpenMaster();
    // The number comes from the file; as a number literal it cannot change the statement.
    TSqliteQueryResults q(*db, " select s.mhes1, fmik, ffiy, ftut, fnet from fhar left join hstok s on fstkref = "
                               "s.mref  where firsno=" +
                                   SqlNumber(ReadAmount(d.number)) + " and fmuskod=" + SqlQuote(d.code) +
                                   " and fefat<60  order by fsira ");
    for (; !q.Eof(); q.Next())
        each({q.FieldAsText(0), ReadAmount(q.FieldAsText(1)), ReadAmount(q.FieldAsText(2)),
              ReadAmount(q.FieldAsText(3)), ReadAmount(q.FieldAsText(4))});
}

// Every header of the query, read as the list reads it.
void ReadDocuments(const TFvorka3& f, const std::string& sql, const std::function<void(const Document&)>& each) {
    auto db = handheld_reports::OpenMaster();
    TSqliteQueryResults q(*db, sql);
    for (; !q.Eof(); q.Next()) {
        Document d;
        d.code = text::Trim(q.FieldAsText(3));
        d.name = text::Trim(q.FieldAsText(0));
        d.date = text::Trim(q.FieldAsText(7));
        d.number = q.FieldAsText(1);
        if (d.number.empty()) d.number = "0";
        d.net = ReadAmount(q.FieldAsText(2));
        each(d);
    }
}

}  // namespace

void TFvorka3::DETAY_LISTESI(const std::string& filtre) {
    LV_DETAY->Clear();
    int docs = 0;
    double allMik = 0, allNet = 0;
    const std::string sql = kHeaders + handheld_reports::LikeFilter("finmusad", filtre) + " order by finktar, finirs ";
    ReadDocuments(*this, sql, [&](const Document& d) {
        ++docs;
        allNet += d.net;
        int lines = 0;
        double mik = 0;
        ReadLines(*this, d, [&](const DocLine& l) {
            if (++lines == 1) {
                if (docs > 1) LV_DETAY->AddRow({"", "", "", ""});
                LV_DETAY->AddRow({text::Copy(d.date, 1, 6) + text::Copy(d.date, 9, 2) + "-" + d.number});
                LV_DETAY->AddRow({d.name});
            }
            LV_DETAY->AddRow({l.name, FF("###.##", l.mik), FF("###.##", l.fiy), FF("###.##", l.tut)});
            mik += l.mik;
            allMik += l.mik;
        });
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
    ReadDocuments(*this, std::string(kHeaders) + " order by finktar, finirs ", [&](const Document& d) {
        ++docs;
        allNet += d.net;
        int lines = 0;
        double mik = 0;
        ReadLines(*this, d, [&](const DocLine& l) {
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
        });
        total("Toplam ( " + std::to_string(lines) + " Satir ) : ", mik, d.net);
    });
    if (docs > 1) {
        total("GEN.TOPLAM  ( " + std::to_string(docs) + " Fat ) : ", allMik, allNet);
        p.TenBlankLines();
    }
    p.Finish();
}
