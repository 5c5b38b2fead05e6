// Times the import's review load and the posting of a generated day (300 documents of 20 lines, 100
// collections, a request of 20 lines and 5 new customers, against the generated firm of business_firm;
// four times both for size=4x), each against its limit measured in the same run:
//   review_load  one pass over the rows the load reads from the file, on one connection, and each
//                business-database statement of the load sent once;
//   posting      the posting's own statements replayed on an identical database without the program.
//
//   scripts/mariadb start /tmp/db && set -a && . /tmp/db/env && set +a && build/bench/import_bench [1|4]
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/business_firm.h"
#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund3.h"
#include "platform/files/paths.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/business_db.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace {

constexpr int kLinesPerDocument = 20;

struct Day {
    int documents, collections, newCustomers;
};

// Salesman 2's day as the terminal sends it, at a path of this machine.
void GenerateDay(const std::string& file, const Day& day, const bench::FirmSize& firm) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
    RunTabloOlustur1(db);
    RunTabloOlus11(db);
    db.Execute("begin");
    TSqliteStatement customer(db, "insert into HPLAN (MREF,M1KEY,MHES1,MADR1,MIL,MTEL1,MYENES,MSERVIS) values "
                                  "(?,?,?,'gul sok. 5','izmir','0532',1,2)");
    for (int i = 1; i <= day.newCustomers; ++i) {
        customer.BindInteger(1, 900000 + i);
        customer.BindText(2, "N" + std::to_string(1000 + i));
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
    int numbers[3] = {100, 5000, 8000};  // sales, waybills and returns are numbered apart on the terminal
    for (int d = 1; d <= day.documents; ++d) {
        const int customerRef = (d * 37) % firm.customers + 1;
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

// One pass over the file's rows the load reads: each of its statements once, on one connection.
const char* const kFileReads[] = {
    "Select MREF, M1KEY, MHES1, MSERVIS, MODETIP, MODEGUN,   MADR1, MADR2, MILCE, MIL, MVDA, MVNO, MTCKM, MTEL1, "
    "MDIKKAT, MTEKEL  from HPLAN where MYENES=1 order by M1KEY ",
    "Select FSTKREF,FMIK from FHAR where FMIK<>0 and FTUT=0",
    "Select fininc, finirs, finmuskod, finmusref, finmusad,  finktar, finfano, finaino, finsvtar, finsvsaat,  "
    "finmiktop, finadet,  fintut, finistu1, finistu2, finistu3, finistu4, finistu5, finismisk, finisgen,  finmat, "
    "finkdtut, finnet, finotp, finogn, finyenes, finefat  from FHARIN order by finefat, finirs",
    "Select thinc, thno, thtip, thtut, thmkod, thmref, thmad, thtar,  thvade, thvgun, thacik, thacik2, thbanno, "
    "thbanad, thyenes, thtip2 from FDEKONT order by Thno",
    "Select FSTKREF,FMIK,FISK4,FKTAR,FIRSNO from TFHAR where FMIK<>0 ",
    "Select fininc, finirs, finmuskod, finmusref, finmusad,  finktar, finfano, finaino, finsvtar, finsvsaat,  "
    "finmiktop, finadet,  fintut, finistu1, finistu2, finistu3, finistu4, finistu5, finismisk, finisgen,  finmat, "
    "finkdtut, finnet, finotp, finogn, finyenes  from TFHARIN order by finirs",
};

void ReadFile(const std::string& file) {
    TSqliteDatabase db(file);
    for (const char* sql : kFileReads) {
        TSqliteStatement q(db, sql);
        const int columns = q.ColumnCount();
        for (q.Run(); !q.Eof(); q.Next())
            for (int c = 0; c < columns; ++c) q.FieldAsText(c);
    }
}

void Replay(mysql::Connection& c, const std::vector<std::string>& statements) {
    for (const std::string& sql : statements) {
        mysql::Query q(&c);
        q.SetSQL(sql);
        q.Execute();  // a result is fetched whole and dropped
    }
}

// Every statement sent to the server while it lives, in order.
class Recording {
public:
    explicit Recording(std::vector<std::string>& into) {
        into.clear();
        mysql::SetStatementObserver([&into](const std::string& sql) { into.push_back(sql); });
    }
    ~Recording() { mysql::SetStatementObserver(nullptr); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

// The import window of the desktop on a business database, salesman 2 chosen, the copy off.
struct ImportWindow {
    ImportWindow(const std::string& database) {
        bench::UseFirm(main, database);
        main.LFIR->SetCaption("001 Firma -  1");
        win = std::make_unique<TFvund3>(&main);
        win->StartTool = [](const std::string&, const std::vector<std::string>&) {
            return desktop::CopyResult{true, true, 0, {}};  // no copy tool: the files stay where they are
        };
        win->Show();
        d.Choose(*win->CPLAS, 1);
        if (win->RCK1->Checked()) d.Click(*win->RCK1);  // no copy, no backup: the file in gelen is loaded
    }
    ui::testing::Driver d;
    TDM dm;
    TFvund1 main;
    std::unique_ptr<TFvund3> win;
};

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
        testsupport::BusinessDb posted(name, false), replayed(name + "_r", false);
        std::printf("# size=%s: %d documents of %d lines, %d collections, a request, %d new customers; firm of "
                    "%d customers, %d products\n",
                    size.c_str(), day.documents, kLinesPerDocument, day.collections, day.newCustomers,
                    firm.customers, firm.products);
        for (testsupport::BusinessDb* b : {&posted, &replayed}) bench::GenerateFirm(b->Connection(), firm);
        const std::string file = (sides.Desktop() / "Vorka" / "gelen" / "dbvorka2").string();
        GenerateDay(file, day, firm);

        ImportWindow w(name);
        std::vector<std::string> sent, distinct;
        mysql::Connection reader;
        posted.Configure(reader);
        reader.Connect();
        const bench::Times load = bench::BestOfBoth(
            3, nullptr,
            [&] {
                Recording r(sent);
                w.win->BUT_ISLEMClick();
            },
            [&] {
                // Each statement of the load once: a lookup it repeats counts once in the limit. Every
                // load sends the same ones; the first run finds them.
                if (distinct.empty()) {
                    std::set<std::string> seen;
                    for (const std::string& sql : sent)
                        if (seen.insert(sql).second) distinct.push_back(sql);
                }
                ReadFile(file);
                Replay(reader, distinct);
            });
        if (!w.win->PanKon->Visible()) std::fprintf(stderr, "import_bench: the review did not open\n");
        bench::Report("review_load", size, load.project, load.limit);
        std::printf("# review: %d documents, %d returns, %d collections, %d requests, %d new customers; %zu "
                    "statements to the server, %zu of them different\n",
                    w.win->FATURA_SAYISI, w.win->IADE_SAYISI, w.win->TAHSILAT_SAYISI, w.win->TALEP_SAYISI,
                    w.win->MUSTERI_SAYISI, sent.size(), distinct.size());

        // The posting of every kind, as AKTAR does it, confirmed.
        w.d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
        w.d.ExpectMessageContaining("VERiLER  AKTARILDI");
        const double project = bench::Seconds([&] {
            Recording r(sent);
            w.win->KONAKTARClick();
        });
        if (w.d.PendingMessages() != 0) std::fprintf(stderr, "import_bench: the posting did not end\n");
        mysql::Connection target;
        replayed.Configure(target);
        target.Connect();
        const double limit = bench::Seconds([&] { Replay(target, sent); });
        bench::Report("posting", size, project, limit);
        std::printf("# posting: %zu statements\n", sent.size());
    });
}
