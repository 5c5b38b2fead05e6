// Layouts 48 (header behind 18 blanks), 52 to 54 (the seller's licence line; the date and time one line
// lower in 53, a registry line and a shorter top skip in 54) and 55 (a form of 18 body rows, no fill).
#include "handheld/print/invoice_blocks.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

// The seller's chamber and tradesmen registry numbers printed by layout 54 (38 characters).
constexpr const char* kRegistry54 = "TIC.SIC.NO: 000000  ESNAF SIC.NO: 0000";
static_assert(std::char_traits<char>::length(kRegistry54) == 38);

InvoiceLayout Layout48() {
    InvoiceLayout s;
    s.frame = InvoiceFrame("\\Vorka\\48.Txt", "\x0F\x20", true, 2, "   .");
    s.rowLead = "  ";
    s.columns = {Text(Field::Code, 13, "%-7s", 1),            Text(Field::Name, 47, "%-55s", 1),
                 Number(Field::Price, "##,##0.00", "%12s", 9), Number(Field::Qty, "######0", "%9s", 1),
                 Text(Field::Unit, 2, "%-12s", 3),             Number(Field::Amount, "##,##0.00", "%12s")};
    s.totalsMargin = "  ";
    s.totals = PlainTotals("---------------", 123, 108, 92);
    return s;
}

InvoiceLayout Layout52(int fistip) {
    InvoiceLayout s;
    s.frame = InvoiceFrame("\\Vorka\\" + text::IntToStr(fistip) + ".Txt", "\x0F   .", true, 2, "   .");
    if (fistip == 54) s.frame.topSkipCut = 2;
    s.columns = {Text(Field::Code, 13, "%-10s", 1),           Text(Field::Name, 47, "%-47s"),
                 Number(Field::Qty, "#####.#", "%7s", 1),      Text(Field::Unit, 2, "%-12s"),
                 Number(Field::Price, "##,##0.00", "%11s", 6), Text(Field::Discount1, 0, "%6s", 12),
                 Number(Field::Amount, "##,##0.00", "%10s")};
    s.rules.suffix = NameSuffix::Gtip;
    s.totals = PlainTotals("-----------", 125, 109, 93);
    return s;
}

InvoiceLayout Layout55() {
    InvoiceLayout s;
    s.frame = InvoiceFrame("\\Vorka\\55.Txt", "\x0F\x20", true, 6, "   .", 0);
    s.rowLead = "  ";
    s.columns = {Text(Field::Code, 16, "%-16s", 1),            Text(Field::Name, 57, "%-57s", 1),
                 Text(Field::Unit, 2, "%-4s"),                 Number(Field::Qty, "######0", "%7s", 6),
                 Number(Field::Price, "##,##0.00", "%11s", 2), Text(Field::Discount1, 0, "%6s", 1),
                 Number(Field::Amount, "##,##0.00", "%10s")};
    s.rules.suffix = NameSuffix::Gtip;
    s.totals = PlainTotals("-----------", 126, 110, 94, true);
    return s;
}

}  // namespace

void handheld_print::FATURA48_YAZ(TBelge& f) {
    PrintInvoice(
        f, Layout48(),
        [&](PrintJob& job) {
            const std::string b = Blanks(18), date = f.Date();
            job.Line(b + Fmt("%-81s", f.HKOD) + date);
            job.Line(b + Fmt("%-81s", f.HAD) + f.HSAAT);
            job.Line(Blanks(99) + date);
            job.Line(b + Fmt("%-81s", f.HADR1) + " ");
            job.Line(b + Fmt("%-81s", f.HADR2) + " ");
            job.Line(b + Fmt("%-81s", f.HILCEIL + "   " + f.HTEKEL) + " ");
            job.Line(b + Fmt("%-81s", f.HVDA + "  " + f.HVNO) + " ");
            for (int k = 0; k < 3; ++k) job.Line(" ");
        },
        [&](PrintJob& job) { job.Line("  " + Blanks(6) + f.YAZI, 0); });
}

void handheld_print::FATURA52_YAZ(TBelge& f) {
    const std::string license = f.RUHSATNO().size() >= 10 ? "Satici Ruhsat No : " + f.RUHSATNO() : "";
    // The date, time and date stand beside the address, district and licence lines; in 53 one line lower.
    std::array<std::string, 6> r;
    const int at = f.FISTIP() == 53 ? 3 : 2;
    r[at] = f.Date();
    r[at + 1] = f.HSAAT;
    r[at + 2] = f.Date();
    PrintInvoice(
        f, Layout52(f.FISTIP()),
        [&](PrintJob& job) {
            if (f.FISTIP() == 54) {
                job.Line(Blanks(87) + kRegistry54);
                job.Line(".");
            }
            job.Line(Blanks(97) + license);
            job.Line(Blanks(3) + Fmt("%-108s", f.HAD) + r[1]);
            job.Line(Fmt("%-115s", f.HADR1 + " " + f.HADR2) + r[2]);
            job.Line(Fmt("%-115s", f.HILCEIL) + r[3]);
            job.Line(Fmt("%-115s", f.HTEKEL) + r[4]);
            job.Line(Fmt("%-115s", "Vda - No : " + f.HVDA + " " + f.HVNO) + r[5]);
            job.Line("   .");
            job.Line("   .");
        },
        [&](PrintJob& job) { job.Line(Blanks(6) + f.YAZI, 0); });
}

void handheld_print::FATURA55_YAZ(TBelge& f) {
    InvoiceLayout layout = Layout55();
    PrintInvoice(
        f, layout,
        [&](PrintJob& job) {
            job.Line(" ");
            job.Line(Blanks(12) + Fmt("%-108s", f.HAD) + " ");
            job.Line(" .");
            job.Line(Fmt("%-115s", " " + f.HADR1) + " ");
            job.Line(Fmt("%-115s", " " + f.HADR2) + " ");
            job.Line(Fmt("%-115s", " " + f.HILCEIL) + " ");
            job.Line(Blanks(115) + f.Date());
            job.Line(Fmt("%-115s", Blanks(19) + f.HTEKEL) + f.HSAAT);
            job.Line(Fmt("%-115s", Blanks(32) + f.HVDA + " " + f.HVNO) + f.Date());
            for (int k = 0; k < 4; ++k) job.Line("  ");
        },
        [&](PrintJob& job) { job.Line(Blanks(6) + f.YAZI, 0); },
        "", [&](PrintJob& job) {
            for (int i = f.SATSAY(); i < 18; ++i) job.Line(" ", 0);
        });
}
