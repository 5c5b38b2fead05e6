#pragma once
// birim<NNN>.txt: the business unit of firm NNN, seven lines (unit number, depot, load code,
// record, waybill, invoice and second invoice numbers).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

using UnitFields = std::array<std::string, 7>;

// The fields of a firm without a unit file: "0", "0", "", "0", "0", "0", "0".
UnitFields NoUnit();

// BAS_DIZIN + "\birim" + the three-digit firm number + ".txt".
std::string UnitFilePath(std::string_view basDizin, int firmNo);

// The seven lines trimmed (missing lines empty); none when the file is missing.
std::optional<UnitFields> ReadUnitFile(std::string_view path);
// Deletes the file, then writes it only when the unit number is not 0.
void WriteUnitFile(std::string_view path, const UnitFields& fields);

struct CleanNumber {
    double value = 0;
    std::string text = "0";
};
// TutHES: keeps only ".", ",", "-" and digits, drops the grouping separator and blanks, and reads the
// rest with the decimal comma ("1.234,56" -> 1234.56, "abc" -> 0). Throws text::EConvertError when what
// is left is still not a number ("1,2,3", "-").
CleanNumber TutHES(std::string_view s, char grouping);

// BIRIM_TRIM: the number fields cleaned and formatted ("#0" for the unit and depot, "#######0" for the
// four document numbers), the load code trimmed; a unit number above 10 becomes "1". Throws
// text::EConvertError without changing anything when a field is not a number.
UnitFields CleanUnitFields(const UnitFields& fields, char grouping);

// The unit number of the fields (0 when it is not a whole number).
int UnitNumber(const UnitFields& fields);

}  // namespace desktop
