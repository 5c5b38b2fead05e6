// Storage of a collection in both handheld files, its numbering and reading it back.
//
// Both files take each write in one transaction, so a collection is in both or in neither: a write one
// file refused would otherwise leave it in the other alone, and the send file and the terminal's lists
// would disagree from then on.
#include "handheld/storage/collection_record.h"

#include <algorithm>
#include <memory>
#include <exception>
#include <optional>
#include <string>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "common/sqlite/two_files.h"
#include "common/terminal/collection_kinds.h"
#include "handheld/day/day_messages.h"
#include "handheld/document/numbers.h"
#include "handheld/storage/next_number.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"

namespace collections {

namespace {

// A text that should hold a whole number: its value, 0 for an empty or other text, so that no text of
// a customer row can change the statement.
long long Whole(const std::string& s) {
    long long v = 0;
    if (!text::TryStrToInt(text::Trim(s), v)) v = 0;
    return v;
}

int32_t FirstNumber(TSqliteDatabase& db, const std::string& sql) {
    return handheld_storage::NextNumber(handheld_storage::FirstValue(db, sql));
}

// done: what the salesman is told when the disk reported an error at the commit's end and both files took
// the write all the same (StoredDespiteErrorText, CancelledDespiteErrorText).
template <class Work>
bool Write(const DaySettings& ayar, const Say& say, std::string (*done)(const std::exception&), Work work) {
    try {
        TwoFileTransaction w(ayar.epdb, ayar.epdb2, {"FDEKONT"});
        work(w);
        if (const std::optional<ESqliteException> error = w.Commit(); error && say) say(done(*error));
        return true;
    } catch (const ESqliteException& e) {
        if (say) say(StoreFailedText(e, ayar));
        return false;
    }
}

}  // namespace

const std::vector<std::string>& TypeItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v;
        for (const terminal::CollectionKind& k : terminal::CollectionKinds()) v.push_back(k.item);
        return v;
    }();
    return items;
}

int TypeCode(const std::string& s) {
    for (const terminal::CollectionKind& k : terminal::CollectionKinds())
        if (k.item == s) return k.code;
    return terminal::CollectionKinds().front().code;
}

const std::string& TypeItem(long long type) {
    const terminal::CollectionKind* k = terminal::CollectionKindOf(type);
    return (k ? *k : terminal::CollectionKinds().front()).item;
}

std::string TypeWord(int type) {
    const terminal::CollectionKind* k = terminal::CollectionKindOf(type);
    return (k ? *k : terminal::CollectionKinds().front()).receiptWord;
}

std::string TimeStamp() { return handheld_document::ClockText(text::FormatDateTime("h:nn:ss", sys::Now())); }

std::string DueDate(const std::string& day, const std::string& month, const std::string& year,
                    const std::string& workDate) {
    std::string d = text::Trim(day), m = text::Trim(month), y = text::Trim(year);
    if (d.size() == 1) d = "0" + d;
    if (m.size() == 1) m = "0" + m;
    if (y.size() != 4) y = text::Copy(workDate, 7, 4);
    return d + "." + m + "." + y;
}

// max(THINC)+1 of the table in the schema given ("" for a file of its own, "main." or "har.").
std::string NextRecordSql(const std::string& schema) { return "select max(Thinc)+1 as SAYI from " + schema + "Fdekont "; }

int32_t NextCollectionNumber(const DaySettings& ayar) {
    TSqliteDatabase db(ayar.epdb);
    return FirstNumber(db, "select max(Thno)+1  as SAYI from Fdekont ");
}

int32_t NextRecordNumber(const DaySettings& ayar) {
    TSqliteDatabase master(ayar.epdb);
    TSqliteDatabase transaction(ayar.epdb2);
    return std::max(FirstNumber(master, NextRecordSql("")), FirstNumber(transaction, NextRecordSql("")));
}

bool InsertCollection(const DaySettings& ayar, const CollectionRow& r, int32_t& key, const Say& say) {
    int32_t k = 0;
    const bool ok = Write(ayar, say, StoredDespiteErrorText, [&](TwoFileTransaction& w) {
        k = std::max(FirstNumber(w.First(), NextRecordSql("main.")), FirstNumber(w.First(), NextRecordSql("har.")));
        const std::string values =
            " (THINC, THNO, THMKOD, THMREF, THMAD, THTAR, THTUT, THTIP, THVADE, THVGUN, "
              "THACIK, THACIK2, THBANNO, THBANAD, THYENES, THTIP2) values (" +
              SqlInt(k) + ", " + SqlInt(Whole(r.number)) + ", " + SqlQuote(r.code) + ", " + SqlInt(Whole(r.ref)) +
              ", " + SqlQuote(r.name) + ", " + SqlQuote(r.date) + ", " + handheld_document::SQL_SAYI(r.amount) + ", " +
              SqlInt(r.type) + ", " + SqlQuote(r.dueDate) + ", " + SqlInt(Whole(r.dueDays)) + ", " +
              SqlQuote(r.note) + ", " + SqlQuote(r.time) + ", " + SqlInt(r.bankNo) + ", " + SqlQuote(r.bankName) +
              ", " + SqlInt(Whole(r.isNew)) + ", " + SqlInt(r.type2) + ")";
        w.Write([&](const std::string& db) { return "insert into " + db + "FDEKONT" + values; });
    });
    if (ok) key = k;
    return ok;
}

bool UpdateCollection(const DaySettings& ayar, int32_t key, const CollectionRow& r, bool withNewFlag, bool withBank,
                      const Say& say) {
    return Write(ayar, say, StoredDespiteErrorText, [&](TwoFileTransaction& w) {
        std::string set = "THTUT=" + handheld_document::SQL_SAYI(r.amount) + ", THTIP=" + SqlInt(r.type) +
                          ", THMAD=" + SqlQuote(r.name) + ", THVADE=" + SqlQuote(r.dueDate) +
                          ", THVGUN=" + SqlInt(Whole(r.dueDays)) + ", THACIK=" + SqlQuote(r.note) +
                          ", THACIK2=" + SqlQuote(r.time);
        if (withBank) set += ", THBANNO=" + SqlInt(r.bankNo) + ", THBANAD=" + SqlQuote(r.bankName);
        if (withNewFlag) set += ", THYENES=" + SqlInt(Whole(r.isNew));
        set += ", THTIP2=" + SqlInt(r.type2);
        w.Write([&](const std::string& db) { return "update " + db + "FDEKONT set " + set + " where THINC=" + SqlInt(key); });
    });
}

bool DeleteCollection(const DaySettings& ayar, int32_t key, const Say& say) {
    return Write(ayar, say, CancelledDespiteErrorText, [&](TwoFileTransaction& w) {
        w.Write([&](const std::string& db) { return "Delete from " + db + "fdekont where thinc=" + SqlInt(key); });
    });
}

void SplitName(const std::string& stored, std::string& name, std::string& route) {
    const int eq = text::Pos('=', stored);
    name = eq > 0 ? text::Trim(text::Copy(stored, 1, eq - 1)) : stored;
    route = eq > 0 ? text::Trim(text::Copy(stored, eq + 1, 30)) : "";
}

std::array<std::string, 15> ReadCollection(const DaySettings& ayar, const std::string& sql) {
    std::array<std::string, 15> cols;
    TSqliteDatabase db(ayar.epdb);
    std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
    if (!q->Eof())
        for (int i = 0; i < 15; ++i) cols[i] = q->FieldAsText(i);
    return cols;
}

}  // namespace collections
