#include "desktop/forms/fvund7.h"

TFvund7::TFvund7() : ui::Form("Fvund7") {
    SetBounds(0, 0, 1024, 720);
    SetMaximized(true);
    OnShow = [this](ui::Form&) { FormShow(); };
    // Maximised, it has no close box within reach of the keyboard: Escape leaves it.
    OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        if (key != ui::VK_ESCAPE) return;
        key = 0;
        Close();
    };
    FormCreate();
}
