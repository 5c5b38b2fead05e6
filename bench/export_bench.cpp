// Times the export of a generated firm (5,000 customers, 3,000 products, 50,000 customer prices; four
// times that for size=4x), the whole operator run that makes both terminal files, as a person starts it:
// " İŞLEM" of the export window drawn by the Qt host (offscreen), its progress lines and all. Beside it,
// in the same run, the export engine alone (the same choices, a view that draws nothing; its files must
// be the window's), printed as the job export_window, and the limit: the rows both files need read from
// the server once, each as one streamed result of the MariaDB client library (mysql_use_result, the fields
// used where the client holds them), the rows the run wrote into the master file inserted into a fresh
// file with the same schema, unsynced, in one transaction of bound statements (sqlite3_prepare_v2, bind,
// step), that file synced once and copied (synced) as the transaction file, which holds the same rows, as
// the run does. The limit's files must hold exactly the run's rows
// and its reads as many customers, products and prices as the files hold, or the run fails. Each size
// also prints the run's memory (bench/memory.h; 16 gives the 16x firm).
//
//   scripts/mariadb start /tmp/db bench && set -a && . /tmp/db/env && set +a && build-release/bench/export_bench [1|4|16]
#include <sqlite3.h>
#include <stdlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/business_firm.h"
#include "bench/limits.h"
#include "bench/memory.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund2.h"
#include "platform/files/paths.h"
#include "platform/qt/testing/screen_session.h"
#include "tests/support/business_db.h"
#include "tests/support/sides.h"

namespace {

// The runs of the window, the engine alone and the limit, taken in turn; the best of each counts.
constexpr int kRuns = 5;

// What the export reads for every customer, each as one whole result: the customers, their balances and
// payments, the customer prices, the products, their stock movements summed and their list prices.
enum Read { kCustomers, kBalances, kPayments, kPrices, kProducts, kStockIn, kStockOut, kListPrices, kReads };
const char* const kServerReads[kReads] = {
    "Select MREF, MTIP1, M1KEY,MHES1,MHES2, MPBG, MBARKOD, MSERNO,MRUT, MODETIP, MODEGUN, MYPB,   MADR1, MADR2, "
    "MILCE, MIL, MVDA, MVNO, MTCKM, MTEL1, MDIKKAT, MTEKEL, MUG1,MUG2,MUG3,MUG4,MUG5,MUG6,MUG7  from HPLAN where "
    "MHES1<>'' and M1MS<100 and MIPTAL=0  and (MTIP1 in (1,3)) order by M1KEY",
    "Select HESREF, sum(HBORC) as MBRC, sum(HALCK) as MALC from HAR where HCARI<2 group by HESREF",
    "Select HESREF, HTAR, HTIP1, HALCK from HAR where HTIP1<100 and HALCK<>0 and HCARI<2 order by HESREF, HTAR desc, "
    "HINC desc",
    "Select MINC5,MTIP5,MHREF5,MUREF5,MHESKOD,MURNKOD, MISKY1,MISKY2,MISKY3,MISKY4,MISFIY1,  HP.MREF, HP.M1KEY, "
    "HP.MHES1, HP.MSERNO, HP.MRUT, HP.MBIRNO from HPISKAN left join HPLAN HP on MHREF5=HP.MREF where MTIP5=1 and "
    "((MISKY1<>0) or (MISKY2<>0) or (MISKY3<>0) or (MISKY4<>0) or (MISFIY1<>0)) order by MHREF5, MUREF5",
    "Select MREF, M1KEY,MHES1, MPBG, MBARKOD, S3BR, S3KOR, S3KAMYUZ, S3ICADET, S3SUGRUP1, MSEKTOR, S3GTIP, S3ALKOLYUZ, "
    "S3MFZUREF, S3MFZUADT, S3SUGRUP1,S3SUGRUP2,S3SUGRUP3, MSOZNO1,MSOZNO2, S3DEVMIK, S3DEVTUT from HPLAN where "
    "M1MS=100 and MIPTAL=0 and MKLAS<50 order by M1KEY",
    "Select FSTKREF, Sum(FMIK) As GMIK2, Sum(FNET) As GTUT2 from FHAR where FSTK<2 and FTIP>0 and FTIP<80 group by "
    "FSTKREF order By FSTKREF",
    "Select FSTKREF, Sum(FMIK) As CMIK2, Sum(FNET) As CTUT2 from FHAR where FSTK<2 and FTIP>99 and FTIP<180 group By "
    "FSTKREF order By FSTKREF",
    "Select BOFURNREF, BOFTAR, BOFTUT, BOFTUT2, BOFTUT3 from URUNFIYAT where BOFTIP=1 order by BOFURNREF, BOFTAR desc",
};

// One value as SQLite stored it.
struct Value {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;
};

struct TableRows {
    std::string insert;  // "insert into T values (?,...)"
    int columns = 0;
    std::vector<Value> values;  // row after row
};

// A file as the run left it: its schema in the order it was made and every row of every table.
struct FileRows {
    std::vector<std::string> schema;
    std::vector<TableRows> tables;
};

FileRows RowsOf(const std::string& file) {
    FileRows out;
    TSqliteDatabase db(file);
    std::vector<std::string> tables;
    bench::SqliteRead(db.Handle(), "select type, name, sql from sqlite_master where sql is not null order by rowid",
                      [&](sqlite3_stmt* q) {
                          const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
                          const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
                          out.schema.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 2)));
                          if (type == "table" && name.rfind("sqlite", 0) != 0) tables.push_back(name);
                      });
    for (const std::string& table : tables) {
        TableRows t;
        bench::SqliteRead(db.Handle(), "select * from \"" + table + "\"", [&](sqlite3_stmt* q) {
            t.columns = sqlite3_column_count(q);
            for (int c = 0; c < t.columns; ++c) {
                Value v;
                v.type = sqlite3_column_type(q, c);
                if (v.type == SQLITE_INTEGER) v.integer = sqlite3_column_int64(q, c);
                else if (v.type == SQLITE_FLOAT) v.real = sqlite3_column_double(q, c);
                else if (v.type != SQLITE_NULL)
                    v.bytes.assign(static_cast<const char*>(sqlite3_column_blob(q, c)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(q, c)));
                t.values.push_back(std::move(v));
            }
        });
        if (t.values.empty()) continue;
        t.insert = "insert into \"" + table + "\" values (";
        for (int c = 0; c < t.columns; ++c) t.insert += c ? ",?" : "?";
        t.insert += ")";
        out.tables.push_back(std::move(t));
    }
    return out;
}

