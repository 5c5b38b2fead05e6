#pragma once
// A customer made on the terminal (the new-customer panel): looked up in HPLAN of the master-data file,
// and added to HPLAN of both day files with MYENES 1, which the desktop's import picks up.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "handheld/day/day_settings.h"

namespace handheld_storage {

// The panel's ten values, in the order of its edits ey1 to ey10: M1KEY, MHES1, MADR1, MADR2, MILCE, MIL,
// MVDA, MVNO, MTCKM, MTEL1.
struct NewCustomerRecord {
    std::array<std::string, 10> alan;
};
// The HPLAN columns of the ten values, in their order.
inline constexpr std::array<const char*, 10> kAlanKolonlari = {"M1KEY", "MHES1", "MADR1", "MADR2", "MILCE",
                                                               "MIL",   "MVDA",  "MVNO",  "MTCKM", "MTEL1"};

// The customer of this code in the master-data file (with several rows the last one); none when the
// code is new. A file that cannot be read throws.
std::optional<NewCustomerRecord> MUSTERI_BUL(const std::string& masterDb, const std::string& code);

struct CustomerWriteOutcome {
    bool stored = false;                // in both files
    std::vector<std::string> messages;  // for the salesman, in order
};

// The customer into both of the day's files (ayar.epdb, ayar.epdb2) in one transaction, under a key free
// in both, for salesman plasNo (below 0: no valid salesman, nothing written). An empty code or name, a
// missing file or table, or a refused write changes nothing and says why; a commit the disk reported
// failed at its end with both files holding the customer is stored, and says so with the disk's error.
CustomerWriteOutcome MUSTERI_KAYDET(const DaySettings& ayar, int plasNo, const NewCustomerRecord& musteri);

}  // namespace handheld_storage
