#include "uploader/upload/settings.h"

#include <exception>

#include "common/terminal/har_defaults.h"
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
    s.PLASKOD = terminal::kDefaultSalesmanCode;

    files::ForceDirectories("\\Vorka");
    if (!files::FileExists("\\Vorka\\Yaz.txt")) WriteDefaults("\\Vorka\\Yaz.txt", terminal::DefaultShortYazLines(), s);
    if (!files::FileExists("\\Vorka\\har.txt")) {
        WriteDefaults("\\Vorka\\har.txt", terminal::DefaultShortHarLines(today), s);
        s.SUNUCU = terminal::kDefaultServerAddress;
    } else {
        std::vector<std::string> lines;
        try {
            lines = files::ReadLines("\\Vorka\\har.txt");
        } catch (const std::exception& e) {
            s.errors.push_back(std::string("Error reading \\Vorka\\har.txt: ") + e.what());
        }
        if (!lines.empty()) s.PLASKOD = text::Copy(lines[0], 1, terminal::kHarCodeWidth);
        s.SUNUCU = lines.size() > 1 ? text::Trim(text::Copy(lines[1], 1, terminal::kHarAddressWidth)) : std::string();
        if (s.SUNUCU.empty()) s.SUNUCU = terminal::kDefaultServerAddress;
    }
    s.PLASNO = SalesmanNumber(s.PLASKOD);
    return s;
}


int OfficePort(int plasno) { return 3307 + plasno; }

}  // namespace upload
