#pragma once
// Numbers as the desktop writes them into SQLite statements (export) and MySQL statements (import).
#include <optional>
#include <string>

// Two decimals, point as separator, no integer digit between -1 and 1: 12 -> "12.00", 0.5 -> ".50";
// 0 -> "0".
std::string NCEV(double value);
// The same with six decimals: 12 -> "12.000000".
std::string NCEV6(double value);
// The number SQLite reads from NCEV(value)'s text, worked out without the text: what a double precision
// column of a handheld file stores for it, bound as a number with the same bytes. nullopt for a value
// beyond a hundred billion, which goes in as NCEV's text.
std::optional<double> NcevNumber(double value);
