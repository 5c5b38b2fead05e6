#include "common/terminal/terminal_files.h"

#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/strings.h"

namespace terminal {

namespace {

std::vector<std::string> FirstLines(std::vector<std::string> lines, std::size_t count) {
    if (lines.size() > count) lines.resize(count);
    return lines;
}

std::string Written(const HarSetting& s, const HarFile& h) { return s.written ? s.written(h.*s.value) : h.*s.value; }

}  // namespace

std::string Cleaned(const HarSetting& s, const std::string& typed) {
    if (s.cleaning == Cleaning::AsRead) return typed;
    std::string v = text::Trim(typed);
    switch (s.cleaning) {
    case Cleaning::OrDefault:
        if (v.empty()) v = s.def;
        break;
    case Cleaning::Port:
        if (v >= "1" && v <= "9") v = "COM" + v + ":";
        break;
    case Cleaning::YesNo:
        if (v.empty()) v = "0";
        if (text::SameText(v, "H")) v = "0";
        if (text::SameText(v, "E")) v = "1";
        break;
    default:
        break;
    }
    return v;
}

HarFile DefaultHar() {
    HarFile h;
    for (const HarSetting& s : HarSettings()) h.*s.value = s.def;
    return h;
}

HarFile DefaultsWithServerAddress() {
    HarFile h = DefaultHar();
    h.ADRES = kDefaultServerAddress;
    return h;
}

std::string PadSalesmanCode(std::string_view code) {
    return code.size() == 1 ? "0" + std::string(code) : std::string(code);
}

std::string PadLayout(std::string_view layout) { return text::PadLeft(layout, 3, '0'); }

// Line 1's fields joined by single blanks, the columns holding while each field has its width.
std::vector<std::string> HarLines(const HarFile& h, std::size_t count) {
    std::vector<std::string> lines(kHarLines);
    for (const HarSetting& s : HarSettings()) {
        std::string& line = lines[static_cast<std::size_t>(s.line - 1)];
        line += (s.column > 1 ? " " : "") + Written(s, h);
    }
    return FirstLines(lines, count);
}

std::vector<std::string> YazLines(const HarFile& h, std::size_t count) {
    std::vector<std::string> lines(kYazLines);
    for (const HarSetting& s : HarSettings())
        if (s.yazLine > 0) lines[static_cast<std::size_t>(s.yazLine - 1)] = Written(s, h);
    return FirstLines(lines, count);
}

HarFile HarFromLines(const std::vector<std::string>& lines) {
    HarFile h;
    for (const HarSetting& s : HarSettings()) {
        const std::size_t i = static_cast<std::size_t>(s.line - 1);
        if (i == 0 && lines.empty()) {
            h.*s.value = s.def;
            continue;
        }
        const std::string line = i < lines.size() ? lines[i] : std::string();
        std::string v = text::Copy(line, s.column, s.width > 0 ? s.width : static_cast<long long>(line.size()));
        if (s.cleaning != Cleaning::AsRead) v = text::Trim(v);
        if (v.empty() && (s.cleaning == Cleaning::OrDefault || s.cleaning == Cleaning::YesNo)) v = s.def;
        h.*s.value = v;
    }
    return h;
}

HarFile ReadHar() { return HarFromLines(files::ReadLines(kHarFile)); }

void KeepFirstLines(HarFile& h, const HarFile& from) {
    for (const HarSetting& s : HarSettings())
        if (s.line <= 2) h.*s.value = from.*s.value;
}

std::string ReadYazPort() {
    const std::vector<std::string> lines = files::ReadLines(kYazFile);
    return text::Trim(lines.empty() ? std::string() : lines[0]);
}

std::string DocumentsPort(const HarFile& har) { return files::FileExists(kYazFile) ? ReadYazPort() : har.YAZPORT; }

HarFile UploadDefaults(std::string_view date) {
    HarFile h = DefaultsWithServerAddress();
    h.TARIH = std::string(date);
    return h;
}

std::string SendFileOf(int n) { return "\\Vorka\\db" + std::to_string(n) + ".txt"; }

}  // namespace terminal
