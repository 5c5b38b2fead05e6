#pragma once
// What the import's load and review share: reading the terminal file and showing amounts.
#include <memory>
#include <string>

#include "common/sqlite/sqlite_database.h"
#include "platform/text/text.h"

namespace import_rows {

// Each row of a query on a database the caller holds open.
template <class Fn>
void EachRow(TSqliteDatabase& db, const std::string& sql, Fn fn) {
    std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
    for (; !q->Eof(); q->Next()) fn(*q);
}

// Each query on the terminal file opens its own database object and frees it when its rows are read.
template <class Fn>
void EachRow(const std::string& file, const std::string& sql, Fn fn) {
    TSqliteDatabase db(file);
    EachRow(db, sql, fn);
}

// The condition that keeps a document's lines to its kind: a line's type code FEFAT is its header's
// FINEFAT, and the sale kinds (below 50), waybills (50) and returns (60) are numbered apart on the
// terminal, so an invoice and a return of one customer can carry the same number.
inline std::string KindCondition(int kind) {
    return kind >= 50 ? " and fefat=" + std::to_string(kind) : std::string(" and fefat<50");
}

// The kind of a document by its header's type code (finefat): 50 a waybill, 60 a return, a sale (0) else.
inline int HeaderKind(long long efat) { return efat == 50 || efat == 60 ? static_cast<int>(efat) : 0; }

// A header's five discounts.
inline constexpr const char* kHeaderDiscounts[] = {"finistu1", "finistu2", "finistu3", "finistu4", "finistu5"};

// "###,##0.00" with the desktop's separators; empty for 0.
inline std::string Money(double v) {
    return v != 0 ? text::FormatFloat("###,##0.00", v, text::DesktopSettings()) : "";
}

}  // namespace import_rows
