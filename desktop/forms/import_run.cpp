// The run of the import window (" İŞLEM"): copy back, backup, load and open the review.
#include "common/sqlite/two_files.h"
#include "desktop/exchange/connection.h"
#include "desktop/forms/fvund3.h"
#include "desktop/forms/window_parts.h"
#include "platform/files/file_ops.h"
#include "platform/text/text.h"
#include "platform/ui/message.h"

using text::W;

namespace {

std::string TwoDigits(long long n) { return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// Marks the window busy for the length of a run, also when the run ends with an error.
struct RunGuard {
    explicit RunGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunGuard() { flag_ = false; }
    bool& flag_;
};

}  // namespace

void TFvund3::BUT_ISLEMClick() {
    if (running_) return;
    RunGuard guard(running_);
    const MainWindowState a = Ana();
    const bool direct = a.CIHAZ_OS == 2 && DIREKT == 1;

    LIMIT_FATURA = LIMIT_TAHSILAT = LIMIT_TALEP = 0;
    LISTE_SW = 0;

    if (CaDep->ItemIndex() == 1) {
        std::string no = text::Trim(text::Copy(CPLAS->Text(), 1, 2));
        if (no.empty()) {
            no = "1";
            if (CPLAS->ItemCount() > 0) CPLAS->SetItemIndex(0);
        }
        const int entry = window_parts::DepotEntry(*Cdep, text::StrToIntDef(no, 0));
        if (entry > 0) Cdep->SetItemIndex(entry);
    }

    Clot->SetText(text::Trim(Clot->Text()));
    PLASIYER_NO = std::to_string(CPLAS->ItemIndex() + 1);
    if (Clot->Text().empty()) Clot->SetText(PLASIYER_NO);
    INX_ATAMA();
    Lbgr->SetText("");
    Lbck->SetText("");

    LOT_NO = static_cast<int>(text::StrToIntDef(text::FormatFloat("##0", TUTHES(Clot->Text())), 0));

    Mcn1().Disconnect();
    Mdad->SetText(text::Trim(Mdad->Text()));
    AyKlasoruHazirla();

    if (!RCK1->Checked() && !RCK2->Checked() && KAYNAK_SECIM != 3) return;

    // The backup the operator named: a copy back may take backups first, which moves Mdad on.
    const std::string namedBackup = Mdad->Text();
    if (RCK1->Checked() && !DISARIDAN_KOPYE()) return;

    KAYNAK_DOSYA = Gelen(ILK_DOSYA + PLASIYER_NO);
    if (direct) KAYNAK_DOSYA = ANDROID_SURUCU + ":\\DCIM\\" + ILK_DOSYA + PLASIYER_NO + ".s3d";
    const std::string notFound = W("     KAYNAK   DOSYA  Bulunamadı   .......... ");
    if (KAYNAK_SECIM == 3) {
        KAYNAK_DOSYA = AY_KLASORU + "\\" + namedBackup;
        if (!files::FileExists(KAYNAK_DOSYA)) {
            ui::ShowMessage(KAYNAK_DOSYA + notFound);
            return;
        }
    }

    // The depot the chosen entry shows; "xx - Karma" posts to 0.
    const int entry = Cdep->ItemIndex();
    SECILI_DEPO = entry > 0 && entry <= static_cast<int>(DEPO_TABLOSU.size())
                      ? static_cast<int>(DEPO_TABLOSU[entry - 1].FDPNO)
                      : 0;
    const std::string nn = TwoDigits(CPLAS->ItemIndex() + 1);
    AKTARIM_NO1 = text::StrToInt("303" + nn);
    AKTARIM_NO2 = text::StrToInt("304" + nn);

    Baglan();

    const std::string copied = W("EL  Terminalinden  Bilgiler  Kopyalandı  ");
    if (RCK1->Checked() && !RCK2->Checked()) ui::ShowMessage(copied);

    if (!RCK2->Checked() && KAYNAK_SECIM != 3) {
        Mcn1().Disconnect();
        return;
    }
    if (RCK1->Checked()) {
        // No fixed wait before the backup: the copy tools have been waited for and have ended, so the
        // files are whole now (the 15 seconds were for tools that ran on their own).
        // A backup that failed is said so and nothing is loaded: the review and the posting read only
        // files of which a copy is kept.
        if (!YEDEK_KOPYE()) {
            Mcn1().Disconnect();
            return;
        }
        if (!direct) ui::ShowMessage(copied + "\r\n \r\n" + W("VERİ TRANSFERİ için  ENTER  tuşuna basınız .... "));
    }
    // The wrapper would make an empty file where the terminal's copy belongs; say that it is missing.
    if (!files::FileExists(KAYNAK_DOSYA)) {
        ui::ShowMessage(KAYNAK_DOSYA + notFound);
        Mcn1().Disconnect();
        return;
    }
    // A copy cut short (a copy tool that died or was stopped) is never reviewed or posted as the day.
    const std::string damage = FileDamage(KAYNAK_DOSYA, {"FHARIN", "FHAR", "FDEKONT", "TFHARIN", "TFHAR", "HPLAN"});
    if (!damage.empty()) {
        ui::ShowMessage(KAYNAK_DOSYA + W("     KAYNAK   DOSYA  BOZUK   .......... ") + "\r\n" + damage);
        Mcn1().Disconnect();
        return;
    }

    SECILI_MUSTERI = SECILI_FATURA = SECILI_SATIR = SECILI_TALEP = SECILI_TALEP_SATIR = SECILI_TAHSILAT = 0;
    SECILI_TOPLAM = 0;
    MUSTERI_LISTESI.clear();
    SATIR_LISTESI.clear();
    TAHSILAT_LISTESI.clear();
    try {
        ON_HAZIRLIK();
    } catch (const mysql::EMySqlError& e) {
        if (!e.ConnectionLost()) throw;
        throw std::runtime_error(desktop::ServerNotAnswering(Mcn1()) + "\r\n\r\n" +
                                 W("Adım    : yükleme (gelen dosyanın müşterileri ve ürünleri sunucuda aranıyor)") +
                                 "\r\n" + W("Sunucuya hiçbir kayıt yazılmadı.") + "\r\n\r\n" + e.Message());
    }
    if (MUSTERI_SAYISI + FATURA_SAYISI + IADE_SAYISI + TALEP_SAYISI + TAHSILAT_SAYISI > 0) ReviewAc();
}
