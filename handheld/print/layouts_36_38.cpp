// Layout 36 (121 columns behind 5 blanks), layout 38 (invoice and waybill, 131 columns behind 3 blanks)
// and the vehicle waybill of layouts 35 and 38, which lists the stock of the vehicle.
#include "handheld/print/invoice_blocks.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

LayoutFrame Frame(std::string file, int topSkip, std::string topSkipLine) {
    return InvoiceFrame(std::move(file), "\x0F\x20", false, topSkip, std::move(topSkipLine));
}

InvoiceLayout Layout36() {
    InvoiceLayout s;
    s.frame = Frame("\\Vorka\\36.Txt", 9, " .");
    s.rowLead = Blanks(5);
    s.columns = {Text(Field::Code, 14, "%-14s", 4),           Text(Field::Name, 52, "%-52s"),
                 Number(Field::Qty, "#####0", "%7s", 1),        Text(Field::Unit, 2, "%-2s", 4),
                 Number(Field::Price, "##,##0.00", "%9s", 1),   Text(Field::Discount1, 0, "%6s", 1),
                 Text(Field::Discount2, 0, "%6s"),              Number(Field::Amount, "##,##0.00", "%9s")};
    s.rules.suffix = NameSuffix::GtipAlcohol;
    s.totalsMargin = Blanks(5);
    s.totals = PlainTotals("------------", 120, 102, 86);
    s.totals.discountPattern = "###,###0.00";
    return s;
}

InvoiceLayout Layout38() {
    InvoiceLayout s;
    s.frame = Frame("\\Vorka\\38.txt", 13, " ");
    s.rowLead = Blanks(3);
    s.columns = {Text(Field::Code, 4, "%-4s", 1),            Text(Field::Name, 58, "%-58s"),
                 Text(Field::Unit, 2, "%-2s", 2),            Number(Field::Qty, "######0", "%7s", 12),
                 Number(Field::Price, "##,##0.00", "%9s", 7), Text(Field::Discount1, 0, "%6s", 2),
                 Text(Field::Discount2, 0, "%6s", 3),         Number(Field::Amount, "##,##0.00", "%9s")};
    s.rules.suffix = NameSuffix::GtipAlcohol;
    s.totalsMargin = Blanks(3);
    TotalsBlock& t = s.totals;
    t.rule = {"----------------", 128};
    t.gross = {" BRUT TOPLAM  : ", 114};
    t.discount = {" iSKONTO      : ", 114};
    t.subtotal = {" ARA TOPLAM   : ", 114};
    t.discountWeight = t.subtotalWeight = 1;
    t.grand = {" GENEL TOPLAM  : ", 114};
    t.vat = {" MATRAH % ", 86, "####,##0.00", 12, "    Kdv % ", " :", "####,##0.00", 14};
    return s;
}

std::string Date(const TBelge& f) { return f.Date(); }

}  // namespace

void handheld_print::FATURA36_YAZ(TBelge& f) {
    const std::string m = Blanks(5);
    PrintInvoice(
        f, Layout36(),
        [&](PrintJob& job) {
            job.Line(m + Blanks(7) + f.HKOD);
            job.Line(" ");
            job.Line(m + Fmt("%-104s", f.HAD) + f.HODEME);
            job.Line(m + Fmt("%-89s", f.HADR1) + f.Number());
            job.Line(m + Fmt("%-104s", f.HADR2));
            job.Line(m + Fmt("%-104s", f.HILCEIL) + Date(f));
            job.Line(m + Blanks(104) + Date(f));
            job.Line(m + Fmt("%-104s", f.HTEKEL));
            job.Line(m + Blanks(16) + f.HVDA + " " + f.HVNO);
            for (int k = 0; k < 3; ++k) job.Line(" .");
        },
        [&](PrintJob& job) { job.Line(m + Blanks(6) + f.YAZI, 0); });
}

