// The sales-document screen: its buttons bound, showing it, the soft input panel, the panel switches, the
// print and leave buttons and the screen-layout files. The panels are made in sales_panels.cpp.
#include <cstdint>
#include <string>

#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/screen/screen.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

using text::Trim;

void NewFvorka2(TFvorka2*& var, ui::Form* parent, const DaySettings& ayar, const LastCustomer& son) {
    (void)parent;
    var = new TFvorka2();
    var->BELGE.AYAR = ayar;
    var->SON = son;
}

void TFvorka2::BindScreen() {
    BUT_YAZ->OnClick = [this](ui::Control&) { YAZClick(); };
    BUT_TOPLM->OnClick = [this](ui::Control&) { TOPLAMClick(); };
    BUT_GERI->OnClick = [this](ui::Control&) { GERIClick(); };
    BUT_SYENI->OnClick = [this](ui::Control&) {
        BELGE.SATIR_DURUM = 0;
        SATIR_TEMIZLE();
        eu1->SetFocus();
    };
    BUT_IPTAL->OnClick = [this](ui::Control&) { IPTALClick(); };
    BUT_KAYIT->OnClick = [this](ui::Control&) { KAYITClick(); };
    BUT_ONAY_EVET->OnClick = [this](ui::Control&) {
        const bool close = closeAfterLeaving && TAHMOD == 13;
        closeAfterLeaving = false;
        SATIS_EVETClick();
        if (close && !PAN_SATIS->Visible()) Form->Close();
    };
    BUT_ONAY_HAYIR->OnClick = [this](ui::Control&) {
        closeAfterLeaving = false;
        ONAY_KAPAT();
        eu1->SetFocus();
    };
    BUT_DUZ_EVET->OnClick = [this](ui::Control&) {
        BELGE_YAZ();
        ONAY_KAPAT();
        eu1->SetFocus();
    };
    BUT_DUZ_HAYIR->OnClick = [this](ui::Control&) {
        ONAY_KAPAT();
        eu1->SetFocus();
    };
    BUT_TIPTAL->OnClick = [this](ui::Control&) { TALEP_IPTALClick(); };
    BUT_TYAZ->OnClick = [](ui::Control&) { ui::ShowInformation("DEVRE DISI . . ."); };
    BUT_TGERI->OnClick = [this](ui::Control&) { TALEP_GERIClick(); };
    BUT_TKAYIT->OnClick = [this](ui::Control&) { TALEP_KAYITClick(); };
    BUT_TONAY_EVET->OnClick = [this](ui::Control&) { TALEP_EVETClick(); };
    BUT_TONAY_HAYIR->OnClick = [this](ui::Control&) {
        closeAfterLeaving = false;
        ONAY_KAPAT();
        eu51->SetFocus();
    };
    Form->OnCloseBox = [this](ui::Form&) { CloseBoxClick(); };
    BUT_BF_EVET->OnClick = [this](ui::Control&) { BILGIFIS_EVETClick(); };
    BUT_BF_HAYIR->OnClick = [this](ui::Control&) {
        PAN_BILGIFIS->Hide();
        PAN_SATIS->Show();
        eu1->SetFocus();
    };
    // "Tah" and the collection panel's controls are the collection entry's (BuildCollectionsPanel).
    e1->OnEnter = [this](ui::Control&) { SIP_KAPAT(); };
    e1->OnExit = [this](ui::Control&) { SIP_AC(); };
    e88->OnEnter = [this](ui::Control&) { SIP_KAPAT(); };
    e88->OnExit = [this](ui::Control&) { SIP_AC(); };
}

