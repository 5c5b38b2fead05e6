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
    EachRow(db,
            "Select " + customerColumn + ", FIRSNO, case when fefat<50 then 0 when fefat=50 then 50 when fefat=60 "
            "then 60 else -1 end, Count(*) from FHAR where " + customer + " and FIRSNO=cast(FIRSNO as integer)" +
                filter + " group by 1, 2, 3",
            [&](TSqliteQueryResults& q) {
                const std::string c = byKey ? std::to_string(q.FieldAsInteger(0)) : q.FieldAsText(0);
                counts_[{c, q.FieldAsInteger(1), static_cast<int>(q.FieldAsInteger(2))}] += q.FieldAsInteger(3);
            });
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
