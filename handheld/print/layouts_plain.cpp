// The plain layouts: the 59-column receipts 2 and 3 (3 with the balance), the narrow receipt 4 and the
// pre-printed 66-line page 29.
#include "handheld/print/print_frame.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

const char* const kColumns59 = "   C  i  N  S  i                    MiKTAR  FiYAT    TUTAR ";

// Rows 11 onward take a second pause: the printer falls behind on long documents.
void RowPause(PrintJob& job, int i) {
    if (i >= 11) job.Pause();
}

void Receipt59(TBelge& f, PrintJob& job) {
    job.Line(Rule('-', 59));
    job.Line("  Tarih : " + f.Date() + "                   Fis. No :  " + f.Number());
    job.Line(" ");
    job.Line("  " + Fmt("%-35s", f.HKOD + " " + f.HAD) + " ");
    if (!f.HADR1.empty()) job.Line("  " + Fmt("%-35s", f.HADR1) + " ");
    if (!f.HADR2.empty()) job.Line("  " + Fmt("%-35s", f.HADR2) + " ");
    job.Line("  " + Fmt("%-35s", f.HILCEIL));
    if (!f.HTEL.empty()) job.LineNoPause("  Tel : " + Fmt("%-30s", f.HTEL) + " ");
    job.Line(Rule('-', 59));
    job.Line(kColumns59);
    job.Line(Rule('=', 59));

    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        job.Line("  " + Fmt("%-32s", text::Copy(l.SAD, 1, 25)) + " " + Num("%7s", "####.##", l.SMIK) +
                 Num("%7s", "####.##", l.SFIY) + Num("%10s", "##,###.##", l.STUT));
        RowPause(job, i);
        AddToVatTable(f, l, used);
    }

    job.Line(Rule('-', 59));
    const std::string b22(22, ' ');
    if (f.TISKTOP == 0) {
        job.Line(Fmt("%-27s", " T O P L A M  : ") + std::string(8, ' ') + Num("%7s", "####.##", f.TMIKTOP) +
                 std::string(7, ' ') + Num("%10s", "###,##0.00", f.TNET));
    } else {
        job.Line(Fmt("%-27s", "ARA TOPLAM    : ") + std::string(8, ' ') + Num("%7s", "####.##", f.TMIKTOP) +
                 std::string(7, ' ') + Num("%10s", "###,##0.00", f.TMAT));
        job.Line(Fmt("%-27s", " iSKONTO      : ") + b22 + Num("%10s", "###,##0.00", f.TISKTOP));
        job.Line(Fmt("%-27s", " GEN.TOPLAM   : ") + b22 + Num("%10s", "###,##0.00", f.TNET));
    }

    if (f.FISTIP() == 3) {
        if (f.TAHTUT != 0) {
            job.Line(" ");
            job.Line(Fmt("%-27s", "     TAHSiLAT : ") + b22 + Num("%10s", "###,##0.00", f.TAHTUT));
        }
        if (f.ONCBAK + f.TAHTUT != 0) {
            if (f.TAHTUT == 0) job.Line(" ");
            job.Line(Fmt("%-27s", "ONCEKi BAKiYE : ") + b22 + Num("%10s", "###,##0.00", f.ONCBAK));
            job.Line(Fmt("%-27s", "   SON BAKiYE : ") + b22 +
                     Num("%10s", "###,##0.00", f.BalanceAfterDocument()));
        }
    }
}

void Receipt26(TBelge& f, PrintJob& job) {
    const std::string x = "\x12";
    job.Line(x + Rule('-', 26));
    job.Line(x + f.Date() + "   No: " + f.Number());
    job.Line(" ");
    job.Line(x + Fmt("%-35s", f.HKOD + " " + f.HAD));
    if (!f.HADR1.empty()) job.Line(x + Fmt("%-35s", f.HADR1));
    if (!f.HADR2.empty()) job.Line(x + Fmt("%-35s", f.HADR2));
    job.Line(x + Fmt("%-25s", f.HILCEIL));
    if (!f.HTEL.empty()) job.LineNoPause(x + "Tel : " + Fmt("%-30s", f.HTEL));
    job.Line(x + Rule('-', 26));
    job.Line(x + "CiNSi" + std::string(8, ' ') + "Mik Fiy TUTAR");
    job.Line(x + Rule('=', 26));

    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        job.Line(x + Fmt("%-10s", text::Copy(l.SAD, 1, 25)) + Num("%6s", "###.#", l.SMIK) +
                 Num("%6s", "###.##", l.SFIY) + Num("%7s", "####.##", l.STUT));
        RowPause(job, i);
        AddToVatTable(f, l, used);
    }

    job.Line(x + Rule('-', 26));
    job.Line(x + Fmt("%-9s", "Toplam :") + Num("%7s", "####.##", f.TMIKTOP) + "  " +
             Num("%10s", "###,###.##", f.TNET));
}

