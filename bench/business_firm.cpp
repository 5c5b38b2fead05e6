// The benchmarks' generated firm, written with multi-row inserts of 1,000 rows each.
#include "bench/business_firm.h"

#include <functional>

#include "desktop/forms/fvund1.h"
#include "platform/text/text.h"
#include "tests/support/business_db.h"

using text::W;

namespace bench {

FirmSize FirmOf(int scale) { return {5000 * scale, 3000 * scale, 50000 * scale}; }
std::string FirmCustomerCode(int i) { return text::Format("C%.5d", i); }
std::string FirmProductCode(int i) { return text::Format("P%.5d", i); }

namespace {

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

}  // namespace

void GenerateFirm(mysql::Connection& c, const FirmSize& size) {
    const int kCustomers = size.customers, kProducts = size.products, kPrices = size.prices;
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
    InsertRows(c, "Insert into PAR8_ANA (PRKEY,PRYIL,PRSTIL)", 1, [](int) { return std::string("(1,2025,1)"); });
    InsertRows(c,
               "Insert into HPLAN (MREF,M1MS,MTIP1,M1KEY,MHES1,MSERNO,MRUT,MADR1,MIL,MTEL1,MUG1,MUG2,MUG3,MUG4,MUG5,"
               "MUG6,MUG7)",
               kCustomers, [&](int i) {
                   std::string days;
                   for (int d = 1; d <= 7; ++d) days += i % 7 == d - 1 ? ",1" : ",0";
                   return "(" + std::to_string(i) + ",1,1," + q(FirmCustomerCode(i)) + "," +
                          q(W("MÜŞTERİ ÇAĞLAR ") + std::to_string(i)) + "," + std::to_string(i % 5 + 1) + ",'R0" +
                          std::to_string(i % 3 + 1) + "'," + q(W("ATATÜRK CAD. NO:") + std::to_string(i)) + "," +
                          q(W("İZMİR")) + ",'0232" + std::to_string(1000000 + i) + "'" + days + ")";
               });
    InsertRows(c, "Insert into HPLAN (MREF,M1MS,MTIP1,M1KEY,MHES1,MBARKOD,S3BR,S3KOR,S3ICADET,S3SUGRUP1,S3DEVMIK)",
               kProducts, [&](int i) {
                   return "(" + std::to_string(100000 + i) + ",100,1," + q(FirmProductCode(i)) + "," +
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

void UseFirm(TFvund1& main, const std::string& database) {
    const testsupport::MySqlServer s = testsupport::ServerFromEnv();
    main.AKTIF_DB = database;
    main.AKTIF_SERVER = s.Server();
    main.AKTIF_USER = s.user;
    main.AKTIF_PASSWORD = s.password;
    main.CIHAZ_OS = 1;
}

}  // namespace bench
