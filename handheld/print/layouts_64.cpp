// Layout 64 (numbered rows, a short page of 15 counted lines), its vehicle waybill (the vehicle's stock in
// numbered rows), and the vehicle and customer waybills of layout 62 (pages of 30 rows with the
// carried-forward quantity).
#include "handheld/print/invoice_blocks.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

std::string Discount0(double d) { return FF("##0.0", d); }

InvoiceLayout Layout64() {
    InvoiceLayout s;
    s.frame = InvoiceFrame("\\Vorka\\64.Txt", "\x0F   .", true, 6, "   .", 15);
    s.rowLead = Blanks(10);
    s.columns = {Number(Field::No, "##", "%-3s", 1),          Text(Field::Code, 13, "%-8s", 3),
                 Text(Field::Name, 47, "%-37s"),               Number(Field::Price, "####0.00", "%8s", 4),
                 Text(Field::Unit, 2, "%-6s", 1),              Number(Field::Qty, "####0.0", "%8s", 6),
                 Text(Field::Discount1, 0, "%5s", 1),          Text(Field::Discount2, 0, "%5s", 4),
                 Number(Field::Amount, "##,##0.00", "%12s")};
    s.rules.discount = Discount0;
    s.startCount = 0;
    s.totals = PlainTotals("---------------", 123, 108, 92);
    s.totals.discountWeight = 1;
    return s;
}

// The dotted name column of the layout-62 waybills: the name, two blanks and dots to 54 characters.
std::string Dotted(const std::string& name) { return text::Copy(name + "  " + std::string(54, '.'), 1, 54); }

}  // namespace

void handheld_print::FATURA64_YAZ(TBelge& f) {
    const std::string b11 = Blanks(11), b16 = Blanks(16);
    PrintInvoice(
        f, Layout64(),
        [&](PrintJob& job) {
            const std::string tc = f.HTCKM.empty() ? "" : "  T.C.No: " + f.HTCKM;
            job.Line(b16 + Fmt("%-92s", f.HKOD) + " ");
            job.Line(b16 + Fmt("%-92s", f.HAD) + f.Date());
            job.Line(b11 + Fmt("%-97s", f.HADR1 + " " + f.HADR2) + f.Date());
            job.Line(b11 + Fmt("%-97s", f.HILCEIL) + f.HSAAT);
            job.Line(b11 + Fmt("%-97s", " Vergi Dai.No: " + f.HVDA + "  " + f.HVNO + tc) + " ");
            job.Line(" ");
            job.Line(" ");
        },
        [&](PrintJob& job) { job.Line(b11 + f.YAZI, 0); });
}

void handheld_print::ARAC_IRSALIYE64_YAZ(TBelge& f) {
    // The dispatch comes here only for a document without lines, so the rows are the vehicle's stock, as
    // on the other vehicle waybills: listing the document's lines printed a waybill of a loaded vehicle
    // that listed nothing.
    std::vector<RowValues> rows;
    if (!StockRows(f, [](const StockRow& s) { return s.name; }, rows)) return;

    LayoutFrame frame = InvoiceFrame("\\Vorka\\IRS64.Txt", "\x0F\x20", true, 5, " ", 15);
    // A quantity with the digits it has, up to the two decimals the office keeps quantities with (7.25, 7,
    // 7.5), and the unit whole: one decimal printed 7.25 in stock as 7.3, and two letters of the unit are
    // no unit. A quantity wider than its 11 columns is printed whole, pushing the unit to the right.
    const Column columns[] = {Number(Field::No, "##", "%-3s", 2), Text(Field::Code, 20, "%-20s", 1),
                              Text(Field::Name, 68, "%-68s", 1), Number(Field::Qty, "#########0.##", "%11s", 1),
                              Text(Field::Unit, 0, "%-6s")};
    PrintLayout(f, frame, [&](PrintJob& job) {
        const std::string b11 = Blanks(11), b16 = Blanks(16), date = f.Date();
        const std::string tc = f.HTCKM.empty() ? "" : "  T.C.No : " + f.HTCKM;
        job.Line(Blanks(118) + date);
        job.Line(b16 + Fmt("%-102s", f.HKOD) + date);
        job.Line(b16 + Fmt("%-102s", f.HAD) + " ");
        job.Line(b11 + Fmt("%-107s", f.HADR1 + " " + f.HADR2) + " ");
        job.Line(b11 + Fmt("%-107s", f.HILCEIL) + " ");
        job.Line(b11 + Fmt("%-107s", Blanks(15) + f.HVDA + "  " + f.HVNO + tc) + " ");
        for (int k = 0; k < 4; ++k) job.Line("   .");
        job.C = 0;
        for (const RowValues& r : rows) job.Line(RowLine(b11, columns, r));
        job.C += 4;
        job.Line(Fmt("%104s", "----------------------"), 0);
    });
}

