#pragma once
// The reading and writing rules the terminal's lists share: amounts stored as text, the screen's number
// format, the name filters, the master-data file they read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "handheld/day/day_settings.h"

class TSqliteDatabase;

namespace handheld_lists {

// An amount or quantity stored as text: empty (a sum over no rows) is 0; otherwise read with a point.
double ReadAmount(const std::string& text);
// The general number format with the terminal's separators (screen cells).
std::string General(double v);
// The first n characters.
std::string Cut(std::string_view s, int n);
// A LIKE condition on column for a text the salesman typed: "" when empty, else
// " and <column> like '%<text>%'" with the text quoted.
std::string LikeFilter(std::string_view column, const std::string& filterText);

// A list's count and sum, overall and per payment or collection type (0..4); a row of a type outside
// them counts only overall.
// The count and sum of every row, and of each type's (payment types, collection kinds) by index.
struct TypeTotals {
    explicit TypeTotals(int types) : typeCount(types), typeSum(types) {}
    int count = 0;
    double sum = 0;
    std::vector<int> typeCount;
    std::vector<double> typeSum;
    void Add(int type, double amount);
};

// Opens the day's master-data file (epdb); refuses a missing one instead of creating it.
std::unique_ptr<TSqliteDatabase> OpenMaster(const DaySettings& ayar);

}  // namespace handheld_lists
