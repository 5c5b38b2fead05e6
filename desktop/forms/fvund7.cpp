#include "desktop/forms/fvund7.h"

TFvund7::TFvund7() : ui::Form("Fvund7") {
    SetBounds(0, 0, 1024, 720);
    SetMaximized(true);
    OnShow = [this](ui::Form&) { FormShow(); };
    FormCreate();
}