void TFvorka2::FormShow() {
    // The screen's and the document's counters start from nothing.
    MFZMOD = 1;
    TEY2_GENISLIK = 184;
    OLAY_SW = 0;
    BELGE.TUSSAYI = 0;
    HARFSW = 0;
    STOK_TAM = 0;
    MUSTAM = 0;
    MUSGOSTER = 0;
    BELGE.SATIR_DURUM = 0;
    BELGE.DIZI_TEMIZLE();
    BELGE.SATIRNO = 0;
    TUS_EKLE = 0;
    MUS_BULUNDU = 0;
    BELGE.DETAYKOD2.clear();
    BELGE.YUZDE_TXT.clear();

    // The line number label and the hidden price-list reference of the line in hand.
    LNO->SetCaption("No");
    euref->Hide();

    // Panels in their places, hidden.
    struct Place {
        ui::Panel* p;
        int x, y;
    };
    for (const Place& pl : {Place{PAN_MUSTERI, 0, 0}, Place{PAN_MUSDETAY1, 0, 51}, Place{PAN_SATIS, 0, 0},
                            Place{PAN_ISKONTO, 168, 89}, Place{PAN_SATIS_ONAY, 0, 0}, Place{PAN_TOPLAM, 0, 64},
                            Place{PAN_MUSDETAY3, 0, 69}, Place{PAN_DUZKAGIT, 0, 0}, Place{PAN_STOK, 0, 0},
                            Place{PAN_TALEP, 0, 0}, Place{PAN_TALEP_ONAY, 0, 0}, Place{PAN_BELGE, 0, 0},
                            Place{PAN_MUSDETAY2, 0, 51}, Place{PAN_BILGIFIS, 0, 0}, Place{PAN_MALFAZLASI, 0, 0},
                            Place{PAN_TAHSILAT, 0, 0}, Place{PAN_MUSDETAY4, 0, 56}}) {
        pl.p->SetPosition(pl.x, pl.y);
        pl.p->Hide();
    }
    PAN_TUS->Hide();
    LV_STOK->SetPosition(0, 23);
    LV_STOK62->SetPosition(0, 23);
    LV_STOK->Show();
    LV_STOK62->Hide();
    CB_GRUP->SetPosition(CB_YUZDE->Left(), CB_YUZDE->Top());
    CB_GRUP->Hide();

    // The screen laid out for the price switches and for the printout layout.
    EKRAN_AYARLA();
    if (BELGE.FISTIP() == 35 || BELGE.FISTIP() == 38) {
        CB_YUZDE->Hide();
        CB_GRUP->Show();
    }
    if (BELGE.FISTIP() == 62) {
        LV_STOK->Hide();
        LV_STOK62->Show();
    }

    // The header edits of the sale and of the request.
    SetDate(BELGE.BTAR());
    ef52->SetText(BELGE.BTAR());
    if (BELGE.TALEPSW() == 1) SetNumber(BELGE.PLASKOD());  // the request's number
    else ef51->SetText(BELGE.PLASKOD());
    ef53->SetText("TALEP iSLEMi");
    ef3->SetText(BELGE.AMKOD + " " + BELGE.AMAD);
    SetPaymentDays("15");
    CB_GRUP->SetText("");

    if (BELGE.TALEPSW() == 1) {
        TALEP_AC();
        eu51->SetFocus();
        return;
    }
    PAN_MUSTERI->SetPosition(0, 0);
    PAN_MUSTERI->Show();
    OLAY_SW = 0;
    e1->SetText("");
    e1tel->SetText("");
    e1bar->SetText("");
    MUSTUS.clear();
    MUSFILTRE = 1;
    MUSGOSTER = 0;
    MUSTERI_LISTELE(e1->Text());
    OLAY_SW = 1;
    LV_MUSTERI->SetFocus();
}

// The main form's: the panel ends hidden (SIP_AC) or shown (SIP_KAPAT).
void TFvorka2::SIP_AC() { handheld_screen::SIP_AC(); }

void TFvorka2::SIP_KAPAT() { handheld_screen::SIP_KAPAT(); }

void TFvorka2::GIRIS_GIZLE() {
    SIP_AC();
    if (BELGE.TALEPSW() == 1) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 BUT_TIPTAL, BUT_TTOPLAM, BUT_TGERI, BUT_TKAYIT, BUT_TSTOK, ef51, ef52, ef53, et51, et52, et53,
                 eu51, eu52, eu53, eu55, eu56, eu57, LTNO, LTTAR, LTMIK, LTMEV, LTTOP, LT55, LT56, LT57, LV_TALEP})
            c->Hide();
        return;
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{BUT_IPTAL, BUT_TOPLM, BUT_GERI, BUT_KAYIT, BUT_SYENI,
                                                              BUT_TAH, BUT_STOK, ef1, ef2, ef3, ef4, Eftut, CB_ODEME,
                                                              LNO})
        c->Hide();
}

void TFvorka2::GIRIS_GOSTER() {
    if (BELGE.TALEPSW() == 1) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 BUT_TIPTAL, BUT_TGERI, BUT_TKAYIT, BUT_TSTOK, ef51, ef52, ef53, et51, et52, et53, eu51, eu52, eu53,
                 eu55, eu56, eu57, LTNO, LTTAR, LTMIK, LTMEV, LTTOP, LT55, LT56, LT57, LV_TALEP})
            c->Show();
        return;
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             BUT_IPTAL, BUT_TOPLM, BUT_GERI, BUT_KAYIT, BUT_SYENI, BUT_TAH, BUT_STOK, ef1, ef2, ef3, ef4, Eftut,
             CB_ODEME, LNO, eu1, eu2, eu3, eu4, eu5, eu6, eu7, ISK_ISARET, LMIK, LFIY, LISK, LTUT, LV_SATIR})
        c->Show();
}

