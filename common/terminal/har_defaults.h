#pragma once
// What the terminal's two programs agree on about \Vorka\har.txt and \Vorka\Yaz.txt (the defaults and
// line 1 of har.txt) and the send file's name. The sales program owns the files; the upload client makes
// har.txt and Yaz.txt when missing and sends the send file.
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

// The receiving computer's address when nothing else is set.
inline constexpr const char* kDefaultServerAddress = "192.168.1.100";
inline constexpr const char* kDefaultPort = "COM6:";
inline constexpr const char* kDefaultSalesmanCode = "01";
inline constexpr const char* kDefaultLayout = "001";

// har.txt line 1 in fixed columns: code 1-2, Kdv 4, Ksbf 6, layout 8-10, date 12-21, port from 23.
inline constexpr int kHarCodeWidth = 2;
inline constexpr int kHarPortColumn = 23;
// Line 2 is the address; the upload client takes its first 20 characters.
inline constexpr int kHarAddressWidth = 20;

// The fields joined by single blanks (the columns hold while each has its width).
std::string HarLine1(std::string_view code, std::string_view kdv, std::string_view ksbf, std::string_view layout,
                     std::string_view date, std::string_view port);

// What the upload client writes when a file is missing: har.txt's line 1 (code "01", both flags "0",
// layout "001", the date, "COM6:") and the default address; Yaz.txt's port, address and code.
std::vector<std::string> DefaultShortHarLines(std::string_view date);
std::vector<std::string> DefaultShortYazLines();

// Salesman n's send file, "\Vorka\db<n>.txt".
std::string SendFileOf(int n);

}  // namespace terminal
