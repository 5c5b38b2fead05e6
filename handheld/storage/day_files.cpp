#include "handheld/storage/day_files.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "common/sqlite/sqlite_database.h"
#include "common/sqlite/two_files.h"
#include "common/terminal/terminal_files.h"
#include "handheld/day/day_messages.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"

namespace fs = std::filesystem;
using text::Copy;
using text::Trim;
using text::W;

namespace handheld_storage {

namespace {

const char* const kDocumentTables[] = {"FHARIN", "FHAR", "FDEKONT", "TFHARIN", "TFHAR"};

bool AllDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string Two(int v) { return text::PadLeft(std::to_string(v), 2, '0'); }

// The documents of one file emptied in one transaction; raises when they were not (a full or failing
// disk, a file another program holds), or the renewal would pass for made with yesterday's documents in it.
void EmptyDocuments(const std::string& path, std::vector<std::string>& warnings) {
    TSqliteDatabase db(path);
    RunChecked(db, "begin immediate");
    CommitReadBack commit(db, {"main"});
    for (const char* t : kDocumentTables) RunChecked(db, std::string("Delete from ") + t);
    if (const std::optional<ESqliteException> error = commit.Commit()) warnings.push_back(DiskErrorText(*error, path));
}

// What a program that died in a store left in a file's journal is rolled back (or, past the commit,
// dropped) by SQLite when the file is next read. A byte copy, a rename or a delete made before that would
// keep half a transaction, or leave the journal to be played into whatever file next takes the name.
void SettleJournal(const std::string& path) {
    if (!files::FileExists(path)) return;
    try {
        TSqliteDatabase db(path);
        TSqliteQueryResults q(db, "select count(*) from sqlite_master");
    } catch (const std::exception&) {
    }
}

// A file deleted to be made anew goes with its journal, which belongs to the old bytes.
void DeleteWithJournal(const std::string& path) {
    SettleJournal(path);
    files::DeleteFile(path);
    files::DeleteFile(path + "-journal");
}

// A backup is good when the copy holds exactly the bytes of its source.
bool SameBytes(const std::string& a, const std::string& b) {
    try {
        return files::FileSize(a) == files::FileSize(b) && files::ReadAll(a) == files::ReadAll(b);
    } catch (const std::exception&) {
        return false;
    }
}

// Copies src to dst, refusing to overwrite; true when a verified copy of src's present bytes exists
// under dst or, when dst already held other bytes (a backup earlier in the same minute, which is kept),
// under dst + "_<k>", and its name is on the disk.
// The copy takes its name only whole, so that a program that died halfway leaves no backup cut short. A
// copy whose rename the disk did not sync in its folder, or one found there (which may be such a copy),
// has its folder synced again: without that, a power cut could take the backup the renewal relies on.
bool VerifiedCopy(const std::string& src, const std::string& dst) {
    if (!files::FileExists(src)) return true;  // nothing to lose
    for (int k = 0; k <= 9; ++k) {
        const std::string at = k == 0 ? dst : dst + "_" + std::to_string(k);
        const bool made = !files::FileExists(at) && files::CopyToNewFile(src, at);
        if (SameBytes(src, at)) return made || files::SyncFolder(at.substr(0, at.rfind('\\')));
    }
    return false;
}

bool Inside(const fs::path& root, const fs::path& p) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path q = fs::weakly_canonical(p, ec);
    if (ec) return false;
    auto rit = r.begin();
    auto qit = q.begin();
    for (; rit != r.end(); ++rit, ++qit)
        if (qit == q.end() || *rit != *qit) return false;
    return qit != q.end();  // strictly below the root
}

}  // namespace

// When not made, errno stays as the failed call left it, for the caller's message.
bool Renamed(const std::string& from, const std::string& to, std::vector<std::string>& warnings) {
    if (files::RenameFile(from, to)) return true;
    const int failed = errno;
    const bool made = !files::FileExists(from) && files::FileExists(to);
    errno = failed;
    if (made) warnings.push_back(DiskErrorText(files::EInOutError::OfErrno(to), to));
    return made;
}

