// What the export window lists when it opens, and the folding of names for the terminal.
#include "desktop/exchange/export_run.h"
#include "platform/text/text.h"

namespace desktop {

namespace {

// The route and group names: first letter upper case, the rest lower case, A to Z only.
std::string Capitalized(const std::string& s) {
    std::string out = text::LowerCase(s);
    if (!out.empty()) out = text::UpperCase(out.substr(0, 1)) + out.substr(1);
    return out;
}

std::vector<TickedRow> Rows(mysql::Connection& cn, const std::string& sql, const char* code, const char* name,
                            bool trimCode) {
    std::vector<TickedRow> rows;
    mysql::Query q(&cn);
    q.SetSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string c = q.FieldByName(code).AsString();
        rows.push_back({trimCode ? text::Trim(c) : c, Capitalized(q.FieldByName(name).AsString()), false});
    }
    q.Close();
    return rows;
}

}  // namespace

ExportLists ReadExportLists(mysql::Connection& cn) {
    ExportLists l;
    l.routes = Rows(cn, "Select SPINC,SPAD,SKODX from PARAM_RUT where SPAD<>'' order by SPINC", "SKODX", "SPAD", true);
    l.groups = Rows(cn, "Select SPINC,SPAD1  from PARAM_GRUP where SPAD1<>'' order by SPINC", "SPINC", "SPAD1", false);
    l.DEPO_ADEDI = DepotCount(cn);
    l.depots = ReadDepots(cn, l.DEPO_ADEDI);
    l.salesmen = SalesmanList(cn, [](const std::string& name) { return Turkce(name); });
    return l;
}

std::string Turkce(std::string_view s) {
    const std::string t = text::Trim(s);
    std::string out;
    out.reserve(t.size());
    bool prevBlank = false, prevDropped = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == 10 || c == 15 || c == 18 || c == 27) {
            prevDropped = true;
            prevBlank = false;
            continue;
        }
        switch (c) {
            case 0xD0: c = 'G'; break;  // Ğ
            case 0xDE: c = 'S'; break;  // Ş
            case 0xDC: c = 'U'; break;  // Ü
            case 0xDD: c = 'I'; break;  // İ
            case 0xD6: c = 'O'; break;  // Ö
            case 0xC7: c = 'C'; break;  // Ç
            case 'i': c = 'I'; break;
            case 0xF0: c = 'g'; break;  // ğ
            case 0xFC: c = 'u'; break;  // ü
            case 0xFE: c = 's'; break;  // ş
            case 0xFD: c = 'i'; break;  // ı
            case 0xF6: c = 'o'; break;  // ö
            case 0xCD: c = '='; break;  // Í
            case 0xC4: c = '-'; break;  // Ä
            case '\'': c = '.'; break;
            default: break;
        }
        if (i > 0 && c <= ' ' && (prevBlank || prevDropped)) {
            prevDropped = true;
            prevBlank = false;
            continue;
        }
        out += static_cast<char>(c);
        prevBlank = c == ' ';
        prevDropped = false;
    }
    return out;
}

}  // namespace desktop
