// Numbers as the export and the import write them into statements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/exchange/ncev.h"
#include "platform/text/format.h"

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

// The short path of the usual amount writes what the pattern writes: amounts as the firm's tables hold
// them, values a hair either side of a halfway point, carries through every digit, and values on both
// sides of where the short path gives way.
TEST(Ncev, ShortPathWritesWhatThePatternWrites) {
    auto pattern = [](const char* p, double v) {
        std::string s = text::FormatFloat(p, v, text::DesktopSettings());
        for (char& ch : s)
            if (ch == ',') ch = '.';
        return s;
    };
    std::vector<double> values = {0.004, -0.004, 0.005, -0.005, 0.995, 9.995, 99.999, 999999.995, 1.005, 0.125,
                                  0.0000005, 0.0000004999, 123456.785, 1e14 + 0.5, 999999999999999.0, 1e15, 1e15 + 2,
                                  -1e16, 5e-324, 1e300, 0.015, 2.675, 1234.5};
    std::uint64_t seed = 0x9e3779b97f4a7c15ULL;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const long long cents = static_cast<long long>(seed >> 24) % 100000000 - 50000000;
        const int scale = static_cast<int>(seed >> 8) % 5;
        values.push_back(static_cast<double>(cents) / std::pow(10.0, scale + 1));
        values.push_back(static_cast<double>(seed >> 11) * 0x1p-40);  // any bits
    }
    for (const double v : values) {
        if (v == 0) continue;
        ASSERT_EQ(NCEV(v), pattern("##.#0", v)) << std::hexfloat << v;
        ASSERT_EQ(NCEV6(v), pattern("##.#####0", v)) << std::hexfloat << v;
    }
}
