// The lookups' connection, and GTIP_OKU on it.
#include <memory>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/layouts.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

TSqliteDatabase& TFvorka2::LookupDb() {
    const std::string path = AYAR.epdb;
    if (!lookupDb_ || path != lookupPath_) {
        // The kept statements go before the file they were prepared on.
        itemByBarcode_.reset();
        itemByCode_.reset();
        dataVersion_.reset();
        lookupDb_.reset();
        prices_.read = false;
        taken_.read = false;
        lookupDb_ = std::make_unique<TSqliteDatabase>(path);
        lookupPath_ = path;
    }
    return *lookupDb_;
}

TSqliteStatement& TFvorka2::LookupStatement(std::unique_ptr<TSqliteStatement>& kept, const char* sql) {
    TSqliteDatabase& db = LookupDb();  // first: a file opened anew drops the statements of the old one
    if (!kept) kept = std::make_unique<TSqliteStatement>(db, sql);
    return *kept;
}

long long TFvorka2::LookupDataVersion() {
    TSqliteStatement& v = LookupStatement(dataVersion_, "pragma data_version");
    v.RunChecked();
    const long long version = v.Eof() ? 0 : v.FieldAsInteger(0);
    v.Reset();
    return version;
}

void TFvorka2::GTIP_OKU() { handheld_print::GTIP_OKU(*this, LookupDb()); }
