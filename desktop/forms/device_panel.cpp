// The target device, its OSX.txt and the device panel of the main window.
#include "desktop/forms/fvund1.h"
#include "desktop/settings/device_settings.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "platform/ui/builder.h"

using text::W;

void TFvund1::BuildDevicePanel() {
    ui::Builder b(*this);
    PanPAR = b.Pan(*this, "PanPAR", 250, 140, 520, 130);
    auto label = [&](const char* name, const std::string& caption, int left, int top) {
        b.Lbl(*PanPAR, name, caption, left, top, 150, 18);
    };
    label("LPAR_CE", "[    WIN - CE   ]", 10, 8);
    label("LPAR_AN", "[    ANDROID   ]", 270, 8);
    label("LPAR_D1", W("DRİVE"), 10, 40);
    label("LPAR_Y1", "YER", 10, 80);
    label("LPAR_D2", W("DRİVE"), 270, 40);
    label("LPAR_Y2", "YER", 270, 80);
    ECB1 = b.Make<ui::ComboBox>(*PanPAR, "ECB1", 70, 36, 100, 24);
    ECB1->SetItems(desktop::DeviceDrives());
    EYER1 = b.Ed(*PanPAR, "EYER1", 70, 76, 170, 24);
    ECB2 = b.Make<ui::ComboBox>(*PanPAR, "ECB2", 330, 36, 100, 24);
    ECB2->SetItems(desktop::DeviceDrives());
    EYER2 = b.Ed(*PanPAR, "EYER2", 330, 76, 170, 24);
    // Enter and F5 in the folder edits run the access check on the text of Eyet.
    EYER1->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { EyetKeyDown(key); };
    EYER2->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) { EyetKeyDown(key); };
}

void TFvund1::OSX_OKU() {
    deviceFileUnread_ = true;
    desktop::EnsureDeviceFile(desktop::kDeviceFile);
    desktop::DeviceSettings s = desktop::ReadDeviceSettings(desktop::kDeviceFile);
    deviceFileUnread_ = false;
    EOS->SetText(s.digit);
    // A margin that is not a whole number counts as 0, so a damaged file does not stop the start.
    int margin = 0;
    if (!desktop::MarginValue(s.margin, margin)) s.margin = "0";
    ESOL->SetText(s.margin);
    YAZICI_SOL = margin;
    ECB1->SetText(s.ceDrive);
    EYER1->SetText(s.ceFolder);
    ECB2->SetText(s.androidDrive);
    EYER2->SetText(s.androidFolder);
    if (s.digit == "1") {
        OSCEK1->SetChecked(true);
        CIHAZ_OS = 1;
        LLos->SetCaption("OS  =   [ WIN-CE ] ");
    } else if (s.digit == "2") {
        OSCEK2->SetChecked(true);
        CIHAZ_OS = 2;
        LLos->SetCaption("OS  =  [ ANDROID ] ");
    }
}

void TFvund1::OSX_YAZ() {
    if (deviceFileUnread_) return;
    desktop::DeviceSettings s;
    s.digit = text::IntToStr(CIHAZ_OS);
    int margin = 0;
    // A margin typed that is not a whole number is stored as 0 rather than blocking every menu button.
    if (!desktop::MarginValue(ESOL->Text(), margin)) ESOL->SetText("0");
    s.margin = text::Trim(ESOL->Text());
    YAZICI_SOL = margin;
    s.ceDrive = text::Trim(ECB1->Text());
    s.ceFolder = text::Trim(EYER1->Text());
    s.androidDrive = text::Trim(ECB2->Text());
    s.androidFolder = text::Trim(EYER2->Text());
    desktop::WriteDeviceSettings(desktop::kDeviceFile, s);
}

void TFvund1::PanPAR_YAZ() {
    if (!PanPAR->Visible()) return;
    EOS->SetText(text::IntToStr(CIHAZ_OS));
    EPAR1->SetText(text::Trim(ECB1->Text()));
    EPAR2->SetText(text::Trim(EYER1->Text()));
    EPAR3->SetText(text::Trim(ECB2->Text()));
    EPAR4->SetText(text::Trim(EYER2->Text()));
}

void TFvund1::BUT_OSClick() {
    if (PanPAR->Visible()) {
        PanPAR_YAZ();
        deviceFileUnread_ = false;  // the person's own settings, saved
        OSX_YAZ();
        PanPAR->Hide();
        ESOL->Hide();
        LSOL->Hide();
        EDUR->SetFocus();
    } else {
        OSX_YAZ();
        OSX_OKU();
        PanPAR->Show();
        ESOL->Show();
        LSOL->Show();
    }
}

void TFvund1::OSCEK1Click() {
    if (PanPAR->Visible()) return;
    EOS->SetText("1");
    CIHAZ_OS = 1;
}

void TFvund1::OSCEK2Click() {
    if (PanPAR->Visible()) return;
    EOS->SetText("2");
    CIHAZ_OS = 2;
}
