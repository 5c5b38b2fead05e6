#pragma once
// Numbers as the desktop writes them into SQLite statements (export) and MySQL statements (import).
#include <optional>
#include <string>

#include "platform/mysql/values.h"

// Two decimals, point as separator, no integer digit between -1 and 1: 12 -> "12.00", 0.5 -> ".50";
// 0 -> "0".
std::string NCEV(double value);
// The number SQLite reads from NCEV(value)'s text, worked out without the text: what a double precision
// column of a handheld file stores for it, bound as a number with the same bytes. nullopt for a value
// beyond a hundred billion, which goes in as NCEV's text.
std::optional<double> NcevNumber(double value);
// NCEV(value) as the decimal it writes, for a MySQL statement's values: two decimals ({1250, 2} for
// "12.50", {0, 2} for ".00"), a whole 0 for "0". std::out_of_range beyond what 18 digits hold.
mysql::Decimal NcevDecimal(double value);
