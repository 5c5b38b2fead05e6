// The new-customer panel: a customer the desktop did not send, looked up and stored by the storage room
// (handheld/storage/customer_record.h) from the panel's edits.
#include <optional>
#include <string>

#include "common/sqlite/handheld_schema.h"
#include "handheld/screen/form_builder.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/storage/customer_record.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"

using text::Trim;
using text::W;

void TFvorka1::BuildNewCustomerPanel() {
    handheld_screen::FormBuilder b{*Form};
    ui::Panel& p = *PAN_MUSTERI;
    ui::Edit** edits[] = {&ey1, &ey2, &ey3, &ey4, &ey5, &ey6, &ey7, &ey8, &ey9, &ey10};
    const char* captions[] = {"KOD", "AD", "Adres", "", "İLÇE", "İL", "VerDa", "VerNo", "Tckm", "TEL"};
    const int widths[] = {64, 184, 184, 184, 110, 110, 110, 110, 110, 110};
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i + 1);
        const int top = 4 + i * 26;
        LEY[i] = b.Lbl(p, "LEY" + n, W(captions[i]), 2, top + 3, 38, 18);
        ui::Edit* e = b.Ed(p, "ey" + n, 40, top, widths[i], 22, ui::clDefault);
        // No more characters than its HPLAN column holds: nothing typed here can stop the office's posting.
        e->SetMaxLength(TextWidth("HPLAN", handheld_storage::kAlanKolonlari[i]));
        *edits[i] = e;
    }
    auto button = [&](const std::string& name, const char* caption, int top, int h) {
        return b.Btn(p, name, W(caption), 156, top, 82, h);
    };
    BUT_MGERI = button("BUT_MGERI", "GERİ", 2, 24);
    BUT_MKAYDET = button("BUT_MKAYDET", "Kaydet", 110, 36);
    BUT_MTEMIZLE = button("BUT_MTEMIZLE", "Temizle", 156, 36);
    BUT_MIPTAL = button("BUT_MIPTAL", "İPTAL", 202, 36);

    BUT_MKAYDET->OnClick = [this](ui::Control&) {
        MUSTERI_KAYDET();
        if (MUSTERI_KAYIT != 1) return;
        MUSTERI_TEMIZLE();
        MUSTERI_DURUM = 0;
        ey1->SetFocus();
    };
    BUT_MTEMIZLE->OnClick = [this](ui::Control&) {
        MUSTERI_TEMIZLE();
        MUSTERI_DURUM = 0;
        ey1->SetFocus();
    };
    BUT_MIPTAL->OnClick = [this](ui::Control&) {
        MUSTERI_TEMIZLE();
        ey1->SetFocus();
    };
    BUT_MGERI->OnClick = [this](ui::Control&) { LeaveNewCustomerPanel(); };

    ey2->OnEnter = [this](ui::Control&) {
        ey1->SetText(Trim(ey1->Text()));
        if (ey1->Text().empty()) {
            ey1->SetFocus();
            return;
        }
        if (MUSTERI_DURUM != 0) return;
        MUSTERI_BUL();
        MUSTERI_DURUM = MUSTERI_BULUNDU == 1 ? 3 : 1;
    };

    for (int i = 0; i < 10; ++i) {
        ui::Edit* next = *edits[(i + 1) % 10];
        ui::Edit* prev = *edits[(i + 9) % 10];
        const bool first = i == 0;
        ui::SetKeyDownWithLoneShift(**edits[i], [this, next, prev, first](ui::Control&, int& key, ui::ShiftState) {
            switch (key) {
            case ui::VK_RETURN:
            case ui::VK_DOWN:
            case ui::VK_TAB: next->SetFocus(); break;
            case ui::VK_UP:
            case ui::VK_SHIFT: prev->SetFocus(); break;
            case ui::VK_F5: BUT_MKAYDET->OnClick(*BUT_MKAYDET); break;
            case ui::VK_F9: BUT_MIPTAL->OnClick(*BUT_MIPTAL); break;
            case ui::VK_ESCAPE:
                if (!first) return;
                LeaveNewCustomerPanel();
                break;
            default: return;
            }
            key = 0;
        });
    }
}

void TFvorka1::OpenNewCustomerPanel() {
    PAN_MENU->Hide();
    PAN_MUSTERI->Show();
    MUSTERI_TEMIZLE();
    ey1->SetFocus();
    ey1->SelectAll();
    SIP_AC();
}

void TFvorka1::MUSTERI_TEMIZLE() {
    for (ui::Edit* e : {ey1, ey2, ey3, ey4, ey5, ey6, ey7, ey8, ey9, ey10}) e->SetText("");
}

void TFvorka1::LeaveNewCustomerPanel() {
    SIP_AC();
    PAN_MUSTERI->Hide();
    PAN_MENU->Show();
    BUT_YENIMUS->SetFocus();
    GONDER_HAZIRLIK();
}

// The panel's edits as the storage room's record.
handheld_storage::NewCustomerRecord TFvorka1::NewCustomerOfEdits() const {
    handheld_storage::NewCustomerRecord m;
    const ui::Edit* edits[] = {ey1, ey2, ey3, ey4, ey5, ey6, ey7, ey8, ey9, ey10};
    for (int i = 0; i < 10; ++i) m.alan[i] = edits[i]->Text();
    return m;
}

void TFvorka1::MUSTERI_BUL() {
    MUSTERI_BULUNDU = 0;
    const std::optional<handheld_storage::NewCustomerRecord> found =
        handheld_storage::MUSTERI_BUL(AYAR.epdb, ey1->Text());
    if (!found) return;
    MUSTERI_BULUNDU = 1;
    ui::Edit* edits[] = {ey1, ey2, ey3, ey4, ey5, ey6, ey7, ey8, ey9, ey10};
    for (int i = 0; i < 10; ++i) edits[i]->SetText(found->alan[i]);
}

void TFvorka1::MUSTERI_KAYDET() {
    MUSTERI_KAYIT = 0;
    const handheld_storage::CustomerWriteOutcome out =
        handheld_storage::MUSTERI_KAYDET(AYAR, SalesmanNumber(), NewCustomerOfEdits());
    for (const std::string& message : out.messages) Tell(message);
    if (out.stored) MUSTERI_KAYIT = 1;
}
