// The terminal's disk full (a file system of its own, filled up): a document, a collection, the settings
// file, the send file and the new day each say that the disk is full and name the file, and leave every
// file of the day as it was, none empty or cut short; with room again the same work goes through.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/handheld/collections/collections_fixture.h"
#include "tests/handheld/files/sale_entry.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_files.h"

namespace collections_test {
namespace {

namespace fs = std::filesystem;

const std::string kStoreFailed =
    "KAYIT YAPILAMADI\r\n================\r\n\r\nDiSK DOLU  >>  \\vorka\\dbvorka1  \\vorka\\dbhar1";

class FullDisk : public CollectionsTest {
protected:
    // What the day's files hold: the tables of both databases (and whether they are sound), the bytes of
    // every other file of \Vorka. Leftovers (a journal, a file written aside) show as files of their own.
    std::map<std::string, std::string> Day() const {
        std::map<std::string, std::string> day;
        for (const auto& e : fs::directory_iterator(T("Vorka"))) {
            const std::string name = e.path().filename().string();
            if (name == "dbvorka1" || name == "dbhar1") {
                day[name] = testsupport::IntegrityCheck(e.path());
                for (const std::string& t : testsupport::kTerminalWrittenTables)
                    day[name + " " + t] = testsupport::TableRows(e.path(), t);
            } else {
                day[name] = testsupport::ReadBytes(e.path());
            }
        }
        return day;
    }

    testsupport::SmallDisk disk{sides.Terminal()};
};

TEST_F(FullDisk, DocumentIsNotStoredAndStoresWithRoomAgain) {
    d.OnModal([&](ui::Form& form) {
        files_test::EnterSale(d, form, "ABC123", "2");
        d.PressKey(ui::VK_F5);
        const auto before = Day();
        disk.LeaveFree(0);
        d.ExpectMessage(kStoreFailed);
        d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
        EXPECT_EQ(Day(), before);
        disk.Free();
        d.Click(form.Find<ui::Button>("BUT_KAYIT"));
        d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
        EXPECT_EQ(Rows(kTrans), 0) << "collections";
        EXPECT_EQ(shell_test::Count(kTrans, "FHARIN"), 1);
        EXPECT_EQ(shell_test::Count(kMaster, "FHAR"), 1);
        form.Close();
    });
    d.Click(*f->BUT_SATIS);
    ASSERT_EQ(d.PendingModals(), 0);
}

TEST_F(FullDisk, CollectionIsNotStoredAndStoresWithRoomAgain) {
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Type(Tey(4), "10");
        d.Click(C<ui::Button>("TBUT_KAYDET"));
        const auto before = Day();
        disk.LeaveFree(0);
        d.ExpectMessage(kStoreFailed);
        d.Click(C<ui::Button>("TBUT_EVET"));
        EXPECT_EQ(Day(), before);
        EXPECT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing()) << "the collection stays on screen";
        disk.Free();
        Save();
        EXPECT_EQ(Rows(kTrans), 1);
        EXPECT_EQ(Rows(kMaster), 1);
    });
}

// The settings file, rewritten when the salesman is chosen on the start panel, and the send file,
// rewritten when the collections form closes.
TEST_F(FullDisk, SettingsAndSendFileSayTheDiskIsFull) {
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Type(Tey(4), "10");
        Save();
        disk.LeaveFree(0);
        d.ExpectMessage("GONDERME DOSYASI YAZILAMADI  \\Vorka\\db1.txt\r\nDiSK DOLU");
    });
    // Not sent rather than sent short.
    EXPECT_FALSE(Exists("Vorka/db1.txt"));

    Stop();
    disk.Free();
    Start();
    const std::string har = Read("Vorka/har.txt");
    ASSERT_FALSE(har.empty());
    disk.LeaveFree(0);
    d.ExpectMessage("AYAR DOSYASI YAZILAMADI  \\Vorka\\har.txt\r\nDiSK DOLU");
    d.Choose(*f->CPLAS, 1);
    EXPECT_EQ(Read("Vorka/har.txt"), har);
    EXPECT_FALSE(Exists("Vorka/har.txt.tmp~"));
}

// The new day with no room for its backups, and with room for them but not for the renewal: the day stays
// as it was, the backups that were taken are whole; with room again the day is renewed.
TEST_F(FullDisk, NewDayLeavesTheDayAsItWas) {
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Type(Tey(4), "10");
        Save();
    });
    const auto blocks = [&](const char* file) { return (fs::file_size(T(file)) + 4095) / 4096 * 4096; };
    const std::uint64_t backups = blocks("Vorka/dbhar1") + blocks("Vorka/dbvorka1") + blocks("Vorka/db1.txt");
    const struct {
        std::uint64_t room;
        std::string message;
        std::size_t backups;
    } cases[] = {
        {0, "YEDEK ALINAMADI  ..  HAREKET DOSYASI YENiLENMEDi\r\nDiSK DOLU  >>  \\Yedek", 0},
        {backups + 4096, "HAREKET DOSYASI YENiLENMEDi\r\nDiSK DOLU  >>  \\Vorka\\dbhar1", 3},
    };
    const auto backupsTaken = [&] {
        std::size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(T("Yedek"))) {
            if (!e.is_regular_file()) continue;
            ++n;
            const std::string name = e.path().filename().string();
            if (name.find(".txt") != std::string::npos) {
                EXPECT_EQ(testsupport::ReadBytes(e.path()), Read("Vorka/db1.txt")) << name;
            } else {
                EXPECT_EQ(testsupport::IntegrityCheck(e.path()), "ok") << name;
            }
        }
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        Stop();
        fs::remove_all(T("Yedek"));
        Start();
        const auto before = Day();
        disk.LeaveFree(c.room);
        d.ExpectMessage(c.message);
        d.Click(*f->BUT_YENIGUN);
        d.Click(*f->BUT_YG_EVET);
        EXPECT_EQ(Day(), before);
        EXPECT_EQ(backupsTaken(), c.backups);
        disk.Free();
    }
    Stop();
    Start();
    d.ExpectMessage("HAREKET  DOSYASI \r\nyenilendi  ..... ");
    d.Click(*f->BUT_YENIGUN);
    d.Click(*f->BUT_YG_EVET);
    EXPECT_EQ(Rows(kTrans), 0);
    EXPECT_EQ(Rows(kMaster), 0);
}

}  // namespace
}  // namespace collections_test
