// The collections form's panels: opening, take-over of the main form's customer, the collection list and
// its rows, the details, and leaving.
#include <functional>
#include <string>

#include "platform/system/sip.h"
#include "platform/text/text.h"
#include "tests/handheld/collections/collections_fixture.h"
#include "tests/handheld/files/sale_entry.h"
#include "tests/handheld/sales/stored_rows.h"

using text::W;

namespace collections_test {
namespace {

class CollectionsForm : public CollectionsTest {
protected:
    // The code of the customer row highlighted in the list; "" when none is.
    std::string Highlighted() {
        auto& lv = C<ui::ListView>("LV_MUSTERI");
        const int r = lv.ItemIndex();
        return r < 0 ? "" : lv.Cell(r, 0);
    }
    // The record number of the collection row highlighted in the collection list; "" when none is.
    std::string HighlightedCollection() {
        auto& lv = C<ui::ListView>("LV_TAHLISTE");
        const int r = lv.ItemIndex();
        return r < 0 ? "" : lv.Cell(r, 5);
    }
    // YILDIZ MARKET as the main form's active customer, with a telephone and a balance text.
    void YildizActive() {
        const LastCustomer& son = f->SON;
        f->KeepLastCustomer({"120.02", "YILDIZ MARKET", "11", "0", "555 22", "310.4", son.EFAT, son.FIYSW});
    }
};

TEST_F(CollectionsForm, OpensOnTheDaysCustomersWithTheSearchFocusedAndClosesWithEsc) {
    f->PlotTXT->SetText("R12");
    InForm([&](ui::Form& fm) {
        EXPECT_EQ(fm.Caption(), "Fvorka4");
        EXPECT_TRUE(C<ui::Panel>("PAN_MUSTERI").IsShowing());
        EXPECT_FALSE(C<ui::Panel>("PAN_TAH").IsShowing());
        auto& lv = C<ui::ListView>("LV_MUSTERI");
        ASSERT_EQ(lv.ItemCount(), 3);  // the "R" range, by name; UZAK BAYI (501) is not in it
        EXPECT_EQ(lv.Row(0), (std::vector<std::string>{"120.03", "DAG'IN YERI", "12", "1"}));
        EXPECT_TRUE(C<ui::Edit>("e1").Focused());
        EXPECT_EQ(f->PlotTXT->Text(), "");
        sys::SipShowIM(true);
        d.PressKey(C<ui::Edit>("e1"), ui::VK_ESCAPE);
        EXPECT_FALSE(fm.IsShowing());
        EXPECT_FALSE(sys::SipShown());
    });
}

TEST_F(CollectionsForm, TakeOverUsesTheMainFormsCustomerAndOffersItsBalanceAsTheAmount) {
    YildizActive();
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::CheckBox>("CBX2"));
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(Tey(1).Text(), "120.02");
        EXPECT_EQ(Tey(2).Text(), "YILDIZ MARKET");
        EXPECT_EQ(Tey(4).Text(), "310.40");  // the offered balance, read as an amount on the focus
        EXPECT_TRUE(Tey(4).Focused());
        EXPECT_FALSE(C<ui::CheckBox>("CBX2").Checked());
        EXPECT_FALSE(C<ui::CheckBox>("CBX2").Visible());
        Save();
        EXPECT_TRUE(C<ui::CheckBox>("CBX2").IsShowing());
    });
    EXPECT_EQ(Col(kMaster, 1, "THMKOD"), "120.02");
    EXPECT_EQ(Col(kMaster, 1, "THTUT"), "310.4");
    EXPECT_EQ(f->SON.TEL, "555 22");
}

// "YENi" before any customer is chosen (and none to take over): no entry starts, nothing is stored with
// an empty code, and choosing a customer then works as always.
TEST_F(CollectionsForm, NoCollectionStartsWithoutAChosenCustomer) {
    f->SON.KOD = "";
    InForm([&](ui::Form&) {
        d.ExpectMessage("MUSTERI SECILMEDI");
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_TRUE(C<ui::Panel>("PAN_MUSTERI").IsShowing());
        EXPECT_FALSE(C<ui::Panel>("PAN_TAH").IsShowing());
        d.ExpectMessage("MUSTERI SECILMEDI");
        d.Click(C<ui::CheckBox>("CBX2"));  // a take-over with no active customer on the main form
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_FALSE(C<ui::Panel>("PAN_TAH").IsShowing());
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        ASSERT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing());
        d.Type(Tey(4), "10");
        Save();
    });
    EXPECT_EQ(Rows(kMaster), 1);
    EXPECT_EQ(Col(kMaster, 1, "THMKOD"), "120.01");
}

