// Times the import's review load and the posting of a generated day (300 documents of 20 lines, 100
// collections, a request of 20 lines and 5 new customers, against the generated firm of business_firm;
// four times both for size=4x), each against its limit measured in the same run:
//   review_load  the terminal file read once, after the same integrity check the load makes (a damaged
//                file must be refused before anything of it is shown, so the plainest load checks it too),
//                and the few set statements over the whole batch that return what the review shows: the
//                customers of every code in one statement, the products of the free lines in one, the
//                earlier copies of every document number in one, the earlier requests in one (after one
//                asking for the table of posted identities), the products of the document the review
//                opens on in one;
//   posting      the terminal file read once, the day's customers and products in one statement each and
//                the largest key of each firm table written, then the rows the posting left on the server
//                written in one transaction into a copy of the firm (a table the posting made, made first),
//                each table's by bulk execution of a prepared insert, its values bound, as many rows at once
//                as the server's packet takes, without the project's wrapper;
//   posting_vs_load_data  the same, each table's rows loaded from a file with LOAD DATA LOCAL INFILE;
//   review_history, posting_history  the same day reviewed and posted on the firm of a year of the
//                salesmen's and the office's postings (a million headers, a million and a half lines, two
//                million ledger rows) against the same firm holding a week of them: each limit is the job on
//                the week's firm (the load and the posting cost what the day costs, not the firm's years),
//                the rounds of the two taken in turn; then each statement of the load and of the posting on
//                both, with its time and the server's plan of it;
//   posting_history_first  the salesman's first posting (no marks of his earlier rows in the identity
//                table) on the year's firm against the week's, in turn, and its statements' plans;
//   posting_8_desktops  the firm's thirty salesmen posted by eight desktops at once against one desktop
//                posting them one after the other, the two taken in turn, three rounds.
// Each limit must find what the review shows and write what the posting wrote, or the run fails. The
// posting and its limits are the means of nine rounds from the same firm, the three taken in turn, each
// on a quiet server (bench::Mean says why a mean).
//
//   scripts/mariadb start /tmp/db bench && set -a && . /tmp/db/env && set +a && build-release/bench/import_bench [1|4]
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/business_firm.h"
#include "bench/limits.h"
#include "bench/memory.h"
#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/exchange/import_rows.h"
#include "desktop/exchange/import_server.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund3.h"
#include "platform/files/paths.h"
#include "platform/text/encoding.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/at_once.h"
#include "tests/support/business_db.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace {

constexpr int kLinesPerDocument = 20;
constexpr int kPostingRounds = 9;
// The history case's timed rounds on each firm, after one that makes the salesman's marks; his first
// postings, each firm's.
constexpr int kHistoryRounds = 7, kFirstRounds = 3;

// VORKA_BENCH_PROFILE set: the posting alone, once, without its limits or the desktops at once, for a
// profiler (valgrind --tool=callgrind --toggle-collect='desktop::Posting::NORMAL_AKTAR()').
bool ProfileOnly() { return std::getenv("VORKA_BENCH_PROFILE") != nullptr; }

struct Day {
    int documents, collections, newCustomers;
};

// A salesman's day as the terminal sends it, at a path of this machine: each salesman's documents are
// numbered apart and sold to other customers, his new customers' codes his own.
void GenerateDay(const std::string& file, const Day& day, const bench::FirmSize& firm, int salesman = 2) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
    RunTabloOlustur1(db);
    RunTabloOlus11(db);
    db.Execute("begin");
    TSqliteStatement customer(db, "insert into HPLAN (MREF,M1KEY,MHES1,MADR1,MIL,MTEL1,MYENES,MSERVIS) values "
                                  "(?,?,?,'gul sok. 5','izmir','0532',1,2)");
    for (int i = 1; i <= day.newCustomers; ++i) {
        customer.BindInteger(1, 900000 + i);
        customer.BindText(2, "N" + std::to_string(1000 * salesman + i));
        customer.BindText(3, "yeni bakkal " + std::to_string(i));
        customer.RunChecked();
    }
    TSqliteStatement header(db, "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINFANO,"
                                "FINAINO,FINSVTAR,FINSVSAAT,FINADET,FINMIKTOP,FINOTP,FINOGN,FINTUT,FINISGEN,FINMAT,"
                                "FINKDTUT,FINNET,FINEFAT) values (?,?,?,?,?,'10.02.2025',0,0,'10.02.2025','10:15',?,?,?,"
                                "0,?,0,?,?,?,?)");
    TSqliteStatement line(db, "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FFIY,"
                              "FTUT,FBIR,FKDOR,FISK4,FNET,FMAT,FKDTUT,FEFAT) values (?,?,?,?,?,?,?,'10.02.2025',?,?,?,"
                              "'AD',18,0,?,?,?,?)");
    int lineKey = 0;
    // Sales, waybills and returns are numbered apart on the terminal.
    int numbers[3] = {100 + 10000 * salesman, 5000 + 10000 * salesman, 8000 + 10000 * salesman};
    for (int d = 1; d <= day.documents; ++d) {
        const int customerRef = (d * 37 + salesman * 11) % firm.customers + 1;
        const int kind = d % 10 == 0 ? 2 : d % 10 == 5 ? 1 : 0;
        const int efat = kind == 2 ? 60 : kind == 1 ? 50 : 0;
        const int number = ++numbers[kind];
        double qtyTotal = 0, total = 0;
        for (int l = 1; l <= kLinesPerDocument; ++l) {
            const int product = (d * 131 + l * 17) % firm.products + 1;
            const double qty = 1 + (d + l) % 6;
            const double price = l % 10 == 0 ? 0 : 10 + product % 50;  // every tenth line free
            line.BindInteger(1, ++lineKey);
            line.BindInteger(2, l);
            line.BindInteger(3, number);
            line.BindText(4, bench::FirmCustomerCode(customerRef));
            line.BindInteger(5, customerRef);
            line.BindText(6, bench::FirmProductCode(product));
            line.BindInteger(7, bench::FirmProductRef(product));
            line.BindFloat(8, qty);
            line.BindFloat(9, price);
            line.BindFloat(10, qty * price);
            line.BindFloat(11, qty * price * 1.18);
            line.BindFloat(12, qty * price);
            line.BindFloat(13, qty * price * 0.18);
            line.BindInteger(14, efat);
            line.RunChecked();
            qtyTotal += qty;
            total += qty * price;
        }
        header.BindInteger(1, d);
        header.BindInteger(2, number);
        header.BindText(3, bench::FirmCustomerCode(customerRef));
        header.BindInteger(4, customerRef);
        header.BindText(5, "MUSTERI " + std::to_string(customerRef));
        header.BindInteger(6, kLinesPerDocument);
        header.BindFloat(7, qtyTotal);
        header.BindInteger(8, d % 5);
        header.BindFloat(9, total);
        header.BindFloat(10, total);
        header.BindFloat(11, total * 0.18);
        header.BindFloat(12, total * 1.18);
        header.BindInteger(13, efat);
        header.RunChecked();
    }
    TSqliteStatement collection(db, "insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE,"
                                    "THVGUN,THACIK,THACIK2,THBANNO,THBANAD,THYENES,THTIP2) values "
                                    "(?,?,?,?,?,?,?,'10.02.2025','20.03.2025',30,'','10:20',0,'',0,?)");
    for (int c = 1; c <= day.collections; ++c) {
        const int customerRef = (c * 53) % firm.customers + 1;
        collection.BindInteger(1, c);
        collection.BindInteger(2, c);
        collection.BindInteger(3, c % 5);
        collection.BindFloat(4, 50 + c % 17 * 12.5);
        collection.BindText(5, bench::FirmCustomerCode(customerRef));
        collection.BindInteger(6, customerRef);
        collection.BindText(7, "MUSTERI " + std::to_string(customerRef));
        collection.BindInteger(8, c % 2 + 1);
        collection.RunChecked();
    }
    db.Execute("insert into TFHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR) values "
               "(1,41,'2',2,'TALEP','10.02.2025')");
    TSqliteStatement request(db, "insert into TFHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,"
                                 "FISK4) values (?,?,41,'2',2,?,?,'10.02.2025',?,2)");
    for (int l = 1; l <= kLinesPerDocument; ++l) {
        request.BindInteger(1, l);
        request.BindInteger(2, l);
        request.BindText(3, bench::FirmProductCode(l));
        request.BindInteger(4, bench::FirmProductRef(l));
        request.BindFloat(5, 10 + l);
        request.RunChecked();
    }
    db.Execute("commit");
}

