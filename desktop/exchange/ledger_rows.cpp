// The ledger rows of the posting ("FT" a document, "T6" its cash receipt, "TK" a collection) and the
// deletions that remove the rows an earlier posting of the same batch wrote.
#include <algorithm>
#include <set>
#include <vector>

#include "desktop/exchange/key_groups.h"
#include "desktop/exchange/ncev.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/posting.h"
#include "platform/text/text.h"

using desktop::Posting;
using desktop::DocumentEntry;


void Posting::WriteLedgerRow(const LedgerRow& r) {
    const posting::RecordDate t = posting::ReadDate(r.TARIH, PRYIL);
    posting::InsertRow s(posting::LedgerColumns());
    s.AddKey("HINC", posting::kLedgerKeys, r.HINC)
        .Add("HESREF", r.HESREF)
        .AddDate("HTAR", t)
        .Add("HSIR", r.HSIR)
        .Add("HTYIL", t.year)
        .Add("HTAY", t.month)
        .Add("HTGUN", t.day)
        .Add("HTAY9", t.periodMonth)
        .AddText("HACIK", r.HACIK)
        .Add("HSTKREF", 0)
        .AddText("HIS", r.HIS)
        .Add("HGC", 0)
        .Add("HCSTIP", 0)
        .AddText("HCSNO", r.HCSNO)
        .Add("HMIKFTP", r.HMIKFTP)
        .Add("HMIKFNO", r.HMIKFNO)
        .Add("HLOTNO", 0)
        .Add("HSTK", 0)
        .Add("HCARI", r.HCARI)
        .Add("HMG", 1)
        .Add("HKAYNAK", 1)
        .Add("HKULNO", text::StrToInt(PLASIYER_NO))
        .Add("HSERVIS", r.HSERVIS)
        .Add("HSEFER", r.HSEFER)
        .Add("HTIP1", r.HTIP1)
        .Add("HTIP2", r.HTIP2)
        .Add("HKASA", r.HKASA)
        .AddText("HBELNO", r.HBELNO)
        .Add("HVARD", 1)
        .Add("HMM", 0)
        .AddText("HVADE", r.HVADE)
        .AddText("HPLAKA", "")
        .AddText("HDEPO", "")
        .Add("HDEPNO", batch.SECILI_DEPO)
        .Add("HDEPNO1", 0)
        .Add("HFISNO", 0)
        .AddText("HYUKNO", r.HYUKNO)
        .Add("HBIRNO", choices.ANA.AKTIF_BIRIM)
        .Add("HMIK", 0)
        .Add("HFIY", 0)
        .Add("HTUT", 0)
        .AddAmount("HBORC", r.HBORC)
        .AddAmount("HALCK", r.HALCK)
        .AddAmount("HFR", r.HFR)
        .Add("HNM3", r.HNM3);
    if (holdRows_) {
        Hold(posting::kLedgerKeys, s);
    } else {
        Send(s.Statement());
    }
    KeyWritten("HAR", r.HINC);
}

void Posting::DeleteLedgerRowsOf(const DocumentEntry& b, long long number) {
    const posting::RecordDate t = posting::ReadDate(b.TARIH, PRYIL);
    const std::string salesman = std::to_string(text::StrToInt(PLASIYER_NO));
    // The date as the rows were written, in HTAR too: with the customer it is the ledger's index (HESREF,
    // HTAR), so that the deletion reads the customer's rows of that day, not of every year.
    const std::string when = ledgerUnitTerm_ + " and HTAR=" + Literal(t.key) + " and HTGUN=" + std::to_string(t.day) +
                             " and HTAY=" + std::to_string(t.month) + " and HTYIL=" + std::to_string(t.year);
    // The rows are selected by what their inserts write: an "FT" row carries TIP3 and a "T6" row 801
    // (selecting the document's own type left the rows of a return behind, to be written twice).
    // A sale and a return of one number carry the same TIP3: the side of the amount tells their rows
    // apart, and a waybill, which has none, deletes none (it took the sale's row of its number).
    const std::string ft = "Delete from HAR where HNM3=" + std::to_string(AKTARIM_NO1) + " and HKULNO=" + salesman +
                           " and HIS='FT' and HMIKFTP=" + std::to_string(TIP3) + " and HMIKFNO=" +
                           std::to_string(number) + " and HESREF=" + std::to_string(b.MUSREF) + when +
                           (b.TUR == 60 ? " and HBORC=0 and HFR=0" : " and HALCK=0");
    const std::string t6 = "Delete from HAR where HNM3=" + std::to_string(AKTARIM_NO2) + " and HKULNO=" + salesman +
                           " and HIS='T6' and HMIKFTP=801 and HMIKFNO=" + std::to_string(number) +
                           " and HESREF=" + std::to_string(b.MUSREF) + when;
    std::vector<std::string> statements;
    if (b.TUR != 50) statements.push_back(ft);
    statements.push_back(t6);
    for (const std::string& sql : statements) {
        if (KONTROL_SW == 1) Tell(sql);
        SendChange(sql);
    }
}

