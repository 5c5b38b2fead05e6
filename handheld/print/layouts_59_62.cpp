// Layouts 59 (pre-printed form, the customer code labelled), 61 (labelled dates and number, column
// titles, signature line) and 62 (narrow, with the next waybill number and the route as branch).
#include "handheld/print/invoice_blocks.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

// The upper-case totals of 59 and 61: the amount follows its label without a blank, and the VAT lines
// carry the slot's tax base.
TotalsBlock BaseTotals(int ruleWidth, int labelWidth, int valueWidth, VatLine vat) {
    TotalsBlock t = PlainTotals("--------------", ruleWidth, labelWidth, 0, true);
    t.gap = "";
    t.valueWidth = valueWidth;
    t.vat = std::move(vat);
    return t;
}

InvoiceLayout Layout59() {
    InvoiceLayout s;
    s.frame = InvoiceFrame("\\Vorka\\59.Txt", "\x0F\x20", false, 7, "  ");
    s.rowLead = Blanks(3);
    s.columns = {Text(Field::Code, 15, "%-8s"),                Text(Field::Name, 39, "%-39s", 1),
                 Text(Field::Unit, 2, nullptr),                Number(Field::Qty, "######0", "%8s"),
                 Number(Field::Price, "##,##0.00", "%12s", 2), Text(Field::Discount1, 0, "%6s", 2),
                 Text(Field::Discount2, 0, "%6s", 21),         Number(Field::Amount, "##,##0.00", "%12s")};
    s.rules.suffix = NameSuffix::Gtip;
    s.totals = BaseTotals(123, 107, 15, {" MATRAH % ", 75, "####,##0.00", 12, "       KDV % ", " :  ", "####,##0.00", 14});
    return s;
}

InvoiceLayout Layout61() {
    InvoiceLayout s;
    s.frame = InvoiceFrame("\\Vorka\\61.Txt", "\x0F\x20", false, 3, "  ", 30);
    s.rowLead = "   ";
    s.columns = {Text(Field::Code, 12, "%-12s", 1),           Text(Field::Name, 54, "%-54s", 1),
                 Number(Field::Qty, "######0", "%7s", 1),      Text(Field::Unit, 2, nullptr, 8),
                 Number(Field::Price, "##,##0.00", "%9s", 1),  Number(Field::Vat, "##,##0", "%8s", 3),
                 Number(Field::Amount, "##,##0.00", "%10s")};
    s.startCount = 17;
    s.afterRows = 3;
    s.totalsMargin = " ";
    s.totals = BaseTotals(119, 109, 10, {" MATRAH % ", 77, "####,##0.00", 12, "       KDV % ", " : ", "####,##0.00", 10});
    s.totals.grossWeight = s.totals.discountWeight = 1;
    return s;
}

std::string Discount62(double d) {
    if (d == 100) return FF("#00", d);
    return FF(d > 9 && d < 100 ? "#0.0" : "0.00", d);
}

InvoiceLayout Layout62() {
    InvoiceLayout s;
    s.frame = InvoiceFrame("\\Vorka\\62.txt", "\x0F\x20", false, 3, " ");
    s.columns = {Text(Field::Code, 6, "%-6s", 1),               Text(Field::Name, 29, "%-29s", 1),
                 Text(Field::Unit, 2, "%-2s"),                  Number(Field::Qty, "#####0", "%6s", 1),
                 Text(Field::Discount1, 0, "%4s", 1),           Number(Field::Vat, "#0", "%2s"),
                 Number(Field::Price, "####0.00", "%8s", 1),    Number(Field::Amount, "##,##0.00", "%9s")};
    s.rules.discount = Discount62;
    s.rules.netPrices = false;
    TotalsBlock& t = s.totals;
    t.rule = {"------------", 71};
    t.gap = "";
    t.valueWidth = 10;
    t.gross = {" BRUT TOPLAM  : ", 21};
    t.discount = {" iSKONTO      : ", 61};
    t.subtotal = {" ARA TOPLAM   : ", 61};
    t.discountWeight = t.subtotalWeight = 1;
    t.grand = {" GENEL TOPLAM  : ", 61};
    t.vat = {"MATRAH %", 32, "##,##0.00", 9, "       KDV % ", " : ", "###,##0.00", 10};
    return s;
}

}  // namespace

