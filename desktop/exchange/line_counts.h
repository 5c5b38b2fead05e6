#pragma once
// The lines of a terminal file counted once, grouped by customer, document number and kind, so that a
// step over the documents asks a map instead of scanning the lines for each document.
#include <map>
#include <string>
#include <tuple>

class TSqliteDatabase;

namespace import_rows {

class LineCounts {
public:
    // customerColumn is "FMUSREF" (the terminal's key) or "fmuskod" (the code); filter is a condition
    // starting with " and" (the marked lines) or empty.
    LineCounts(TSqliteDatabase& db, const std::string& customerColumn, const std::string& filter);
    // The lines "customer=..., FIRSNO=number" of the kind as KindCondition(kind) selects them (0, 50 or 60).
    long long Count(const std::string& customer, long long number, int kind) const;
    long long Count(long long customer, long long number, int kind) const;

private:
    std::map<std::tuple<std::string, long long, int>, long long> counts_;
};

}  // namespace import_rows
