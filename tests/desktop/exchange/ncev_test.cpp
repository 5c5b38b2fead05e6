// Numbers as the export and the import write them into statements.
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/exchange/ncev.h"

TEST(Ncev, TwoAndSixDecimalsWithAPointAndNoLeadingZero) {
    struct Case {
        double value;
        const char* two;
        const char* six;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {12, "12.00", "12.000000"},
        {1234.567, "1234.57", "1234.567000"},
        {0.5, ".50", ".500000"},
        {-0.25, "-.25", "-.250000"},
        {1234567.891, "1234567.89", "1234567.891000"},  // no digit grouping
        {2.345, "2.35", "2.345000"},                    // half away from zero on the decimal value
        {NAN, "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NCEV(c.value), c.two) << c.value;
        EXPECT_EQ(NCEV6(c.value), c.six) << c.value;
    }
}
