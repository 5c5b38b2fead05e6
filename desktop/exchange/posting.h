#pragma once
// The posting of a reviewed batch into the business database: the new customers, the documents with their
// lines and ledger rows, the collections and the requests of the kinds the operator took, each replacing
// what an earlier posting of the same batch wrote. It takes the operator's choices, the batch with its
// marks and the selection made of them, shows the record it works on through the view, and returns the
// reports and the closing message for the window to show.
//
// One class, several files: the frame, the checks and the identities (posting.cpp, posting_check.cpp),
// new customers (post_customers.cpp), document headers and the deletions before them (post_headers.cpp),
// ledger rows (ledger_rows.cpp), lines (post_lines.cpp), collections (post_collections.cpp), requests
// (post_requests.cpp).
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "desktop/exchange/import_review.h"
#include "desktop/exchange/import_server.h"
#include "desktop/exchange/run_view.h"
#include "platform/mysql/batches.h"
#include "platform/mysql/mysql.h"

#include "desktop/exchange/posting_rows.h"

namespace desktop {

struct PostingResult {
    // The posting wrote nothing, or (tables without transactions) part of the batch; the message says which,
    // the record, the column and the server's words.
    bool failed = false;
    std::string failure;
    // The reports of records left out ("KANUM >> ..."), shown when the posting has ended, one by one.
    std::vector<std::string> BILDIRIMLER;
    // "VERiLER  AKTARILDI" with the counts of what was written; empty when nothing was taken.
    std::string closing;
    int MUSTERI_SAYISI = 0, FATURA_SAYISI = 0, TAHSILAT_SAYISI = 0, TALEP_SAYISI = 0;
    // Collections whose customer code the server does not know: left out, named in the closing message.
    std::vector<std::string> AKTARILMAYAN_TAHSILAT;
};

class Posting : public ImportServer {
public:
    Posting(mysql::Connection& cn, const ImportChoices& c, const ImportFirm& firm, ReviewBatch& batch,
            const PostingSelection& selection, RunView& view);
    // The posting of the selection; line 3 of the view names the record being read and written, and a
    // message with the deletions is shown when the control messages are on. On a cluster, a posting that
    // another desktop's posting into the firm ended is posted again, a few times (line 3 says so).
    PostingResult NORMAL_AKTAR();

    // A ledger row of HAR: what differs between "FT", "T6" and "TK" (the rest is fixed).
    struct LedgerRow {
        long long HINC = 0, HESREF = 0;
        std::string TARIH;  // dd.mm.yyyy
        long long HSIR = 0;
        std::string HACIK, HIS, HCSNO = "0";
        long long HMIKFTP = 0, HMIKFNO = 0;
        int HCARI = 1;
        long long HSERVIS = 0;
        int HSEFER = 0, HTIP1 = 0, HTIP2 = 0, HKASA = 0;
        std::string HBELNO, HVADE, HYUKNO;
        double HBORC = 0, HALCK = 0, HFR = 0;
        long long HNM3 = 0;
    };
    struct CollectionIdentity {
        long long customer = 0, number = 0;
        long long day = 0;  // the terminal's date, yyyymmdd; 0 when it is no date
    };

private:
    // One posting, whole or nothing; ended_ says why when a cluster ended it.
    PostingResult Attempt();
    // Why a cluster ended an attempt (posting_cluster.cpp): another desktop's posting into the firm was
    // taken meanwhile (the firm's postings counted on the cluster moved on), or another session's writes,
    // the firm's own program's, were.
    enum class Ended { No, ByPosting, ByOther };
    Ended ended_ = Ended::No;
    std::string refusal_;  // the server's words then
    Ended WhyEnded();      // after the rollback
    // The firm's postings on a cluster, counted by each posting's transaction: as this attempt began, and
    // the count raised as it ends.
    long long PostingsCounted();
    void CountPosting();
    long long postingsBefore_ = 0;
    bool onNode_ = false;  // in a transaction on a cluster's node
    // A posting the cluster ended is posted again after a pause, random and growing with each attempt, at
    // most kAttempts times in all and while RetryPatience() seconds are not over.
    static constexpr int kAttempts = 12;
    static unsigned RetryPause(int failedAttempts);  // ms
    unsigned RetryPatience();
    std::string RetryLine(Ended why, int attempt);
    void PauseDrawn(unsigned ms);
    // The message of a posting that the cluster ended each time, by the cause of the last: another
    // desktop's posting was written, or the firm's own session's rows; nothing of this one, and no record
    // is named, none was the cause.
    std::string RefusedMessage(Ended why, const std::string& said, int attempts);
    // Whether the transaction still holds its row of the firm (a cluster may have ended it).
    bool FirmRowHeld();
    // The firm's row written, a row left by something else than a posting taken out first (none is under
    // way: a posting's own is never seen by another); false when it could not be taken out.
    bool TakeFirmRow();
    static std::string FirmRowDeletion();
    std::string strayFirmRow_;  // the server's words when the stray row would not go
    std::string StrayFirmRowMessage() const;
    // The head of a failure that wrote nothing, and what a deadlock or a lock wait with another session of
    // the firm adds.
    static std::string NothingWritten();
    static std::string FirmSessionHeldRows();
    // A replica, or a read-only node, is not posted to.
    std::string ReadOnlyMessage() const;
    // On a cluster: the refusal of a firm whose posted tables are not all InnoDB (a node replicates no rows
    // of the others), naming them; empty when they are.
    std::string NotReplicatedMessage();
    // The session's autocommit off for its lifetime (when on), back on at its end.
    class AutocommitOff {
    public:
        AutocommitOff(mysql::Connection& c, bool on);
        ~AutocommitOff();
        AutocommitOff(const AutocommitOff&) = delete;
        AutocommitOff& operator=(const AutocommitOff&) = delete;

