// Every write of the terminal refuses a transaction file that is missing, empty (what opening a missing
// file used to leave behind) or without the table the write needs: a message naming the file, nothing
// written into either file and no file made.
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

namespace collections_test {
namespace {

namespace fs = std::filesystem;

class MissingFiles : public CollectionsTest {
protected:
    fs::path Trans() const { return T("Vorka/dbhar1"); }
    fs::path Master() const { return T("Vorka/dbvorka1"); }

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
    NewFvorka2(p, f->Form);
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
    TFvorka4* p = nullptr;
    NewFvorka4(p, f->Form);
    std::unique_ptr<TFvorka4> owned(p);
    p->Form->Show();
    form = p->Form;
    EachBrokenFile("FDEKONT", [&] {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Type(Tey(4), "10");
        Save();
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

}  // namespace
}  // namespace collections_test