// While the question is open the focus is on its answer: typing reaches nothing under it, and Enter
// answers it.
void TFvorka2::ONAY_AC() {
    GIRIS_GIZLE();
    (BELGE.TALEPSW() == 1 ? PAN_TALEP_ONAY : PAN_SATIS_ONAY)->Show();
    (BELGE.TALEPSW() == 1 ? BUT_TONAY_EVET : BUT_ONAY_EVET)->SetFocus();
}

void TFvorka2::ONAY_KAPAT() {
    PAN_SATIS_ONAY->Hide();
    PAN_TALEP_ONAY->Hide();
    PAN_DUZKAGIT->Hide();
    PAN_TOPLAM->Hide();
    GIRIS_GOSTER();
}

void TFvorka2::TOPLAM_AC() {
    SIP_AC();
    if (BELGE.TALEPSW() == 1) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{eu51, eu52, eu53, eu55, eu56, eu57, LTNO, LTTAR,
                                                                  LTMIK, LTMEV, LTTOP, LT55, LT56, LT57, et51, et52,
                                                                  et53, LV_TALEP})
            c->Hide();
        return;
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{LONCEKI, LSONBAK, EONC, ESON}) c->Show();
    for (ui::Control* c : std::initializer_list<ui::Control*>{eu1, eu2, eu3, eu4, eu5, eu6, eu7, ISK_ISARET, LMIK,
                                                              LFIY, LISK, LTUT, BUT_STOK, LV_SATIR})
        c->Hide();
    PAN_TOPLAM->Show();
    // A return shows no balance.
    if (BELGE.BTUR == 4)
        for (ui::Control* c : std::initializer_list<ui::Control*>{LONCEKI, LSONBAK, EONC, ESON}) c->Hide();
}

void TFvorka2::PANEL_KAPAT() {
    if (BELGE.TALEPSW() == 1) {
        if (PAN_TALEP_ONAY->Visible()) ONAY_KAPAT();
        return;
    }
    if (PAN_SATIS_ONAY->Visible() || PAN_TOPLAM->Visible()) ONAY_KAPAT();
    ISKONTO_KAPAT();
}

void TFvorka2::YAZClick() {
    // What a column would keep wrong is neither printed nor stored: the line in hand stays in its edits.
    if (BELGE.SATIR_DURUM == 1 || BELGE.SATIR_DURUM == 3) {
        SATIR_HESAPLA();
        if (BELGE.SATIR_TAMAM != 0 && LineTooLarge()) return;
    }
    SATIR_EKLE();
    KAMPMOD = 0;
    BELGE_DUZENLE();
    BELGE.SATIR_DURUM = 0;
    BELGE.YAZ_HATA = 0;
    SATIR_TEMIZLE();
    if (DocumentTooLarge()) return;
    BASLIK_HAZIRLA();
    if (BELGE.AEFAT == "1" && BELGE.BTUR == 1) {
        SIP_AC();
        AAE1->SetText(BELGE.AMKOD);
        AAE2->SetText(BELGE.AMAD);
        PAN_SATIS->Hide();
        PAN_BILGIFIS->Show();
        BUT_BF_EVET->SetFocus();
        return;
    }
    BELGE_YAZ();
    // With layout 62 a print that reached the printer also completes and stores the document.
    // The confirmation's "EVET" runs only when "Kayıt" asked it: after a refused completion (a shortage)
    // it would act on whatever an earlier question left in TAHMOD (leave unsaved, or delete a reopened
    // document).
    if (BELGE.FISTIP() == 62 && BELGE.DOSYAYA() == 0 && BELGE.YAZ_HATA == 0) {
        TAHMOD = 0;
        KAYITClick();
        if (TAHMOD == 1) SATIS_EVETClick();
    }
}

void TFvorka2::BILGIFIS_EVETClick() {
    BELGE_YAZ();
    PAN_BILGIFIS->Hide();
    PAN_SATIS->Show();
    eu1->SetFocus();
}

void TFvorka2::TOPLAMClick() {
    if (PAN_TOPLAM->Visible()) {
        PANEL_KAPAT();
        return;
    }
    KAMPMOD = 0;
    BELGE_DUZENLE();
    TOPLAM_AC();
}

