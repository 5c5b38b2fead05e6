#pragma once
// The terminal file's tables as the review and the posting read them: each table's columns are named here
// once, and its rows are read by those names (TSqliteRow::Text("finmuskod"), Float("finnet")...), so that
// a column added or moved in a query cannot shift what another reader takes. Every amount of the file is
// read by SQLite's number of the value (TSqliteRow::Float): the posting stores what the review shows.
#include <string>

namespace terminal_tables {

// The new customers made on the terminal (HPLAN, MYENES 1) by code, with the filter of the marked ones.
std::string NewCustomers(const std::string& filter);
// The document headers (FHARIN) by kind and number.
std::string Headers();
// Their numbers with their kinds (finefat), each pair once.
std::string HeaderNumbers();
// The request headers (TFHARIN), with a condition ("" or "where ...") and by number.
std::string RequestHeaders(const std::string& where);
// The columns of a document line (FHAR) and of a request line (TFHAR), for a statement of its own.
const std::string& LineColumns();
const std::string& RequestLineColumns();
// The row ids of the document lines with a number (FHAR) and the filter of the marked ones, by number and
// line number ("id").
std::string LineIds(const std::string& filter);
// The document lines of a run of row ids (two "?"), in the file's order.
std::string LinesBetweenIds();
// The columns named of the same lines, in the file's order.
std::string LineValues(const std::string& filter, const char* columns);
// The request lines (TFHAR) by line number.
std::string RequestLines();
// The collections (FDEKONT) with a condition ("" or "where ...") and by number.
std::string Collections(const std::string& where);

}  // namespace terminal_tables