bool Deleted(const std::string& path, std::vector<std::string>& warnings) {
    if (!files::FileExists(path) || files::DeleteFile(path)) return true;
    const int failed = errno;
    const bool made = !files::FileExists(path);
    errno = failed;
    if (made) warnings.push_back(DiskErrorText(files::EInOutError::OfErrno(path), path));
    return made;
}

bool DocumentsPresent(const std::string& dbPath) {
    if (!files::FileExists(dbPath)) return false;
    try {
        TSqliteDatabase db(dbPath);
        for (const char* t : kDocumentTables) {
            TSqliteQueryResults q(db, std::string("select count(*) from ") + t);
            if (!q.Eof() && q.FieldAsInteger(0) > 0) return true;
        }
        return false;
    } catch (const std::exception&) {
        return true;  // a file that cannot be read is treated as holding documents
    }
}

// The transaction file's documents and the customers made on the terminal move into a freshly copied
// master-data file before it takes the old one's place, so that new keys, which are read from the
// master-data file, go on after the day's documents instead of colliding with them in the transaction
// file. One transaction, and harmless again (a row already there is kept): a start that died halfway does
// it once more. The failure's text, or "".
std::string CarryDocumentsOver(const std::string& fromPath, const std::string& toPath,
                               std::vector<std::string>& warnings) {
    if (!files::FileExists(fromPath) || !files::FileExists(toPath)) return {};
    try {
        TSqliteDatabase db(toPath);
        Attach(db, fromPath, "har");
        RunChecked(db, "begin immediate");
        CommitReadBack commit(db, {"main"});
        for (const char* t : kDocumentTables)
            RunChecked(db, std::string("insert or ignore into main.") + t + " select * from har." + t);
        // The customers made on the terminal today are not in the office's file yet: without them the
        // day's documents would name a customer the master data does not know.
        RunChecked(db, "insert or ignore into main.HPLAN select * from har.HPLAN where MYENES=1 and M1KEY not in "
                       "(select M1KEY from main.HPLAN)");
        {
            TSqliteQueryResults lost(db, "select M1KEY from har.HPLAN where MYENES=1 and M1KEY not in "
                                         "(select M1KEY from main.HPLAN)");
            if (!lost.Eof()) throw ESqliteException(W("YENi MUSTERi AKTARILAMADI  ") + lost.FieldAsText(0));
        }
        if (const std::optional<ESqliteException> error = commit.Commit()) warnings.push_back(DiskErrorText(*error, toPath));
        db.Execute("detach database har");
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Why a master-data file cannot be taken over ("" when it can): a copy cut short, or no handheld file at all.
std::string MasterFileFault(const std::string& path) {
    return FileDamage(path, {"PARAM", "HSTOK", "HPLAN", "FHARIN", "FHAR", "TFHARIN", "TFHAR", "FDEKONT"});
}

void DB_ARSIVLE(int mode, const std::string& source) {
    const std::string prefix = mode == 2 ? "\\Vorka\\Zdbvorka" : "\\Vorka\\Zdbhar";
    for (int i = 1; i <= 1500; ++i) {
        const std::string target = prefix + std::to_string(i);
        if (!files::FileExists(target) && !files::DirectoryExists(target)) {
            SettleJournal(source);
            files::RenameFile(source, target);
            return;
        }
    }
}

void KLASOR_BOSALT(const std::string& folder) {
    // Only below the backup root, and never through a link: a link is removed as an entry.
    const fs::path real = files::MapPath(folder);
    if (!Inside(files::MapPath("\\Yedek"), real)) return;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(real, ec))) return;
    for (const files::DirEntry& e : files::ListDir(folder)) {
        const std::string child = folder + "\\" + e.name;
        const fs::file_status st = fs::symlink_status(real / e.name, ec);
        if (fs::is_directory(st))
            KLASOR_BOSALT(child);
        else
            files::DeleteFile(child);  // a link as the entry it is
    }
}

