#include "common/terminal/terminal_files.h"

#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/strings.h"

namespace terminal {

namespace {

std::string OrDefault(std::string s, const char* def) { return s.empty() ? std::string(def) : s; }

std::vector<std::string> FirstLines(std::vector<std::string> lines, std::size_t count) {
    if (lines.size() > count) lines.resize(count);
    return lines;
}

}  // namespace

HarFile DefaultHar() {
    HarFile h;
    h.KDVSW = "0";
    h.YAZPORT = kDefaultPort;
    h.KSBF = "0";
    h.FISTIP = "1";
    h.ADRES = ".";
    h.ATLA = "0";
    h.EKSI = "0";
    h.BAKSW = "0";
    return h;
}

std::string PadSalesmanCode(std::string_view code) {
    return code.size() == 1 ? "0" + std::string(code) : std::string(code);
}

std::string PadLayout(std::string_view layout) { return text::PadLeft(layout, 3, '0'); }

std::vector<std::string> HarLines(const HarFile& h, std::size_t count) {
    std::string line1 = PadSalesmanCode(h.PLASKOD);
    for (const std::string& field : {h.KDVSW, h.KSBF, PadLayout(h.FISTIP), h.TARIH, h.YAZPORT}) line1 += ' ' + field;
    return FirstLines({line1, h.ADRES, h.ATLA, h.EKSI, h.TAPDK, h.IRSNO, h.EFATNO, h.PLAKA, h.BAKSW}, count);
}

std::vector<std::string> YazLines(const HarFile& h, std::size_t count) {
    return FirstLines({h.YAZPORT, h.ADRES, PadSalesmanCode(h.PLASKOD), h.ATLA, h.EKSI, h.TAPDK, h.IRSNO, h.EFATNO,
                       h.PLAKA, h.BAKSW},
                      count);
}

HarFile HarFromLines(const std::vector<std::string>& lines) {
    using text::Copy;
    using text::Trim;
    HarFile h = DefaultHar();
    h.PLASKOD = kDefaultSalesmanCode;
    h.ADRES.clear();
    auto line = [&](size_t i) -> const std::string* { return i < lines.size() ? &lines[i] : nullptr; };
    if (const std::string* l1 = line(0)) {
        // A short line 1 (a hand-made or foreign file) keeps the flags and the layout sane; the port is
        // what the line holds.
        h.PLASKOD = Copy(*l1, 1, 2);
        h.KDVSW = OrDefault(Trim(Copy(*l1, 4, 1)), "0");
        h.KSBF = OrDefault(Trim(Copy(*l1, 6, 1)), "0");
        h.FISTIP = OrDefault(Trim(Copy(*l1, 8, 3)), "1");
        h.TARIH = Copy(*l1, 12, 10);
        h.YAZPORT = Trim(Copy(*l1, 23, 20));
    }
    if (const std::string* l = line(1)) h.ADRES = Trim(Copy(*l, 1, 20));
    if (const std::string* l = line(2)) h.ATLA = OrDefault(Trim(Copy(*l, 1, 2)), "0");
    if (const std::string* l = line(3)) h.EKSI = OrDefault(Trim(Copy(*l, 1, 2)), "0");
    if (const std::string* l = line(4)) h.TAPDK = Trim(*l);
    if (const std::string* l = line(5)) h.IRSNO = Trim(*l);
    if (const std::string* l = line(6)) h.EFATNO = Trim(*l);
    if (const std::string* l = line(7)) h.PLAKA = Trim(*l);
    if (const std::string* l = line(8)) h.BAKSW = OrDefault(Trim(*l), "0");
    return h;
}

HarFile ReadHar() { return HarFromLines(files::ReadLines(kHarFile)); }

void KeepFirstLines(HarFile& h, const HarFile& from) {
    h.PLASKOD = from.PLASKOD;
    h.KDVSW = from.KDVSW;
    h.KSBF = from.KSBF;
    h.FISTIP = from.FISTIP;
    h.TARIH = from.TARIH;
    h.YAZPORT = from.YAZPORT;
    h.ADRES = from.ADRES;
}

std::string ReadYazPort() {
    const std::vector<std::string> lines = files::ReadLines(kYazFile);
    return text::Trim(lines.empty() ? std::string() : lines[0]);
}

std::string DocumentsPort() {
    std::string port = kDefaultPort;
    if (files::FileExists(kHarFile)) port = ReadHar().YAZPORT;
    if (files::FileExists(kYazFile)) port = ReadYazPort();
    return port;
}

HarFile UploadDefaults(std::string_view date) {
    HarFile h = DefaultHar();
    h.PLASKOD = kDefaultSalesmanCode;
    h.TARIH = std::string(date);
    h.ADRES = kDefaultServerAddress;
    return h;
}

std::string SendFileOf(int n) { return "\\Vorka\\db" + std::to_string(n) + ".txt"; }

}  // namespace terminal
