// Every write of the terminal refuses a transaction file that is missing, empty (what opening a missing
// file used to leave behind) or without the table the write needs: a message naming the file, nothing
// written into either file and no file made. Every reader refuses a missing file the same way.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "handheld/collections/fvorka4.h"
#include "handheld/sales/fvorka2.h"
#include "tests/handheld/collections/collections_fixture.h"
#include "tests/handheld/files/sale_entry.h"
#include "tests/support/temp_dir.h"
#include "tests/handheld/shell/shell_fixture.h"

namespace collections_test {
namespace {

namespace fs = std::filesystem;

class MissingFiles : public CollectionsTest {
protected:
    fs::path Trans() const { return T("Vorka/dbhar1"); }
    fs::path Master() const { return T("Vorka/dbvorka1"); }

    // The collections form, shown; `form` is set to it and must be cleared before it goes.
    std::unique_ptr<TFvorka4> OpenCollections() {
        TFvorka4* p = nullptr;
        NewFvorka4(p, f->Form, f->SettingsForForm(), f->LastCustomerKept());
        std::unique_ptr<TFvorka4> owned(p);
        p->Form->Show();
        form = p->Form;
        return owned;
    }

    // For each broken transaction file: the store the action ends in is refused with a message that names
    // the file, and both files stay as they were. The files are put back between the cases.
    void EachBrokenFile(const std::string& table, const std::function<void()>& store) {
        const std::string master = testsupport::ReadBytes(Master());
        const std::string trans = testsupport::ReadBytes(Trans());
        const struct {
            const char* name;
            std::function<void()> make;
            std::string message;
        } cases[] = {
            {"missing", [&] { fs::remove(Trans()); }, "Failed to open database \"\\vorka\\dbhar1\""},
            {"empty", [&] { testsupport::WriteBytes(Trans(), ""); },
             "Database \"\\vorka\\dbhar1\" has no table "},
            {"without the table", [&] { Exec(kTrans, "drop table " + table); },
             "Database \"\\vorka\\dbhar1\" has no table " + table},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            testsupport::WriteBytes(Trans(), trans);
            c.make();
            const bool existed = fs::exists(Trans());
            const std::string broken = testsupport::ReadBytes(Trans());
            d.ExpectMessageContaining(c.message);
            store();
            EXPECT_EQ(d.PendingMessages(), 0);
            EXPECT_NE(d.MessageTexts().back().find("KAYIT YAPILAMADI"), std::string::npos);
            EXPECT_EQ(fs::exists(Trans()), existed);
            EXPECT_EQ(testsupport::ReadBytes(Trans()), broken);
            EXPECT_EQ(testsupport::ReadBytes(Master()), master);
        }
        testsupport::WriteBytes(Trans(), trans);
    }
};

TEST_F(MissingFiles, DocumentWithItsReservedStock) {
    TFvorka2* p = nullptr;
    NewFvorka2(p, f->Form, f->SettingsForForm(), f->LastCustomerKept());
    std::unique_ptr<TFvorka2> sales(p);
    sales->Form->Show();
    files_test::EnterSale(d, *sales->Form, "ABC123", "2");
    EachBrokenFile("FHAR", [&] {
        d.Click(*sales->BUT_KAYIT);
        d.Click(*sales->BUT_ONAY_EVET);
        EXPECT_TRUE(sales->PAN_SATIS->IsShowing()) << "the document stays on the screen";
    });
}

TEST_F(MissingFiles, Collection) {
    const std::unique_ptr<TFvorka4> owned = OpenCollections();
    EachBrokenFile("FDEKONT", [&] {
        if (!C<ui::Panel>("PAN_TAH").IsShowing()) {
            ChooseCustomer("120.01");
            d.Click(C<ui::Button>("BUT_YENI"));
            d.Type(Tey(4), "10");
        }
        Save();
        EXPECT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing()) << "the collection stays on the screen";
    });
    form = nullptr;
}

TEST_F(MissingFiles, NewCustomer) {
    d.Click(*f->BUT_YENIMUS);
    EachBrokenFile("HPLAN", [&] {
        f->ey1->SetText("Y-01");
        f->ey2->SetText("YENI MARKET");
        d.Click(*f->BUT_MKAYDET);
        EXPECT_EQ(f->ey2->Text(), "YENI MARKET");
    });
}

// Each screen and list that only reads, with the file it reads gone: the wrapper's message names the file
// and no file is left behind. The next start of the day then sees what is really there: it makes the
// transaction file anew from the master data, and without master data it stops ("Db  Yok") until a new
// file is delivered, which it takes over.
TEST_F(MissingFiles, EveryReaderRefusesAMissingFileAndTheDayStillSeesItMissing) {
    const std::string master = "Failed to open database \"\\vorka\\dbvorka1\"";
    const std::string sendFile = "Failed to open database \"\\Vorka\\Dbhar1\"";
    auto leave = [&] { d.OnModal([](ui::Form& screen) { screen.Close(); }); };
    auto in = [&](const std::function<void(ui::Form&)>& work) {
        d.OnModal([work](ui::Form& screen) {
            work(screen);
            screen.Close();
        });
    };
    const struct {
        const char* name;
        fs::path file;
        std::string message;
        std::function<void()> read;
    } readers[] = {
        {"sales screen's customer list", Master(), master, [&] { leave(); d.Click(*f->BUT_SATIS); }},
        {"request screen", Master(), master, [&] { leave(); d.Click(*f->BUT_TALEP); }},
        {"sales screen's item lookup", {}, master,
         [&] {
             in([&](ui::Form& screen) {
                 d.ClickRow(screen.Find<ui::ListView>("LV_MUSTERI"), 0);
                 d.Click(screen.Find<ui::Button>("BUT_YENI"));
                 fs::remove(Master());  // gone while the document is being written
                 d.Type(screen.Find<ui::Edit>("eu1"), "ABC123");
                 d.PressKey(ui::VK_RETURN);
             });
             d.Click(*f->BUT_SATIS);
         }},
        {"collections form", Master(), master, [&] { leave(); d.Click(*f->BUT_TAHSILAT); }},
        {"balance list", Master(), master, [&] { d.Click(*f->BUT_BAKIYE); }},
        {"account status", Master(), master, [&] { d.Click(*f->BUT_HESAP); }},
        {"customer search", Master(), master,
         [&] {
             d.Click(*f->BUT_YENIMUS);
             d.Type(*f->ey1, "120.01");
             d.PressKey(ui::VK_RETURN);
         }},
        {"day summary", Master(), master, [&] { leave(); d.Click(*f->BUT_SATLISTE); }},
        {"collection list", Master(), master, [&] { leave(); d.Click(*f->BUT_TAHLISTE); }},
        {"stock list", Master(), master, [&] { leave(); d.Click(*f->BUT_ENVANTER); }},
        {"send file after the sales screen", Trans(), sendFile, [&] { leave(); d.Click(*f->BUT_SATIS); }},
        {"send file after the collections form", Trans(), sendFile, [&] { leave(); d.Click(*f->BUT_TAHSILAT); }},
    };
    const std::string masterBytes = testsupport::ReadBytes(Master());
    const std::string transBytes = testsupport::ReadBytes(Trans());
    for (const auto& r : readers) {
        SCOPED_TRACE(r.name);
        testsupport::WriteBytes(Master(), masterBytes);
        testsupport::WriteBytes(Trans(), transBytes);
        Start();
        d.Click(*f->BUT_OK);
        ASSERT_TRUE(f->PAN_MENU->IsShowing());
        if (!r.file.empty()) fs::remove(r.file);
        d.ClearMessages();
        d.ExpectMessageContaining(r.message);
        r.read();
        EXPECT_EQ(d.PendingMessages(), 0);
        EXPECT_EQ(d.PendingModals(), 0);
        EXPECT_EQ(d.MessageTexts().size(), 1u);
        EXPECT_FALSE(fs::exists(Master()) && fs::exists(Trans())) << "a missing file was made";
    }

    // The transaction file read while missing is made anew from the master data at the next start.
    ASSERT_FALSE(fs::exists(Trans()));
    Start();
    d.Click(*f->BUT_OK);
    EXPECT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_EQ(shell_test::Count(kTrans, "HPLAN"), shell_test::Count(kMaster, "HPLAN"));
    EXPECT_EQ(shell_test::Count(kTrans, "FHARIN"), 0);

    // Master data read while missing: the day does not start on an empty file, and a delivered file is
    // taken over.
    fs::remove(Master());
    leave();
    d.ExpectMessageContaining(master);
    d.Click(*f->BUT_SATIS);
    Start();
    d.ExpectMessage("Db  Yok  >>  \\Vorka\\dbvorka1");
    d.Click(*f->BUT_OK);
    EXPECT_FALSE(f->PAN_MENU->IsShowing());
    EXPECT_FALSE(fs::exists(Master()));
    shell_test::MakeMasterDb("\\Vorka\\dbvorka");
    d.Click(*f->BUT_OK);
    EXPECT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_EQ(shell_test::Count(kMaster, "HSTOK"), 3);
}

// A collection the files refuse stays on the screen to be saved again, as a refused document
// and a refused collection of the sales form's panel do; the amount typed is not lost.
TEST_F(MissingFiles, RefusedCollectionStaysOnTheScreen) {
    const std::unique_ptr<TFvorka4> owned = OpenCollections();
    const std::string trans = testsupport::ReadBytes(Trans());
    ChooseCustomer("120.01");
    d.Click(C<ui::Button>("BUT_YENI"));
    d.Type(Tey(4), "10");
    fs::remove(Trans());
    d.ExpectMessageContaining("KAYIT YAPILAMADI");
    Save();
    EXPECT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing()) << "the refused collection left the screen";
    EXPECT_EQ(Tey(4).Text(), "10.00");
    testsupport::WriteBytes(Trans(), trans);
    form = nullptr;
}

}  // namespace
}  // namespace collections_test
