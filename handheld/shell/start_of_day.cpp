// The start-up, the start of the day ("O. K."), the confirmation panels and the menu's print options.
#include <exception>
#include <string>

#include "handheld/shell/fvorka1.h"
#include "handheld/shell/har_file.h"
#include "platform/files/file_ops.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"

using text::Trim;
using text::W;

void TFvorka1::FormShow() {
    files::ForceDirectories("\\Vorka");
    files::ForceDirectories("\\Yedek");
    ReadServiceCodes();

    for (ui::Panel* p : {PAN_MUSTERI, PAN_SERVIS, PAN_MENU, PAN_BAKIYE, PAN_HESAP}) {
        p->SetPosition(0, 0);
        p->Hide();
    }
    PAN_CIKIS->SetPosition(12, 28);
    PAN_CIKIS->Hide();
    for (ui::Panel* p : {PAN_YENIGUN, PAN_SERVIS_ONAY}) {
        p->SetPosition(11, 55);
        p->Hide();
    }
    MFATTIP->SetPosition(0, 27);
    MFATTIP->Hide();
    PAN_BASLA->SetPosition(0, 0);
    PAN_BASLA->Show();

    LISTE_HAZIR = 0;
    PLAS_SIRA = 0;

    SON = LastCustomer{};
    Plgun->SetText("");

    const text::DateTime now = sys::Now();
    const int year = now.Year < 2015 ? 2015 : now.Year;
    BASTAR = text::PadLeft(std::to_string(now.Day), 2, '0') + "." + text::PadLeft(std::to_string(now.Month), 2, '0') +
             "." + std::to_string(year);
    etar->SetText(BASTAR);

    AYAR.TALEPSW = 0;
    AYAR.MODSW = 0;
    AYAR.TARIH = Trim(etar->Text());

    ReadSettingsAtStart();

    if (PLAS_SIRA >= 0 && PLAS_SIRA < CPLAS->ItemCount()) CPLAS->SetItemIndex(PLAS_SIRA);
    AYAR.PLASKOD = text::Copy(Trim(CPLAS->Text()), 1, 2);
    etar->SetFocus();
    etar->SelectAll();
    AYAR_HAZIR = 1;
}

bool TFvorka1::StartEntryValid() {
    const std::string tarih = Trim(etar->Text());
    text::DateTime d;
    if (!tarih.empty() && (tarih.size() != 10 || tarih[2] != '.' || tarih[5] != '.' || !text::TryStrToDate(tarih, d))) {
        Tell(W("TARiH  HATALI  ( gg.aa.yyyy )"));
        etar->SetFocus();
        return false;
    }
    if (!Trim(CPLAS->Text()).empty() && SalesmanNumber() < 1) {
        Tell(W("PLASiYER  KODU  HATALI"));
        CPLAS->SetFocus();
        return false;
    }
    return true;
}

