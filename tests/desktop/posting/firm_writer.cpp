#include "tests/desktop/posting/firm_writer.h"

#include <chrono>
#include <thread>

std::string FirmWriter(const testsupport::MySqlServer& server, const std::string& database, int documents,
                       const std::filesystem::path& until, int pauseMs) {
    mysql::Connection c;
    testsupport::Configure(c, database, server);
    mysql::Command cmd(&c);
    auto next = [&](const char* column, const char* table) {
        mysql::Query q(&c);
        q.SetSQL(std::string("Select Max(") + column + ") as ADET from " + table + " for update");
        q.Open();
        return q.FieldByName("ADET").AsInteger() + 1;
    };
    auto insert = [&](const std::string& sql) {
        cmd.SetSQL(sql);
        cmd.Execute();
    };
    int written = 0, waited = 0, deadlocks = 0;
    std::string failures;
    for (int i = 1; i <= documents && (until.empty() || !std::filesystem::exists(until)); ++i) {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            try {
                c.StartTransaction();
                insert("Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKULNO,FINNET) values (" +
                       std::to_string(next("FININC", "FHARIN")) + ",999," + std::to_string(i) + ",1,'2025-02-10',0,10)");
                insert("Insert into FHAR (FINC,FTIP,FIRSNO,FMUSREF,FKTAR,FKULNO,FMIK) values (" +
                       std::to_string(next("FINC", "FHAR")) + ",999," + std::to_string(i) + ",1,'2025-02-10',0,1)");
                insert("Insert into HAR (HINC,HESREF,HTAR,HIS,HMIKFNO,HBORC) values (" + std::to_string(next("HINC", "HAR")) +
                       ",1,'2025-02-10','FF'," + std::to_string(i) + ",10)");
                c.Commit();
                ++written;
                break;
            } catch (const mysql::EMySqlError& e) {
                c.Rollback();
                if (e.Code() == 1213) {
                    ++deadlocks;
                    continue;
                }
                failures += " " + std::to_string(e.Code());
                break;
            }
        }
        if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(10)) ++waited;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));  // spread over the postings
    }
    return "written " + std::to_string(written) + " waited " + std::to_string(waited) + " deadlocks " +
           std::to_string(deadlocks) + (failures.empty() ? "" : " failed" + failures);
}
