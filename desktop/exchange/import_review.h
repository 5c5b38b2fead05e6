#pragma once
// The review's work on the terminal file: the lines of the current document or of the requests with their
// products looked up on the server, the lines of many documents at once for the printed list, and what a
// posting takes of the reviewed batch with its marks.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/exchange/review_batch.h"
#include "platform/mysql/batches.h"
#include "platform/mysql/mysql.h"

class TSqliteDatabase;
class TSqliteQueryResults;

namespace desktop {

// The product of a line of the file as the review shows it, looked up on the server by its code.
struct LineProduct {
    bool found = false;
    long long MREF = 0;
    double S3KOR = 0;
    std::string MHES1;
    // The name the review shows: with "  >>  Çıkış " or "  <<  Dönüş " for an empty going out or back.
    std::string cins;
};
// Each line of a document, in line order, with its product.
using EachLineFn = std::function<void(TSqliteQueryResults& q, const LineProduct& u)>;

class ReviewLines {
public:
    ReviewLines(mysql::Connection& cn, const std::string& birimSart, const std::string& file);
    ~ReviewLines();
    ReviewLines(const ReviewLines&) = delete;
    ReviewLines& operator=(const ReviewLines&) = delete;

    const std::string& File() const { return file_; }
    // The lines of a document of the file (number, customer code, the header's kind FININ2).
    void LinesOfDocument(long long irs, const std::string& kod, int tur, const EachLineFn& each);
    // The server's products of the codes (column 5 of the lines of `sql` on the file), asked at once; the
    // product of a line among them.
    std::unique_ptr<mysql::KeyRows> ProductsOf(TSqliteDatabase& db, const std::string& sql);
    static LineProduct ProductOfLine(TSqliteQueryResults& q, mysql::KeyRows& products);
    // Gfhar made the lines of the document Gfharin stands on; how many.
    int FillDocumentLines(memdata::Table& Gfharin, memdata::Table& Gfhar);
    // Gthar made every request line of the file; the quantities asked for and on the vehicle.
    struct RequestTotals {
        int satir = 0;
        double istenen = 0, mevcut = 0;
    };
    RequestTotals FillRequestLines(memdata::Table& Gthar);

private:
    mysql::Connection& cn_;
    std::string unitCondition_, file_;
};

// The lines of a list of documents (number, customer code, kind) read in one statement on one connection;
// Belge(k) gives document k's lines as LinesOfDocument does, the documents asked for in their order (a
// file scan a document made the printed list grow with the square of the day).
struct DocumentKey {
    long long irs = 0;
    std::string kod;
    int tur = 0;
};
class LinesOfDocuments {
public:
    LinesOfDocuments(ReviewLines& lines, const std::vector<DocumentKey>& belgeler);
    ~LinesOfDocuments();
    void Document(std::size_t k, const EachLineFn& each);

private:
    ReviewLines& lines_;
    std::unique_ptr<TSqliteDatabase> db_;
    std::unique_ptr<mysql::KeyRows> products_;
    std::unique_ptr<TSqliteQueryResults> q_;
};

// What a posting takes of the reviewed batch: of each kind checked, the marked records, or every record
// of a kind with none marked; the counts and key lists the posting works from.
struct PostingSelection {
    int SECILI_MUSTERI = 0, SECILI_FATURA = 0, SECILI_SATIR = 0, SECILI_TALEP = 0, SECILI_TALEP_SATIR = 0;
    int SECILI_TAHSILAT = 0, SECILI_TOPLAM = 0;
    // " and (COLUMN in (k1,...)) " of the marked records' lines, new customers and collections; empty: all.
    std::string MUSTERI_LISTESI, SATIR_LISTESI, TAHSILAT_LISTESI;
};
// The kinds checked on the review: "Satış", "Tahsilat", "Talep", "Müşteri".
struct PostingKinds {
    bool satis = false, tahsilat = false, talep = false, musteri = false;
};
// The tables are walked and left on the rows they stood on.
PostingSelection MarkedRecords(ReviewBatch& batch, const PostingKinds& kinds);

// A row's mark put or taken away.
void ToggleMark(memdata::Table& t, const char* field);

}  // namespace desktop
