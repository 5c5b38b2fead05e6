// The lookups' connection, and GTIP_OKU on it.
#include <memory>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/layouts.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/storage/lookup_file.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

TSqliteDatabase& TFvorka2::LookupDb() {
    handheld_storage::LookupFile& file = handheld_storage::KeptLookupFile();
    const std::string path = BELGE.AYAR.epdb;
    if (!lookupDb_ || path != lookupPath_ || file.Opening() != lookupOpening_) {
        lookupDb_ = nullptr;  // a file that fails to open leaves none
        lookupDb_ = &file.Db(path);
        lookupPath_ = path;
        if (file.Opening() != lookupOpening_) {
            // Read on another connection, or another file: their data versions do not compare.
            prices_.read = false;
            taken_.read = false;
            lookupOpening_ = file.Opening();
        }
    }
    return *lookupDb_;
}

TSqliteStatement& TFvorka2::LookupStatement(const char* sql) {
    LookupDb();  // first: the statement belongs to the connection the form reads
    return handheld_storage::KeptLookupFile().Statement(sql);
}

long long TFvorka2::LookupDataVersion() {
    LookupDb();
    return handheld_storage::KeptLookupFile().DataVersion();
}

void TFvorka2::GTIP_OKU() { handheld_print::GTIP_OKU(BELGE, LookupDb()); }
