// The storage room's engines of the main form on their own, with plain records and real SQLite files:
// what they report and in which state they leave the files at the moment they report it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/storage/customer_record.h"
#include "handheld/storage/send_file.h"
#include "handheld/storage/stock_import.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "tests/support/sides.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace hs = handheld_storage;

class DayEngines : public ::testing::Test {
protected:
    DayEngines() { fs::create_directories(T("Vorka")); }
    fs::path T(const std::string& rel) const { return sides.Terminal() / rel; }
    void Write(const std::string& rel, const std::string& bytes) const { testsupport::WriteBytes(T(rel), bytes); }
    std::string Read(const std::string& rel) const { return testsupport::ReadBytes(T(rel)); }
    static void Make(const std::string& path) {
        TSqliteDatabase db(path, TSqliteDatabase::CreateWhenMissing);
        RunTabloOlustur1(db);
        RunTabloOlus11(db);
    }
    static void Sql(const std::string& path, const std::string& sql) {
        TSqliteDatabase db(path);
        db.Execute(sql);
    }
    static std::string Field(const std::string& path, const std::string& sql) {
        TSqliteDatabase db(path);
        TSqliteQueryResults q(db, sql);
        return q.Eof() ? std::string() : q.FieldAsText(0);
    }

    testsupport::Sides sides{files::Side::Terminal};
};

// The header names the code the form gives, not the salesman of the file name; a day emptied later
// removes the file it wrote.
TEST_F(DayEngines, SendFileFromTheTransactionFileAndGoneWhenTheDayIsEmptied) {
    Make("\\Vorka\\dbhar5");
    Sql("\\Vorka\\dbhar5", "insert into FHARIN (FININC, FINIRS, FINMUSKOD) values (7, 2, '120.01')");
    Sql("\\Vorka\\dbhar5", "insert into FDEKONT (THINC, THNO, THMKOD, THTUT) values (3, 1, '120.02', 10.5)");
    hs::SendFileBuilder run({" 5 ", "07.03.2026", "05"});
    const hs::SendFileOutcome out = run.GONDER_HAZIRLIK();
    EXPECT_EQ(out.file, "\\Vorka\\db5.txt");
    EXPECT_EQ(out.kinds, 2);
    EXPECT_TRUE(out.messages.empty());
    const std::vector<std::string> lines = files::ReadLines("\\Vorka\\db5.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "R01:07.03.2026 05;");
    EXPECT_EQ(lines[1].rfind("F1:2,120.01,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("T1:1,120.02,", 0), 0u) << lines[2];

    Sql("\\Vorka\\dbhar5", "delete from FHARIN");
    Sql("\\Vorka\\dbhar5", "delete from FDEKONT");
    const hs::SendFileOutcome empty = hs::SendFileBuilder({"5", "07.03.2026", "05"}).GONDER_HAZIRLIK();
    EXPECT_EQ(empty.kinds, 0);
    EXPECT_TRUE(empty.messages.empty());
    EXPECT_FALSE(fs::exists(T("Vorka/db5.txt")));
}

TEST_F(DayEngines, SendFileRefusesABadCodeAndAMissingFileLeavesTheOldOne) {
    EXPECT_EQ(hs::SendFileBuilder({"X1", "07.03.2026", "X1"}).GONDER_HAZIRLIK().messages,
              std::vector<std::string>{text::W("GONDERME DOSYASI YAZILAMADI  PLASiYER  KODU  HATALI")});
    Write("Vorka/db6.txt", "R01:06.03.2026 06;\r\n");
    EXPECT_THROW(hs::SendFileBuilder({"6", "07.03.2026", "06"}).GONDER_HAZIRLIK(), ESqliteException);
    EXPECT_EQ(Read("Vorka/db6.txt"), "R01:06.03.2026 06;\r\n");
    EXPECT_FALSE(fs::exists(T("Vorka/Dbhar6")));
}

// The counts come after the import's own message; the list is put aside only when the form says so,
// after the messages.
TEST_F(DayEngines, StockImportCountsWhatItSkipsAndKeepsTheListUntilItIsClosed) {
    Make("\\Vorka\\dbvorka2");
    Sql("\\Vorka\\dbvorka2", "insert into HSTOK (MREF, M1KEY, S3MEVCUT, S3MEVCUT1) values (1, 'P1', 0, 0)");
    Write("Vorka/Depo.txt", std::string("4\r\nP1   *   2,5000\r\nP2   *   abc\r\nP") + '\0' + "3   *   1,0000\r\n");
    const hs::StockImportOutcome out = hs::DEPO_AKTAR("\\Vorka\\dbvorka2");
    EXPECT_TRUE(out.imported);
    EXPECT_EQ(out.messages, (std::vector<std::string>{"4  NOLU DEPO BILGILERI AKTARILDI ",
                                                      text::W("MiKTARI OKUNAMAYAN SATIR : ") + "1",
                                                      text::W("KODU OKUNAMAYAN SATIR : ") + "1"}));
    EXPECT_EQ(Field("\\Vorka\\dbvorka2", "select S3MEVCUT1 from HSTOK where M1KEY='P1'"), "2.5");
    EXPECT_TRUE(fs::exists(T("Vorka/Depo.txt")));
    hs::ArchiveStockList("07.03.2026");
    EXPECT_FALSE(fs::exists(T("Vorka/Depo.txt")));
    EXPECT_TRUE(fs::exists(T("Vorka/Depo_260307.txt")));
}

TEST_F(DayEngines, StockImportRefusedByAFileWithoutTheStockTableChangesNothing) {
    { TSqliteDatabase db("\\Vorka\\dbvorka2", TSqliteDatabase::CreateWhenMissing); db.Execute("create table PARAM (X)"); }
    Write("Vorka/Depo.txt", "4\r\nP1   *   2,5000\r\n");
    const hs::StockImportOutcome out = hs::DEPO_AKTAR("\\Vorka\\dbvorka2");
    EXPECT_FALSE(out.imported);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].rfind(text::W("DEPO BILGILERI AKTARILAMADI\r\n\r\n"), 0), 0u);
    EXPECT_NE(out.messages[0].find("HSTOK"), std::string::npos);
    EXPECT_EQ(Read("Vorka/Depo.txt"), "4\r\nP1   *   2,5000\r\n");
}

// A transaction file without HPLAN refuses the customer before anything is written: the master-data
// file does not keep it alone.
TEST_F(DayEngines, NewCustomerRefusedByAMissingTableIsInNeitherFile) {
    Make("\\Vorka\\dbvorka4");
    { TSqliteDatabase db("\\Vorka\\dbhar4", TSqliteDatabase::CreateWhenMissing); db.Execute("create table FHARIN (X)"); }
    hs::NewCustomerRecord m;
    m.alan = {"09.010", "YENI BAKKAL", "", "", "", "", "", "", "", ""};
    DaySettings ayar;
    ayar.epdb = "\\Vorka\\dbvorka4";
    ayar.epdb2 = "\\Vorka\\dbhar4";
    const hs::CustomerWriteOutcome out = hs::MUSTERI_KAYDET(ayar, 4, m);
    EXPECT_FALSE(out.stored);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].rfind("KAYIT YAPILAMADI\r\n================\r\n\r\n", 0), 0u);
    EXPECT_NE(out.messages[0].find("HPLAN"), std::string::npos);
    EXPECT_EQ(Field("\\Vorka\\dbvorka4", "select count(*) from HPLAN"), "0");
    EXPECT_FALSE(hs::MUSTERI_BUL("\\Vorka\\dbvorka4", "09.010").has_value());
}

}  // namespace