    private:
        mysql::Connection& c_;
        bool on_;
    };
    // The view's line and its messages; what the window throws there travels on as WindowError.
    void Progress(const std::string& text);
    void Tell(const std::string& message);
    // A statement that changes the tables: the keys are read again after it. Send: an insert whose keys
    // the caller reports (KeyWritten). Lines gathered by WriteLine go out before either.
    void SendChange(const std::string& sql);
    void Send(const std::string& sql);
    // A line of a document or request into the multi-row insert of its document: sent when the next
    // document's lines start, before any other statement, and at the end of the step.
    void WriteLine(const posting::InsertRow& s);
    // In a transaction, once a statement's worth of a document's lines is held: the lines' largest key read
    // under a lock, the held lines sent, and the lines after them sent as they come (while the server
    // writes, the program builds the next), their keys moved by linesShift_.
    void LockLines();
    bool linesLocked_ = false;
    long long linesShift_ = 0;
    std::size_t linesHeld_ = 0;  // the bytes of the document lines held before
    std::string shifted_;

    // The record the posting works on, for a failure's message: its kind, number and customer.
    void NowAt(const std::string& kind, const std::string& number, const std::string& code,
                     const std::string& name);
    std::string DocumentKind(int kind) const;  // "Satış Faturası", "Alış Faturası", "İrsaliye", "İade"
    // Texts of the terminal that the server's columns cannot hold, looked for before anything is written:
    // the message naming the first, or empty.
    std::string CheckWidths();
    bool FirstWideLine(const std::map<std::string, long long>& lengths, std::string& column, std::string& value);
    // The message of a posting that failed: whether anything stayed on the server (unknown when the
    // connection was lost at the commit), the server when it did not answer, the record, the column when
    // the server names one, and the server's words.
    std::string FailureMessage(const std::exception& e, bool whole, bool atCommit = false) const;
    // The record of a multi-row statement the server refused without naming its row, which is not known:
    // the table and the first and last records of the statement.
    static std::string UnknownRecord(const mysql::InsertRows& rows);
    // The firm's posting lock, waited for while another desktop posts into the firm (the view says so), at
    // most five times the wait for an answer; and the message of a posting that waited for it in vain.
    bool TakePostingLock(mysql::NamedLock& lock);
    unsigned LockPatience();
    std::string LockWaitMessage(mysql::NamedLock& lock);
    // The refusal of a posting whose identity table takes no part in the transaction the firm's tables do.
    std::string IdentityTableMessage() const;
    // The steps in their order, inside the transaction; the stock switch last.
    void Steps();
    std::string ClosingMessage() const;
    // The eight audit columns of a header ("fin") or line ("f") insert: created by the batch tag, now.
    void Audit(posting::InsertRow& s, const std::string& prefix) const;

