#include "desktop/exchange/import_server.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

#include "desktop/exchange/import_rows.h"
#include "desktop/exchange/key_groups.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/terminal_tables.h"
#include "platform/text/text.h"

namespace desktop {

ImportServer::ImportServer(mysql::Connection& cn, const ImportChoices& c, const ImportFirm& f, ReviewBatch& b)
    : choices(c),
      firm(f),
      batch(b),
      tipler(INX_ATAMA(c.ALSAT)),
      KAYNAK_DOSYA(b.KAYNAK_DOSYA),
      PLASIYER_NO(b.PLASIYER_NO),
      AKTARIM_NO1(b.AKTARIM_NO1),
      AKTARIM_NO2(b.AKTARIM_NO2),
      HESAP_TIPI(tipler.HESAP_TIPI),
      TIP1(tipler.TIP1),
      TIP2(tipler.TIP2),
      TIP3(tipler.TIP3),
      PRYIL(f.PRYIL),
      BIRIM_SART(f.BIRIM_SART),
      BIRIM_SART_FIN(f.BIRIM_SART_FIN),
      KONTROL_SW(c.KONTROL_SW),
      MSW_SW(c.MSW_SW),
      VADE_SW(c.VADE_SW),
      ALSAT(c.ALSAT),
      Qm1(&cn),
      Qm2(&cn),
      Qm3(&cn),
      cn_(cn) {}

ImportServer::~ImportServer() {
    Qm1.Close();
    Qm2.Close();
    Qm3.Close();
}

std::string ImportServer::Literal(const std::string& value) const { return cn_.Quote(value); }

std::string ImportServer::RequestCodeLiteral() const {
    std::string literal = Literal(batch.TALEP_KODU);
    literal.front() = literal.back() = '"';
    return literal;
}

bool ImportServer::HasIdentityTable() {
    const bool found = OpenAndFind(Qm2, std::string("Select TABLE_NAME from information_schema.TABLES where "
                                            "TABLE_SCHEMA=DATABASE() and Upper(TABLE_NAME)='") +
                                    posting::kIdentityTable + "'");
    Qm2.Close();
    return found;
}

std::set<ImportServer::HeaderOnServer> ImportServer::HeadersUnderNumbers(TSqliteDatabase& file,
                                                                        const std::string& condition) {
    // The file's numbers under the type each document is written under (a return 21, another TIP1, as the
    // load and the posting give it), so that the server reads each through FHARIN (FINFTIP, FINIRS) for its
    // own type: without the type it read every header of the firm's years, and with both types for every
    // number the other type's headers of each number too.
    std::map<int, std::set<long long>> numbers;
    import_rows::EachRow(file, terminal_tables::HeaderNumbers(), [&](TSqliteQueryResults& q) {
        numbers[import_rows::HeaderKind(q.Integer("finefat")) == 60 ? 21 : TIP1].insert(q.Integer("finirs"));
    });
    std::set<HeaderOnServer> headers;
    std::string terms;
    std::size_t keys = 0;
    auto read = [&] {
        if (terms.empty()) return;
        Qm2.Close();
        Qm2.SetSQL("Select FINFTIP,FINIRS,FINMUS,FINKGUN,FINKAY,FINKYIL from FHARIN where (" + terms + ")" + condition +
                   BIRIM_SART_FIN);
        Qm2.Open();
        const mysql::Field type = Qm2.FieldByName("FINFTIP"), number = Qm2.FieldByName("FINIRS"),
                           customer = Qm2.FieldByName("FINMUS"), day = Qm2.FieldByName("FINKGUN"),
                           month = Qm2.FieldByName("FINKAY"), year = Qm2.FieldByName("FINKYIL");
        auto f = [](const mysql::Field& field) { return static_cast<long long>(field.AsInteger()); };
        for (Qm2.First(); !Qm2.Eof(); Qm2.Next())
            headers.emplace(f(type), f(number), f(customer), f(day), f(month), f(year));
        Qm2.Close();
        terms.clear();
        keys = 0;
    };
    // A statement for each group of numbers, both types' in one.
    for (const auto& [type, of] : numbers) {
        const std::vector<long long> list(of.begin(), of.end());
        for (std::size_t from = 0; from < list.size();) {
            const std::size_t n = std::min(kKeyGroup - keys, list.size() - from);
            std::string in;
            for (std::size_t i = from; i < from + n; ++i) in += (in.empty() ? "" : ",") + std::to_string(list[i]);
            terms += (terms.empty() ? "" : " or ") + std::string("(FINFTIP=") + std::to_string(type) + " and FINIRS in (" +
                     in + "))";
            keys += n;
            from += n;
            if (keys == kKeyGroup) read();
        }
    }
    read();
    return headers;
}

namespace {

// The statements of the highest keys, made once: the line step asks for one at every line.
const std::string& Highest(int kind) {
    static const std::string statements[] = {
        "Select Max(MREF) as ADET from HPLAN", "Select Max(HINC) as ADET from HAR",
        "Select Max(FININC) as ADET from FHARIN", "Select Max(FINC) as ADET from FHAR"};
    return statements[kind - 1];
}
std::string HighestNumber(long long ftip) {
    return "Select Max(FINIRS) as ADET from FHARIN where FINFTIP=" + std::to_string(ftip);
}

}  // namespace

long long ImportServer::SONINC(NextKey kind) {
    std::string number;
    switch (kind) {
        case kCustomerKey:
        case kLedgerKey:
        case kHeaderKey:
        case kLineKey: break;
        case kDocumentNumber: number = HighestNumber(TIP1); break;
        case kRequestNumber: number = HighestNumber(TALEP_TIPI); break;
        default: throw std::logic_error("SONINC: unknown kind " + std::to_string(kind));
    }
    const std::string& sql = kind <= kLineKey ? Highest(kind) : number;
    auto known = knownTop_.find(sql);
    if (known == knownTop_.end()) {
        const bool held = holdRows_ && kind >= kLedgerKey && kind <= kLineKey;
        if (!held) BeforeKeyRead();
        // The highest row and the gap above it stay locked to the transaction's end: another writer that
        // numbers the same way waits instead of taking the same number. A held table is locked when written.
        long long top = OpenAndFind(Qm2, cn_.InTransaction() && !held ? sql + " for update" : sql)
                            ? Qm2.FieldByName("ADET").AsInteger()
                            : 0;
        Qm2.Close();
        if (const auto own = ownTop_.find(sql); own != ownTop_.end()) top = std::max(top, own->second);
        known = knownTop_.emplace(sql, top).first;
    }
    return known->second + 1;
}

void ImportServer::Raise(const std::string& sql, long long value) {
    const auto known = knownTop_.find(sql);
    if (known != knownTop_.end() && value > known->second) known->second = value;
    long long& own = ownTop_[sql];
    own = std::max(own, value);
}

void ImportServer::KeyWritten(const char* table, long long key, long long ftip, long long irs) {
    const std::string_view t = table;
    if (t == "HPLAN") Raise(Highest(kCustomerKey), key);
    if (t == "HAR") Raise(Highest(kLedgerKey), key);
    if (t == "FHAR") Raise(Highest(kLineKey), key);
    if (t == "FHARIN") {
        Raise(Highest(kHeaderKey), key);
        Raise(HighestNumber(ftip), irs);
    }
}

// A request's documents are found by the batch, the salesman, the request code and the terminal's date of
// the request, which their identity rows keep: the request date typed in the window is another one when
// the same batch is posted again on another day, and the terminal's request numbers start again every
// day. A request without a terminal date keeps the request date. Documents without an identity row (the
// table dropped or emptied since) are found by what the posting wrote into FINSVTR, the request date; those
// an earlier version wrote before the identity was kept carry the terminal's date there.
long long ImportServer::RequestDay(const std::string& terminalDate) {
    const long long day = posting::TerminalDay(terminalDate);
    return day > 0 ? day : text::StrToInt(posting::ReadDate(choices.TALEP_TARIHI, PRYIL).key);
}

std::string ImportServer::RequestDays(TSqliteDatabase& db) {
    std::string days;
    std::unique_ptr<TSqliteQueryResults> h(db.Query("Select distinct finktar from TFHARIN where finirs>0"));
    for (; !h->Eof(); h->Next()) days += (days.empty() ? "'" : ",'") + std::to_string(RequestDay(h->Text("finktar"))) + "'";
    return days.empty() ? "''" : days;
}

std::string ImportServer::RequestDocuments(const std::string& days, const std::string& types, bool identities,
                                           long long headerMark) {
    const std::string select = "Select FININC,FINFTIP,FINIRS from FHARIN";
    const std::string where = " where FINFTIP in (" + types + ") " + BIRIM_SART_FIN + " and" + BatchHeaders("") +
                              " and FINYUKNO=" + RequestCodeLiteral();
    const std::string written = " (FINSVTR=" + Literal(posting::ReadDate(choices.TALEP_TARIHI, PRYIL).key) +
                                " or FINSVTR in (" + days + "))";
    if (!identities) return select + where + " and" + written;
    // Apart, so that neither reads the batch's every day: the headers with an identity row through its
    // index by the day, those without one above the header mark.
    return select + " join " + posting::kIdentityTable + " V on V.VTABLO='FHARIN' and V.VREF=FHARIN.FININC" + where +
           " and V.VGUN in (" + days + ") union all " + select + posting::IdentityJoin("FHARIN", "FININC") + where +
           " and FININC>" + std::to_string(headerMark) + " and V.VREF is null and" + written + " order by FININC";
}

}  // namespace desktop
