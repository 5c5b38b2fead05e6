// A key held down on the terminal's forms, on the Qt host with the keyboard's auto-repeat: it acts once
// in the field that took it; its repeats reach no other field and open no question, list or panel. A key
// held where holding it is typing or moving (a digit in a field, Backspace, an arrow in a list) repeats.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/sqlite/sqlite_database.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/sales/fvorka2.h"
#include "platform/qt/testing/person.h"
#include "platform/ui/application.h"
#include "tests/handheld/qt_host/terminal_on_qt.h"

namespace {

using terminal_on_qt::OpenCollections;
using terminal_on_qt::OpenSales;
using terminal_on_qt::Rows;
using terminal_on_qt::TerminalOnQt;
namespace person = qt::testing;

constexpr int kPace = 120;
constexpr int kHeld = 1500;  // long past the repeat delay: some twenty repeats

// The sales screen on a document just started for the first customer, the focus in the item code.
std::unique_ptr<TFvorka2> StartSale() {
    auto f = OpenSales();
    f->LV_MUSTERI->SetFocus();
    f->LV_MUSTERI->SetItemIndex(0);
    person::KeyAtFocus(ui::VK_RETURN);
    person::WaitPastDoubleTap();
    return f;
}

// A line of the milk typed up to its quantity, the focus left there.
void TypeLineToQuantity(TFvorka2& f, const std::string& quantity) {
    person::TypeAtPace("01.100", kPace);
    for (int i = 0; i < 3; ++i) person::KeyAtFocus(ui::VK_RETURN);
    ASSERT_TRUE(f.eu5->Focused());
    person::TypeAtPace(quantity, kPace);
}

TEST_F(TerminalOnQt, F5HeldAfterALineAddsItOnceAndAsksNothing) {
    auto f = StartSale();
    TypeLineToQuantity(*f, "2");
    person::HoldAtFocus(ui::VK_F5, kHeld);
    EXPECT_EQ(f->LV_SATIR->ItemCount(), 1);
    EXPECT_FALSE(f->PAN_SATIS_ONAY->IsShowing()) << f->LONAY1->Caption() << f->LONAY2->Caption();
    EXPECT_TRUE(f->eu1->Focused());
    person::TypeAtPace("01.100", kPace);
    EXPECT_EQ(f->eu1->Text(), "01.100");
    EXPECT_EQ(Rows("FHARIN"), (std::vector<int>{0, 0}));
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
}

// The line entry of every screen, the key that goes on held in each field: the focus moves on once and
// nothing more happens; the field it moved to takes what is typed next.
TEST_F(TerminalOnQt, AGoOnKeyHeldInALineFieldActsOnceOnEveryScreen) {
    struct Case {
        const char* what;
        int key;
        // From the screen's opening to the field the key is held in; returns the form's checks.
        std::function<std::function<void()>(std::unique_ptr<TFvorka2>&, std::unique_ptr<TFvorka4>&)> go;
    };
    auto sale = [](std::unique_ptr<TFvorka2>& f) {
        f = StartSale();
        TypeLineToQuantity(*f, "2");
    };
    auto collection = [](std::unique_ptr<TFvorka4>& c) {
        c = OpenCollections();
        c->LV_MUSTERI->SetFocus();
        c->LV_MUSTERI->SetItemIndex(0);
        person::KeyAtFocus(ui::VK_RETURN);
        person::WaitPastDoubleTap();
        ASSERT_TRUE(c->TAH.Tey[4]->Focused());
        person::TypeAtPace("75", kPace);
    };
    const Case cases[] = {
        {"the sale: Enter in the amount adds the line", ui::VK_RETURN,
         [&](auto& f, auto&) {
             sale(f);
             for (int i = 0; i < 2 && !f->eu7->Focused(); ++i) person::KeyAtFocus(ui::VK_RETURN);
             EXPECT_TRUE(f->eu7->Focused());
             return std::function<void()>([&f] {
                 EXPECT_EQ(f->LV_SATIR->ItemCount(), 1);
                 EXPECT_FALSE(f->PAN_STOK->IsShowing()) << "the stock list opened";
                 EXPECT_TRUE(f->eu1->Focused());
                 person::TypeAtPace("01.100", kPace);
                 EXPECT_EQ(f->eu1->Text(), "01.100");
             });
         }},
        {"the sale: Enter in the unit goes to the next field", ui::VK_RETURN,
         [&](auto& f, auto&) {
             f = StartSale();
             person::TypeAtPace("01.100", kPace);
             person::KeyAtFocus(ui::VK_RETURN);
             EXPECT_TRUE(f->eu3->Focused());
             return std::function<void()>([&f] {
                 EXPECT_TRUE(f->eu4->Focused());
                 EXPECT_EQ(f->LV_SATIR->ItemCount(), 0);
             });
         }},
        {"the request: F5 in the quantity adds the line", ui::VK_F5,
         [&](auto& f, auto&) {
             f = OpenSales(true);
             EXPECT_TRUE(f->eu51->Focused());
             person::TypeAtPace("01.100", kPace);
             person::KeyAtFocus(ui::VK_RETURN);
             person::KeyAtFocus(ui::VK_RETURN);
             EXPECT_TRUE(f->eu55->Focused());
             person::TypeAtPace("3", kPace);
             return std::function<void()>([&f] {
                 EXPECT_EQ(f->LV_TALEP->ItemCount(), 1);
                 EXPECT_FALSE(f->PAN_TALEP_ONAY->IsShowing()) << f->LTONAY1->Caption() << f->LTONAY2->Caption();
                 EXPECT_TRUE(f->eu51->Focused());
             });
         }},
        {"the request: Enter in the quantity goes to the next field", ui::VK_RETURN,
         [&](auto& f, auto&) {
             f = OpenSales(true);
             person::TypeAtPace("01.100", kPace);
             person::KeyAtFocus(ui::VK_RETURN);
             person::KeyAtFocus(ui::VK_RETURN);
             person::TypeAtPace("3", kPace);
             return std::function<void()>([&f] {
                 EXPECT_TRUE(f->eu56->Focused());
                 EXPECT_EQ(f->LV_TALEP->ItemCount(), 0);
                 EXPECT_FALSE(f->PAN_TALEP_ONAY->IsShowing());
             });
         }},
        {"the collections form: Enter in TUTAR goes to the next field", ui::VK_RETURN,
         [&](auto&, auto& c) {
             collection(c);
             return std::function<void()>([&c] {
                 EXPECT_TRUE(c->TAH.CVADE1->Focused());
                 EXPECT_EQ(c->TAH.Tey[4]->Text(), "75.00");
                 EXPECT_FALSE(c->TAH.PAN_ONAY->IsShowing());
             });
         }},
        {"the collections form: F5 in TUTAR asks once and answers nothing", ui::VK_F5,
         [&](auto&, auto& c) {
             collection(c);
             return std::function<void()>([&c] {
                 EXPECT_TRUE(c->TAH.PAN_ONAY->IsShowing());
                 EXPECT_TRUE(c->TAH.TBUT_EVET->Focused());
                 EXPECT_EQ(Rows("FDEKONT"), (std::vector<int>{0, 0}));
             });
         }},
        {"the new customer: Enter in KOD goes to AD", ui::VK_RETURN,
         [&](auto&, auto&) {
             Fvorka1->OpenNewCustomerPanel();
             EXPECT_TRUE(Fvorka1->ey1->Focused());
             person::TypeAtPace("ZZ", kPace);
             return std::function<void()>([] {
                 EXPECT_TRUE(Fvorka1->ey2->Focused());
                 EXPECT_EQ(Fvorka1->ey1->Text(), "ZZ");
                 person::TypeAtPace("ALI", kPace);
                 EXPECT_EQ(Fvorka1->ey2->Text(), "ALI");
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) {
            TSqliteDatabase db(file);
            for (const char* t : {"HSTOK", "FDEKONT", "FHARIN", "FHAR", "TFHARIN", "TFHAR"})
                db.Execute(std::string("delete from ") + t);
        }
        std::unique_ptr<TFvorka2> sales;
        std::unique_ptr<TFvorka4> collections;
        const std::function<void()> check = c.go(sales, collections);
        person::HoldAtFocus(c.key, kHeld);
        check();
        EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
        person::WaitPastDoubleTap();
    }
}

// Holding a key where holding it means typing or moving keeps working: Backspace in a field takes the
// code away letter by letter, Down in a list walks through its rows. A digit in the stock list takes the
// item once.
TEST_F(TerminalOnQt, BackspaceAndArrowsRepeatWhereTheyWereHeldAndADigitInTheStockListActsOnce) {
    {
        TSqliteDatabase db("\\Vorka\\dbvorka5");
        db.Execute("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS) values (12, '120.03', 'ZEKI AKSU', 5), "
                   "(13, '120.04', 'ZERRIN SUT', 5), (14, '120.05', 'ZEYNEP GIDA', 5), (15, '120.06', 'ZIYA BAKKAL', 5)");
    }
    auto f = OpenSales();
    ASSERT_EQ(f->LV_MUSTERI->ItemCount(), 6);
    f->LV_MUSTERI->SetFocus();
    f->LV_MUSTERI->SetItemIndex(0);
    person::HoldAtFocus(ui::VK_DOWN, kHeld);
    EXPECT_EQ(f->LV_MUSTERI->ItemIndex(), 5);
    EXPECT_TRUE(f->LV_MUSTERI->Focused());

    f->LV_MUSTERI->SetItemIndex(0);
    person::WaitPastDoubleTap();
    person::KeyAtFocus(ui::VK_RETURN);
    ASSERT_TRUE(f->eu1->Focused());
    person::TypeAtPace("01.10", kPace);
    person::HoldAtFocus(ui::VK_BACK, kHeld);
    EXPECT_EQ(f->eu1->Text(), "");
    EXPECT_TRUE(f->eu1->Focused());

    person::KeyAtFocus(ui::VK_RETURN);
    ASSERT_TRUE(f->PAN_STOK->IsShowing());
    person::WaitPastDoubleTap();
    person::HoldAtFocus('2', kHeld);
    EXPECT_EQ(f->LV_SATIR->ItemCount(), 1);
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
}

}  // namespace
