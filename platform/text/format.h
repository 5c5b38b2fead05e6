#pragma once
// Numbers written by patterns and read from text, with the programs' fixed separators.
#include <stdexcept>
#include <string>
#include <string_view>

namespace text {

struct FormatSettings {
  char DecimalSeparator;
  char ThousandSeparator;
  char DateSeparator;
};

// The settings every routine without its own uses; the terminal's by default. Nothing reads
// the machine's locale.
FormatSettings& Settings();
FormatSettings DesktopSettings();   // {',', '.', '.'}: the desktop's BOLGESEL_AYARLAR
FormatSettings TerminalSettings();  // {'.', ',', '.'}

// A text that is no number of the kind asked for; what() says so, "'abc' is not a valid integer value".
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number by a pattern: '0' digit, '#' optional digit, first '.' the decimal point, ',' in the
// pattern turns on grouping, "..."/'...' literal text, "pos;neg;zero" sections, E+00 / E-00
// scientific. The double's exact binary value is rounded half away from zero: 2.675 under "0.00"
// is "2.67" (it is stored as 2.67499...), 2.345 is "2.35" (stored as 2.34500000000000019...),
// 0.125 is "0.13"; a value that rounds to zero has no '-'. Patterns without
// a '0' give "" for 0 ("#####", "###.##"). An empty pattern gives FloatToStr.
std::string FormatFloat(std::string_view pattern, double v);
std::string FormatFloat(std::string_view pattern, double v, const FormatSettings& fs);

// The general format: 15 significant digits, no trailing zeros; scientific ("1E20",
// "1.5E-7", "1E-5") when more than 15 integer digits or below 0.0001.
std::string FloatToStr(double v);
std::string FloatToStr(double v, const FormatSettings& fs);
// The general format with another precision.
std::string FloatToStrGeneral(double v, int precision, const FormatSettings& fs);

// A number in one of four formats. Fixed: `digits` decimals; Number: the same with grouping; Exponent:
// `precision` significant digits, "E+"/"E-" and at least `digits` exponent digits; General: as
// FloatToStrGeneral. All round the exact value half away from zero.
enum class FloatFormat { General, Exponent, Fixed, Number };
std::string FloatToStrF(double v, FloatFormat format, int precision, int digits);
std::string FloatToStrF(double v, FloatFormat format, int precision, int digits, const FormatSettings& fs);

std::string IntToStr(long long v);

// A whole number read from text: leading blanks are skipped, an optional sign,
// decimal digits or hex after '$' / "0x"; anything after the digits (trailing blanks too) is
// an error. The range is 64 bits.
long long StrToInt(std::string_view s);
long long StrToIntDef(std::string_view s, long long def);
bool TryStrToInt(std::string_view s, long long& out);
bool TryStrToInt(std::string_view s, int& out);  // fails outside the 32-bit range

// A decimal number read from text: blanks at both ends allowed, optional sign, digits
// with the DecimalSeparator (".5" and "5." too), optional exponent; no grouping separators.
double StrToFloat(std::string_view s);
double StrToFloat(std::string_view s, const FormatSettings& fs);
double StrToFloatDef(std::string_view s, double def);
double StrToFloatDef(std::string_view s, double def, const FormatSettings& fs);
bool TryStrToFloat(std::string_view s, double& out);
bool TryStrToFloat(std::string_view s, double& out, const FormatSettings& fs);

}  // namespace text
