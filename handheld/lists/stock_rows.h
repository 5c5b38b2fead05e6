#pragma once
// The stock list as rows: loaded, sold and remaining quantities of the vehicle; and its printouts.
#include <string>
#include <vector>

#include "handheld/day/day_settings.h"
#include "handheld/lists/report_printout.h"

class TSqliteDatabase;

namespace handheld_lists {

struct StockRow {
    std::string code, name;
    double loaded = 0, sold = 0, price = 0;
};

struct StockList {
    std::vector<StockRow> rows;  // the products loaded or sold, by code
    int read = 0;                // every product read, moved or not
    double loaded = 0, sold = 0; // over every product read
};

enum class StockQuery {
    Remaining,         // "Mevcut" on screen: the day's sales lines, with the price
    Loaded,            // "Yuklenen" and its printout YUK: every product with a loaded quantity
    PrintedRemaining,  // the printout ENV: every line of the file
};

// From the day's master-data file (OpenMaster); code (STOKTXT) narrows Remaining to one product code when not empty.
StockList ReadStock(TSqliteDatabase& master, StockQuery query, const std::string& code);
// The vehicle's stock of one product code now, as the list's Remaining rows show it: loaded less what the
// day's documents took (a return is not counted back); what was loaded for a product no document took.
double StockNow(TSqliteDatabase& master, const std::string& code);
// ENVANTER_YAZ: ENV (remaining) or YUK (loaded).
void PrintStock(const PrintoutTarget& target, const DaySettings& ayar, bool remaining);

}  // namespace handheld_lists