void Page29(TBelge& f, PrintJob& job) {
    const std::string b47(47, ' ');
    job.Line(b47 + f.Date());
    job.Line(b47 + f.HSAAT);
    job.Line(b47 + f.Date());
    job.Line(" ");
    job.Line(" ");
    job.Line(std::string(9, ' ') + Fmt("%-40s", f.HKOD + " " + f.HAD));
    job.Line("  " + Fmt("%-35s", f.HADR1));
    job.Line("  " + Fmt("%-35s", f.HADR2));
    job.Line("  " + Fmt("%-35s", f.HILCEIL));
    job.Line(std::string(18, ' ') + f.HVDA + " " + f.HVNO);
    job.Line(" ");
    job.Line(" ");
    job.Line(Rule('-', 59));
    job.Line(kColumns59);
    job.Line(Rule('=', 59));

    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        job.Line(text::Copy(ItemCode(l), 1, 7) + " " + Fmt("%-24s", text::Copy(l.SAD, 1, 24)) +
                 Num("%7s", "####.##", l.SMIK) + " " + text::Copy(l.SBIR, 1, 2) +
                 Num("%8s", "#####.##", l.SFIY) + Num("%10s", "##,###.##", l.STUT));
        RowPause(job, i);
        AddToVatTable(f, l, used);
    }

    job.Line(" ");
    job.Line(" ");
    job.Line(Fmt("%48s", " ARA TOPLAM  : ") + " " + Num("%10s", "###,##0.00", f.TTUT));
    if (f.TISKTOP != 0) job.Line(Fmt("%48s", " iSKONTO     : ") + " " + Num("%10s", "###,##0.00", f.TISKTOP));
    for (int k = 1; k <= 3; ++k) {
        if (f.KDVTUT[k] == 0) continue;
        job.Line(Fmt("%25s", "MATRAH %") + Num("%2s", "##", f.KDVORAN[k]) + Num("%9s", "##,###.##", f.KDVMAT[k]) +
                 "  Kdv %" + Num("%2s", "##", f.KDVORAN[k]) + " :  " + Num("%10s", "###,##0.00", f.KDVTUT[k]));
    }
    job.Line(" ");
    job.Line(Fmt("%48s", " GENEL TOPLAM : ") + " " + Num("%10s", "###,##0.00", f.TNET));
    job.Line(f.YAZI2);

    const bool balance = BalanceSwitch(f);
    if (balance && f.TAHTUT != 0) {
        job.Line(" ");
        job.Line("     TAHSiLAT : " + Num("%9s", "###,###.##", f.TAHTUT));
    }
    if (balance && f.ONCBAK + f.TAHTUT != 0) {
        if (f.TAHTUT == 0) job.Line(" ");
        job.Line("ONCEKi BAKiYE : " + Num("%9s", "###,###.##", f.ONCBAK));
        job.Line("SON    BAKiYE : " + Num("%9s", "###,###.##", f.BalanceAfterDocument()));
    }
    const std::string eip = EipText(f);
    if (!eip.empty() && eip != ".") {
        job.Line(" ");
        job.Line(eip);
    }
    job.Line("( " + text::IntToStr(job.C + 1) + " Ln )");
}

}  // namespace

void handheld_print::PrintPlainLayout(TBelge& f) {
    LayoutFrame frame;
    frame.file = "\\Vorka\\" + text::IntToStr(f.FISTIP()) + ".txt";
    if (f.FISTIP() == 29) {
        frame.topSkip = TopSkip::SkipAll;
        frame.defaultTopSkip = 5;
        frame.fill = Fill::Page66;
        frame.fillLine = "";
        frame.lastFillLine = "==>>";
        PrintLayout(f, frame, [&f](PrintJob& job) { Page29(f, job); });
        return;
    }
    frame.fill = Fill::FixedLines;
    frame.fillCount = 7;
    frame.fillLine = "";
    if (f.FISTIP() == 4) {
        frame.opening = "\x12\x20";
        PrintLayout(f, frame, [&f](PrintJob& job) { Receipt26(f, job); });
    } else {
        PrintLayout(f, frame, [&f](PrintJob& job) { Receipt59(f, job); });
    }
}
