// SONNO_BUL: the next key or number of one kind, the largest so far plus one, from the master-data file.
#include <cstdint>
#include <memory>

#include "handheld/storage/document_store.h"
#include "handheld/storage/next_number.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace handheld_storage {

void SONNO_BUL(TBelge& b, const DaySettings& ayar) {
    TSqliteDatabase db(ayar.epdb);
    b.SONNO = NextNumberOn(b, ayar, db);
}

int32_t NextNumberOn(TBelge& b, const DaySettings& ayar, TSqliteDatabase& db) {
    const std::string header = b.TALEPSW() == 1 ? " tfharin " : " fharin ";
    const std::string line = b.TALEPSW() == 1 ? " tfhar " : " fhar ";
    const std::string head = "select max(finirs)+1 as SAYI from " + header;
    std::string s;
    switch (b.NOSEC) {
        case 2: s = "select max(fininc)+1 as SAYI from " + header; break;
        case 4: s = "select max(finc)+1   as SAYI from " + line; break;
        case 11: s = "select max(Thno)+1  as SAYI from Fdekont "; break;
        case 12: s = "select max(Thinc)+1 as SAYI from Fdekont "; break;
        case 3: {
            // The AND binds before the OR: sales numbers of 3000 on, and any number below NOBAS.
            s = head + " where finefat<50 and (finirs>=3000) or (finirs<" + std::to_string(b.NOBAS()) + ") ";
            if (b.AEFAT == "1" && b.FISTIP() != 61)
                s = head + " where finefat<50 and finirs>=" + std::to_string(b.NOBAS()) +
                    " and finirs<=" + std::to_string(b.NOSON());
            if (b.FISTIP() == 11 && ayar.PrintsShortReceipt()) {
                long long plas = 0;
                if (!text::TryStrToInt(text::Trim(b.PLASKOD()), plas)) plas = 0;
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
        default: return b.SONNO = 1;  // no other kind exists; a fresh 1 rather than a stale number
    }
    std::string t = FirstValue(db, s);
    if (b.NOSEC == 3 && t.empty()) {
        if (b.AEFAT == "0") t = "1";
        if (b.AEFAT == "1") t = std::to_string(b.NOBAS());
    }
    // 0 after the largest: the completion then takes the salesman's first number, refused if stored before.
    return b.SONNO = NextNumber(t);
}

std::string FirstValue(TSqliteDatabase& db, const std::string& sql) {
    std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
    return q->Eof() ? "" : text::Trim(q->FieldAsText(0));
}

int32_t NextNumber(const std::string& text) {
    long long n = 1;
    if (text.empty() || !text::TryStrToInt(text, n)) n = 1;
    if (n > INT32_MAX || n < INT32_MIN) n = 0;
    return static_cast<int32_t>(n);
}

}  // namespace handheld_storage