void handheld_print::FATURA59_YAZ(TBelge& f) {
    PrintInvoice(
        f, Layout59(),
        [&](PrintJob& job) {
            const std::string b = Blanks(4), date = f.Date();
            job.Line(Blanks(102) + "Hesap Kodu : " + f.HKOD);
            job.Line(b);
            job.Line(b + Fmt("%-111s", f.HAD1) + date);
            job.Line(b + Fmt("%-111s", f.HAD2));
            job.Line(b + Fmt("%-111s", f.HADR1) + date);
            job.Line(b + Fmt("%-111s", f.HADR2));
            job.Line(b + Fmt("%-111s", f.HILCEIL) + f.HSAAT);
            job.Line(Blanks(18) + Fmt("%-30s", f.HVDA + "  " + f.HVNO) + "  " + f.HTEKEL);
            for (int k = 0; k < 3; ++k) job.Line("  ");
        },
        [&](PrintJob& job) {
            job.Line(Blanks(3) + f.YAZI, 0);
            BalanceLines b;
            b.collection = {"     TAHSiLAT : ", 107};
            b.collectionWidth = 15;
            b.previous = "   ONCEKi : ";
            b.next = "        SON BAKiYE : ";
            Balance(f, job, b);
        });
}

void handheld_print::FATURA61_YAZ(TBelge& f) {
    const std::string m = " ";
    PrintInvoice(
        f, Layout61(),
        [&](PrintJob& job) {
            const std::string r = m + Blanks(98), date = f.Date();
            job.Line(r + "SEVK TARiHi ..: " + date);
            job.Line(r + "FATURA TARiHi : " + date);
            job.Line(r + "TANZiM SAATi  : " + f.HSAAT);
            job.Line(r + "FATURA NO ....: " + f.Number());
            for (int k = 0; k < 3; ++k) job.Line(" ");
            job.Line(m + Fmt("%-98s", f.HAD1 + " " + f.HAD2));
            job.Line(m + Fmt("%-98s", f.HADR1 + " " + f.HADR2) + "HESAP KODU ...: " + f.HKOD);
            job.Line(m + Fmt("%-98s", f.HILCEIL));
            job.Line(m + "Ver.Da : " + f.HVDA + "    Ver.No : " + f.HVNO);
            job.Line("  ");
            job.Line(m + Fmt("%-74s", "  URUN KODU     URUN CiNSi") + "MiKTAR           FiYATI      KDV %     TUTARI");
        },
        [&](PrintJob& job) {
            job.LineNoPause(" ", 0);
            job.Line(m + Blanks(3) + f.YAZI, 0);
            job.LineNoPause(" ", 0);
            job.LineNoPause("         TESLiM ALAN                                      TESLiM EDEN", 0);
        });
}

void handheld_print::FATURA62_YAZ(TBelge& f) {
    // The waybill number and the branch are prepared only once the output is open: a failed open leaves
    // the record as it was.
    std::string irs;
    PrintInvoice(
        f, Layout62(),
        [&](PrintJob& job) {
            const std::string no = f.AYAR.IRSNO;
            irs = no.empty() || no == "." ? "" : "iRS.NO : " + no;
            if (!f.LOTTXT().empty()) {
                const std::string adr2 = text::Trim(f.HADR2);
                f.HADR2 = adr2.empty() ? "SUBE = " + f.LOTTXT() : adr2 + "   SUBE = " + f.LOTTXT();
            }
            const std::string date = f.Date();
            job.Line(Blanks(55) + "KOD : " + f.HKOD);
            job.Line(Blanks(52) + irs);
            job.Line(f.HAD1);
            job.Line(f.HAD2);
            job.Line(Fmt("%-55s", f.HADR1) + date);
            job.Line(Fmt("%-55s", f.HADR2) + f.HSAAT);
            job.Line(Fmt("%-55s", f.HILCEIL) + date);
            job.Line(Blanks(11) + Fmt("%-18s", f.HVDA) + Fmt("%-15s", f.HVNO) + " ");
            job.Line(" ");
        },
        [&](PrintJob& job) {
            job.Line(f.YAZI, 0);
            BalanceLines b;
            b.collection = {"     TAHSiLAT  : ", 61};
            b.collectionWidth = 10;
            b.previous = "ONCEKi : ";
            b.next = "      SON BAKiYE : ";
            b.balanceWidth = 9;
            b.weight = 1;
            Balance(f, job, b);
        },
        Fmt("%-40s", " ST : " + EipText(f)));
}