std::string Text(sqlite3_stmt* q, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(q, column))) : std::string();
}

// "a,b,c" of the items; "NULL" for none, so that "in (...)" stays a statement.
template <class Items, class Fn>
std::string List(const Items& items, Fn item) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ",") + item(i);
    return out.empty() ? "NULL" : out;
}

// What the review shows, as the limit finds it.
struct Review {
    int newCustomers = 0, documents = 0, returns = 0, collections = 0, requests = 0, shownLines = 0;
    long long earlier = 0;
    int statements = 0;  // sent to the server
    double emptiesOut = 0, emptiesIn = 0;
};

// The guard every reading of a file copied from a terminal must keep, as the load keeps it: a damaged file
// or one cut short is refused before anything of it is shown (SQLite's quick check, and the pages its
// header counts against the file's size).
void RequireWhole(sqlite3* db, const std::string& file) {
    std::string check;
    long long pages = 0, pageSize = 0;
    bench::SqliteRead(db, "pragma quick_check", [&](sqlite3_stmt* q) { check = Text(q, 0); });
    bench::SqliteRead(db, "pragma page_count", [&](sqlite3_stmt* q) { pages = sqlite3_column_int64(q, 0); });
    bench::SqliteRead(db, "pragma page_size", [&](sqlite3_stmt* q) { pageSize = sqlite3_column_int64(q, 0); });
    const auto bytes = static_cast<long long>(std::filesystem::file_size(file));
    if (check != "ok" || pages * pageSize != bytes) throw std::runtime_error("the limit found the day's file damaged");
}

// The review load's limit: the file once, checked whole as the load checks it, then a statement a kind of
// lookup for the whole batch. The conditions are the window's (its customer type, unit and batch), so that
// the same rows are asked for.
Review ReviewLimit(TFvund3& w, const std::string& database, const std::string& file) {
    bench::RawServer server(database);
    TSqliteDatabase terminal(file);
    sqlite3* db = terminal.Handle();
    RequireWhole(db, file);
    auto quote = [&](const std::string& text1254) { return server.Quote(text::ToUtf8(text1254)); };

    struct Document {
        std::string code;
        long long number, kind;
    };
    std::vector<Document> documents;
    std::set<std::string> codes, fresh;  // every customer code the review looks up; those made on the terminal
    std::vector<std::pair<long long, double>> freeLines;
    std::set<std::string> requestDays;
    Review r;
    bench::SqliteRead(db, "Select M1KEY from HPLAN where MYENES=1", [&](sqlite3_stmt* q) {
        fresh.insert(Text(q, 0));
        codes.insert(Text(q, 0));
    });
    bench::SqliteRead(db, "Select FSTKREF,FMIK from FHAR where FMIK<>0 and FTUT=0", [&](sqlite3_stmt* q) {
        freeLines.emplace_back(sqlite3_column_int64(q, 0), sqlite3_column_double(q, 1));
    });
    bench::SqliteRead(db,
                      "Select fininc, finirs, finmuskod, finmusref, finmusad,  finktar, finfano, finaino, finsvtar, "
                      "finsvsaat,  finmiktop, finadet,  fintut, finistu1, finistu2, finistu3, finistu4, finistu5, "
                      "finismisk, finisgen,  finmat, finkdtut, finnet, finotp, finogn, finyenes, finefat  from FHARIN "
                      "order by finefat, finirs",
                      [&](sqlite3_stmt* q) {
                          documents.push_back({Text(q, 2), sqlite3_column_int64(q, 1), sqlite3_column_int64(q, 26)});
                          codes.insert(Text(q, 2));
                      });
    bench::SqliteRead(db,
                      "Select thinc, thno, thtip, thtut, thmkod, thmref, thmad, thtar,  thvade, thvgun, thacik, "
                      "thacik2, thbanno, thbanad, thyenes, thtip2 from FDEKONT order by Thno",
                      [&](sqlite3_stmt* q) {
                          ++r.collections;
                          if (sqlite3_column_int64(q, 14) == 1) codes.insert(Text(q, 4));
                      });
    const long long requestLines = bench::SqliteRead(db, "Select FSTKREF,FMIK,FISK4,FKTAR,FIRSNO from TFHAR where FMIK<>0 ").rows;
    bench::SqliteRead(db,
                      "Select fininc, finirs, finmuskod, finmusref, finmusad,  finktar, finfano, finaino, finsvtar, "
                      "finsvsaat,  finmiktop, finadet,  fintut, finistu1, finistu2, finistu3, finistu4, finistu5, "
                      "finismisk, finisgen,  finmat, finkdtut, finnet, finotp, finogn, finyenes  from TFHARIN order "
                      "by finirs",
                      [&](sqlite3_stmt* q) {
                          if (requestLines > 0) ++r.requests;
                          if (sqlite3_column_int64(q, 1) > 0) requestDays.insert(Text(q, 5));
                      });

    std::set<std::string> known;  // the codes found on the server, as the server writes them
    server.Read("Select MREF,M1KEY,MHES1,MYPB,MNOKTA,S3RMZ,MSERNO,MRUT from HPLAN where M1MS<100 and MTIP1=" +
                    std::to_string(desktop::INX_ATAMA(w.ALSAT).HESAP_TIPI) + " and M1KEY in (" + List(codes, quote) + ")" + w.FIRMA.BIRIM_SART,
                [&](char** f, const unsigned long* n, unsigned) { known.insert(text::FromUtf8({f[1], n[1]})); });
    std::set<long long> empties;
    std::set<long long> freeProducts;
    for (const auto& line : freeLines) freeProducts.insert(line.first);
    server.Read("Select MREF,MTIP1 from HPLAN where MREF in (" +
                    List(freeProducts, [](long long v) { return std::to_string(v); }) + ")",
                [&](char** f, const unsigned long*, unsigned) {
                    if (std::atoll(f[1]) == 3) empties.insert(std::atoll(f[0]));
                });
    // Each number under the type its document is written under (21 a return).
    std::map<int, std::set<long long>> numbers;
    for (const Document& d : documents)
        numbers[import_rows::HeaderKind(d.kind) == 60 ? 21 : desktop::INX_ATAMA(w.ALSAT).TIP1].insert(d.number);
    std::string underNumbers;
    for (const auto& [type, of] : numbers)
        underNumbers += (underNumbers.empty() ? "" : " or ") + std::string("(FINFTIP=") + std::to_string(type) +
                        " and FINIRS in (" + List(of, [](long long v) { return std::to_string(v); }) + "))";
    r.earlier = server.Read("Select FINFTIP,FINIRS,FINMUS,FINKYIL,FINKAY,FINKGUN from FHARIN where FIN3<>" +
                                std::to_string(w.batch.AKTARIM_NO1) + " and (" + underNumbers + ")" +
                                w.FIRMA.BIRIM_SART_FIN)
                    .rows;
    if (requestLines > 0) {
        // The batch's earlier requests of both types, found through the table of posted identities once a
        // posting has made it, and the salesman's marks there.
        const bool identities =
            server.Read(std::string("Select TABLE_NAME from information_schema.TABLES where TABLE_SCHEMA=DATABASE() "
                                    "and Upper(TABLE_NAME)='") + posting::kIdentityTable + "'").rows > 0;
        const desktop::ImportChoices choices = w.Choices();
        desktop::ImportServer batch(w.Mcn1(), choices, w.FIRMA, w.batch);
        long long mark = 0;
        if (identities)
            server.Read(batch.MarksStatement(), [&](char** f, const unsigned long*, unsigned) {
                if (f[2] && std::atoll(f[2]) == 1) mark = std::atoll(f[0]);
            });
        std::string days = List(requestDays, [&](const std::string& d) { return "'" + std::to_string(batch.RequestDay(d)) + "'"; });
        server.Read(batch.RequestDocuments(days == "NULL" ? "''" : days, "40,140", identities, mark));
    }

    for (const auto& [product, quantity] : freeLines) {
        if (!empties.count(product)) continue;
        if (quantity > 0) r.emptiesOut += quantity;
        if (quantity < 0) r.emptiesIn -= quantity;
    }
    r.newCustomers = static_cast<int>(std::count_if(fresh.begin(), fresh.end(), [&](const std::string& c) { return !known.count(c); }));
    const Document* first = nullptr;
    for (const Document& d : documents) {
        if (!known.count(d.code) && !fresh.count(d.code)) continue;
        if (!first) first = &d;
        ++r.documents;
        if (d.kind == 60) ++r.returns;
    }
    if (first) {
        // The document the review opens on: its lines, and their products in one statement.
        const long long kind = first->kind == 50 || first->kind == 60 ? first->kind : 0;
        std::set<std::string> products;
        r.shownLines = static_cast<int>(
            bench::SqliteRead(db,
                              "Select finc, firsno, fsira, fmuskod, fmusref, fstkkod, fstkref, fktar, fkfano,  fservis, "
                              "fstk, fcari, fkhd, fmik, fmik1, fmik2, ffiy, ftut, fmat, fmat1, fmat2, fkdor, fbir,  "
                              "fkdtut, fkdtut1, fkdtut2, fnet, fpisk, fisk, fisk3, fisk4, fisk5, fisb, fisf, fmisk,  "
                              "fistu1, fistu2, fistu3, fistu4, fistu5, fistub, fistuf, fyenes,fkaino from FHAR where "
                              "firsno=" + std::to_string(first->number) + " and fmuskod=" + SqlQuote(first->code) +
                                  import_rows::KindCondition(static_cast<int>(kind)) + " order by fsira",
                              [&](sqlite3_stmt* q) { products.insert(Text(q, 5)); })
                .rows);
        server.Read("Select MREF,MTIP1,M1KEY,MHES1,S3KOR from HPLAN where M1MS>99 and MIPTAL=0 and M1KEY in (" +
                    List(products, quote) + ")" + w.FIRMA.BIRIM_SART);
    }
    r.statements = server.Statements();
    return r;
}

