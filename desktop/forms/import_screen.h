#pragma once
// The import window as the view of its runs and its posting: the lines E1, E2 and E3, the messages, the
// copy tool's line, and the next backup name in Mdad.
#include "desktop/exchange/import_run.h"
#include "desktop/forms/fvund3.h"
#include "desktop/forms/run_screen.h"

class TFvund3::Screen : public window_parts::RunScreen<desktop::ImportView> {
public:
    explicit Screen(TFvund3& w) : RunScreen(*w.E1, *w.E2, w.E3), w_(w) {}
    void BackupNamed(const std::string& name) override { w_.Mdad->SetText(name); }

private:
    TFvund3& w_;
};
