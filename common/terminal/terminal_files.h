#pragma once
// What the terminal's two programs agree on about the files they share: \Vorka\har.txt and \Vorka\Yaz.txt
// (their layouts, their defaults, the one reading of har.txt) and the send file's name. The sales program
// owns the settings files; the upload client makes them when missing, reads the salesman code and the
// office's address from har.txt, and sends the send file.
//
// The lines of both files and the place of each setting on them are the table HarSettings().
#include <cstddef>
#include <span>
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

// How a setting's text is cleaned where the salesman typed it (the service panel's "Kaydet", and HAR_YAZ
// and the new day for the lines after the second) and, trimming and the default alone, where it is read.
enum class Cleaning {
    AsRead,     // not typed on the service panel: the salesman code and the working date
    Trimmed,    // blanks and control characters off both ends
    OrDefault,  // trimmed, the default when that leaves nothing
    Port,       // trimmed; typed, a text from "1" to "9" (compared as text) becomes "COM" + it + ":"
    YesNo,      // trimmed, "0" when empty; typed, "E" becomes "1" and "H" "0", in either case
};

// The colour of a setting's edit on the service panel.
enum class Shade { Value, Switch, Name };  // light yellow, light orange, light green

// One setting of har.txt: where it stands in both files, its default and cleaning, and its row on the
// service panel. A new setting is a field of HarFile and a row of kHarSettings.
struct HarSetting {
    std::string HarFile::*value;
    int line;        // its line of har.txt, from 1; line 1 holds several, in column order
    int column;      // where it is read on its line, from 1
    int width;       // how many characters are read (0: the rest of the line)
    int yazLine;     // its line of Yaz.txt, from 1; 0 when Yaz.txt does not hold it
    const char* def;  // a first start's value, also when line 1 is missing; a blank field cleaned
                      // OrDefault or YesNo reads as it too
    Cleaning cleaning;
    std::string (*written)(std::string_view);  // how it is written, nullptr for as it stands
    // The service panel's label (caption nullptr: no edit there) and the edit right of it, at (left, top).
    const char* caption;
    const char* labelName;
    const char* editName;  // a second edit may share a first one's name
    int left, top, editWidth;
    Shade shade;
    // "Kaydet" refuses a text that is no whole number, naming the setting so; the settings are checked
    // by numberCheck, 1 first (0: any text).
    const char* numberName;
    int numberCheck;
};

// A one-character salesman code gets a leading "0".
std::string PadSalesmanCode(std::string_view code);
// "7" -> "007"; three characters or more stay as they are.
std::string PadLayout(std::string_view layout);

