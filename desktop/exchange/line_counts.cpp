#include "desktop/exchange/line_counts.h"

#include <algorithm>

#include "desktop/exchange/import_rows.h"

namespace import_rows {

LineCounts::LineCounts(TSqliteDatabase& db, const std::string& customerColumn, const std::string& filter) {
    const bool byKey = customerColumn == "FMUSREF";
    // Only whole numbers compare equal to a number written into a statement; a key column holding text
    // or a fraction matched no document before either.
    const std::string customer =
        byKey ? customerColumn + "=cast(" + customerColumn + " as integer)" : customerColumn + " is not null";
    // Counted here rather than grouped by SQLite, which sorted the day's lines for it: a document's lines
    // follow one another, so a count goes into the map once a document.
    std::tuple<std::string, long long, int> current;
    long long count = 0;
    EachRow(db,
            "Select " + customerColumn + " as customer, FIRSNO, case when fefat<50 then 0 when fefat=50 then 50 when "
            "fefat=60 then 60 else -1 end as kind from FHAR where " + customer + " and FIRSNO=cast(FIRSNO as integer)" + filter,
            [&](TSqliteQueryResults& q) {
                std::tuple<std::string, long long, int> key{
                    byKey ? std::to_string(q.Integer("customer")) : q.Text("customer"), q.Integer("FIRSNO"),
                    static_cast<int>(q.Integer("kind"))};
                if (count > 0 && key == current) {
                    ++count;
                    return;
                }
                if (count > 0) counts_[current] += count;
                current = std::move(key);
                count = 1;
            });
    if (count > 0) counts_[current] += count;
}

long long LineCounts::Count(const std::string& customer, long long number, int kind) const {
    // A code reaches the file's statement without its NUL bytes (SqlQuote).
    std::string c = customer;
    std::erase(c, '\0');
    const auto found = counts_.find({c, number, kind >= 50 ? kind : 0});
    return found == counts_.end() ? 0 : found->second;
}

long long LineCounts::Count(long long customer, long long number, int kind) const {
    return Count(std::to_string(customer), number, kind);
}

}  // namespace import_rows
