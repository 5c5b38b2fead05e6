#include "desktop/forms/window_parts.h"

#include <stdexcept>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "platform/ui/builder.h"
#include "platform/ui/message.h"

namespace window_parts {

desktop::MainWindowState ReadMainWindow() {
    desktop::MainWindowState a;
    if (!Fvund1) return a;
    a.AKTIF_DB = Fvund1->AKTIF_DB;
    a.AKTIF_SERVER = Fvund1->AKTIF_SERVER;
    a.AKTIF_USER = Fvund1->AKTIF_USER;
    a.AKTIF_PASSWORD = Fvund1->AKTIF_PASSWORD;
    a.BAS_DIZIN = Fvund1->BAS_DIZIN;
    a.CIHAZ_OS = Fvund1->CIHAZ_OS;
    a.AKTIF_BIRIM = Fvund1->AKTIF_BIRIM;
    a.LFIR = Fvund1->LFIR->Caption();
    a.ECB2 = Fvund1->ECB2->Text();
    a.EYER2 = Fvund1->EYER2->Text();
    a.Ebr2 = Fvund1->Ebr2->Text();
    a.Ebr3 = Fvund1->Ebr3->Text();
    return a;
}

mysql::Connection& DataModuleConnection() {
    if (!DM) throw std::logic_error("the data module is not created");
    return DM->Mcn1;
}

AlSatGroup AlSat(ui::Form& form, ui::Control& parent, int left, int top, int height, int buttonTop, int buttonHeight,
                 int& alsat) {
    AlSatGroup g;
    ui::Builder b(form);
    g.group = b.Make<ui::GroupBox>(parent, "GALSAT", left, top, 250, height);
    auto button = [&](const char* name, const char* captionUtf8, int x, int value) {
        ui::RadioButton* r = b.Radio(*g.group, name, text::W(captionUtf8), x, buttonTop, 70, buttonHeight);
        r->OnClick = [&alsat, value](ui::Control&) { alsat = value; };
        return r;
    };
    g.sale = button("RALSAT1", "SATIŞ", 8, 1);
    g.purchase = button("RALSAT2", "ALIŞ", 88, 2);
    g.request = button("RALSAT3", "TALEP", 168, 3);
    return g;
}

RunGuard::RunGuard(bool& flag, std::vector<ui::Control*> controls) : flag_(flag), controls_(std::move(controls)) {
    flag_ = true;
    for (ui::Control* c : controls_) c->SetEnabled(false);
}

RunGuard::~RunGuard() {
    for (ui::Control* c : controls_) c->SetEnabled(true);
    flag_ = false;
}

std::optional<desktop::Rp2> OpenRp2() {
    if (!files::FileExists(desktop::kRp2File)) {
        SaveRp2(desktop::Rp2{});
        // Not written (said): no choice of the person's to keep.
        if (!files::FileExists(desktop::kRp2File)) return desktop::Rp2{};
    }
    try {
        return desktop::ReadRp2(desktop::kRp2File);
    } catch (const files::EInOutError& e) {
        ui::ShowMessage(text::W("OKUNAMADI  >>  ") + desktop::kRp2File + "\r\n" + e.what());
        return std::nullopt;
    }
}

void SaveRp2(const desktop::Rp2& v) {
    WriteOrSay(desktop::kRp2File, [&] { desktop::WriteRp2(desktop::kRp2File, v); });
}

void WriteOrSay(const std::string& file, const std::function<void()>& write) {
    try {
        write();
    } catch (const files::EInOutError& e) {
        // Raised, it would leave the window opened halfway, whose empty choices are then saved over the file.
        ui::ShowMessage(e.DiskFull() ? text::W("DİSK DOLU  >>  ") + file
                                     : text::W("YAZILAMADI  >>  ") + file + "\r\n" + e.what());
    }
}

std::string DepotEntryText(long long number, const std::string& name) {
    return text::Format("%.2d", number) + "- " + name;
}

bool DepotOfEntry(const std::string& entry, long long& number) {
    const std::size_t sep = entry.find("- ", entry.empty() || entry[0] != '-' ? 0 : 1);
    return sep != std::string::npos && sep > 0 && text::TryStrToInt(entry.substr(0, sep), number);
}

int DepotEntry(const ui::ComboBox& Cdep, long long number) {
    for (int i = 1; i < Cdep.ItemCount(); ++i) {
        long long no = 0;
        if (DepotOfEntry(Cdep.Items()[i], no) && no == number) return i;
    }
    return -1;
}

void ChooseSalesmansDepot(ui::ComboBox& Cdep, const std::string& salesmanEntry) {
    const int entry = DepotEntry(Cdep, text::StrToIntDef(text::Trim(text::Copy(salesmanEntry, 1, 2)), 0));
    if (entry > 0) Cdep.SetItemIndex(entry);
}

void LightTitles(ui::Control& bar) {
    for (ui::Control* c : bar.Children()) {
        switch (c->Kind()) {
        case ui::ControlKind::GroupBox: LightTitles(*c); [[fallthrough]];
        case ui::ControlKind::Label:
        case ui::ControlKind::RadioButton:
        case ui::ControlKind::CheckBox: c->SetFontColor(c->Name() == "LFIR" ? ui::clYellow : ui::clWhite); break;
        default: break;
        }
    }
}

void ShowActiveUnit(const desktop::MainWindowState& a, ui::Label& Lbir, ui::ComboBox& Cdep, ui::Edit& Clot) {
    Lbir.SetText("[ Birim ]");
    if (a.AKTIF_BIRIM <= 0) return;
    Lbir.SetText("[  Birim : " + std::to_string(a.AKTIF_BIRIM) + "  ]");
    // The unit's depot is a bare number: the entry showing that number.
    long long depot = 0;
    if (text::TryStrToInt(text::Trim(a.Ebr2), depot)) {
        const int entry = DepotEntry(Cdep, depot);
        if (entry > 0) Cdep.SetItemIndex(entry);
    }
    Clot.SetText(text::Trim(a.Ebr3));
}

}  // namespace window_parts