void handheld_print::IRSALIYE62_YAZ(TBelge& f) {
    const bool vehicle = f.IRSTIP == 1;
    std::vector<RowValues> rows;
    if (vehicle) {
        if (!StockRows(f, [](const StockRow& s) { return Dotted(s.name); }, rows)) return;
    } else {
        for (int i = 1; i <= f.SATSAY(); ++i) {
            const DocumentLine& l = f.Line(i);
            RowValues r;
            r.code = l.SKOD;
            r.name = Dotted(l.SAD);
            r.unit = l.SBIR;
            r.qty = l.SMIK;
            rows.push_back(r);
        }
    }

    LayoutFrame frame = InvoiceFrame("\\Vorka\\IRS62.txt", vehicle ? "\x12\x1B\x45\x20" : "\x12\x47\x20", false, 12, "  ");
    frame.openingByBody = true;
    frame.fillOnlyBelow = 30;
    frame.reloadHeader = true;
    const std::string m = "  ";
    auto total = [&](const std::string& label, double v) {
        return m + Fmt("%63s", label) + Num("%9s", "###,##0", v);
    };
    PagedWaybill w;
    w.head = [&](PrintJob& job, bool continuation, double sum) {
        const std::string date = f.Date();
        job.Line(m + Blanks(7) + Fmt("%-95s", f.HAD), 0);
        job.Line(m + Fmt("%-63s", f.HAD2) + date, 0);
        job.Line(m + Fmt("%-63s", f.HADR1) + f.HSAAT, 0);
        job.Line(m + Fmt("%-15s", f.HADR2) + " " + Fmt("%-39s", f.HILCEIL) + (vehicle ? "" : Blanks(8)) + date, 0);
        job.Line(m + "Ver.Da-No : " + Fmt("%-16s", f.HVDA) + Fmt("%-37s", f.HVNO), 0);
        for (int k = 0; k < 4; ++k) job.Line(" ", 0);
        if (continuation) job.Line(total(" NAKLi YEKUN : ", sum), 0);
    };
    w.foot = [&](PrintJob& job, bool final, double sum) {
        job.Line(m + Fmt("%76s", "-------------"), 0);
        job.Line(total(final ? "TOPLAM PARCA : " : " NAKLi YEKUN : ", sum), 0);
        job.Line(m + (vehicle ? Fmt("%55s", "  TASIMA iRSALiYESiDiR.  ") : Blanks(55)), 0);
        job.Line(m + Blanks(7) + "PLAKA : " + f.PLAKA(), 0);
        job.Line(m + Blanks(7) + "SOFOR : " + EipText(f), 0);
        job.Line(final ? " " : m + " ", 0);
    };
    w.blanksAfterFoot = 5;
    w.columns = {Text(Field::Code, 10, "%-8s"), Text(Field::Name, 54, "%-54s"), Number(Field::Qty, "#####0", "%6s", 1),
                 Text(Field::Unit, 2, "%-6s")};
    PrintLayout(f, frame, [&](PrintJob& job) {
        if (vehicle) FillVehicleHeader(f, VehicleHeader::DistrictOffice);
        PrintPages(job, rows, w);
    });
}
