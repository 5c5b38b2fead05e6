// The import window's side of a run (" İŞLEM"): its controls read into the import's choices, the run's
// progress and messages on the window, and the batch it loaded shown.
#include "desktop/forms/fvund3.h"
#include "desktop/forms/import_screen.h"
#include "desktop/forms/window_parts.h"
#include "platform/text/text.h"
#include "platform/ui/message.h"

using text::W;


desktop::ImportChoices TFvund3::Choices() const {
    desktop::ImportChoices c;
    c.ANA = MainState();
    c.places = PLACES;
    c.DIREKT = DIREKT;
    c.PLASIYER_SIRASI = CPLAS->ItemIndex() + 1;
    c.PLASIYER_NO = std::to_string(c.PLASIYER_SIRASI);
    c.KAYNAK_SECIM = KAYNAK_SECIM;
    c.ILK_DOSYA = ILK_DOSYA;
    c.IKINCI_DOSYA = IKINCI_DOSYA;
    c.YEDEK_ADI = Mdad->Text();
    c.KOPYA = RCK1->Checked();
    c.TRANSFER = RCK2->Checked();
    c.YENI_MUSTERI = RCK3->Checked();
    c.TALEP = RCK4->Checked();
    c.ISLEM_TARIHI = Me1->Text();
    c.TALEP_TARIHI = Me1T->Text();
    c.TARIH_KAYNAGI = Ctar->ItemIndex();
    c.CARI = CCAR->ItemIndex();
    c.STOK = CSTK->ItemIndex();
    c.LOT = text::Trim(Clot->Text());
    // The depot the chosen entry shows; "xx - Karma" posts to 0.
    const int entry = Cdep->ItemIndex();
    c.DEPO_SECILI = entry > 0;
    c.SECILI_DEPO = entry > 0 && entry <= static_cast<int>(FIRMA.DEPO_TABLOSU.size())
                        ? static_cast<int>(FIRMA.DEPO_TABLOSU[entry - 1].FDPNO)
                        : 0;
    c.ALSAT = ALSAT;
    c.VADE_SW = VADE_SW;
    c.KONTROL_SW = KONTROL_SW;
    c.MSW_SW = MSW_SW;
    c.IADE_DEPO = IADE_DEPO;
    c.copyTool = {StartTool, COPY_TOOL_DIR, COPY_LIMIT};
    return c;
}

void TFvund3::BUT_ISLEMClick() {
    if (running_) return;
    window_parts::RunGuard guard(running_);
    LISTE.LISTE_SW = 0;

    if (CaDep->ItemIndex() == 1) {
        // No salesman chosen: the first one.
        const bool none = text::Trim(text::Copy(CPLAS->Text(), 1, 2)).empty();
        if (none && CPLAS->ItemCount() > 0) CPLAS->SetItemIndex(0);
        window_parts::ChooseSalesmansDepot(*Cdep, none ? "1" : CPLAS->Text());
    }
    Clot->SetText(text::Trim(Clot->Text()));
    if (Clot->Text().empty()) Clot->SetText(std::to_string(CPLAS->ItemIndex() + 1));
    Lbgr->SetText("");
    Lbck->SetText("");
    Mdad->SetText(text::Trim(Mdad->Text()));
    SECIM = {};

    const desktop::ImportChoices c = Choices();
    Screen screen(*this);
    SAYFA_SW = 0;
    if (!desktop::ImportRun(Mcn1(), c, FIRMA, batch, YEDEK, screen).ISLEM()) return;
    ShowBatch();
    if (batch.Listed()) OpenReview();
}

void TFvund3::ShowBatch() {
    const text::FormatSettings fs = text::DesktopSettings();
    if (batch.BOS_CIKIS != 0) Lbck->SetText(W("Boş.çık = ") + text::FloatToStr(batch.BOS_CIKIS, fs));
    if (batch.BOS_GIRIS != 0) Lbgr->SetText(W("Boş.gir = ") + text::FloatToStr(batch.BOS_GIRIS, fs));
    for (ui::Button* b : {BUT_HAZ1, BUT_HAZ2, BUT_HAZ3, BUT_HAZ4}) b->Hide();
    for (ui::Edit* e : EtahKinds) e->SetText("");
    for (ui::Edit* e : {Emustop, EtahTop, Etahver, EtahPes}) e->SetText("");
    for (ui::CheckBox* b : {RAKTAR1, RAKTAR2, RAKTAR3, RAKTAR4}) b->SetChecked(false);
    for (ui::Label* l : {Mstop, MsPes, MsVer, MstopT}) l->SetText("");
    auto count = [&](int n) { return text::FormatFloat("####0", n, fs); };
    auto money = [&](double v) { return v != 0 ? text::FormatFloat("###,##0.00", v, fs) : std::string(); };
    if (batch.MUSTERI_SAYISI > 0) {
        Emustop->SetText(std::to_string(batch.MUSTERI_SAYISI));
        BUT_HAZ4->Show();
        RAKTAR4->SetChecked(true);
    }
    if (batch.FATURA_SAYISI + batch.IADE_SAYISI > 0) {
        RAKTAR1->SetChecked(true);
        BUT_HAZ1->Show();
        Ettp->SetText(money(batch.FATURA_NET_TOPLAM));
        Mstop->SetText("Toplam .:  " + count(batch.FATURA_SAYISI));
        MsPes->SetText(W("Peşin .....:  ") + count(batch.PESIN_SAYISI));
        MsVer->SetText("Veresiye :  " + count(batch.VERESIYE_SAYISI));
    }
    if (batch.TAHSILAT_SAYISI > 0) {
        RAKTAR2->SetChecked(true);
        BUT_HAZ2->Show();
        auto show = [&](ui::Edit* e, int n, double sum) {
            if (n > 0) e->SetText(" (" + std::to_string(n) + ")  " + text::FormatFloat("###,##0.00", sum, fs));
        };
        for (std::size_t i = 0; i < EtahKinds.size(); ++i) show(EtahKinds[i], batch.TAH_ADET[i], batch.TAH_TUTAR[i]);
        show(EtahTop, batch.TAH_ADET_TOP, batch.TAH_TUTAR_TOP);
        show(Etahver, batch.TAH_ADET_V, batch.TAH_TUTAR_V);
        show(EtahPes, batch.TAH_ADET_P, batch.TAH_TUTAR_P);
    }
    if (batch.TALEP_SAYISI > 0) {
        RAKTAR3->SetChecked(true);
        BUT_HAZ3->Show();
        EMIK1->SetText(money(batch.TALEP_MIKTAR_TOPLAM));
        EMIK2->SetText(money(batch.TALEP_MEVCUT_TOPLAM));
        EMIK3->SetText(money(batch.TALEP_MIKTAR_TOPLAM + batch.TALEP_MEVCUT_TOPLAM));
        MstopT->SetText("Toplam .:  " + count(batch.TALEP_SAYISI));
    }
}
