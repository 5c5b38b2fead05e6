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
        lookupDb_.reset();
        prices_.read = false;
        taken_.read = false;
        lookupDb_ = std::make_unique<TSqliteDatabase>(path);
        lookupPath_ = path;
    }
    return *lookupDb_;
}

long long TFvorka2::LookupDataVersion() {
    std::unique_ptr<TSqliteQueryResults> v(LookupDb().Query("pragma data_version"));
    return v->Eof() ? 0 : v->FieldAsInteger(0);
}

void TFvorka2::GTIP_OKU() { handheld_print::GTIP_OKU(*this, LookupDb()); }
