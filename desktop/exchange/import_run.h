#pragma once
// " İŞLEM" of the import window: the terminal's files copied back and backed up in the month folder, the
// file checked, and the review loaded into the batch. It takes the operator's choices and what the window
// read of the firm; the window shows the batch it returns.
#include <string>

#include "desktop/exchange/import_choices.h"
#include "desktop/exchange/review_batch.h"
#include "desktop/exchange/run_view.h"
#include "platform/mysql/mysql.h"

namespace desktop {

// What the run shows besides the lines and messages: the backup names it takes next.
class ImportView : public RunView {
public:
    virtual void BackupNamed(const std::string& name) = 0;
};

// The month folder of the backups (<drive>\Vorka\gelen\<yyyymm> of the operation date) and the next
// free pair of names in it.
struct BackupFolder {
    std::string AY_KLASORU;
    std::string YEDEK_ADI1, YEDEK_ADI2;
    // Made when missing; an EInOutError when it cannot be.
    void PrepareMonthFolder(const std::string& surucu, const std::string& islemTarihi);
    void SON_DOSYAYI_BUL(const std::string& surucu, const std::string& islemTarihi);
};

class ImportRun {
public:
    ImportRun(mysql::Connection& cn, const ImportChoices& c, const ImportFirm& firm, ReviewBatch& batch,
              BackupFolder& backups, ImportView& view);
    // True when the review was loaded (it may list nothing); false when the run stopped, the reason told.
    bool ISLEM();

private:
    // The terminal's files brought back into gelen; false when a local copy that no backup held could
    // not be backed up (nothing is deleted or started) or when a database file did not come back.
    bool DISARIDAN_KOPYE();
    // False, with the message told, when a backup could not be made.
    bool YEDEK_KOPYE();
    // The pair into the next free backup names; onlyWhole passes over a source that is not there or is cut
    // short.
    bool TakeBackup(const std::string& first, const std::string& second, bool onlyWhole);
    bool CopyByTool(const std::string& program, const std::vector<std::string>& args);
    std::string Gelen(const std::string& name) const;  // <drive>\Vorka\gelen\<name>
    // The file's check before it is loaded; false with the reason told.
    bool SourceFileSound();

    mysql::Connection& cn_;
    const ImportChoices& choices;
    const ImportFirm& firm_;
    ReviewBatch& batch_;
    BackupFolder& yedek_;
    ImportView& view_;
};

}  // namespace desktop