bool YEDEK_AL(const BackupOrder& yedek) {
    const std::string tarihEtar = Trim(yedek.tarih);
    const std::string& tarih = yedek.gunTarih;
    const std::string d = Copy(tarih, 7, 4) + Copy(tarih, 4, 2) + Copy(tarih, 1, 2);
    // The dates become folder and file names: a typed text other than digits must not lead the copy
    // elsewhere (a "..\" in the date), so no backup is taken then.
    const std::string month = Copy(tarihEtar, 7, 4) + Copy(tarihEtar, 4, 2);
    if (month.size() != 6 || d.size() != 8 || !AllDigits(month) || !AllDigits(d)) return false;
    const std::string folder = "\\Yedek\\" + month;
    if (!files::DirectoryExists(folder)) files::ForceDirectories(folder);
    if (!files::DirectoryExists(folder)) return false;

    int n = 0;
    if (!text::TryStrToInt(Trim(yedek.plasKod), n)) return false;
    const text::DateTime now = sys::Now();
    const std::string stamp = std::to_string(n) + "_" + d + "_" + Two(now.Hour) + Two(now.Minute);

    SettleJournal("\\Vorka\\Dbhar" + std::to_string(n));
    SettleJournal("\\Vorka\\Dbvorka" + std::to_string(n));
    const bool har = VerifiedCopy("\\Vorka\\Dbhar" + std::to_string(n), folder + "\\DBHAR" + stamp);
    const bool vorka = VerifiedCopy("\\Vorka\\Dbvorka" + std::to_string(n), folder + "\\DBVORKA" + stamp);
    // The send file goes with them: the new day removes it.
    const bool sent = VerifiedCopy(terminal::SendFileOf(n), folder + "\\DB" + stamp + ".txt");
    return har && vorka && sent;
}

std::string DayFiles::BackupDiskFullText() const {
    const int n = n_;
    // Each file takes whole blocks of the disk.
    long long need = 0;
    for (const std::string& f : {"\\Vorka\\Dbhar" + std::to_string(n), "\\Vorka\\Dbvorka" + std::to_string(n), terminal::SendFileOf(n)})
        if (const long long size = files::FileSize(f); size > 0) need += (size + 4095) / 4096 * 4096;
    const long long room = files::FreeBytes("\\Yedek");
    return room >= 0 && room < need ? "\r\n" + DiskFullText("\\Yedek") : "";
}

std::vector<std::string> DayFiles::HAREKET_SIL() const {
    std::vector<std::string> warnings;
    const std::string n = std::to_string(n_);
    const std::string t = "\\Vorka\\dbhar" + n;
    const std::string m = "\\Vorka\\dbvorka" + n;
    const std::string u = "\\Vorka\\dbvorka";
    if (files::FileExists(t)) DeleteWithJournal(t);
    if (files::FileExists(t)) files::DeleteFile(t);
    // The new transaction file is made under a name of its own and takes its place only whole and emptied:
    // a copy cut short would otherwise pass for the day's file at the next start. What an earlier start
    // left of it (with its journal, which would be played into the new copy) goes first.
    std::string made = t;
    if (!files::FileExists(t)) {
        const std::string source = files::FileExists(u) && MasterFileFault(u).empty() ? u : m;
        const std::string fresh = t + ".yeni";
        files::DeleteFile(fresh + "-journal");
        files::DeleteFile(fresh);
        SettleJournal(source);
        if (files::FileExists(source)) {
            // A copy the disk refused is the renewal's failure, said as such: emptying the other file alone
            // would pass for a new day with its transaction file missing.
            if (!files::CopyFile(source, fresh, true)) throw files::EInOutError::OfErrno(fresh);
            made = fresh;
        }
    }
    if (files::FileExists(m) && files::FileExists(made)) {
        // Both in one transaction: a crash between the two would leave documents in one file only.
        TwoFileTransaction w(m, made, {"FHARIN", "FHAR", "FDEKONT", "TFHARIN", "TFHAR"});
        for (const char* table : kDocumentTables)
            w.Write([&](const std::string& db) { return "Delete from " + db + table; });
        if (const std::optional<ESqliteException> error = w.Commit())
            warnings.push_back(DiskErrorText(*error, m + "  " + made));
    } else if (files::FileExists(m)) {
        EmptyDocuments(m, warnings);
    } else if (files::FileExists(made)) {
        EmptyDocuments(made, warnings);
    }
    if (made != t) {
        // A journal without its file belongs to bytes that are gone (a file deleted by hand after a store
        // cut short): played into the new file, it would bring back the documents just removed.
        files::DeleteFile(t + "-journal");
        if (!Renamed(made, t, warnings)) throw files::EInOutError::OfErrno(t);
    }
    return warnings;
}

