#pragma once
// The choices the two transfer windows keep between openings, each a small file of the start folder:
// Rp2.txt (four choices both windows share), Rparam.txt (the import window's last list positions) and
// Riade.txt (the depot posted returns go to). Reading never fails on a damaged value: it takes the
// default, so a damaged file neither stops a window nor travels on when the window writes it back.
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

inline constexpr const char* kRp2File = "Rp2.txt";
inline constexpr const char* kRparamFile = "Rparam.txt";
inline constexpr const char* kRiadeFile = "Riade.txt";

// A line of a settings file as a whole number from lo to hi; anything else (empty, not a number, out of
// range) gives def.
int SettingNumber(const std::string& line, int def, int lo, int hi);

// Rp2.txt, one value a line: the entry indexes of the export window's CaDep (the import window's has a
// third, empty entry), CaEksi and CTIP, and DIREKT.
struct Rp2 {
    int cadep = 0, caeksi = 0, ctip = 1, direkt = 0;
};
// The file's values, a damaged or missing line at its default; raises what the disk raises.
Rp2 ReadRp2(std::string_view path);
void WriteRp2(std::string_view path, const Rp2& v);

// What Rparam.txt keeps of the depot box: the number of the depot its entry shows (a position would name
// another depot once the firm's depots change), "xx - Karma", or nothing chosen.
struct DepotChoice {
    enum class Kind { Nothing, Karma, Depot };
    Kind kind = Kind::Karma;
    long long number = 0;  // Kind::Depot: the depot's number (a file of before holds its entry's position)
};

// Rparam.txt, one line of blank-separated numbers: the positions of CPLAS (-1 nothing chosen), the depot,
// and the positions of Ctar, CCAR and CSTK. A position the line lacks or that is no number is none here;
// the depot then reads as "xx - Karma".
struct Rparam {
    std::optional<long long> CPLAS = 0;
    DepotChoice Cdep;
    std::optional<long long> Ctar = 0, CCAR = 1, CSTK = 1;
};
// The line as written: "00 -2 0 1 1" for the defaults (two digits at least for CPLAS and the depot).
std::string RparamLine(const Rparam& p);
Rparam ReadRparamLine(const std::string& line);
// The file's first line (an empty file reads as a line of nothing); raises what the disk raises.
Rparam ReadRparam(std::string_view path);
void WriteRparam(std::string_view path, const Rparam& p);

// Riade.txt, line 1: the depot number posted returns go to, a whole number of 0 or more; 5 otherwise.
inline constexpr int kDefaultReturnDepot = 5;
int ReadRiade(std::string_view path);
void WriteRiade(std::string_view path, int depot);

}  // namespace desktop
