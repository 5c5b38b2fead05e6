// Document headers of the terminal file into FHARIN, each with its ledger rows; before them the
// deletion of what an earlier posting of the same batch wrote for the documents of the file.
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/sqlite/quote.h"
#include "desktop/exchange/import_rows.h"
#include "desktop/exchange/line_counts.h"
#include "desktop/exchange/ncev.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/posting.h"
#include "desktop/exchange/terminal_tables.h"
#include "platform/text/text.h"

using desktop::Posting;
using desktop::DocumentEntry;

using text::W;

namespace {

// The batch rows of one document of the file, but for the number: salesman, type, customer and date.
std::string BatchCondition(const char* batchColumn, long long batch, const char* salesman, const std::string& no,
                       const char* type, int ftip, const std::string& unit, const char* customer, long long key,
                       const char* day, const char* month, const char* year, const posting::RecordDate& t) {
    return std::string(" where ") + batchColumn + "=" + std::to_string(batch) + " and " + salesman + "=" + no +
           " and " + type + "=" + std::to_string(ftip) + unit + " and " + customer + "=" + std::to_string(key) +
           " and " + day + "=" + std::to_string(t.day) + " and " + month + "=" + std::to_string(t.month) + " and " +
           year + "=" + std::to_string(t.year);
}

// A sale and a waybill of one number share the server type: the kind's ISLEM (1 a sale, 101 a waybill)
// keeps the deletion of one from taking the other's rows. A return has a type of its own.
std::string KindTerm(const char* column, int kind, int islem) {
    return kind == 60 ? std::string() : std::string(" and ") + column + "=" + std::to_string(islem);
}

// The header has (or has not) an identity row: one that has is the copy of the record its row names, and
// of no other.
std::string WithIdentityRow(bool has) {
    return std::string(has ? " and exists" : " and not exists") + " (Select 1 from " + posting::kIdentityTable +
           " K where K.VTABLO='FHARIN' and K.VREF=FHARIN.FININC)";
}

// A header without one: above the salesman's header mark (SalesmansMarks), under which every header of the
// batch has one.
std::string WithoutIdentityRow(long long headerMark) {
    return " and FININC>" + std::to_string(headerMark) + WithIdentityRow(false);
}

}  // namespace

