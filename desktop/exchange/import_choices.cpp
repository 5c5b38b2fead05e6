#include "desktop/exchange/import_choices.h"

#include <algorithm>

#include "desktop/exchange/review_batch.h"
#include "platform/text/text.h"

namespace desktop {

namespace {

std::string TwoDigits(long long n) { return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

long long ImportChoices::AKTARIM_NO1() const { return text::StrToInt("303" + TwoDigits(PLASIYER_SIRASI)); }
long long ImportChoices::AKTARIM_NO2() const { return text::StrToInt("304" + TwoDigits(PLASIYER_SIRASI)); }

std::string ImportChoices::DocumentDate(const std::string& terminalDate) const {
    return RebuildDate(DatedByOperation() ? ISLEM_TARIHI : terminalDate);
}

Tipler INX_ATAMA(int alsat) {
    Tipler t;
    if (alsat == 2) {
        t.TIP1 = 20;
        t.TIP2 = 2;
        t.TIP3 = 20;
        t.HESAP_TIPI = 2;
    }
    return t;
}

double TUTHES(const std::string& s) {
    if (s.empty()) return 0;
    const char grouping = text::DesktopSettings().ThousandSeparator;
    std::string kept;
    for (char c : s) {
        if (c == grouping || c == ' ') continue;
        if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-') kept += c;
    }
    if (kept.empty()) return 0;
    return text::StrToFloat(kept, text::DesktopSettings());
}

const TDepo* ImportFirm::DEPO_BUL(const std::string& depo) const {
    std::string no = text::Trim(depo);
    if (no.empty()) no = "0";
    long long wanted = 0;
    if (!text::TryStrToInt(no, wanted)) return nullptr;
    const TDepo* found = nullptr;
    const int n = std::min<int>(DEPO_SAYISI, static_cast<int>(DEPO_TABLOSU.size()));
    for (int i = 0; i < n; ++i)
        if (DEPO_TABLOSU[i].FDPNO == wanted) found = &DEPO_TABLOSU[i];
    return found;
}

ImportFirm ReadImportFirm(mysql::Connection& cn, int unit) {
    ImportFirm f;
    if (unit > 0) {
        const std::string u = std::to_string(unit);
        f.BIRIM_SART = " and (MBIRNO In (0," + u + ")) ";
        f.BIRIM_SART_FIN = " and (FINBIRNO In (0," + u + ")) ";
    }
    mysql::Query q(&cn);
    if (OpenAndFind(q, "Select * from PAR8_NUMARATOR where PRKEY=1")) {
        f.DEPO_SAYISI = static_cast<int>(q.FieldByName("PRDEPADT").AsInteger());
        const long long f1 = q.FieldByName("PRFATN1").AsInteger();
        const long long f2 = q.FieldByName("PRFATN2").AsInteger();
        f.MSW = f1 == 5062 || f1 == 5063 || f2 == 5062 || f2 == 5063;
    }
    q.Close();
    if (OpenAndFind(q, "Select PRKEY,PRYIL,PRSTIL from PAR8_ANA where PRKEY=1")) {
        f.PRYIL = static_cast<int>(q.FieldByName("PRYIL").AsInteger());
        f.PRSTIL = static_cast<int>(q.FieldByName("PRSTIL").AsInteger());
    }
    q.Close();
    f.DEPO_TABLOSU = ReadDepots(cn, std::min(f.DEPO_SAYISI, ImportFirm::kDepoTablosuBoyu));
    return f;
}

}  // namespace desktop
