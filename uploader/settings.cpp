// FormShow: \Vorka\har.txt and \Vorka\Yaz.txt, made with the terminal's defaults when missing; the
// salesman code, the server address and the port.
#include <exception>

#include "common/terminal/har_defaults.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"
#include "uploader/form_main.h"

using text::Copy;
using text::Trim;

namespace {

// Two digits (or one), nothing else: the salesman number; -1 otherwise.
int SalesmanNumber(const std::string& code) {
    const std::string s = Trim(code);
    if (s.empty()) return -1;
    for (char c : s)
        if (c < '0' || c > '9') return -1;
    return std::stoi(s);
}

}  // namespace

bool TFormMain::WriteDefaults(const std::string& path, const std::vector<std::string>& lines) {
    try {
        files::WriteLines(path, lines);
        return true;
    } catch (const std::exception& e) {
        AddStatus("Error writing " + path + ": " + e.what());
        return false;
    }
}

void TFormMain::FormShow() {
    BAGLI = 0;
    const text::DateTime now = sys::Now();
    const std::string today = text::Format("%.2d.%.2d.%.4d", now.Day, now.Month, now.Year);
    PLASKOD = terminal::kDefaultSalesmanCode;

    // The sales program may never have run here: the folder is made with the files.
    files::ForceDirectories("\\Vorka");
    if (!files::FileExists("\\Vorka\\Yaz.txt")) WriteDefaults("\\Vorka\\Yaz.txt", terminal::DefaultShortYazLines());
    if (!files::FileExists("\\Vorka\\har.txt")) {
        WriteDefaults("\\Vorka\\har.txt", terminal::DefaultShortHarLines(today));
        SUNUCU = terminal::kDefaultServerAddress;
    } else {
        std::vector<std::string> lines;
        try {
            lines = files::ReadLines("\\Vorka\\har.txt");
        } catch (const std::exception& e) {
            AddStatus(std::string("Error reading \\Vorka\\har.txt: ") + e.what());
        }
        if (!lines.empty()) PLASKOD = Copy(lines[0], 1, terminal::kHarCodeWidth);
        SUNUCU = lines.size() > 1 ? Trim(Copy(lines[1], 1, terminal::kHarAddressWidth)) : std::string();
        if (SUNUCU.empty()) SUNUCU = terminal::kDefaultServerAddress;
    }

    DEMO = 0;
    DEMOTXT = EditSend1->Text();
    EditSend1->Clear();

    Pls->SetCaption("Plas : " + PLASKOD);
    PLASNO = SalesmanNumber(PLASKOD);
    // A code that is no number names no send file and no port: nothing is sent rather than another
    // salesman's file to another port.
    if (PLASNO < 0) {
        EditPort->SetText("");
        AddStatus("Invalid salesman code in \\Vorka\\har.txt: " + PLASKOD);
    } else {
        EditPort->SetText(std::to_string(3307 + PLASNO));
    }
    EditIP->SetText(SUNUCU);
}
