// The import's copy back from the terminal and the backups in the month folder.
//
// The copy tool is waited for and a copy that failed is shown; the backups are plain file copies that
// never overwrite. A local copy that no backup holds yet (a day copied back but never backed up) is backed up
// before the copy back replaces it, and a backup that fails is reported, never passed over.
#include <fstream>
#include <iterator>

#include "common/sqlite/two_files.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund3.h"
#include "desktop/forms/run_screen.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "platform/ui/message.h"

using text::W;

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

std::string TFvund3::Gelen(const std::string& name) const { return SURUCU + "\\Vorka\\gelen\\" + name; }

std::string TFvund3::CopyToolProgram(const std::string& name) const {
    return desktop::CopyToolProgram(COPY_TOOL_DIR, name);
}

void TFvund3::AyKlasoruHazirla() {
    const std::string date = Me1->Text();
    AY_KLASORU = SURUCU + "\\Vorka\\gelen\\" + text::Copy(date, 7, 4) + text::Copy(date, 4, 2);
    if (!files::DirectoryExists(AY_KLASORU) && !files::ForceDirectories(AY_KLASORU))
        throw files::EInOutError(5, AY_KLASORU);
}

void TFvund3::SON_DOSYAYI_BUL() {
    AyKlasoruHazirla();
    for (long long n = 1;; ++n) {
        const std::string nnn = text::Format("%.3d", n);
        if (files::FileExists(AY_KLASORU + "\\Dbhar" + nnn) || files::FileExists(AY_KLASORU + "\\Dbvor" + nnn))
            continue;
        YEDEK_ADI1 = "Dbhar" + nnn;
        YEDEK_ADI2 = "Dbvor" + nnn;
        break;
    }
    Mdad->SetText(YEDEK_ADI1);
}

bool TFvund3::DISARIDAN_KOPYE() {
    const MainWindowState a = Ana();
    const std::string n = PLASIYER_NO;

    // The local copies are deleted before the tool brings the new ones; one that no backup of the month
    // holds would be lost with them, so both are backed up first.
    bool unsaved = false;
    for (const std::string& name : {ILK_DOSYA, IKINCI_DOSYA}) {
        const std::string local = Gelen(name + n);
        if (Whole(local) && !HeldInFolder(local, AY_KLASORU)) unsaved = true;
    }
    if (unsaved && !YedekAl(Gelen(ILK_DOSYA + n), Gelen(IKINCI_DOSYA + n), true)) return false;

    // A database file that did not come back ends the run: nothing is said to have been copied, backed
    // up or loaded. The send file is only kept beside them (nothing reads it), so its failure is shown
    // and the run goes on.
    for (const std::string& name : {ILK_DOSYA, IKINCI_DOSYA}) {
        const std::string local = Gelen(name + n);
        if (files::FileExists(local)) files::DeleteFile(local);
        const bool copied = a.CIHAZ_OS == 2
                                ? KOPYALA("Xcopy", {ANDROID_SURUCU + ":" + ANDROID_YER + name + n + ".s3d", local, "/S"})
                                : KOPYALA("Cecopy", {"dev:\\Vorka\\" + name + n, local});
        if (!copied) return false;
    }
    if (a.CIHAZ_OS != 2) {
        const std::string local = Gelen("db" + n);
        if (files::FileExists(local)) files::DeleteFile(local);
        // The terminal writes its send file as db<N>.txt; without the extension the copy could never find it.
        KOPYALA("Cecopy", {"dev:\\Vorka\\db" + n + ".txt", local});
    }
    return true;
}

bool TFvund3::KOPYALA(const std::string& program, const std::vector<std::string>& args) {
    return window_parts::CopyOnWindow(StartTool, CopyToolProgram(program), args, COPY_LIMIT, *E1);
}

bool TFvund3::YEDEK_KOPYE() {
    // In direct mode the run reads the files on the device, and the local copies are still being
    // brought by the tool: the backup is taken of the files the review and the posting read.
    const MainWindowState a = Ana();
    const bool direct = a.CIHAZ_OS == 2 && DIREKT == 1;
    auto source = [&](const std::string& name) {
        return direct ? ANDROID_SURUCU + ":\\DCIM\\" + name + PLASIYER_NO + ".s3d" : Gelen(name + PLASIYER_NO);
    };
    return YedekAl(source(ILK_DOSYA), source(IKINCI_DOSYA), false);
}

bool TFvund3::YedekAl(const std::string& first, const std::string& second, bool onlyWhole) {
    SON_DOSYAYI_BUL();
    std::string failed;
    const std::pair<std::string, std::string> pairs[] = {{first, AY_KLASORU + "\\" + YEDEK_ADI1},
                                                         {second, AY_KLASORU + "\\" + YEDEK_ADI2}};
    for (const auto& [from, to] : pairs) {
        if (onlyWhole && !Whole(from)) continue;
        // A backup takes its name only whole: one cut short by a program that died would otherwise pass
        // for the day's backup.
        if (!files::CopyToNewFile(from, to)) failed += "\r\n" + from + "  >>  " + to;
    }
    if (failed.empty()) return true;
    ui::ShowMessage(W(kBackupFailed) + failed);
    return false;
}