// With some documents marked, only those are deleted and written again: the others keep what an
// earlier posting wrote (deleting them and writing their headers without lines lost their lines).
void Posting::DeleteEarlierDocuments() {
    const std::string salesman = std::to_string(text::StrToInt(PLASIYER_NO));
    std::unique_ptr<import_rows::LineCounts> marked;
    if (!SATIR_LISTESI.empty()) {
        TSqliteDatabase& file = TerminalFile();
        marked = std::make_unique<import_rows::LineCounts>(file, "fmuskod", SATIR_LISTESI);
    }
    // Every row the lookups and deletions below can reach is of this batch and salesman: where the server
    // holds none (the batch's first posting), each document has nothing to delete, and only its date is read.
    const bool earlier = KONTROL_SW == 1 || onServer_.documents;
    // With the statements told (KONTROL_SW), every document's are sent.
    const std::optional<std::set<long long>> customers =
        earlier && KONTROL_SW != 1 ? CustomersWithEarlierRows() : std::nullopt;
    for (const DocumentEntry& entry : BELGE_TABLOSU) {
        if (entry.MUSREF == 0) continue;  // a customer the server does not know: nothing of it is posted
        if (marked && marked->Count(entry.MUSKOD, entry.IRS, entry.TUR) == 0) continue;
        NowAt(DocumentKind(entry.TUR), std::to_string(entry.IRS), entry.MUSKOD, entry.AD);
        if (!earlier || (customers && customers->count(entry.MUSREF) == 0)) {
            posting::ReadDate(entry.TARIH, PRYIL);
            continue;
        }
        if (DeleteIdentifiedCopies(entry)) continue;
        // A copy written before the identity was kept, or of a document without a terminal date.
        const DocumentEntry b = EarlierCopy(entry);
        const posting::RecordDate t = posting::ReadDate(b.TARIH, PRYIL);
        const std::string irs = std::to_string(b.IRS);
        const std::string headerKind = KindTerm("FINHIZEM", b.TUR, b.ISLEM);
        const std::string lineKind = KindTerm("FHIZEM", b.TUR, b.ISLEM);
        const std::string headers = BatchCondition("FIN3", AKTARIM_NO1, "FINKULNO", salesman, "FINFTIP", b.FTIP,
                                               headerUnitTerm_ + headerKind, "FINMUS", b.MUSREF, "FINKGUN", "FINKAY",
                                               "FINKYIL", t);
        const std::string lines = BatchCondition("FNN3", AKTARIM_NO1, "FKULNO", salesman, "FTIP", b.FTIP,
                                             lineUnitTerm_ + lineKind, "FMUSREF", b.MUSREF, "FKGUN", "FKAY", "FKYIL",
                                             t);
        // A header of this number and date that has an identity row is another record's copy (the next
        // day's file numbers its documents anew): the number, its lines and ledger rows are that record's.
        const bool others = OpenAndFind(Qm2, "Select FININC from FHARIN" + headers + " and FINIRS=" + irs + WithIdentityRow(true));
        Qm2.Close();
        if (others) {
            DeleteRenumberedCopy(b, false, entry.TARIH);
            continue;
        }
        // No header under the terminal's number: an earlier posting may have written it under a new
        // number (the server held the terminal's), and that copy goes as well, or each posting again would
        // add one more. Lines under the terminal's number without their header are such a copy's lines as
        // they were written before the lines followed their header.
        // The lines of this number and date under the line mark are those of a header with an identity row
        // (SalesmansMarks), which is another record's, found above: these are above it.
        const std::string ownLines = lines + " and FIRSNO=" + irs + " and FINC>" + std::to_string(SalesmansMarks().line);
        const bool header = OpenAndFind(Qm2, "Select FININC from FHARIN" + headers + " and FINIRS=" + irs);
        const bool linesWithoutHeader = !header && OpenAndFind(Qm2, "Select FINC from FHAR" + ownLines);
        Qm2.Close();

        const std::string sql = "Delete from FHARIN where FIN3=" + std::to_string(AKTARIM_NO1) +
                                " and FINKULNO=" + salesman + " and FINFTIP=" + std::to_string(b.FTIP) +
                                headerUnitTerm_ + headerKind + " and FINMUS=" + std::to_string(b.MUSREF) +
                                " and FINIRS=" + irs + " and FINKGUN=" + std::to_string(t.day) +
                                " and FINKAY=" + std::to_string(t.month) + " and FINKYIL=" + std::to_string(t.year);
        if (KONTROL_SW == 1) Tell(sql);
        SendChange(sql);
        SendChange("Delete from FHAR" + ownLines);
        DeleteLedgerRowsOf(b, b.IRS);
        if (!header) DeleteRenumberedCopy(b, linesWithoutHeader, entry.TARIH);
    }
}

