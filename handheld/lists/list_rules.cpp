// The reading and writing rules the lists share.
#include "handheld/lists/list_rules.h"

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace handheld_lists {

double ReadAmount(const std::string& text) {
    const std::string_view t = text::TrimView(text);
    if (t.empty()) return 0;
    double v = 0;
    // A text that is no number (a damaged row) reads as 0 rather than stopping the list.
    return text::TryStrToFloat(t, v, text::TerminalSettings()) ? v : 0;
}

std::string General(double v) { return text::FloatToStr(v, text::TerminalSettings()); }

std::string Cut(std::string_view s, int n) { return text::Copy(s, 1, n); }

std::string LikeFilter(std::string_view column, const std::string& filterText) {
    if (filterText.empty()) return {};
    return " and " + std::string(column) + " like " + SqlQuote("%" + filterText + "%");
}

void TypeTotals::Add(int type, double amount) {
    ++count;
    sum += amount;
    if (type < 0 || type >= static_cast<int>(typeCount.size())) return;
    ++typeCount[type];
    typeSum[type] += amount;
}

std::unique_ptr<TSqliteDatabase> OpenMaster(const DaySettings& ayar) {
    return std::make_unique<TSqliteDatabase>(ayar.epdb);
}

}  // namespace handheld_lists
