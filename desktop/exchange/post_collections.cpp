// Collections of the terminal file into the ledger as "TK" rows, dated with the operation date.
#include <unordered_map>
#include <vector>

#include "common/terminal/collection_kinds.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/posting.h"
#include "desktop/exchange/terminal_tables.h"
#include "platform/text/text.h"

using desktop::Posting;
using desktop::DocumentEntry;

namespace {

// A kind's alias (written by the terminal's older programs) is posted as that kind.
std::string KindText(long long type) {
    const terminal::CollectionKind* k = terminal::PostedCollectionKindOf(type);
    return k ? k->ledgerText : "";
}

}  // namespace

std::string posting::CollectionQuery(const std::string& filter) {
    return terminal_tables::Collections("where THNO > 0 " + filter);
}

posting::CollectionTexts posting::CollectionTextsOf(TSqliteRow& q, const std::string& lot) {
    CollectionTexts t;
    // "Tahsilat", its kind, " - " number, " / " bank, " * " explanation.
    t.HACIK = "Tahsilat" + KindText(q.Integer("thtip")) + " - " + std::to_string(q.Integer("thno"));
    const std::string bank = text::Trim(q.Text("thbanad")), note = text::Trim(q.Text("thacik"));
    if (!bank.empty()) t.HACIK += " / " + bank;
    if (!note.empty()) t.HACIK += " * " + note;
    // The bank number in two digits, "0" when none.
    const long long bankNo = q.Integer("thbanno");
    t.HCSNO = bankNo > 0 ? text::Format("%.2d", bankNo) : "0";
    const std::string loadCode = LoadCodeOf(q.Text("thmad"));
    t.HYUKNO = !loadCode.empty() ? loadCode : lot;
    return t;
}

void Posting::PostCollections() {
    TSqliteDatabase& file = TerminalFile();
    const std::string sql = posting::CollectionQuery(TAHSILAT_LISTESI);
    // The customers of the collections by code, each asked once (this step writes no customer).
    struct Customer {
        bool known = false;
        long long key = 0, service = 0;
        std::string name;
    };
    std::unordered_map<std::string, Customer> customers;
    // Every code of the collections at once.
    // With the service number (MSERNO) of the same row, which the key names.
    mysql::KeyRows byCode(&Mcn1(),
                          "Select MREF,M1KEY,MHES1,MSERNO from HPLAN  where M1MS<100 and MTIP1=" + std::to_string(HESAP_TIPI),
                          "M1KEY", BIRIM_SART);
    {
        std::vector<std::string> codes;
        posting::EachRow(file, sql, [&](TSqliteQueryResults& q) { codes.push_back(q.Text("thmkod")); });
        byCode.Load(codes);
    }
    auto lookup = [&](const std::string& code) -> const Customer& {
        auto found = customers.find(code);
        if (found != customers.end()) return found->second;
        Customer c;
        if (const mysql::Query* q = byCode.Find(code)) {
            c.known = true;
            c.key = q->FieldByName("MREF").AsInteger();
            c.name = q->FieldByName("MHES1").AsString();
            c.service = q->FieldByName("MSERNO").AsInteger();
        }
        return customers.emplace(code, std::move(c)).first->second;
    };

    // First pass: what identifies each collection posted now (customer, number, the terminal's date), so
    // that the deletion removes only the earlier copies of these, on whatever day they were posted (by
    // customer alone it took the day's other collections of the same customers with it, and by the
    // operation date it missed a posting of the day before).
    // A collection is booked only to the customer its code names (one this posting made counts): the
    // terminal's key of an unknown code is some other customer's key on the server.
    std::vector<CollectionIdentity> posted;
    posting::EachRow(file, sql, [&](TSqliteQueryResults& q) {
        NowAt("Tahsilat", std::to_string(q.Integer("thno")), q.Text("thmkod"), posting::NameBeforeCode(q.Text("thmad")));
        const Customer& c = lookup(q.Text("thmkod"));
        if (c.known) posted.push_back({c.key, q.Integer("thno"), posting::TerminalDay(q.Text("thtar"))});
    });

    const std::string date = text::Trim(choices.ISLEM_TARIHI);
    posting::EachRow(file, sql, [&](TSqliteQueryResults& q) {
        const std::string code = q.Text("thmkod");
        const long long number = q.Integer("thno");
        std::string name = posting::NameBeforeCode(q.Text("thmad"));
        NowAt("Tahsilat", std::to_string(number), code, name);
        const Customer& c = lookup(code);
        if (!c.known) {
            r_.AKTARILMAYAN_TAHSILAT.push_back("  No : " + std::to_string(number) + "   KOD : " + code + "   " + name);
            return;
        }
        const long long key = c.key;
        name = c.name;

        SERVIS_NO = c.service;
        if (batch.LOT_NO > 0) SERVIS_NO = batch.LOT_NO;

        std::string due = q.Text("thvade");
        if (VADE_SW == 0 || text::Trim(text::Copy(due, 2, 2)) == ".." || text::Trim(text::Copy(due, 3, 2)) == ".." ||
            text::Trim(due).empty())
            due = date;

        ++OKUNAN_TAHSILAT;
        if (OKUNAN_TAHSILAT == 1) {
            MoveOldCollectionDates();
            DeleteEarlierCollections(date, posted);
            MarkExamined();
        }

        const long long type = q.Integer("thtip");
        posting::CollectionTexts texts = posting::CollectionTextsOf(q, choices.LOT);
        LedgerRow r;
        r.HACIK = std::move(texts.HACIK);
        r.HCSNO = std::move(texts.HCSNO);
        r.HESREF = key;
        r.TARIH = date;
        r.HIS = "TK";
        r.HSERVIS = SERVIS_NO;
        r.HSEFER = 1;
        r.HTIP1 = static_cast<int>(type);
        r.HTIP2 = q.Integer("thtip2") == 2 ? 7 : 0;
        const terminal::CollectionKind* kind = terminal::PostedCollectionKindOf(type);
        r.HKASA = kind && kind->cash ? 1 : 0;
        r.HBELNO = std::to_string(number);
        // A due date the terminal left part-empty ("..2025") is no date either: it takes the operation date
        // like an empty one, rather than ending the posting halfway through the day's collections.
        try {
            r.HVADE = posting::ReadDate(due, PRYIL).key;
        } catch (const text::EConvertError&) {
            r.HVADE = posting::ReadDate(date, PRYIL).key;
        }
        r.HYUKNO = std::move(texts.HYUKNO);
        r.HALCK = q.Float("thtut");
        r.HNM3 = AKTARIM_NO1;

        r.HINC = SONINC(kLedgerKey);
        ++r_.TAHSILAT_SAYISI;
        r.HSIR = r_.TAHSILAT_SAYISI;
        if (const long long day = posting::TerminalDay(q.Text("thtar")); day > 0) WriteIdentity("HAR", r.HINC, day, number);
        WriteLedgerRow(r);
        lastDate_ = posting::ReadDate(date, PRYIL).text;
        Progress("  TAHSILAT  YAZ : " + std::to_string(number) + "   " + name);
    });
    FlushBatched();
}