std::optional<std::set<long long>> Posting::CustomersWithEarlierRows() {
    const std::string no1 = std::to_string(AKTARIM_NO1), no2 = std::to_string(AKTARIM_NO2);
    const std::string salesman = std::to_string(text::StrToInt(PLASIYER_NO));
    std::set<long long> customers, terminalDays;
    std::set<std::tuple<int, int, int>> dates;  // year, month, day
    std::set<std::string> ledgerDates;
    for (const DocumentEntry& b : BELGE_TABLOSU) {
        if (b.MUSREF == 0) continue;
        try {
            const posting::RecordDate t = posting::ReadDate(b.TARIH, PRYIL);
            dates.emplace(t.year, t.month, t.day);
            ledgerDates.insert(Literal(t.key));
        } catch (const text::EConvertError&) {
            return std::nullopt;  // the document's own lookup names the date that is none
        }
        customers.insert(b.MUSREF);
        if (b.TERMINAL_GUNU > 0) terminalDays.insert(b.TERMINAL_GUNU);
    }
    if (customers.empty()) return customers;
    auto list = [](const auto& items, auto item) {
        std::string out;
        for (const auto& i : items) out += (out.empty() ? "" : ",") + item(i);
        return out;
    };
    auto onDates = [&](const char* year, const char* month, const char* day) {
        std::string out;
        for (const auto& [y, m, d] : dates)
            out += std::string(out.empty() ? "(" : " or ") + "(" + year + "=" + std::to_string(y) + " and " + month + "=" +
                   std::to_string(m) + " and " + day + "=" + std::to_string(d) + ")";
        return out + ")";
    };
    auto number = [](long long n) { return std::to_string(n); };
    const std::string keys = list(customers, number);
    const std::string days = list(terminalDays, number);
    const std::string headers = " where FIN3=" + no1 + " and FINKULNO=" + salesman + " and FINMUS in (" + keys + ")";
    // What an identity row does not name lies above the salesman's marks (SalesmansMarks): a header without
    // one, a line without such a header. Those under them are found through their identity rows, the
    // documents' own by their terminal day, or are another record's, which no lookup below takes.
    const DocumentMarks& marks = SalesmansMarks();
    std::string sql = "Select FINMUS as C from FHARIN" + headers + " and FININC>" + std::to_string(marks.header) +
                      " and (" + onDates("FINKYIL", "FINKAY", "FINKGUN") +
                      (days.empty() ? std::string()
                                    : " or FINSVTR in (" +
                                          list(terminalDays, [&](long long d) { return Literal(std::to_string(d)); }) + ")") +
                      ")";
    if (!days.empty())
        sql += " union Select FINMUS from FHARIN" + posting::IdentityJoin("FHARIN", "FININC") + headers +
               " and V.VGUN in (" + days + ")";
    sql += " union Select FMUSREF from FHAR where FNN3=" + no1 + " and FKULNO=" + salesman + " and FINC>" +
           std::to_string(marks.line) + " and FMUSREF in (" + keys + ") and " + onDates("FKYIL", "FKAY", "FKGUN") + " union Select HESREF from HAR where HESREF in (" + keys +
           ") and HTAR in (" + list(ledgerDates, [](const std::string& d) { return d; }) + ") and HKULNO=" + salesman +
           " and ((HNM3=" + no1 + " and HIS='FT') or (HNM3=" + no2 + " and HIS='T6'))";
    std::set<long long> found;
    Qm2.Close();
    Qm2.SetSQL(sql);
    Qm2.Open();
    for (Qm2.First(); !Qm2.Eof(); Qm2.Next()) found.insert(Qm2.FieldByName("C").AsInteger());
    Qm2.Close();
    return found;
}

Posting::OnServer Posting::BatchOnServer() {
    const std::string no1 = std::to_string(AKTARIM_NO1), no2 = std::to_string(AKTARIM_NO2);
    const std::string salesman = std::to_string(text::StrToInt(PLASIYER_NO));
    // A read that locks nothing: the batch's highest keys, each the end of its index, and whether the day's
    // customers have an "FT" or "T6" row of the batch on a document's date, through the ledger's index
    // (HESREF, HTAR): without a header or line of the batch the deletions below look for nothing else there,
    // and a firm's ledger grows with its years, which a scan of it would cost every posting.
    std::set<long long> customers;
    std::set<std::string> dates;
    bool everyDate = true;
    for (const DocumentEntry& b : BELGE_TABLOSU) {
        if (b.MUSREF <= 0) continue;
        customers.insert(b.MUSREF);
        try {
            dates.insert(Literal(posting::ReadDate(b.TARIH, PRYIL).key));
        } catch (const text::EConvertError&) {
            everyDate = false;  // the document's own lookup names the date that is none
        }
    }
    std::string ledger, on;
    for (const long long c : customers) ledger += (ledger.empty() ? "" : ",") + std::to_string(c);
    for (const std::string& d : dates) on += (on.empty() ? "" : ",") + d;
    OnServer found;
    if (OpenAndFind(Qm2, "Select (Select Max(FININC) from FHARIN where" + BatchHeaders("") +
                             ") as H, (Select Max(FINC) from FHAR where" + BatchLines("") + ") as L, " +
                             (ledger.empty() ? std::string("0")
                                             : "exists (Select 1 from HAR where HESREF in (" + ledger + ")" +
                                                   (everyDate && !on.empty() ? " and HTAR in (" + on + ")" : "") +
                                                   " and HKULNO=" + salesman + " and ((HNM3=" + no1 +
                                                   " and HIS='FT') or (HNM3=" + no2 + " and HIS='T6')))") +
                             " as LEDGER")) {
        const mysql::Field h = Qm2.FieldByName("H"), l = Qm2.FieldByName("L"), rows = Qm2.FieldByName("LEDGER");
        found.headerTop = h.IsNull() ? 0 : h.AsInteger();
        found.lineTop = l.IsNull() ? 0 : l.AsInteger();
        found.documents = found.headerTop > 0 || found.lineTop > 0 || (!rows.IsNull() && rows.AsInteger() != 0);
    }
    Qm2.Close();
    // Before any deletion, which may take a marked row away.
    if (found.documents) SalesmansMarks();
    return found;
}

