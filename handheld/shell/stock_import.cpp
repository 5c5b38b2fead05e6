// The vehicle stock list at the start of the day: the storage room imports it, the form shows what it
// reports and only then is the list put aside.
#include <string>

#include "handheld/shell/fvorka1.h"
#include "handheld/storage/stock_import.h"

void TFvorka1::DEPO_AKTAR() {
    const handheld_storage::StockImportOutcome out = handheld_storage::DEPO_AKTAR(AYAR.epdb);
    for (const std::string& message : out.messages) Tell(message);
    if (!out.imported) return;
    if (const std::string kept = handheld_storage::ArchiveStockList(etar->Text()); !kept.empty()) Tell(kept);
}