// The review the window shows beside the limit's: a limit that finds less fails the run.
void CheckReview(const TFvund3& w, const Review& r) {
    const std::pair<const char*, std::pair<double, double>> counts[] = {
        {"new customers", {w.batch.MUSTERI_SAYISI, r.newCustomers}},
        {"documents", {w.batch.FATURA_SAYISI + w.batch.IADE_SAYISI, r.documents}},
        {"returns", {w.batch.IADE_SAYISI, r.returns}},
        {"collections", {w.batch.TAHSILAT_SAYISI, r.collections}},
        {"requests", {w.batch.TALEP_SAYISI, r.requests}},
        {"lines shown", {w.batch.Gfhar.RecordCount(), r.shownLines}},
        {"empties out", {w.batch.BOS_CIKIS, r.emptiesOut}},
        {"empties in", {w.batch.BOS_GIRIS, r.emptiesIn}},
    };
    for (const auto& [what, values] : counts)
        if (values.first != values.second)
            throw std::runtime_error(std::string("review: the window shows ") + std::to_string(values.first) + " " +
                                     what + ", the limit found " + std::to_string(values.second));
}

// The rows a table gained, as the client gives them (NULL as no value); for a table the posting made, the
// statement that makes it.
struct NewRows {
    std::string table;
    std::string create;
    std::vector<std::vector<std::optional<std::string>>> rows;
};

// What the posting left in `posted` beyond `untouched` (the same firm before the day), in every table.
// A posting that changed or removed a row that was there before has no limit of new rows: the run fails.
std::vector<NewRows> PostedRows(bench::RawServer& s, const std::string& posted, const std::string& untouched) {
    std::vector<NewRows> out;
    const std::vector<std::string> before = bench::TablesOf(s, untouched);
    for (const std::string& table : bench::TablesOf(s, posted)) {
        NewRows t{table, {}, {}};
        if (std::find(before.begin(), before.end(), table) == before.end()) {
            s.Read("Show create table `" + posted + "`." + table,
                   [&](char** f, const unsigned long* n, unsigned) { t.create.assign(f[1], n[1]); });
        } else {
            if (bench::RowsNotIn(s, untouched, posted, table) != 0)
                throw std::runtime_error("the posting changed rows of " + table + " that were there before");
            if (bench::RowsNotIn(s, posted, untouched, table) == 0) continue;
        }
        for (char& c : t.table) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // In the order of the table's primary key, as the plainest quick load writes them: rows in
        // another order would cost the limit the server's page splits and make it slower than it is.
        std::string order;
        s.Read("Select COLUMN_NAME from information_schema.STATISTICS where TABLE_SCHEMA=" + s.Quote(posted) +
                   " and TABLE_NAME=" + s.Quote(table) + " and INDEX_NAME='PRIMARY' order by SEQ_IN_INDEX",
               [&](char** f, const unsigned long* n, unsigned) {
                   order += (order.empty() ? " order by `" : ",`") + std::string(f[0], n[0]) + "`";
               });
        s.Read("Select * from (Select * from `" + posted + "`." + table +
                   (t.create.empty() ? " except Select * from `" + untouched + "`." + table : "") + ") as n" + order,
               [&](char** f, const unsigned long* n, unsigned count) {
                   auto& row = t.rows.emplace_back();
                   for (unsigned c = 0; c < count; ++c)
                       row.push_back(f[c] ? std::optional<std::string>(std::string(f[c], n[c])) : std::nullopt);
               });
        out.push_back(std::move(t));
    }
    return out;
}

// The key of each firm table the posting writes, whose largest value a posting reads to number its rows.
const std::map<std::string, std::string> kKeys = {{"HPLAN", "MREF"}, {"HAR", "HINC"}, {"FHARIN", "FININC"}, {"FHAR", "FINC"}};

// The largest key of each table of kKeys in `database`.
std::map<std::string, long long> LargestKeys(bench::RawServer& s, const std::string& database) {
    std::map<std::string, long long> out;
    for (const auto& [name, key] : kKeys) {
        const std::string& table = name;
        s.Read("Select Coalesce(Max(" + key + "),0) from `" + database + "`." + table,
               [&](char** f, const unsigned long*, unsigned) { out[table] = std::atoll(f[0]); });
    }
    return out;
}

// Takes a database back to the firm before the day: a table the posting made goes (the identity table, with
// `keepIdentities`, keeps what earlier postings left in it), and of each other
// table it wrote the rows above the largest key before (it only adds rows: PostedRows fails otherwise).
void TakeBackTheDay(bench::RawServer& s, const std::string& database, const std::vector<NewRows>& rows,
                    const std::map<std::string, long long>& before, bool keepIdentities = false) {
    for (const NewRows& t : rows) {
        if (keepIdentities && t.table == "VORKA_AKTARILAN") {
            // The rows of the day's headers and ledger rows; what earlier postings left (the salesman's mark) stays.
            s.Execute("Delete from `" + database + "`." + t.table + " where (VTABLO='HAR' and VREF>" +
                      std::to_string(before.at("HAR")) + ") or (VTABLO='FHARIN' and VREF>" +
                      std::to_string(before.at("FHARIN")) + ")");
            continue;
        }
        if (!t.create.empty()) {
            s.Execute("Drop table `" + database + "`." + t.table);
            continue;
        }
        const auto key = kKeys.find(t.table);
        if (key == kKeys.end()) throw std::runtime_error("the day wrote rows of " + t.table + ", which has no key to take them back by");
        s.Execute("Delete from `" + database + "`." + t.table + " where " + key->second + ">" +
                  std::to_string(before.at(t.table)));
    }
}

