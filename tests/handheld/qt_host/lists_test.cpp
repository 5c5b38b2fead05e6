// The terminal's lists that a name narrows, on the Qt host: a name typed down to one row chooses it, and
// Enter in the name takes it, as the customer lists take their one customer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/sqlite/sqlite_database.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/sales/fvorka2.h"
#include "platform/qt/testing/person.h"
#include "tests/handheld/qt_host/terminal_on_qt.h"

namespace {

using terminal_on_qt::OpenCollections;
using terminal_on_qt::OpenSales;
using terminal_on_qt::TerminalOnQt;
namespace person = qt::testing;

constexpr int kPace = 120;

void Both(const std::string& sql) {
    for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) TSqliteDatabase(file).Execute(sql);
}

// The document list: "YIL" typed into its name leaves YILDIZ MARKET's invoice alone, chosen; Enter
// reopens it.
TEST_F(TerminalOnQt, ANameFilteredDownToOneDocumentIsReopenedByEnter) {
    Both("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSAD, FINMUSREF, FINNET, FINOTP, FINEFAT, FINYENES) "
         "values (1, 1001, '120.01', 'KEMAL OZ - BAKKAL', 10, 118, 1, 0, 0), "
         "(2, 1002, '120.02', 'YILDIZ MARKET', 11, 236, 1, 0, 0)");
    auto f = OpenSales();
    person::Click(*f->BUT_ESKI);
    ASSERT_TRUE(f->PAN_BELGE->IsShowing());
    person::Click(*f->e88);
    person::TypeAtPace("YIL", kPace);
    ASSERT_EQ(f->LV_BELGE->ItemCount(), 1);
    EXPECT_EQ(f->LV_BELGE->ItemIndex(), 0);
    person::KeyAtFocus(ui::VK_RETURN);
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(f->BELGE.AMKOD, "120.02");
    EXPECT_EQ(f->KAYIT.ESKINO, 1002);
    EXPECT_TRUE(f->eu1->Focused());
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
}

// The collection list: "KEM" typed into its name leaves KEMAL OZ's collection alone, chosen; Enter opens
// it with its amount. Escape in the name goes back to the customer list.
TEST_F(TerminalOnQt, ANameFilteredDownToOneCollectionIsOpenedByEnter) {
    Both("insert into FDEKONT (THINC, THNO, THTIP, THMKOD, THMREF, THMAD, THTUT) values "
         "(1, 1, 1, '120.01', 10, 'KEMAL OZ - BAKKAL', 40), (2, 2, 1, '120.02', 11, 'YILDIZ MARKET', 60)");
    auto f = OpenCollections();
    person::Click(*f->BUT_ESKI);
    ASSERT_TRUE(f->e33->Focused());
    ASSERT_GT(f->LV_TAHLISTE->ItemCount(), 2);  // two collections, the line and the totals
    person::Click(*f->e33);
    person::TypeAtPace("KEM", kPace);
    ASSERT_EQ(f->LV_TAHLISTE->ItemCount(), 1);
    EXPECT_EQ(f->LV_TAHLISTE->ItemIndex(), 0);
    person::KeyAtFocus(ui::VK_RETURN);
    ASSERT_TRUE(f->PAN_TAH->IsShowing());
    EXPECT_EQ(f->TAH.Tey[1]->Text(), "120.01");
    EXPECT_EQ(f->TAH.Tey[4]->Text(), "40.00");
    EXPECT_TRUE(f->TAH.Tey[4]->Focused());

    person::Click(*f->TAH.TBUT_GERI);
    person::Click(*f->TAH.TBUT_EVET);
    ASSERT_TRUE(f->PAN_TAHLISTE->IsShowing());
    ASSERT_TRUE(f->e33->Focused());
    person::WaitPastDoubleTap();
    person::KeyAtFocus(ui::VK_ESCAPE);
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    EXPECT_TRUE(f->e1->Focused());
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
}

}  // namespace