// After a collection for KEMAL (saved or cancelled) the customer panel is back with no customer chosen;
// whatever then changes the list, an entry starts only for the customer row highlighted on screen, by
// every way of starting one.
TEST_F(CollectionsForm, AnEntryStartsOnlyForTheCustomerHighlightedOnScreen) {
    f->SON.KOD = "";
    const struct {
        const char* what;
        std::function<void()> change;
        const char* highlighted;
        const char* name;
    } lists[] = {
        {"back from the entry", [] {}, "", ""},
        {"another name typed", [&] { d.Type(C<ui::Edit>("e1"), "YILDIZ"); }, "120.02", "YILDIZ MARKET"},
        {"the same name typed", [&] { d.Type(C<ui::Edit>("e1"), "KEMAL"); }, "120.01", "KEMAL OZ BAKKAL"},
        {"a name nobody has", [&] { d.Type(C<ui::Edit>("e1"), "ZEKI"); }, "", ""},
        {"another range", [&] { d.Click(C<ui::Button>("BUT_D")); }, "", ""},
        {"another range and back", [&] { d.Click(C<ui::Button>("BUT_D")); d.Click(C<ui::Button>("BUT_R")); }, "", ""},
    };
    const struct {
        const char* what;
        std::function<void()> start;
    } starts[] = {
        {"YENi", [&] { d.Click(C<ui::Button>("BUT_YENI")); }},
        {"Enter in the name", [&] { d.PressKey(C<ui::Edit>("e1"), ui::VK_RETURN); }},
        {"F5 in the name", [&] { d.PressKey(C<ui::Edit>("e1"), ui::VK_F5); }},
        {"F5 in the list", [&] { d.PressKey(C<ui::ListView>("LV_MUSTERI"), ui::VK_F5); }},
    };
    int saved = 0;
    for (bool save : {true, false})
        for (const auto& l : lists)
            for (const auto& s : starts) {
                SCOPED_TRACE(std::string(save ? "saved, " : "cancelled, ") + l.what + ", " + s.what);
                InForm([&](ui::Form&) {
                    ChooseCustomer("120.01");
                    d.Click(C<ui::Button>("BUT_YENI"));
                    d.Type(Tey(4), "10");
                    if (save) {
                        Save();
                        ++saved;
                    } else {
                        d.Click(C<ui::Button>("TBUT_IPTAL"));
                        d.Click(C<ui::Button>("TBUT_EVET"));
                    }
                    ASSERT_TRUE(C<ui::Panel>("PAN_MUSTERI").IsShowing());
                    l.change();
                    ASSERT_EQ(Highlighted(), l.highlighted);
                    if (*l.highlighted) {
                        s.start();
                        ASSERT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing());
                        EXPECT_EQ(Tey(1).Text(), l.highlighted);
                        EXPECT_EQ(Tey(2).Text(), l.name);
                        return;
                    }
                    d.ExpectMessage("MUSTERI SECILMEDI");
                    s.start();
                    EXPECT_EQ(d.PendingMessages(), 0);
                    EXPECT_FALSE(C<ui::Panel>("PAN_TAH").IsShowing());
                    EXPECT_TRUE(C<ui::Panel>("PAN_MUSTERI").IsShowing());
                });
            }
    EXPECT_EQ(Rows(kMaster), saved);
    EXPECT_EQ(Rows(kTrans), saved);
}

