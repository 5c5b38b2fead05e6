#pragma once
// A transfer window's side of its runs: the progress lines E1 and E2 (and the posting's E3), the message
// boxes, the copy tool's progress line and the waits.
#include <string>
#include <vector>

#include "desktop/exchange/copy_tool.h"
#include "platform/ui/controls.h"

namespace window_parts {

// The copy tool run with its elapsed seconds in `status`, the window answering meanwhile; the limit is
// read at each run.
desktop::CopyRunner WindowCopyRunner(ui::Edit& status, const unsigned& limitMs);

// A message box of a run, and a wait with the window answering.
void ShowRunMessage(const std::string& message);
void WaitAnswering(unsigned ms);
// The windows drawn now, no input taken.
void PaintNow();

// The view of a run on the window's lines; View is desktop::RunView or an interface derived from it.
template <class View>
class RunScreen : public View {
public:
    RunScreen(ui::Edit& e1, ui::Edit& e2, ui::Edit* e3 = nullptr) : e1_(e1), e2_(e2), e3_(e3) {}
    void Line(int line, const std::string& text) override {
        if (ui::Edit* e = Of(line)) e->SetText(text);
    }
    void ShowLines(bool shown) override {
        waitShown_ = nullptr;
        e1_.SetVisible(shown);
        e2_.SetVisible(shown);
    }
    void WaitLine(int line, const std::string& text) override {
        ui::Edit* e = Of(line);
        if (!e) return;
        if (!e->Visible()) {
            e->Show();
            waitShown_ = e;
        }
        e->SetText(text);
    }
    void WaitLineEnds(int line) override {
        if (!waitShown_ || waitShown_ != Of(line)) return;
        waitShown_->SetText("");
        waitShown_->Hide();
        waitShown_ = nullptr;
    }
    void Tell(const std::string& message) override { ShowRunMessage(message); }
    // The copy's progress line in E1, put back as it was afterwards.
    void CopyStarts(const std::vector<std::string>& args) override {
        shown_ = e1_.Visible();
        e1_.SetText(desktop::CopyProgress(args, 0));
        e1_.Show();
    }
    void CopyEnds() override {
        e1_.SetText("");
        if (!shown_) e1_.Hide();
    }
    void Wait(unsigned ms) override { WaitAnswering(ms); }
    void Paint() override { PaintNow(); }

private:
    ui::Edit* Of(int line) { return line == 1 ? &e1_ : line == 2 ? &e2_ : e3_; }

    ui::Edit& e1_;
    ui::Edit& e2_;
    ui::Edit* e3_;
    bool shown_ = false;
    ui::Edit* waitShown_ = nullptr;  // the line a wait showed, until the run shows its lines
};

}  // namespace window_parts
