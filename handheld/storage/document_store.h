#pragma once
// The sales document's storage in the day's two files: storing a completed document or request,
// deleting a reopened one, the recount of the reserved stock, the numbering and the two negative-stock
// checks. Plain records in, what happened out: nothing here shows a message or reads a control; the
// sales form puts what its controls hold into the record first and shows what comes back.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/sqlite/sqlite_database.h"
#include "handheld/day/day_settings.h"
#include "handheld/document/document.h"

namespace handheld_storage {

// Where the document in hand stands in the files, kept between the calls: a new one, or one reopened
// from the files (its stored number, key, line count, type code, customer and time), and what the last
// stock check found short.
struct DocumentState {
    int32_t KAYITDURUM = 0;  // 1 new, 2 reopened from the files
    int32_t ESKINO = 0, ESKIINC = 0, ESKISAY = 0;  // stored number, header key (FININC), line count
    int32_t REZMOD = 0;    // the recount's kind: 1 stored new, 2 stored again, 9 deleted
    int32_t ESKIEFAT = 0;  // stored type code (FINEFAT) of the reopened document; its lines carry it in FEFAT
    std::string ESKIKOD, ESKISAAT;  // stored customer code and time
    // The stock checks: 1 when an item is short, with its code, name and what is left (below 0).
    int32_t EKSIVAR = 0;
    std::string EKSIKOD, EKSIAD;
    double EKSIMIK = 0;
};

// What the stored documents other than the one in hand took of each item, by code (SATIR_STOK_KONTROL):
// read once for the document and again when the file changed since. The caller keeps it with its
// connection and drops it (read = false) when the connection goes.
struct TakenStock {
    bool read = false;
    long long number = 0, dataVersion = 0;
    std::unordered_map<std::string, std::string> byCode;  // sum(fmik) as its text
};

enum class StoreOutcome {
    Stored,
    NoCustomer,     // no customer code or ref: nothing written
    AlreadyStored,  // another document has the number, date and type: nothing written
    Refused,        // a file refused a statement or the commit: neither file kept anything
};

struct StoreResult {
    StoreOutcome outcome = StoreOutcome::Stored;
    std::string number;  // the document number as written, digits only ("0" for none)
    std::string days;    // the payment days as written ("0" when empty, and for a request)
    std::optional<ESqliteException> cause;  // what the files said, when refused
    // Stored, and the disk reported an error at the commit's end (both files hold the document): the
    // salesman is told both.
    std::optional<ESqliteException> diskError;
    bool Done() const { return outcome == StoreOutcome::Stored; }
};

// Stores the document (a request when TALEPSW is 1) in both files in one transaction: a new one under
// new keys, a reopened one (KAYITDURUM 2) over its header, its stored lines replaced; a sale's reserved
// stock is recounted before the commit. The number, the payment kind and the payment days are the
// document's. Sets NOSEC as the form reads it (1200 already stored, else 0), HSAAT when empty, and
// AKTUTTXT when stored.
StoreResult BELGE_KAYDET(TBelge& b, const DaySettings& ayar, DocumentState& s);
// Deletes the reopened document (its header ESKIINC and its stored lines) from both files, and recounts.
StoreResult BELGE_SIL(const TBelge& b, const DaySettings& ayar, DocumentState& s);
// S3MEVCUT4 of the document's items (and of the reopened document's, SKOD2) recounted on the connection of
// the document's transaction.
void MEVCUT4_YAZ(const TBelge& b, const DocumentState& s, TSqliteDatabase& db);

// The next key or number of the kind NOSEC names (2 header key, 3 document number, 4 line key, 11
// collection number, 12 collection key), into SONNO and returned: NextNumberOn on a connection the caller
// holds (inside its transaction), SONNO_BUL on the master-data file.
int32_t NextNumberOn(TBelge& b, const DaySettings& ayar, TSqliteDatabase& db);
void SONNO_BUL(TBelge& b, const DaySettings& ayar);

// The line in hand (UKOD, UMIK, with the document's lines of that item) against the item's stock less
// what the other stored documents took; db is the lookups' connection and dataVersion reads its data
// version (only for a line that is checked: a request's or a return's line reads nothing). The
// document's number is its Number(). Finds into EKSIVAR, EKSIKOD, EKSIAD and EKSIMIK.
void SATIR_STOK_KONTROL(const TBelge& b, DocumentState& s, TakenStock& taken, TSqliteDatabase& db,
                        const std::function<long long()>& dataVersion);
// Every line of the document the same way, on the master-data file; the last short line is named.
void BELGE_STOK_KONTROL(const TBelge& b, const DaySettings& ayar, DocumentState& s);

}  // namespace handheld_storage
