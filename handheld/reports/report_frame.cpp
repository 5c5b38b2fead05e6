// The report print frame and the reading and writing rules the lists share.
#include "handheld/reports/report_frame.h"

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/print_frame.h"
#include "handheld/reports/fvorka3.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/ui/application.h"

namespace handheld_reports {

ReportPrintout::ReportPrintout(const TFvorka3& f, std::string_view prefix) : f_(f) {
    name_ = f_.DOSYAYA == 1 ? "\\Vorka\\" + std::string(prefix) + std::to_string(f_.FISTIP) + ".txt" : f_.YAZPORT;
}

ReportPrintout::~ReportPrintout() {
    if (out_) out_->Close();
}

bool ReportPrintout::Open() {
    std::string failure;
    out_ = handheld_print::OpenOutputChannel(f_.DOSYAYA == 1, name_, failure);
    if (!out_) {
        handheld_print::PrintInfo(failure);
        return false;
    }
    return true;
}

void ReportPrintout::Line(std::string_view text) {
    // Once the printer stopped taking bytes the rest is dropped, without the waits, and reported at the end.
    if (failed_ || !out_) return;
    if (!out_->WriteLine(text)) {
        failed_ = true;
        return;
    }
    // The report pacing wait always counts the full length, whatever the layout number.
    if (f_.DOSYAYA != 1) ui::Application::WaitWithoutInput(handheld_print::kLinePauseMs);
}

void ReportPrintout::Header(std::string_view gap, std::string_view columns, int ruleWidth) {
    Line("\x0F\x20");
    Line(" ");
    Line(" ");
    Line(handheld_print::Rule('-', ruleWidth));
    Line(" PLASiYER : " + f_.PLASKOD + std::string(gap) + "TARiH : " + f_.BTAR);
    Line(handheld_print::Rule('-', ruleWidth));
    Line(columns);
    Line(handheld_print::Rule('=', ruleWidth));
}

void ReportPrintout::TenBlankLines() {
    for (int i = 0; i < 10; ++i) Line(" ");
}

void ReportPrintout::Finish() {
    if (!out_) return;
    out_->Close();
    out_.reset();
    if (failed_) {
        // A printout cut off by the printer or a full disk is no success: no "Olusturuldu" for it.
        handheld_print::PrintInfo(handheld_print::WriteFaultText());
        return;
    }
    if (f_.DOSYAYA == 1) handheld_print::PrintInfo(name_ + "  Olusturuldu");
}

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

std::unique_ptr<TSqliteDatabase> OpenMaster(const TGunAyarlari& ayar) {
    return std::make_unique<TSqliteDatabase>(ayar.epdb);
}

}  // namespace handheld_reports
