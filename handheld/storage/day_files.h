#pragma once
// The terminal's day files (\Vorka\dbvorka<N>, the master data, and \Vorka\dbhar<N>, the day's
// documents) as the start of the day, the new day and the exit handle them: the office's new master-data
// file taken over, the transaction file made anew, verified backups under \Yedek, archives, the
// clean-up of an old backup month. Each step returns the messages for the salesman; a step the screen
// asks a question or shows a message in the middle of is two steps here.
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace handheld_storage {

// What a step did: whether the day may go on, and the messages for the salesman, in order.
struct DayStep {
    bool ok = true;
    std::vector<std::string> messages;
};

// The names of a backup: the working date as typed (the month folder yyyymm), the day's date dd.mm.yyyy
// and the salesman code (the file names).
struct BackupOrder {
    std::string tarih;
    std::string gunTarih;
    std::string plasKod;
};

// A rename or a deletion the disk reported failed may have been made all the same (the folder's sync after
// it refused): then the name has moved or is gone, the work goes on, and what the disk said is added to
// `warnings` ("DiSK HATA BiLDiRDi" and the file). False when it was not made. A file not there is deleted.
bool Renamed(const std::string& from, const std::string& to, std::vector<std::string>& warnings);
bool Deleted(const std::string& path, std::vector<std::string>& warnings);
// Whether a file holds any document (a file that cannot be read is taken as holding some).
bool DocumentsPresent(const std::string& dbPath);
// Why a master-data file cannot be taken over ("" when it can): a copy cut short, or no handheld file.
std::string MasterFileFault(const std::string& path);
// The transaction file's documents and the terminal's customers into a copied master-data file, in one
// transaction; the failure's text, or "" (a commit the disk reported failed that kept them all the same
// adds its warning to `warnings`).
std::string CarryDocumentsOver(const std::string& fromPath, const std::string& toPath,
                               std::vector<std::string>& warnings);
// The file moved to the first free \Vorka\Zdbhar<i> (mode 1) or \Vorka\Zdbvorka<i> (mode 2).
void DB_ARSIVLE(int mode, const std::string& source);
// Empties a folder below \Yedek (never through a link, never elsewhere).
void KLASOR_BOSALT(const std::string& folder);
// Verified copies of the salesman's two files and send file into \Yedek\<yyyymm>; false when a file that
// exists could not be copied and verified, or the names are not dates and a number.
bool YEDEK_AL(const BackupOrder& yedek);

// The day files of salesman N (SalesmanNumber, the combo's number).
class DayFiles {
public:
    DayFiles(int plasNo, BackupOrder yedek) : n_(plasNo), yedek_(std::move(yedek)) {}

    // The mark of a new day begun (its backup taken) and not yet through.
    std::string NewDayMark() const;
    bool YEDEK_AL() const { return handheld_storage::YEDEK_AL(yedek_); }
    // What a failed backup's message adds when the day's files do not fit on \Yedek's disk: "\r\n" and
    // DiskFullText("\Yedek"); otherwise nothing.
    std::string BackupDiskFullText() const;
    // The transaction file made anew from the master data, documents emptied in both files. Raises when
    // it could not; returns the warnings of changes made that the disk reported failed at their end (the
    // folder's sync after the commit or the rename refused: "DiSK HATA BiLDiRDi").
    std::vector<std::string> HAREKET_SIL() const;
    // HAREKET_SIL behind a verified backup of any documents the two files hold; when it could not, ok false
    // and "HAREKET DOSYASI YENiLENMEDi" with the cause.
    DayStep RenewAfterBackup() const;

    // The start of the day, once the salesman's settings are written, in the steps between which the
    // screen shows what the last one said (ok false: the day does not start):
    // the master-data files looked for, what a program that died left in the files' journals settled,
    // the names of the folder on the disk (the disk's error when it refused: the day does not start);
    DayStep LookForFiles();
    // a new day the program died in (its mark there) is finished by the renewal (DeleteSendFile,
    // RenewTransactionFiles), then FinishNewDay;
    bool NewDayUnfinished() const;
    // the office's new master-data file \Vorka\dbvorka, when there is one, takes the day file's place
    // with the day's documents;
    DayStep TakeOverMasterFile() const;
    // a missing transaction file is made.
    DayStep MakeMissingTransactionFile() const;

    // The new day, before its mark is written: a verified backup, and room on the disk for the renewal.
    DayStep PrepareNewDay() const;
    // Files left read-only are made writable.
    void MakeFilesWritable() const;
    // The renewal, in two steps: yesterday's send file goes first (it is in the backup; the message
    // when it could not be deleted, or the disk's error when it was), then the transaction files are
    // archived and made anew (raises when not; the warnings of HAREKET_SIL when made).
    std::string DeleteSendFile() const;
    std::vector<std::string> RenewTransactionFiles() const;
    // The message when the renewal stopped halfway (its mark stays: the next start finishes it).
    std::string NotRenewedText(const std::exception& e) const;
    // The new day is through: its mark goes. A mark the disk would not delete stays (ok false, the
    // message): the next start renews again, and a day must not start on it, or its documents would go
    // with that renewal. A deletion whose folder's sync the disk refused may come back at a power cut just
    // the same: ok false too, with the disk's error, and the day waits for a start that syncs the folder.
    DayStep FinishNewDay() const;
    // Last month's backup folder of the working date, emptied and removed; the message when it stays.
    std::string DeleteOldBackup(const std::string& workDate) const;

private:
    int n_;
    BackupOrder yedek_;
    bool uVar_ = false;  // \Vorka\dbvorka and \Vorka\dbvorka<N> were there (LookForFiles)
    bool mVar_ = false;
};

}  // namespace handheld_storage
