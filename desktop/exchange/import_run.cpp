// The run of the import window (" İŞLEM"): copy back, backup, the file's check and the load.
#include "desktop/exchange/import_run.h"

#include <stdexcept>

#include "common/sqlite/two_files.h"
#include "desktop/exchange/connection.h"
#include "desktop/exchange/import_load.h"
#include "platform/files/file_ops.h"
#include "platform/text/text.h"

using text::W;

namespace desktop {

namespace {

const char* const kNotFound = "     KAYNAK   DOSYA  Bulunamadı   .......... ";

}  // namespace

ImportRun::ImportRun(mysql::Connection& cn, const ImportChoices& c, const ImportFirm& firm, ReviewBatch& batch,
                     BackupFolder& backups, ImportView& view)
    : cn_(cn), choices(c), firm_(firm), batch_(batch), yedek_(backups), view_(view) {}

bool ImportRun::ISLEM() {
    batch_.LIMIT_FATURA = batch_.LIMIT_TAHSILAT = batch_.LIMIT_TALEP = 0;
    batch_.PLASIYER_NO = choices.PLASIYER_NO;
    batch_.LOT_NO = static_cast<int>(text::StrToIntDef(text::FormatFloat("##0", TUTHES(choices.LOT)), 0));
    cn_.Disconnect();
    yedek_.PrepareMonthFolder(choices.places.SURUCU, choices.ISLEM_TARIHI);

    if (!choices.KOPYA && !choices.TRANSFER && choices.KAYNAK_SECIM != 3) return false;
    if (choices.KOPYA && !DISARIDAN_KOPYE()) return false;

    batch_.KAYNAK_DOSYA = Gelen(choices.ILK_DOSYA + choices.PLASIYER_NO);
    if (choices.Direkt()) batch_.KAYNAK_DOSYA = choices.places.ANDROID_SURUCU + ":\\DCIM\\" + choices.ILK_DOSYA + choices.PLASIYER_NO + ".s3d";
    if (choices.KAYNAK_SECIM == 3) {
        // The backup the operator named: a copy back may have taken backups first, which moved the field on.
        batch_.KAYNAK_DOSYA = yedek_.AY_KLASORU + "\\" + choices.YEDEK_ADI;
        if (!files::FileExists(batch_.KAYNAK_DOSYA)) {
            view_.Tell(batch_.KAYNAK_DOSYA + W(kNotFound));
            return false;
        }
    }
    batch_.SECILI_DEPO = choices.SECILI_DEPO;
    batch_.AKTARIM_NO1 = choices.AKTARIM_NO1();
    batch_.AKTARIM_NO2 = choices.AKTARIM_NO2();

    ServerWaitLine waiting(cn_, view_, 1);
    ConnectActiveFirm(choices.ANA, cn_);

    const std::string copied = W("EL  Terminalinden  Bilgiler  Kopyalandı  ");
    if (choices.KOPYA && !choices.TRANSFER) view_.Tell(copied);
    if (!choices.TRANSFER && choices.KAYNAK_SECIM != 3) {
        cn_.Disconnect();
        return false;
    }
    if (choices.KOPYA) {
        // No fixed wait before the backup: the copy tools have been waited for and have ended, so the
        // files are whole now. A backup that failed is said so and nothing is loaded: the review and the
        // posting read only files of which a copy is kept.
        if (!YEDEK_KOPYE()) {
            cn_.Disconnect();
            return false;
        }
        if (!choices.Direkt()) view_.Tell(copied + "\r\n \r\n" + W("VERİ TRANSFERİ için  ENTER  tuşuna basınız .... "));
    }
    if (!SourceFileSound()) {
        cn_.Disconnect();
        return false;
    }
    // A replica behind its primary: what the review will miss (customers and documents posted meanwhile).
    if (const std::string behind = ReplicaBehind(cn_); !behind.empty()) view_.Tell(behind);
    try {
        ReviewLoad(cn_, choices, firm_, batch_, view_).ON_HAZIRLIK();
    } catch (const mysql::EMySqlError& e) {
        // A node that left its cluster in the middle refuses the statement: its state is the cause.
        const std::string node = e.ConnectionLost() ? std::string() : NodeCannotServe(cn_);
        if (!e.ConnectionLost() && node.empty()) throw;
        throw std::runtime_error((node.empty() ? ServerNotAnswering(cn_) : node) + "\r\n\r\n" +
                                 W("Adım    : yükleme (gelen dosyanın müşterileri ve ürünleri sunucuda aranıyor)") +
                                 "\r\n" + W("Sunucuya hiçbir kayıt yazılmadı.") + Detail(e.Message()));
    }
    return true;
}

bool ImportRun::SourceFileSound() {
    // The wrapper would make an empty file where the terminal's copy belongs; say that it is missing.
    if (!files::FileExists(batch_.KAYNAK_DOSYA)) {
        view_.Tell(batch_.KAYNAK_DOSYA + W(kNotFound));
        return false;
    }
    // A copy cut short (a copy tool that died or was stopped) is never reviewed or posted as the day.
    const std::string damage =
        FileDamage(batch_.KAYNAK_DOSYA, {"FHARIN", "FHAR", "FDEKONT", "TFHARIN", "TFHAR", "HPLAN"});
    if (!damage.empty()) {
        view_.Tell(batch_.KAYNAK_DOSYA + W("     KAYNAK   DOSYA  BOZUK   .......... ") + "\r\n" + damage);
        return false;
    }
    return true;
}

}  // namespace desktop
