// The entry panel of the collections form: the bank list, moving between the inputs by key, the prompts,
// leaving, and the balance tap.
#include <string>

#include "platform/text/text.h"
#include "tests/handheld/collections/collections_fixture.h"

using text::W;

namespace collections_test {
namespace {

class CollectionEntry : public CollectionsTest {
protected:
    // Starts a new collection for the customer and works on the entry panel.
    void Entry(const std::string& code, const std::function<void()>& work) {
        InForm([&](ui::Form&) {
            ChooseCustomer(code);
            d.Click(C<ui::Button>("BUT_YENI"));
            work();
        });
    }
};

TEST_F(CollectionEntry, BankListOpensOnTheBankNumberAndFillsBothBankEdits) {
    Entry("120.01", [&] {
        auto& lv = C<ui::ListView>("LV_BANKA");
        EXPECT_FALSE(lv.IsShowing());
        d.Focus(Tey(7));
        ASSERT_TRUE(lv.IsShowing());
        EXPECT_EQ(lv.ItemCount(), 24);
        EXPECT_EQ(Tey(2).Width(), 65);
        EXPECT_FALSE(C<ui::Edit>("Teyt").IsShowing());
        EXPECT_FALSE(C<ui::Button>("TBUT_TEMIZLE").IsShowing());
        EXPECT_FALSE(C<ui::Panel>("PAN_VP").IsShowing());
        d.ClickRow(lv, 10);
        EXPECT_EQ(Tey(7).Text(), "11");
        EXPECT_EQ(Tey(8).Text(), "Garanti bankasi");
        d.PressKey(ui::VK_DOWN);  // Down chooses the next row, Enter takes it
        d.PressKey(ui::VK_RETURN);
        EXPECT_FALSE(lv.IsShowing());
        EXPECT_EQ(Tey(2).Width(), 184);
        EXPECT_TRUE(Tey(8).Focused());
        EXPECT_EQ(Tey(7).Text(), "12");
        EXPECT_EQ(Tey(8).Text(), "Halkbank");

        d.Focus(Tey(7));
        d.PressKey(lv, ui::VK_DOWN);
        d.PressKey(ui::VK_ESCAPE);  // Esc closes and keeps what the edits hold
        EXPECT_FALSE(lv.IsShowing());
        EXPECT_EQ(Tey(7).Text(), "12");
        d.Type(Tey(4), "50");
        Save();
    });
    EXPECT_EQ(Col(kTrans, 1, "THBANNO"), "12");
    EXPECT_EQ(Col(kTrans, 1, "THBANAD"), "Halkbank");
}

// A cheque's bank comes from the list: its number as the list numbers it, tapped or typed, with its name.
// A number the list does not hold is refused as it is typed and the name takes no typing, each saying to
// pick the bank from the list; "Ban.No" 12345678 and "Banka" "ZİRAAT BANKASI" typed were emptied at the
// save and stored as bank 0 without a name.
TEST_F(CollectionEntry, ABankIsTakenFromTheListAndWhatTheListDoesNotHoldIsRefusedAsTyped) {
    Entry("120.01", [&] {
        EXPECT_TRUE(Tey(8).ReadOnly());
        d.ExpectMessage("BANKA LiSTEDEN SECiLiR");
        d.PressKey(Tey(8), 'Z');
        EXPECT_EQ(Tey(8).Text(), "");
        for (int refused = 0; refused < 6; ++refused) d.ExpectMessage("BANKA LiSTEDEN SECiLiR  >>  NO  1 - 24");
        d.Type(Tey(7), "12345678");
        EXPECT_EQ(Tey(7).Text(), "12");
        d.Focus(Tey(6));
        EXPECT_EQ(Tey(8).Text(), "Halkbank");
        d.Retype(Tey(7), "0");
        d.Focus(Tey(6));
        EXPECT_EQ(Tey(7).Text(), "");
        EXPECT_EQ(Tey(8).Text(), "");
        d.Retype(Tey(7), "24");
        d.Type(Tey(4), "1234.5");
        d.Focus(Tey(5));
        EXPECT_EQ(Tey(4).Text(), "1,234.50");
        Save();
    });
    EXPECT_EQ(Col(kMaster, 1, "THBANNO"), "24");
    EXPECT_EQ(Col(kMaster, 1, "THBANAD"), "Ziraat bankasi");
    EXPECT_EQ(Col(kTrans, 1, "THBANAD"), "Ziraat bankasi");
    EXPECT_EQ(Col(kMaster, 1, "THTUT"), "1234.5");
}

TEST_F(CollectionEntry, KeysMoveBetweenTheInputsInTheirOrder) {
    Entry("120.01", [&] {
        ui::Control& tip = C<ui::ComboBox>("CTIP");
        ui::Control& gun = C<ui::ComboBox>("CVADE1");
        ui::Control& ay = C<ui::ComboBox>("CVADE2");
        ui::Control& yil = C<ui::ComboBox>("CVADE3");
        struct Case {
            ui::Control* from;
            int key;
            ui::Control* to;
        };
        const Case cases[] = {
            {&Tey(4), ui::VK_RETURN, &gun}, {&Tey(4), ui::VK_UP, &tip},    {&gun, ui::VK_TAB, &ay},
            {&ay, ui::VK_DOWN, &yil},       {&yil, ui::VK_RETURN, &Tey(5)}, {&Tey(5), ui::VK_UP, &gun},
            {&Tey(5), ui::VK_RETURN, &Tey(6)}, {&Tey(6), ui::VK_SHIFT, &Tey(5)}, {&Tey(8), ui::VK_RETURN, &tip},
            {&tip, ui::VK_UP, &Tey(8)},     {&tip, ui::VK_DOWN, &Tey(4)},
        };
        for (const Case& c : cases) {
            d.PressKey(*c.from, c.key);
            if (c.key == ui::VK_SHIFT) d.ReleaseKey(c.key);  // Shift steps back once let go alone
            EXPECT_TRUE(c.to->Focused()) << c.from->Name() << " key " << c.key << " -> " << c.to->Name();
        }
        EXPECT_EQ(C<ui::ComboBox>("CTIP").Text(), "Nakit");  // leaving a box by key does not change its item
        d.PressKey(Tey(6), ui::VK_RETURN);  // Enter in the explanation opens the bank list
        EXPECT_TRUE(C<ui::ListView>("LV_BANKA").IsShowing());
        d.Type(Tey(4), "10");  // the save is asked only for an amount
        d.PressKey(Tey(5), ui::VK_F5);
        EXPECT_EQ(C<ui::Label>("LONAY").Caption(), "TAHSiLAT  KAYIT  ?");
        EXPECT_FALSE(Tey(1).IsShowing());
        d.PressKey(Tey(5), ui::VK_F9);
        EXPECT_EQ(C<ui::Label>("LONAY").Caption(), "!!  TAHSiLAT  iPTAL  ?");
        d.Click(C<ui::Button>("TBUT_HAYIR"));
        EXPECT_FALSE(C<ui::Panel>("PAN_ONAY").IsShowing());
        EXPECT_TRUE(Tey(1).IsShowing());
        EXPECT_TRUE(Tey(4).Focused());
    });
}

TEST_F(CollectionEntry, LeavingWithoutAnAmountAsksNothingAndWithOneAsksFirst) {
    InForm([&](ui::Form&) {
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        d.Click(C<ui::Button>("TBUT_GERI"));
        EXPECT_TRUE(C<ui::Panel>("PAN_MUSTERI").IsShowing());
        ChooseCustomer("120.01");  // back on the list with no customer chosen
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_FALSE(C<ui::Panel>("PAN_ONAY").IsShowing());
        d.Type(Tey(4), "100");
        d.Click(C<ui::Button>("TBUT_GERI"));
        EXPECT_EQ(C<ui::Label>("LONAY").Caption(), W("Kaydetmeden Çıkılacak ?"));
        d.Click(C<ui::Button>("TBUT_HAYIR"));
        EXPECT_EQ(Tey(4).Text(), "100.00");
        d.Click(C<ui::Button>("TBUT_GERI"));
        d.Click(C<ui::Button>("TBUT_EVET"));
        EXPECT_TRUE(C<ui::Panel>("PAN_MUSTERI").IsShowing());
        // The next entry starts without the prompt of the last one.
        ChooseCustomer("120.01");
        d.Click(C<ui::Button>("BUT_YENI"));
        EXPECT_FALSE(C<ui::Panel>("PAN_ONAY").IsShowing());
        EXPECT_TRUE(Tey(1).IsShowing());
    });
    EXPECT_EQ(Rows(kMaster), 0);
}

}  // namespace
}  // namespace collections_test
