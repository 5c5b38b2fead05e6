// The two negative-stock checks: the line in hand, and the whole document before it is completed, each
// against the item's stock less what the other stored documents took of it.
#include <memory>
#include <unordered_map>

#include "common/sqlite/quote.h"
#include "handheld/document/numbers.h"
#include "handheld/storage/document_store.h"
#include "platform/text/strings.h"

using handheld_document::SAYI_OKU;

namespace handheld_storage {

namespace {

// The document number as the stock checks compare it (text that is no number counts as 0).
long long DocumentNumber(const TBelge& b) { return static_cast<long long>(SAYI_OKU(b.Number())); }

bool Checked(const TBelge& b) { return b.TALEPSW() == 0 && b.BTUR != 4; }

}  // namespace

void SATIR_STOK_KONTROL(const TBelge& b, DocumentState& s, TakenStock& taken, TSqliteDatabase& db,
                        const std::function<long long()>& dataVersion) {
    s.EKSIVAR = 0;
    if (!Checked(b)) return;
    double q = b.UMIK;
    for (int i = 1; i <= TBelge::kMaxLines; ++i) {
        const handheld_document::DocumentLine& l = b.Line(i);
        if (l.SKOD.empty() || l.SMIK == 0) break;
        if (l.SKOD == b.UKOD && !(b.SATIR_DURUM == 3 && i == b.SATIRNO)) q += l.SMIK;
    }
    s.EKSIMIK = 0;
    s.EKSIKOD = b.UKOD;
    s.EKSIAD = b.UAD;
    // What the other stored documents took, of every item at once, read again for another document
    // and when the file changed since: one scan of the lines for the document instead of one a line.
    const long long number = DocumentNumber(b);
    const long long version = dataVersion();
    if (!taken.read || taken.number != number || taken.dataVersion != version) {
        taken.byCode.clear();
        std::unique_ptr<TSqliteQueryResults> t(db.Query(
            "select fstkkod, sum(fmik) from fhar where firsno<>" + SqlInt(number) + " and fstkkod is not null group by fstkkod"));
        for (; !t->Eof(); t->Next()) taken.byCode[t->FieldAsText(0)] = t->FieldAsText(1);
        taken.read = true;
        taken.number = number;
        taken.dataVersion = version;
    }
    std::string stock;
    {
        std::unique_ptr<TSqliteQueryResults> r(db.Query("select s3mevcut from hstok where m1key=" + SqlQuote(b.UKOD)));
        stock = r->Eof() ? "" : r->FieldAsText(0);
    }
    const auto d = taken.byCode.find(SqlQuotedValue(b.UKOD));
    const double left = SAYI_OKU(stock) - SAYI_OKU(d == taken.byCode.end() ? "" : d->second) - q;
    if (left < 0) {
        s.EKSIMIK = left;
        s.EKSIVAR = 1;
    }
}

void BELGE_STOK_KONTROL(const TBelge& b, const DaySettings& ayar, DocumentState& s) {
    s.EKSIVAR = 0;
    if (!Checked(b)) return;
    s.EKSIMIK = 0;
    s.EKSIKOD.clear();
    s.EKSIAD.clear();
    // The stock of the document's items and what the other stored documents took of them, each read in
    // one statement for all lines (two scans of the files for each line before).
    std::string codes, refs;
    for (int i = 1; i <= b.SATSAY() && i <= TBelge::kMaxLines; ++i) {
        const handheld_document::DocumentLine& l = b.Line(i);
        if (l.SMIK == 0 || l.SKOD.empty()) continue;
        codes += (codes.empty() ? "" : ",") + SqlQuote(l.SKOD);
        refs += (refs.empty() ? "" : ",") + SqlInt(l.SREF);
    }
    if (codes.empty()) return;
    TSqliteDatabase db(ayar.epdb);
    std::unordered_map<std::string, std::string> stock;
    std::unordered_map<long long, std::string> taken;
    {
        // The first item of a code, as the lookup of one code took it.
        std::unique_ptr<TSqliteQueryResults> q(
            db.Query("select m1key, s3mevcut from hstok where m1key in (" + codes + ")"));
        for (; !q->Eof(); q->Next()) stock.try_emplace(q->FieldAsText(0), q->FieldAsText(1));
    }
    {
        std::unique_ptr<TSqliteQueryResults> q(db.Query("select fstkref, sum(fmik) from fhar where fstkref in (" + refs +
                                                         ") and firsno<>" + SqlInt(DocumentNumber(b)) +
                                                         " and fstkref=cast(fstkref as integer) group by fstkref"));
        for (; !q->Eof(); q->Next()) taken[q->FieldAsInteger(0)] = q->FieldAsText(1);
    }
    for (int i = 1; i <= b.SATSAY() && i <= TBelge::kMaxLines; ++i) {
        const handheld_document::DocumentLine& l = b.Line(i);
        if (l.SMIK == 0 || l.SKOD.empty()) continue;
        const auto st = stock.find(SqlQuotedValue(l.SKOD));
        const auto d = taken.find(l.SREF);
        const double item = SAYI_OKU(st == stock.end() ? "" : st->second);
        const double left = item - SAYI_OKU(d == taken.end() ? "" : d->second) - l.SMIK;
        if (left < 0) {
            s.EKSIMIK = left;
            s.EKSIKOD = l.SKOD;
            s.EKSIAD = l.SAD;
            s.EKSIVAR = 1;
        }
    }
}

}  // namespace handheld_storage
