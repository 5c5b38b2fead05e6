// Times an export of a generated firm (5,000 customers, 3,000 products, 50,000 customer prices) and prints
// rows per second for each table of the terminal's database file.
//
//   scripts/mariadb start /tmp/db && set -a && . /tmp/db/env && set +a && build/bench/export_bench
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "common/sqlite/sqlite_database.h"
#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund2.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "tests/support/business_db.h"

using text::W;

namespace {

constexpr int kCustomers = 5000;
constexpr int kProducts = 3000;
constexpr int kPrices = 50000;

// Rows as multi-row inserts of 1,000 values each.
void InsertRows(mysql::Connection& c, const std::string& head, int count, const std::function<std::string(int)>& row) {
    std::string sql;
    for (int i = 1; i <= count; ++i) {
        sql += (sql.empty() ? head + " values " : ",") + row(i);
        if (i % 1000 == 0 || i == count) {
            mysql::Command cmd(&c);
            cmd.SetSQL(sql);
            cmd.Execute();
            sql.clear();
        }
    }
}

void Generate(mysql::Connection& c) {
    auto q = [&](const std::string& s) { return c.Quote(s); };
    InsertRows(c, "Insert into PARAM_PLAS (SPINC,SPAD)", 5, [&](int i) {
        return "(" + std::to_string(i) + "," + q(W("PLASİYER ") + std::to_string(i)) + ")";
    });
    InsertRows(c, "Insert into PARAM_RUT (SPINC,SPAD,SKODX)", 3,
               [&](int i) { return "(" + std::to_string(i) + ",'RUT " + std::to_string(i) + "','R0" + std::to_string(i) + "')"; });
    InsertRows(c, "Insert into PARAM_GRUP (SPINC,SPAD1)", 4,
               [&](int i) { return "(" + std::to_string(i) + ",'GRUP " + std::to_string(i) + "')"; });
    InsertRows(c, "Insert into FHDEPO (FDPNO,FDPAD)", 2,
               [&](int i) { return "(" + std::to_string(i) + ",'DEPO " + std::to_string(i) + "')"; });
    InsertRows(c, "Insert into PAR8_NUMARATOR (PRKEY,PRDEPADT)", 1, [](int) { return std::string("(1,2)"); });
    InsertRows(c,
               "Insert into HPLAN (MREF,M1MS,MTIP1,M1KEY,MHES1,MSERNO,MRUT,MADR1,MIL,MTEL1,MUG1,MUG2,MUG3,MUG4,MUG5,"
               "MUG6,MUG7)",
               kCustomers, [&](int i) {
                   std::string days;
                   for (int d = 1; d <= 7; ++d) days += i % 7 == d - 1 ? ",1" : ",0";
                   return "(" + std::to_string(i) + ",1,1," + q(text::Format("C%.5d", i)) + "," +
                          q(W("MÜŞTERİ ÇAĞLAR ") + std::to_string(i)) + "," + std::to_string(i % 5 + 1) + ",'R0" +
                          std::to_string(i % 3 + 1) + "'," + q(W("ATATÜRK CAD. NO:") + std::to_string(i)) + "," +
                          q(W("İZMİR")) + ",'0232" + std::to_string(1000000 + i) + "'" + days + ")";
               });
    InsertRows(c, "Insert into HPLAN (MREF,M1MS,MTIP1,M1KEY,MHES1,MBARKOD,S3BR,S3KOR,S3ICADET,S3SUGRUP1,S3DEVMIK)",
               kProducts, [&](int i) {
                   return "(" + std::to_string(100000 + i) + ",100,1," + q(text::Format("P%.5d", i)) + "," +
                          q(W("ÜRÜN ŞİŞE ") + std::to_string(i)) + ",'869" + std::to_string(1000000000 + i) +
                          "','AD',18," + std::to_string(i % 24 + 1) + "," + std::to_string(i % 4 + 1) + ",10)";
               });
    InsertRows(c, "Insert into HPISKAN (MINC5,MTIP5,MHREF5,MUREF5,MISKY1,MISFIY1)", kPrices, [&](int i) {
        return "(" + std::to_string(i) + ",1," + std::to_string(i % kCustomers + 1) + "," +
               std::to_string(100001 + (i * 7) % kProducts) + "," + std::to_string(i % 10 + 1) + ",0)";
    });
    InsertRows(c, "Insert into HAR (HINC,HESREF,HTAR,HTIP1,HCARI,HBORC,HALCK)", 2 * kCustomers, [&](int i) {
        const int customer = (i + 1) / 2;
        return "(" + std::to_string(i) + "," + std::to_string(customer) + ",'2025-0" + std::to_string(i % 9 + 1) +
               "-15'," + std::to_string(i % 4) + ",1," + (i % 2 ? "1000,0" : "0,400") + ")";
    });
    InsertRows(c, "Insert into FHAR (FINC,FTIP,FSTKREF,FSTK,FMIK,FNET,FDEPNO)", 3 * kProducts, [&](int i) {
        const int product = 100001 + (i - 1) / 3;
        return "(" + std::to_string(i) + "," + (i % 3 == 0 ? "120" : "1") + "," + std::to_string(product) + ",1," +
               std::to_string(i % 50 + 1) + ",100," + std::to_string(i % 2 + 1) + ")";
    });
    InsertRows(c, "Insert into URUNFIYAT (BOFTIP,BOFURNREF,BOFTAR,BOFTUT,BOFTUT2,BOFTUT3)", kProducts, [&](int i) {
        return "(1," + std::to_string(100000 + i) + ",'2025-01-01',12.5,12,11.5)";
    });
}

double Seconds(const std::function<void()>& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Report(const char* table, int rows, double seconds) {
    std::printf("%-8s %7d rows %8.2f s %10.0f rows/s\n", table, rows, seconds, seconds > 0 ? rows / seconds : 0.0);
}

}  // namespace

int main() {
    ::setenv("VORKA_SOURCE_DIR", VORKA_SOURCE_DIR_DEFAULT, 0);
    const std::string name = "vorka_bench_" + std::to_string(::getpid());
    const auto work = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);
    files::SetSide(files::Side::Desktop);