namespace {

// The leave question ("KAYDETMEDEN " / "CIKILACAK ?"), whose "EVET" leaves the document unsaved.
void ShowLeaveQuestion(TFvorka2& f, ui::Label* first, ui::Label* second) {
    first->SetFontColor(ui::clRed);
    second->SetFontColor(ui::clRed);
    first->SetCaption("KAYDETMEDEN ");
    second->SetCaption("CIKILACAK ?");
    f.TAHMOD = 13;
    f.ONAY_AC();
}

// The leave question of a "GERİ": asked unless a new line is still being typed, which is only dropped.
// True when the question is on screen.
bool AskLeave(TFvorka2& f, ui::Label* first, ui::Label* second) {
    f.closeAfterLeaving = false;
    if (f.BELGE.SATIR_DURUM == 1 || f.BELGE.SATIR_DURUM == 3) {
        f.SATIR_HESAPLA();
        if (f.BELGE.SATIR_TAMAM == 0) f.BELGE.SATIR_DURUM = 0;
    }
    if (f.BELGE.SATIR_DURUM != 1) {
        ShowLeaveQuestion(f, first, second);
        return true;
    }
    f.BELGE.SATIR_DURUM = 0;
    f.SATIR_TEMIZLE();
    return false;
}

}  // namespace

void TFvorka2::CloseDetailOverLines(bool refocus) {
    detailJustOpened = false;
    PAN_MUSDETAY3->Hide();
    SATIR_GOSTER();
    LV_SATIR->Show();
    ui::Edit* to = lineField ? lineField : (BELGE.TALEPSW() == 1 ? eu51 : eu1);
    if (!refocus || !to->CanFocus()) return;
    const int start = to->SelStart(), length = to->SelLength();
    const bool atStart = to->CaretAtStart();
    to->SetFocus();
    to->SetSelection(start, length, atStart);
}

void TFvorka2::GERIClick() {
    if (PAN_MUSDETAY3->Visible()) {
        CloseDetailOverLines();
        return;
    }
    ui::Edit* target = eu1;
    if (PAN_TOPLAM->Visible()) {
        PANEL_KAPAT();
    } else if (PAN_ISKONTO->Visible()) {
        ISKONTO_KAPAT();
        target = eu7;
    } else if (AskLeave(*this, LONAY1, LONAY2)) {
        return;
    }
    target->SetFocus();
    target->SelectAll();
}

void TFvorka2::TALEP_GERIClick() {
    if (AskLeave(*this, LTONAY1, LTONAY2)) return;
    eu51->SetFocus();
    eu51->SelectAll();
}

// The salesman closing the window means to leave: the panels over the document close and the leave
// question comes at once, a half-typed line included (it goes with the document on "EVET", and stays on
// "HAYIR"). The collection panel answers the close as its own "GERİ" does.
void TFvorka2::CloseBoxClick() {
    if (PAN_TAHSILAT->Visible()) {
        LeaveCollectionEntry();
        return;
    }
    if (PAN_STOK->Visible()) STOK_LISTESI_KAPAT();
    if (PAN_BILGIFIS->Visible()) {
        PAN_BILGIFIS->Hide();
        PAN_SATIS->Show();
    }
    const bool request = BELGE.TALEPSW() == 1;
    if (!(request ? PAN_TALEP : PAN_SATIS)->Visible()) {
        Form->Close();  // no document in hand: the customer or document list
        return;
    }
    if (!request) {
        if (PAN_MUSDETAY3->Visible()) CloseDetailOverLines(false);
        PANEL_KAPAT();
    }
    ShowLeaveQuestion(*this, request ? LTONAY1 : LONAY1, request ? LTONAY2 : LONAY2);
    closeAfterLeaving = true;
}

void TFvorka2::EKRAN_AYARLA() {
    BUT_STOK->SetPosition(3, 66);
    eu1->SetPosition(26, eu2->Top());
    EKRAN_TIP = 1;
    if (files::FileExists("\\Vorka\\b2.txt")) {
        BUT_STOK->SetPosition(51, 66);
        eu1->SetPosition(2, eu2->Top());
        EKRAN_TIP = 2;
    }
}

void TFvorka2::EKRAN_DEGISTIR() {
    EKRAN_TIP = EKRAN_TIP + 1;
    if (EKRAN_TIP > 2) EKRAN_TIP = 1;
    files::DeleteFile("\\Vorka\\b1.txt");
    files::DeleteFile("\\Vorka\\b2.txt");
    try {
        files::WriteLines("\\Vorka\\b" + std::to_string(EKRAN_TIP) + ".txt", {"1234"});
    } catch (const std::exception&) {
        // No message of its own: the layout then follows whatever files exist.
    }
    EKRAN_AYARLA();
}
