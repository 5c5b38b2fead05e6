// The terminal's side of the database files as the main form drives them: the start-of-day check,
// the new day, the exit's backup and the attribute button. What the files go through is the storage
// room's (handheld/storage/day_files.h); the form gives it the salesman and the dates from its edits,
// shows what each step says, and decides what the screen does next.
#include <exception>
#include <string>
#include <vector>

#include "handheld/shell/fvorka1.h"
#include "handheld/shell/har_file.h"
#include "handheld/storage/day_files.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"

using text::Copy;
using text::Trim;
using text::W;

handheld_storage::DayFiles TFvorka1::TheDayFiles() const {
    return {SalesmanNumber(), {etar->Text(), AYAR.TARIH, AYAR.PLASKOD}};
}

bool TFvorka1::ShowDayStep(const handheld_storage::DayStep& step) {
    for (const std::string& message : step.messages) Tell(message);
    if (!step.ok) DB_SONUC = 99;
    return step.ok;
}

bool TFvorka1::RenewForNewDay(const handheld_storage::DayFiles& gun) {
    if (const std::string failed = gun.DeleteSendFile(); !failed.empty()) Tell(failed);
    std::vector<std::string> warnings;
    try {
        warnings = gun.RenewTransactionFiles();
    } catch (const std::exception& e) {
        Tell(gun.NotRenewedText(e));
        return false;
    }
    Tell(W("HAREKET  DOSYASI \r\nyenilendi  ..... "));
    for (const std::string& w : warnings) Tell(w);
    return true;
}

void TFvorka1::DB_KONTROL() {
    ui::Edit& ksbf = *SettingEdit(&Har::KSBF);
    ui::Edit& atla = *SettingEdit(&Har::ATLA);
    etar->SetText(Trim(etar->Text()));
    ksbf.SetText(Trim(ksbf.Text()));
    TrimLayoutEdit();
    if (etar->Text().empty()) etar->SetText(BASTAR);
    if (CPLAS->Text().empty()) CPLAS->SetText("1");
    if (atla.Text().empty()) atla.SetText("0");

    AYAR.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
    AYAR.TARIH = etar->Text();
    // The rest of lines 1 and 2 from their edits, trimmed.
    const std::span<const terminal::HarSetting> settings = terminal::HarSettings();
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (settingEdits_[i] && settings[i].line <= 2) AYAR.*settings[i].value = Trim(settingEdits_[i]->Text());

    const std::string n = std::to_string(SalesmanNumber());
    AYAR.epdb = "\\vorka\\dbvorka" + n;
    AYAR.epdb2 = "\\vorka\\dbhar" + n;

    if (!files::FileExists(terminal::kHarFile)) {
        terminal::HarFile h = AYAR;
        h.ATLA = atla.Text();
        WriteSettingsFile(terminal::kHarFile, terminal::HarLines(h, 3));
    } else {
        if (harUnread_) {
            // The day does not start on settings that are not the salesman's.
            Tell(HarUnreadText());
            DB_SONUC = 99;
            return;
        }
        // The lines after the second as the file holds them; line 1 and the address were just taken from
        // the edits they mirror.
        terminal::HarFile h = harOnDisk_;
        terminal::KeepFirstLines(h, AYAR);
        static_cast<terminal::HarFile&>(AYAR) = h;
        ShowSettings(AYAR, true);
    }

    handheld_storage::DayFiles gun = TheDayFiles();
    if (!ShowDayStep(gun.LookForFiles())) return;
    // A new day the program died in is finished before anything else: its backup is taken, and half of
    // it would leave yesterday's send file to be sent again or a transaction file cut short.
    if (gun.NewDayUnfinished()) {
        // Stopped halfway, the day does not start on it: the next start renews again.
        if (!RenewForNewDay(gun)) {
            DB_SONUC = 99;
            return;
        }
        if (!ShowDayStep(gun.FinishNewDay())) return;
    }
    if (!ShowDayStep(gun.TakeOverMasterFile()) || !ShowDayStep(gun.MakeMissingTransactionFile())) return;
    DB_SONUC = 5;
}

int TFvorka1::NewDayCheckNumber() const {
    int day = 0, month = 0;
    text::TryStrToInt(Copy(etar->Text(), 1, 2), day);
    text::TryStrToInt(Copy(etar->Text(), 4, 2), month);
    return ((day + month + KOD.GUN_EK) % 100 + 100) % 100;
}

void TFvorka1::YENI_GUN() {
    if (LayoutNumber() == 62) {
        Plgun->SetText(Trim(Plgun->Text()));
        int code = 0;
        if (Plgun->Text().empty() || !text::TryStrToInt(Plgun->Text(), code) || code != NewDayCheckNumber()) return;
    }
    const handheld_storage::DayFiles gun = TheDayFiles();
    const handheld_storage::DayStep ready = gun.PrepareNewDay();
    for (const std::string& message : ready.messages) Tell(message);
    if (!ready.ok) return;
    // From here the new day is finished at the next start if the program dies in it.
    if (!WriteSettingsFile(gun.NewDayMark(), {AYAR.TARIH})) return;
    SORU_KAPAT();
    CPLAS->SetFocus();  // back on the start panel, as "HAYIR" leaves it
    CPLAS->SelectAll();
    DB_SONUC = 5;

    gun.MakeFilesWritable();
    // Stopped halfway, the mark stays: the next start finishes the new day.
    if (!RenewForNewDay(gun)) return;
    // A mark that stays is renewed again at the next start, on files just renewed; one whose deletion the
    // disk did not sync keeps the day from starting until a start finds the folder synced.
    for (const std::string& message : gun.FinishNewDay().messages) Tell(message);

    TakeLaterSettings();
    AYAR.PLASKOD = PadSalesmanCode(AYAR.PLASKOD);
    AYAR.FISTIP = PadLayout(SettingEdit(&Har::FISTIP)->Text());
    WriteSettingsFile(terminal::kHarFile, terminal::HarLines(AYAR));

    if (const std::string kept = gun.DeleteOldBackup(etar->Text()); !kept.empty()) Tell(kept);
}

bool TFvorka1::YEDEK_AL() { return TheDayFiles().YEDEK_AL(); }

void TFvorka1::ATT_GOSTER() {
    const std::string n = std::to_string(SalesmanNumber());
    const std::pair<std::string, const char*> list[] = {{"\\Vorka\\dbhar" + n, " ATT  dbhar : "},
                                                        {"\\Vorka\\dbvorka" + n, " ATT  dbvorka : "},
                                                        {"pvorka", " ATT pvorka : "}};
    for (const auto& [path, caption] : list) {
        // Windows attribute bits: 1 read-only, 128 normal.
        if (files::FileExists(path)) Tell(caption + std::to_string(files::IsReadOnly(path) ? 1 : 128));
        files::SetReadOnly(path, false);
    }
}

void TFvorka1::ConfirmExit() {
    TrimLayoutEdit();
    if (LayoutNumber() != 61) {
        const handheld_storage::DayFiles gun = TheDayFiles();
        if (!gun.YEDEK_AL()) Tell(W("YEDEK ALINAMADI") + gun.BackupDiskFullText());
    }
    Form->Close();
}
