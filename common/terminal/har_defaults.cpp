#include "common/terminal/har_defaults.h"

namespace terminal {

std::string HarLine1(std::string_view code, std::string_view kdv, std::string_view ksbf, std::string_view layout,
                     std::string_view date, std::string_view port) {
    std::string s(code);
    for (std::string_view field : {kdv, ksbf, layout, date, port}) {
        s += ' ';
        s += field;
    }
    return s;
}

std::vector<std::string> DefaultShortHarLines(std::string_view date) {
    return {HarLine1(kDefaultSalesmanCode, "0", "0", kDefaultLayout, date, kDefaultPort), kDefaultServerAddress};
}

std::vector<std::string> DefaultShortYazLines() {
    return {kDefaultPort, kDefaultServerAddress, kDefaultSalesmanCode};
}

std::string SendFileOf(int n) { return "\\Vorka\\db" + std::to_string(n) + ".txt"; }

}  // namespace terminal
