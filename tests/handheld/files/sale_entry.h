#pragma once
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/testing/driver.h"

namespace files_test {

// On the sales form's customer list as the salesman works it: the first customer, a new document and
// one line of the item and quantity, committed with F5; the document itself is not yet completed.
inline void EnterSale(ui::testing::Driver& d, ui::Form& form, const std::string& item, const std::string& qty) {
    d.ClickRow(form.Find<ui::ListView>("LV_MUSTERI"), 0);
    d.Click(form.Find<ui::Button>("BUT_YENI"));
    d.Type(form.Find<ui::Edit>("eu1"), item);
    d.PressKey(ui::VK_RETURN);
    d.Retype(form.Find<ui::Edit>("eu5"), qty);
    d.PressKey(ui::VK_F5);
}

}  // namespace files_test