bool Posting::DeleteIdentifiedCopies(const DocumentEntry& b) {
    if (b.TERMINAL_GUNU <= 0) return false;
    const std::string salesman = std::to_string(text::StrToInt(PLASIYER_NO));
    struct EarlierHeader {
        long long key, number;
        posting::RecordDate t;
    };
    std::vector<EarlierHeader> copies;
    Qm2.Close();
    Qm2.SetSQL("Select FININC,FINIRS,FINKGUN,FINKAY,FINKYIL from FHARIN" + posting::IdentityJoin("FHARIN", "FININC") +
               " where FIN3=" + std::to_string(AKTARIM_NO1) + " and FINKULNO=" + salesman + " and FINFTIP=" +
               std::to_string(b.FTIP) + headerUnitTerm_ + KindTerm("FINHIZEM", b.TUR, b.ISLEM) +
               " and FINMUS=" + std::to_string(b.MUSREF) + " and V.VGUN=" + std::to_string(b.TERMINAL_GUNU) +
               " and V.VNO=" + std::to_string(b.IRS) + " order by FININC");
    Qm2.Open();
    for (Qm2.First(); !Qm2.Eof(); Qm2.Next()) {
        EarlierHeader c{Qm2.FieldByName("FININC").AsInteger(), Qm2.FieldByName("FINIRS").AsInteger(), {}};
        c.t = posting::ReadDate(text::Format("%.2d.%.2d.%.4d", Qm2.FieldByName("FINKGUN").AsInteger(),
                                             Qm2.FieldByName("FINKAY").AsInteger(), Qm2.FieldByName("FINKYIL").AsInteger()),
                                PRYIL);
        copies.push_back(c);
    }
    Qm2.Close();
    const DocumentMarks& marks = SalesmansMarks();
    for (const EarlierHeader& c : copies) {
        DocumentEntry earlier = b;
        earlier.TARIH = c.t.text;
        DeleteHeader(c.key);
        // A copy above the header mark has its lines above the line mark: a line under it has a header of
        // its own under the header mark, and no two headers with identity rows share a document's number,
        // customer and date (the second is written under a new number).
        SendChange("Delete from FHAR" +
              BatchCondition("FNN3", AKTARIM_NO1, "FKULNO", salesman, "FTIP", b.FTIP,
                         lineUnitTerm_ + KindTerm("FHIZEM", b.TUR, b.ISLEM), "FMUSREF", b.MUSREF, "FKGUN", "FKAY",
                         "FKYIL", c.t) +
              " and FIRSNO=" + std::to_string(c.number) +
              (c.key > marks.header ? " and FINC>" + std::to_string(marks.line) : std::string()));
        DeleteLedgerRowsOf(earlier, c.number);
    }
    return !copies.empty();
}

