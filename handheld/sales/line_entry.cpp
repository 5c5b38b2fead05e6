// Line entry on the sale and request panels: the entry edits and their keys, the discount panel, picking
// a stored line, the number caption, the kind button, the stock list with its keys and the keypad.
#include <memory>
#include <string>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "handheld/lists/stock_rows.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"

using handheld_document::FF;
using handheld_document::SAYI_OKU;
using text::Trim;

namespace {

bool OpensStockList(const std::string& code) {
    const std::string c = Trim(code);
    return c.empty() || c[0] == '#' || c[0] == '*';
}

// F5 completes (or commits the line), F9 cancels, in every entry edit of the panel; so does Escape where
// it steps back to no edit (the amount and discount edits keep it for the step back).
bool FunctionKey(TFvorka2& f, int& key, bool requestPanel, bool escapeCancels = true) {
    if (key == ui::VK_F5) {
        key = 0;
        requestPanel ? f.TALEP_KAYITClick() : f.KAYITClick();
        return true;
    }
    if (key == ui::VK_F9 || (key == ui::VK_ESCAPE && escapeCancels)) {
        key = 0;
        requestPanel ? f.TALEP_IPTALClick() : f.IPTALClick();
        return true;
    }
    return false;
}

void FocusAll(ui::Edit* e) {
    e->SetFocus();
    e->SelectAll();
}

}  // namespace

void TFvorka2::AdvanceLineState() {
    if (BELGE.SATIR_DURUM == 0) BELGE.SATIR_DURUM = 1;
    else if (BELGE.SATIR_DURUM == 33) BELGE.SATIR_DURUM = 3;
}

void TFvorka2::MIK_FIY_YAZ(double quantity) {
    eu5->SetText("");
    if (quantity != 0) {
        if (BELGE.MIKHANE() != 4) {
            std::string s = FF("####0.00", quantity);
            if (s.ends_with(".00")) s = FF("#####", quantity);
            eu5->SetText(s);
        } else {
            std::string s = FF("####0.0000", quantity);
            if (s.ends_with(".0000")) s = FF("#####", quantity);
            eu5->SetText(s);
        }
    }
    eu55->SetText(eu5->Text());
}

void TFvorka2::ISKONTO_ISARETI() {
    for (ui::Edit* e : {ISK_ISARET, euy1, euy2, euy3, euy4}) e->SetText(Trim(e->Text()));
    ISK_ISARET->SetText("");
    for (ui::Edit* e : {euy1, euy2, euy3, euy4})
        if (!e->Text().empty()) ISK_ISARET->SetText("x");
}

void TFvorka2::ISKONTO_AC() {
    eu7->Hide();
    LTUT->Hide();
    LV_SATIR->Hide();
    PAN_ISKONTO->Show();
}

void TFvorka2::ISKONTO_KAPAT() {
    PAN_ISKONTO->Hide();
    ISK_ISARET->Show();
    eu7->Show();
    LTUT->Show();
    LV_SATIR->Show();
}

void TFvorka2::SATIR_GIZLE() {
    SIP_AC();
    for (ui::Control* c : std::initializer_list<ui::Control*>{BUT_STOK, LMIK, LFIY, LTUT, LISK, eu1, eu2, eu3, eu4,
                                                              eu5, eu6, eu7, ISK_ISARET})
        c->Hide();
}

void TFvorka2::SATIR_GOSTER() {
    SIP_KAPAT();
    for (ui::Control* c : std::initializer_list<ui::Control*>{BUT_STOK, LMIK, LFIY, LTUT, LISK, eu1, eu2, eu3, eu4,
                                                              eu5, eu6, eu7, ISK_ISARET})
        c->Show();
}

void TFvorka2::NO_BASLIGI() {
    ui::Label* label = BELGE.TALEPSW() == 1 ? LTNO : LNO;
    if (BELGE.DOSYAYA() == 1) label->SetCaption("Tx");
    else label->SetCaption(BELGE.AEFAT == "1" ? "Eft" : "No");
}

void TFvorka2::TURClick() {
    BELGE.BTUR = BELGE.BTUR + 1;
    if (BELGE.BTUR > 4) BELGE.BTUR = 1;
    ShowKind();
    if (BELGE.BTUR == 2) NO_SAKLA = Trim(BELGE.Number());
    if (BELGE.BTUR == 1) SetNumber(NO_SAKLA);
    else SetNumber(BELGE.AYAR.IRSNO);
    // The balance after the document follows its kind (computed totals exist once it has a line).
    if (BELGE.TALEPSW() == 0 && BELGE.SATSAY() > 0) TOPLAM_GOSTER();
}