// A field of a LOAD DATA file (tab between fields, a line a row): NULL as \N, the separators escaped.
void AppendField(std::string& out, const std::optional<std::string>& value) {
    if (!value) {
        out += "\\N";
        return;
    }
    for (const char c : *value) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\0': out += "\\0"; break;
            default: out += c;
        }
    }
}

// The posting's limits: the terminal file read once, the day's customers and products in one statement
// each, the largest keys, and the rows the posting left, all in one transaction: each table's by bulk
// execution of one prepared insert, its values bound as the server's text of them, as many rows at once as
// the server's packet takes, or each table loaded from a file written for it (LOAD DATA LOCAL INFILE).
void PostingLimit(const std::string& database, const std::string& file, const std::vector<NewRows>& rows,
                  bool loadData = false) {
    bench::RawServer server(database);
    std::set<std::string> customers, products;
    {
        TSqliteDatabase terminal(file);
        sqlite3* db = terminal.Handle();
        // Every row of the day, the code the posting looks up first.
        auto code = [](std::set<std::string>& into) { return [&into](sqlite3_stmt* q) { into.insert(Text(q, 0)); }; };
        bench::SqliteRead(db, "Select M1KEY, * from HPLAN where MYENES=1", code(customers));
        bench::SqliteRead(db, "Select FINMUSKOD, * from FHARIN", code(customers));
        bench::SqliteRead(db, "Select FSTKKOD, * from FHAR", code(products));
        bench::SqliteRead(db, "Select THMKOD, * from FDEKONT", code(customers));
        bench::SqliteRead(db, "Select * from TFHARIN");
        bench::SqliteRead(db, "Select FSTKKOD, * from TFHAR", code(products));
    }
    auto quote = [&](const std::string& text1254) { return server.Quote(text::ToUtf8(text1254)); };
    for (const NewRows& t : rows)
        if (!t.create.empty()) server.Execute(t.create);  // before the transaction, which a table made would end
    server.Execute("START TRANSACTION");
    server.Read("Select MREF,M1KEY,MHES1,MSERNO,MRUT from HPLAN where M1MS<100 and M1KEY in (" + List(customers, quote) + ")");
    server.Read("Select MREF,M1KEY,MTIP1 from HPLAN where M1MS>99 and M1KEY in (" + List(products, quote) + ")");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorka_bench_load_" + std::to_string(::getpid()));
    if (loadData) std::filesystem::create_directories(folder);
    for (const NewRows& t : rows) {
        if (const auto key = kKeys.find(t.table); key != kKeys.end())
            server.Read("Select Max(" + key->second + ") from " + t.table);
        if (loadData) {
            std::string data;
            for (const auto& row : t.rows) {
                for (std::size_t c = 0; c < row.size(); ++c) {
                    if (c) data += '\t';
                    AppendField(data, row[c]);
                }
                data += '\n';
            }
            const std::string path = (folder / t.table).string();
            std::FILE* f = std::fopen(path.c_str(), "wb");
            if (!f || std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fclose(f) != 0)
                throw std::runtime_error("the limit could not write " + path);
            server.Execute("LOAD DATA LOCAL INFILE " + server.Quote(path) + " INTO TABLE " + t.table +
                           " CHARACTER SET utf8mb4 FIELDS TERMINATED BY '\\t' ESCAPED BY '\\\\' LINES TERMINATED BY '\\n'");
            continue;
        }
        server.BulkInsert(t.table, t.rows);
    }
    server.Execute("COMMIT");
    if (loadData) std::filesystem::remove_all(folder);
}

// A firm's history before the day posted: what a year of the salesmen's postings and of the office's own
// entries leaves in the tables the review and the posting read. Its days count back from the day before
// the day posted (day 0 is 9 February 2025); the days from `firstDay` on, `days` of them, are written
// under keys from `keys` up (older days under lower keys, as a firm numbers its rows).
constexpr int kHistorySalesmen = 60;  // the most a salesman list holds
constexpr int kSalesmansDocuments = 34, kOfficeDocuments = 580;  // a day's, besides each salesman's request

struct HistoryKeys {
    long long headers, lines, ledger;
};

// Headers (FHARIN) and their lines (FHAR, one or two each, 1.5 on average) with the identity rows this
// version writes: each salesman's 28 sales, 3 waybills and 3 returns a day, numbered on in his own series
// from day to day (the series that end where the day posted goes on: salesman s's sales at 10000 s + 100,
// his waybills at 10000 s + 5000, his returns at 10000 s + 8000, as the day of GenerateDay numbers them),
// and his request of the day as its two documents (type 140 and 40, numbered on across the firm, its code
// "T41"); the office's 400 sales, 100 purchases and 80 returns a day numbered on in the firm's series
// (batch 0, no salesman). So a number of the day posted is one of a few headers over the firm's year, as it
// is in a firm whose salesmen number their documents on their own forms; a terminal that numbers from 1
// each day gives one number every day's headers (README, the business database).
void GrowDocuments(bench::RawServer& s, const std::string& database, int firstDay, int days, const HistoryKeys& keys,
                   const bench::FirmSize& firm) {
    const std::string db = "`" + database + "`.";
    const int perSalesman = kSalesmansDocuments + 2;
    const long long slots = static_cast<long long>(kHistorySalesmen) * perSalesman + kOfficeDocuments;
    const long long n = slots * days;
    const std::string S = std::to_string(kHistorySalesmen), P = std::to_string(perSalesman);
    const std::string hb = std::to_string(keys.headers), lb = std::to_string(keys.lines);
    s.Execute(
        "Insert into " + db +
        "FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKYIL,FINKAY,FINKGUN,FINKAY9,FINFATAR,FINSVTR,FINKULNO,"
        "FINHIZEM,FINKHD,FINCARI,FINKCARI,FINSTK,FINGCX,FINMG,FINYUKNO,FINTUT,FINMAT,FINNET,FIN3) "
        "Select " + hb + "+1+seq, ftip, irs, mus, d, Year(d), Month(d), Day(d), Month(d), d, d, s, hizem, 1, 1, 1, 1, "
        "120, 1, yuk, amt, amt, amt, b from (Select seq, d, s, "
        "case when s>0 then (case when i<31 then 120 when i<34 then 21 when i=34 then 140 else 40 end) "
        "else (case when o<400 then 120 when o<500 then 20 else 21 end) end as ftip, "
        "case when s>0 then (case when i<28 then 10000*s+100-(t*28+27-i) when i<31 then 10000*s+5000-(t*3+30-i) "
        "when i<34 then 10000*s+8000-(t*3+33-i) else 500000-(t*" + S + "+" + S + "-s) end) "
        "else (case when o<400 then 146000-(t*400+399-o) when o<500 then 36500-(t*100+499-o) "
        "else 29200-(t*80+579-o) end) end as irs, "
        "case when s>0 and i>=34 then 0 else 1+(seq*7919+t) mod " + std::to_string(firm.customers) + " end as mus, "
        "case when s>0 and i>=28 and i<31 then 101 else 1 end as hizem, "
        "case when s>0 and i>=34 then 'T41' else '' end as yuk, 10+seq mod 990 as amt, "
        "case when s>0 then 30300+s else 0 end as b from (Select seq, t, Date_sub('2025-02-09', interval t day) as d, "
        "case when k<" + S + "*" + P + " then 1+k div " + P + " else 0 end as s, k mod " + P + " as i, k-" + S + "*" +
        P + " as o from (Select seq, " + std::to_string(firstDay) + "+(seq div " + std::to_string(slots) +
        ") as t, seq mod " + std::to_string(slots) + " as k from " + db + "seq_0_to_" + std::to_string(n - 1) +
        ") a) b) g");
    const std::string range = " where FININC>" + hb + " and FININC<=" + hb + "+" + std::to_string(n);
    s.Execute("Insert into " + db +
              "FHAR (FINC,FTIP,FIRSNO,FSIRA,FMUSREF,FSTKREF,FHIZEM,FKULNO,FKTAR,FKYIL,FKAY,FKGUN,FKAY9,FKFATAR,FSTK,"
              "FCARI,FKHD,FMIK,FFIY,FTUT,FNET,FYUKNO,FNN3) Select " + lb + "+(FININC-" + hb +
              ")*2+q.seq-1, FINFTIP, FINIRS, q.seq, FINMUS, 100001+(FININC*13+q.seq) mod " +
              std::to_string(firm.products) +
              ", FINHIZEM, FINKULNO, FINKTAR, FINKYIL, FINKAY, FINKGUN, FINKAY9, FINKTAR, 1, 1, 1, 1+FININC mod 9, 10, "
              "10, 10, FINYUKNO, FIN3 from " + db + "FHARIN join " + db + "seq_1_to_2 q on q.seq<=1+FININC mod 2" + range);
    s.Execute("Insert into " + db + posting::kIdentityTable +
              " (VTABLO,VREF,VGUN,VNO) Select 'FHARIN', FININC, Year(FINKTAR)*10000+Month(FINKTAR)*100+Day(FINKTAR), "
              "case when FINFTIP in (40,140) then 41 else FINIRS end from " + db + "FHARIN" + range + " and FIN3<>0");
}

