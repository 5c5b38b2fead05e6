// The lookups' connection, and GTIP_OKU: the tariff code and alcohol percentage of the item UKOD, from
// the master data.
#include <memory>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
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

void TFvorka2::GTIP_OKU() {
    UALKOL = 0;
    UGTIP.clear();
    TSqliteDatabase& db = LookupDb();
    std::unique_ptr<TSqliteQueryResults> q(
        db.Query(" select mref,m1key,S3gtip,S3alkolyuz from hstok  where m1key=" + SqlQuote(UKOD)));
    // Several rows of one code: the last one wins.
    for (; !q->Eof(); q->Next()) {
        UGTIP = text::Trim(q->FieldAsText(2));
        double v = 0;
        if (!text::TryStrToFloat(text::Trim(q->FieldAsText(3)), v, text::TerminalSettings())) v = 0;
        UALKOL = v;
    }
}
