#include "handheld/storage/customer_record.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "common/sqlite/two_files.h"
#include "handheld/day/day_messages.h"
#include "platform/text/text.h"

using text::Trim;
using text::W;

namespace handheld_storage {

namespace {

// The HPLAN columns of the panel's values, in their order, as a statement names them.
const std::string kColumns = [] {
    std::string s;
    for (const char* c : kAlanKolonlari) s += (s.empty() ? "" : ", ") + std::string(c);
    return s;
}();

long long MaxKeyPlusOne(TSqliteDatabase& db, const std::string& schema) {
    TSqliteQueryResults q(db, "select max(mref)+1 as SAYI from " + schema + "hplan ");
    const std::string s = q.Eof() ? std::string() : Trim(q.FieldAsText(0));
    return s.empty() ? 1 : text::StrToIntDef(s, 1);
}

}  // namespace

std::optional<NewCustomerRecord> MUSTERI_BUL(const std::string& masterDb, const std::string& code) {
    std::optional<NewCustomerRecord> found;
    TSqliteDatabase db(masterDb);
    TSqliteQueryResults q(db, "Select MREF, MYENES, MSERVIS, " + kColumns + " from HPLAN where M1KEY=" +
                                  SqlQuote(code));
    for (; !q.Eof(); q.Next()) {
        found.emplace();
        for (int i = 0; i < 10; ++i) found->alan[i] = q.FieldAsText(3 + i);
    }
    return found;
}

CustomerWriteOutcome MUSTERI_KAYDET(const DaySettings& ayar, int plasNo, const NewCustomerRecord& musteri) {
    CustomerWriteOutcome out;
    if (Trim(musteri.alan[0]).empty()) {
        out.messages.push_back("KOD  u  bos gecmeyiniz ");
        return out;
    }
    if (Trim(musteri.alan[1]).empty()) {
        out.messages.push_back("AD  i  bos gecmeyiniz ");
        return out;
    }
    if (plasNo < 0) {
        out.messages.push_back("KAYIT YAPILAMADI  PLASiYER  KODU  HATALI");
        return out;
    }
    // Both files in one transaction: the customer is in both or in neither, and a missing file is
    // refused before anything is written.
    std::optional<ESqliteException> diskError;
    try {
        TwoFileTransaction w(ayar.epdb, ayar.epdb2, {"HPLAN"});
        // A code either file holds is that customer's: a second row under it would be listed twice, its
        // balance counted twice, and dropped at the office without a word.
        for (const char* schema : {"main.", "har."}) {
            TSqliteQueryResults q(w.First(), std::string("select count(*) from ") + schema +
                                                 "hplan where trim(M1KEY)=" + SqlQuote(Trim(musteri.alan[0])));
            if (!q.Eof() && text::StrToIntDef(q.FieldAsText(0), 0) > 0) {
                out.messages.push_back("KAYIT YAPILAMADI  KOD  ONCEDEN  KAYITLI");
                return out;
            }
        }
        // The key must be free in both files: the transaction file keeps the customers made on the
        // terminal when a new master-data file is taken over, so a key from the master-data file alone
        // can be taken there.
        const std::string key =
            std::to_string(std::max(MaxKeyPlusOne(w.First(), "main."), MaxKeyPlusOne(w.First(), "har.")));
        std::string values = " (MREF, MYENES, MSERVIS, " + kColumns +
                             ", MPBG, MODETIP, MODEGUN) values (" + key + ", 1, " + std::to_string(plasNo);
        for (const std::string& v : musteri.alan) values += ", " + SqlQuote(v);
        values += ", '', 0, 0)";
        w.Write([&](const std::string& db) { return "Insert into " + db + "HPLAN" + values; });
        diskError = w.Commit();
    } catch (const ESqliteException& e) {
        out.messages.push_back(StoreFailedText(e, ayar));
        return out;
    }
    out.messages.push_back(W("Kayıt yapıldı"));
    if (diskError) out.messages.push_back(StoredDespiteErrorText(*diskError));
    out.stored = true;
    return out;
}

}  // namespace handheld_storage
