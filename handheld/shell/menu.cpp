// The menu: its common preparation, hiding and showing, the route text and the buttons' handlers.
#include <memory>
#include <string>

#include "handheld/reports/fvorka3.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"

namespace {

struct District {
    const char* abbreviation;
    const char* name;
};

// Layout 62's districts, tried in this order on the first characters of the route text.
constexpr District kDistricts[] = {
    {"KAD", "KADIKOY"},  {"KAR", "KARTAL"},   {"USK", "USKUDAR"}, {"UMR", "UMRANIYE"},
    {"ATA", "ATASEHIR"}, {"MAL", "MALTEPE"},  {"PEN", "PENDIK"},  {"TUZ", "TUZLA"},
    {"BEY", "BEYKOZ"},   {"SAN", "SANCAKTEPE"}, {"SL", "SULTANBEYLI"}, {"CK", "CEKMEKOY"},
    {"K", "KADIKOY"},    {"U", "USKUDAR"},    {"M", "MALTEPE"},   {"P", "PENDIK"},
};

// The report form in the mode just set in MODSW; freed when it closes.
void OpenReportForm(ui::Form* parent, const DaySettings& ayar) {
    TFvorka3* f = nullptr;
    NewFvorka3(f, parent, ayar);
    std::unique_ptr<TFvorka3> owned(f);
    f->Form->ShowModal();
}

// The collections form; freed when it closes, before the send file is rewritten.
LastCustomer OpenCollectionsForm(ui::Form* parent, const DaySettings& ayar, const LastCustomer& son) {
    TFvorka4* f = nullptr;
    NewFvorka4(f, parent, ayar, son);
    std::unique_ptr<TFvorka4> owned(f);
    f->Form->ShowModal();
    return f->SON;
}

}  // namespace

void TFvorka1::OpenSalesForm() {
    TFvorka2* f = nullptr;
    NewFvorka2(f, Form, SettingsForForm(), LastCustomerKept());
    // A route text set before the form opened serves this opening only.
    PlotTXT->SetText("");
    std::unique_ptr<TFvorka2> owned(f);
    f->Form->ShowModal();
    KeepLastCustomer(f->SON);
}

void TFvorka1::MarkMenuButton(ui::Button* pressed) {
    MENU_HAZIRLIK();
    pressed->SetFontColor(ui::clRed);
}

void TFvorka1::MENU_HAZIRLIK() {
    for (ui::Button* b : {BUT_SATIS, BUT_TAHSILAT, BUT_TALEP, BUT_YENIMUS, BUT_BAKIYE, BUT_HESAP, BUT_SATLISTE,
                          BUT_TAHLISTE, BUT_ENVANTER})
        b->SetFontColor(ui::clBlack);
    PlotTXT->Hide();
    LLOT->Hide();
    BUT_HESAP->Show();

    const std::string lot = text::UpperCase(text::Trim(PlotTXT->Text()));
    if (lot.size() >= 5 || LayoutNumber() != 62) return;
    for (const District& d : kDistricts) {
        const std::string abbr = d.abbreviation;
        if (text::Copy(lot, 1, static_cast<long long>(abbr.size())) == abbr) {
            PlotTXT->SetText(d.name);
            return;
        }
    }
}

void TFvorka1::MENU_GIZLE() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             BUT_SATIS, BUT_TAHSILAT, BUT_YENIMUS, BUT_BAKIYE, BUT_HESAP, BUT_SATLISTE, BUT_TAHLISTE,
             BUT_ENVANTER, BUT_MCIKIS, BUT_TALEP, Pls, Pfiy, Pfat})
        c->Hide();
}

void TFvorka1::MENU_GOSTER() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             BUT_SATIS, BUT_TAHSILAT, BUT_YENIMUS, BUT_BAKIYE, BUT_HESAP, BUT_SATLISTE, BUT_TAHLISTE,
             BUT_ENVANTER, BUT_MCIKIS, BUT_TALEP, Pls, Pfiy, Pfat})
        c->Show();
}

