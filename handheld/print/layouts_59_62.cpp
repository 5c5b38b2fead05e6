// Layouts 59 (pre-printed form, the customer code labelled), 61 (labelled dates and number, column
// titles, signature line) and 62 (narrow, with the next waybill number and the route as branch).
#include "handheld/print/invoice_blocks.h"
#include "handheld/print/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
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

void TFvorka2::FATURA59_YAZ() {
    PrintInvoice(
        *this, Layout59(),
        [&](PrintJob& job) {
            const std::string b = Blanks(4), date = ef2->Text();
            job.Line(Blanks(102) + "Hesap Kodu : " + HKOD);
            job.Line(b);
            job.Line(b + Fmt("%-111s", HAD1) + date);
            job.Line(b + Fmt("%-111s", HAD2));
            job.Line(b + Fmt("%-111s", HADR1) + date);
            job.Line(b + Fmt("%-111s", HADR2));
            job.Line(b + Fmt("%-111s", HILCEIL) + HSAAT);
            job.Line(Blanks(18) + Fmt("%-30s", HVDA + "  " + HVNO) + "  " + HTEKEL);
            for (int k = 0; k < 3; ++k) job.Line("  ");
        },
        [&](PrintJob& job) {
            job.Line(Blanks(3) + YAZI, 0);
            BalanceLines b;
            b.collection = {"     TAHSiLAT : ", 107};
            b.collectionWidth = 15;
            b.previous = "   ONCEKi : ";
            b.next = "        SON BAKiYE : ";
            Balance(*this, job, b);
        });
}

void TFvorka2::FATURA61_YAZ() {
    const std::string m = " ";
    PrintInvoice(
        *this, Layout61(),
        [&](PrintJob& job) {
            const std::string r = m + Blanks(98), date = ef2->Text();
            job.Line(r + "SEVK TARiHi ..: " + date);
            job.Line(r + "FATURA TARiHi : " + date);
            job.Line(r + "TANZiM SAATi  : " + HSAAT);
            job.Line(r + "FATURA NO ....: " + ef1->Text());
            for (int k = 0; k < 3; ++k) job.Line(" ");
            job.Line(m + Fmt("%-98s", HAD1 + " " + HAD2));
            job.Line(m + Fmt("%-98s", HADR1 + " " + HADR2) + "HESAP KODU ...: " + HKOD);
            job.Line(m + Fmt("%-98s", HILCEIL));
            job.Line(m + "Ver.Da : " + HVDA + "    Ver.No : " + HVNO);
            job.Line("  ");
            job.Line(m + Fmt("%-74s", "  URUN KODU     URUN CiNSi") + "MiKTAR           FiYATI      KDV %     TUTARI");
        },
        [&](PrintJob& job) {
            job.LineNoPause(" ", 0);
            job.Line(m + Blanks(3) + YAZI, 0);
            job.LineNoPause(" ", 0);
            job.LineNoPause("         TESLiM ALAN                                      TESLiM EDEN", 0);
        });
}

void TFvorka2::FATURA62_YAZ() {
    // The waybill number and the branch are prepared only once the output is open: a failed open leaves
    // the record as it was.
    std::string irs;
    PrintInvoice(
        *this, Layout62(),
        [&](PrintJob& job) {
            const std::string no = AYAR.IRSNO;
            irs = no.empty() || no == "." ? "" : "iRS.NO : " + no;
            if (!LOTTXT.empty()) {
                const std::string adr2 = text::Trim(HADR2);
                HADR2 = adr2.empty() ? "SUBE = " + LOTTXT : adr2 + "   SUBE = " + LOTTXT;
            }
            const std::string date = ef2->Text();
            job.Line(Blanks(55) + "KOD : " + HKOD);
            job.Line(Blanks(52) + irs);
            job.Line(HAD1);
            job.Line(HAD2);
            job.Line(Fmt("%-55s", HADR1) + date);
            job.Line(Fmt("%-55s", HADR2) + HSAAT);
            job.Line(Fmt("%-55s", HILCEIL) + date);
            job.Line(Blanks(11) + Fmt("%-18s", HVDA) + Fmt("%-15s", HVNO) + " ");
            job.Line(" ");
        },
        [&](PrintJob& job) {
            job.Line(YAZI, 0);
            BalanceLines b;
            b.collection = {"     TAHSiLAT  : ", 61};
            b.collectionWidth = 10;
            b.previous = "ONCEKi : ";
            b.next = "      SON BAKiYE : ";
            b.balanceWidth = 9;
            b.weight = 1;
            Balance(*this, job, b);
        },
        Fmt("%-40s", " ST : " + EipText(*this)));
}
