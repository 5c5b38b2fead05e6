#pragma once
// The vehicle stock list the desktop puts on the terminal (\Vorka\Depo.txt) into HSTOK.
#include <string>
#include <vector>

namespace handheld_storage {

struct StockImportOutcome {
    std::vector<std::string> messages;  // for the salesman, in order
    bool imported = false;              // the stock was written: the list is to be put aside (ArchiveStockList)
};

// The list into HSTOK of the master-data file in one transaction; a list cut short, unreadable or that
// the file refuses changes nothing and stays for the next start of the day. No list, or one without a
// stock line, is no message. A commit the disk reported failed at its end that the file kept all the same
// is an import made, said with the disk's error.
StockImportOutcome DEPO_AKTAR(const std::string& masterDb);
// After the messages of an import: the list is renamed \Vorka\Depo_<yymmdd>.txt of the working date
// dd.mm.yyyy, replacing one of the same day. Empty when done; otherwise what the salesman is told (the
// disk's error when the rename was made all the same).
std::string ArchiveStockList(const std::string& workDate);

}  // namespace handheld_storage