std::string DayFiles::NewDayMark() const { return "\\Vorka\\YeniGun" + std::to_string(n_) + ".txt"; }

bool DayFiles::NewDayUnfinished() const { return files::FileExists(NewDayMark()); }

DayStep DayFiles::RenewAfterBackup() const {
    const std::string n = std::to_string(n_);
    if ((DocumentsPresent("\\Vorka\\dbhar" + n) || DocumentsPresent("\\Vorka\\dbvorka" + n)) && !YEDEK_AL())
        return {false, {W("YEDEK ALINAMADI  ..  HAREKETLER SiLiNMEDi") + BackupDiskFullText()}};
    try {
        return {true, HAREKET_SIL()};
    } catch (const std::exception& e) {
        // The day does not start without its transaction file; the next start makes it again.
        return {false, {NotRenewedText(e)}};
    }
}

DayStep DayFiles::LookForFiles() {
    const std::string n = std::to_string(n_);
    const std::string u = "\\Vorka\\dbvorka";
    const std::string m = "\\Vorka\\dbvorka" + n;
    const std::string t = "\\Vorka\\dbhar" + n;
    uVar_ = files::FileExists(u);
    mVar_ = files::FileExists(m);
    if (!uVar_ && !mVar_) return {false, {"Db  Yok  >>  " + m}};
    // A store that died in its commit may have left a super-journal no hot journal names, which nothing
    // would ever remove. The day's files are rolled back first, while the super-journals their journals
    // name are still there; a super-journal another salesman's hot journal names stays for its rollback.
    for (const std::string& f : {u, m, t}) SettleJournal(f);
    RemoveOrphanSuperJournals("\\Vorka");
    // What the folder's names hold is on the disk before the day's documents can be entered: a deletion
    // whose sync the disk refused (the new day's mark) could otherwise come back at a power cut, and the
    // next start would renew the day again, with the documents entered since.
    if (!files::SyncFolder("\\Vorka")) return {false, {DiskErrorText(files::EInOutError::OfErrno("\\Vorka"), "\\Vorka")}};
    return {};
}

DayStep DayFiles::TakeOverMasterFile() const {
    if (!uVar_) return {};
    const std::string n = std::to_string(n_);
    const std::string u = "\\Vorka\\dbvorka";
    const std::string m = "\\Vorka\\dbvorka" + n;
    const std::string t = "\\Vorka\\dbhar" + n;
    // A copy from the office that did not arrive whole never replaces the file the day works on.
    const std::string kusur = MasterFileFault(u);
    if (!kusur.empty()) return {mVar_, {W("YENi ANA DOSYA BOZUK, ALINMADI  >>  ") + u + "\r\n" + kusur}};
    // The old master-data file is replaced: its documents must survive somewhere first.
    if (mVar_ && DocumentsPresent(m) && !YEDEK_AL()) return {false, {W("YEDEK ALINAMADI  >>  ") + m + BackupDiskFullText()}};
    // The day's documents go into the new file before it takes the old one's place: a start that dies
    // between the two finds them in one of them.
    std::vector<std::string> warnings;
    const std::string carried = CarryDocumentsOver(t, u, warnings);
    if (!carried.empty())
        return {true, {W("YENi ANA DOSYA ALINMADI  >>  ") + u + W("\r\nHAREKETLER AKTARILAMADI  ") + carried}};
    // The old file's journal goes too, also when the file itself is gone: played into the new file under
    // the same name, it would corrupt it.
    DeleteWithJournal(m);
    const bool renamed = Renamed(u, m, warnings);
    const files::EInOutError why = files::EInOutError::OfErrno(u);
    // A rename that failed after the delete leaves no master-data file: the day must not start on it. The
    // new file stays, for the next start to take, and the salesman learns what the disk said.
    if (!files::FileExists(m)) {
        const std::string said = renamed ? "" : W("\r\nYENi ANA DOSYA ALINAMADI  >>  ") + u + "\r\n" + why.what();
        return {false, {"Db  Yok  >>  " + m + said}};
    }
    // Taken over; what the disk reported on the way is said, with the file it was about.
    return {true, warnings};
}