namespace {

// The stock list over the sale or the request panel; the request side keeps e33M and TUS_EKLE.
void OpenStockList(TFvorka2& f, ui::Panel* from, bool sale) {
    f.FIYAT_SAKLA = f.eu6->Text();
    f.eu6->SetText("");
    if (sale) f.e33M->SetText("");
    from->Hide();
    f.PAN_STOK->Show();
    f.OLAY_SW = 0;
    f.BELGE.TUSSAYI = 0;
    f.HARFSW = 0;
    if (sale) f.TUS_EKLE = 0;
    f.e33->SetText("");
    f.CB_YUZDE->SetText("");
    f.STOK_LISTELE(f.e33->Text());
    f.OLAY_SW = 1;
    (f.BELGE.FISTIP() == 62 ? f.LV_STOK62 : f.LV_STOK)->SetFocus();
}

}  // namespace

void TFvorka2::STOK_LISTESI_AC() { OpenStockList(*this, PAN_SATIS, true); }

void TFvorka2::TALEP_STOK_LISTESI_AC() { OpenStockList(*this, PAN_TALEP, false); }

void TFvorka2::STOK_LISTESI_KAPAT() {
    eu6->SetText(FIYAT_SAKLA);
    PAN_STOK->Hide();
    PAN_TUS->Hide();
    (BELGE.TALEPSW() == 1 ? PAN_TALEP : PAN_SATIS)->Show();
    FocusAll(BELGE.TALEPSW() == 1 ? eu51 : eu1);
}

void TFvorka2::STOK_GOSTER() {
    e33M->SetText("0");
    if (STOK_SATIR < 0 || STOK_SATIR >= LV_STOK->ItemCount()) return;
    // The stock now, as the stock list and the request's "MEV" show it.
    const double now = handheld_lists::StockNow(LookupDb(), LV_STOK->Cell(STOK_SATIR, 0));
    if (now != 0) e33M->SetText(FF("#####0.00", now));
}

void TFvorka2::LISTEDEN_EKLE() {
    BELGE.YUZDE_TXT = Trim(CB_YUZDE->Text());
    // An empty list (or no row) gives nothing to take.
    if (STOK_SATIR < 0 || STOK_SATIR >= LV_STOK->ItemCount()) return;
    eu1->SetText(LV_STOK->Cell(STOK_SATIR, 0));
    eu2->SetText(LV_STOK->Cell(STOK_SATIR, 1));
    eu3->SetText(LV_STOK->Cell(STOK_SATIR, 2));
    eu4->SetText(LV_STOK->Cell(STOK_SATIR, 3));
    euref->SetText(LV_STOK->Cell(STOK_SATIR, 4));
    eu51->SetText(eu1->Text());
    eu52->SetText(eu2->Text());
    eu53->SetText(eu3->Text());
    URUN_GETIR();

    if (BELGE.TALEPSW() == 1) {
        SIP_AC();
        PAN_TUS->Hide();
        PAN_STOK->Hide();
        PAN_TALEP->Show();
        if (BELGE.TUSSAYI == 0) {
            eu51->SetFocus();
        } else {
            MIK_FIY_YAZ(BELGE.TUSSAYI);
            eu57->SetFocus();
        }
        return;
    }
    bool refused = false;
    if (BELGE.TUSSAYI != 0) {
        TUS_EKLE = 1;
        MIK_FIY_YAZ(BELGE.TUSSAYI);
        eu7->SetFocus();
        // eu7 lies on the hidden sale panel and takes no focus here, so its enter event cannot mark the
        // line as being entered; without that "Kayıt" would complete the document instead of adding it.
        AdvanceLineState();
        KAYITClick();
        if (TUS_EKLE == 1) {
            BELGE.TUSSAYI = 0;
            TUS_EKLE = 0;
            (BELGE.FISTIP() == 62 ? LV_STOK62 : LV_STOK)->SetFocus();
            return;
        }
        refused = true;
    }
    BELGE.TUSSAYI = 0;
    SIP_AC();
    PAN_TUS->Hide();
    PAN_STOK->Hide();
    PAN_SATIS->Show();
    (refused ? eu7 : eu5)->SetFocus();
}

