// DEPO_AKTAR: \Vorka\Depo.txt into HSTOK of the master-data file, then renamed.
#include "platform/text/text.h"
#include "common/sqlite/sqlite_database.h"
#include "tests/handheld/shell/shell_fixture.h"

namespace shell_test {
namespace {

class StockImport : public ShellTest {
protected:
    void SetUp() override {
        MakeMasterDb("\\Vorka\\dbvorka");
        Write("Vorka/har.txt", "03 0 0 001 07.03.2026 COM6:\r\n");
    }
    std::string Stock(int mref, const char* column = "S3MEVCUT") {
        return Field("\\Vorka\\dbvorka3", std::string("select ") + column + " from HSTOK where MREF=" + std::to_string(mref));
    }
};

TEST_F(StockImport, QuantitiesAreReadAsNumbersAndTheListIsRenamed) {
    Write("Vorka/Depo.Txt",
          "  5 \r\n"
          "ABC123   *   12,5000\r\n"
          "A'B   *   -3,0000\r\n"
          "   *   7,2500\r\n"
          "no asterisk here\r\n"
          "UNKNOWN   *   1,0000\r\n");
    Write("Vorka/Depo_260307.txt", "an older list of the same day");
    Start();
    d.ExpectMessage("5  NOLU DEPO BILGILERI AKTARILDI ");
    d.Click(*f->BUT_OK);
    EXPECT_EQ(Stock(1), "12.5");
    EXPECT_EQ(Stock(1, "S3MEVCUT1"), "12.5");
    EXPECT_EQ(Stock(2), "-3.0");
    EXPECT_EQ(Stock(3), "7.25");  // a line that starts with the asterisk: the empty code
    EXPECT_FALSE(Exists("Vorka/Depo.Txt"));
    EXPECT_EQ(Read("Vorka/Depo_260307.txt").substr(0, 6), "  5 \r\n");
    // The transaction file is not touched.
    EXPECT_EQ(Field("\\Vorka\\dbhar3", "select S3MEVCUT from HSTOK where MREF=1"), "0.0");
}

TEST_F(StockImport, QuantityIsCutAfterTwelveCharactersAndBadTextNeverReachesTheStatement) {
    Write("Vorka/Depo.txt",
          "1\r\n"
          "ABC123   *   1234567,12345678\r\n"
          "A'B   *   1); drop table HSTOK; --\r\n");
    Start();
    d.ExpectMessage("1  NOLU DEPO BILGILERI AKTARILDI ");
    d.ExpectMessageContaining("1");
    d.Click(*f->BUT_OK);
    EXPECT_EQ(Stock(1), "1234567.1234");
    EXPECT_EQ(Stock(2), "0.0");
    EXPECT_EQ(Count("\\Vorka\\dbvorka3", "HSTOK"), 3);
}

// A NUL in a code cannot reach a statement as it stands (the quoting drops it, which would name another
// product): the line is skipped and counted, the rest is imported.
TEST_F(StockImport, ACodeHoldingANulIsSkippedAndCounted) {
    Write("Vorka/Depo.txt", std::string("1\r\nABC") + '\0' + "123   *   9,0000\r\nA'B   *   4,0000\r\n");
    Start();
    d.ExpectMessage("1  NOLU DEPO BILGILERI AKTARILDI ");
    d.ExpectMessage("KODU OKUNAMAYAN SATIR : 1");
    d.Click(*f->BUT_OK);
    EXPECT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_EQ(Stock(1), "0.0");
    EXPECT_EQ(Stock(2), "4.0");
    EXPECT_TRUE(Exists("Vorka/Depo_260307.txt"));
}

// The file refuses a line halfway (full, or locked past the wait): no line is kept, the day starts, and
// the list stays for the next start, which imports it whole.
TEST_F(StockImport, AListTheFileRefusesHalfwayChangesNoStockAndStays) {
    {
        TSqliteDatabase db("\\Vorka\\dbvorka");
        db.Execute("create trigger dolu before update on HSTOK when new.M1KEY='A''B' "
                   "begin select raise(abort, 'disk full'); end");
    }
    Write("Vorka/Depo.txt", "1\r\nABC123   *   12,0000\r\nA'B   *   3,0000\r\n");
    Start();
    d.ExpectMessageContaining("DEPO BILGILERI AKTARILAMADI");
    d.Click(*f->BUT_OK);
    EXPECT_NE(d.MessageTexts().back().find("disk full"), std::string::npos);
    EXPECT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_EQ(Stock(1), "0.0");
    EXPECT_TRUE(Exists("Vorka/Depo.txt"));

    {
        TSqliteDatabase db("\\Vorka\\dbvorka3");
        db.Execute("drop trigger dolu");
    }
    Start();
    d.ExpectMessage("1  NOLU DEPO BILGILERI AKTARILDI ");
    d.Click(*f->BUT_OK);
    EXPECT_EQ(Stock(1), "12.0");
    EXPECT_EQ(Stock(2), "3.0");
    EXPECT_FALSE(Exists("Vorka/Depo.txt"));
}

// A copy of the list cut short ends inside a line, whose quantity may have lost digits ("12,5" of
// "12,5000" is right, "1" of "12,0000" is not): nothing of it is taken, the day starts, and the list stays
// for the next copy to replace.
TEST_F(StockImport, AListCutShortInsideALineChangesNoStock) {
    Write("Vorka/Depo.txt", "1\r\nABC123   *   12,0000\r\nA'B   *   1");
    Start();
    d.ExpectMessage(text::W("Depo.txt YARIM KALMIS  ..  DEPO BILGILERI AKTARILMADI"));
    d.Click(*f->BUT_OK);
    EXPECT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_EQ(Stock(1), "0.0");
    EXPECT_EQ(Stock(2), "0.0");
    EXPECT_TRUE(Exists("Vorka/Depo.txt"));
}

TEST_F(StockImport, ListWithoutProductLinesStays) {
    Write("Vorka/Depo.txt", "5\r\nnothing to import\r\n");
    Start();
    d.Click(*f->BUT_OK);
    EXPECT_TRUE(Exists("Vorka/Depo.txt"));
    EXPECT_TRUE(d.Messages().empty());
}

}  // namespace
}  // namespace shell_test
