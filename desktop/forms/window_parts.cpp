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

namespace {
constexpr const char* kRp2 = "Rp2.txt";
}  // namespace

RunGuard::RunGuard(bool& flag, std::vector<ui::Control*> controls) : flag_(flag), controls_(std::move(controls)) {
    flag_ = true;
    for (ui::Control* c : controls_) c->SetEnabled(false);
}

RunGuard::~RunGuard() {
    for (ui::Control* c : controls_) c->SetEnabled(true);
    flag_ = false;
}

int SettingNumber(const std::string& line, int def, int lo, int hi) {
    int v = 0;
    if (!text::TryStrToInt(text::Trim(line), v) || v < lo || v > hi) return def;
    return v;
}

Rp2 ReadRp2() {
    const Rp2 defaults;
    if (!files::FileExists(kRp2)) {
        WriteRp2(defaults);
        if (!files::FileExists(kRp2)) return defaults;  // not written (said): no choice of the person's to keep
    }
    std::vector<std::string> lines;
    try {
        lines = files::ReadLines(kRp2);
    } catch (const files::EInOutError& e) {
        // Raised, it would leave the window opened halfway, to export or post by choices no one made.
        ui::ShowMessage(text::W("OKUNAMADI  >>  ") + kRp2 + "\r\n" + e.what());
        Rp2 unread;
        unread.read = false;
        return unread;
    }
    auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    Rp2 v;
    v.cadep = SettingNumber(line(0), defaults.cadep, 0, 2);
    v.caeksi = SettingNumber(line(1), defaults.caeksi, 0, 1);
    v.ctip = SettingNumber(line(2), defaults.ctip, 0, 2);
    v.direkt = SettingNumber(line(3), defaults.direkt, 0, 1);
    return v;
}

void WriteRp2(const Rp2& v) {
    WriteOrSay(kRp2, [&] {
        files::WriteLines(kRp2, {std::to_string(v.cadep), std::to_string(v.caeksi), std::to_string(v.ctip),
                                 std::to_string(v.direkt)});
    });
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
