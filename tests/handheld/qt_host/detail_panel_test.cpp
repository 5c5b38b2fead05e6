// The customer detail over the lines of the sales screen, on the Qt host: a tap on the name line opens
// it; Escape, a second tap, or a key typed closes it, and what is typed reaches the line field the
// salesman was in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "handheld/sales/fvorka2.h"
#include "platform/qt/testing/person.h"
#include "tests/handheld/qt_host/terminal_on_qt.h"

namespace {

using terminal_on_qt::OpenSales;
using terminal_on_qt::TerminalOnQt;
namespace person = qt::testing;

constexpr int kPace = 120;

TEST_F(TerminalOnQt, TheCustomerDetailOverTheLinesClosesByEscapeASecondTapOrTheCodeTyped) {
    auto f = OpenSales();
    f->LV_MUSTERI->SetFocus();
    f->LV_MUSTERI->SetItemIndex(0);
    person::KeyAtFocus(ui::VK_RETURN);
    ASSERT_TRUE(f->eu1->Focused());
    auto open = [&] {
        person::WaitPastDoubleTap();
        person::Click(*f->ef3);
        ASSERT_TRUE(f->PAN_MUSDETAY3->IsShowing());
        EXPECT_FALSE(f->LV_SATIR->IsShowing());
        EXPECT_FALSE(f->eu1->IsShowing());
        EXPECT_EQ(f->MUSDETAY[3].ad->Text(), "KEMAL OZ - BAKKAL");
    };

    open();
    person::KeyAtFocus(ui::VK_ESCAPE);
    EXPECT_FALSE(f->PAN_MUSDETAY3->IsShowing());
    EXPECT_TRUE(f->LV_SATIR->IsShowing());
    EXPECT_TRUE(f->eu1->Focused());
    EXPECT_TRUE(f->PAN_SATIS->IsShowing()) << "Escape went on to cancel the document";
    EXPECT_FALSE(f->PAN_SATIS_ONAY->IsShowing());

    open();
    person::WaitPastDoubleTap();
    person::Click(*f->ef3);
    EXPECT_FALSE(f->PAN_MUSDETAY3->IsShowing());
    EXPECT_TRUE(f->eu1->Focused());

    // The item code typed with the detail open closes it and arrives whole in the code field.
    open();
    person::TypeAtPace("01.100", kPace);
    EXPECT_FALSE(f->PAN_MUSDETAY3->IsShowing());
    EXPECT_TRUE(f->eu1->Focused());
    EXPECT_EQ(f->eu1->Text(), "01.100");

    // From the quantity, the keys go back to the quantity.
    for (int i = 0; i < 3; ++i) person::KeyAtFocus(ui::VK_RETURN);
    ASSERT_TRUE(f->eu5->Focused());
    person::TypeAtPace("2", kPace);
    open();
    person::TypeAtPace("5", kPace);
    EXPECT_TRUE(f->eu5->Focused());
    EXPECT_EQ(f->eu5->Text(), "25");
    person::KeyAtFocus(ui::VK_F5);
    EXPECT_EQ(f->LV_SATIR->ItemCount(), 1);
    EXPECT_EQ(f->LV_SATIR->Cell(0, 2), "25");
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
}

}  // namespace