namespace {

void ComputeAndClose(TFvorka2& f) {
    f.SATIR_HESAPLA();
    f.PANEL_KAPAT();
}

bool EmptyRow(const TFvorka2& f) { return f.eu1->Text().empty() && f.eu2->Text().empty(); }
bool EmptyRequestRow(const TFvorka2& f) { return f.eu51->Text().empty() && f.eu52->Text().empty(); }

// A code scanned into the quantity clears the numbers of the line.
bool ScannedIntoQuantity(TFvorka2& f) {
    if (Trim(f.eu5->Text()).size() < 10) return false;
    for (ui::Edit* e : {f.eu5, f.eu6, f.eu7, f.euy1, f.euy2, f.euy3, f.euy4}) e->SetText("");
    f.eu1->SetFocus();
    return true;
}

}  // namespace

void TFvorka2::BindLineEntry() {
    BindSaleEdits();
    BindRequestEdits();
    BindEntryKeys();
    BindLinePicking();
    BindStockList();
}

// Entering the edits of the sale panel: the line in hand is computed and the panels over it close.
void TFvorka2::BindSaleEdits() {
    eu1->OnEnter = [this](ui::Control&) {
        ComputeAndClose(*this);
        SIP_KAPAT();
        BUT_SYENI->Hide();
        AdvanceLineState();
    };
    eu2->OnEnter = [this](ui::Control&) {
        ComputeAndClose(*this);
        SIP_KAPAT();
        BUT_SYENI->Hide();
        AdvanceLineState();
        eu3->SetFocus();
    };
    eu3->OnEnter = [this](ui::Control&) {
        ComputeAndClose(*this);
        SIP_KAPAT();
        BUT_SYENI->Hide();
        eu1->SetText(Trim(eu1->Text()));
        const std::string code = eu1->Text();
        if (EmptyRow(*this)) {
            eu1->SetFocus();
        } else if (code == "." || code == ".." || code == "," || code == ",,") {
            EKRAN_DEGISTIR();
            eu1->SetText("");
            eu1->SetFocus();
        } else {
            AdvanceLineState();
            BELGE.YUZDE_TXT.clear();
            URUN_GETIR();
            if (BELGE.BARKODSW == 1) eu7->SetFocus();
        }
    };
    for (ui::Edit* e : {eu4, eu5})
        e->OnEnter = [this](ui::Control&) {
            ComputeAndClose(*this);
            SIP_KAPAT();
            BUT_SYENI->Hide();
            if (EmptyRow(*this)) eu1->SetFocus();
            else AdvanceLineState();
        };
    eu6->OnEnter = [this](ui::Control&) {
        ISKONTO_ISARETI();
        ISKONTO_KAPAT();
        ComputeAndClose(*this);
        BUT_SYENI->Hide();
        if (BELGE.AYAR.KSBF != "0") {
            eu7->SetFocus();
            return;
        }
        SIP_KAPAT();
        if (EmptyRow(*this)) eu1->SetFocus();
        else if (!ScannedIntoQuantity(*this)) AdvanceLineState();
    };
    eu7->OnEnter = [this](ui::Control&) {
        if (EmptyRow(*this)) {
            eu1->SetFocus();
            return;
        }
        ISKONTO_ISARETI();
        ISKONTO_KAPAT();
        ComputeAndClose(*this);
        SIP_KAPAT();
        BUT_SYENI->Hide();
        if (!ScannedIntoQuantity(*this)) AdvanceLineState();
    };
    ISK_ISARET->OnEnter = [this](ui::Control&) {
        if (EmptyRow(*this)) {
            eu1->SetFocus();
            return;
        }
        ISKONTO_ISARETI();
        SIP_KAPAT();
        SATIR_HESAPLA();
        if (PAN_ISKONTO->Visible()) {
            ISKONTO_KAPAT();
            PANEL_KAPAT();
        } else {
            ISKONTO_AC();
            euy1->SetFocus();
        }
    };
    ISK_ISARET->OnClick = [this](ui::Control&) {
        ISKONTO_AC();
        euy1->SetFocus();
    };
    for (ui::Edit* e : {euy1, euy2, euy3, euy4}) e->OnEnter = [this](ui::Control&) { SIP_KAPAT(); };
}

