// Layout 10 (117 columns), layouts 11 and 12 (130 columns, with the balance block) and the vehicle
// waybill of layout 11, which prints the vehicle's whole stock page by page.
#include <vector>

#include "handheld/print/invoice_blocks.h"
#include "handheld/print/print_frame.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

std::string B(int n) { return std::string(n, ' '); }

void Header10(TBelge& f, PrintJob& job) {
    const std::string& m = job.M;
    const std::string date = f.Date();
    job.Line(m + Fmt("%-92s", f.HAD));
    job.Line(" ");
    job.Line(m + Fmt("%-92s", f.HADR1) + (f.HKOD.empty() ? "" : " KOD : " + f.HKOD));
    job.Line(m + Fmt("%-92s", f.HADR2));
    job.Line(m + B(99) + date);
    job.Line(m + Fmt("%-92s", f.HILCEIL));
    job.Line(m + B(99) + f.HSAAT);
    job.Line(m + B(99) + date);
    job.Line(m + B(14) + Fmt("%-38s", f.HVDA) + f.HVNO);
    for (int i = 0; i < 4; ++i) job.Line(" ");
}

void Invoice10(TBelge& f, PrintJob& job) {
    const std::string& m = job.M;
    Header10(f, job);
    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        const double price = RowPrice(f, l);
        job.Line(m + Fmt("%-12s", text::Copy(l.SKOD, 1, 13)) + " " + Fmt("%-42s", text::Copy(l.SAD, 1, 41)) +
                 Num("%6s", "######0", l.SMIK) + B(3) + Fmt("%-3s", text::Copy(l.SBIR, 1, 2)) +
                 Num("%8s", "##,##0.00", price) + B(3) + Fmt("%6s", DiscountText(f, l.SPISK)) + B(8) +
                 Num("%4s", "#0", l.SKDOR) + B(3) + Num("%10s", "##,##0.00", RowAmount(f, l)));
        AddToVatTable(f, l, used);
    }
    // Every line of layout 10 counts, the rule and the grand total too.
    static const TotalsBlock totals{.rule = {"-----------", 110},
                                   .valueWidth = 12,
                                   .gross = {" ARA TOPLAM  : ", 96},
                                   .discount = {" iSKONTO     : ", 96},
                                   .grand = {" GENEL TOPLAM : ", 96},
                                   .grossWeight = 1,
                                   .discountWeight = 1,
                                   .vat = {" MATRAH % ", 79, "", 0, "   KDV % ", "  :", "#####,##0.00", 14}};
    Totals(f, job, m, totals, f.SEKTORSW > 0);
    job.C += 2;
    job.Line(m + B(6) + f.YAZI);
}

// Only the body of layouts 11 and 12 is counted, from 5.
void Invoice11(TBelge& f, PrintJob& job) {
    const std::string& m = job.M;
    const std::string date = f.Date();
    job.Line(m + B(9) + Fmt("%-95s", f.HAD1), 0);
    job.Line(m + Fmt("%-95s", f.HAD2), 0);
    job.Line(" ", 0);
    job.Line(m + Fmt("%-95s", f.HADR1) + (f.HKOD.empty() ? "" : "Hesap Kodu : " + f.HKOD), 0);
    job.Line(m + Fmt("%-108s", f.HADR2), 0);
    job.Line(m + B(108) + date, 0);
    job.Line(m + Fmt("%-108s", f.HILCEIL), 0);
    job.Line(m + B(108) + date, 0);
    job.Line(" ", 0);
    job.Line(m + B(7) + Fmt("%-35s", f.HVDA) + Fmt("%-66s", f.HVNO) + f.HSAAT, 0);
    for (int i = 0; i < 3; ++i) job.Line(" ", 0);

    job.C = 5;
    int used = 0;
    for (int i = 1; i <= f.SATSAY(); ++i) {
        const DocumentLine& l = f.Line(i);
        const double price = RowPrice(f, l);
        job.Line(m + " " + Fmt("%-9s", text::Copy(ItemCode(l), 1, 9)) + " " +
                 Fmt("%-48s", text::Copy(l.SAD, 1, 48)) + Num("%8s", "#######0", l.SMIK) + " " +
                 Fmt("%-8s", text::Copy(l.SBIR, 1, 2)) + " " + Fmt("%6s", DiscountText(f, l.SPISK)) + B(2) +
                 Fmt("%6s", DiscountText(f, l.SISK)) + " " + Num("%14s", "##,##0.00", price) + " " +
                 Num("%10s", "##,##0.00", RowAmount(f, l)));
        AddToVatTable(f, l, used);
    }
    static const TotalsBlock totals{.rule = {" ------------", 117},
                                   .valueWidth = 12,
                                   .gross = {" ARA TOPLAM  : ", 104},
                                   .discount = {" iSKONTO     : ", 104},
                                   .grand = {" GENEL TOPLAM : ", 104},
                                   .grossWeight = 1,
                                   .discountWeight = 1,
                                   .vat = {" MATRAH % ", 85, "", 0, "     KDV % ", "  :", "#####,##0.00", 14}};
    Totals(f, job, m, totals, f.SEKTORSW > 0);
    job.C += 2;  // the rule and the grand total
    job.Line(m + B(2) + f.YAZI);
    BalanceBlock(job, f, 104);
}

}  // namespace

