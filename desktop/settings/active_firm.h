#pragma once
// Aktif.txt: the active firm, five lines (the firm label "NNN name", database, server, user,
// password). It holds a password, so it is written readable by its owner only.
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

inline constexpr const char* kActiveFirmFile = "Aktif.txt";

struct ActiveFirm {
    int no = 1;
    std::string name, db, server, user, password;
};

// The firm label: the number in three digits, a blank, the name.
std::string FirmLabel(int no, std::string_view name);
// An empty server is the loopback address, an empty user "root".
void ApplyConnectionDefaults(ActiveFirm& firm);

// AKTIF_OKU's reading: the number from columns 1-3 of line 1 (1 when empty or not a number, so a
// damaged file still opens), the name from columns 5-44, lines 2-5 trimmed. None when the file is missing.
std::optional<ActiveFirm> ReadActiveFirm(std::string_view path);
// Line 1 is the firm label of `firm`.
void WriteActiveFirm(std::string_view path, const ActiveFirm& firm);

}  // namespace desktop
