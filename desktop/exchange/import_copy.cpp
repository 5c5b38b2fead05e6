// The import's copy back from the terminal and the backups in the month folder.
//
// The copy tool is waited for and a copy that failed is told; the backups are plain file copies that never
// overwrite. A local copy that no backup holds yet (a day copied back but never backed up) is backed up
// before the copy back replaces it, and a backup that fails is reported, never passed over.
#include <fstream>
#include <iterator>

#include "common/sqlite/two_files.h"
#include "desktop/exchange/import_run.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

using text::W;

namespace desktop {

namespace {

std::string Bytes(const std::string& programPath) {
    std::ifstream in(files::MapPath(programPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether some file of the folder holds exactly the bytes of `file`.
bool HeldInFolder(const std::string& file, const std::string& folder) {
    const long long size = files::FileSize(file);
    std::string bytes;
    bool read = false;
    for (const std::string& name : files::FindFiles(folder, "*")) {
        const std::string other = folder + "\\" + name;
        if (files::FileSize(other) != size) continue;
        if (!read) {
            bytes = Bytes(file);
            read = true;
        }
        if (Bytes(other) == bytes) return true;
    }
    return false;
}

const char* const kBackupFailed = "YEDEK  ALINAMADI  >>  ";

// A local copy that an earlier copy back left cut short is no day's file (the terminal still holds the
// whole one): the copy back replaces it, and it is never kept as a backup that would pass for one.
bool Whole(const std::string& local) { return files::FileExists(local) && FileDamage(local, {}).empty(); }

}  // namespace

std::string ImportRun::Gelen(const std::string& name) const { return choices.places.SURUCU + "\\Vorka\\gelen\\" + name; }

void BackupFolder::PrepareMonthFolder(const std::string& surucu, const std::string& date) {
    AY_KLASORU = surucu + "\\Vorka\\gelen\\" + text::Copy(date, 7, 4) + text::Copy(date, 4, 2);
    if (!files::DirectoryExists(AY_KLASORU) && !files::ForceDirectories(AY_KLASORU))
        throw files::EInOutError::OfErrno(AY_KLASORU);  // the disk's word, not a denied access
}

void BackupFolder::SON_DOSYAYI_BUL(const std::string& surucu, const std::string& date) {
    PrepareMonthFolder(surucu, date);
    for (long long n = 1;; ++n) {
        const std::string nnn = text::Format("%.3d", n);
        if (files::FileExists(AY_KLASORU + "\\Dbhar" + nnn) || files::FileExists(AY_KLASORU + "\\Dbvor" + nnn))
            continue;
        YEDEK_ADI1 = "Dbhar" + nnn;
        YEDEK_ADI2 = "Dbvor" + nnn;
        break;
    }
}

bool ImportRun::DISARIDAN_KOPYE() {
    const std::string& n = choices.PLASIYER_NO;

    // The local copies are deleted before the tool brings the new ones; one that no backup of the month
    // holds would be lost with them, so both are backed up first.
    bool unsaved = false;
    for (const std::string& name : {choices.ILK_DOSYA, choices.IKINCI_DOSYA}) {
        const std::string local = Gelen(name + n);
        if (Whole(local) && !HeldInFolder(local, yedek_.AY_KLASORU)) unsaved = true;
    }
    if (unsaved && !TakeBackup(Gelen(choices.ILK_DOSYA + n), Gelen(choices.IKINCI_DOSYA + n), true)) return false;

    // A database file that did not come back ends the run: nothing is said to have been copied, backed
    // up or loaded. The send file is only kept beside them (nothing reads it), so its failure is told
    // and the run goes on.
    for (const std::string& name : {choices.ILK_DOSYA, choices.IKINCI_DOSYA}) {
        const std::string local = Gelen(name + n);
        if (files::FileExists(local)) files::DeleteFile(local);
        const bool copied = choices.ANA.CIHAZ_OS == 2
                                ? CopyByTool("Xcopy", {choices.places.ANDROID_SURUCU + ":" + choices.places.ANDROID_YER + name + n + ".s3d", local, "/S"})
                                : CopyByTool("Cecopy", {"dev:\\Vorka\\" + name + n, local});
        if (!copied) return false;
    }
    if (choices.ANA.CIHAZ_OS != 2) {
        const std::string local = Gelen("db" + n);
        if (files::FileExists(local)) files::DeleteFile(local);
        // The terminal writes its send file as db<N>.txt; without the extension the copy could never find it.
        CopyByTool("Cecopy", {"dev:\\Vorka\\db" + n + ".txt", local});
    }
    return true;
}

bool ImportRun::CopyByTool(const std::string& program, const std::vector<std::string>& args) {
    return CopyStep(choices.copyTool, view_, program, args);
}

bool ImportRun::YEDEK_KOPYE() {
    // In direct mode the run reads the files on the device, and the local copies are still being
    // brought by the tool: the backup is taken of the files the review and the posting read.
    auto source = [&](const std::string& name) {
        return choices.Direkt() ? choices.places.ANDROID_SURUCU + ":\\DCIM\\" + name + choices.PLASIYER_NO + ".s3d" : Gelen(name + choices.PLASIYER_NO);
    };
    return TakeBackup(source(choices.ILK_DOSYA), source(choices.IKINCI_DOSYA), false);
}

bool ImportRun::TakeBackup(const std::string& first, const std::string& second, bool onlyWhole) {
    yedek_.SON_DOSYAYI_BUL(choices.places.SURUCU, choices.ISLEM_TARIHI);
    view_.BackupNamed(yedek_.YEDEK_ADI1);
    std::string failed;
    const std::pair<std::string, std::string> pairs[] = {{first, yedek_.AY_KLASORU + "\\" + yedek_.YEDEK_ADI1},
                                                         {second, yedek_.AY_KLASORU + "\\" + yedek_.YEDEK_ADI2}};
    for (const auto& [from, to] : pairs) {
        if (onlyWhole && !Whole(from)) continue;
        // A backup takes its name only whole: one cut short by a program that died would otherwise pass
        // for the day's backup.
        if (!files::CopyToNewFile(from, to)) failed += "\r\n" + from + "  >>  " + to;
    }
    if (failed.empty()) return true;
    view_.Tell(W(kBackupFailed) + failed);
    return false;
}

}  // namespace desktop
