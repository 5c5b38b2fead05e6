#pragma once
// TFvund7: the SQL window opened by "SQL komut, sorgu"; an empty maximised window that Escape closes.
#include "platform/ui/form.h"

class TFvund7 : public ui::Form {
public:
    TFvund7();
    void FormCreate() {}
    void FormShow() {}
};
