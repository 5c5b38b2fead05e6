// The number and amount routines, each taking its value and returning its result.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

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

// Values where rounding by text can go another way than a sum in binary: halves at two, five, six and
// nine decimals and the doubles around them, the same shifted by the routines' small additions, the
// amounts and prices a line makes, the cut below 1, zeros of both signs, huge and tiny values, values
// that are no number, and random doubles of every size.
std::vector<double> RoundingCases() {
    std::vector<double> v = {0, -0.0, 0.005, 1.005, 2.675, 2.345, 0.125, 0.015, 1.115, 8.325, 0.995, 0.99,
                             0.989995, 0.98999499, 0.999995, 0.9999949, 0.99999, 1, 100.994999, 2.0000004,
                             0.0000004, 0.0000005, 1e-5, 5e-6, 4.9999e-6, 5e-9, 4.99e-9, 1e-300, 5e-324, 1e10,
                             2.2e10, 2.3e10, 99999999999.99, 1e15, 1e20, 1e300, 2251799.8136, 2251800.0001,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (int k = 0; k <= 2000000; k += k < 600 ? 1 : 4999) {
        for (double scale : {1e2, 1e3, 1e5, 1e6, 1e9}) {
            const double h = (k + 0.5) / scale;
            v.insert(v.end(), {k / scale, h, h - 0.0001, h - 0.00000001, k / scale - 0.0001});
        }
    }
    for (int m = 1; m <= 60; ++m)
        for (int p = 1; p <= 4000; p += 283) {
            const double qty = m * 0.25, price = p * 0.37;
            v.insert(v.end(), {qty * price, price / 1.18, price / 1.08, price / 1.2, price * 18 / 100,
                               price * qty / 7, (price * qty) * (m % 5) / 100});
        }
    for (size_t i = 0, n = v.size(); i < n; ++i)
        v.insert(v.end(), {std::nextafter(v[i], INFINITY), std::nextafter(v[i], -INFINITY)});
    std::mt19937_64 random(20260307);
    for (int i = 0; i < 3000; ++i) {
        double bits;
        do bits = std::bit_cast<double>(random()); while (!std::isfinite(bits));
        v.push_back(bits);
        v.push_back(std::uniform_real_distribution<double>(0, 1e6)(random));
        v.push_back(std::pow(10.0, std::uniform_real_distribution<double>(-12, 12)(random)));
    }
    for (size_t i = 0, n = v.size(); i < n; ++i) v.push_back(-v[i]);
    return v;
}

// The roundings in binary give the very double the text routines give, bit for bit (the sign of a zero
// and a NaN's bits too), for every value of the table.
TEST(Yuvarla, BinaryAndTextGiveTheSameDouble) {
    int differ2 = 0, differ6 = 0;
    for (double x : RoundingCases()) {
        const auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d); };
        if (bits(YUVARLA2(x)) != bits(handheld_document::by_text::YUVARLA2(x)) && ++differ2 <= 10)
            ADD_FAILURE() << "YUVARLA2(" << std::hexfloat << x << ") " << YUVARLA2(x) << " against "
                          << handheld_document::by_text::YUVARLA2(x);
        if (bits(YUVARLA6(x)) != bits(handheld_document::by_text::YUVARLA6(x)) && ++differ6 <= 10)
            ADD_FAILURE() << "YUVARLA6(" << std::hexfloat << x << ") " << YUVARLA6(x) << " against "
                          << handheld_document::by_text::YUVARLA6(x);
    }
    EXPECT_EQ(differ2, 0);
    EXPECT_EQ(differ6, 0);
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
