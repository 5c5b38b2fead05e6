// Layouts 30 (pre-printed form, 124 columns), 31 (one firm's form, 132 columns behind a margin, written
// without pauses) and 35 (invoice and waybill with the GTIP and alcohol of each item, read before it
// prints). All three count from 4: the rows, 4 for the totals, each VAT line and, in 35, the discount and
// subtotal pair.
#include <string>
#include <vector>

#include "common/sqlite/sqlite_database.h"
#include "handheld/print/invoice_blocks.h"
#include "handheld/print/print_frame.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

std::string B(int n) { return std::string(n, ' '); }

const TotalsBlock kTotals30{.rule = {"================", 124},
                          .valueWidth = 10,
                          .gross = {" Ara Toplam  : ", 112},
                          .discount = {" iskonto     : ", 112},
                          .grand = {" Genel Toplam : ", 112},
                          .discountPattern = "###,###0.00",
                          .vat = {" Matrah % ", 96, "", 0, "   Kdv % ", " :", "#####,##0.00", 12}};

void Invoice30(TBelge& f, PrintJob& job) {
    const std::string h = job.M + B(18);
    const std::string date = f.Date();
    job.Line(h + f.HKOD, 0);
    job.Line(h + f.HAD1, 0);
    job.Line(h + Fmt("%-99s", f.HADR1 + " " + f.HADR2) + date, 0);
    job.Line(h + Fmt("%-99s", f.HILCEIL) + f.HSAAT, 0);
    job.Line(h + B(99) + date, 0);
    job.Line(h + Fmt("%-99s", f.HVDA + " " + f.HVNO), 0);
    job.Line(h + f.HTEKEL, 0);
    for (int i = 0; i < 3; ++i) job.Line(" ", 0);

    job.C = 4;
    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        const std::string discount = l.SPISK != 0 ? "% " + FF("###.##", l.SPISK) + " isk" : "";
        job.Line(" " + Fmt("%9s", text::Copy(l.SKOD, 1, 9)) + B(3) + Fmt("%-47s", text::Copy(l.SAD, 1, 47)) +
                 B(4) + Num("%9s", "##,##0.00", l.SFIY) + B(13) + Num("%7s", "###0.00", l.SMIK) + " " +
                 Fmt("%-2s", text::Copy(l.SBIR, 1, 2)) + B(6) + Fmt("%12s", discount) +
                 Num("%10s", "##,##0.00", l.STUT));
        AddToVatTable(f, l, used);
    }
    job.C += 4;
    Totals(f, job, " ", kTotals30, false);
    job.Line(" ", 0);
    job.Line(B(11) + f.YAZI, 0);
}

// The seller's licence number in its fixed 12 columns: two blanks, 9 characters, one blank.
std::string Licence12(const TBelge& f) { return "  " + Fmt("%-9s", text::Copy(f.RUHSATNO(), 1, 9)) + " "; }

void Invoice31(TBelge& f, PrintJob& job) {
    const std::string& m = job.M;
    auto line = [&](const std::string& s, int weight = 0) { job.Line(s, weight); };
    line(m + B(64) + "Satici Ruhsat No " + B(24) + f.Date());
    line(m + B(12) + Fmt("%-51s", f.HAD) + Licence12(f) + B(30) + f.Number());
    line(m + Fmt("%-104s", f.HADR1 + " " + f.HADR2) + f.HKOD);
    line(m + Fmt("%-104s", f.HILCEIL) + text::Copy(f.HKOD, 1, 2));
    line(m + B(104) + f.HSAAT);
    line(m + B(20) + f.HVDA + " " + f.HVNO + "       Tekel No: " + f.HTEKEL);
    line(" ");
    line(" ");

    job.C = 4;
    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        line(m + Fmt("%9s", text::Copy(l.SKOD, 1, 9)) + B(3) + Fmt("%-47s", text::Copy(l.SAD, 1, 47)) + B(3) +
                 Fmt("%-2s", text::Copy(l.SBIR, 1, 2)) + B(5) + Num("%7s", "###0.00", l.SMIK) + B(6) +
                 Num("%7s", "###.##", l.SPISK) + B(9) + Num("%9s", "##,##0.00", l.SFIY) + B(6) +
                 Num("%10s", "##,##0.00", l.STUT) + " ",
             1);
        AddToVatTable(f, l, used);
    }
    job.C += 4;
    Totals(f, job, m, kTotals30, false);
    line(" ");
    line(B(14) + "YALNIZ : " + f.YAZI2);
}

// The tariff code and alcohol percentage of each line, as GTIP_OKU reads them.
struct Tariff {
    std::string gtip;
    double alcohol = 0;
};