void handheld_print::FATURA38_YAZ(TBelge& f) {
    const std::string m = Blanks(3);
    PrintInvoice(
        f, Layout38(),
        [&](PrintJob& job) {
            const std::string title = f.AEFAT == "1" ? "                   (  BILGI  FISI  ) " : "";
            job.Line(m + Blanks(6) + Fmt("%-77s", f.HKOD));
            job.Line(m + Blanks(6) + f.HAD + title);
            job.Line("  ");
            job.Line(m + Fmt("%-77s", f.HADR1));
            job.Line(m + Fmt("%-114s", f.HADR2) + Date(f));
            job.Line(m + Fmt("%-114s", f.HILCEIL) + Date(f));
            job.Line(m + Fmt("%-114s", f.HTEKEL) + Date(f));
            job.Line(m + Blanks(6) + Fmt("%-25s", f.HVDA) + Fmt("%-83s", f.HVNO) + f.HSAAT);
            job.Line(m + Blanks(100) + "iRSALiYE No : " + f.AYAR.IRSNO);
            job.Line("  ");
            job.Line("  ");
        },
        [&](PrintJob& job) { job.Line(m + Blanks(6) + f.YAZI, 0); });
}

void handheld_print::ARAC_IRSALIYE35_YAZ(TBelge& f) {
    FillVehicleHeader(f, VehicleHeader::ProvinceOffice);

    std::vector<RowValues> rows;
    const bool read = StockRows(f, [&](const StockRow& s) {
        return s.name + Suffix(NameSuffix::GtipAlcohol, s.gtip, SAYI_OKU(s.alcohol));
    }, rows);
    if (!read) return;

    LayoutFrame frame = Frame("\\Vorka\\IRS" + text::IntToStr(f.FISTIP()) + ".txt", 13, "  ");
    frame.openingByBody = true;
    frame.fillOnlyBelow = 30;
    frame.reloadHeader = true;
    const std::string m = Blanks(3);
    auto total = [&](const std::string& label, double v) {
        return m + Fmt("%56s", label) + Blanks(5) + Num("%13s", "###,##0", v);
    };
    PagedWaybill w;
    w.head = [&](PrintJob& job, bool continuation, double sum) {
        job.Line(m + Blanks(6) + Fmt("%-77s", f.HKOD), 0);
        job.Line(m + Blanks(6) + Fmt("%-77s", f.HAD), 0);
        job.Line(" ", 0);
        job.Line(m + Fmt("%-77s", f.HADR1), 0);
        job.Line(m + Fmt("%-114s", f.HADR2) + Date(f), 0);
        job.Line(m + Fmt("%-114s", f.HILCEIL) + Date(f), 0);
        job.Line(m + Fmt("%-114s", f.HTEKEL) + " ", 0);
        job.Line(m + Blanks(6) + Fmt("%-25s", f.HVDA) + Fmt("%-83s", f.HVNO) + f.HSAAT, 0);
        for (int k = 0; k < 3; ++k) job.Line(" ", 0);
        if (continuation) job.Line(total(" NAKLi YEKUN : ", sum), 0);
    };
    w.foot = [&](PrintJob& job, bool final, double sum) {
        job.Line(m + Fmt("%75s", "------------------"), 0);
        job.Line(total(final ? "TOPLAM PARCA : " : " NAKLi YEKUN : ", sum), 0);
        job.Line(" ", 0);
        job.Line(m + Fmt("%56s", "  TASIMA iRSALiYESiDiR.  "), 0);
        job.Line(m + Blanks(100) + f.PLAKA(), 0);
        job.Line(m + Blanks(100) + EipText(f), 0);
    };
    w.blanksAfterFoot = 6;
    w.rowLead = m;
    w.columns = {Text(Field::Code, 4, "%-4s", 1), Text(Field::Name, 58, "%-58s"), Text(Field::Unit, 2, "%-2s", 2),
                 Number(Field::Qty, "######0", "%7s", 1)};
    PrintLayout(f, frame, [&](PrintJob& job) { PrintPages(job, rows, w); });
}
