// Storing a completed document or request in both handheld files, deleting a reopened one and the
// recount of the reserved stock.
//
// Both files are written inside one transaction and every statement's result is checked: a statement
// that one file refuses rolls the document back in both and says so, where a plain Execute would leave a
// header without lines, or a document in one file only, and report nothing.
//
// A stored line names its document by number and customer code only; a sales document's lines are also
// told apart by their type code (FEFAT, the header's FINEFAT), so that an invoice and a return of one
// customer with the same number are not reopened, replaced or deleted as one.
#include "handheld/storage/document_store.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/two_files.h"
#include "common/terminal/payment_kinds.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

using handheld_document::FF;
using handheld_document::SAYI_OKU;
using handheld_document::SQL_SAYI;

namespace handheld_storage {

namespace {

// Both handheld files in one transaction (the transaction file attached to the master-data file):
// unqualified names, the reads, the new keys and the reserved stock, are the master-data file's.
struct BothFiles : TwoFileTransaction {
    explicit BothFiles(const DaySettings& ayar)
        : TwoFileTransaction(ayar.epdb, ayar.epdb2, {"FHARIN", "FHAR", "TFHARIN", "TFHAR"}) {
        RequireTables("main", {"HSTOK"});
    }
};

// A text that should hold a whole number (a reference, a flag, the salesman number): its digits as a
// literal, 0 when it holds anything else, so no stored text can change a statement.
std::string WholeNumber(const std::string& s) {
    long long v = 0;
    if (!text::TryStrToInt(text::Trim(s), v)) v = 0;
    return SqlInt(v);
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + v[i];
    return s;
}

// The stored lines of the reopened document (its number, customer and, for a sales document, its stored
// type code), as a where clause.
std::string StoredLines(const TBelge& b, const DocumentState& s) {
    std::string w = " where firsno=" + SqlInt(s.ESKINO) + " and fmuskod=" + SqlQuote(s.ESKIKOD);
    if (b.TALEPSW() != 1) w += " and fefat=" + SqlInt(s.ESKIEFAT);
    return w;
}

struct DocumentValues {
    std::string number;  // the document number, digits only
    std::string table, lineTable;
    std::vector<std::pair<std::string, std::string>> header;  // column, value (without FININC)
    std::string typeCode;
};

// Column and value texts of the header row, as BELGE_KAYDET writes and updates it.
DocumentValues HeaderValues(const TBelge& f, const DocumentState& s, bool request, const std::string& number,
                            const std::string& payDays) {
    DocumentValues d;
    d.table = request ? "TFHARIN" : "FHARIN";
    d.lineTable = request ? "TFHAR" : "FHAR";
    d.number = number;
    std::string name = text::Trim(f.AMAD);
    if (!f.LOTTXT().empty()) name += " = " + f.LOTTXT();
    const std::string pay = text::Trim(f.Payment());
    const terminal::PaymentKind* kind = terminal::PaymentKindOfLetter(pay);
    const int otp = kind ? kind->code : 0;
    const long long days = static_cast<long long>(SAYI_OKU(payDays));
    d.typeCode = f.BTIP >= 50 ? SqlInt(f.BTIP) : WholeNumber(f.AEFAT);
    const double z = 0;
    const bool sale = !request;
    d.header = {
        {"FINIRS", d.number},
        {"FINMUSKOD", SqlQuote(f.AMKOD)},
        {"FINMUSREF", WholeNumber(f.AMREF)},
        {"FINMUSAD", SqlQuote(name)},
        {"FINKTAR", SqlQuote(f.BTAR())},
        {"FINFANO", "0"},
        {"FINAINO", WholeNumber(f.IRSNO())},
        {"FINSVTAR", SqlQuote("")},
        {"FINSVSAAT", SqlQuote(s.KAYITDURUM == 2 ? s.ESKISAAT : f.HSAAT)},
        {"FINMIKTOP", SQL_SAYI(f.TMIKTOP)},
        {"FINADET", text::Trim(FF("####0", f.ADET))},
        {"FINTUT", SQL_SAYI(sale ? f.TTUT : z)},
        {"FINISTU1", SQL_SAYI(sale ? f.TISTU1 : z)},
        {"FINISTU2", SQL_SAYI(sale ? f.TISTU2 : z)},
        {"FINISTU3", SQL_SAYI(sale ? f.TISTU3 : z)},
        {"FINISTU4", SQL_SAYI(sale ? f.TISTU4 : z)},
        {"FINISTU5", SQL_SAYI(sale ? f.TISTU5 : z)},
        {"FINISMISK", SQL_SAYI(sale ? f.TISMISK : z)},
        {"FINISGEN", SQL_SAYI(sale ? f.TISTU1 + f.TISTU2 + f.TISTU3 + f.TISTU4 + f.TISTU5 + f.TISMISK : z)},
        {"FINMAT", SQL_SAYI(sale ? f.TMAT : z)},
        {"FINMAT1", SQL_SAYI(sale ? z : f.TMAT1)},
        {"FINMAT2", SQL_SAYI(sale ? z : f.TMAT2)},
        {"FINKDTUT", SQL_SAYI(sale ? f.TKDTUT : z)},
        {"FINKDTUT1", "0"},
        {"FINKDTUT2", "0"},
        {"FINNET", SQL_SAYI(sale ? f.TNET : z)},
        {"FINOTP", SqlInt(sale ? otp : 0)},
        {"FINOGN", SqlInt(sale ? days : 0)},
        {"FINYENES", WholeNumber(f.AMYENES)},
        {"FINEFAT", sale ? d.typeCode : "0"},
    };
    if (request) d.typeCode = "0";
    return d;
}

// The line row of line i, as SATIR_KAYDET inserts it.
std::string LineInsert(const TBelge& f, const DocumentValues& d, int i, int32_t key, bool request,
                       const std::string& schema) {
    auto n = [&](double v) { return SQL_SAYI(request ? 0 : v); };
    auto q = [](double v) { return SQL_SAYI(v); };  // quantities: a request keeps them too
    const std::vector<std::string> cols = {
        "FINC",   "FIRSNO", "FSIRA",   "FMUSKOD", "FMUSREF", "FSTKKOD", "FSTKREF", "FKTAR",   "FKFANO",
        "FKAINO", "FSERVIS", "FSTK",   "FCARI",   "FKHD",    "FMIK",    "FMIK1",   "FMIK2",   "FFIY",
        "FTUT",   "FMAT",   "FMAT1",   "FMAT2",   "FKDOR",   "FBIR",    "FKDTUT",  "FKDTUT1", "FKDTUT2",
        "FNET",   "FPISK",  "FISK",    "FISK3",   "FISK4",   "FISK5",   "FISB",    "FISF",    "FMISK",
        "FISTU1", "FISTU2", "FISTU3",  "FISTU4",  "FISTU5",  "FISTUB",  "FISTUF",  "FYENES",  "FEFAT"};
    const handheld_document::DocumentLine& l = f.Line(i);
    const std::vector<std::string> vals = {
        SqlInt(key),          d.number,          SqlInt(i),           SqlQuote(f.AMKOD),   WholeNumber(f.AMREF),
        SqlQuote(l.SKOD),     SqlInt(l.SREF),    SqlQuote(f.BTAR()),  "0",                 WholeNumber(f.IRSNO()),
        WholeNumber(f.PLASKOD()), "1",           "1",                 "1",                 q(l.SMIK),
        "0",                  "0",               n(l.SFIY),           n(l.STUT),           n(l.SMAT),
        n(l.SMAT1),           n(l.SMAT2),        n(l.SKDOR),          SqlQuote(l.SBIR),    n(l.SKDTUT),
        n(l.SKDTUT1),         n(l.SKDTUT2),      n(l.SNET),           n(l.SPISK),          n(l.SISK),
        n(l.SISK3),           q(l.SISK4),        "0",                 "0",                 "0",
        n(l.SMISK),           n(l.SISTU1),       n(l.SISTU2),         n(l.SISTU3),         n(l.SISTU4),
        n(l.SISTU5),          "0",               "0",                 WholeNumber(f.AMYENES), d.typeCode};
    return "insert into " + schema + d.lineTable + " (" + Joined(cols) + ") values (" + Joined(vals) + ")";
}

// Whether another stored sales document has the number, date and type (a reopened one is checked
// against the others).
bool TakenByAnother(TSqliteDatabase& db, const TBelge& b, const DocumentState& s, const DocumentValues& d) {
    std::string sql = "select count(*) from fharin where finirs=" + d.number + " and finktar=" + SqlQuote(b.BTAR()) +
                      " and finefat=" + d.typeCode;
    if (s.KAYITDURUM == 2) sql += " and fininc<>" + SqlInt(s.ESKIINC);
    std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
    return SAYI_OKU(q->Eof() ? "" : q->FieldAsText(0)) > 0;
}

StoreResult Refusal(const ESqliteException& e) {
    StoreResult r;
    r.outcome = StoreOutcome::Refused;
    r.cause = e;
    return r;
}

}  // namespace

StoreResult BELGE_KAYDET(TBelge& b, const DaySettings& ayar, DocumentState& s) {
    const bool request = b.TALEPSW() == 1;
    StoreResult r;
    // Whatever led here, no header or line is written without its customer's code and ref.
    if (text::Trim(b.AMKOD).empty() || WholeNumber(b.AMREF) == "0") {
        b.NOSEC = 0;
        r.outcome = StoreOutcome::NoCustomer;
        return r;
    }
    // The number is written as digits only, whatever the edit holds.
    const double no = SAYI_OKU(text::Trim(b.Number()));
    r.number = no != 0 ? FF("#######0", no) : "0";
    r.days = request ? "" : text::Trim(b.PaymentDays());
    if (r.days.empty()) r.days = "0";
    b.NOSEC = 0;
    if (b.HSAAT.empty()) {
        const text::DateTime now = sys::Now();
        b.HSAAT = text::PadLeft(std::to_string(now.Hour), 2, '0') + ":" + text::PadLeft(std::to_string(now.Minute), 2, '0');
    }
    if (s.KAYITDURUM == 2 && s.ESKISAAT.empty()) s.ESKISAAT = b.HSAAT;

    const DocumentValues d = HeaderValues(b, s, request, r.number, r.days);

    try {
        BothFiles files(ayar);
        // A sales document whose number, date and type another stored document has is refused. A
        // reopened one is checked too (against the others): renumbered or given another kind onto a stored
        // document of its customer, the two would share their lines from then on.
        if (!request && TakenByAnother(files.First(), b, s, d)) {
            b.NOSEC = 1200;
            r.outcome = StoreOutcome::AlreadyStored;
            return r;  // nothing is written
        }
        if (s.KAYITDURUM != 2) {
            b.NOSEC = 2;
            const int32_t key = NextNumberOn(b, ayar, files.First());
            std::vector<std::string> cols{"FININC"}, vals{SqlInt(key)};
            for (auto& [c, v] : d.header) {
                cols.push_back(c);
                vals.push_back(v);
            }
            const std::string values = " (" + Joined(cols) + ") values (" + Joined(vals) + ")";
            files.Write([&](const std::string& db) { return "insert into " + db + d.table + values; });
        } else {
            std::string set;
            for (auto& [c, v] : d.header) set += (set.empty() ? "" : ", ") + c + "=" + v;
            files.Write([&](const std::string& db) {
                return "update " + db + d.table + " set " + set + " where fininc=" + SqlInt(s.ESKIINC);
            });
            files.Write([&](const std::string& db) { return "delete from " + db + d.lineTable + StoredLines(b, s); });
        }
        // Each key is asked for after the line before it was written, so one document's keys run on.
        for (int i = 1; i <= b.SATSAY(); ++i) {
            b.NOSEC = 4;
            const int32_t key = NextNumberOn(b, ayar, files.First());
            files.Write([&](const std::string& db) { return LineInsert(b, d, i, key, request, db); });
        }
        b.NOSEC = 0;
        // The reserved stock is recounted before the commit: it is stored with the document or not at all,
        // and a failing recount is never reported for a document that was stored.
        if (!request && b.BTUR != 4) {
            s.REZMOD = s.KAYITDURUM == 2 ? 2 : 1;
            MEVCUT4_YAZ(b, s, files.First());
        }
        r.diskError = files.Commit();
    } catch (const ESqliteException& e) {
        b.NOSEC = 0;
        StoreResult refused = Refusal(e);
        refused.number = r.number;
        refused.days = r.days;
        return refused;
    }
    b.AKTUTTXT = request ? "0" : text::FloatToStr(b.TNET, text::TerminalSettings());
    return r;
}

StoreResult BELGE_SIL(const TBelge& b, const DaySettings& ayar, DocumentState& s) {
    const bool request = b.TALEPSW() == 1;
    const std::string header = request ? "tfharin" : "fharin";
    const std::string lines = request ? "tfhar" : "fhar";
    try {
        BothFiles files(ayar);
        files.Write([&](const std::string& db) { return "delete from " + db + header + " where fininc=" + SqlInt(s.ESKIINC); });
        files.Write([&](const std::string& db) { return "delete from " + db + lines + StoredLines(b, s); });
        if (!request && b.BTUR != 4) {
            s.REZMOD = 9;
            MEVCUT4_YAZ(b, s, files.First());
        }
        StoreResult r;
        r.diskError = files.Commit();
        return r;
    } catch (const ESqliteException& e) {
        return Refusal(e);
    }
}

void MEVCUT4_YAZ(const TBelge& b, const DocumentState& s, TSqliteDatabase& db) {
    if (s.ESKISAY == 0 && b.SATSAY() == 0) return;
    // S3MEVCUT4: the item's quantity in every stored sale and waybill of the master-data file (db's
    // unqualified tables), recounted, never added to. The items of the document are summed in one pass
    // over the lines and written in one statement (a scan of the lines and of the items for each line
    // before).
    std::vector<std::string> codes;
    if ((s.REZMOD == 9 || s.REZMOD == 2) && s.ESKISAY > 0)
        for (int k = 1; k <= s.ESKISAY && k <= TBelge::kMaxLines; ++k) codes.push_back(b.SKOD2(k));
    if (s.REZMOD != 9)
        for (int k = 1; k <= b.SATSAY() && k <= TBelge::kMaxLines; ++k) codes.push_back(b.Line(k).SKOD);
    if (codes.empty()) return;
    std::string list;
    for (const std::string& code : codes) list += (list.empty() ? "" : ",") + SqlQuote(code);
    std::unordered_map<std::string, std::string> sums;
    {
        std::unique_ptr<TSqliteQueryResults> q(db.Query(
            "select fstkkod, sum(fmik) as TFMIK from fhar where fefat<60 and fstkkod in (" + list + ") group by fstkkod"));
        for (; !q->Eof(); q->Next()) sums[q->FieldAsText(0)] = q->FieldAsText(1);
    }
    std::string values;
    for (const std::string& code : codes) {
        const auto sum = sums.find(SqlQuotedValue(code));
        values += " when " + SqlQuote(code) + " then " + SQL_SAYI(SAYI_OKU(sum == sums.end() ? "" : sum->second));
    }
    RunChecked(db, "update hstok set s3mevcut4=case m1key" + values + " end where m1key in (" + list + ")");
}

}  // namespace handheld_storage
