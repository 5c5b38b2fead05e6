#pragma once
// The next number of a kind (a document, a collection, a record key) from the text its query gives for
// max(...)+1, by one rule for every kind.
#include <cstdint>
#include <string>

class TSqliteDatabase;

namespace handheld_storage {

// The first column of the query's first row, trimmed; empty when there is no row or no value.
std::string FirstValue(TSqliteDatabase& db, const std::string& sql);
// An empty text (no row yet) or one that is no whole number is 1. Past what its 32-bit column holds no
// number follows the largest: 0, which proposes none, where the number wrapped round to -2147483648.
int32_t NextNumber(const std::string& text);

}  // namespace handheld_storage