void handheld_print::FATURA10_YAZ(TBelge& f) {
    LayoutFrame frame;
    frame.file = "\\Vorka\\10.Txt";
    frame.topSkip = TopSkip::SkipMinusOne;
    frame.defaultTopSkip = 9;
    frame.margin = 8;
    frame.fill = Fill::UpTo;
    frame.fillCount = 66;
    PrintLayout(f, frame, [&f](PrintJob& job) { Invoice10(f, job); });
}

void handheld_print::FATURA11_YAZ(TBelge& f) {
    LayoutFrame frame;
    frame.file = "\\Vorka\\" + text::IntToStr(f.FISTIP()) + ".Txt";
    frame.topSkip = TopSkip::SkipMinusOne;
    frame.defaultTopSkip = 10;
    frame.margin = 13;
    frame.fill = Fill::UpTo;
    frame.fillCount = 59;
    frame.openingPaused = false;
    frame.topSkipPaused = false;
    PrintLayout(f, frame, [&f](PrintJob& job) { Invoice11(f, job); });
}

void handheld_print::ARAC_IRSALIYE11_YAZ(TBelge& f) {
    FillVehicleHeader(f, VehicleHeader::SecondLines);

    std::vector<RowValues> rows;
    // This waybill prints the product texts as the master database holds them, blanks and all.
    if (!StockRows(f, [](const StockRow& s) { return s.name; }, rows, false)) return;

    LayoutFrame frame;
    frame.file = "\\Vorka\\IRS" + text::IntToStr(f.FISTIP()) + ".txt";
    frame.openingByBody = true;
    frame.openingPaused = false;
    frame.topSkip = TopSkip::SkipMinusOne;
    frame.defaultTopSkip = 10;
    frame.topSkipLine = "  ";
    frame.margin = 8;
    frame.fill = Fill::UpTo;
    frame.fillCount = 51;
    frame.fillOnlyBelow = 30;
    frame.reloadHeader = true;
    const std::string m(8, ' ');
    auto carried = [&](double sum) { return m + Fmt("%56s", " NAKLi YEKUN :  ") + Num("%11s", "###,##0", sum); };
    PagedWaybill w;
    w.head = [&](PrintJob& job, bool continuation, double sum) {
        const std::string date = f.Date();
        job.Line(" ", 0);
        job.Line(m + B(9) + Fmt("%-95s", f.HAD1), 0);
        job.Line(m + Fmt("%-108s", f.HAD2), 0);
        job.Line(m + Fmt("%-108s", f.HADR1) + date, 0);
        job.Line(m + Fmt("%-108s", f.HADR2), 0);
        job.Line(m + B(108) + date, 0);
        job.Line(m + Fmt("%-108s", f.HILCEIL), 0);
        job.Line(m + B(6) + Fmt("%-35s", f.HVDA) + Fmt("%-67s", f.HVNO) + f.HSAAT, 0);
        job.Line(" ", 0);
        job.Line(" ", 0);
        if (continuation) job.Line(carried(sum), 0);
    };
    w.foot = [&](PrintJob& job, bool, double sum) {
        job.Line(m + Fmt("%71s", "---------------"), 0);
        job.Line(carried(sum), 0);
        job.Line(m + B(60), 0);
        job.Line(m + B(11) + "PLAKA : " + f.PLAKA() + "           TASIMA iRSALiYESiDiR.  ", 0);
        job.Line(m + B(11) + "SOFOR : " + EipText(f), 0);
        job.Line(m + " ", 0);
    };
    w.blanksAfterFoot = 4;
    w.rowLead = m + " ";
    w.columns = {Text(Field::Code, 9, "%-9s", 1), Text(Field::Name, 84, "%-48s"), Number(Field::Qty, "#######0", "%8s", 1),
                 Text(Field::Unit, 2, "%-8s", 1)};
    PrintLayout(f, frame, [&](PrintJob& job) { PrintPages(job, rows, w); });
}
