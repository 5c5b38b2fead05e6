// The send file \Vorka\db<N>.txt, written from the transaction file when the menu's screens close.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "platform/text/text.h"
#include "tests/handheld/shell/shell_fixture.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/io_faults.h"
#include "tests/support/message_log.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace shell_test {
namespace {

std::string Join(const std::vector<std::string>& values) {
    std::string s;
    for (size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + values[i];
    return s;
}

// n copies of v.
std::vector<std::string> Times(int n, const std::string& v) { return std::vector<std::string>(n, v); }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SendFile : public ShellTest {
protected:
    // The day started for salesman `code` on 07.03.2026, with empty document tables.
    void StartDayAs(const std::string& code) {
        const std::string n = std::to_string(std::stoi(code));
        Write("Vorka/har.txt", code + " 0 0 001 07.03.2026 COM6:\r\n.\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n0\r\n");
        MakeMasterDb("\\Vorka\\dbvorka" + n);
        MakeMasterDb("\\Vorka\\dbhar" + n);
        Start();
        d.Click(*f->BUT_OK);
        ASSERT_TRUE(f->PAN_MENU->IsShowing());
    }
    void Sql(const std::string& n, const std::string& sql) {
        TSqliteDatabase db("\\Vorka\\dbhar" + n);
        db.Execute(sql);
    }
};

TEST_F(SendFile, HeadersLinesAndCollectionsInTheirOrderWithEveryValueAsStored) {
    StartDayAs("05");
    // Inserted out of order: the file follows FINIRS, then FIRSNO and FSIRA, then THNO. Columns that are
    // not sent hold values that must not show up.
    Sql("5", "insert into FHARIN (FININC, FINIRS, FINMUSKOD) values (78, 1002, '120.02')");
    Sql("5",
        "insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSREF, FINMUSAD, FINKTAR, FINFANO, FINAINO, FINSVTAR, "
        "FINSVSAAT, FINMIKTOP, FINADET, FINTUT, FINISTU1, FINISTU2, FINISTU3, FINISTU4, FINISTU5, FINISMISK, "
        "FINISGEN, FINISTUB, FINISTUF, FINMAT, FINMAT1, FINMAT2, FINKDTUT, FINKDTUT1, FINKDTUT2, FINOTVT, FINNET, "
        "FINOTP, FINOGN, FINYENES, FINEFAT) values (77, 1001, '000.120.01', 10, 'GIZLI', '01.01.2001', 3, 4, "
        "'02.02.2002', '10:15', 6.5, 2, 100.25, 1.5, 2.5, 3.5, 4.5, 5.5, 0.5, 7, 91.91, 92.92, 80, 8.5, 9.5, "
        "14.4, 1.25, 2.25, 93.93, 94.4, 1, 30, 1, 50)");
    Sql("5", "insert into FHAR (FINC, FIRSNO, FSIRA, FSTKKOD) values (3, 1001, 3, 'C3')");
    Sql("5", "insert into FHAR (FINC, FIRSNO, FSIRA, FSTKKOD) values (4, 1002, 1, 'C4')");
    Sql("5", "insert into FHAR (FINC, FIRSNO, FSIRA, FSTKKOD) values (2, 1001, 2, 'C2')");
    Sql("5",
        "insert into FHAR (FINC, FIRSNO, FSIRA, FMUSKOD, FMUSREF, FSTKKOD, FSTKREF, FKTAR, FKFANO, FKAINO, FSERVIS, "
        "FSTK, FCARI, FKHD, FMIK, FMIK1, FMIK2, FFIY, FTUT, FMAT, FMAT1, FMAT2, FKDOR, FBIR, FKDTUT, FKDTUT1, "
        "FKDTUT2, FNET, FPISK, FISK, FISK3, FISK4, FISK5, FISB, FISF, FMISK, FISTU1, FISTU2, FISTU3, FISTU4, "
        "FISTU5, FISTUB, FISTUF, FYENES, FEFAT) values (1, 1001, 1, '120.01', 10, 'ABC123', 1, '03.03.2003', 11, "
        "12, 13, 14, 15, 16, 3, 2.5, 0.25, 4.75, 14.25, 12.5, 1.5, 2.5, 18, NULL, 2.25, 0.5, 0.75, 14.75, 1.1, "
        "2.2, 3.3, 4.4, 5.5, 6.6, 7.7, 8.8, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6, 9.7, 1, 60)");
    Sql("5",
        "insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMREF, THMAD, THTAR, THVADE, THVGUN, THACIK, "
        "THACIK2, THBANNO, THBANAD, THYENES, THTIP2, THTIP3) values (9, 1, 2, 250.5, '120.01', 10, "
        "'KEMAL OZ, BAKKAL;', '04.04.2004', '10.04.2026', 3, 'ACIK', '11:59', 7, " +
            SqlQuote("Z\xDD" "RAAT") + ", 1, 2, 5)");
    LeaveNextScreen();
    d.Click(*f->BUT_SATIS);

    const std::string f1 = "F1:" + Join({"1001", "000.120.01", "10", "3", "4", "10:15", "6.5", "2", "100.25", "1.5",
                                         "2.5", "3.5", "4.5", "5.5", "0.5", "7.0", "80.0", "8.5", "9.5", "14.4",
                                         "1.25", "2.25", "94.4", "1", "30", "1"}) + ";";
    // A header made with defaults: integers 0, floating-point 0.0, a missing text empty.
    const std::string f2 = "F2:" + Join(std::vector<std::string>{"1002", "120.02", "0", "0", "0", ""} +
                                        std::vector<std::string>{"0.0", "0", "0.0"} + Times(14, "0.0") +
                                        std::vector<std::string>{"0", "0", "0"}) + ";";
    const std::string d1 =
        "D1:" + Join({"1001", "1",   "120.01", "10",  "ABC123", "1",   "11",  "12",  "13",  "14",  "15",
                      "16",   "3.0", "2.5",    "0.25", "4.75",  "14.25", "12.5", "1.5", "2.5", "18.0", "",
                      "2.25", "0.5", "0.75",   "14.75", "1.1",  "2.2",  "3.3",  "4.4", "5.5", "6.6", "7.7",
                      "8.8",  "9.1", "9.2",    "9.3",  "9.4",   "9.5",  "9.6",  "9.7", "1"}) + ";";
    auto plainLine = [](int k, const std::string& irs, const std::string& sira, const std::string& kod) {
        return "D" + std::to_string(k) + ":" +
               Join(std::vector<std::string>{irs, sira, "", "0", kod, "0"} + Times(6, "0") + Times(9, "0.0") +
                    std::vector<std::string>{""} + Times(19, "0.0") + std::vector<std::string>{"0"}) + ";";
    };
    const std::string t1 = "T1:" + Join({"1", "120.01", "10", "KEMAL OZ, BAKKAL;", "250.5", "2", "10.04.2026", "3",
                                         "ACIK", "7", "Z\xDD" "RAAT", "1", "2"}) + ";";
    EXPECT_EQ(Lines("Vorka/db5.txt"),
              (std::vector<std::string>{"R01:07.03.2026 05;", f1, f2, d1, plainLine(2, "1001", "2", "C2"),
                                        plainLine(3, "1001", "3", "C3"), plainLine(4, "1002", "1", "C4"), t1}));
    EXPECT_EQ(Read("Vorka/db5.txt").substr(0, 20), "R01:07.03.2026 05;\r\n");
}

TEST_F(SendFile, OnlyCollectionsGiveTheHeaderAndTLinesCountedFromOne) {
    StartDayAs("05");
    Sql("5", "insert into FDEKONT (THINC, THNO, THMKOD) values (1, 4, 'A')");
    Sql("5", "insert into FDEKONT (THINC, THNO, THMKOD) values (2, 3, 'B')");
    d.OnModal([](ui::Form& collections) { collections.Close(); });  // the collections form, left at once
    d.Click(*f->BUT_TAHSILAT);
    const std::vector<std::string> lines = Lines("Vorka/db5.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "R01:07.03.2026 05;");
    EXPECT_EQ(lines[1].substr(0, 7), "T1:3,B,");
    EXPECT_EQ(lines[2].substr(0, 7), "T2:4,A,");
}

// With nothing left to send (the records it held were cancelled), the old file would send them: it goes.
TEST_F(SendFile, NothingToSendRemovesTheOldFile) {
    StartDayAs("05");
    Write("Vorka/db5.txt", "R01:07.03.2026 05;\r\nF1:old;\r\n");
    Sql("5", "insert into TFHARIN (FININC, FINIRS) values (1, 1)");  // requests are not sent
    LeaveNextScreen();
    d.Click(*f->BUT_TALEP);
    EXPECT_FALSE(Exists("Vorka/db5.txt"));
    EXPECT_TRUE(d.Messages().empty());
}

TEST_F(SendFile, FileNameHasTheNumberAndTheHeaderTheTwoDigitCode) {
    struct Case {
        const char* code;
        const char* file;
        const char* header;
    };
    for (const Case& c : {Case{"05", "Vorka/db5.txt", "R01:07.03.2026 05;"},
                          Case{"12", "Vorka/db12.txt", "R01:07.03.2026 12;"}}) {
        SCOPED_TRACE(c.code);
        StartDayAs(c.code);
        Sql(std::to_string(std::stoi(c.code)), "insert into FDEKONT (THINC, THNO) values (1, 1)");
        LeaveNextScreen();
        d.Click(*f->BUT_SATIS);
        ASSERT_TRUE(Exists(c.file));
        EXPECT_EQ(Lines(c.file)[0], c.header);
        Stop();
    }
    EXPECT_FALSE(Exists("Vorka/db05.txt"));
}

TEST_F(SendFile, FileThatCannotBeWrittenIsReportedAndNotLeftHalf) {
    StartDayAs("05");
    Sql("5", "insert into FDEKONT (THINC, THNO) values (1, 1)");

    // A folder in the file's place: it cannot even be opened.
    fs::create_directories(T("Vorka/db5.txt"));
    d.ExpectMessage(text::W("GONDERME DOSYASI YAZILAMADI  \\Vorka\\db5.txt"));
    LeaveNextScreen();
    d.Click(*f->BUT_SATIS);
    fs::remove(T("Vorka/db5.txt"));

    // A disk that fills up while the lines go out: nothing half-written stays for the upload.
    fs::create_symlink("/dev/full", T("Vorka/db5.txt"));
    d.ExpectMessage(text::W("GONDERME DOSYASI YAZILAMADI  \\Vorka\\db5.txt\r\nDiSK DOLU"));
    LeaveNextScreen();
    d.Click(*f->BUT_SATIS);
    EXPECT_FALSE(fs::exists(fs::symlink_status(T("Vorka/db5.txt"))));

    // The program goes on: the next close writes the file.
    LeaveNextScreen();
    d.Click(*f->BUT_SATIS);
    EXPECT_EQ(Lines("Vorka/db5.txt").size(), 2u);
}

// A file of the day written whole or removed, the sync of its folder after it refused: the file is as the
// step left it, and the salesman reads the disk's error, where he read that the send file could not be
// written (and it was then removed) or removed, or that the settings file was not written.
TEST_F(SendFile, AFileWrittenOrRemovedWithItsFoldersSyncRefusedIsSaidAsTheDisksError) {
    StartDayAs("05");
    const struct {
        const char* what;
        std::function<void()> before;
        testsupport::CallOn sync;
        std::function<void()> work;
        const char* file;
        std::function<bool()> done;
    } cases[] = {
        {"the send file written", [&] { Sql("5", "insert into FDEKONT (THINC, THNO) values (1, 1)"); },
         {"Vorka", 2, "db5.txt.tmp~"}, [&] { f->GONDER_HAZIRLIK(); }, "\\Vorka\\db5.txt",
         [&] { return Exists("Vorka/db5.txt") && Lines("Vorka/db5.txt").size() == 2; }},
        {"the send file removed",
         [&] {
             Sql("5", "delete from FDEKONT");
             Write("Vorka/db5.txt", "R01:07.03.2026 05;\r\nT1:old;\r\n");
         },
         {"Vorka"}, [&] { f->GONDER_HAZIRLIK(); }, "\\Vorka\\db5.txt", [&] { return !Exists("Vorka/db5.txt"); }},
        {"har.txt written", [&] { f->SettingEdit(&TFvorka1::Har::FISTIP)->SetText("62"); }, {"Vorka", 2, "har.txt.tmp~"}, [&] { f->HAR_YAZ(); },
         "\\Vorka\\har.txt", [&] { return Read("Vorka/har.txt").substr(0, 10) == "05 0 0 062"; }},
    };
    const testsupport::TempDir logs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        const testsupport::FolderSnapshot snapshot(sides.Terminal());
        const testsupport::FaultRun run = testsupport::RunWithFaultOn(
            {files::IoCall::Sync, EIO, false}, c.sync,
            [&] {
                snapshot.Restore();
                fs::remove(logs / "said");
            },
            [&] {
                testsupport::MessageLog log(logs / "said", true);
                c.work();
            });
        ASSERT_TRUE(run.fired && run.ended) << run.how;
        EXPECT_TRUE(c.done());
        const std::vector<std::string> said = testsupport::MessageLog(logs / "said").Texts();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind(text::W("DiSK HATA BiLDiRDi  >>  ") + c.file + "\r\n", 0), 0u)
            << ui::testing::Readable(said[0]);
        snapshot.Restore();
    }
}

TEST_F(SendFile, MissingTransactionFileIsAnErrorAndIsNotCreated) {
    StartDayAs("05");
    fs::remove(T("Vorka/dbhar5"));
    d.ExpectMessageContaining("Failed to open database");
    LeaveNextScreen();
    d.Click(*f->BUT_SATIS);
    EXPECT_FALSE(Exists("Vorka/dbhar5"));
    EXPECT_FALSE(Exists("Vorka/db5.txt"));
}

}  // namespace
}  // namespace shell_test