// The document as an earlier posting of the batch dated it, for a copy without an identity row. Dated
// with the operation date, a document of the same batch posted on another day has another date than now;
// such a header keeps the terminal's date in FINSVTR, by which it is found under its own number or,
// renumbered, by its net amount under a number that is no other document of the file (a sale of the same
// amount is not its copy), and its date then selects what that posting wrote.
DocumentEntry Posting::EarlierCopy(const DocumentEntry& b) {
    DocumentEntry earlier = b;
    if (b.TERMINAL_GUNU <= 0) return earlier;
    Qm2.Close();
    Qm2.SetSQL("Select FINIRS,FINKGUN,FINKAY,FINKYIL from FHARIN where FIN3=" + std::to_string(AKTARIM_NO1) +
               " and FINKULNO=" + std::to_string(text::StrToInt(PLASIYER_NO)) + " and FINFTIP=" +
               std::to_string(b.FTIP) + headerUnitTerm_ + KindTerm("FINHIZEM", b.TUR, b.ISLEM) +
               " and FINMUS=" + std::to_string(b.MUSREF) + " and FINSVTR=" + Literal(std::to_string(b.TERMINAL_GUNU)) +
               " and (FINIRS=" + std::to_string(b.IRS) + " or FINNET=" + NCEV(b.NET) + ")" + WithoutIdentityRow(SalesmansMarks().header) +
               " order by FINIRS<>" +
               std::to_string(b.IRS) + ", FININC");
    Qm2.Open();
    for (Qm2.First(); !Qm2.Eof(); Qm2.Next()) {
        const long long number = Qm2.FieldByName("FINIRS").AsInteger();
        if (number != b.IRS && FindDocument(b.TARIH, b.MUSKOD, number, b.FTIP) != 0) continue;
        earlier.TARIH = text::Format("%.2d.%.2d.%.4d", Qm2.FieldByName("FINKGUN").AsInteger(),
                                     Qm2.FieldByName("FINKAY").AsInteger(), Qm2.FieldByName("FINKYIL").AsInteger());
        break;
    }
    Qm2.Close();
    return earlier;
}

// The renumbered copy without an identity row is the batch's header of the same salesman, type, customer,
// date and net amount under another number that is no document number of the file, whose lines under
// that number are the document's lines (line numbers and quantities); a copy written before the lines
// followed their header has no lines of its own number and leaves lines under the terminal's number. A batch document that
// this file does not hold (an earlier file of the day) matches neither and stays. Only the first copy
// goes: one copy per document.
void Posting::DeleteRenumberedCopy(const DocumentEntry& b, bool linesWithoutHeader, const std::string& fileDate) {
    const posting::RecordDate t = posting::ReadDate(b.TARIH, PRYIL);
    const std::string salesman = std::to_string(text::StrToInt(PLASIYER_NO));
    const std::string lines = BatchCondition("FNN3", AKTARIM_NO1, "FKULNO", salesman, "FTIP", b.FTIP,
                                         lineUnitTerm_ + KindTerm("FHIZEM", b.TUR, b.ISLEM), "FMUSREF", b.MUSREF,
                                         "FKGUN", "FKAY", "FKYIL", t);
    std::vector<std::pair<long long, long long>> copies;  // header key, number
    Qm2.Close();
    Qm2.SetSQL("Select FININC,FINIRS from FHARIN" +
               BatchCondition("FIN3", AKTARIM_NO1, "FINKULNO", salesman, "FINFTIP", b.FTIP,
                          headerUnitTerm_ + KindTerm("FINHIZEM", b.TUR, b.ISLEM), "FINMUS", b.MUSREF, "FINKGUN",
                          "FINKAY", "FINKYIL", t) +
               " and FINIRS<>" + std::to_string(b.IRS) + " and FINNET=" + NCEV(b.NET) + WithoutIdentityRow(SalesmansMarks().header) +
               " order by FININC");
    Qm2.Open();
    for (Qm2.First(); !Qm2.Eof(); Qm2.Next())
        copies.emplace_back(Qm2.FieldByName("FININC").AsInteger(), Qm2.FieldByName("FINIRS").AsInteger());
    Qm2.Close();
    if (copies.empty()) return;

    // Line number and quantity in hundredths, in line order.
    using Lines = std::vector<std::pair<long long, long long>>;
    Lines document;
    import_rows::EachRow(TerminalFile(),
                         "Select fsira, fmik from FHAR where firsno=" + std::to_string(b.IRS) +
                             " and fmuskod=" + SqlQuote(b.MUSKOD) + import_rows::KindCondition(b.TUR) + " order by fsira",
                         [&](TSqliteQueryResults& q) {
                             document.emplace_back(q.Integer("fsira"), std::llround(q.Float("fmik") * 100));
                         });
    for (const auto& [key, number] : copies) {
        if (FindDocument(fileDate, b.MUSKOD, number, b.FTIP) != 0) continue;
        Lines own;
        Qm2.SetSQL("Select FSIRA,FMIK from FHAR" + lines + " and FIRSNO=" + std::to_string(number) + " order by FSIRA");
        Qm2.Open();
        for (Qm2.First(); !Qm2.Eof(); Qm2.Next())
            own.emplace_back(Qm2.FieldByName("FSIRA").AsInteger(), std::llround(Qm2.FieldByName("FMIK").AsFloat() * 100));
        Qm2.Close();
        if (own.empty() ? !linesWithoutHeader : own != document) continue;
        const std::string header = "Delete from FHARIN where FININC=" + std::to_string(key);
        if (KONTROL_SW == 1) Tell(header);
        SendChange(header);
        if (!own.empty()) SendChange("Delete from FHAR" + lines + " and FIRSNO=" + std::to_string(number));
        DeleteLedgerRowsOf(b, number);
        return;
    }
}

