// The number and amount routines, each taking its value and returning its result.
#include <gtest/gtest.h>

#include "handheld/document/numbers.h"

namespace {

using handheld_document::SAYI_OKU;
using handheld_document::SQL_SAYI;
using handheld_document::UC_HANE_YAZI;
using handheld_document::YAZIYLA;
using handheld_document::YUVARLA2;
using handheld_document::YUVARLA6;

TEST(SAYI_OKU, ReadsTypedAndStoredTexts) {
    const struct { const char* in; double out; } cases[] = {
        {" 12.50 ", 12.5}, {"0,00", 0}, {".00", 0}, {"", 0}, {"   ", 0}, {"abc", 0},
        {"-3.5", -3.5},     {"1,234.56", 1234.56}, {"12,5", 125}, {"1 000", 1000}, {"7\t", 7},
        {"12 TL", 12},      {"1.2.3", 0},          {"5-", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(SAYI_OKU(c.in), c.out) << "'" << c.in << "'";
}

double Yuvarla(double v, bool six = false) { return six ? YUVARLA6(v) : YUVARLA2(v); }

TEST(Yuvarla, TwoDecimalsRoundHalvesUp) {
    const struct { double in, out; } cases[] = {
        {2.345, 2.35}, {2.344, 2.34}, {5, 5}, {0, 0}, {0.005, 0.01}, {1.005, 1.01}, {0.125, 0.13},
        {1234.5639, 1234.56}, {-2.345, -2.34}, {0.001, 0},
        {100.994999, 101},  // the addition carries a value just under the half up
        // values from 0.99 up to 1 are cut to 0.99, a legacy rule of the routine
        {0.99, 0.99}, {0.996, 0.99}, {0.99999, 0.99}, {1, 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Yuvarla(c.in), c.out) << c.in;
}

TEST(Yuvarla, SixDecimals) {
    EXPECT_DOUBLE_EQ(Yuvarla(1.23456789, true), 1.234568);
    EXPECT_DOUBLE_EQ(Yuvarla(2.0000004, true), 2.0);
    EXPECT_DOUBLE_EQ(Yuvarla(12, true), 12);
    EXPECT_DOUBLE_EQ(Yuvarla(0.0000004, true), 0);
}

TEST(SQL_SAYI, NumberLiterals) {
    const struct { double in; const char* out; } cases[] = {
        {0, "0"},        {3, "3"},         {0.5, "0.50"},  {10.1, "10.10"}, {12.5, "12.50"},
        {12, "12"},      {1234.567, "1234.57"}, {1000000, "1000000"}, {0.001, "0"}, {-2, "-2"},
        {-12.5, "-12.50"}, {0.004, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(SQL_SAYI(c.in), c.out) << c.in;
}

TEST(Yaziyla, AmountInWords) {
    const struct { double in; const char* out; } cases[] = {
        {2345.5, "YALNIZ= iKiBiNUCYUZKIRKBES TL= ELLi Kurus"},
        {1500, "YALNIZ= BiNBESYUZ TL= "},
        {100, "YALNIZ= YUZ TL= "},
        {0.75, "YALNIZ=  TL= YETMiSBES Kurus"},
        {1000000, "YALNIZ= BiRMiLYON TL= "},
        {12.05, "YALNIZ= ONiKi TL= BES Kurus"},
        {1000, "YALNIZ= BiN TL= "},
        {1001, "YALNIZ= BiNBiR TL= "},
        {1999.99, "YALNIZ= BiNDOKUZYUZDOKSANDOKUZ TL= DOKSANDOKUZ Kurus"},
        {21000, "YALNIZ= YiRMiBiRBiN TL= "},
        {1001000, "YALNIZ= BiRMiLYONBiRBiN TL= "},
        {100000, "YALNIZ= YUZBiN TL= "},
        {2000000500, "YALNIZ= iKiMiLYARBESYUZ TL= "},
        {0.5, "YALNIZ=  TL= ELLi Kurus"},
        {0.996, "YALNIZ= BiR TL= "},  // rounds to 1.00: no kurus
        {1234567.8, "YALNIZ= BiRMiLYONiKiYUZOTUZDORTBiNBESYUZALTMISYEDi TL= SEKSEN Kurus"},
        {-50.25, "YALNIZ= -ELLi TL= YiRMiBES Kurus"},
    };
    for (const auto& c : cases) {
        const auto words = YAZIYLA(c.in);
        EXPECT_EQ(words.YAZI, c.out) << c.in;
        EXPECT_EQ("YALNIZ= " + words.YAZI2, words.YAZI) << c.in;
    }
}

TEST(Yaziyla, ZeroTotalHasNoWords) {
    ASSERT_EQ(YAZIYLA(150).YAZI2, "YUZELLi TL= ");
    for (double zero : {0.0, 0.001, -0.004}) {
        EXPECT_EQ(YAZIYLA(zero).YAZI, "") << zero;
        EXPECT_EQ(YAZIYLA(zero).YAZI2, "") << zero;
    }
}

TEST(UC_HANE_YAZI, TextsThatAreNotDigitsHaveNoWords) {
    for (const char* s : {"", "12a", "1234567890123456789012"}) EXPECT_EQ(UC_HANE_YAZI(s), "") << s;
}

}  // namespace
