// Making the handheld database files of a run, level by level, and the empty transaction file.

#include <cerrno>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/exchange/export_run.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/encoding.h"

namespace desktop {

std::string ExportRun::FileOfLevel(int seviye) const {
    const std::string n = std::to_string(c.PLAS_NO);
    const std::string giden = c.places.SURUCU + "\\Vorka\\giden\\";
    const std::string device = c.places.ANDROID_SURUCU + ":" + c.places.ANDROID_YER;
    switch (seviye) {
        case 1: return giden + "dbvorka" + n + c.places.UZANTI;
        case 2: return giden + "dbhar" + n + c.places.UZANTI;
        case 21: return device + "dbvorka" + n + ".s3d";
        case 22: return device + "dbhar" + n + ".s3d";
        default: return {};
    }
}

std::string ExportRun::BuildName(int seviye) const {
    const std::string live = FileOfLevel(seviye);
    return seviye > 20 ? DeviceTemporary(live) : live;
}

void ExportRun::DeleteBuilt(const std::string& path) {
    // A journal a run that died left hot would be played back into the file made anew under its name. A
    // file the disk would not delete stays: the file is not built over it.
    for (const std::string& f : {path, path + "-journal"}) {
        if (files::DeleteFile(f)) continue;
        const int failed = errno;
        if (!files::FileExists(f)) continue;
        errno = failed;
        throw files::EInOutError::OfErrno(f);
    }
}

void ExportRun::TABLO_OLUSTUR() {
    ++DOSYA_SAYISI;
    view_.Level("Level >>  " + std::to_string(DOSYA_SAYISI));
    HEDEF_DOSYA = BuildName(SEVIYE);
    DeleteBuilt(HEDEF_DOSYA);
    // A missing template is no failure: the open below makes an empty file.
    if (SEVIYE < 20) files::CopyFile(kTemplateName, HEDEF_DOSYA, true);
    {
        TSqliteDatabase db(HEDEF_DOSYA, TSqliteDatabase::CreateWhenMissing, TSqliteDatabase::Fast);
        if (c.KONTROL == 1) view_.Tell(" WFLX : " + HEDEF_DOSYA);
        RunTabloOlustur1(db);
    }
    TABLO_OLUS11();
}

void ExportRun::TABLO_OLUS11() {
    // The empty transaction file of "Dbhar Olustur" is made here when no template was copied.
    {
        TSqliteDatabase db(HEDEF_DOSYA, TSqliteDatabase::CreateWhenMissing, TSqliteDatabase::Fast);
        RunTabloOlus11(db);
    }
    BuiltFileToDisk();
}

void ExportRun::IKINCI_DOSYA(int seviye) {
    // With Kontrol on, each file is built from its own reads, so that what they found shows for each.
    const std::string built = BuildName(SEVIYE);
    SEVIYE = seviye;
    if (c.KONTROL == 1) {
        TABLO_OLUSTUR();
        HAZIRLIK();
        return;
    }
    // Both files are made from the same template by the same statements: the copy has their bytes.
    ++DOSYA_SAYISI;
    view_.Level("Level >>  " + std::to_string(DOSYA_SAYISI));
    HEDEF_DOSYA = BuildName(SEVIYE);
    DeleteBuilt(HEDEF_DOSYA);
    if (!files::CopyFile(built, HEDEF_DOSYA, true)) throw files::EInOutError::OfErrno(HEDEF_DOSYA);
    written.push_back(FileOfLevel(SEVIYE));
}

void ExportRun::BuiltFileToDisk() {
    if (!files::SyncFile(HEDEF_DOSYA)) throw files::EInOutError::OfErrno(HEDEF_DOSYA);
}

std::string ExportRun::BUT_DBHAR() {
    HEDEF_DOSYA = FileOfLevel(2);
    try {
        DeleteBuilt(HEDEF_DOSYA);
        files::CopyFile(kTemplateName, HEDEF_DOSYA, true);
        TABLO_OLUS11();
    } catch (const std::exception& e) {
        // No file without all its tables is left for the terminal.
        files::DeleteFile(HEDEF_DOSYA);
        if (!DiskFull(e)) throw;
        return text::W("DİSK DOLU  >>  ") + HEDEF_DOSYA;
    }
    return HEDEF_DOSYA + "  olusturuldu ...... ";
}

void DeleteIntermediateFiles(const TransferPlaces& places) {
    auto remove = [](const std::string& path) {
        if (files::FileExists(path)) files::DeleteFile(path);
    };
    remove(places.SURUCU + "\\Vorka\\giden\\Dbvorka");
    remove(places.SURUCU + "\\Vorka\\gelen\\Dbhar");
    for (int i = 1; i <= kMaxSalesmen; ++i) {
        remove(places.SURUCU + "\\Vorka\\giden\\Dbvorka" + std::to_string(i) + places.UZANTI);
        remove(places.SURUCU + "\\Vorka\\gelen\\Dbhar" + std::to_string(i) + places.UZANTI);
    }
}

}  // namespace desktop
