// Numbers as the export and the import write them into statements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/sqlite/sqlite_database.h"
#include "desktop/exchange/ncev.h"
#include "platform/text/format.h"
#include "tests/support/temp_dir.h"

TEST(Ncev, TwoDecimalsWithAPointAndNoLeadingZero) {
    struct Case {
        double value;
        const char* two;
    };
    const Case cases[] = {
        {0, "0"},
        {12, "12.00"},
        {1234.567, "1234.57"},
        {0.5, ".50"},
        {-0.25, "-.25"},
        {1234567.891, "1234567.89"},  // no digit grouping
        {2.345, "2.35"},              // half away from zero on the decimal value
        {NAN, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(NCEV(c.value), c.two) << c.value;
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
    }
}

// The number bound in place of NCEV's text is the one SQLite reads from that text, bit for bit, and a
// double precision column of a handheld file stores the same bytes either way.
TEST(Ncev, NumberIsWhatSqliteReadsFromTheText) {
    std::vector<double> values = {0, -0.0, 0.004, -0.004, 0.005, -0.005, 0.995, 9.995, 1.005, 0.125, 2.675, 2.345,
                                  1234.565, -1234.565, 0.015, 99999999999.99, 1e11, 1e15, 5e-324, NAN, INFINITY};
    std::uint64_t seed = 0x2545f4914f6cdd1dULL;
    for (int i = 0; i < 30000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const long long units = static_cast<long long>(seed >> 20) % 2000000000000LL - 1000000000000LL;
        const int scale = static_cast<int>(seed >> 8) % 4;
        values.push_back(static_cast<double>(units) / std::pow(10.0, scale + 1));
        values.push_back(static_cast<double>(units) / 1000 + 0.005);  // near a halfway hundredth
        values.push_back(static_cast<double>(seed >> 11) * 0x1p-30);   // any bits
    }
    testsupport::TempDir dir;
    const std::string asText = (dir / "text").string(), asNumber = (dir / "number").string();
    for (const std::string& file : {asText, asNumber}) {
        TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing, TSqliteDatabase::Fast);
        db.Execute("create table T (N integer not null, X double precision default 0, primary key (N))");
        db.Execute("begin");
        TSqliteStatement insert(db, "insert into T (N, X) values (?, ?)");
        for (std::size_t i = 0; i < values.size(); ++i) {
            insert.BindInteger(1, static_cast<int64_t>(i));
            const std::optional<double> number = NcevNumber(values[i]);
            if (file == asNumber && number) insert.BindFloat(2, *number);
            else insert.BindText(2, NCEV(values[i]));
            insert.RunChecked();
        }
        db.Execute("commit");
    }
    int numbers = 0;
    {
        TSqliteDatabase db(asText);
        TSqliteStatement read(db, "select X, typeof(X) from T order by N");
        read.Run();
        for (std::size_t i = 0; i < values.size(); ++i, read.Next()) {
            const std::optional<double> number = NcevNumber(values[i]);
            if (!number) continue;
            ++numbers;
            ASSERT_EQ(read.FieldAsText(1), "real") << NCEV(values[i]);
            const double stored = read.FieldAsFloat(0);
            ASSERT_EQ(std::memcmp(&stored, &*number, sizeof stored), 0)
                << std::hexfloat << values[i] << " " << NCEV(values[i]) << " " << *number;
        }
    }
    EXPECT_GT(numbers, 60000);
    // The decimal a MySQL statement's values bind in place of NCEV's text writes that text.
    for (const double v : values) {
        if (!std::isfinite(v) || std::fabs(v) >= 1e16) continue;
        std::string written;
        mysql::AppendDecimal(written, NcevDecimal(v));
        ASSERT_EQ(written, NCEV(v)) << std::hexfloat << v;
    }
    EXPECT_TRUE(testsupport::ReadBytes(asText) == testsupport::ReadBytes(asNumber));
}
