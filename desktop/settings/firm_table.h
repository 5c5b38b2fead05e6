#pragma once
// Rfirma.txt: the firm table, 30 lines of 143 fixed columns (number, name, year, MySQL database,
// server, user, password). It holds passwords, so it is written readable by its owner only.
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

inline constexpr const char* kFirmTableFile = "Rfirma.txt";
inline constexpr int kFirmTableRows = 30;
inline constexpr int kFirmLineLength = 143;
// The local machine's loopback address, the server of every default row and of an empty server.
inline constexpr const char* kLoopback = "127.0.0.1";

struct FirmRow {
    int TNO = 0;
    std::string TAD;  // 50
    int TYIL = 0;
    std::string TDBADX, TIPX, TUSRX, TPASX;  // 20 each
};

// The table written when Rfirma.txt is missing: firms 1-5 named "Firma -  <i>" with `year` and
// database Qal00<i>, 6-30 empty with year 0.
std::vector<FirmRow> DefaultFirmTable(int year);

std::string FirmLine(const FirmRow& row);
// Text columns keep their trailing blanks. A line too short or with a number or year that is not
// a number still gives a row (missing text empty, the number 0), so a damaged table still opens.
FirmRow ParseFirmLine(std::string_view line);

// The first `limit` lines (every line when 0); a shorter file gives fewer rows. Throws
// files::EInOutError when unreadable.
std::vector<FirmRow> ReadFirmTable(std::string_view path, int limit = kFirmTableRows);
void WriteFirmTable(std::string_view path, const std::vector<FirmRow>& rows);
// FIRMA_TABLO_KONTROL: writes the default table when the file is missing.
void EnsureFirmTable(std::string_view path, int year);

// Why the rows cannot be stored without loss (more rows than the table holds, a number or year
// wider than its column); empty when they can. Texts are cut to their columns when written.
std::string FirmTableProblem(const std::vector<FirmRow>& rows);

}  // namespace desktop