DayStep DayFiles::MakeMissingTransactionFile() const {
    if (files::FileExists("\\Vorka\\dbhar" + std::to_string(n_))) return {};
    return RenewAfterBackup();
}

DayStep DayFiles::PrepareNewDay() const {
    // Unsent documents are never destroyed without a verified backup.
    if (!YEDEK_AL()) return {false, {W("YEDEK ALINAMADI  ..  HAREKET DOSYASI YENiLENMEDi") + BackupDiskFullText()}};
    // The renewal copies the master-data file and empties the documents of both files through their
    // journals: without room for all of it, it would stop halfway with the transaction file gone, so on a
    // disk that full it does not begin and the day stays as it is.
    const std::string m = "\\Vorka\\dbvorka" + std::to_string(n_);
    const long long room = files::FreeBytes("\\Vorka");
    const long long need = 2 * std::max(files::FileSize("\\Vorka\\dbvorka"), files::FileSize(m)) + files::FileSize(m);
    if (room >= 0 && room < need)
        return {false, {W("HAREKET DOSYASI YENiLENMEDi\r\n") + DiskFullText("\\Vorka\\dbhar" + std::to_string(n_))}};
    return {};
}

void DayFiles::MakeFilesWritable() const {
    for (const char* f : {"\\Vorka\\dbhar", "\\Vorka\\dbvorka"}) {
        if (!files::FileExists(f)) continue;
        try {
            TSqliteDatabase db(f);
        } catch (const std::exception&) {
        }
        if (files::IsReadOnly(f)) files::SetReadOnly(f, false);
    }
}

std::string DayFiles::DeleteSendFile() const {
    const std::string sent = terminal::SendFileOf(n_);
    std::vector<std::string> warnings;
    if (!Deleted(sent, warnings))
        return W("GONDERME DOSYASI SiLiNEMEDi  ") + sent + "\r\n" + files::EInOutError::OfErrno(sent).what();
    return warnings.empty() ? std::string() : warnings.front();
}

std::vector<std::string> DayFiles::RenewTransactionFiles() const {
    // Only the current salesman's transaction file was backed up: it is deleted. The others (and the
    // unnumbered one) belong to other set-ups; they are archived below instead of being deleted.
    DeleteWithJournal("\\Vorka\\dbhar" + std::to_string(n_));
    if (files::FileExists("\\Vorka\\dbhar")) DB_ARSIVLE(1, "\\Vorka\\dbhar");
    for (int i = 1; i <= 30; ++i) {
        const std::string f = "\\Vorka\\dbhar" + std::to_string(i);
        if (files::FileExists(f)) DB_ARSIVLE(1, f);
    }
    return HAREKET_SIL();
}

std::string DayFiles::NotRenewedText(const std::exception& e) const {
    return W("HAREKET DOSYASI YENiLENMEDi\r\n") +
           (DiskFull(e) ? DiskFullText("\\Vorka\\dbhar" + std::to_string(n_)) : std::string(e.what()));
}

DayStep DayFiles::FinishNewDay() const {
    const std::string mark = NewDayMark();
    std::vector<std::string> warnings;
    // A deletion whose folder's sync the disk refused is not yet lasting: the day waits for a start that
    // finds the folder synced (LookForFiles).
    if (Deleted(mark, warnings)) return {warnings.empty(), warnings};
    return {false, {W("YENi GUN DOSYASI SiLiNEMEDi  ") + mark + "\r\n" + files::EInOutError::OfErrno(mark).what()}};
}

std::string DayFiles::DeleteOldBackup(const std::string& workDate) const {
    int month = 0, year = 0;
    if (!text::TryStrToInt(Copy(workDate, 4, 2), month) || !text::TryStrToInt(Copy(workDate, 7, 4), year)) return {};
    month -= 1;
    if (month == 0) {
        month = 12;
        year -= 1;
    }
    const std::string folder = "\\Yedek\\" + std::to_string(year) + Two(month);
    if (!files::DirectoryExists(folder)) return {};
    KLASOR_BOSALT(folder);
    if (!files::RemoveTree("\\Yedek", folder)) return W("YEDEK KLASORU SiLiNEMEDi  ") + folder;
    return {};
}
}  // namespace handheld_storage
