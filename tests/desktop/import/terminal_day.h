#pragma once
// The terminal's side of the import tests: a handheld file made from the schema and statements, and the
// day of salesman 2 most tests load.
#include <filesystem>
#include <string>
#include <vector>

// A handheld file made anew at a path of this machine: the schema, then the statements (1254 text).
void MakeHandheldFile(const std::filesystem::path& file, const std::vector<std::string>& statements);
// The day of salesman 2 (see terminal_day.cpp).
std::vector<std::string> SalesmanTwosDay();
