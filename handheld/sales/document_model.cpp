// The in-memory document: the record, its form and clearing the line slots.
#include "handheld/screen/screen.h"
#include "handheld/sales/fvorka2.h"

#include "common/sqlite/sqlite_database.h"
#include "common/terminal/payment_kinds.h"
#include "platform/ui/form.h"

namespace {

// The control named name, made on parent when the form has none yet. An edit starts empty: its name
// is no value, and a panel opened before its values are computed shows blanks.
template <class T>
T* Control(ui::Form& form, ui::Control& parent, const std::string& name) {
    if (auto* c = dynamic_cast<T*>(form.FindControl(name))) return c;
    return &form.Add<T>(parent, name);
}

}  // namespace

TFvorka2::TFvorka2() : form_(std::make_unique<ui::Form>("Fvorka2")) {
    handheld_screen::InstallPrintScreen();
    Form = form_.get();
    Form->SetCaption("Fvorka2");
    Form->SetVisible(false);
    PAN_SATIS = &Form->Add<ui::Panel>("PAN_SATIS");
    ef1 = &Form->Add<ui::Edit>(*PAN_SATIS, "ef1");
    ef2 = &Form->Add<ui::Edit>(*PAN_SATIS, "ef2");
    ef2->SetReadOnly(true);
    CB_ODEME = &Form->Add<ui::ComboBox>(*PAN_SATIS, "CB_ODEME");
    CB_ODEME->SetItems(terminal::PaymentLetters());
    CB_ODEME->SetItemIndex(0);
    BUT_TUR = &Form->Add<ui::Button>(*PAN_SATIS, "BUT_TUR");
    BUT_TUR->SetCaption("F");
    AddRoutineControls();
    BuildScreen();  // the sales screen: every other control, places, captions, handlers
}

void TFvorka2::AddRoutineControls() {
    ui::Form& f = *Form;
    auto edit = [&](ui::Control& parent, const char* name) { return Control<ui::Edit>(f, parent, name); };
    PAN_TOPLAM = Control<ui::Panel>(f, *PAN_SATIS, "PAN_TOPLAM");
    PAN_ISKONTO = Control<ui::Panel>(f, *PAN_SATIS, "PAN_ISKONTO");
    PAN_SATIS_ONAY = Control<ui::Panel>(f, *PAN_SATIS, "PAN_SATIS_ONAY");
    PAN_TALEP = Control<ui::Panel>(f, f, "PAN_TALEP");
    PAN_TALEP_ONAY = Control<ui::Panel>(f, *PAN_TALEP, "PAN_TALEP_ONAY");
    PAN_STOK = Control<ui::Panel>(f, f, "PAN_STOK");
    PAN_TAHSILAT = Control<ui::Panel>(f, f, "PAN_TAHSILAT");
    ef3 = edit(*PAN_SATIS, "ef3");
    ef4 = edit(*PAN_SATIS, "ef4");
    Eftut = edit(*PAN_SATIS, "Eftut");
    eu1 = edit(*PAN_SATIS, "eu1");
    eu2 = edit(*PAN_SATIS, "eu2");
    eu3 = edit(*PAN_SATIS, "eu3");
    eu4 = edit(*PAN_SATIS, "eu4");
    euref = edit(*PAN_SATIS, "euref");
    eu5 = edit(*PAN_SATIS, "eu5");
    eu6 = edit(*PAN_SATIS, "eu6");
    eu7 = edit(*PAN_SATIS, "eu7");
    ISK_ISARET = edit(*PAN_SATIS, "ISK_ISARET");
    Eu1K = edit(f, "Eu1K");
    euy1 = edit(*PAN_ISKONTO, "euy1");
    euy2 = edit(*PAN_ISKONTO, "euy2");
    euy3 = edit(*PAN_ISKONTO, "euy3");
    euy4 = edit(*PAN_ISKONTO, "euy4");
    BUT_TOPLM = Control<ui::Button>(f, *PAN_SATIS, "BUT_TOPLM");
    LV_SATIR = Control<ui::ListView>(f, *PAN_SATIS, "LV_SATIR");
    et1 = edit(*PAN_TOPLAM, "et1");
    et2 = edit(*PAN_TOPLAM, "et2");
    etp1 = edit(*PAN_TOPLAM, "etp1");
    etp2 = edit(*PAN_TOPLAM, "etp2");
    etp3 = edit(*PAN_TOPLAM, "etp3");
    etp4 = edit(*PAN_TOPLAM, "etp4");
    etp5 = edit(*PAN_TOPLAM, "etp5");
    EONC = edit(*PAN_TOPLAM, "EONC");
    ETAHT = edit(*PAN_TOPLAM, "ETAHT");
    ESON = edit(*PAN_TOPLAM, "ESON");
    LONAY1 = Control<ui::Label>(f, *PAN_SATIS_ONAY, "LONAY1");
    LONAY2 = Control<ui::Label>(f, *PAN_SATIS_ONAY, "LONAY2");
    LTONAY1 = Control<ui::Label>(f, *PAN_TALEP_ONAY, "LTONAY1");
    LTONAY2 = Control<ui::Label>(f, *PAN_TALEP_ONAY, "LTONAY2");
    ef51 = edit(*PAN_TALEP, "ef51");
    eu51 = edit(*PAN_TALEP, "eu51");
    eu52 = edit(*PAN_TALEP, "eu52");
    eu53 = edit(*PAN_TALEP, "eu53");
    eu55 = edit(*PAN_TALEP, "eu55");
    eu56 = edit(*PAN_TALEP, "eu56");
    eu57 = edit(*PAN_TALEP, "eu57");
    et51 = edit(*PAN_TALEP, "et51");
    et52 = edit(*PAN_TALEP, "et52");
    et53 = edit(*PAN_TALEP, "et53");
    LV_TALEP = Control<ui::ListView>(f, *PAN_TALEP, "LV_TALEP");
    CB_YUZDE = Control<ui::ComboBox>(f, *PAN_STOK, "CB_YUZDE");
    CB_GRUP = Control<ui::ComboBox>(f, *PAN_STOK, "CB_GRUP");
    LV_STOK = Control<ui::ListView>(f, *PAN_STOK, "LV_STOK");
    LV_STOK62 = Control<ui::ListView>(f, *PAN_STOK, "LV_STOK62");
}

TFvorka2::~TFvorka2() = default;

