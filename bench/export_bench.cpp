// Times the export of a generated firm (5,000 customers, 3,000 products, 50,000 customer prices; four
// times that for size=4x), the whole operator run that makes both terminal files, against the limit for
// the same rows measured in the same run: the business database's rows read as whole results, and the
// rows the run wrote inserted raw into two fresh files, each in one transaction with bound statements.
//
//   scripts/mariadb start /tmp/db && set -a && . /tmp/db/env && set +a && build/bench/export_bench [1|4]
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/business_firm.h"
#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund2.h"
#include "platform/files/paths.h"
#include "tests/support/business_db.h"
#include "tests/support/sides.h"

namespace {

// What the export reads, each as one whole result: the customers, their balances and payments, the
// customer prices, the products, their stock movements summed and their list prices.
const char* const kServerReads[] = {
    "Select MREF, MTIP1, M1KEY,MHES1,MHES2, MPBG, MBARKOD, MSERNO,MRUT, MODETIP, MODEGUN, MYPB,   MADR1, MADR2, "
    "MILCE, MIL, MVDA, MVNO, MTCKM, MTEL1, MDIKKAT, MTEKEL, MUG1,MUG2,MUG3,MUG4,MUG5,MUG6,MUG7  from HPLAN where "
    "MHES1<>'' and M1MS<100 and MIPTAL=0 order by M1KEY",
    "Select HESREF, sum(HBORC) as MBRC, sum(HALCK) as MALC from HAR where HCARI<2 group by HESREF",
    "Select HESREF, HTAR, HTIP1, HALCK from HAR where HTIP1<100 and HALCK<>0 and HCARI<2 order by HESREF, HTAR desc",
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

struct TableRows {
    std::string table;
    int columns = 0;
    std::vector<std::vector<std::string>> rows;  // NULL as an absent value is kept apart below
    std::vector<std::vector<bool>> nulls;
};

// Every row of the tables the export fills, as the run left them in a file.
std::vector<TableRows> RowsOf(const std::string& file) {
    std::vector<TableRows> out;
    TSqliteDatabase db(file);
    for (const char* table : {"PARAM", "HSTOK", "HPLAN", "HPISKAN"}) {
        TableRows t;
        t.table = table;
        TSqliteStatement q(db, std::string("select * from ") + table);
        t.columns = q.ColumnCount();
        for (q.Run(); !q.Eof(); q.Next()) {
            std::vector<std::string> row;
            std::vector<bool> null;
            for (int c = 0; c < t.columns; ++c) {
                null.push_back(q.FieldIsNull(c));
                row.push_back(q.FieldAsText(c));
            }
            t.rows.push_back(std::move(row));
            t.nulls.push_back(std::move(null));
        }
        out.push_back(std::move(t));
    }
    return out;
}

// The limit's SQLite half: a fresh file with the schema, the rows inserted in one transaction.
void InsertRaw(const std::string& file, const std::vector<TableRows>& tables) {
    std::filesystem::remove(files::MapPath(file));
    TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
    RunTabloOlustur1(db);
    RunTabloOlus11(db);
    db.Execute("begin");
    for (const TableRows& t : tables) {
        std::string sql = "insert into " + t.table + " values (";
        for (int c = 0; c < t.columns; ++c) sql += c ? ",?" : "?";
        TSqliteStatement insert(db, sql + ")");
        for (size_t r = 0; r < t.rows.size(); ++r) {
            for (int c = 0; c < t.columns; ++c) {
                if (t.nulls[r][c]) insert.BindNull(c + 1);
                else insert.BindText(c + 1, t.rows[r][c]);
            }
            insert.RunChecked();
        }
    }
    db.Execute("commit");
}

void ReadServer(mysql::Connection& c) {
    for (const char* sql : kServerReads) {
        mysql::Query q(&c);
        q.SetSQL(sql);
        q.Open();
    }
}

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

        TDM dm;
        TFvund1 main;
        bench::UseFirm(main, name);
        TFvund2 f(&main);
        f.StartTool = [](const std::string&, const std::vector<std::string>&) {
            return desktop::CopyResult{true, true, 0, {}};  // no copy tool: the files stay where they are
        };
        f.Show();
        f.CTIP->SetItemIndex(2);  // every customer

        // The whole run as the operator starts it: both files, then the copy.
        const double project = bench::Best(3, nullptr, [&] { f.BUT_ISLEMClick(); });

        std::vector<std::vector<TableRows>> files;
        for (const char* prefix : {"dbvorka", "dbhar"})
            for (const std::string& file : Made(prefix)) files.push_back(RowsOf(file));
        if (files.size() != 2) std::fprintf(stderr, "export_bench: %zu files made\n", files.size());
        mysql::Connection reader;
        business.Configure(reader);
        reader.Connect();
        const double limit = bench::Best(3, nullptr, [&] {
            ReadServer(reader);
            for (size_t i = 0; i < files.size(); ++i) InsertRaw("limit" + std::to_string(i), files[i]);
        });
        bench::Report("export", size, project, limit);
    });
}