// The settings, in the order of har.txt's lines; captions in 1254.
inline constexpr HarSetting kHarSettings[] = {
    // value, line, column, width, Yaz.txt line, default, cleaning, written;
    // panel: caption, label, edit, left, top, edit width, shade; number check
    {&HarFile::PLASKOD, 1, 1, 2, 3, kDefaultSalesmanCode, Cleaning::AsRead, PadSalesmanCode,
     nullptr, nullptr, nullptr, 0, 0, 0, Shade::Value, nullptr, 0},
    {&HarFile::KDVSW, 1, 4, 1, 0, "0", Cleaning::OrDefault, nullptr,
     "Kdv", "LKDV", "Ekdv", 86, 80, 40, Shade::Switch, "Kdv", 4},
    {&HarFile::KSBF, 1, 6, 1, 0, "0", Cleaning::OrDefault, nullptr,
     "Ksbf", "LKSBF", "Efiy", 2, 124, 40, Shade::Switch, nullptr, 0},
    {&HarFile::FISTIP, 1, 8, 3, 0, "1", Cleaning::OrDefault, PadLayout,
     "FatTip", "LFATTIP", "Efrno", 2, 80, 40, Shade::Value, "FatTip", 1},
    {&HarFile::TARIH, 1, 12, 10, 0, "", Cleaning::AsRead, nullptr,
     nullptr, nullptr, nullptr, 0, 0, 0, Shade::Value, nullptr, 0},
    {&HarFile::YAZPORT, 1, 23, 20, 1, kDefaultPort, Cleaning::Port, nullptr,
     "Com", "LCOM", "Ecom", 2, 36, 70, Shade::Value, nullptr, 0},
    {&HarFile::ADRES, 2, 1, 20, 2, ".", Cleaning::Trimmed, nullptr,
     "Isim", "LISIM", "EIP", 2, 212, 130, Shade::Name, nullptr, 0},
    {&HarFile::ATLA, 3, 1, 2, 4, "0", Cleaning::OrDefault, nullptr,
     "Atla", "LATLA", "Eat", 86, 58, 40, Shade::Switch, nullptr, 0},
    {&HarFile::EKSI, 4, 1, 2, 5, "0", Cleaning::OrDefault, nullptr,
     "Eksi", "LEKSI", "Ekdv", 86, 124, 40, Shade::Switch, "Eksi", 5},
    {&HarFile::TAPDK, 5, 1, 0, 6, "", Cleaning::Trimmed, nullptr,
     "Tapdk", "LTAPDK", "Etapdk", 2, 168, 130, Shade::Value, nullptr, 0},
    {&HarFile::IRSNO, 6, 1, 0, 7, "", Cleaning::Trimmed, nullptr,
     "\xDD" "rs", "LIRS", "Eirsno", 2, 146, 90, Shade::Value, "Irs", 3},
    {&HarFile::EFATNO, 7, 1, 0, 8, "", Cleaning::Trimmed, nullptr,
     "Efat No", "LEFATNO", "Efatn", 2, 102, 90, Shade::Value, "Efat No", 2},
    {&HarFile::PLAKA, 8, 1, 0, 9, "", Cleaning::Trimmed, nullptr,
     "Plaka", "LPLAKA", "EPLK", 2, 190, 130, Shade::Value, nullptr, 0},
    {&HarFile::BAKSW, 9, 1, 0, 10, "0", Cleaning::YesNo, nullptr,
     "Bak", "LBAK", "Ebakx", 2, 58, 40, Shade::Switch, nullptr, 0},
};
inline constexpr std::span<const HarSetting> HarSettings() { return kHarSettings; }

// The lines of each file, as many as the settings reach.
inline constexpr std::size_t kHarLines = [] {
    int n = 0;
    for (const HarSetting& s : kHarSettings) n = s.line > n ? s.line : n;
    return static_cast<std::size_t>(n);
}();
inline constexpr std::size_t kYazLines = [] {
    int n = 0;
    for (const HarSetting& s : kHarSettings) n = s.yazLine > n ? s.yazLine : n;
    return static_cast<std::size_t>(n);
}();

// The setting's text cleaned as the salesman typed it.
std::string Cleaned(const HarSetting& s, const std::string& typed);

// The values a first start writes (the date aside): each setting's default.
HarFile DefaultHar();
// The defaults with the receiving computer's address: what a terminal without its settings files gets
// in Yaz.txt from either program, and in har.txt from the upload client.
HarFile DefaultsWithServerAddress();

// The first `count` lines of har.txt (line 1 joined by single blanks, the columns holding while each field
// has its width) and of Yaz.txt.
std::vector<std::string> HarLines(const HarFile& h, std::size_t count = kHarLines);
std::vector<std::string> YazLines(const HarFile& h, std::size_t count = kYazLines);

// What the lines of a har.txt hold. A missing line 1 comes out at the defaults of a first start (salesman
// "01"), a missing later line as a blank one, so the short file the upload client writes gives sane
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
// The printer port the sales program's documents go to: Yaz.txt's line 1 when that file is there, else the
// port of har.txt as the sales program holds it (read once, at its start). Yaz.txt, which nothing holds,
// is read each time, so that what the service panel saved there is what the documents print to. Raises
// what the disk raises.
std::string DocumentsPort(const HarFile& har);

// What the upload client writes when the files are missing: har.txt's first two lines (code "01", both
// flags "0", layout "001", the date, "COM6:", the default server address) and Yaz.txt's port, address and
// code.
HarFile UploadDefaults(std::string_view date);

// Salesman n's send file, "\Vorka\db<n>.txt".
std::string SendFileOf(int n);

}  // namespace terminal
