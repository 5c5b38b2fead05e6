#pragma once
// What the import's load and review share: reading the terminal file and showing amounts.
#include <memory>
#include <string>

#include "common/sqlite/sqlite_database.h"
#include "platform/text/text.h"

namespace import_rows {

// Each query on the terminal file opens its own database object and frees it when its rows are read.
template <class Fn>
void EachRow(const std::string& file, const std::string& sql, Fn fn) {
    TSqliteDatabase db(file);
    std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
    for (; !q->Eof(); q->Next()) fn(*q);
}

// "###,##0.00" with the desktop's separators; empty for 0.
inline std::string Money(double v) {
    return v != 0 ? text::FormatFloat("###,##0.00", v, text::DesktopSettings()) : "";
}

}  // namespace import_rows
