#pragma once
// The print frame the report lists share: the port or \Vorka\<prefix><layout>.txt, the failure message,
// CR LF lines each followed by the pacing wait on the port, the eight header lines, the ten closing
// blank lines and the confirmation in file mode. And the few number and text rules the lists share.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "handheld/day/day_settings.h"

class TFvorka3;
class TSqliteDatabase;

namespace handheld_print {
class OutputChannel;
}

namespace handheld_reports {

class ReportPrintout {
public:
    // prefix: "SAT", "URN", "DET", "TAHLIS", "ENV", "YUK".
    ReportPrintout(const TFvorka3& f, std::string_view prefix);
    ~ReportPrintout();
    ReportPrintout(const ReportPrintout&) = delete;
    ReportPrintout& operator=(const ReportPrintout&) = delete;

    // False after the failure message when the port or file cannot be opened.
    bool Open();
    void Line(std::string_view text);
    // Lines 1 to 8: 0x0F 0x20, two blank lines, the rule, " PLASiYER : " PLASKOD gap "TARiH : " BTAR, the
    // rule, the column header, the rule of equals signs.
    void Header(std::string_view gap, std::string_view columns, int ruleWidth = 59);
    void TenBlankLines();
    // Closes; a printer that stopped in the middle gets the failure message, a file the confirmation.
    void Finish();
    const std::string& Target() const { return name_; }

private:
    const TFvorka3& f_;
    std::string name_;
    std::unique_ptr<handheld_print::OutputChannel> out_;
    bool failed_ = false;
};

// An amount or quantity stored as text: empty (a sum over no rows) is 0; otherwise read with a point.
double ReadAmount(const std::string& text);
// The general number format with the terminal's separators (screen cells).
std::string General(double v);
// The first n characters.
std::string Cut(std::string_view s, int n);
// A LIKE condition on column for a text the salesman typed: "" when empty, else
// " and <column> like '%<text>%'" with the text quoted.
std::string LikeFilter(std::string_view column, const std::string& filterText);

// Opens the day's master-data file (epdb); refuses a missing one instead of creating it.
std::unique_ptr<TSqliteDatabase> OpenMaster(const TGunAyarlari& ayar);

}  // namespace handheld_reports

namespace handheld_reports {

// Runs its work when the scope ends, also when a query fails half way: a list view hidden for its fill
// must not stay hidden.
class ShowWhenDone {
public:
    explicit ShowWhenDone(std::function<void()> work) : work_(std::move(work)) {}
    ~ShowWhenDone() { work_(); }
    ShowWhenDone(const ShowWhenDone&) = delete;
    ShowWhenDone& operator=(const ShowWhenDone&) = delete;

private:
    std::function<void()> work_;
};

}  // namespace handheld_reports
