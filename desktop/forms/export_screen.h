#pragma once
// The export window as the view of its runs: the lines E1 and E2, the level, the routes, the messages and
// the copy tool's line.
#include "desktop/forms/fvund2.h"
#include "desktop/forms/run_screen.h"
#include "platform/ui/application.h"

class TFvund2::Screen : public window_parts::RunScreen<desktop::ExportView> {
public:
    explicit Screen(TFvund2& w) : RunScreen(*w.E1, *w.E2), w_(w) {}
    void Level(const std::string& text) override {
        w_.LEVEL->SetText(text);
        ui::Application::ProcessMessages();
    }
    void Routes(const std::string& text) override { w_.Lxrut->SetText(text); }

private:
    TFvund2& w_;
};
