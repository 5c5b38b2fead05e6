// Short dates typed on the import window and numeric text.
#include <gtest/gtest.h>

#include "desktop/exchange/date_text.h"
#include "platform/text/format.h"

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
