// The printer test panel of the main window.
#include "desktop/forms/fvund1.h"
#include "platform/files/text_file.h"
#include "platform/system/port_device.h"

void TFvund1::pan8DblClick() {
    if (PANPRN->Visible()) {
        PANPRN->Hide();
        EDUR->SetFocus();
        return;
    }
    PANPRN->Show();
    ECOM->SetText("COM1");
}

void TFvund1::BUT_PRINTClick() {
    static const char* const lines[] = {
        "------------------------", " Kod  Cinsi       Miktar ", "------------------------", " ",
        "123 VISNE Suyu   12 ad  ", "124 ELMA  Suyu    2 ad  ", "126 NANE  Suyu   30 ad  ",
        "122 HOSAF Suyu   21 ad  ", "121 UZUM  Suyu    4 ad  ", "------------------------",
    };
    // The typed name reaches only a printer port through the port mapping, never a file of its choosing.
    sys::PortDevice port;
    if (!port.Open(ECOM->Text()))
        throw files::EInOutError(sys::PortDevice::NormalizeName(ECOM->Text()).empty() ? 3 : 2, ECOM->Text());
    for (const char* line : lines)
        if (!port.Write(std::string(line) + "\r\n")) throw files::EInOutError(29, ECOM->Text());  // Windows' write fault
    port.Close();
}