namespace {

// The terminal dates an earlier version's collection carries in HFISNO (no voucher number reaches them),
// and whether the move below takes a collection of that date and number (its number is HBELNO's digits).
constexpr long long kFirstDated = 19000101, kLastDated = 29991231;
bool MovedWhenDated(const Posting::CollectionIdentity& c) {
    return c.day >= kFirstDated && c.day <= kLastDated && c.number >= 0 && c.number <= 999999999;
}

// The mark of the move, a row of the identity table of its own kind: VREF the batch and salesman
// (AKTARIM_NO1 * 10000 + the salesman), VNO the ledger row it stands on, VGUN what that row held then.
constexpr const char* kMarkTable = "TARAMA";
// What a ledger row holds, as a number VGUN takes: a row written again in its place reads otherwise (an
// earlier version's copy of a collection carries its terminal date in HFISNO, where the row marked has 0).
constexpr const char* kFingerprint =
    "Crc32(Concat_ws('|',HESREF,HTAR,HSIR,HBELNO,HFISNO,HALCK,HBORC,HACIK,HVADE,HSERVIS)) & 2147483647";

}  // namespace

std::string Posting::SalesmansCollections() const {
    return " and HNM3=" + std::to_string(AKTARIM_NO1) + " and HKULNO=" + std::to_string(text::StrToInt(PLASIYER_NO)) +
           " and HIS='TK'";
}

// Every ledger row at or below the mark's was looked at by an earlier move. A row written since is above
// it, unless the rows above a key were deleted and the key given again (each program numbers Max + 1):
// then the row the mark stands on is gone or reads otherwise, and every row of the salesman is looked at.
void Posting::MoveOldCollectionDates() {
    const std::string ours = SalesmansCollections();
    const long long key = MarkKey();
    scanFrom_ = 0;
    if (key >= 0 && OpenAndFind(Qm2, std::string("Select V.VNO as MARK, V.VGUN=(Select ") + kFingerprint +
                                         " from HAR where HINC=V.VNO" + ours + " and HFISNO=0) as SAME from " +
                                         posting::kIdentityTable + " V where V.VTABLO='" + kMarkTable +
                                         "' and V.VREF=" + std::to_string(key)) &&
        Qm2.FieldByName("SAME").AsInteger() == 1)
        scanFrom_ = Qm2.FieldByName("MARK").AsInteger();
    Qm2.Close();
    // A date, which no voucher number reaches, and the collection's number the row was written under; the
    // rows above the mark through the ledger's key, found by a read that locks nothing.
    const std::string dated = ours + " and HFISNO between " + std::to_string(kFirstDated) + " and " +
                              std::to_string(kLastDated) + " and HBELNO regexp '^[0-9]{1,9}$'";
    std::vector<long long> rows;
    OpenAndFind(Qm2, "Select T.TOP, D.HINC from (Select Coalesce(Max(HINC),0) as TOP from HAR) T left join HAR D on "
                     "D.HINC>" + std::to_string(scanFrom_) + dated + " order by D.HINC");
    scanTop_ = Qm2.FieldByName("TOP").AsInteger();
    for (const mysql::Field row = Qm2.FieldByName("HINC"); !Qm2.Eof(); Qm2.Next())
        if (!row.IsNull()) rows.push_back(row.AsInteger());
    Qm2.Close();
    // Those rows alone, by their key: the statements lock every row they read.
    desktop::EachKeyGroup(rows, [&](const std::string& list) {
        const std::string where = " where HINC in (" + list + ")" + dated;
        SendChange(std::string("Insert into ") + posting::kIdentityTable +
                   " (VTABLO,VREF,VGUN,VNO) Select 'HAR',HINC,HFISNO,HBELNO from HAR" + where +
                   " and not exists (Select 1 from " + posting::kIdentityTable +
                   " K where K.VTABLO='HAR' and K.VREF=HAR.HINC)");
        SendChange("Update HAR set HFISNO=0" + where);
    });
}

