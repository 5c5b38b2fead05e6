// Handing the salesman's files to the outside copy tool that puts them on the terminal.
//
// The tools are found in COPY_TOOL_DIR when set, otherwise next to the running program (where the build
// puts the stand-ins of tools/), otherwise on PATH. They are started with an argument list, never through
// a shell, and waited for: a copy that failed is told, and the copies after it are not started, so the
// operator is never left believing the terminal has its files.
#include "desktop/exchange/export_run.h"
#include "platform/files/file_ops.h"
#include "platform/text/text.h"

using text::W;

namespace desktop {

// "dbvorka3_20160504_01.s3d": the first free number of the export date, two digits below 10.
std::string ExportRun::ArchiveName(const std::string& base) const {
    const std::string& date = c.TARIH;
    const std::string stamp = text::Copy(date, 7, 4) + text::Copy(date, 4, 2) + text::Copy(date, 1, 2);
    const std::string folder = c.places.ANDROID_SURUCU + ":" + c.places.ANDROID_YER;
    for (int i = 1; i <= 100; ++i) {
        const std::string nn = i < 10 ? "0" + std::to_string(i) : std::to_string(i);
        const std::string candidate = folder + base + "_" + stamp + "_" + nn + ".s3d";
        if (!files::FileExists(candidate)) return candidate;
    }
    return {};
}

std::vector<ExportRun::ArchivedFile> ExportRun::ArchiveDeviceFiles() {
    std::vector<ArchivedFile> moved;
    const std::string n = std::to_string(c.PLAS_NO);
    for (const std::string& base : {"dbvorka" + n, "dbhar" + n}) {
        const std::string live = c.places.ANDROID_SURUCU + ":" + c.places.ANDROID_YER + base + ".s3d";
        if (!files::FileExists(live)) continue;
        const std::string archive = ArchiveName(base);
        if (archive.empty() || !files::RenameFile(live, archive)) {
            RestoreArchived(moved);
            throw std::runtime_error(live + W("  cihazda saklanamadı; cihazdaki dosyalar olduğu gibi kaldı ......"));
        }
        moved.push_back({live, archive});
    }
    return moved;
}

void ExportRun::RestoreArchived(const std::vector<ArchivedFile>& moved) {
    for (const auto& m : moved) {
        files::DeleteFile(m.live);
        files::RenameFile(m.archive, m.live);
    }
}

bool ExportRun::KOPYALA(const std::string& program, const std::vector<std::string>& args) {
    if (!CopyStep(c.copyTool, view_, program, args)) {
        copy_failed = true;
        return false;
    }
    copied.push_back(args.at(0) + "  >>  " + args.at(1));
    return true;
}

bool ExportRun::DISARIYA_KOPYE() {
    const std::string n = std::to_string(c.PLAS_NO);
    const std::string giden = c.places.SURUCU + "\\Vorka\\giden\\";
    if (c.ANA.CIHAZ_OS == 1) {
        if (!KOPYALA("Cecopy", {giden + "dbvorka" + n, "dev:\\Vorka\\dbvorka"})) return false;
        if (files::FileExists(giden + "Plas.txt") && !KOPYALA("Cecopy", {giden + "Plas.txt", "dev:\\Vorka\\Plas.txt"}))
            return false;
        return true;
    }
    // Android: the previous files stay on the device under dated names; both targets get the master file,
    // which holds the same data as the transaction file an export builds.
    const std::string source = giden + "dbvorka" + n + ".s3d";
    for (const std::string& base : {"dbvorka" + n, "dbhar" + n}) {
        const std::string target = c.places.ANDROID_SURUCU + ":" + c.places.ANDROID_YER + base + ".s3d";
        if (files::FileExists(target)) {
            const std::string archive = ArchiveName(base);
            // With all 100 names taken the copy overwrites the target, as before.
            if (!archive.empty()) files::RenameFile(target, archive);
        }
        if (!KOPYALA("Xcopy", {source, target, "/S/Y/K"})) return false;
    }
    return true;
}

}  // namespace desktop
