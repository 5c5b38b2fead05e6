#pragma once
// The print frame the report lists share: the port or \Vorka\<prefix><layout>.txt, the failure message,
// CR LF lines each followed by the pacing wait on the port, the eight header lines, the ten closing
// blank lines and the confirmation in file mode.
#include <memory>
#include <string>
#include <string_view>

namespace handheld_print {
class OutputChannel;
}

namespace handheld_lists {

// What a report printout needs of the report form.
struct PrintoutTarget {
    bool toFile = false;  // DOSYAYA == 1
    int layout = 1;       // FISTIP, only in print file names
    std::string port;     // YAZPORT
    std::string salesman; // PLASKOD
    std::string date;     // BTAR
};

class ReportPrintout {
public:
    // prefix: "SAT", "URN", "DET", "TAHLIS", "ENV", "YUK".
    ReportPrintout(const PrintoutTarget& target, std::string_view prefix);
    ~ReportPrintout();
    ReportPrintout(const ReportPrintout&) = delete;
    ReportPrintout& operator=(const ReportPrintout&) = delete;

    // False after the failure message when the port or file cannot be opened.
    bool Open();
    void Line(std::string_view text);
    // Lines 1 to 8: 0x0F 0x20, two blank lines, the rule, " PLASiYER : " salesman gap "TARiH : " date, the
    // rule, the column header, the rule of equals signs.
    void Header(std::string_view gap, std::string_view columns, int ruleWidth = 59);
    void TenBlankLines();
    // Closes; a printer that stopped in the middle gets the failure message, a file the confirmation.
    void Finish();
    const std::string& Target() const { return name_; }

private:
    const PrintoutTarget& target_;
    std::string name_;
    std::unique_ptr<handheld_print::OutputChannel> out_;
    bool failed_ = false;
};

}  // namespace handheld_lists