void Invoice35(TBelge& f, PrintJob& job, const std::vector<Tariff>& tariffs) {
    const std::string& m = job.M;
    const std::string date = f.Date();
    const std::string title = f.AEFAT == "1" ? "                   (  BILGI  FISI  ) " : "";
    job.Line(m + B(6) + Fmt("%-77s", f.HKOD), 0);
    job.Line(m + B(6) + f.HAD + title, 0);
    job.Line("  ", 0);
    job.Line(m + Fmt("%-77s", f.HADR1), 0);
    job.Line(m + Fmt("%-114s", f.HADR2) + date, 0);
    job.Line(m + Fmt("%-114s", f.HILCEIL) + date, 0);
    job.Line(m + Fmt("%-114s", f.HTEKEL) + date, 0);
    job.Line(m + B(6) + Fmt("%-25s", f.HVDA) + Fmt("%-83s", f.HVNO) + f.HSAAT, 0);
    job.Line(m + B(100) + "iRSALiYE No : " + f.AYAR.IRSNO, 0);
    job.Line("  ", 0);
    job.Line("  ", 0);

    job.C = 4;
    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        const Tariff& t = tariffs[i - 1];
        const std::string alcohol = t.alcohol != 0 ? FF("##.##", t.alcohol) : "";
        const double price = RowPrice(f, l);
        job.Line(m + Fmt("%-7s", text::Copy(l.SKOD, 1, 4)) + " " + Fmt("%-12s", t.gtip) + Fmt("%-6s", alcohol) +
                 " " + Fmt("%-45s", text::Copy(l.SAD, 1, 41)) + " " + Fmt("%-2s", text::Copy(l.SBIR, 1, 2)) +
                 B(2) + Num("%7s", "######0", l.SMIK) + B(4) + Num("%9s", "##,##0.00", price) + B(4) +
                 Fmt("%6s", DiscountText(f, l.SPISK)) + " " + Fmt("%6s", DiscountText(f, l.SISK)) + B(5) +
                 Num("%9s", "##,##0.00", RowAmount(f, l)));
        AddToVatTable(f, l, used);
    }
    static const TotalsBlock totals{.rule = {"----------------", 128},
                                   .valueWidth = 13,
                                   .gross = {" BRUT TOPLAM  : ", 114},
                                   .discount = {" iSKONTO      : ", 114},
                                   .subtotal = {" ARA TOPLAM   : ", 114},
                                   .grand = {" GENEL TOPLAM  : ", 114},
                                   .discountWeight = 1,
                                   .subtotalWeight = 1,
                                   .vat = {" MATRAH % ", 86, "####,##0.00", 12, "    Kdv % ", " :", "####,##0.00", 14}};
    job.C += 4;
    Totals(f, job, m, totals, f.SEKTORSW > 0);
    job.Line(m + B(6) + f.YAZI, 0);
}

LayoutFrame Frame30(std::string file, int defaultTopSkip, int margin, int pageLength) {
    LayoutFrame frame;
    frame.file = std::move(file);
    frame.opening = "\x11\x0F\x20";
    frame.topSkip = TopSkip::SkipMinusOne;
    frame.defaultTopSkip = defaultTopSkip;
    frame.margin = margin;
    frame.fill = Fill::UpTo;
    frame.fillCount = pageLength;
    frame.closing = "\x13";
    frame.closingPaused = false;
    return frame;
}

}  // namespace

void handheld_print::FATURA30_YAZ(TBelge& f) {
    PrintLayout(f, Frame30("\\Vorka\\30.txt", 10, 3, 51), [&f](PrintJob& job) { Invoice30(f, job); });
}

void handheld_print::FATURA31_YAZ(TBelge& f) {
    LayoutFrame frame = Frame30("\\Vorka\\31.txt", 5, 8, 20);
    // Only the fill lines of layout 31 are paced.
    frame.openingPaused = false;
    frame.topSkipPaused = false;
    frame.bodyPaused = false;
    PrintLayout(f, frame, [&f](PrintJob& job) { Invoice31(f, job); });
}

void handheld_print::FATURA35_YAZ(TBelge& f) {
    LayoutFrame frame;
    frame.file = "\\Vorka\\35.txt";
    frame.openingPaused = false;
    frame.topSkip = TopSkip::SkipMinusOne;
    frame.defaultTopSkip = 13;
    frame.margin = 3;
    frame.fill = Fill::UpTo;
    frame.fillCount = 51;
    // Every line's tariff code is read before the output opens: a database fault on the way left half an
    // invoice on paper and the print not marked as failed.
    std::vector<Tariff> tariffs;
    if (!ReadBeforePrint(f, [&] {
            TSqliteDatabase db(f.AYAR.epdb);
            for (int i = 1; i <= f.SATSAY(); ++i) {
                f.UKOD = f.Line(i).SKOD;
                GTIP_OKU(f, db);
                tariffs.push_back({f.UGTIP, f.UALKOL});
            }
        }))
        return;
    PrintLayout(f, frame, [&](PrintJob& job) { Invoice35(f, job, tariffs); });
}