// The collection list: "Yeni tahsilat" starts an entry only for the customer of the row highlighted on
// screen, and "Eski tahsilat" opens only the collection highlighted, after a save, a cancel or a search.
TEST_F(CollectionsForm, TheCollectionListStartsOnlyWhatIsHighlightedOnScreen) {
    ExecBoth("insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMREF, THMAD, THYENES) values "
             "(1, 1, 0, 10, '120.01', 10, 'KEMAL OZ BAKKAL', 0), (2, 2, 0, 20, '120.02', 11, 'YILDIZ MARKET', 0)");
    InForm([&](ui::Form&) {
        d.Click(C<ui::Button>("BUT_ESKI"));
        ChooseCollection("1");
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        d.Retype(Tey(4), "15");
        Save();
        ASSERT_TRUE(C<ui::Panel>("PAN_TAHLISTE").IsShowing());
        EXPECT_EQ(HighlightedCollection(), "");  // back with no row chosen: "Eski tahsilat" opens nothing
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        EXPECT_TRUE(C<ui::Panel>("PAN_TAHLISTE").IsShowing());
        ChooseCollection("1");
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        ASSERT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing());
        EXPECT_EQ(Tey(4).Text(), "15.00");
        d.Click(C<ui::Button>("TBUT_GERI"));
        d.Click(C<ui::Button>("TBUT_EVET"));

        d.Type(C<ui::Edit>("e33"), "A");  // the list refills with both rows, none chosen
        ASSERT_EQ(HighlightedCollection(), "");
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        EXPECT_TRUE(C<ui::Panel>("PAN_TAHLISTE").IsShowing());
        d.ExpectMessage("MUSTERI SECILMEDI");
        d.Click(C<ui::Button>("BUT_YENITAH"));
        EXPECT_EQ(d.PendingMessages(), 0);
        EXPECT_TRUE(C<ui::Panel>("PAN_TAHLISTE").IsShowing());

        d.Retype(C<ui::Edit>("e33"), "");
        d.PressKey(ui::VK_BACK);  // cleared: every collection again
        ChooseCollection("1");
        d.Click(C<ui::Button>("BUT_YENITAH"));
        d.Type(Tey(4), "5");
        Save();
        EXPECT_EQ(HighlightedCollection(), "");
        d.ExpectMessage("MUSTERI SECILMEDI");
        d.Click(C<ui::Button>("BUT_YENITAH"));
        EXPECT_EQ(d.PendingMessages(), 0);
        ChooseCollection("3");  // the new collection
        d.Click(C<ui::Button>("BUT_YENITAH"));
        ASSERT_TRUE(C<ui::Panel>("PAN_TAH").IsShowing());
        EXPECT_EQ(Tey(1).Text(), "120.01");
        d.Click(C<ui::Button>("TBUT_IPTAL"));
        d.Click(C<ui::Button>("TBUT_EVET"));

        ChooseCollection("3");
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        d.Click(C<ui::Button>("TBUT_IPTAL"));
        d.Click(C<ui::Button>("TBUT_EVET"));  // deleted: nothing is chosen any more
        ASSERT_EQ(HighlightedCollection(), "");
        d.ExpectMessage("MUSTERI SECILMEDI");
        d.Click(C<ui::Button>("BUT_YENITAH"));
        EXPECT_EQ(d.PendingMessages(), 0);
        EXPECT_FALSE(C<ui::Panel>("PAN_TAH").IsShowing());
    });
    EXPECT_EQ(Rows(kMaster), 2);
    EXPECT_EQ(Col(kMaster, 1, "THTUT"), "15.0");
    EXPECT_EQ(Col(kTrans, 3, "THTUT"), "<none>");
}

TEST_F(CollectionsForm, ACustomerChosenWithoutTakeOverBecomesTheMainFormsActiveCustomer) {
    f->SON.KOD = "";  // CBX2 ticked without an active customer: the list's choice counts
    f->SON.TEL = "999";
    f->SON.BAKIYE = "12";
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::CheckBox>("CBX2"));
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(Tey(1).Text(), "120.01");
        EXPECT_EQ(Tey(4).Text(), "");
    });
    EXPECT_EQ(f->SON.KOD, "120.01");
    EXPECT_EQ(f->SON.AD, "KEMAL OZ BAKKAL");
    EXPECT_EQ(f->SON.REF, "10");
    EXPECT_EQ(f->SON.TEL, "");
    EXPECT_EQ(f->SON.BAKIYE, "");
}

