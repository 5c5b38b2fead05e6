// Layouts with titles: 18 (column titles, two discounts, the line's total discount, the balance block),
// 27 (header shifted right, licence lines, GTIP and alcohol at the end of the rows) and 28 (121 columns,
// quantities with four decimals, the tax base in the VAT lines).
#include "handheld/print/invoice_blocks.h"
#include "handheld/print/print_frame.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

std::string B(int n) { return std::string(n, ' '); }

// Counted from 5 once the body begins; the header does not count.
void Invoice18(TBelge& f, PrintJob& job) {
    const std::string& m = job.M;
    const std::string account = f.HKOD.empty() ? "" : "Hesap Kodu : " + f.HKOD;
    const std::string taxNo = f.HTCKM.empty() ? "      Ver.No: " + f.HVNO : "      TC.Kim.No: " + f.HTCKM;
    job.Line(m + B(91) + account, 0);
    for (int i = 0; i < 5; ++i) job.Line(" ", 0);
    job.Line(m + f.HAD1 + " " + f.HAD2, 0);
    job.Line(m + Fmt("%-105s", f.HADR1 + " " + f.HADR2), 0);
    job.Line(m + Fmt("%-92s", f.HILCEIL) + "Sevk Saati : " + f.HSAAT, 0);
    job.Line(m + Fmt("%-89s", "Ver.Da: " + f.HVDA + taxNo) + "Fiili Sevk Tar: " + f.Date(), 0);
    job.Line(" ", 0);
    job.Line(" ", 0);
    job.Line(m + "KODU      C i N S i                                  MiKTAR     BiR.FiYAT   TUTAR    Kamp.% Nokta  "
                 "Top.Ind  Kdv%",
             0);

    job.C = 5;
    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        const double price = RowPrice(f, l);
        job.Line(m + Fmt("%-9s", text::Copy(ItemCode(l), 1, 9)) + " " + Fmt("%-39s", text::Copy(l.SAD, 1, 48)) +
                 Num("%7s", "#######0", l.SMIK) + " " + Fmt("%-4s", text::Copy(l.SBIR, 1, 2)) + " " +
                 Num("%9s", "##,##0.00", price) + " " + Num("%10s", "##,##0.00", RowAmount(f, l)) + " " +
                 Fmt("%6s", DiscountText(f, l.SPISK)) + B(2) + Fmt("%6s", DiscountText(f, l.SISK)) + " " +
                 Num("%8s", "##,###.##", l.SISTOP) + B(3) + Num("%2s", "##", l.SKDOR));
        AddToVatTable(f, l, used);
    }
    static const TotalsBlock totals{.rule = {" ------------", 112},
                                   .valueWidth = 12,
                                   .gross = {" ARA TOPLAM  : ", 99},
                                   .discount = {" iSKONTO     : ", 99},
                                   .grand = {" GENEL TOPLAM : ", 99},
                                   .grossWeight = 1,
                                   .discountWeight = 1,
                                   .vat = {" MATRAH % ", 80, "", 0, "     KDV % ", "  :", "#####,##0.00", 14}};
    Totals(f, job, m, totals, f.SEKTORSW > 0);
    job.C += 2;  // the rule and the grand total
    job.Line(m + B(2) + f.YAZI);
    BalanceBlock(job, f, 99);
}

// Counted from 4: the rows, 4 for the totals whatever they hold, and each VAT line.
void Invoice27(TBelge& f, PrintJob& job) {
    const std::string& h = job.M;  // the header's shift; rows and totals start at the left edge
    const std::string date = f.Date();
    job.Line(h + Fmt("%-108s", f.HAD) + date, 0);
    job.Line(h + Fmt("%-108s", f.HADR1 + " " + f.HADR2), 0);
    job.Line(h + Fmt("%-108s", f.HILCEIL) + f.HSAAT, 0);
    job.Line(h + Fmt("%-108s", f.HVDA + " " + f.HVNO), 0);
    job.Line(" ", 0);
    job.Line(h + Fmt("%-108s", f.HKOD), 0);
    job.Line(h + Fmt("%-60s", f.HTEKEL) + "Satici Ruhsat No : " + f.RUHSATNO(), 0);
    job.Line(" ", 0);
    job.Line(" ", 0);
    job.Line(B(98) + "Gtip      Alk. %", 0);

    job.C = 4;
    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        const std::string gtip = l.SALKOL != 0 ? l.SGTIP + "    " + FF("#0.00", l.SALKOL) : "";
        // The name and the GTIP text share 32 columns: a long name pushes the GTIP text out.
        const std::string name = text::Copy(l.SAD + gtip, 1, 32);
        const double price = RowPrice(f, l);
        job.Line(Fmt("%-6s", text::Copy(l.SKOD, 1, 6)) + " " + Fmt("%-32s", name) + " " +
                 Fmt("%-2s", text::Copy(l.SBIR, 1, 2)) + " " + Num("%9s", "#####,##0", l.SMIK) + B(2) +
                 Num("%9s", "##,##0.00", price) + B(3) + Num("%12s", "#####,##0.00", RowAmount(f, l)) + B(4) +
                 Fmt("%6s", DiscountText(f, l.SPISK)) + Fmt("%6s", DiscountText(f, l.SISK)) + B(2) +
                 Fmt("%-20s", gtip));
        AddToVatTable(f, l, used);
    }
    static const TotalsBlock totals{.rule = {"-------------", 79},
                                   .valueWidth = 11,
                                   .gross = {" Ara Toplam  : ", 66},
                                   .discount = {" iskonto     : ", 66},
                                   .grand = {" Genel Toplam : ", 66},
                                   .discountPattern = "###,###0.00",
                                   .vat = {" Matrah % ", 50, "", 0, "   Kdv % ", " :", "#####,##0.00", 13}};
    job.C += 4;
    Totals(f, job, "", totals, f.SEKTORSW > 0);
    job.Line(B(6) + f.YAZI, 0);

    // The balance lines of this layout print whatever the balance switches of the day's settings say.
    if (f.TAHTUT != 0) job.Line(TotalLine("     Tahsilat : ", 66, " ", "###,##0.00", 11, f.TAHTUT), 0);
    if (f.ONCBAK + f.TAHTUT != 0)
        job.Line("      Onceki : " + FF("##,##0.00", f.ONCBAK) + "     Son Bakiye : " +
                     FF("##,##0.00", f.BalanceAfterDocument()),
                 0);
}