// The ledger (HAR) grown by `rows` rows as a firm's years grow it, dated over `days` days from `firstDay`
// on, of every customer: the salesmen's postings under their batch numbers, as the posting writes them ("FT"
// documents, "TK" collections with their identity rows, "T6" cash receipts), and the firm's own entries.
void GrowLedger(bench::RawServer& s, const std::string& database, long long rows, int firstDay, int days,
                long long keys, int customers) {
    const std::string db = "`" + database + "`.";
    const std::string n = std::to_string(rows), base = std::to_string(keys);
    s.Execute("Insert into " + db + "HAR (HINC,HESREF,HTAR,HTYIL,HTAY,HTGUN,HTAY9,HIS,HMIKFTP,HMIKFNO,HCARI,"
              "HKULNO,HBELNO,HBORC,HALCK,HNM3,HTIP1) Select " + base + "+seq, 1+(seq*7919) mod " +
              std::to_string(customers) + ", d, Year(d), Month(d), Day(d), Month(d), "
              "case when k<12 then 'FT' when k<17 then 'TK' when k<19 then 'T6' else 'KS' end, "
              "case when k<12 then 1 when k>=17 and k<19 then 801 else 0 end, seq mod 100000, 1, "
              "case when k<19 then p else 0 end, case when k>=12 and k<17 then seq mod 10000 else '' end, "
              "case when k<12 then 10+seq mod 990 else 0 end, case when k>=12 and k<19 then 5+seq mod 500 else 0 end, "
              "case when k<17 then 30300+p when k<19 then 30400+p else 0 end, seq mod 4 "
              "from (Select seq, Date_sub('2025-02-09', interval " + std::to_string(firstDay) + "+floor((seq-1)*" +
              std::to_string(days) + "/" + n + ") day) as d, seq mod 20 as k, 1+floor(seq/20) mod " +
              std::to_string(kHistorySalesmen) + " as p from " + db + "seq_1_to_" + n + ") g");
    // The collections of the last year carry the identity rows this version writes.
    s.Execute("Insert into " + db + posting::kIdentityTable +
              " (VTABLO,VREF,VGUN,VNO) Select 'HAR', HINC, Year(HTAR)*10000+Month(HTAR)*100+Day(HTAR), HBELNO from " + db +
              "HAR where HINC>" + base + " and HINC<=" + base + "+" + n + " and HIS='TK' and HTAR>'2024-02-09'");
}

// The shape of a statement: its text with every number and quoted text made "?", cut at 150 characters.
std::string ShapeOf(const std::string& sql) {
    std::string out;
    for (std::size_t i = 0; i < sql.size() && out.size() < 150; ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = sql.find(c, i + 1);
            if (end == std::string::npos) break;
            out += '?';
            i = end;
        } else if (c >= '0' && c <= '9' && (out.empty() || !std::isalnum(static_cast<unsigned char>(out.back())))) {
            while (i + 1 < sql.size() && ((sql[i + 1] >= '0' && sql[i + 1] <= '9') || sql[i + 1] == '.')) ++i;
            out += '?';
        } else {
            out += c;
        }
    }
    return out;
}

// Each statement's time while it lives, by shape: from the moment it is sent to the next one's (the
// program's work between them included), with one statement of each shape kept.
class StatementTimes {
public:
    StatementTimes() {
        mysql::SetStatementObserver([this](const std::string& sql) {
            const auto now = std::chrono::steady_clock::now();
            Close(now);
            last_ = ShapeOf(sql);
            Shape& s = shapes_[last_];
            if (s.sample.empty()) s.sample = sql;
            started_ = now;
        });
    }
    ~StatementTimes() { mysql::SetStatementObserver(nullptr); }
    StatementTimes(const StatementTimes&) = delete;
    StatementTimes& operator=(const StatementTimes&) = delete;
    // The shapes by their time, the longest first, with the server's plan of each (EXPLAIN) on `s`.
    void Print(bench::RawServer& s, std::size_t top) {
        Close(std::chrono::steady_clock::now());
        mysql::SetStatementObserver(nullptr);
        std::vector<std::pair<double, std::string>> order;
        for (const auto& [shape, v] : shapes_) order.emplace_back(v.seconds, shape);
        std::sort(order.rbegin(), order.rend());
        for (std::size_t i = 0; i < order.size() && i < top; ++i) {
            const Shape& v = shapes_[order[i].second];
            std::string plan;
            const std::string& sql = v.sample;
            if (sql.rfind("Select", 0) == 0 || sql.rfind("Delete", 0) == 0 || sql.rfind("Update", 0) == 0) {
                try {
                    s.Read("Explain " + text::ToUtf8(sql), [&](char** f, const unsigned long*, unsigned n) {
                        // table, type, key, rows
                        if (n >= 9) plan += std::string(" ") + (f[2] ? f[2] : "-") + ":" + (f[3] ? f[3] : "-") + ":" +
                                            (f[5] ? f[5] : "-") + ":" + (f[8] ? f[8] : "-");
                    });
                } catch (const std::exception& e) {
                    plan = std::string(" (no plan: ") + e.what() + ")";
                }
            }
            std::printf("#   %8.1f ms %5d x  %s\n#              plan (table:type:key:rows):%s\n", v.seconds * 1000, v.count,
                        order[i].second.c_str(), plan.c_str());
        }
    }

private:
    struct Shape {
        double seconds = 0;
        int count = 0;
        std::string sample;
    };
    void Close(std::chrono::steady_clock::time_point now) {
        if (last_.empty()) return;
        Shape& s = shapes_[last_];
        s.seconds += std::chrono::duration<double>(now - started_).count();
        ++s.count;
        last_.clear();
    }
    std::map<std::string, Shape> shapes_;
    std::string last_;
    std::chrono::steady_clock::time_point started_;
};