    void PostNewCustomers();
    // The documents of the customer `code` that the load could not place take its server key.
    void GiveDocumentsTo(const std::string& code, const std::string& name, long long key);
    void DeleteEarlierDocuments();
    // The customers of the day's documents of whom the server holds a row an earlier posting of one of
    // them can have left (a header or line of the batch on a document's date, a header of a terminal
    // date, a header with an identity row of one, an "FT" or "T6" row on a document's date): in one
    // statement, so that a document of another customer is not looked up statement by statement through
    // the batch's years. Nothing (no filter) when a document's date cannot be read.
    std::optional<std::set<long long>> CustomersWithEarlierRows();
    void PostHeaders();
    void PostCashReceipt(const DocumentEntry& b, long long cashKey, long long customer, const std::string& date,
                       long long posted, double net);
    void PostLines();
    void PostCollections();
    void PostRequests();
    void PostRequestLines();
    void TakeOutOfStock();
    void FIYATBUL_NORMAL();
    void LoadPrices(const std::vector<long long>& products);  // FIYATBUL_NORMAL's prices, at once
    long long ProductKey(const std::string& code);  // a product's server key, 0 when the code is unknown
    void WriteLedgerRow(const LedgerRow& row);
    // The "FT" and "T6" rows of an earlier posting of the document, posted under `number`.
    void DeleteLedgerRowsOf(const DocumentEntry& b, long long number);
    // The header, lines and ledger rows of an earlier posting that wrote the document under a new number;
    // linesWithoutHeader: the batch holds lines under the terminal's number but no header; fileDate: the
    // date the document has in the file's table (b.TARIH is the earlier posting's).
    void DeleteRenumberedCopy(const DocumentEntry& b, bool linesWithoutHeader, const std::string& fileDate);
    DocumentEntry EarlierCopy(const DocumentEntry& b);
    // The copies an earlier posting wrote of the document, found by the terminal's date and number it
    // kept with them, deleted with their lines and ledger rows; false when there is none.
    bool DeleteIdentifiedCopies(const DocumentEntry& b);
    // What the server holds of this batch and salesman as the steps start: any header or line, any "FT"
    // or "T6" row of the day's customers. Where it holds none, the documents have nothing of an earlier
    // posting to look up.
    struct OnServer {
        bool documents = false;
        long long headerTop = 0, lineTop = 0;  // the batch's highest header and line key, 0 when none
    };
    OnServer BatchOnServer();
    OnServer onServer_;
    // The terminal's date and number of the row of `table` ("FHARIN", "HAR") with this key.
    void WriteIdentity(const char* table, long long key, long long day, long long number);
    // A header with its identity row.
    void DeleteHeader(long long key);
    void DeleteEarlierCollections(const std::string& date, const std::vector<CollectionIdentity>& collections);
    // The salesman's collections that an earlier version posted with the terminal's date in HFISNO (the
    // firm's voucher number) get it as their identity row instead, and HFISNO 0: of the ledger's rows those
    // above the salesman's mark (MarkExamined), which an earlier move left, or every row when the mark is
    // missing or its row is no longer what it was.
    void MoveOldCollectionDates();
    // The mark set on the salesman's highest collection row the move looked at, once the posting's deletions
    // are done (a copy posted again is not marked).
    void MarkExamined();
    // The salesman's document marks (SalesmansMarks) moved over the rows above them that keep their claim,
    // once every deletion of the posting is done.
    void MoveDocumentMarks();
    std::string SalesmansCollections() const;  // " and HNM3=... and HKULNO=... and HIS='TK'"
    long long scanFrom_ = 0, scanTop_ = 0;  // the rows the move looked at: above the first, to the second
    // The entry of BELGE_TABLOSU for a document of the file, 0 when none or when its customer was not on
    // the server. The customer is known by the code it has on the terminal (its terminal key is not the
    // server's for a customer made on the terminal), so the header and the line steps find the same entry.
    // With kind 0, 50 or 60 only an entry of that kind: a waybill and a sale share the server type.
    int FindDocument(const std::string& date, const std::string& code, long long number, int ftip, int kind = -1) const;
    // A product of the server by its code, asked once a posting (the posting writes no product).
    struct ServerProduct {
        bool found = false;
        long long MREF = 0, MTIP1 = 0;
    };
    const ServerProduct& FindProduct(const std::string& code);

