// Short dates typed on the import window and numeric text.
#include <gtest/gtest.h>

#include "desktop/exchange/date_text.h"
#include "platform/text/format.h"
#include "tests/desktop/import/import_fixture.h"

TEST(DateText, CompletesTheShortFormsAgainstTheReferenceDate) {
    struct Case {
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {"5", "05.03.2026"},         {"31", "31.03.2026"},       {"0", ""},
        {"ab", ""},                  {"", ""},                   {"   ", ""},
        {"3/4", "03.04.2026"},       {"31.4", "30.04.2026"},     {"29 2", "28.02.2026"},
        {"1.2.7", "01.02.2007"},     {"1.2.27", "01.02.2027"},   {"1.2.024", "01.02.2024"},
        {"29.2.2024", "29.02.2024"}, {"30.2.2024", "29.02.2024"}, {"0103", "01.03.2026"},
        {"010327", "01.03.2027"},    {"31022026", "31.02.2026"}, {"01.02.26", "01.02.2026"},
        {"1.2.2026", "01.02.2026"},  {" 45 ", "31.03.2026"},     {"31.12.1900", "31.12.1900"},
        {"29.2.1900", "28.02.1900"},  // 1900 is no leap year
    };
    for (const Case& c : cases) EXPECT_EQ(GUN_TAMAMLA(c.typed, "15.03.2026"), c.result) << "typed: " << c.typed;
}

TEST(DateText, PartsThatAreNoNumbersFailAndAMonthOutsideTheTableStays) {
    for (const char* bad : {"/12", "123.4", "a.b", "1.x.2026"})
        EXPECT_THROW(GUN_TAMAMLA(bad, "15.03.2026"), text::EConvertError) << bad;
    EXPECT_EQ(GUN_TAMAMLA("45.13", "15.03.2026"), "45.13.2026");
    EXPECT_EQ(AY_SONU_DUZELT("31.06.2025"), "30.06.2025");
}

TEST(DateText, SayiCevirReadsTheDecimalCommaAndDropsGroupingAndSign) {
    EXPECT_DOUBLE_EQ(SAYI_CEVIR("1.234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(SAYI_CEVIR("12.5"), 125);
    EXPECT_DOUBLE_EQ(SAYI_CEVIR("-7"), 7);
    EXPECT_DOUBLE_EQ(SAYI_CEVIR(" "), 0);
    EXPECT_DOUBLE_EQ(SAYI_CEVIR("0,00"), 0);
    EXPECT_DOUBLE_EQ(SAYI_CEVIR("TL"), 0);
    EXPECT_THROW(SAYI_CEVIR(","), text::EConvertError);
    EXPECT_THROW(SAYI_CEVIR("1,2,3"), text::EConvertError);
}

// The date edits of the import window, as the operator uses them. The window was opened on 10.02.2025;
// the clock has moved on since, and the completion still refers to the day of opening.
class ImportDateEdits : public ImportTest {};

TEST_F(ImportDateEdits, LeavingAnEditCompletesItAgainstTheDayTheWindowWasOpened) {
    Open();
    clock->now = {2025, 3, 1, 0, 5, 0, 0};
    d.Retype(*win->Me1, "5");
    d.Focus(*win->Clot);
    EXPECT_EQ(win->Me1->Text(), "05.02.2025");
    d.Retype(*win->Me1T, "29 2");
    d.Focus(*win->Clot);
    EXPECT_EQ(win->Me1T->Text(), "28.02.2025");
    d.Retype(*win->Me1T, "");
    d.PressKey(ui::VK_BACK);  // the selected date deleted
    d.Focus(*win->Clot);
    EXPECT_EQ(win->Me1T->Text(), "10.02.2025");  // empty: the day of opening

    // The 8-digit form is taken as typed; leaving the backup name completes Me1 again and trims the name.
    d.Retype(*win->Me1, "31022025");
    d.Focus(*win->Mdad);
    EXPECT_EQ(win->Me1->Text(), "31.02.2025");
    d.Retype(*win->Mdad, "  Dbhar004 ");
    d.Focus(*win->Clot);
    EXPECT_EQ(win->Me1->Text(), "28.02.2025");
    EXPECT_EQ(win->Mdad->Text(), "Dbhar004");

    // A part that is no number: the error is shown and the edit keeps the typed text.
    d.Retype(*win->Me1, "/12");
    d.ExpectMessageContaining("not a valid integer value");
    d.Focus(*win->Clot);
    EXPECT_EQ(win->Me1->Text(), "/12");
}

TEST_F(ImportDateEdits, KeysMoveBetweenTheEditsAndF1CopiesTheOtherDate) {
    Open();
    d.Retype(*win->Me1, "3/2");
    d.PressKey(ui::VK_RETURN);
    EXPECT_TRUE(win->Me1T->Focused());
    EXPECT_EQ(win->Me1->Text(), "03.02.2025");
    d.PressKey(ui::VK_F1);  // Me1T := Me1, back to Me1
    EXPECT_EQ(win->Me1T->Text(), "03.02.2025");
    EXPECT_TRUE(win->Me1->Focused());
    d.Retype(*win->Me1, "7");
    d.PressKey(ui::VK_DOWN);
    EXPECT_EQ(win->Me1->Text(), "07.02.2025");
    d.Retype(*win->Me1T, "8");
    d.PressKey(ui::VK_RETURN);
    EXPECT_TRUE(win->Mdad->Focused());
    EXPECT_EQ(win->Me1T->Text(), "08.02.2025");
    d.PressKey(ui::VK_DOWN);
    EXPECT_TRUE(win->CPLAS->Focused());
    d.PressKey(*win->Me1, ui::VK_F1);  // Me1 := Me1T, on to Me1T
    EXPECT_EQ(win->Me1->Text(), "08.02.2025");
    EXPECT_TRUE(win->Me1T->Focused());
}
