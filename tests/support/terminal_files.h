#pragma once
// What a crash walk reads of the handheld's SQLite files after a kill, opening them as the next start of
// the program would (a hot journal is rolled back or finished by the open) but never making one.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The tables the terminal writes into both of its files.
inline const std::vector<std::string> kTerminalWrittenTables = {"FHARIN", "FHAR", "TFHARIN", "TFHAR", "FDEKONT",
                                                                 "HPLAN"};

// "ok", SQLite's findings of pragma integrity_check, or why the file could not be read ("missing").
std::string IntegrityCheck(const std::filesystem::path& file);
// The rows of a table as text, every column quoted, a row a line, in key order; "" for a missing table.
// With a condition ("FINIRS=1"), only the rows it takes.
std::string TableRows(const std::filesystem::path& file, const std::string& table, const std::string& where = "");
// One value of a query's first row ("" without rows).
std::string Scalar(const std::filesystem::path& file, const std::string& sql);

// Each backup below the folder (the terminal's \Yedek) that is no whole copy, a line naming it and why: a
// database backup must be sound and hold every page its header counts, a send file's end with its last
// line. A copy still under its temporary name ("<name>.yeni") is no backup. With its path relative to the
// folder, whether a file is left out (there before the work).
std::vector<std::string> BackupsNotWhole(const std::filesystem::path& folder,
                                         const std::function<bool(const std::string& rel)>& leftOut = {});

}  // namespace testsupport
