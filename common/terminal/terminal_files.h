#pragma once
// What the terminal's two programs agree on about the files they share: \Vorka\har.txt and \Vorka\Yaz.txt
// (their layouts, their defaults, the one reading of har.txt) and the send file's name. The sales program
// owns the settings files; the upload client makes them when missing, reads the salesman code and the
// office's address from har.txt, and sends the send file.
//
// har.txt, nine lines: 1 "<code> <kdv> <ksbf> <layout> <date> <port>" in fixed columns (code 1-2, Kdv 4,
// Ksbf 6, layout 8-10, date 12-21, port from 23), 2 address, 3 Atla, 4 Eksi, 5 Tapdk, 6 waybill number,
// 7 e-invoice number, 8 plate, 9 balance-print flag.
// Yaz.txt: port, address, salesman code, then (long form) Atla, Eksi, Tapdk, waybill number,
// e-invoice number, plate, balance-print flag. Only its line 1 is ever read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

inline constexpr const char* kHarFile = "\\Vorka\\har.txt";
inline constexpr const char* kYazFile = "\\Vorka\\Yaz.txt";

// The receiving computer's address when nothing else is set.
inline constexpr const char* kDefaultServerAddress = "192.168.1.100";
inline constexpr const char* kDefaultPort = "COM6:";
inline constexpr const char* kDefaultSalesmanCode = "01";

// What har.txt holds, each value as a text. The sales program keeps it as its day state.
struct HarFile {
    std::string PLASKOD;  // salesman code, two characters
    std::string KDVSW;    // Kdv flag
    std::string TARIH;    // working date dd.mm.yyyy
    std::string YAZPORT;  // printer port such as "COM6:"
    std::string KSBF;     // Ksbf flag
    std::string FISTIP;   // layout number (written zero-padded to three digits)
    std::string EKSI;     // Eksi
    std::string BAKSW;    // balance-print flag "1"/"0"
    std::string TAPDK;
    std::string PLAKA;    // vehicle plate
    std::string IRSNO;    // waybill number
    std::string EFATNO;   // e-invoice number
    std::string ADRES;    // line 2: the name the sales program shows and prints, the upload client's address
    std::string ATLA;     // Atla
};

inline constexpr std::size_t kHarLines = 9;
inline constexpr std::size_t kYazLines = 10;

// The values a first start writes (date and salesman code aside): Kdv, Ksbf, Atla, Eksi and the
// balance-print flag "0", the port "COM6:", layout "1", the address ".".
HarFile DefaultHar();

// A one-character salesman code gets a leading "0".
std::string PadSalesmanCode(std::string_view code);
// "7" -> "007"; three characters or more stay as they are.
std::string PadLayout(std::string_view layout);

// The first `count` lines of har.txt (line 1 joined by single blanks, the columns holding while each field
// has its width) and of Yaz.txt.
std::vector<std::string> HarLines(const HarFile& h, std::size_t count = kHarLines);
std::vector<std::string> YazLines(const HarFile& h, std::size_t count = kYazLines);

// What the lines of a har.txt hold. A line or field that is missing comes out at the defaults of a
// first start (a missing line 1 at salesman "01"), so the short file the upload client writes gives sane
// settings; a line 1 that ends before column 23 gives no port. PLASKOD is columns 1-2 as they stand.
// ADRES is empty for a missing or blank line 2: the sales program then shows ".", the upload client takes
// the default server address.
HarFile HarFromLines(const std::vector<std::string>& lines);
// The file read; raises what the disk raises.
HarFile ReadHar();
// h with line 1 and the address (lines 1 and 2) of `from`.
void KeepFirstLines(HarFile& h, const HarFile& from);
// Yaz.txt's line 1, trimmed.
std::string ReadYazPort();
// The printer port the sales program's documents go to: Yaz.txt's line 1 when that file is there, else
// har.txt's port when that one is, else "COM6:". Raises what the disk raises.
std::string DocumentsPort();

// What the upload client writes when the files are missing: har.txt's first two lines (code "01", both
// flags "0", layout "001", the date, "COM6:", the default server address) and Yaz.txt's port, address and
// code.
HarFile UploadDefaults(std::string_view date);

// Salesman n's send file, "\Vorka\db<n>.txt".
std::string SendFileOf(int n);

}  // namespace terminal
