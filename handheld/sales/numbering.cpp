// SONNO_BUL: the next key or number of one kind, the largest so far plus one, from the master-data file.
#include <memory>

#include "common/sqlite/sqlite_database.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

void TFvorka2::SONNO_BUL() {
    TSqliteDatabase db(AYAR.epdb);
    SONNO = SONNO_OKU(db);
}

int32_t TFvorka2::SONNO_OKU(TSqliteDatabase& db) {
    const std::string header = TALEPSW == 1 ? " tfharin " : " fharin ";
    const std::string line = TALEPSW == 1 ? " tfhar " : " fhar ";
    const std::string head = "select max(finirs)+1 as SAYI from " + header;
    std::string s;
    switch (NOSEC) {
        case 2: s = "select max(fininc)+1 as SAYI from " + header; break;
        case 4: s = "select max(finc)+1   as SAYI from " + line; break;
        case 11: s = "select max(Thno)+1  as SAYI from Fdekont "; break;
        case 12: s = "select max(Thinc)+1 as SAYI from Fdekont "; break;
        case 3: {
            // The AND binds before the OR: sales numbers of 3000 on, and any number below NOBAS.
            s = head + " where finefat<50 and (finirs>=3000) or (finirs<" + std::to_string(NOBAS) + ") ";
            if (AEFAT == "1" && FISTIP != 61)
                s = head + " where finefat<50 and finirs>=" + std::to_string(NOBAS) +
                    " and finirs<=" + std::to_string(NOSON);
            if (FISTIP == 11 && AYAR.KisaFis()) {
                long long plas = 0;
                if (!text::TryStrToInt(text::Trim(PLASKOD), plas)) plas = 0;
                long long low = 1, high = 199;
                if (plas >= 2) {
                    low = plas * 100 + 1;
                    high = low + 98;
                }
                s = head + " where finefat<50 and finirs>=" + std::to_string(low) +
                    " and finirs<=" + std::to_string(high);
            }
            break;
        }
        default: return SONNO = 1;  // no other kind exists; a fresh 1 rather than a stale number
    }
    std::string t;
    {
        std::unique_ptr<TSqliteQueryResults> q(db.Query(s));
        if (!q->Eof()) t = text::Trim(q->FieldAsText(0));
    }
    if (NOSEC == 3 && t.empty()) {
        if (AEFAT == "0") t = "1";
        if (AEFAT == "1") t = std::to_string(NOBAS);
    }
    if (t.empty()) t = "1";
    long long n = 1;
    if (!text::TryStrToInt(t, n)) n = 1;
    return SONNO = static_cast<int32_t>(n);
}
