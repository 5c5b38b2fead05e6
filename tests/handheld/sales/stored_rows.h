#pragma once
// What the sales tests read back from a handheld file.
#include <memory>
#include <string>
#include <vector>

#include "common/sqlite/sqlite_database.h"

namespace sales_test {

// The first field of the first row as text ("" without rows).
inline std::string Scalar(const std::string& file, const std::string& sql) {
    TSqliteDatabase db(file);
    std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
    return q->Eof() ? "" : q->FieldAsText(0);
}

// Every row of a query, its first `columns` fields joined by "|".
inline std::vector<std::string> Rows(const std::string& file, const std::string& sql, int columns) {
    TSqliteDatabase db(file);
    std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
    std::vector<std::string> rows;
    for (; !q->Eof(); q->Next()) {
        std::string r;
        for (int c = 0; c < columns; ++c) r += (c ? "|" : "") + q->FieldAsText(c);
        rows.push_back(r);
    }
    return rows;
}

}  // namespace sales_test