    const PostingSelection& selection_;
    const int SECILI_MUSTERI, SECILI_FATURA, SECILI_SATIR, SECILI_TALEP, SECILI_TALEP_SATIR, SECILI_TAHSILAT;
    const std::string &MUSTERI_LISTESI, &SATIR_LISTESI, &TAHSILAT_LISTESI;
    std::vector<DocumentEntry>& BELGE_TABLOSU;
    RunView& view_;
    mysql::Command command_;
    mysql::InsertRows lines_;
    // Without a transaction each record is written alone as it comes (a failure leaves whole records),
    // the lines of a document in one insert. In one (holdRows_), every row of FHARIN and HAR and every
    // identity row is held to the end of the steps and written then (WriteHeld): each table's rows in as
    // few statements as the server takes, right after its largest key is read under a lock, so that a
    // firm's program numbering the same way waits on the posting as shortly as can be. The document lines
    // (FHAR) are held until a statement's worth of them, then go out under their lock as they come
    // (LockLines). Each full statement is started, not waited for, while the next is built.
    mysql::InsertRows identities_, headers_, ledger_, customers_;
    void FlushBatched();
    void BeforeKeyRead() override { lines_.Flush(); FlushBatched(); }
    // Into `group` (a KeyTable, or kKeyTables for the identity rows) under its insert's head.
    void Hold(int group, const posting::InsertRow& s);
    void WriteHeld();
    struct HeldHead {
        const std::string* head;  // its insert's, of the column map
        posting::HeldRows rows;
    };
    std::vector<HeldHead> held_[posting::kKeyTables + 1];
    int linesDocument_ = 0;  // the BELGE_SIRA of the lines gathered
    std::unordered_map<long long, double> prices_;  // FIYATBUL_NORMAL's price by product key
    PostingResult r_;

    std::string AKTARIM_ETIKETI, SISTEM_TARIHI, AKTARIM_SAATI;
    long long systemDay_ = 0;  // SISTEM_TARIHI as the number yyyymmdd, the audit columns' date
    // The terminal file, opened at the posting's first read of it and kept until its end: each read
    // opening it again read its whole schema again.
    std::unique_ptr<TSqliteDatabase> file_;
    TSqliteDatabase& TerminalFile();
    // " and FINBIRNO=U", " and FKBIRNO=U", " and HBIRNO=U" with an active unit, else empty.
    std::string headerUnitTerm_, lineUnitTerm_, ledgerUnitTerm_;
    int OKUNAN_TAHSILAT = 0;
    long long SERVIS_NO = 0;
    long long URUN_REF = 0;
    double URUN_FIYATI = 0, TALEP_TUTARI = 0;
    int BELGE_SIRA = 0;  // entry k of BELGE_TABLOSU (1-based), 0 when none
    long long requestNumber_ = 0;  // the number of the request documents being written
    // The dates the posting worked with: the last one, and every document date (for the stock switch).
    std::string lastDate_;
    std::vector<std::string> documentDates_;
    std::string record_;  // the record being posted, named in a failure's message
    // FindDocument's entries by date, code, number and type, made as a posting starts (the table's keys stay
    // as the load wrote them).
    std::map<std::tuple<std::string, std::string, long long, int>, std::vector<int>> documentIndex_;
    std::unordered_map<std::string, ServerProduct> products_;
};

}  // namespace desktop
