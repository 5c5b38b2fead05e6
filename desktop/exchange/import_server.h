#pragma once
// What the review load and the posting share on the business database: the queries of a run, the next
// keys, the identity table of this system's own, and how a batch's request documents are found there.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "desktop/exchange/import_choices.h"
#include "desktop/exchange/review_batch.h"
#include "platform/mysql/mysql.h"

class TSqliteDatabase;

namespace desktop {

class ImportServer {
public:
    // The batch carries the run's file, salesman and batch numbers; choices are the operator's now.
    ImportServer(mysql::Connection& cn, const ImportChoices& choices, const ImportFirm& firm, ReviewBatch& batch);
    virtual ~ImportServer();
    ImportServer(const ImportServer&) = delete;
    ImportServer& operator=(const ImportServer&) = delete;

    // The day a request's documents are known by: the terminal's date of the request, or the request
    // date of the window for one without a date (yyyymmdd).
    long long RequestDay(const std::string& terminalDate);
    // The terminal dates of the file's requests as a list for "in (...)", and the condition on FHARIN
    // that finds the batch's request documents of type tip on those dates (by their identity rows too
    // when the server has the table).
    std::string RequestDays(TSqliteDatabase& file);  // on a connection the caller holds open
    // The statement of the batch's request documents of the types ("40", "40,140") on those days (their
    // FININC, FINFTIP, FINIRS): with the identity table, those with an identity row through its index and
    // those without one above the salesman's header mark.
    std::string RequestDocuments(const std::string& days, const std::string& types, bool identities, long long headerMark);
    // Whether the business database has this system's identity table (a load writes nothing, so it does
    // not make it).
    bool HasIdentityTable();
    // The headers of the server under the file's document numbers, each number of the type its document is
    // written under (21 a return, TIP1 another), as (type, number, customer, day, month, year): what tells a
    // number taken. `condition` (" and ...") narrows them further.
    using HeaderOnServer = std::tuple<long long, long long, long long, long long, long long, long long>;
    std::set<HeaderOnServer> HeadersUnderNumbers(TSqliteDatabase& file, const std::string& condition);

    // The salesman's marks on his batch (rows of the identity table, VTABLO "BELGE" and "SATIR", VREF
    // MarkKey(), VNO the row marked, VGUN what it held): every header of the batch up to the header mark
    // (its FININC) has an identity row, and every line up to the line mark (its FINC) has a header up to the
    // header mark with an identity row and the line's type, number, customer, kind, unit and date. What an
    // earlier version wrote, and a posting of a document whose terminal date is no date, lie above them,
    // where the rows since the salesman's last posting are. Both 0 (every row of the batch) when they are
    // missing or a marked row no longer holds what it held (rows above a key deleted and the key given
    // again). Read once, from a server that has the identity table.
    struct DocumentMarks {
        long long header = 0, line = 0;
    };
    const DocumentMarks& SalesmansMarks();
    // Its statement: one row, H and L, and SAME 1 when both marks hold.
    std::string MarksStatement() const;

protected:
    mysql::Connection& Mcn1() const { return cn_; }
    // The keys and numbers the posting takes from the business database (SONINC's kinds 1 to 6): HPLAN's,
    // HAR's, FHARIN's and FHAR's keys, a document number of TIP1, a request number of TALEP_TIPI.
    enum NextKey { kCustomerKey = 1, kLedgerKey, kHeaderKey, kLineKey, kDocumentNumber, kRequestNumber };
    // The next key of a kind: the highest value plus one. Each highest value is read once (in a transaction
    // as a locking read, so that no other writer takes the same numbers until it ends) and then counted on
    // here: the rows written raise it (KeyWritten), and anything else that changes the tables has it read
    // again (ForgetKeys).
    long long SONINC(NextKey kind);
    // The rows of FHARIN, HAR and FHAR are held and written at the end, each table right after its largest
    // key is read again under a lock: here their largest keys are read without one and counted on from the
    // highest this run gave.
    bool holdRows_ = false;
    // A row written with this key: of HPLAN, HAR and FHAR its key; of FHARIN its key and, with its FINFTIP,
    // its number FINIRS.
    void KeyWritten(const char* table, long long key, long long ftip = 0, long long irs = 0);
    void ForgetKeys() { knownTop_.clear(); }
    // Before a key is read from the server: rows held back for a multi-row insert go out first.
    virtual void BeforeKeyRead() {}
    std::string Literal(const std::string& value) const;  // a text as a string literal
    // The VREF of the salesman's marks (his batch number times 10,000 plus his number), -1 when they do
    // not fit it.
    long long MarkKey() const;
    // " FIN3=<batch> and FINKULNO=<salesman>" and " FNN3=... and FKULNO=...", the columns after the alias.
    std::string BatchHeaders(const char* alias) const;
    std::string BatchLines(const char* alias) const;
    // The request code as a literal between double quotes: the escapes inside hold there too.
    std::string RequestCodeLiteral() const;

    const ImportChoices& choices;
    const ImportFirm& firm;
    ReviewBatch& batch;
    const Tipler tipler;
    // The names the steps read.
    const std::string& KAYNAK_DOSYA;
    const std::string& PLASIYER_NO;
    const long long AKTARIM_NO1, AKTARIM_NO2;
    const int HESAP_TIPI, TIP1, TIP2, TIP3;
    const int PRYIL;
    const std::string &BIRIM_SART, &BIRIM_SART_FIN;
    const int KONTROL_SW, MSW_SW, VADE_SW, ALSAT;

    int TALEP_TIPI = 40;
    mysql::Query Qm1, Qm2, Qm3;

private:
    void Raise(const std::string& sql, long long value);
    mysql::Connection& cn_;
    std::map<std::string, long long> knownTop_;  // the highest value known, by its statement
    std::map<std::string, long long> ownTop_;      // the highest value this run gave, by its statement
    std::optional<DocumentMarks> marks_;
};

}  // namespace desktop