// Entering the edits of the request panel.
void TFvorka2::BindRequestEdits() {
    eu51->OnEnter = [this](ui::Control&) {
        ComputeAndClose(*this);
        SIP_KAPAT();
        AdvanceLineState();
    };
    eu52->OnEnter = [this](ui::Control&) {
        ComputeAndClose(*this);
        SIP_KAPAT();
        AdvanceLineState();
        eu53->SetFocus();
    };
    eu53->OnEnter = [this](ui::Control&) {
        ComputeAndClose(*this);
        SIP_KAPAT();
        eu51->SetText(Trim(eu51->Text()));
        if (EmptyRequestRow(*this)) {
            eu51->SetFocus();
            return;
        }
        AdvanceLineState();
        BELGE.YUZDE_TXT.clear();
        URUN_GETIR();
        if (BELGE.BARKODSW == 1) eu57->SetFocus();
    };
    eu55->OnEnter = [this](ui::Control&) {
        ComputeAndClose(*this);
        SIP_KAPAT();
        if (EmptyRequestRow(*this)) eu51->SetFocus();
        else AdvanceLineState();
    };
    eu56->OnEnter = [this](ui::Control&) {
        if (EmptyRequestRow(*this)) {
            eu51->SetFocus();
            return;
        }
        BELGE.UKOD = Trim(eu51->Text());
        STOK_MIKTAR_OKU();
        AdvanceLineState();
    };
    eu57->OnEnter = [this](ui::Control&) {
        if (EmptyRequestRow(*this)) {
            eu51->SetFocus();
            return;
        }
        BELGE.UKOD = Trim(eu51->Text());
        STOK_MIKTAR_OKU();
        if (!eu55->Text().empty() || !eu56->Text().empty()) {
            BELGE.UMIK = SAYI_OKU(eu55->Text());
            if (BELGE.UMIK != 0) eu55->SetText(FF("###.##", BELGE.UMIK));
            if (BELGE.USTOK != 0) eu56->SetText(FF("###.##", BELGE.USTOK));
            if (BELGE.UMIK + BELGE.USTOK != 0) eu57->SetText(FF("###.##", BELGE.UMIK + BELGE.USTOK));
        }
        AdvanceLineState();
    };
}

