// The receipt of layouts 1 and 12, which also prints every return slip, and the short receipt. Both fill
// to pages of 33 lines.
#include "handheld/print/print_frame.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

LayoutFrame ThirdsFrame(std::string file, std::string opening, int margin) {
    LayoutFrame frame;
    frame.file = std::move(file);
    frame.opening = std::move(opening);
    frame.margin = margin;
    frame.fill = Fill::Thirds;
    return frame;
}

std::string Code6(const DocumentLine& l) { return text::Copy(ItemCode(l), 1, 6); }

void Receipt62(TBelge& f, PrintJob& job) {
    const std::string& M = job.M;
    if (f.KindLetter() == "A") job.Line(M + "       i A D E      F i S i");
    job.Line(M + Rule('-', 62));
    job.Line(M + Fmt("%-40s", f.HKOD + " " + f.HAD) + "    TARiH : " + f.Date());
    job.Line(M + Fmt("%-40s", f.HADR1) + "    FisNO : " + f.Number());
    job.Line(M + Fmt("%-40s", f.HADR2) + " ");
    job.Line(M + Fmt("%-40s", f.HILCEIL) + "    Odeme : ");
    if (!f.HTEL.empty()) job.Line(M + "Tel : " + Fmt("%-30s", f.HTEL) + " ");
    job.Line(M + Rule('-', 62));
    job.Line(M + "KOD     C i N S i                  MiKTAR   FiYAT  iSK  TUTAR");
    job.Line(M + Rule('-', 62));

    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        job.Line(M + Fmt("%-7s", Code6(l)) + " " + Fmt("%-26s", text::Copy(l.SAD, 1, 25)) + " " +
                 Num("%7s", "####.##", l.SMIK) + Num("%7s", "####.##", l.SFIY) +
                 Num("%4s", "##.#", l.SPISK) + Num("%9s", "##,##0.00", l.STUT));
        AddToVatTable(f, l, used);
    }

    // The total quantity shows on the first total line only; the lines after it leave the column blank.
    double q = f.TMIKTOP;
    job.Line(M + Rule('-', 62));
    const std::string b10(10, ' ');
    if (f.TISKTOP != 0) {
        job.Line(M + Fmt("%-35s", " TOPLAM ..... : ") + Num("%7s", "####.##", q) + b10 +
                 Num("%10s", "###,##0.00", f.TTUT));
        q = 0;
        job.Line(M + Fmt("%-35s", " iSKONTO .... : ") + std::string(7, ' ') + b10 +
                 Num("%10s", "###,##0.00", f.TISKTOP));
    }
    job.Line(M + Fmt("%-35s", " GENEL TOPLAM : ") + Num("%7s", "####.##", q) + b10 +
             Num("%10s", "###,##0.00", f.TNET));

    if (!BalanceSwitch(f)) return;
    if (f.TAHTUT != 0) {
        job.Line(" ");
        job.Line(M + Fmt("%-45s", " TAHSiLAT     : ") + std::string(7, ' ') + Num("%10s", "###,##0.00", f.TAHTUT));
    }
    if (f.ONCBAK + f.TAHTUT != 0) {
        if (f.TAHTUT == 0) job.Line(" ");
        job.Line(M + " ONCEKi       : " + Num("%10s", "##,##0.00", f.ONCBAK) + "             SON BAKiYE : " +
                 Num("%10s", "##,##0.00", f.BalanceAfterDocument()) + " ");
    }
}

void ShortReceipt(TBelge& f, PrintJob& job) {
    const std::string& M = job.M;
    job.Line(M + Rule('-', 77));
    job.Line(M + Fmt("%-55s", f.HKOD + " " + f.HAD) + "    Tarih : " + f.Date());
    job.Line(M + Fmt("%-55s", f.HADR1) + "    FisNo : " + f.Number());
    job.Line(M + Fmt("%-55s", f.HADR2) + " ");
    job.Line(M + Fmt("%-55s", f.HILCEIL) + " ");
    if (!f.HTEL.empty()) job.Line(M + "Tel : " + Fmt("%-30s", f.HTEL) + " ");
    job.Line(M + Rule('-', 77));
    job.Line(M + "No  KOD     C i N S i                                MiKTAR   FiYAT    TUTAR");
    job.Line(M + Rule('-', 77));

    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        job.Line(M + Num("%2s", "##", i) + " " + Fmt("%-7s", Code6(l)) + " " +
                 Fmt("%-37s", text::Copy(l.SAD, 1, 25)) + " " + Num("%7s", "####.##", l.SMIK) + " " +
                 text::Copy(l.SBIR, 1, 2) + " " + Num("%7s", "####.##", l.SFIY) +
                 Num("%10s", "##,##0.00", l.STUT));
        AddToVatTable(f, l, used);
    }

    job.Line(M + Rule('-', 77));
    job.Line(M + Fmt("%-45s", " TOPLAM ..: ") + std::string(4, ' ') + Num("%7s", "####.##", f.TMIKTOP) +
             std::string(11, ' ') + Num("%10s", "###,##0.00", f.TNET));

    if (!BalanceSwitch(f)) return;
    if (f.TAHTUT != 0)
        job.Line(M + Fmt("%-45s", " TAHSiLAT : ") + std::string(22, ' ') + Num("%10s", "###,##0.00", f.TAHTUT));
    if (f.ONCBAK + f.TAHTUT != 0)
        job.Line(M + " ONCEKi ..: " + Num("%10s", "##,##0.00", f.ONCBAK) +
                 "                               SON BAKiYE :  " +
                 Num("%10s", "##,##0.00", f.BalanceAfterDocument()));
}

}  // namespace

void handheld_print::PrintSlipLayout(TBelge& f) {
    const LayoutFrame frame = ThirdsFrame("\\Vorka\\1.txt", "\x0F\x20", f.FISTIP() == 12 ? 5 : 0);
    PrintLayout(f, frame, [&f](PrintJob& job) { Receipt62(f, job); });
}

void handheld_print::PrintShortReceipt(TBelge& f) {
    const LayoutFrame frame = ThirdsFrame("\\Vorka\\FIS11.txt", "\x12\x20", f.FISTIP() == 11 ? 2 : 0);
    PrintLayout(f, frame, [&f](PrintJob& job) { ShortReceipt(f, job); });
}
