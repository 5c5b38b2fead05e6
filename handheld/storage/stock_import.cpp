#include "handheld/storage/stock_import.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "common/sqlite/two_files.h"
#include "handheld/day/day_messages.h"
#include "handheld/storage/day_files.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

using text::Copy;
using text::Trim;

namespace handheld_storage {

namespace {
const char* const kList = "\\Vorka\\Depo.txt";
}

StockImportOutcome DEPO_AKTAR(const std::string& masterDb) {
    StockImportOutcome out;
    if (!files::FileExists(kList)) return out;
    std::vector<std::string> lines;
    try {
        // The office writes every line with its end: a last line without one is a copy cut short, whose
        // last quantity may have lost digits. Nothing of it is taken; the next copy replaces it.
        const std::string all = files::ReadAll(kList);
        if (!all.empty() && all.back() != '\n') {
            out.messages.push_back(text::W("Depo.txt YARIM KALMIS  ..  DEPO BILGILERI AKTARILMADI"));
            return out;
        }
        lines = files::ReadLines(kList);
    } catch (const std::exception&) {
        out.messages.push_back(text::W("Depo.txt OKUNAMADI"));
        return out;
    }
    const std::string depo = lines.empty() ? std::string() : Trim(lines[0]);

    int counted = 0;
    int unreadable = 0;  // a quantity that is not a number
    int badCode = 0;     // a code holding a NUL byte, which no statement can carry as it stands
    std::vector<std::string> updates;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t star = line.find('*');
        if (star == std::string::npos) continue;
        ++counted;
        const std::string code = Trim(line.substr(0, star));
        const std::string qtyText = text::ReplaceAll(Trim(Copy(line, static_cast<long long>(star) + 2, 15)), ",", ".");
        // The quantity is read as a number and written as one; a text that is not a number
        // never reaches the statement.
        double qty = 0;
        if (!text::TryStrToFloat(qtyText, qty, text::TerminalSettings())) {
            ++unreadable;
            continue;
        }
        // The quoting drops a NUL, which would set the stock of another product.
        if (code.find('\0') != std::string::npos) {
            ++badCode;
            continue;
        }
        const std::string value = SqlNumber(qty);
        updates.push_back("Update HSTOK set S3MEVCUT=" + value + ", S3MEVCUT1=" + value + " where M1KEY=" +
                          SqlQuote(code));
    }
    if (counted == 0) return out;

    // One transaction: a list that stops halfway (a locked or full file) leaves the stock as it was and
    // stays for the next start of the day.
    std::optional<ESqliteException> diskError;
    try {
        TSqliteDatabase db(masterDb);
        RequireTables(db, "main", masterDb, {"HSTOK"});
        RunChecked(db, "begin immediate");
        CommitReadBack commit(db, {"main"});
        for (const std::string& sql : updates) RunChecked(db, sql);
        diskError = commit.Commit();
    } catch (const ESqliteException& e) {
        out.messages.push_back(text::W("DEPO BILGILERI AKTARILAMADI\r\n\r\n") + e.what());
        return out;
    }

    out.imported = true;
    out.messages.push_back(depo + "  NOLU DEPO BILGILERI AKTARILDI ");
    if (diskError) out.messages.push_back(DiskErrorText(*diskError, masterDb));
    if (unreadable > 0) out.messages.push_back(text::W("MiKTARI OKUNAMAYAN SATIR : ") + std::to_string(unreadable));
    if (badCode > 0) out.messages.push_back(text::W("KODU OKUNAMAYAN SATIR : ") + std::to_string(badCode));
    return out;
}

std::string ArchiveStockList(const std::string& t) {
    const std::string done = "\\Vorka\\Depo_" + Copy(t, 9, 2) + Copy(t, 4, 2) + Copy(t, 1, 2) + ".txt";
    if (files::FileExists(done)) files::DeleteFile(done);
    std::vector<std::string> warnings;
    if (!files::FileExists(done) && Renamed(kList, done, warnings)) return warnings.empty() ? std::string() : warnings.front();
    // Left under its name, the list is imported again at the next start of the day.
    return text::W("Depo.txt KALDIRILAMADI  >>  ") + done + "\r\n" + files::EInOutError::OfErrno(kList).what();
}

}  // namespace handheld_storage
