#include "desktop/settings/firm_table.h"

#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/encoding.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace desktop {

namespace {

std::string Column(std::string_view s, int width) { return text::PadRight(text::Copy(s, 1, width), width); }
std::string Digits(long long v, int width) { return text::PadLeft(text::IntToStr(v), width, '0'); }
int NumberOf(std::string_view s) {
    int v = 0;
    return text::TryStrToInt(text::Trim(s), v) ? v : 0;
}

}  // namespace

std::vector<FirmRow> DefaultFirmTable(int year) {
    std::vector<FirmRow> rows;
    for (int i = 1; i <= kFirmTableRows; ++i) {
        FirmRow r;
        r.TNO = i;
        if (i <= 5) {
            r.TAD = "Firma -  " + text::IntToStr(i);
            r.TYIL = year;
            r.TDBADX = "Qal00" + text::IntToStr(i);
        }
        r.TIPX = kLoopback;
        r.TUSRX = "root";
        rows.push_back(r);
    }
    return rows;
}

std::string FirmLine(const FirmRow& r) {
    return Digits(r.TNO, 3) + " " + Column(r.TAD, 50) + " " + Digits(r.TYIL, 4) + " " + Column(r.TDBADX, 20) + " " +
           Column(r.TIPX, 20) + " " + Column(r.TUSRX, 20) + " " + Column(r.TPASX, 20);
}

FirmRow ParseFirmLine(std::string_view line) {
    FirmRow r;
    r.TNO = NumberOf(text::Copy(line, 1, 3));
    r.TAD = text::Copy(line, 5, 50);
    r.TYIL = NumberOf(text::Copy(line, 56, 4));
    r.TDBADX = text::Copy(line, 61, 20);
    r.TIPX = text::Copy(line, 82, 20);
    r.TUSRX = text::Copy(line, 103, 20);
    r.TPASX = text::Copy(line, 124, 20);
    return r;
}

std::vector<FirmRow> ReadFirmTable(std::string_view path, int limit) {
    std::vector<FirmRow> rows;
    for (const std::string& line : files::ReadLines(path)) {
        if (limit > 0 && static_cast<int>(rows.size()) == limit) break;
        rows.push_back(ParseFirmLine(line));
    }
    return rows;
}

void WriteFirmTable(std::string_view path, const std::vector<FirmRow>& rows) {
    std::vector<std::string> lines;
    for (const FirmRow& r : rows) lines.push_back(FirmLine(r));
    files::WriteLines(path, lines, files::Permissions::OwnerOnly);
}

void EnsureFirmTable(std::string_view path, int year) {
    if (!files::FileExists(path)) WriteFirmTable(path, DefaultFirmTable(year));
}

std::string FirmTableProblem(const std::vector<FirmRow>& rows) {
    if (static_cast<int>(rows.size()) > kFirmTableRows)
        return text::W("Firma tablosu en çok 30 firma alır; fazla satırları silin.");
    for (size_t i = 0; i < rows.size(); ++i) {
        const FirmRow& r = rows[i];
        if (r.TNO < 0 || r.TNO > 999 || r.TYIL < 0 || r.TYIL > 9999)
            return text::Format(text::W("Satır %d: firma no 0-999, yıl 0-9999 olmalı."), static_cast<int>(i + 1));
    }
    return {};
}

}  // namespace desktop