// The statements sent to the server while it lives, counted (not kept: a copy of every statement would
// count in the memory of the job measured).
class Recording {
public:
    explicit Recording(std::size_t& count) {
        count = 0;
        mysql::SetStatementObserver([&count](const std::string&) { ++count; });
    }
    ~Recording() { mysql::SetStatementObserver(nullptr); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

// The import window of the desktop on a business database, a salesman chosen (2 unless said), the copy off.
struct ImportWindow {
    explicit ImportWindow(const std::string& database, int salesman = 2) {
        bench::UseFirm(main, database);
        main.LFIR->SetCaption("001 Firma -  1");
        win = std::make_unique<TFvund3>(&main);
        win->StartTool = [](const std::string&, const std::vector<std::string>&) {
            return desktop::CopyResult{true, true, 0, {}};  // no copy tool: the files stay where they are
        };
        win->Show();
        d.Choose(*win->CPLAS, salesman - 1);
        if (win->RCK1->Checked()) d.Click(*win->RCK1);  // no copy, no backup: the file in gelen is loaded
    }
    ui::testing::Driver d;
    TDM dm;
    TFvund1 main;
    std::unique_ptr<TFvund3> win;
};

// The same day on the firm of a year's history (HistoryKeys, GrowDocuments: a million headers and a
// million and a half lines; and ten years of the ledger, two million rows) against the same firm holding
// a week of the salesmen's postings before the day: the review load and the posting cost what the day
// costs, not the firm's history. Both firms hold the salesman's earlier rows of other days than the day's
// documents, so that the same statements run on both, and each keeps its own identity table from round to
// round with what earlier postings leave there (the salesman's marks). The firm's tables of its history
// (FHARIN, FHAR, HAR, VORKA_AKTARILAN) are tables of one database that take their names in turn, so that
// the rounds of the two alternate and meet the same moments of the machine; the year lies under the week's
// keys, as older rows do. A first round on each makes the salesman's marks on the week's rows, which the
// year's firm holds too, untimed; then the means of kHistoryRounds rounds, each a review load (three of
// them) and its posting. Then each statement's time and plan on both, and the salesman's first posting
// (his marks taken away) on both, in turn.
void PostingHistory(ImportWindow& w, bench::RawServer& compare, const std::string& name, const std::vector<NewRows>& rows,
                    const bench::FirmSize& firm, const std::string& size) {
    const std::string db = "`" + name + "`.";
    const char* const kHistoryTables[] = {"FHARIN", "FHAR", "HAR", posting::kIdentityTable};
    bool grownInPlace = false;
    auto useFirm = [&](bool grown) {
        if (grown == grownInPlace) return;
        const std::string away = grown ? "_WEEK" : "_YEARS", back = grown ? "_YEARS" : "_WEEK";
        std::string rename;
        for (const char* t : kHistoryTables) {
            const std::string table = db + t;
            rename += (rename.empty() ? "Rename table " : ", ") + table + " to " + table + away + ", " + table + back +
                      " to " + table;
        }
        compare.Execute(rename);
        grownInPlace = grown;
    };
    std::map<bool, std::map<std::string, long long>> keys;  // of each firm, before the day
    std::map<bool, std::string> rounds;
    std::map<bool, std::vector<double>> loads, postings, firsts;
    // The salesman's marks (his ledger's and his documents') taken away, as before his first posting.
    auto forgetMarks = [&] {
        compare.Execute("Delete from " + db + posting::kIdentityTable +
                        " where VTABLO in ('TARAMA','BELGE','SATIR') and VREF=" + std::to_string(30302LL * 10000 + 2));
    };
    auto load = [&] {
        w.win->BUT_ISLEMClick();
        if (!w.win->PanKon->Visible()) throw std::runtime_error("the review did not open again");
    };
    auto post = [&](bool grown) {
        w.d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
        w.d.ExpectMessageContaining("VERiLER  AKTARILDI");
        bench::QuietServer(compare);
        const double t = bench::Seconds([&] { w.win->KONAKTARClick(); });
        if (w.d.PendingMessages() != 0) throw std::runtime_error("the posting did not end");
        TakeBackTheDay(compare, name, rows, keys.at(grown), true);
        return t;
    };
    auto round = [&](bool grown, bool timed) {
        useFirm(grown);
        bench::QuietServer(compare);
        // Three loads, each as the window starts one: connected anew (the review's "GERİ" and the posting
        // leave the server).
        for (int i = 0; i < 3; ++i) {
            if (i > 0) w.win->KonCIKClick();
            const double t = bench::Seconds(load);
            if (timed) loads[grown].push_back(t);
        }
        const double t = post(grown);
        if (timed) postings[grown].push_back(t);
        char text[32];
        std::snprintf(text, sizeof text, timed ? " %.3f" : " (%.3f)", t);
        rounds[grown] += text;
    };
    auto count = [&](const char* table) {
        long long n = 0;
        compare.Read(std::string("Select Count(*) from ") + db + table,
                     [&](char** f, const unsigned long*, unsigned) { n = std::atoll(f[0]); });
        return n;
    };
    // What each statement of the posting costs on the firm, and the server's plan of it.
    auto statements = [&](bool grown, const char* firmOf, std::size_t top) {
        useFirm(grown);
        std::optional<StatementTimes> times;
        load();
        w.d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
        w.d.ExpectMessageContaining("VERiLER  AKTARILDI");
        bench::QuietServer(compare);
        times.emplace();
        w.win->KONAKTARClick();
        std::printf("# posting_history: the statements of the posting on the firm of %s, the longest first (each from "
                    "its start to the next one's):\n",
                    firmOf);
        bench::RawServer plans(name);
        times->Print(plans, top);
        times.reset();
        TakeBackTheDay(compare, name, rows, keys.at(grown), true);
    };
    // The review load's statements too: the load sends them to the server as the posting does.
    auto loadStatements = [&](bool grown, const char* firmOf) {
        useFirm(grown);
        std::optional<StatementTimes> times;
        bench::QuietServer(compare);
        times.emplace();
        load();
        std::printf("# review_history: the statements of the review load on the firm of %s, the longest first:\n", firmOf);
        bench::RawServer plans(name);
        times->Print(plans, 6);
        times.reset();
        w.win->KonCIKClick();
    };

    const double generating = bench::Seconds([&] {
        compare.Execute(std::string("Use `") + name + "`");
        compare.Execute(posting::CreateIdentityTable());
        const HistoryKeys week{10000000, 10000000, 10000000};
        GrowLedger(compare, name, 10000, 0, 7, week.ledger, firm.customers);
        GrowDocuments(compare, name, 0, 7, week, firm);
        for (const char* t : kHistoryTables) compare.Execute(std::string("Analyze table ") + db + t);
    });
    keys[false] = LargestKeys(compare, name);
    bench::QuietServer(compare, 600);
    round(false, false);  // makes the identity table's marks of the salesman on the week's rows
    const long long weekHeaders = count("FHARIN"), weekLines = count("FHAR"), weekLedger = count("HAR");
    // The year's firm: the week's with the days before it.
    const double growing = bench::Seconds([&] {
        for (const char* t : kHistoryTables) {
            compare.Execute(std::string("Create table ") + db + t + "_YEARS like " + db + t);
            compare.Execute(std::string("Insert into ") + db + t + "_YEARS select * from " + db + t);
        }
        useFirm(true);
        const HistoryKeys years{1000000, 1000000, 1000000};
        GrowLedger(compare, name, 2000000 - weekLedger, 7, 3650 - 7, years.ledger, firm.customers);
        GrowDocuments(compare, name, 7, 365 - 7, years, firm);
        for (const char* t : kHistoryTables) compare.Execute(std::string("Analyze table ") + db + t);
    });
    const long long headers = count("FHARIN"), lines = count("FHAR"), ledger = count("HAR");
    keys[true] = LargestKeys(compare, name);
    bench::QuietServer(compare, 600);
    round(true, false);
    for (int r = 0; r < kHistoryRounds; ++r)
        for (const bool grown : {false, true}) round(grown, true);
    bench::Report("review_history", size, bench::Mean(loads[true]), bench::Mean(loads[false]));
    bench::Report("posting_history", size, bench::Mean(postings[true]), bench::Mean(postings[false]));
    std::printf("# posting_history: each round's posting (the week's firm / the year's firm, s):%s /%s\n",
                rounds[false].c_str(), rounds[true].c_str());
    loadStatements(false, "a week");
    loadStatements(true, "a year");
    statements(false, "a week", 12);
    statements(true, "a year", 12);
    // The salesman's first posting: his marks taken away, it reads his rows once and sets them.
    for (int r = 0; r < kFirstRounds; ++r)
        for (const bool grown : {false, true}) {
            useFirm(grown);
            forgetMarks();
            load();
            firsts[grown].push_back(post(grown));
        }
    bench::Report("posting_history_first", size, bench::Mean(firsts[true]), bench::Mean(firsts[false]));
    useFirm(true);
    forgetMarks();
    statements(true, "a year, the salesman's first posting", 6);
    std::printf("# posting_history: the day reviewed and posted on the firm of a year (%lld headers, %lld lines, %lld "
                "ledger rows) against a week (%lld, %lld, %lld), the rounds of the two taken in turn; means of %d "
                "rounds (the review three loads a round) after the one that makes the salesman's marks; his first "
                "posting (no marks) the mean of %d rounds; the week made in %.1f s, the year in %.1f s\n",
                headers, lines, ledger, weekHeaders, weekLines, weekLedger, kHistoryRounds, kFirstRounds, generating,
                growing);
}

constexpr int kSalesmen = 30, kDesktops = 8;

// The salesmen's days loaded for review and posted by one desktop in this order, each in a window of its
// own as an operator does it: "posted" and the salesmen, or what went wrong first.
std::string PostDays(const std::string& database, const std::vector<int>& salesmen) {
    std::string out = "posted";
    for (const int s : salesmen) {
        ImportWindow w(database, s);
        w.win->BUT_ISLEMClick();
        if (!w.win->PanKon->Visible()) return "the review of salesman " + std::to_string(s) + " did not open";
        // Another message than these (a failure) ends the desktop's run with its text.
        w.d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
        w.d.ExpectMessageContaining("VERiLER  AKTARILDI");
        w.win->KONAKTARClick();
        if (w.d.PendingMessages() != 0) return "salesman " + std::to_string(s) + ": the posting did not end";
        out += " " + std::to_string(s);
    }
    return out;
}

// The salesmen in the order the server took their postings: by the first header key each batch got.
std::vector<int> ServersOrder(testsupport::BusinessDb& db) {
    mysql::Query q(&db.Connection());
    q.SetSQL("Select FIN3 from FHARIN where FIN3 between 30301 and 30330 group by FIN3 order by Min(FININC)");
    q.Open();
    std::vector<int> order;
    for (q.First(); !q.Eof(); q.Next()) order.push_back(static_cast<int>(q.Fields(0).AsInteger() - 30300));
    return order;
}

// Eight desktops, each in a process and start folder of its own, posting the firm's thirty salesmen's
// days at once (each desktop its share, one after the other), against one desktop posting them all one
// after the other in the order the server took them; what both leave is compared row by row. The two are
// taken in turn, kDesktopRounds rounds from the same firms (each round's rows taken back after it), each on
// a quiet server, and their means reported; the memory of the desktop that took the most, of the first round.
constexpr int kDesktopRounds = 3;
void PostingsAtOnce(int scale, const std::string& size, const bench::FirmSize& firm, const testsupport::Sides& sides) {
    const Day day{20 * scale, 10 * scale, 1};
    const std::string name = "vorka_bench_" + std::to_string(::getpid()) + "_" + size + "_desks";
    testsupport::BusinessDb atOnce(name, false), serial(name + "_serial", false);
    std::string salesmen;
    for (int s = 6; s <= kSalesmen; ++s) salesmen += (s > 6 ? ",(" : "(") + std::to_string(s) + ",'SATICI " + std::to_string(s) + "')";
    for (testsupport::BusinessDb* b : {&atOnce, &serial}) {
        bench::GenerateFirm(b->Connection(), firm);
        b->Execute("Insert into PARAM_PLAS (SPINC,SPAD) values " + salesmen);
    }
    const std::filesystem::path gelen = sides.Desktop() / "Vorka" / "gelen";
    for (int s = 1; s <= kSalesmen; ++s) {
        const std::filesystem::path file = gelen / ("dbvorka" + std::to_string(s));
        std::filesystem::remove(file);  // the single day's file is salesman 2's
        GenerateDay(file.string(), day, firm, s);
    }
    std::printf("# %d desktops posting %d salesmen's days at once (%d documents of %d lines, %d collections, a "
                "request and a new customer each), against one desktop posting them one after the other\n",
                kDesktops, kSalesmen, day.documents, kLinesPerDocument, day.collections);

    std::vector<testsupport::AtOnceJob> desks;
    for (int k = 0; k < kDesktops; ++k) {
        std::vector<int> share;
        for (int s = k + 1; s <= kSalesmen; s += kDesktops) share.push_back(s);
        const std::filesystem::path own = sides.Desktop() / ("desk" + std::to_string(k + 1));
        std::filesystem::create_directories(own / "Vorka" / "gelen");
        for (const int s : share)
            std::filesystem::copy_file(gelen / ("dbvorka" + std::to_string(s)), own / "Vorka" / "gelen" / ("dbvorka" + std::to_string(s)),
                                       std::filesystem::copy_options::overwrite_existing);
        desks.push_back({[own] {
                             DM = nullptr;  // this process's windows are not the forked parent's
                             Fvund1 = nullptr;
                             std::filesystem::current_path(own);
                             files::SetSide(files::Side::Desktop);
                         },
                         [name, share] {
                             const bench::MemoryWatch memory;  // the desktop's own process
                             const std::string out = PostDays(name, share);
                             return out + "\n" + bench::MemoryText(memory.Stop());
                         }});
    }
    bench::RawServer compare(atOnce.Name());
    const std::map<std::string, long long> before = LargestKeys(compare, atOnce.Name());
    // Both firms back to what they were before the days: the rows above the keys before, and the identity
    // table the postings made.
    auto takeBack = [&] {
        for (const std::string* db : {&atOnce.Name(), &serial.Name()}) {
            for (const auto& [table, key] : kKeys)
                compare.Execute("Delete from `" + *db + "`." + table + " where " + key + ">" + std::to_string(before.at(table)));
            compare.Execute("Drop table if exists `" + *db + "`." + posting::kIdentityTable);
        }
    };
    std::vector<double> projects, limits;
    std::string each;
    bench::Memory desk;  // the desktop that took the most, in the first round
    long long rows = 0;
    for (int round = 0; round < kDesktopRounds; ++round) {
        if (round > 0) takeBack();
        bench::QuietServer(compare);
        const std::vector<testsupport::AtOnceResult> results = testsupport::RunAtOnce(desks, 1800);
        double project = 0;
        int failures = 0;
        for (const testsupport::AtOnceResult& r : results) {
            project = std::max(project, r.ended);
            if (const bench::Memory m = bench::MemoryOfText(r.output);
                round == 0 && m.known && (!desk.known || m.jobMiB > desk.jobMiB))
                desk = m;
            if (!r.ok || r.output.rfind("posted", 0) != 0) {
                ++failures;
                std::fprintf(stderr, "a desktop failed: %s\n", r.output.c_str());
            }
        }
        const std::vector<int> order = ServersOrder(atOnce);
        if (failures > 0 || static_cast<int>(order.size()) != kSalesmen)
            throw std::runtime_error(std::to_string(failures) + " of the desktops failed");
        std::string out;
        bench::QuietServer(compare);
        const double limit = bench::Seconds([&] { out = PostDays(serial.Name(), order); });
        if (out.rfind("posted", 0) != 0) throw std::runtime_error("one desktop alone failed: " + out);
        // One after the other in the server's order, the postings give every row the same keys too: the two
        // firms must be equal, every column of every row of every table.
        rows = 0;
        for (const std::string& table : bench::TablesOf(compare, atOnce.Name())) {
            if (bench::RowsNotIn(compare, atOnce.Name(), serial.Name(), table) != 0 ||
                bench::RowsNotIn(compare, serial.Name(), atOnce.Name(), table) != 0)
                throw std::runtime_error("the postings at once left other rows of " + table + " than one after the other");
            compare.Read("Select Count(*) from `" + atOnce.Name() + "`.`" + table + "`",
                         [&](char** f, const unsigned long*, unsigned) { rows += std::atoll(f[0]); });
        }
        projects.push_back(project);
        limits.push_back(limit);
        char text[48];
        std::snprintf(text, sizeof text, " %.3f/%.3f", project, limit);
        each += text;
    }
    bench::Report("posting_8_desktops", size, bench::Mean(projects), bench::Mean(limits));
    bench::ReportMemory("posting_8_desktops", size, desk);
    std::printf("# posting_8_desktops: each round (at once/one after the other, s):%s\n", each.c_str());
    std::printf("# %d postings at once, 0 failures, each of %d rounds; the %lld rows of every table equal those of the "
                "postings one after the other\n",
                kSalesmen, kDesktopRounds, rows);
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("VORKA_SOURCE_DIR", VORKA_SOURCE_DIR_DEFAULT, 0);
    return bench::ForEachSize(argc, argv, [](int scale, const std::string& size) {
        const bench::FirmSize firm = bench::FirmOf(scale);
        const Day day{300 * scale, 100 * scale, 5 * scale};
        testsupport::Sides sides;
        testsupport::ScopedInstantClock clock;
        clock->now = {2025, 2, 10, 9, 0, 0, 0};
        const std::string name = "vorka_bench_" + std::to_string(::getpid()) + "_" + size;
        testsupport::BusinessDb posted(name, false), limited(name + "_limit", false), loaded(name + "_load", false);
        std::printf("# size=%s: %d documents of %d lines, %d collections, a request, %d new customers; firm of "
                    "%d customers, %d products\n",
                    size.c_str(), day.documents, kLinesPerDocument, day.collections, day.newCustomers,
                    firm.customers, firm.products);
        for (testsupport::BusinessDb* b : {&posted, &limited, &loaded}) bench::GenerateFirm(b->Connection(), firm);
        const std::string file = (sides.Desktop() / "Vorka" / "gelen" / "dbvorka2").string();
        GenerateDay(file, day, firm);

        {  // the single day, its window gone before the desktops start
            ImportWindow w(name);
            std::size_t sent = 0;
            Review found;
            const bench::Memory loadMemory = bench::MemoryOf([&] { w.win->BUT_ISLEMClick(); });
            if (!ProfileOnly()) {
                const bench::Times load = bench::BestOfBoth(
                    3, nullptr,
                    [&] {
                        Recording r(sent);
                        w.win->BUT_ISLEMClick();
                    },
                    [&] { found = ReviewLimit(*w.win, name, file); });
                if (!w.win->PanKon->Visible()) throw std::runtime_error("the review did not open");
                CheckReview(*w.win, found);
                bench::Report("review_load", size, load.project, load.limit);
                bench::ReportMemory("review_load", size, loadMemory);
                std::printf("# review: %d documents, %d returns, %d collections, %d requests, %d new customers, %d lines "
                            "shown; the load sent %zu statements to the server, the limit %d\n",
                            w.win->batch.FATURA_SAYISI, w.win->batch.IADE_SAYISI, w.win->batch.TAHSILAT_SAYISI, w.win->batch.TALEP_SAYISI,
                            w.win->batch.MUSTERI_SAYISI, found.shownLines, sent, found.statements);
            }

            // The posting of every kind, as AKTAR does it, confirmed; then each limit, in a copy of the
            // firm as it was before. Nine rounds from the same firm, the mean of each kept: each job starts
            // on a server that has written back and purged what came before it, so that none pays for the
            // generation, the day taken back or the job timed before it.
            bench::RawServer compare(name);
            const std::map<std::string, long long> before = LargestKeys(compare, name);
            std::vector<NewRows> rows;
            bench::Memory postingUse;
            std::vector<double> projects, limits, loadLimits;
            // Round 0 counts the posting's statements (the statement observer has their texts written, which
            // the program does not otherwise do): the rounds after it are timed, without it.
            for (int round = ProfileOnly() ? 1 : 0; round <= (ProfileOnly() ? 1 : kPostingRounds); ++round) {
                if (round > (ProfileOnly() ? 1 : 0)) {
                    for (const std::string* db : {&name, &limited.Name(), &loaded.Name()}) TakeBackTheDay(compare, *db, rows, before);
                    w.win->BUT_ISLEMClick();
                    if (!w.win->PanKon->Visible()) throw std::runtime_error("the review did not open again");
                }
                w.d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
                w.d.ExpectMessageContaining("VERiLER  AKTARILDI");
                bench::QuietServer(compare);
                const bench::MemoryWatch postingMemory;
                const std::clock_t cpu = std::clock();
                const double p = bench::Seconds([&] {
                    std::optional<Recording> r;
                    if (round == 0) r.emplace(sent);
                    w.win->KONAKTARClick();
                });
                const double programCpu = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
                if (round == 1) postingUse = postingMemory.Stop();
                if (w.d.PendingMessages() != 0) throw std::runtime_error("the posting did not end");
                if (ProfileOnly()) {
                    std::printf("# profile: the posting took %.3f s (the program's processor %.3f s), %zu statements\n", p,
                                programCpu, sent);
                    return;
                }
                if (round == 0) rows = PostedRows(compare, name, limited.Name());
                bench::QuietServer(compare);
                const double l = bench::Seconds([&] { PostingLimit(limited.Name(), file, rows); });
                bench::QuietServer(compare);
                const double ld = bench::Seconds([&] { PostingLimit(loaded.Name(), file, rows, true); });
                // Each limit wrote what the posting wrote, no row more or less, in every table.
                for (const std::string* limitName : {&limited.Name(), &loaded.Name()})
                    for (const std::string& table : bench::TablesOf(compare, name))
                        if (bench::RowsNotIn(compare, name, *limitName, table) != 0 ||
                            bench::RowsNotIn(compare, *limitName, name, table) != 0)
                            throw std::runtime_error("the limit " + *limitName + "'s " + table + " differs from the posting's");
                if (round == 0) continue;
                projects.push_back(p);
                limits.push_back(l);
                loadLimits.push_back(ld);
            }
            const double project = bench::Mean(projects), limit = bench::Mean(limits),
                         loadLimit = bench::Mean(loadLimits);
            std::string written;
            for (const NewRows& t : rows) written += (written.empty() ? "" : ", ") + std::to_string(t.rows.size()) + " " + t.table;
            bench::Report("posting", size, project, limit);
            bench::Report("posting_vs_load_data", size, project, loadLimit);
            std::string each;
            for (std::size_t i = 0; i < projects.size(); ++i) {
                char round[64];
                std::snprintf(round, sizeof round, " %.3f/%.3f/%.3f", projects[i], limits[i], loadLimits[i]);
                each += round;
            }
            std::printf("# posting: each round (posting/bulk/load data, s):%s\n", each.c_str());
            std::printf("# posting: %zu statements; the limits wrote the same rows (%s) in one transaction, by bulk "
                        "execution of prepared inserts (posting) and with LOAD DATA LOCAL INFILE (posting_vs_load_data); "
                        "means of %d rounds, each from the same firm (medians %.3f/%.3f/%.3f s)\n",
                        sent, written.c_str(), kPostingRounds, bench::Median(projects), bench::Median(limits),
                        bench::Median(loadLimits));
            bench::ReportMemory("posting", size, postingUse);

            TakeBackTheDay(compare, name, rows, before);
            PostingHistory(w, compare, name, rows, firm, size);
        }
        PostingsAtOnce(scale, size, firm, sides);
    });
}
