// Layouts 37 (109 columns), 40 (header and totals behind 8 blanks) and 42 (barcode, three discounts and
// the balance block).
#include "handheld/print/invoice_blocks.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

InvoiceLayout Base(std::string file, int topSkip) {
    InvoiceLayout s;
    s.frame = InvoiceFrame(std::move(file), "\x0F\x20", false, topSkip, "  .");
    s.rules.suffix = NameSuffix::Gtip;
    return s;
}

InvoiceLayout Layout37() {
    InvoiceLayout s = Base("\\Vorka\\37.Txt", 12);
    s.columns = {Text(Field::Code, 9, "%-9s", 1),             Text(Field::Name, 41, "%-41s"),
                 Number(Field::Qty, "######0", "%7s", 1),       Text(Field::Unit, 2, "%-6s"),
                 Number(Field::Price, "##,##0.00", "%9s", 3),   Text(Field::Discount1, 0, "%6s", 2),
                 Text(Field::Discount2, 0, "%6s", 4),           Number(Field::Vat, "#0", "%2s", 3),
                 Number(Field::Amount, "##,##0.00", "%9s")};
    s.totals = PlainTotals("-----------", 110, 95, 79);
    return s;
}

InvoiceLayout Layout40() {
    InvoiceLayout s = Base("\\Vorka\\40.Txt", 7);
    s.columns = {Text(Field::Code, 15, "%-15s"),             Text(Field::Name, 41, "%-59s"),
                 Number(Field::Qty, "######0", "%7s", 2),     Text(Field::Unit, 2, nullptr, 4),
                 Number(Field::Price, "##,##0.00", "%14s"),   Number(Field::Amount, "##,##0.00", "%15s")};
    s.totalsMargin = Blanks(8);
    s.totals = PlainTotals("-----------", 110, 96, 80);
    return s;
}

InvoiceLayout Layout42() {
    InvoiceLayout s = Base("\\Vorka\\42.Txt", 5);
    s.columns = {Text(Field::Barcode, 13, "%-13s", 1),        Text(Field::Name, 41, "%-39s"),
                 Number(Field::Qty, "######0", "%6s", 1),      Text(Field::Unit, 2, "%-6s"),
                 Number(Field::Price, "##,##0.00", "%11s", 1), Text(Field::Discount1, 0, "%6s", 1),
                 Text(Field::Discount2, 0, "%7s", 1),          Text(Field::Discount3, 0, "%7s", 1),
                 Number(Field::Vat, "#0", "%6s", 2),           Number(Field::Amount, "##,##0.00", "%10s")};
    s.totals = PlainTotals("-----------", 120, 105, 89);
    return s;
}

}  // namespace

void handheld_print::FATURA37_YAZ(TBelge& f) {
    PrintInvoice(
        f, Layout37(),
        [&](PrintJob& job) {
            const std::string date = f.Date();
            job.Line(Fmt("%-104s", f.HAD));
            job.Line(Fmt("%-87s", f.HADR1) + Fmt("%-17s", f.HODEME) + f.Number());
            job.Line(Fmt("%-104s", f.HADR2));
            job.Line(Fmt("%-104s", f.HILCEIL) + date);
            job.Line(" ");
            job.Line(Fmt("%-104s", f.HTEKEL) + date);
            job.Line("  Vda.No : " + Fmt("%-93s", f.HVDA + " " + f.HVNO));
            job.Line(Blanks(104) + f.HSAAT);
            job.Line("  .");
            job.Line("  .");
        },
        [&](PrintJob& job) { job.Line(Blanks(6) + f.YAZI, 0); });
}

void handheld_print::FATURA40_YAZ(TBelge& f) {
    const std::string m = Blanks(8);
    PrintInvoice(
        f, Layout40(),
        [&](PrintJob& job) {
            const std::string date = f.Date();
            job.Line(m + Blanks(108) + date);
            job.Line(" ");
            job.Line(m + Blanks(108) + f.HSAAT);
            job.Line(m + Fmt("%-108s", f.HAD));
            job.Line(m + Blanks(108) + date);
            job.Line(m + Fmt("%-108s", f.HADR1));
            job.Line(m + Fmt("%-108s", f.HADR2));
            job.Line(m + Fmt("%-108s", f.HILCEIL));
            job.Line(m + Blanks(95) + f.HODEME);
            job.Line(m + Blanks(4) + Fmt("%-48s", f.HVDA + " " + f.HVNO) + " " + f.HTEKEL);
            for (int k = 0; k < 3; ++k) job.Line("  .");
        },
        [&](PrintJob& job) { job.Line(m + Blanks(6) + f.YAZI, 0); });
}

void handheld_print::FATURA42_YAZ(TBelge& f) {
    PrintInvoice(
        f, Layout42(),
        [&](PrintJob& job) {
            const std::string date = f.Date();
            job.Line(Fmt("%-108s", f.HAD));
            job.Line(" ");
            job.Line(Fmt("%-108s", f.HADR1) + f.HKOD);
            job.Line(Fmt("%-108s", f.HADR2));
            job.Line(Fmt("%-108s", f.HILCEIL) + date);
            job.Line(Blanks(108) + date);
            job.Line("  Vda.No : " + Fmt("%-97s", f.HVDA + " " + f.HVNO) + f.HSAAT);
            for (int k = 0; k < 3; ++k) job.Line("  .");
        },
        [&](PrintJob& job) {
            job.Line(Blanks(6) + f.YAZI, 0);
            BalanceLines b;
            b.collection = {"     Tahsilat : ", 105};
            b.gap = " ";
            b.previous = "      Onceki : ";
            b.next = "                   Son Bakiye : ";
            b.blankLines = false;
            Balance(f, job, b);
            if (f.HSTUT1.empty() && f.HSTUT2.empty() && f.HSTUT3.empty()) return;
            job.Line(" ", 0);
            job.Line("      Son 3 Tahsilat : " + f.HSTAR1 + "  " + f.HSTUT1 + "-" + f.HSTIP1, 0);
            if (!f.HSTUT2.empty()) job.Line(Blanks(23) + f.HSTAR2 + "  " + f.HSTUT2 + "-" + f.HSTIP2, 0);
            if (!f.HSTUT3.empty()) job.Line(Blanks(23) + f.HSTAR3 + "  " + f.HSTUT3 + "-" + f.HSTIP3, 0);
        });
}