// The keys of the entry edits: moving between them, F5 and F9, the code edits opening the stock list.
void TFvorka2::BindEntryKeys() {
    struct Nav {
        ui::Edit* edit;
        ui::Edit *enter, *down, *up, *shift, *esc;
    };
    auto bind = [this](const Nav& n, bool requestPanel) {
        ui::SetKeyDownWithLoneShift(*n.edit, [this, n, requestPanel](ui::Control&, int& key, ui::ShiftState) {
            if (FunctionKey(*this, key, requestPanel, n.esc == nullptr)) return;
            ui::Edit* to = nullptr;
            switch (key) {
            case ui::VK_RETURN:
                to = n.enter;
                break;
            case ui::VK_DOWN:
            case ui::VK_TAB:
                to = n.down;
                break;
            case ui::VK_UP:
                to = n.up;
                break;
            case ui::VK_SHIFT:
                to = n.shift;
                break;
            case ui::VK_ESCAPE:
                to = n.esc;
                break;
            default:
                return;
            }
            if (!to) return;
            key = 0;
            // eu7 is hidden while the discounts are open; its enter event would close them.
            if (to == eu7) ISKONTO_KAPAT();
            FocusAll(to);
        });
    };
    // Enter on the last edit runs the panel's "Kayıt" / "KAYIT" handler (set below).
    for (const Nav& n : std::initializer_list<Nav>{
             {eu3, eu4, eu4, eu1, eu1, nullptr},
             {eu4, eu5, eu5, eu3, eu3, nullptr},
             {eu5, eu6, eu6, eu4, eu4, nullptr},
             {eu6, eu7, eu7, eu5, eu5, nullptr},
             {eu7, nullptr, eu1, eu6, eu6, eu6},
             {euy1, euy2, euy2, eu7, eu7, eu7},
             {euy2, euy3, euy3, euy1, euy1, euy1},
             {euy3, euy4, euy4, euy2, euy2, euy2},
             {euy4, eu7, eu7, euy3, euy3, euy3}})
        bind(n, false);
    for (const Nav& n : std::initializer_list<Nav>{{eu53, eu55, eu55, eu51, eu51, nullptr},
                                                   {eu55, eu56, eu56, eu53, eu53, nullptr},
                                                   {eu56, eu57, eu57, eu55, eu55, nullptr},
                                                   {eu57, nullptr, eu51, eu56, eu56, eu56}})
        bind(n, true);
    auto withEnter = [](ui::Edit* e, std::function<void()> enter) {
        auto nav = e->OnKeyDown;
        e->OnKeyDown = [nav, enter](ui::Control& c, int& key, ui::ShiftState s) {
            if (key == ui::VK_RETURN) {
                key = 0;
                enter();
                return;
            }
            nav(c, key, s);
        };
    };
    withEnter(eu7, [this] { KAYITClick(); });
    withEnter(eu57, [this] { TALEP_KAYITClick(); });

    // The code edits: Enter or Up open the stock list on an empty code or one that begins with "#" or "*".
    auto codeKeys = [this](ui::Edit* code, ui::Edit* next, ui::Edit* last, bool requestPanel) {
        ui::SetKeyDownWithLoneShift(*code, [=, this](ui::Control&, int& key, ui::ShiftState) {
            const bool list = OpensStockList(code->Text());
            if (FunctionKey(*this, key, requestPanel)) return;
            ui::Edit* to = nullptr;
            switch (key) {
            case ui::VK_F3:
                key = 0;
                requestPanel ? TALEP_STOK_LISTESI_AC() : STOK_LISTESI_AC();
                return;
            case ui::VK_RETURN:
            case ui::VK_UP:
                if (list) {
                    key = 0;
                    requestPanel ? TALEP_STOK_LISTESI_AC() : STOK_LISTESI_AC();
                    return;
                }
                to = key == ui::VK_RETURN ? next : last;
                break;
            case ui::VK_DOWN:
            case ui::VK_TAB:
                to = next;
                break;
            case ui::VK_SHIFT:
                to = last;
                break;
            default:
                return;
            }
            key = 0;
            FocusAll(to);
        });
    };
    codeKeys(eu1, eu3, eu7, false);
    codeKeys(eu51, eu53, eu57, true);

    ui::SetKeyDownWithLoneShift(*ISK_ISARET, [this](ui::Control&, int& key, ui::ShiftState) {
        if (FunctionKey(*this, key, false)) return;
        switch (key) {
        case ui::VK_RETURN:
        case ui::VK_DOWN:
        case ui::VK_TAB:
            key = 0;
            FocusAll(eu7);
            return;
        case ui::VK_UP:
        case ui::VK_SHIFT:
            key = 0;
            FocusAll(BELGE.AYAR.KSBF == "0" ? eu6 : eu5);
            return;
        case ui::VK_SPACE:
            key = 0;
            return;
        default:
            key = 0;
            ISKONTO_ISARETI();
            ISKONTO_AC();
            euy1->SetFocus();
        }
    });
}

// Picking a stored line from the list; the quantity label that negates, the number label that switches
// the print file, the kind button.
void TFvorka2::BindLinePicking() {
    auto pick = [this](ui::ListView* list, ui::Edit* code, ui::Edit* qty, bool click) {
        PANEL_KAPAT();
        if (click) {
            if (Trim(code->Text()).empty()) BELGE.SATIR_DURUM = 0;
            if (BELGE.SATIR_DURUM == 1) {
                qty->SetFocus();
                return;
            }
        }
        // No selected row names no line.
        if (list->ItemIndex() < 0) return;
        BELGE.SATIRNO = list->ItemIndex() + 1;
        BELGE.SATIR_DURUM = 33;
        SATIR_GETIR();
    };
    LV_SATIR->OnClick = [=, this](ui::Control&) { pick(LV_SATIR, eu1, eu5, true); };
    LV_SATIR->OnKeyDown = [=, this](ui::Control&, int&, ui::ShiftState) { pick(LV_SATIR, eu1, eu5, false); };
    LV_TALEP->OnClick = [=, this](ui::Control&) { pick(LV_TALEP, eu51, eu55, true); };
    LV_TALEP->OnKeyDown = [=, this](ui::Control&, int&, ui::ShiftState) { pick(LV_TALEP, eu51, eu55, false); };

    auto negate = [this](ui::Control&) {
        BELGE.MIK_NEGATIF = 1;
        SATIR_HESAPLA();
    };
    LMIK->OnClick = negate;
    LT55->OnClick = negate;
    auto printToFile = [this](ui::Control&) {
        BELGE.AYAR.DOSYAYA = BELGE.AYAR.DOSYAYA + 1;
        if (BELGE.AYAR.DOSYAYA > 1) BELGE.AYAR.DOSYAYA = 0;
        NO_BASLIGI();
    };
    LNO->OnClick = printToFile;
    LTNO->OnClick = printToFile;
    BUT_TUR->OnClick = [this](ui::Control&) { TURClick(); };
}

