// A terminal as the desktop's export and copy leave it; the salesman starts the program and the day,
// leaves, comes back and starts a new day.
#include "tests/handheld/shell/shell_fixture.h"
#include "platform/text/text.h"
#include "tests/support/temp_dir.h"

namespace shell_test {
namespace {

// What the desktop's export delivers, byte for byte (its own tests hold these files equal to its output).
std::string Exported(const std::string& name) {
    return testsupport::ReadBytes(testsupport::SourceDir() / "tests/fixtures/desktop/export" / name);
}

using EndToEnd = ShellTest;

TEST_F(EndToEnd, SalesmanStartsTheDayOnTheDeliveredFiles) {
    MakeMasterDb("\\Vorka\\dbvorka", "P001");
    Write("Vorka/Plas.txt", Exported("Plas.txt"));
    Write("Vorka/Depo.Txt", Exported("Depo_karma.txt"));

    Start();
    ASSERT_TRUE(f->PAN_BASLA->IsShowing());
    EXPECT_EQ(f->CPLAS->Text(), "01 - AHMET YILMAZ");
    d.Choose(*f->CPLAS, "03 - AYSE CELIK");
    d.ExpectMessage("0  NOLU DEPO BILGILERI AKTARILDI ");
    d.Click(*f->BUT_OK);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());

    EXPECT_FALSE(Exists("Vorka/dbvorka"));
    for (const char* db : {"\\Vorka\\dbvorka3", "\\Vorka\\dbhar3"}) {
        SCOPED_TRACE(db);
        EXPECT_EQ(Count(db, "HSTOK"), 3);
        EXPECT_EQ(Count(db, "HPLAN"), 2);
        for (const char* t : {"FHARIN", "FHAR", "FDEKONT", "TFHARIN", "TFHAR"}) EXPECT_EQ(Count(db, t), 0) << t;
    }
    EXPECT_EQ(Field("\\Vorka\\dbvorka3", "select S3MEVCUT from HSTOK where M1KEY='P001'"), "728.0");
    EXPECT_FALSE(Exists("Vorka/Depo.Txt"));
    EXPECT_TRUE(Exists("Vorka/Depo_260307.txt"));
    // Salesman 03's day on the defaults; Yaz.txt's port, address line and salesman.
    EXPECT_EQ(Read("Vorka/har.txt"), Crlf(terminal::HarLines(HarRecord("03"))));
    EXPECT_EQ(Read("Vorka/Yaz.txt"), Crlf(terminal::YazLines(HarRecord("03"), 3)));

    // Leaving backs both files up; the next start's new day backs them up again, byte for byte.
    AddDocument("\\Vorka\\dbvorka3", 1);
    AddDocument("\\Vorka\\dbhar3", 1);
    d.Click(*f->BUT_MCIKIS);
    d.Click(*f->BUT_CK_EVET);
    EXPECT_EQ(Read("Yedek/202603/DBHAR3_20260307_1030"), Read("Vorka/dbhar3"));

    clock->now.Hour = 11;
    Start();
    EXPECT_EQ(f->CPLAS->Text(), "03 - AYSE CELIK");
    const std::string har = Read("Vorka/dbhar3");
    const std::string vorka = Read("Vorka/dbvorka3");
    d.Click(*f->BUT_YENIGUN);
    d.ExpectMessage(text::W("HAREKET  DOSYASI \r\nyenilendi  ..... "));
    d.Click(*f->BUT_YG_EVET);
    EXPECT_EQ(Read("Yedek/202603/DBHAR3_20260307_1130"), har);
    EXPECT_EQ(Read("Yedek/202603/DBVORKA3_20260307_1130"), vorka);
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 0);
    EXPECT_EQ(Count("\\Vorka\\dbvorka3", "FHARIN"), 0);
}

}  // namespace
}  // namespace shell_test
