// Line helpers shared by the layouts.
#include "handheld/print/print_frame.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

namespace handheld_print {

std::string Fmt(std::string_view format, std::string_view value) { return text::Format(format, value); }

std::string Num(std::string_view format, std::string_view pattern, double value) {
    return text::Format(format, FF(pattern, value));
}

std::string Rule(char c, int n) { return std::string(n, c); }

std::string ItemCode(const DocumentLine& l) {
    const std::string& k = l.SKOD;
    return k.starts_with("000.") ? k.substr(4) : k;
}

void AddToVatTable(PrintRegisters& f, const DocumentLine& l, int& used) {
    int k = 0;
    if (used == 0) {
        k = used = 1;
    } else {
        for (int j = 1; j <= used && k == 0; ++j)
            if (f.KDVORAN[j] == l.SKDOR) k = j;
        if (k == 0) {
            // The table has ten slots; an eleventh rate stays out of it rather than writing past it.
            if (used == PrintRegisters::kVatSlots) return;
            k = ++used;
        }
    }
    f.KDVORAN[k] = l.SKDOR;
    f.KDVMAT[k] += l.SMAT;
    f.KDVTUT[k] += l.SKDTUT;
}

std::string EipText(const TBelge& f) { return f.AYAR.ADRES; }

bool BalanceSwitch(const TBelge& f) { return f.FISTIP() == 62 || f.AYAR.BAKSW == "1" || f.AYAR.ADRES == "E"; }

double RowAmount(const PrintRegisters& f, const DocumentLine& l) { return f.SEKTORSW > 0 ? l.SNET : l.STUT; }

double RowPrice(const PrintRegisters& f, const DocumentLine& l) {
    if (f.SEKTORSW > 0 && l.SNET != 0 && l.SMIK != 0) return YUVARLA2(l.SNET / l.SMIK);
    return l.SFIY;
}

std::string DiscountText(const PrintRegisters& f, double discount) {
    return discount != 0 && f.SEKTORSW == 0 ? FF("##0.00", discount) : std::string();
}

namespace {
std::string Right(int width, std::string_view s) { return text::PadLeft(s, width); }
}  // namespace

std::string TotalLine(std::string_view label, int labelWidth, std::string_view sep, std::string_view pattern,
                      int valueWidth, double value) {
    return Right(labelWidth, label) + std::string(sep) + Right(valueWidth, FF(pattern, value));
}

std::string VatSlotLine(const PrintRegisters& f, const VatLine& v, int k) {
    const std::string rate = Right(2, FF("##", f.KDVORAN[k]));
    std::string s = Right(v.labelWidth, v.label) + rate;
    if (!v.basePattern.empty()) s += Right(v.baseWidth, FF(v.basePattern, f.KDVMAT[k]));
    return s + v.vatWord + rate + v.colon + Right(v.vatWidth, FF(v.vatPattern, f.KDVTUT[k]));
}

void BalanceBlock(PrintJob& job, const TBelge& f, int labelWidth) {
    if (!BalanceSwitch(f)) return;
    const std::string& m = job.M;
    if (f.TAHTUT != 0) {
        job.Line(m + " ");
        job.Line(m + TotalLine("    TAHSiLAT : ", labelWidth, " ", "###,##0.00", 12, f.TAHTUT));
    }
    if (f.ONCBAK + f.TAHTUT != 0) {
        if (f.TAHTUT == 0) job.Line(" ");
        job.Line(m + TotalLine("ONCEKi BAKiYE: ", labelWidth, " ", "###,##0.00", 12, f.ONCBAK));
        job.Line(m + TotalLine("SON    BAKiYE: ", labelWidth, " ", "###,##0.00", 12, f.BalanceAfterDocument()));
    }
}

}  // namespace handheld_print