// The route text of a collection row serves the collections started from that row; a collection started
// by "YENi" for a customer of the list is stored with the route text of this opening, whatever row of
// another customer was looked at before.
TEST_F(CollectionsForm, YeniStoresTheRouteTextOfThisOpeningNotThatOfARowLookedAt) {
    ExecBoth("insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMREF, THMAD, THYENES) values "
             "(1, 1, 0, 10, '120.01', 10, 'KEMAL OZ BAKKAL = SUBE2', 0)");
    for (const char* route : {"R12", ""}) {
        SCOPED_TRACE(route);
        f->PlotTXT->SetText(route);
        InForm([&](ui::Form&) {
            d.Click(C<ui::Button>("BUT_ESKI"));
            ChooseCollection("1");
            d.Click(C<ui::Button>("BUT_LGERI"));
            ChooseCustomer("120.02");
            d.Click(C<ui::Button>("BUT_YENI"));
            d.Type(Tey(4), "5");
            Save();
        });
    }
    EXPECT_EQ(Col(kTrans, 2, "THMAD"), "YILDIZ MARKET = R12");
    EXPECT_EQ(Col(kTrans, 3, "THMAD"), "YILDIZ MARKET");
}

// The telephone and balance text are those of the customer taken over: a customer chosen from the list
// afterwards does not become the main form's active customer with them, and a later take-over does not
// offer that balance as its amount.
TEST_F(CollectionsForm, ATakenOverBalanceStaysWithItsCustomer) {
    YildizActive();
    InForm([&](ui::Form&) {
        d.Click(C<ui::CheckBox>("CBX2"));
        d.Click(C<ui::Button>("BUT_YENI"));
        Save();
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
    });
    EXPECT_EQ(f->SON.KOD, "120.01");
    EXPECT_EQ(f->SON.TEL, "");
    EXPECT_EQ(f->SON.BAKIYE, "");
    InForm([&](ui::Form&) {
        d.Click(C<ui::CheckBox>("CBX2"));
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_EQ(Tey(1).Text(), "120.01");
        EXPECT_EQ(Tey(4).Text(), "");
    });
}

TEST_F(CollectionsForm, CollectionListShowsTypeLettersAndTotalsAndSplitsTheRouteTextFromTheName) {
    ExecBoth("insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMREF, THMAD, THYENES) values "
             "(1, 12, 0, 10, '120.01', 10, 'KEMAL OZ BAKKAL = R12', 0), (2, 13, 2, 5.5, '120.02', 11, 'YILDIZ MARKET', 0), "
             "(3, 14, 0, 2, '120.02', 11, 'YILDIZ MARKET', 0)");
    InForm([&](ui::Form&) {
        d.Click(C<ui::Button>("BUT_ESKI"));
        auto& lv = C<ui::ListView>("LV_TAHLISTE");
        ASSERT_EQ(lv.ItemCount(), 7);
        EXPECT_EQ(lv.Row(0), (std::vector<std::string>{"KEMAL OZ BAKKAL = R12", "n12", "10", "120.01", "10", "1", "0"}));
        EXPECT_EQ(lv.Cell(1, 1), "c13");
        EXPECT_EQ(lv.Row(4), (std::vector<std::string>{"Genel Toplam : ", "3", "17.5", "", "", "0"}));
        EXPECT_EQ(lv.Row(5), (std::vector<std::string>{"     Nakit ..:", "2", "12", "", "", "0"}));
        EXPECT_EQ(lv.Row(6), (std::vector<std::string>{"     Cek ...:", "1", "5.5", "", "", "0"}));
        d.Type(C<ui::Edit>("e33"), "'");  // an apostrophe finds nothing and breaks nothing
        EXPECT_EQ(lv.ItemCount(), 0);
        d.Retype(C<ui::Edit>("e33"), "BAK");
        ASSERT_EQ(lv.ItemCount(), 1);

        ChooseCollection("1");
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        EXPECT_EQ(Tey(2).Text(), "KEMAL OZ BAKKAL");
        EXPECT_EQ(Tey(3).Text(), "12");
        d.Click(C<ui::Button>("TBUT_GERI"));  // no change: "Kaydetmeden Çıkılacak ?"
        d.Click(C<ui::Button>("TBUT_EVET"));
        ASSERT_TRUE(C<ui::Panel>("PAN_TAHLISTE").IsShowing());
        ChooseCollection("1");
        d.Click(C<ui::Button>("BUT_YENITAH"));
        d.Type(Tey(4), "3");
        Save();
    });
    EXPECT_EQ(Col(kTrans, 4, "THMAD"), "KEMAL OZ BAKKAL = R12");
    EXPECT_EQ(Col(kTrans, 4, "THNO"), "15");
}