    int rc = 0;
    try {
        testsupport::BusinessDb business(name, false);
        std::printf("generating %d customers, %d products, %d customer prices ...\n", kCustomers, kProducts, kPrices);
        const double gen = Seconds([&] { Generate(business.Connection()); });
        std::printf("generated in %.2f s\n", gen);

        TDM dm;
        TFvund1 main;
        const testsupport::MySqlServer s = testsupport::ServerFromEnv();
        main.AKTIF_DB = name;
        main.AKTIF_SERVER = s.Server();
        main.AKTIF_USER = s.user;
        main.AKTIF_PASSWORD = s.password;
        main.CIHAZ_OS = 1;
        TFvund2 f(&main);
        f.StartTool = [](const std::string&, const std::vector<std::string>&) { return desktop::CopyResult{true, true, 0, {}}; };
        f.Show();
        f.CTIP->SetItemIndex(2);  // every customer

        // One file, table by table.
        f.SEVIYE = 1;
        f.TABLO_OLUSTUR();
        f.MUSTERI_SART();
        f.URUNGRUP_TARA();
        {
            TSqliteDatabase db(f.HEDEF_DOSYA);
            files::TextFile depo;
            bool depoOpen = false;
            const double customers = Seconds([&] { f.MUSTERI_AKTAR(db); });
            const double prices = Seconds([&] { f.ISKONTO_AKTAR(db); });
            const double products = Seconds([&] { f.URUN_AKTAR(db, depo, depoOpen); });
            Report("HPLAN", f.MUS_ADT, customers);
            Report("HPISKAN", f.FIY_ADT, prices);
            Report("HSTOK", f.STK_ADT, products);
        }
        // The whole run as the operator starts it: both files, then the copy.
        const double run = Seconds([&] { f.BUT_ISLEMClick(); });
        const int rows = 2 * (f.MUS_ADT + f.FIY_ADT + f.STK_ADT);
        std::printf("run      %7d rows %8.2f s %10.0f rows/s (two files)\n", rows, run, rows / run);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "export_bench: %s\n", e.what());
        rc = 1;
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(work);
    return rc;
}
