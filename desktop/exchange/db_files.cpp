// Making the handheld database files of a run, level by level, and the empty transaction file.
#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/forms/fvund2.h"
#include "platform/files/file_ops.h"
#include "platform/text/encoding.h"
#include "platform/ui/application.h"
#include "platform/ui/message.h"

std::string TFvund2::SeviyeDosyasi(int seviye) const {
    const std::string n = std::to_string(PlasNo());
    const std::string giden = SURUCU + "\\Vorka\\giden\\";
    const std::string device = ANDROID_SURUCU + ":" + ANDROID_YER;
    switch (seviye) {
        case 1: return giden + "dbvorka" + n + UZANTI;
        case 2: return giden + "dbhar" + n + UZANTI;
        case 21: return device + "dbvorka" + n + ".s3d";
        case 22: return device + "dbhar" + n + ".s3d";
        default: return {};
    }
}

void TFvund2::TABLO_OLUSTUR() { TABLO_OLUSTUR1(); }

void TFvund2::TABLO_OLUSTUR1() {
    ++DOSYA_SAYISI;
    LEVEL->SetText("Level >>  " + std::to_string(DOSYA_SAYISI));
    ui::Application::ProcessMessages();
    HEDEF_DOSYA = SeviyeDosyasi(SEVIYE);
    if (SEVIYE < 20) {
        if (files::FileExists(HEDEF_DOSYA)) files::DeleteFile(HEDEF_DOSYA);
        // A missing template is no failure: the open below makes an empty file.
        files::CopyFile(kTemplateName, HEDEF_DOSYA, true);
    }
    {
        TSqliteDatabase db(HEDEF_DOSYA, TSqliteDatabase::CreateWhenMissing);
        if (KONTROL == 1) ui::ShowMessage(" WFLX : " + HEDEF_DOSYA);
        RunTabloOlustur1(db);
    }
    TABLO_OLUS11();
}

void TFvund2::TABLO_OLUS11() {
    // The empty transaction file of "Dbhar Olustur" is made here when no template was copied.
    TSqliteDatabase db(HEDEF_DOSYA, TSqliteDatabase::CreateWhenMissing);
    RunTabloOlus11(db);
}

void TFvund2::TABLO_OLUSTUR2() {
    HEDEF_DOSYA = SeviyeDosyasi(2);
    if (files::FileExists(HEDEF_DOSYA)) files::DeleteFile(HEDEF_DOSYA);
    files::CopyFile(kTemplateName, HEDEF_DOSYA, true);
    TABLO_OLUS11();
}

void TFvund2::BUT_DBHARClick() {
    if (running_) return;
    try {
        TABLO_OLUSTUR2();
    } catch (const std::exception& e) {
        // No file without all its tables is left for the terminal.
        files::DeleteFile(HEDEF_DOSYA);
        if (!DiskFull(e)) throw;
        ui::ShowMessage(text::W("DİSK DOLU  >>  ") + HEDEF_DOSYA);
        return;
    }
    ui::ShowMessage(HEDEF_DOSYA + "  olusturuldu ...... ");
}
