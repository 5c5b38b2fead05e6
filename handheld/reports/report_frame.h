#pragma once
// What the report form's lists share on the screen: the printout target the form gives the lists'
// printouts, and the list view shown again when its fill ends.
#include <functional>

#include "handheld/lists/report_printout.h"

class TFvorka3;

namespace handheld_reports {

// The port or print file, the layout number and the header's salesman and date of the form.
handheld_lists::PrintoutTarget PrintTarget(const TFvorka3& f);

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