// Counted from 11: the rows, 4 for the totals, and each VAT line.
void Invoice28(TBelge& f, PrintJob& job) {
    const std::string& m = job.M;
    const std::string date = f.Date();
    const std::string taxNo = f.HTCKM.empty() ? "    Ver.No : " + f.HVNO : "    TC.Kim.No: " + f.HTCKM;
    job.Line(m + B(90) + "FATURA TARiHi : " + date, 0);
    job.Line(m + B(90) + "  SEVK. SAATi : " + f.HSAAT, 0);
    job.Line(m + B(90) + "FiiLi SEVK TAR: " + date, 0);
    job.Line(m + B(90) + "     KAYIT NO : " + f.Number(), 0);
    job.Line(m + Fmt("%-51s", f.HAD) + "HESAP KODU : " + f.HKOD, 0);
    job.Line(" ", 0);
    job.Line(m + Fmt("%-104s", f.HADR1 + " " + f.HADR2), 0);
    job.Line(m + Fmt("%-104s", f.HILCEIL), 0);
    job.Line(m + "Ver.da: " + f.HVDA + taxNo + B(3) + f.HTEKEL, 0);
    job.Line(m + "KODU       C i N S i                                 MiKTAR  BiR.FiYAT      "
                 "TUTAR  ISK.1   ISK.2    TOP.IND  KDV %",
             0);

    job.C = 11;
    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        const char* qty = l.SMIK == 0 ? "####0.00" : "##0.0000";
        job.Line(m + Fmt("%-9s", text::Copy(l.SKOD, 1, 9)) + " " + Fmt("%-38s", text::Copy(l.SAD, 1, 38)) +
                 Num("%8s", qty, l.SMIK) + " " + Fmt("%-3s", text::Copy(l.SBIR, 1, 2)) + " " +
                 Num("%9s", "##,##0.00", l.SFIY) + " " + Num("%10s", "###,##0.00", l.STUT) + " " +
                 Num("%6s", "###.##", l.SPISK) + B(2) + Num("%6s", "###.##", l.SISK) + " " +
                 Num("%10s", "###,###.##", l.SISTOP) + B(2) + Num("%4s", "####", l.SKDOR));
        AddToVatTable(f, l, used);
    }
    // Layout 28 prints gross prices and its VAT lines whatever the sectors.
    static const TotalsBlock totals{.rule = {"---------------", 113},
                                   .valueWidth = 10,
                                   .gross = {" ARA TOPLAM  : ", 102},
                                   .discount = {" iSKONTO     : ", 102},
                                   .grand = {" GENEL TOPLAM : ", 102},
                                   .discountPattern = "###,###0.00",
                                   .vat = {" MATRAH % ", 73, "###,###.##", 10, "   KDV % ", "    :", "#####,##0.00", 12}};
    job.C += 4;
    Totals(f, job, m, totals, false);
    job.Line(B(14) + "YALNIZ = " + f.YAZI2, 0);
}

LayoutFrame TitledFrame(std::string file, int defaultTopSkip, int margin, int pageLength) {
    LayoutFrame frame;
    frame.file = std::move(file);
    frame.topSkip = defaultTopSkip > 0 ? TopSkip::SkipMinusOne : TopSkip::None;
    frame.defaultTopSkip = defaultTopSkip;
    frame.margin = margin;
    frame.fill = Fill::UpTo;
    frame.fillCount = pageLength;
    frame.openingPaused = false;
    frame.topSkipPaused = false;
    return frame;
}

}  // namespace

void handheld_print::FATURA18_YAZ(TBelge& f) {
    PrintLayout(f, TitledFrame("\\Vorka\\18.Txt", 5, 3, 59), [&f](PrintJob& job) { Invoice18(f, job); });
}

void handheld_print::FATURA27_YAZ(TBelge& f) {
    PrintLayout(f, TitledFrame("\\Vorka\\27.Txt", 6, 18, 51), [&f](PrintJob& job) { Invoice27(f, job); });
}

void handheld_print::FATURA28_YAZ(TBelge& f) {
    PrintLayout(f, TitledFrame("\\Vorka\\28.txt", 0, 8, 20), [&f](PrintJob& job) { Invoice28(f, job); });
}
