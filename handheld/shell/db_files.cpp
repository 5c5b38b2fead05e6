// The terminal's side of the database files: the start-of-day check and take-over, the new day,
// backups, archives, the backup clean-up and the attribute button.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/sqlite/sqlite_database.h"
#include "common/sqlite/two_files.h"
#include "handheld/shell/har_file.h"
#include "handheld/storage/send_file.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"

namespace fs = std::filesystem;
using text::Copy;
using text::Trim;
using text::W;
using handheld_storage::SendFileOf;

namespace {

const char* const kDocumentTables[] = {"FHARIN", "FHAR", "FDEKONT", "TFHARIN", "TFHAR"};

bool AllDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string Two(int v) { return text::PadLeft(std::to_string(v), 2, '0'); }

void EmptyDocuments(const std::string& path) {
    TSqliteDatabase db(path);
    for (const char* t : kDocumentTables) db.Execute(std::string("Delete from ") + t);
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
// under dst + "_<k>".
// The copy takes its name only whole, so that a program that died halfway leaves no backup cut short.
bool VerifiedCopy(const std::string& src, const std::string& dst) {
    if (!files::FileExists(src)) return true;  // nothing to lose
    if (!files::FileExists(dst)) files::CopyToNewFile(src, dst);
    if (SameBytes(src, dst)) return true;
    for (int k = 1; k <= 9; ++k) {
        const std::string alt = dst + "_" + std::to_string(k);
        if (!files::FileExists(alt)) files::CopyToNewFile(src, alt);
        if (SameBytes(src, alt)) return true;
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

bool TFvorka1::DocumentsPresent(const std::string& dbPath) const {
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
std::string TFvorka1::CarryDocumentsOver(const std::string& fromPath, const std::string& toPath) {
    if (!files::FileExists(fromPath) || !files::FileExists(toPath)) return {};
    try {
        TSqliteDatabase db(toPath);
        Attach(db, fromPath, "har");
        RunChecked(db, "begin immediate");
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
        RunChecked(db, "commit");
        db.Execute("detach database har");
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Why a master-data file cannot be taken over ("" when it can): a copy cut short, or no handheld file at all.
std::string TFvorka1::AnaDosyaKusuru(const std::string& path) const {
    return FileDamage(path, {"PARAM", "HSTOK", "HPLAN", "FHARIN", "FHAR", "TFHARIN", "TFHAR", "FDEKONT"});
}

std::string TFvorka1::YeniGunIsareti(int n) { return "\\Vorka\\YeniGun" + std::to_string(n) + ".txt"; }

// The renewal of a new day whose backup is taken: yesterday's send file goes first (it is in the
// backup), then the transaction files, and the transaction file is made anew from the master data.
void TFvorka1::YeniGunYenile(int n) {
    const std::string sent = SendFileOf(n);
    if (files::FileExists(sent) && !files::DeleteFile(sent)) Mesaj(W("GONDERME DOSYASI SiLiNEMEDi  ") + sent);

    // Only the current salesman's transaction file was backed up: it is deleted. The others (and the
    // unnumbered one) belong to other set-ups; they are archived below instead of being deleted.
    const std::string current = "\\Vorka\\dbhar" + std::to_string(n);
    DeleteWithJournal(current);

    ARSIV_MOD = 1;
    if (files::FileExists("\\Vorka\\dbhar")) {
        ARSIV_KAYNAK = "\\Vorka\\dbhar";
        DB_ARSIVLE();
    }
    for (int i = 1; i <= 30; ++i) {
        const std::string f = "\\Vorka\\dbhar" + std::to_string(i);
        if (files::FileExists(f)) {
            ARSIV_KAYNAK = f;
            DB_ARSIVLE();
        }
    }
    HAREKET_SIL();
}

void TFvorka1::DB_KONTROL() {
    etar->SetText(Trim(etar->Text()));
    Efiy->SetText(Trim(Efiy->Text()));
    Efrno->SetText(Trim(Efrno->Text()));
    if (etar->Text().empty()) etar->SetText(BASTAR);
    if (CPLAS->Text().empty()) CPLAS->SetText("1");
    if (Efrno->Text().empty()) Efrno->SetText("1");
    if (Eat->Text().empty()) Eat->SetText("0");

    GUN.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
    GUN.KDVSW = Trim(Ekdv->Text());
    GUN.KSBF = Efiy->Text();
    GUN.TARIH = etar->Text();
    GUN.YAZPORT = Trim(Ecom->Text());
    GUN.ADRES = Trim(EIP->Text());
    GUN.FISTIP = Efrno->Text();

    const std::string n = std::to_string(PlasNo());
    epdb->SetText("\\vorka\\dbvorka" + n);
    epdb2->SetText("\\vorka\\dbhar" + n);

    if (!files::FileExists("\\Vorka\\har.txt")) {
        AyarDosyasiYaz("\\Vorka\\har.txt", {HarLine1(GUN), GUN.ADRES, Eat->Text()});
    } else {
        std::vector<std::string> lines;
        try {
            lines = files::ReadLines("\\Vorka\\har.txt");
        } catch (const std::exception&) {
        }
        // Lines 3 to 9; line 1 and the address were just taken from the edits they mirror.
        const TGunDurumu h = ReadHarLines(lines, CPLAS->ItemCount()).gun;
        GUN.ATLA = h.ATLA;
        GUN.EKSI = h.EKSI;
        GUN.TAPDK = h.TAPDK;
        GUN.IRSNO = h.IRSNO;
        GUN.EFATNO = h.EFATNO;
        GUN.PLAKA = h.PLAKA;
        GUN.BAKSW = h.BAKSW;
        Eat->SetText(GUN.ATLA);
        Eeksi->SetText(GUN.EKSI);
        Etapdk->SetText(GUN.TAPDK);
        Eirsno->SetText(GUN.IRSNO);
        Efatn->SetText(GUN.EFATNO);
        EPLK->SetText(GUN.PLAKA);
        Ebakx->SetText(GUN.BAKSW);
    }

    const std::string u = "\\Vorka\\dbvorka";
    const std::string m = "\\Vorka\\dbvorka" + n;
    const std::string t = "\\Vorka\\dbhar" + n;
    const bool uExists = files::FileExists(u);
    const bool mExists = files::FileExists(m);
    if (!uExists && !mExists) {
        Mesaj("Db  Yok  >>  " + m);
        DB_SONUC = 99;
        return;
    }
    // A store that died in its commit may have left a super-journal no hot journal names, which nothing
    // would ever remove. The day's files are rolled back first, while the super-journals their journals
    // name are still there; a super-journal another salesman's hot journal names stays for its rollback.
    for (const std::string& f : {u, m, t}) SettleJournal(f);
    RemoveOrphanSuperJournals("\\Vorka");
    // A new day the program died in is finished before anything else: its backup is taken, and half of
    // it would leave yesterday's send file to be sent again or a transaction file cut short.
    if (files::FileExists(YeniGunIsareti(PlasNo()))) {
        YeniGunYenile(PlasNo());
        Mesaj(W("HAREKET  DOSYASI \r\nyenilendi  ..... "));
        files::DeleteFile(YeniGunIsareti(PlasNo()));
    }
    if (uExists) {
        // A copy from the office that did not arrive whole never replaces the file the day works on.
        const std::string kusur = AnaDosyaKusuru(u);
        if (!kusur.empty()) {
            Mesaj(W("YENi ANA DOSYA BOZUK, ALINMADI  >>  ") + u + "\r\n" + kusur);
            if (!mExists) {
                DB_SONUC = 99;
                return;
            }
        } else {
            // The old master-data file is replaced: its documents must survive somewhere first.
            if (mExists && DocumentsPresent(m) && !YEDEK_AL()) {
                Mesaj(W("YEDEK ALINAMADI  >>  ") + m + YedekYeriYok());
                DB_SONUC = 99;
                return;
            }
            // The day's documents go into the new file before it takes the old one's place: a start that
            // dies between the two finds them in one of them.
            const std::string carried = CarryDocumentsOver(t, u);
            if (!carried.empty()) {
                Mesaj(W("YENi ANA DOSYA ALINMADI  >>  ") + u + W("\r\nHAREKETLER AKTARILAMADI  ") + carried);
            } else {
                // The old file's journal goes too, also when the file itself is gone: played into the new
                // file under the same name, it would corrupt it.
                DeleteWithJournal(m);
                files::RenameFile(u, m);
                // A rename that failed after the delete leaves no master-data file: the day must not start on it.
                if (!files::FileExists(m)) {
                    Mesaj("Db  Yok  >>  " + m);
                    DB_SONUC = 99;
                    return;
                }
            }
        }
    }
    if (!files::FileExists(t) && !HAREKET_SIL_GUVENLI()) {
        DB_SONUC = 99;
        return;
    }
    DB_SONUC = 5;
}

bool TFvorka1::HAREKET_SIL_GUVENLI() {
    const std::string n = std::to_string(PlasNo());
    if ((DocumentsPresent("\\Vorka\\dbhar" + n) || DocumentsPresent("\\Vorka\\dbvorka" + n)) && !YEDEK_AL()) {
        Mesaj(W("YEDEK ALINAMADI  ..  HAREKETLER SiLiNMEDi") + YedekYeriYok());
        return false;
    }
    HAREKET_SIL();
    return true;
}

void TFvorka1::HAREKET_SIL() {
    const std::string n = std::to_string(PlasNo());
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
        const std::string source = files::FileExists(u) && AnaDosyaKusuru(u).empty() ? u : m;
        const std::string fresh = t + ".yeni";
        files::DeleteFile(fresh + "-journal");
        files::DeleteFile(fresh);
        SettleJournal(source);
        if (files::FileExists(source) && files::CopyFile(source, fresh, true)) made = fresh;
    }
    if (files::FileExists(m) && files::FileExists(made)) {
        // Both in one transaction: a crash between the two would leave documents in one file only.
        TwoFileTransaction w(m, made, {"FHARIN", "FHAR", "FDEKONT", "TFHARIN", "TFHAR"});
        for (const char* table : kDocumentTables)
            w.Write([&](const std::string& db) { return "Delete from " + db + table; });
        w.Commit();
    } else if (files::FileExists(m)) {
        EmptyDocuments(m);
    } else if (files::FileExists(made)) {
        EmptyDocuments(made);
    }
    if (made != t) {
        // A journal without its file belongs to bytes that are gone (a file deleted by hand after a store
        // cut short): played into the new file, it would bring back the documents just removed.
        files::DeleteFile(t + "-journal");
        files::RenameFile(made, t);
    }
}

int TFvorka1::YeniGunKontrolNo() const {
    int day = 0, month = 0;
    text::TryStrToInt(Copy(etar->Text(), 1, 2), day);
    text::TryStrToInt(Copy(etar->Text(), 4, 2), month);
    return ((day + month + KOD.GUN_EK) % 100 + 100) % 100;
}

void TFvorka1::YENI_GUN() {
    if (FisTipi() == 62) {
        Plgun->SetText(Trim(Plgun->Text()));
        int code = 0;
        if (Plgun->Text().empty() || !text::TryStrToInt(Plgun->Text(), code) || code != YeniGunKontrolNo()) return;
    }
    // Unsent documents are never destroyed without a verified backup.
    if (!YEDEK_AL()) {
        Mesaj(W("YEDEK ALINAMADI  ..  HAREKET DOSYASI YENiLENMEDi") + YedekYeriYok());
        return;
    }
    const int n = PlasNo();
    // The renewal copies the master-data file and empties the documents of both files through their
    // journals: without room for all of it, it would stop halfway with the transaction file gone, so on a
    // disk that full it does not begin and the day stays as it is.
    const std::string m = "\\Vorka\\dbvorka" + std::to_string(n);
    const long long room = files::FreeBytes("\\Vorka");
    const long long need = 2 * std::max(files::FileSize("\\Vorka\\dbvorka"), files::FileSize(m)) + files::FileSize(m);
    if (room >= 0 && room < need) {
        Mesaj(W("HAREKET DOSYASI YENiLENMEDi\r\n") + DiskFullText("\\Vorka\\dbhar" + std::to_string(n)));
        return;
    }
    // From here the new day is finished at the next start if the program dies in it.
    if (!AyarDosyasiYaz(YeniGunIsareti(n), {GUN.TARIH})) return;
    SORU_KAPAT();
    DB_SONUC = 5;

    for (const char* f : {"\\Vorka\\dbhar", "\\Vorka\\dbvorka"}) {
        if (!files::FileExists(f)) continue;
        try {
            TSqliteDatabase db(f);
        } catch (const std::exception&) {
        }
        if (files::IsReadOnly(f)) files::SetReadOnly(f, false);
    }

    try {
        YeniGunYenile(n);
    } catch (const std::exception& e) {
        // The mark stays: the next start finishes the new day.
        Mesaj(W("HAREKET DOSYASI YENiLENMEDi\r\n") +
              (DiskFull(e) ? DiskFullText("\\Vorka\\dbhar" + std::to_string(n)) : std::string(e.what())));
        return;
    }
    Mesaj(W("HAREKET  DOSYASI \r\nyenilendi  ..... "));
    files::DeleteFile(YeniGunIsareti(n));

    TemizleVeAl();
    GUN.PLASKOD = PadSalesmanCode(GUN.PLASKOD);
    GUN.FISTIP = PadLayout(Efrno->Text());
    AyarDosyasiYaz("\\Vorka\\har.txt", HarLines(GUN));

    int month = 0, year = 0;
    if (text::TryStrToInt(Copy(etar->Text(), 4, 2), month) && text::TryStrToInt(Copy(etar->Text(), 7, 4), year)) {
        month -= 1;
        if (month == 0) {
            month = 12;
            year -= 1;
        }
        const std::string folder = "\\Yedek\\" + std::to_string(year) + Two(month);
        if (files::DirectoryExists(folder)) {
            KLASOR_BOSALT(folder);
            if (!files::RemoveTree("\\Yedek", folder)) Mesaj(W("YEDEK KLASORU SiLiNEMEDi  ") + folder);
        }
    }
}

bool TFvorka1::YEDEK_AL() {
    const std::string tarihEtar = Trim(etar->Text());
    const std::string d = Copy(GUN.TARIH, 7, 4) + Copy(GUN.TARIH, 4, 2) + Copy(GUN.TARIH, 1, 2);
    // The dates become folder and file names: a typed text other than digits must not lead the copy
    // elsewhere (a "..\" in the date), so no backup is taken then.
    const std::string month = Copy(tarihEtar, 7, 4) + Copy(tarihEtar, 4, 2);
    if (month.size() != 6 || d.size() != 8 || !AllDigits(month) || !AllDigits(d)) return false;
    const std::string folder = "\\Yedek\\" + month;
    if (!files::DirectoryExists(folder)) files::ForceDirectories(folder);
    if (!files::DirectoryExists(folder)) return false;

    int n = 0;
    if (!text::TryStrToInt(Trim(GUN.PLASKOD), n)) return false;
    const text::DateTime now = sys::Now();
    const std::string stamp = std::to_string(n) + "_" + d + "_" + Two(now.Hour) + Two(now.Minute);

    SettleJournal("\\Vorka\\Dbhar" + std::to_string(n));
    SettleJournal("\\Vorka\\Dbvorka" + std::to_string(n));
    const bool har = VerifiedCopy("\\Vorka\\Dbhar" + std::to_string(n), folder + "\\DBHAR" + stamp);
    const bool vorka = VerifiedCopy("\\Vorka\\Dbvorka" + std::to_string(n), folder + "\\DBVORKA" + stamp);
    // The send file goes with them: the new day removes it.
    const bool sent = VerifiedCopy(SendFileOf(n), folder + "\\DB" + stamp + ".txt");
    return har && vorka && sent;
}

std::string TFvorka1::YedekYeriYok() const {
    const int n = PlasNo();
    // Each file takes whole blocks of the disk.
    long long need = 0;
    for (const std::string& f : {"\\Vorka\\Dbhar" + std::to_string(n), "\\Vorka\\Dbvorka" + std::to_string(n), SendFileOf(n)})
        if (const long long size = files::FileSize(f); size > 0) need += (size + 4095) / 4096 * 4096;
    const long long room = files::FreeBytes("\\Yedek");
    return room >= 0 && room < need ? "\r\n" + DiskFullText("\\Yedek") : "";
}

void TFvorka1::DB_ARSIVLE() {
    const std::string prefix = ARSIV_MOD == 2 ? "\\Vorka\\Zdbvorka" : "\\Vorka\\Zdbhar";
    for (int i = 1; i <= 1500; ++i) {
        const std::string target = prefix + std::to_string(i);
        if (!files::FileExists(target) && !files::DirectoryExists(target)) {
            SettleJournal(ARSIV_KAYNAK);
            files::RenameFile(ARSIV_KAYNAK, target);
            return;
        }
    }
}

void TFvorka1::KLASOR_BOSALT(const std::string& folder) {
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
            fs::remove(real / e.name, ec);
    }
}

void TFvorka1::ATT_GOSTER() {
    const std::string n = std::to_string(PlasNo());
    const std::pair<std::string, const char*> list[] = {{"\\Vorka\\dbhar" + n, " ATT  dbhar : "},
                                                        {"\\Vorka\\dbvorka" + n, " ATT  dbvorka : "},
                                                        {"pvorka", " ATT pvorka : "}};
    for (const auto& [path, caption] : list) {
        // Windows attribute bits: 1 read-only, 128 normal.
        if (files::FileExists(path)) Mesaj(caption + std::to_string(files::IsReadOnly(path) ? 1 : 128));
        files::SetReadOnly(path, false);
    }
}

void TFvorka1::CIKIS_EVET() {
    Efrno->SetText(Trim(Efrno->Text()));
    if (Efrno->Text().empty()) Efrno->SetText("1");
    if (FisTipi() != 61 && !YEDEK_AL()) Mesaj(W("YEDEK ALINAMADI") + YedekYeriYok());
    Form->Close();
}
