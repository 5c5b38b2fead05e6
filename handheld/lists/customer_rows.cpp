// The customer lists' rows.
#include "handheld/lists/customer_rows.h"

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/document/balance.h"
#include "handheld/lists/list_rules.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace handheld_lists {

namespace {

// The filters on MSERVIS: the desktop adds 500 for a customer off the chosen visit days.
const char* FilterSql(int filtre) {
    switch (filtre) {
    case 2: return " and MSERVIS>=500";
    case 3: return " and MSERVIS<1000";
    default: return " and MSERVIS<500";
    }
}

// The day's sum of a table's amounts (an expression over its columns) for every customer code, as a
// table to join (columns k, t). Within a code the rows are added in the file's order, as a statement per
// customer adds them, so that every sum comes out to the last digit as before.
std::string SumsByCode(const std::string& table, const std::string& code, const std::string& amount) {
    return "(select k, sum(v) as t from (select " + code + " as k, " + amount + " as v from " + table + " where " +
           code + " is not null order by " + code + ", rowid) group by k)";
}

}  // namespace

double ReadSum(const std::string& s) {
    const std::string_view t = text::TrimView(s);
    if (t.empty() || t == ".00" || t == "0,00") return 0;
    double v = 0;
    // SQLite writes very large and very small sums with an exponent ("1.0e-05"); stripping those would
    // read a different number, so a text that already is a plain point number is taken as it stands.
    if (text::TryStrToFloat(t, v, text::TerminalSettings())) return v;
    std::string kept;
    for (char c : t)
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && kept.empty())) kept += c;
    if (kept.empty() || !text::TryStrToFloat(kept, v, text::TerminalSettings())) return 0;
    return v;
}

namespace {

double SumOf(TSqliteDatabase& master, const std::string& sql) {
    TSqliteQueryResults q(master, sql);
    return q.Eof() ? 0.0 : ReadSum(q.FieldAsText(0));
}

}  // namespace

double ReadCollectionSum(TSqliteDatabase& master, const std::string& kod) {
    return SumOf(master, "Select sum(THTUT) from FDEKONT where THMKOD=" + SqlQuote(kod));
}

CustomerSums ReadCustomerSums(TSqliteDatabase& master, const std::string& kod) {
    CustomerSums s;
    s.satis = SumOf(master, std::string("Select sum(") + handheld_document::kLedgerNet +
                                ") from FHARIN where FINMUSKOD=" + SqlQuote(kod));
    s.tah = ReadCollectionSum(master, kod);
    return s;
}

CustomerBalance ReadCustomerBalance(TSqliteDatabase& master, const std::string& kod) {
    CustomerBalance b;
    {
        TSqliteQueryResults q(master, "Select MBORC, MALCK, MBAK from HPLAN where M1KEY=" + SqlQuote(kod));
        if (!q.Eof()) {
            b.MBORC = ReadSum(q.FieldAsText(0));
            b.MALCK = ReadSum(q.FieldAsText(1));
            b.MBAK = ReadSum(q.FieldAsText(2));
        }
    }
    b.day = ReadCustomerSums(master, kod);
    return b;
}

void ReadCustomerFlags(const std::string& masterPath, LastCustomer& m) {
    m.TEL.clear();
    m.EFAT = "0";
    m.FIYSW = "1";
    TSqliteDatabase db(masterPath);
    TSqliteQueryResults q(db, "Select MTEL1, MEFAT, MFIYSW from HPLAN where M1KEY=" + SqlQuote(m.KOD));
    for (; !q.Eof(); q.Next()) {
        m.TEL = q.FieldAsText(0);
        m.EFAT = q.FieldAsText(1);
        m.FIYSW = q.FieldAsText(2);
    }
}

// One statement: the customers with the sums of their documents and collections joined by code, as
// ReadCustomerSums finds them.
CustomerReader::CustomerReader(const std::string& masterPath, int filtre, const std::string& ad)
    : path_(masterPath), db_(std::make_unique<TSqliteDatabase>(masterPath)) {
    std::string sql = "Select M1KEY, MHES1, MREF, MBAK, MSERVIS, s.t, c.t from HPLAN left join " +
                      SumsByCode("FHARIN", "FINMUSKOD", handheld_document::kLedgerNet) + " s on s.k = M1KEY left join " +
                      SumsByCode("FDEKONT", "THMKOD", "THTUT") +
                      " c on c.k = M1KEY where M1KEY is not null and M1KEY<>''";
    sql += FilterSql(filtre);
    if (!ad.empty()) sql += " and MHES1 like " + SqlQuote("%" + ad + "%");
    sql += " order by MHES1";
    q_ = std::make_unique<TSqliteQueryResults>(*db_, sql);
}

CustomerReader::~CustomerReader() = default;

CustomerTotals CustomerReader::Read(CustomerColumns columns, const CustomerCells& each) {
    CustomerTotals totals;
    TSqliteQueryResults& q = *q_;
    for (; !q.Eof(); q.Next()) {
        std::vector<std::string> row;
        row.reserve(columns == CustomerColumns::Account ? 6 : 3);
        row.push_back(q.FieldAsText(0));
        const std::string& code = row.front();
        CustomerBalance b;
        b.MBAK = ReadSum(q.FieldAsText(3));
        if (code.find('\0') == std::string::npos) {
            b.day.satis = ReadSum(q.FieldAsText(5));
            b.day.tah = ReadSum(q.FieldAsText(6));
        } else {
            // Its quoted code loses the NUL bytes: the join finds no sums.
            TSqliteDatabase own(path_);
            b.day = ReadCustomerSums(own, code);
        }
        row.push_back(q.FieldAsText(1));
        const double bakiye = b.ListBalance();
        row.push_back(General(bakiye));
        if (columns == CustomerColumns::Account)
            for (double v : {b.MBAK, b.day.satis, b.day.tah}) row.push_back(General(v));
        ++totals.count;
        totals.total += bakiye;
        each(std::move(row));
    }
    return totals;
}

}  // namespace handheld_lists