void Posting::MarkExamined() {
    const long long key = MarkKey();
    if (key < 0) return;
    // After the posting's deletions, so that a copy it replaces is not marked; of what this move looked at.
    const std::string mark = std::string("Delete from ") + posting::kIdentityTable + " where VTABLO='" + kMarkTable +
                             "' and VREF=" + std::to_string(key);
    if (!OpenAndFind(Qm2, std::string("Select HINC, ") + kFingerprint + " as PRINT from HAR where HINC between " +
                              std::to_string(scanFrom_) + " and " + std::to_string(scanTop_) +
                              SalesmansCollections() + " and HFISNO=0 order by HINC desc limit 1")) {
        Qm2.Close();
        // The mark's own row was a copy posted again now: the next move looks at every row.
        if (scanFrom_ > 0) Send(mark);
        return;
    }
    const long long row = Qm2.FieldByName("HINC").AsInteger(), print = Qm2.FieldByName("PRINT").AsInteger();
    Qm2.Close();
    Send(std::string("Replace into ") + posting::kIdentityTable + " (VTABLO,VREF,VGUN,VNO) values ('" + kMarkTable +
         "'," + std::to_string(key) + "," + std::to_string(print) + "," + std::to_string(row) + ")");
}

// A collection's earlier copy is the batch's "TK" row of its customer and number whose identity row holds
// its terminal date. A row without one was written before the identity was kept (carrying the terminal
// date in HFISNO, or nothing), or for a terminal date that is no date: such a row is the copy by HFISNO,
// or only on the operation date. The rows dated in HFISNO have had the date moved into their identity
// (MoveOldCollectionDates, just before), so that both deletions read a day's rows, not the customers' years:
// the copies with an identity through its index (VGUN, VNO), those without on the operation date through
// the ledger's (HESREF, HTAR).
void Posting::DeleteEarlierCollections(const std::string& date, const std::vector<CollectionIdentity>& collections) {
    if (collections.empty()) return;
    const posting::RecordDate t = posting::ReadDate(date, PRYIL);
    const std::string onTheDay = "HFISNO=0 and HTAR=" + Literal(t.key) + " and HTYIL=" + std::to_string(t.year) +
                                 " and HTAY=" + std::to_string(t.month) + " and HTGUN=" + std::to_string(t.day);
    const std::string batch = " where HNM3=" + std::to_string(AKTARIM_NO1) + " and HKULNO=" +
                              std::to_string(text::StrToInt(PLASIYER_NO)) + " and HIS='TK'" + ledgerUnitTerm_;
    // The server weighs every term against every ledger row it reads: fifty collections a statement, or
    // the deletion grew with the square of the day's collections.
    constexpr std::size_t kCollectionsPerStatement = 50;
    for (std::size_t from = 0; from < collections.size(); from += kCollectionsPerStatement) {
        std::string identified, undated;
        for (std::size_t i = from; i < std::min(collections.size(), from + kCollectionsPerStatement); ++i) {
            const CollectionIdentity& c = collections[i];
            const std::string day = std::to_string(c.day), number = std::to_string(c.number);
            const std::string copy = "HESREF=" + std::to_string(c.customer) + " and HBELNO=" + Literal(number);
            if (c.day > 0)
                identified += std::string(identified.empty() ? "" : " or ") + "(V.VGUN=" + day + " and V.VNO=" + number +
                              " and " + copy + ")";
            // A date the move does not take is still looked for in HFISNO, through the customer's rows.
            const std::string without = c.day > 0 && !MovedWhenDated(c) ? "(HFISNO=" + day + " or (" + onTheDay + "))" : onTheDay;
            undated += std::string(undated.empty() ? "" : " or ") + "(" + copy + " and " + without + ")";
        }
        if (!identified.empty())
            SendChange(std::string("Delete HAR, V from ") + posting::kIdentityTable + " V join HAR on HAR.HINC=V.VREF" +
                       batch + " and V.VTABLO='HAR' and (" + identified + ")");
        SendChange("Delete HAR from HAR" + posting::IdentityJoin("HAR", "HINC") + batch + " and V.VREF is null and (" +
                   undated + ")");
    }
}
