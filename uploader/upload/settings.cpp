#include "uploader/upload/settings.h"

#include <exception>

#include "common/terminal/terminal_files.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace upload {

namespace {

// Two digits (or one), nothing else: the salesman number; -1 otherwise.
int SalesmanNumber(const std::string& code) {
    const std::string s = text::Trim(code);
    if (s.empty()) return -1;
    for (char c : s)
        if (c < '0' || c > '9') return -1;
    return std::stoi(s);
}

void WriteDefaults(const std::string& path, const std::vector<std::string>& lines, Settings& s) {
    try {
        files::WriteLines(path, lines);
    } catch (const std::exception& e) {
        s.errors.push_back("Error writing " + path + ": " + e.what());
    }
}

}  // namespace

Settings ReadSettings(const text::DateTime& now) {
    Settings s;
    const std::string today = text::Format("%.2d.%.2d.%.4d", now.Day, now.Month, now.Year);
    files::ForceDirectories("\\Vorka");
    const terminal::HarFile defaults = terminal::UploadDefaults(today);
    if (!files::FileExists(terminal::kYazFile)) WriteDefaults(terminal::kYazFile, terminal::YazLines(defaults, 3), s);
    terminal::HarFile har = defaults;
    if (!files::FileExists(terminal::kHarFile)) {
        WriteDefaults(terminal::kHarFile, terminal::HarLines(defaults, 2), s);
    } else {
        try {
            har = terminal::ReadHar();
        } catch (const std::exception& e) {
            s.errors.push_back(std::string("Error reading ") + terminal::kHarFile + ": " + e.what());
            har = terminal::HarFromLines({});
        }
    }
    s.PLASKOD = har.PLASKOD;
    s.SUNUCU = har.ADRES.empty() ? terminal::kDefaultServerAddress : har.ADRES;
    s.PLASNO = SalesmanNumber(s.PLASKOD);
    return s;
}


int OfficePort(int plasno) { return 3307 + plasno; }

}  // namespace upload