// The collection of a document paid on the spot (payment code 660), in the cash ledger.
void Posting::PostCashReceipt(const DocumentEntry& b, long long cashKey, long long customer, const std::string& date,
                            long long posted, double net) {
    LedgerRow c;
    c.HINC = cashKey;
    // Only a cash document (payment code 0) reserves the key in finpesinc; a row keyed 0 would
    // collide with the next one, so it takes the next free key.
    if (c.HINC == 0) c.HINC = SONINC(kLedgerKey);
    c.HESREF = customer;
    c.TARIH = date;
    c.HACIK = "Tahsilat / ky ( " + std::to_string(posted) + " )";
    c.HIS = "T6";
    c.HMIKFTP = 801;
    c.HMIKFNO = posted;
    c.HCARI = choices.CARI == 0 ? 2 : 1;
    c.HKASA = 1;
    c.HYUKNO = b.LOT;
    c.HALCK = net;
    c.HNM3 = AKTARIM_NO2;
    WriteLedgerRow(c);
}

void Posting::PostHeaders() {
    const int unit = choices.ANA.AKTIF_BIRIM;
    TSqliteDatabase& file = TerminalFile();
    const import_rows::LineCounts lineCounts(file, "FMUSREF", SATIR_LISTESI);
    // The headers of the server under the file's numbers, read at once: a number is taken when one of them,
    // or a header this step wrote, has the document's type, customer and date.
    std::set<HeaderOnServer> headersHeld = HeadersUnderNumbers(file, "");
    // A header written here is one of them where the unit condition takes its unit.
    const bool unitTaken = BIRIM_SART_FIN.empty() || unit == 0 ||
                           BIRIM_SART_FIN == " and (FINBIRNO In (0," + std::to_string(unit) + ")) ";
    import_rows::EachRow(file, terminal_tables::Headers(), [&](TSqliteQueryResults& q) {
        const std::string code = q.Text("finmuskod");
        const long long number = q.Integer("finirs");
        const long long terminalKey = q.Integer("finmusref");
        const std::string name = posting::NameBeforeCode(q.Text("finmusad"));
        const int type = import_rows::HeaderKind(q.Integer("finefat"));

        std::string date = q.Text("finktar");
        date = choices.DocumentDate(date);
        const int ftip = type == 60 ? 21 : TIP1;

        NowAt(DocumentKind(type), std::to_string(number), code, name);
        BELGE_SIRA = FindDocument(date, code, number, ftip, type);
        if (BELGE_SIRA == 0) {
            r_.BILDIRIMLER.push_back("KANUM >> FATURA UST  : SECILI AKDAX BULUBAMADI \r\n\r\nKOD : " + code + "  " + name +
                                  "\r\n\r\n" + "TAR : " + date + "   IRS NO : " + std::to_string(number) +
                                  "    INX : " + std::to_string(ftip));
            return;
        }
        DocumentEntry& b = BELGE_TABLOSU[BELGE_SIRA - 1];
        const long long customer = b.MUSREF;  // the server's key, found by the code at the load
        lastDate_ = date;

        // With some documents marked only their lines are posted, so only their headers are written; the
        // lines by the document's kind too, or an unmarked return would count the marked invoice's.
        if (lineCounts.Count(terminalKey, number, type) == 0) return;

        const posting::RecordDate t = posting::ReadDate(date, PRYIL);
        long long posted = number;
        const bool taken = headersHeld.count({ftip, number, customer, t.day, t.month, t.year}) > 0;
        if (taken) posted = SONINC(kDocumentNumber);
        // The invoice and waybill numbers the load gave (its YENI_IRS) follow the number the header is
        // written under now: read at the load, that one missed the documents posted since (another desktop's,
        // or this file's own renumbered before it) and gave two documents one invoice number.
        if (b.FATNO != 0) b.FATNO = posted;
        if (type == 50 || type == 60) b.AINO = posted;
        b.YENI_IRS = posted;

        Progress("  Fatura Ust  OKU : " + std::to_string(number) + "   " + name);
        const long long headerKey = SONINC(kHeaderKey);
        const long long ledgerKey = SONINC(kLedgerKey);
        const long long payment = q.Integer("finotp");
        const long long cashKey = payment == 0 ? ledgerKey + 1 : 0;
        const double net = q.Float("finnet");

        posting::InsertRow s(posting::HeaderColumns());
        s.AddKey("fininc", posting::kHeaderKeys, headerKey)
            .Add("finftip", ftip)
            .Add("finirs", posted)
            .Add("finmus", customer)
            .Add("fintip3", b.EFATURA)
            .Add("finlotno", 0)
            .Add("finpr9", 0);
        posting::DateColumns(s, "fin", t);
        s.Add("finkulno", text::StrToInt(PLASIYER_NO))
            .Add("finhizem", b.ISLEM)
            .Add("finbirno", unit)
            .Add("finkhd", 1)
            .Add("fincari", b.CARI_SW)
            .Add("finkcari", b.CARI_SW)
            .Add("finstk", b.STOK_SW)
            .Add("fingcx", b.FTIP2)
            .Add("finmg", 1)
            .AddDate("finfatar", t)
            .Add("finfano", b.FATNO)
            .Add("finaino", b.AINO)
            .AddDate("finsvtr", t)
            .AddText("finsvsa", "")
            .AddText("finyukno", b.LOT)
            .AddAmount("fintut", q.Float("fintut"));
        for (const char* c : import_rows::kHeaderDiscounts) s.AddAmount(c, q.Float(c));
        s.AddAmount("finmat", q.Float("finmat"))
            .AddAmount("finkdtut", q.Float("finkdtut"))
            .AddAmount("finnet", net)
            .Add("findepno", b.DEPO);
        // The cash receipt's key is a ledger key (0 when none).
        if (cashKey != 0) {
            s.AddKey("finpesinc", posting::kLedgerKeys, cashKey);
        } else {
            s.Add("finpesinc", 0);
        }
        s.Add("finotp", payment)
            .Add("finogn", q.Integer("finogn"))
            .Add("fin3", AKTARIM_NO1);
        Audit(s, "fin");
        if (b.TERMINAL_GUNU > 0) WriteIdentity("FHARIN", headerKey, b.TERMINAL_GUNU, number);
        if (holdRows_) {
            Hold(posting::kHeaderKeys, s);
        } else {
            headers_.Add(s.Head(), s.Values(), record_);
        }
        KeyWritten("FHARIN", headerKey, ftip, posted);
        if (unitTaken) headersHeld.emplace(ftip, posted, customer, t.day, t.month, t.year);
        ++r_.FATURA_SAYISI;
        b.YAZILAN_IRS = posted;
        documentDates_.push_back(date);
        Progress("  Fatura Ust  YAZ : " + std::to_string(number) + "   " + name);

        LedgerRow r;
        r.HESREF = customer;
        r.TARIH = date;
        r.HMIKFNO = posted;
        r.HNM3 = AKTARIM_NO1;
        if (type == 0 || (type == 60 && b.CARI_SW < 2)) {
            r.HINC = ledgerKey;
            r.HIS = "FT";
            r.HACIK = ALSAT == 1   ? std::to_string(posted) + W(" no.Satış Fat")
                      : ALSAT == 2 ? std::to_string(posted) + W(" no.Alış Fat")
                                   : std::string();
            r.HMIKFTP = TIP3;
            r.HYUKNO = choices.LOT;
            if (type == 60) {
                r.HALCK = net;
            } else if (b.CARI_SW == 2) {
                r.HFR = net;
            } else {
                r.HBORC = net;
            }
            WriteLedgerRow(r);
        }
        if (payment == 660) PostCashReceipt(b, cashKey, customer, date, posted, net);
    });
    FlushBatched();
}
