// Line pieces shared by the layouts.
#include "handheld/print/print_frame.h"
#include "handheld/print/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/strings.h"

namespace handheld_print {

std::string Fmt(std::string_view spec, std::string_view value) { return text::Format(spec, value); }

std::string Num(std::string_view spec, std::string_view pattern, double value) {
    return text::Format(spec, FF(pattern, value));
}

std::string Rule(char c, int n) { return std::string(n, c); }

std::string ItemCode(const TFvorka2& f, int i) {
    const std::string& k = f.SKOD[i];
    return k.starts_with("000.") ? k.substr(4) : k;
}

void AddToVatTable(TFvorka2& f, int i, int& used) {
    int k = 0;
    if (used == 0) {
        k = used = 1;
    } else {
        for (int j = 1; j <= used && k == 0; ++j)
            if (f.KDVORAN[j] == f.SKDOR[i]) k = j;
        if (k == 0) {
            // The table has ten slots; an eleventh rate stays out of it rather than writing past it.
            if (used == TFvorka2::kVatSlots) return;
            k = ++used;
        }
    }
    f.KDVORAN[k] = f.SKDOR[i];
    f.KDVMAT[k] += f.SMAT[i];
    f.KDVTUT[k] += f.SKDTUT[i];
}

std::string EipText() { return text::Trim(Fvorka1->EIP->Text()); }

bool BalanceSwitch(const TFvorka2& f) {
    return f.FISTIP == 62 || text::Trim(Fvorka1->Ebakx->Text()) == "1" || EipText() == "E";
}

std::string KindLetter(const TFvorka2& f) { return f.BUT_TUR->Caption(); }

}  // namespace handheld_print