// The stock list, its keys and the keypad.
void TFvorka2::BindStockList() {
    BUT_STOK->OnClick = [this](ui::Control&) { STOK_LISTESI_AC(); };
    BUT_TSTOK->OnClick = [this](ui::Control&) { TALEP_STOK_LISTESI_AC(); };
    BUT_STOKX->OnClick = [this](ui::Control&) { STOK_LISTESI_KAPAT(); };
    BUT_STOKOK->OnClick = [this](ui::Control&) { LISTEDEN_EKLE(); };
    auto refill = [this](ui::Control&) {
        if (OLAY_SW > 0) STOK_LISTELE(e33->Text());
    };
    e33->OnChange = refill;
    CB_GRUP->OnChange = refill;
    e33->OnEnter = [this](ui::Control&) { SIP_KAPAT(); };
    BUT_STOKTUM->OnClick = [this](ui::Control&) {
        STOK_ARA = STOK_ARA + 1;
        if (STOK_ARA > 2) STOK_ARA = 1;
        BUT_STOKTUM->SetCaption(STOK_ARA == 2 ? "M" : "T");
        STOK_TAM = 0;
        if (OLAY_SW > 0) {
            LV_STOK->Clear();
            LV_STOK62->Clear();
            STOK_LISTELE(e33->Text());
        }
    };
    for (ui::ListView* list : {LV_STOK, LV_STOK62})
        list->OnClick = [this, list](ui::Control&) {
            STOK_SATIR = list->ItemIndex();
            STOK_GOSTER();
        };
    auto keysOf = [this](ui::Control* control, bool isList) {
        control->OnKeyDown = [this, isList](ui::Control&, int& key, ui::ShiftState) {
            ui::ListView* list = BELGE.FISTIP() == 62 ? LV_STOK62 : LV_STOK;
            // The row on screen is the row taken, whatever key moved it there.
            if (list->ItemIndex() >= 0) STOK_SATIR = list->ItemIndex();
            if (key == ui::VK_ESCAPE) {
                key = 0;
                STOK_LISTESI_KAPAT();
                return;
            }
            if (key == ui::VK_UP || key == ui::VK_DOWN) return;
            if (key == ui::VK_RETURN || key == ui::VK_F5) {
                key = 0;
                LISTEDEN_EKLE();
                return;
            }
            if (isList && (key == 188 || key == 189 || key == 190)) {
                key = 0;
                BELGE.TUSSAYI = 0.5;
                LISTEDEN_EKLE();
                return;
            }
            if (key >= '1' && key <= '9') {
                BELGE.TUSSAYI = key - '0';
                key = 0;
                LISTEDEN_EKLE();
                return;
            }
            if (key >= 'A' && key <= 'Z') {
                const std::string letter(1, static_cast<char>(key));
                key = 0;
                HARFSW = 1;
                STOK_LISTELE(letter);
            }
        };
    };
    keysOf(LV_STOK, true);
    keysOf(LV_STOK62, true);
    keysOf(CB_YUZDE, false);


    // The keypad.
    for (int k = 1; k <= 9; ++k)
        BUT_TUS[k]->OnClick = [this, k](ui::Control&) {
            BELGE.TUSSAYI = k;
            LISTEDEN_EKLE();
        };
    BUT_YARIM->OnClick = [this](ui::Control&) {
        BELGE.TUSSAYI = 0.5;
        LISTEDEN_EKLE();
    };
    BUT_10->OnClick = [this](ui::Control&) {
        BELGE.TUSSAYI = 10;
        LISTEDEN_EKLE();
    };
    BUT_TUSX->OnClick = [this](ui::Control&) { PAN_TUS->Hide(); };
}
