#pragma once
// Loading the review: the terminal file's new customers, documents, collections and requests into the
// reviewed batch, with the document table the posting works from and the counts of the pages. Nothing is
// written, neither to the file nor to the business database.
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "desktop/exchange/import_server.h"
#include "desktop/exchange/run_view.h"
#include "platform/mysql/batches.h"

class TSqliteDatabase;
class TSqliteQueryResults;

namespace desktop {

class ReviewLoad : public ImportServer {
public:
    ReviewLoad(mysql::Connection& cn, const ImportChoices& c, const ImportFirm& firm, ReviewBatch& batch,
               RunView& view);
    // The file KAYNAK_DOSYA into the batch; lines 1 and 2 of the view show what is read and listed.
    void ON_HAZIRLIK();

    // A page's table with its fields found by the names the load writes once a load, not on every row.
    class Fields {
    public:
        explicit Fields(memdata::Table& t) : table_(t) {}
        memdata::Field& operator[](const char* name);
        void Append() { table_.Append(); }
        void Post() { table_.Post(); }

    private:
        memdata::Table& table_;
        std::unordered_map<const char*, memdata::Field*> fields_;
    };

private:
    // The file's new customers not yet on the server, by code: their documents are listed too, since the
    // posting that writes the customer writes them with it.
    struct NewCustomer {
        std::string name;
        long long service = 0;
    };
    // The business database's customer of a code, asked once for each code.
    struct Customer {
        bool found = false;
        long long key = 0, mypb = 0, mnokta = 0, mserno = 0;
        std::string name, codeText, mrut;
    };
    void LoadNewCustomers(TSqliteDatabase& terminal);
    void LoadEmpties(TSqliteDatabase& terminal);
    void LoadDocuments(TSqliteDatabase& terminal);
    const Customer& FindCustomer(const std::string& code);
    // The entry of the document table for a header of the file, its kind's numbers and switches set.
    DocumentEntry EntryOf(TSqliteQueryResults& q, const Customer& customer, bool isNew, const std::string& date);
    void ListHeader(TSqliteQueryResults& q, const DocumentEntry& b, const std::string& shownName, long long mserno,
                     const std::string& mrut);
    void LoadCollections(TSqliteDatabase& terminal);
    void LoadRequests(TSqliteDatabase& terminal, long long requestLineRows);
    // The main depot is depot 0; a firm that numbers its depots from 1 has its first depot as the main
    // one, as the export counts it. The vehicle depot is the salesman's number; where the firm has no
    // depot of that number, the depot the operator chose.
    void FindRequestDepots();
    void Summarize();

    RunView& view_;
    Fields gmus_, gfharin_, gtah_, gtharin_;
    int CARI_SECIM = 1, STOK_SECIM = 1;  // the ledger and stock switches of the load (1 yes, 2 no)
    std::unordered_map<std::string, NewCustomer> newCustomers_;
    std::unordered_map<std::string, Customer> customers_;
    std::unique_ptr<mysql::KeyRows> accounts_;  // the server's customers of the file's codes
    // Headers of other batches under the file's numbers.
    std::set<HeaderOnServer> otherCopies_;
};

}  // namespace desktop
