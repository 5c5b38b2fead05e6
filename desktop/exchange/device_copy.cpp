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
    for (int i = 1; i <= 100; ++i) {
        const std::string nn = i < 10 ? "0" + std::to_string(i) : std::to_string(i);
        const std::string candidate = DeviceFile(base + "_" + stamp + "_" + nn);
        if (!files::FileExists(candidate)) return candidate;
    }
    return {};
}

std::string ExportRun::DeviceFile(const std::string& base) const {
    return c.places.ANDROID_SURUCU + ":" + c.places.ANDROID_YER + base + ".s3d";
}

std::string ExportRun::DeviceTemporary(const std::string& live) { return live + ".yeni"; }

std::string ExportRun::ShownName(const std::string& path) {
    const std::string mark = DeviceTemporary("");
    const std::size_t n = mark.size();
    const bool built = path.size() > n && path.compare(path.size() - n, n, mark) == 0;
    return built ? path.substr(0, path.size() - n) : path;
}

std::string ExportRun::PlaceOnDevice(bool overwriteWithoutArchive) {
    const std::string n = std::to_string(c.PLAS_NO);
    const std::vector<std::string> bases = {"dbvorka" + n, "dbhar" + n};
    std::vector<ArchivedFile> done;
    for (const std::string& base : bases) {
        ArchivedFile& a = done.emplace_back(ArchivedFile{DeviceFile(base), {}, false});
        const std::string built = DeviceTemporary(a.live);
        bool ok = true;
        if (files::FileExists(a.live)) {
            a.archive = ArchiveName(base);
            // With all 100 archive names taken, the new file overwrites the earlier one, as before.
            if (!a.archive.empty()) ok = files::RenameFile(a.live, a.archive);
            else ok = overwriteWithoutArchive && files::ReplaceFile(built, a.live);
        }
        if (ok && !files::FileExists(a.live)) ok = a.placed = files::RenameFile(built, a.live);
        if (ok) continue;
        RestoreArchived(done);
        for (const std::string& b : bases) DeleteBuilt(DeviceTemporary(DeviceFile(b)));
        return a.live + W("  cihazda saklanamadı; cihazdaki dosyalar olduğu gibi kaldı ......");
    }
    return {};
}

// The new files off the terminal's names and the earlier ones back under them, last first.
void ExportRun::RestoreArchived(const std::vector<ArchivedFile>& moved) {
    for (auto m = moved.rbegin(); m != moved.rend(); ++m) {
        if (m->placed) files::DeleteFile(m->live);
        if (!m->archive.empty() && files::FileExists(m->archive) && !files::FileExists(m->live))
            files::RenameFile(m->archive, m->live);
    }
}

bool ExportRun::CopyByTool(const std::string& program, const std::vector<std::string>& args, bool record) {
    if (!CopyStep(c.copyTool, view_, program, args)) {
        copy_failed = true;
        return false;
    }
    if (record) copied.push_back(args.at(0) + "  >>  " + args.at(1));
    return true;
}

bool ExportRun::DISARIYA_KOPYE() {
    const std::string n = std::to_string(c.PLAS_NO);
    const std::string giden = c.places.SURUCU + "\\Vorka\\giden\\";
    if (c.ANA.CIHAZ_OS == 1) {
        if (!CopyByTool("Cecopy", {giden + "dbvorka" + n, "dev:\\Vorka\\dbvorka"})) return false;
        if (files::FileExists(giden + "Plas.txt") && !CopyByTool("Cecopy", {giden + "Plas.txt", "dev:\\Vorka\\Plas.txt"}))
            return false;
        return true;
    }
    // Android: both targets get the master file, which holds the same data as the transaction file an
    // export builds. Each is copied under a name of its own beside the terminal's file; only when both
    // have arrived whole do the earlier files go to their dated names and the new ones take theirs, so a
    // copy that fails (a full device) leaves the device with its earlier pair.
    const std::string source = giden + "dbvorka" + n + ".s3d";
    const std::vector<std::string> bases = {"dbvorka" + n, "dbhar" + n};
    for (const std::string& base : bases) {
        if (CopyByTool("Xcopy", {source, DeviceTemporary(DeviceFile(base)), "/S/Y/K"}, false)) continue;
        for (const std::string& b : bases) DeleteBuilt(DeviceTemporary(DeviceFile(b)));
        return false;
    }
    if (const std::string failed = PlaceOnDevice(true); !failed.empty()) {
        copy_failed = true;
        view_.Tell(failed);
        return false;
    }
    for (const std::string& base : bases) copied.push_back(source + "  >>  " + DeviceFile(base));
    return true;
}

}  // namespace desktop