// The limit's SQLite half: a fresh file opened as the run opens the files it builds (no syncs: they are
// built again at each run), the schema, and the rows bound and stepped in one transaction.
void WriteRaw(const std::string& file, const FileRows& rows) {
    std::filesystem::remove(files::MapPath(file));
    TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing, TSqliteDatabase::Fast);
    sqlite3* h = db.Handle();
    for (const std::string& sql : rows.schema) bench::SqliteExec(h, sql);
    bench::SqliteExec(h, "begin");
    for (const TableRows& t : rows.tables) {
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(h, t.insert.c_str(), -1, &insert, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(h));
        for (std::size_t at = 0; at < t.values.size(); at += t.columns) {
            for (int c = 0; c < t.columns; ++c) {
                const Value& v = t.values[at + c];
                if (v.type == SQLITE_INTEGER) sqlite3_bind_int64(insert, c + 1, v.integer);
                else if (v.type == SQLITE_FLOAT) sqlite3_bind_double(insert, c + 1, v.real);
                else if (v.type == SQLITE_TEXT)
                    sqlite3_bind_text(insert, c + 1, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
                else if (v.type == SQLITE_BLOB)
                    sqlite3_bind_blob(insert, c + 1, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
                else sqlite3_bind_null(insert, c + 1);
            }
            const int rc = sqlite3_step(insert);
            sqlite3_reset(insert);
            if (rc != SQLITE_DONE) {
                sqlite3_finalize(insert);
                throw std::runtime_error(sqlite3_errmsg(h));
            }
        }
        sqlite3_finalize(insert);
    }
    bench::SqliteExec(h, "commit");
}

// A file and its folder on the disk (fsync of both).
void SyncRaw(const std::string& path) {
    for (const std::string& p : {path, std::filesystem::path(path).parent_path().string()}) {
        const int fd = ::open(p.empty() ? "." : p.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) throw std::runtime_error("the limit could not sync " + p);
        ::close(fd);
    }
}

// The engine's view when no window shows it: nothing drawn, nothing waited for.
class NoView : public desktop::ExportView {
public:
    void Line(int, const std::string&) override {}
    void ShowLines(bool) override {}
    void Tell(const std::string& message) override { throw std::runtime_error("the export said: " + message); }
    void CopyStarts(const std::vector<std::string>&) override {}
    void CopyEnds() override {}
    void Wait(unsigned) override {}
    void Level(const std::string&) override {}
    void Routes(const std::string&) override {}
    void Paint() override {}
};

std::vector<std::string> Made(const char* prefix) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator("Vorka/giden"))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("VORKA_SOURCE_DIR", VORKA_SOURCE_DIR_DEFAULT, 0);
    return bench::ForEachSize(argc, argv, [](int scale, const std::string& size) {
        testsupport::Sides sides;  // the desktop's start folder, fresh
        const std::string name = "vorka_bench_" + std::to_string(::getpid()) + "_" + size;
        testsupport::BusinessDb business(name, false);
        const bench::FirmSize firm = bench::FirmOf(scale);
        std::printf("# size=%s: %d customers, %d products, %d customer prices\n", size.c_str(), firm.customers,
                    firm.products, firm.prices);
        bench::GenerateFirm(business.Connection(), firm);

        qt::ScreenSession screen;  // the Qt host draws the windows from here on
        TDM dm;
        TFvund1 main;
        bench::UseFirm(main, name);
        TFvund2 f(&main);
        f.StartTool = [](const std::string&, const std::vector<std::string>&) {
            return desktop::CopyResult{true, true, 0, {}};  // no copy tool: the files stay where they are
        };
        f.Show();
        f.CTIP->SetItemIndex(2);  // every customer

        // The whole run as the operator starts it (both files, then the copy), its memory read; its time
        // is taken below, in turn with the engine's.
        const bench::Memory memory = bench::MemoryOf([&] { f.BUT_ISLEMClick(); });

        std::vector<std::string> made;
        for (const char* prefix : {"dbvorka", "dbhar"})
            for (const std::string& file : Made(prefix)) made.push_back(file);
        if (made.size() != 2) throw std::runtime_error(std::to_string(made.size()) + " files made");
        std::vector<FileRows> files;
        std::vector<bench::FileDigest> byWindow;
        for (const std::string& file : made) {
            files.push_back(RowsOf(file));
            byWindow.push_back(bench::DigestOf(file));
        }

        // The window beside the engine alone on the window's own choices and beside the limit: five runs of
        // each whatever their length, the three taken in turn so that all meet the same moments of a busy
        // machine, the best of each. The two differ by little, which a single run of each can hide. Each run
        // starts once the files written before it are on the disk and the server has written back what
        // earlier work left, so that none pays for the writes of the one before.
        // The limit: the reads once, the rows of the master file inserted into it unsynced, the file synced
        // once whole, and its copy (synced) as the transaction file, which holds the same rows: the run's
        // work the plainest way.
        const desktop::ExportChoices choices = f.LastRun()->c;
        NoView none;
        bench::RawServer quiet(name);
        const auto settle = [&] {
            ::sync();
            bench::QuietServer(quiet);
        };
        bench::Tally reads[kReads];
        const auto limitRun = [&] {
            bench::RawServer server(name);
            for (int r = 0; r < kReads; ++r) reads[r] = server.Read(kServerReads[r]);
            WriteRaw("limit0", files[0]);
            const std::string master = files::MapPath("limit0"), copy = files::MapPath("limit1");
            SyncRaw(master);
            std::filesystem::copy_file(master, copy, std::filesystem::copy_options::overwrite_existing);
            SyncRaw(copy);
        };
        double window = 0, engine = 0, limit = 0;
        for (int i = 0; i < kRuns; ++i) {
            settle();
            const double w = bench::Seconds([&] { f.BUT_ISLEMClick(); });
            settle();
            const double e = bench::Seconds([&] {
                desktop::ExportRun run(DM->Mcn1, choices, none);
                if (const std::string stopped = run.ISLEM(); !stopped.empty()) throw std::runtime_error(stopped);
            });
            settle();
            const double l = bench::Seconds(limitRun);
            window = i == 0 ? w : std::min(window, w);
            engine = i == 0 ? e : std::min(engine, e);
            limit = i == 0 ? l : std::min(limit, l);
        }
        for (size_t i = 0; i < made.size(); ++i)
            if (const std::string differ = bench::Differences(byWindow[i], bench::DigestOf(made[i])); !differ.empty())
                throw std::runtime_error("the engine's " + made[i] + " differs from the window's: " + differ);
        if (!screen.Messages().empty()) throw std::runtime_error("the window said: " + screen.Messages().front());
        // The limit did the run's work: the same rows in both files, read from as many server rows.
        for (size_t i = 0; i < files.size(); ++i) {
            const bench::FileDigest run = bench::DigestOf(made[i]), own = bench::DigestOf("limit" + std::to_string(i));
            const std::string differ = bench::Differences(run, own);
            if (!differ.empty()) throw std::runtime_error("the limit's " + made[i] + " differs: " + differ);
            const std::pair<const char*, Read> counted[] = {{"HPLAN", kCustomers}, {"HSTOK", kProducts}, {"HPISKAN", kPrices}};
            for (const auto& [table, read] : counted)
                if (run.at(table).rows != reads[read].rows)
                    throw std::runtime_error(std::string(table) + " of " + made[i] + " has " +
                                             std::to_string(run.at(table).rows) + " rows, the limit read " +
                                             std::to_string(reads[read].rows));
        }
        long long rows = 0, bytes = 0;
        for (const bench::Tally& t : reads) rows += t.rows, bytes += t.bytes;
        std::printf("# export: the limit read %lld rows (%lld bytes) once for both files; each file %lld customers, "
                    "%lld products, %lld prices, as the run's\n",
                    rows, bytes, reads[kCustomers].rows, reads[kProducts].rows, reads[kPrices].rows);
        std::printf("# export: through the window %.4f s, the engine alone %.4f s, the limit %.4f s\n", window, engine,
                    limit);
        bench::Report("export", size, window, limit);
        bench::Report("export_window", size, window, engine);
        bench::ReportMemory("export", size, memory);
    });
}