void TFvorka1::LOT_GIZLE() {
    PlotTXT->Hide();
    LLOT->Hide();
    BUT_HESAP->Show();
    SIP_AC();
}

void TFvorka1::LOT_GOSTER() {
    PlotTXT->Show();
    LLOT->Show();
    BUT_HESAP->Hide();
    SIP_KAPAT();
    PlotTXT->SetFocus();
    PlotTXT->SelectAll();
}

void TFvorka1::BindMenuEvents() {
    BUT_SATIS->OnClick = [this](ui::Control&) {
        MarkMenuButton(BUT_SATIS);
        AYAR.TALEPSW = 0;
        AYAR.MODSW = 0;
        OpenSalesForm();
        SIP_AC();
        GONDER_HAZIRLIK();
    };
    BUT_TALEP->OnClick = [this](ui::Control&) {
        MarkMenuButton(BUT_TALEP);
        AYAR.TALEPSW = 1;
        AYAR.MODSW = 0;
        OpenSalesForm();
        SIP_AC();
        GONDER_HAZIRLIK();
    };
    BUT_TAHSILAT->OnClick = [this](ui::Control&) {
        MarkMenuButton(BUT_TAHSILAT);
        AYAR.MODSW = 52;
        const DaySettings& ayar = SettingsForForm();
        PlotTXT->SetText("");
        KeepLastCustomer(OpenCollectionsForm(Form, ayar, LastCustomerKept()));
        SIP_AC();
        GONDER_HAZIRLIK();
    };
    BUT_YENIMUS->OnClick = [this](ui::Control&) {
        MarkMenuButton(BUT_YENIMUS);
        OpenNewCustomerPanel();
    };
    BUT_BAKIYE->OnClick = [this](ui::Control&) {
        MarkMenuButton(BUT_BAKIYE);
        OpenBalancePanel();
    };
    BUT_HESAP->OnClick = [this](ui::Control&) {
        MarkMenuButton(BUT_HESAP);
        OpenAccountPanel();
    };
    BUT_SATLISTE->OnClick = [this](ui::Control&) {
        MarkMenuButton(BUT_SATLISTE);
        AYAR.MODSW = 0;
        OpenReportForm(Form, SettingsForForm());
        SIP_AC();
    };
    BUT_TAHLISTE->OnClick = [this](ui::Control&) {
        MarkMenuButton(BUT_TAHLISTE);
        SIP_AC();
        AYAR.MODSW = 33;
        OpenReportForm(Form, SettingsForForm());
        SIP_AC();
    };
    BUT_ENVANTER->OnClick = [this](ui::Control&) {
        MarkMenuButton(BUT_ENVANTER);
        SIP_AC();
        AYAR.MODSW = 34;
        OpenReportForm(Form, SettingsForForm());
        SIP_AC();
    };
    BUT_MCIKIS->OnClick = [this](ui::Control&) { AskExit(); };
    BUT_CK_HAYIR->OnClick = [this](ui::Control&) {
        PAN_CIKIS->Hide();
        MENU_GOSTER();
        BUT_MCIKIS->SetFocus();
    };
    BUT_CK_EVET->OnClick = [this](ui::Control&) { ConfirmExit(); };
    LMBILGI->OnClick = [this](ui::Control&) { LOT_GOSTER(); };
    LLOT->OnClick = [this](ui::Control&) { LOT_GIZLE(); };
}

void TFvorka1::AskExit() {
    LOT_GIZLE();
    MENU_GIZLE();
    PAN_CIKIS->Show();
    BUT_CK_EVET->SetFocus();  // the answers have the focus while the question is open
}

void TFvorka1::CloseBoxClick() {
    if (PAN_BASLA->Visible() || PAN_SERVIS->Visible()) {
        Form->Close();  // no day open yet: as the start panel's "ÇIKIŞ"
        return;
    }
    if (PAN_CIKIS->Visible()) return;  // the question is on screen
    if (PAN_MUSTERI->Visible()) LeaveNewCustomerPanel();
    PAN_BAKIYE->Hide();
    PAN_HESAP->Hide();
    PAN_MENU->Show();
    AskExit();
}
