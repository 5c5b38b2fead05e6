// The report print frame.
#include "handheld/lists/report_printout.h"

#include "handheld/print/print_frame.h"

namespace handheld_lists {

ReportPrintout::ReportPrintout(const PrintoutTarget& target, std::string_view prefix) : target_(target) {
    name_ = target_.toFile ? "\\Vorka\\" + std::string(prefix) + std::to_string(target_.layout) + ".txt" : target_.port;
}

ReportPrintout::~ReportPrintout() {
    if (out_) out_->Close();
}

bool ReportPrintout::Open() {
    std::string failure;
    out_ = handheld_print::OpenOutputChannel(target_.toFile, name_, failure);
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
    if (!target_.toFile) handheld_print::PrintPause(handheld_print::kLinePauseMs);
}

void ReportPrintout::Header(std::string_view gap, std::string_view columns, int ruleWidth) {
    Line("\x0F\x20");
    Line(" ");
    Line(" ");
    Line(handheld_print::Rule('-', ruleWidth));
    Line(" PLASiYER : " + target_.salesman + std::string(gap) + "TARiH : " + target_.date);
    Line(handheld_print::Rule('-', ruleWidth));
    Line(columns);
    Line(handheld_print::Rule('=', ruleWidth));
}

void ReportPrintout::TenBlankLines() {
    for (int i = 0; i < 10; ++i) Line(" ");
}

void ReportPrintout::Finish() {
    if (!out_) return;
    if (!out_->Close()) failed_ = true;
    const std::string failure = failed_ ? out_->FailureText() : std::string();
    out_.reset();
    if (failed_) {
        // A printout cut off by the printer or a full disk is no success: no "Olusturuldu" for it.
        handheld_print::PrintInfo(failure);
        return;
    }
    if (target_.toFile) handheld_print::PrintInfo(name_ + "  Olusturuldu");
}

}  // namespace handheld_lists