void TFvorka1::GUN_BASLAT() {
    PlotTXT->SetText("");
    PlotTXT->SetPosition(12, 125);
    PlotTXT->Hide();
    LLOT->SetPosition(206, 125);
    LLOT->Hide();
    LMBILGI->Show();

    for (const char* f : {"\\Vorka\\R.txt", "\\Vorka\\A.txt", "\\Vorka\\B.txt", "\\Vorka\\C.txt"})
        if (files::FileExists(f)) files::DeleteFile(f);

    if (!StartEntryValid()) return;

    DB_SONUC = 0;
    DB_KONTROL();
    if (DB_SONUC != 5) {
        DB_SONUC = 0;
        CPLAS->SetFocus();
        CPLAS->SelectAll();
        return;
    }

    SIP_AC();
    // Every line, not line 1 and the address alone: HAR_YAZ writes them again below, and a program
    // that died between the two writes left the later settings (waybill number, plate ...) lost.
    WriteSettingsFile(terminal::kHarFile, terminal::HarLines(AYAR));
    WriteSettingsFile(terminal::kYazFile, terminal::YazLines(AYAR, 3));
    PAN_BASLA->Hide();
    SORU_KAPAT();
    SIP_AC();
    PAN_MENU->Show();
    BUT_SATIS->SetFocus();

    HAR_YAZ();

    TrimLayoutEdit();
    const int fis = LayoutNumber();

    Pfat->Hide();
    if (fis == 11 || fis == 12) {
        Pfat->Show();
        Pfat->SetText("Fis :  E");
        AYAR.PFAT = "2";
    } else if (fis == 62) {
        Pfat->Show();
        Pfat->SetText("Fat :  E");
        AYAR.PFAT = "1";
    }

    const int n = SalesmanNumber() < 0 ? 0 : SalesmanNumber();
    Pls->SetText("Plas : " + std::to_string(n));

    AYAR.DOSYAYA = 0;
    AYAR.PFIY = fis == 12 ? "2" : "1";
    Pfiy->SetText("Pfiy : " + AYAR.PFIY);

    DEPO_AKTAR();

    // The send file is made again from the transaction file: a program that died after a store and before
    // the send file was rewritten left the upload without that document.
    try {
        GONDER_HAZIRLIK();
    } catch (const std::exception& e) {
        Tell(W("GONDERME DOSYASI YAZILAMADI  ") + e.what());
    }
}

void TFvorka1::SORU_AC() {
    Plgun->SetText("");
    Plgun1->SetText("");
    for (ui::Control* c : std::initializer_list<ui::Control*>{LBILGI1, LBILGI2, LBILGI3, BUT_SERVIS, BUT_YENIGUN,
                                                              LPLAS, CPLAS, BUT_OK, BUT_CIKIS})
        c->Hide();
    SIP_KAPAT();
    if (ONAY_MOD == 1) {
        PAN_YENIGUN->Show();
        Plgun->SetFocus();
        Plgun->SelectAll();
    } else if (ONAY_MOD == 2) {
        PAN_SERVIS_ONAY->Show();
        Plgun1->SetFocus();
        Plgun1->SelectAll();
    }
}

void TFvorka1::SORU_KAPAT() {
    SIP_AC();
    for (ui::Control* c : std::initializer_list<ui::Control*>{LBILGI1, LBILGI2, LBILGI3, BUT_SERVIS, BUT_YENIGUN,
                                                              LPLAS, CPLAS, BUT_OK, BUT_CIKIS})
        c->Show();
    PAN_YENIGUN->Hide();
    PAN_SERVIS_ONAY->Hide();
}

void TFvorka1::PFAT_DEGISTIR() {
    if (AYAR.PFAT == "1") {
        Pfat->SetFontColor(ui::clRed);
        AYAR.PFAT = "2";
        Pfat->SetText("Fis :  E");
    } else {
        Pfat->SetFontColor(ui::clNavy);
        AYAR.PFAT = "1";
        Pfat->SetText("Fat :  E");
    }
}

void TFvorka1::PFIY_DEGISTIR() {
    const std::string v = AYAR.PFIY;
    if (v == "1" || v == "2") {
        AYAR.PFIY = v == "1" ? "2" : "3";
        Pfiy->SetFontColor(ui::clRed);
    } else if (LayoutNumber() == 12) {
        AYAR.PFIY = "2";
        Pfiy->SetFontColor(ui::clRed);
    } else {
        AYAR.PFIY = "1";
        Pfiy->SetFontColor(ui::clNavy);
    }
    Pfiy->SetText("Pfiy : " + AYAR.PFIY);
}

void TFvorka1::PLTXT_DEGISTIR() {
    const int n = SalesmanNumber() < 0 ? 0 : SalesmanNumber();
    if (AYAR.DOSYAYA == 0) {
        Pls->SetFontColor(ui::clRed);
        AYAR.DOSYAYA = 1;
        Pls->SetText("Pltxt: " + std::to_string(n));
    } else {
        Pls->SetFontColor(ui::clNavy);
        AYAR.DOSYAYA = 0;
        Pls->SetText("Plas : " + std::to_string(n));
    }
}