TEST_F(CollectionsForm, TheDetailButtonsSwitchBetweenAListAndTheChosenCustomersDetails) {
    ExecBoth("insert into FDEKONT (THINC, THNO, THTUT, THMKOD, THMREF, THMAD) values (1, 1, 10, '120.01', 10, 'X')");
    InForm([&](ui::Form&) {
        ChooseCustomer("120.02");
        d.Click(C<ui::Button>("BUT_MDETAY"));
        EXPECT_TRUE(C<ui::Panel>("PAN_MDETAY1").IsShowing());
        EXPECT_FALSE(C<ui::ListView>("LV_MUSTERI").IsShowing());
        EXPECT_EQ(C<ui::Edit>("arad1").Text(), "YILDIZ MARKET");
        d.Click(C<ui::Button>("BUT_MGERI"));  // closes the details only
        EXPECT_TRUE(C<ui::ListView>("LV_MUSTERI").IsShowing());
        d.Click(C<ui::Button>("BUT_ESKI"));
        ChooseCollection("1");
        d.Click(C<ui::Button>("BUT_LDETAY"));
        EXPECT_EQ(C<ui::Edit>("arkod1").Text(), "120.01");
        d.Click(C<ui::Button>("BUT_LDETAY"));
        EXPECT_TRUE(C<ui::ListView>("LV_TAHLISTE").IsShowing());
        d.Click(C<ui::Button>("BUT_ESKITAH"));
        d.Click(C<ui::Button>("TBUT_DETAY"));
        EXPECT_TRUE(C<ui::Panel>("PAN_MDETAY2").IsShowing());
        EXPECT_FALSE(Tey(4).IsShowing());
        EXPECT_EQ(C<ui::Edit>("arad2").Text(), "KEMAL OZ BAKKAL");
        d.Click(C<ui::Button>("TBUT_GERI"));
        EXPECT_FALSE(C<ui::Panel>("PAN_MDETAY2").IsShowing());
        EXPECT_TRUE(Tey(4).IsShowing());
    });
}

// A customer chosen here becomes the customer last used whole: the sales screen's take-over box then
// starts his document with his own type code, price and number series, not those of the e-invoice
// customer (price switch 2) used before.
TEST_F(CollectionsForm, TheSalesScreenTakesOverTheCustomerChosenHereWithHisOwnFlags) {
    ExecBoth("update HPLAN set MEFAT=1, MFIYSW=2 where M1KEY='120.02'");
    ExecBoth("update HPLAN set MEFAT=0, MFIYSW=1 where M1KEY='120.01'");
    ExecBoth("update HSTOK set S3FIYAT1=10, S3FIYAT2=20 where MREF=1");
    f->KeepLastCustomer({"120.02", "YILDIZ MARKET", "11", "0", "", "", "1", "2"});
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Type(Tey(4), "5");
        Save();
    });
    EXPECT_EQ(f->SON.KOD, "120.01");
    EXPECT_EQ(f->SON.EFAT + "/" + f->SON.FIYSW, "0/1");
    d.OnModal([&](ui::Form& form) {
        d.Click(form.Find<ui::CheckBox>("CBX1"));  // the customer last used, whatever row is chosen
        files_test::EnterSale(d, form, "ABC123", "1");
        EXPECT_EQ(form.Find<ui::Edit>("ef3").Text(), "120.01 KEMAL OZ BAKKAL");
        EXPECT_EQ(form.Find<ui::Label>("LNO").Caption(), "No");
        d.PressKey(ui::VK_F5);  // the document
        d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
        form.Close();
    });
    d.Click(*f->BUT_SATIS);
    using sales_test::Scalar;
    EXPECT_EQ(Scalar(kTrans, "select FINMUSKOD || '/' || FINEFAT || '/' || FINIRS from FHARIN"), "120.01/0/1");
    EXPECT_EQ(Scalar(kTrans, "select FFIY from FHAR"), "10.0");
}

}  // namespace
}  // namespace collections_test
