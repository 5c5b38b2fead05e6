// har.txt, Yaz.txt and Plas.txt on the main form: HAR_YAZ and the reading at start (the layouts of the
// first two are common/terminal's).
#include <exception>

#include "common/sqlite/sqlite_database.h"
#include "handheld/day/day_messages.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/shell/har_file.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

using text::Copy;
using text::Trim;

int SalesmanItemOf(const std::string& code, int comboItemCount) {
    int n = 0;
    return text::TryStrToInt(Trim(code), n) && n >= 1 && n <= comboItemCount ? n - 1 : 0;
}

ui::Edit* TFvorka1::SettingEdit(std::string terminal::HarFile::*value) const {
    const std::span<const terminal::HarSetting> settings = terminal::HarSettings();
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (settings[i].value == value) return settingEdits_[i];
    return nullptr;
}

ui::Label* TFvorka1::SettingLabel(std::string terminal::HarFile::*value) const {
    const std::span<const terminal::HarSetting> settings = terminal::HarSettings();
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (settings[i].value == value) return settingLabels_[i];
    return nullptr;
}

void TFvorka1::TakeSettings(bool laterLinesOnly) {
    const std::span<const terminal::HarSetting> settings = terminal::HarSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        ui::Edit* e = settingEdits_[i];
        if (!e || (laterLinesOnly && settings[i].line <= 2)) continue;
        e->SetText(terminal::Cleaned(settings[i], e->Text()));
        AYAR.*settings[i].value = e->Text();
    }
}

void TFvorka1::TakeLaterSettings() { TakeSettings(true); }

void TFvorka1::HAR_YAZ() {
    AYAR_HAZIR = 0;
    AYAR.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
    TakeLaterSettings();
    AYAR.FISTIP = PadLayout(SettingEdit(&Har::FISTIP)->Text());
    WriteSettingsFile(terminal::kHarFile, terminal::HarLines(AYAR));
    AYAR_HAZIR = 1;
}

std::string TFvorka1::HarUnreadText() { return text::W("har.txt OKUNAMADI"); }

bool TFvorka1::WriteSettingsFile(const std::string& path, const std::vector<std::string>& lines) {
    if (harUnread_ && path == terminal::kHarFile) return false;
    const bool settings = path == terminal::kHarFile || path == terminal::kYazFile;
    try {
        files::WriteLines(path, lines);
        if (path == terminal::kHarFile) harOnDisk_ = terminal::HarFromLines(lines);
        return true;
    } catch (const std::exception& e) {
        // A settings file written whole and named, the sync of its folder refused, holds the values: the
        // disk's error is said, not a write that did not happen. (The new day's mark is not taken so: the
        // renewal waits for a mark the disk has kept.)
        if (const auto* io = dynamic_cast<const files::EInOutError*>(&e); settings && io && io->Kept()) {
            if (path == terminal::kHarFile) harOnDisk_ = terminal::HarFromLines(lines);
            Tell(DiskErrorText(e, path));
            return true;
        }
        // The values stay in memory; the salesman learns that the file did not take them (the file stays
        // as it was), and why when it was the disk.
        Tell(text::W("AYAR DOSYASI YAZILAMADI  ") + path + (DiskFull(e) ? "\r\n" + DiskFullText() : ""));
        return false;
    }
}

void TFvorka1::ShowSettings(const terminal::HarFile& g, bool laterLinesOnly) {
    const std::span<const terminal::HarSetting> settings = terminal::HarSettings();
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (settingEdits_[i] && (!laterLinesOnly || settings[i].line > 2)) settingEdits_[i]->SetText(g.*settings[i].value);
}

void TFvorka1::SelectSalesmanItem(int index) {
    if (CPLAS->ItemCount() == 0) return;
    if (index < 0 || index >= CPLAS->ItemCount()) index = 0;
    PLAS_SIRA = index;
    CPLAS->SetItemIndex(index);
    CPLAS->SetText(CPLAS->Items()[index]);
}

void TFvorka1::ReadSettingsAtStart() {
    // Plas.txt: line i replaces item i; lines after the twentieth are added.
    if (files::FileExists("\\Vorka\\Plas.txt")) {
        try {
            std::vector<std::string> items = CPLAS->Items();
            const std::vector<std::string> lines = files::ReadLines("\\Vorka\\Plas.txt");
            for (size_t i = 0; i < lines.size(); ++i) {
                if (i < items.size())
                    items[i] = Trim(lines[i]);
                else
                    items.push_back(Trim(lines[i]));
            }
            CPLAS->SetItems(items);
        } catch (const std::exception&) {
            Tell(text::W("Plas.txt OKUNAMADI"));
        }
    }

    if (!files::FileExists(terminal::kYazFile)) {
        // Only what Yaz.txt holds is written here; the day state and the edits come from har.txt below.
        terminal::HarFile fresh = terminal::DefaultsWithServerAddress();
        SelectSalesmanItem(0);
        fresh.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
        WriteSettingsFile(terminal::kYazFile, terminal::YazLines(fresh));
    }

    if (!files::FileExists(terminal::kHarFile)) {
        const std::string tarih = AYAR.TARIH;
        static_cast<terminal::HarFile&>(AYAR) = terminal::DefaultHar();
        AYAR.TARIH = tarih;
        ShowSettings(AYAR);
        SelectSalesmanItem(0);
        AYAR.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
        WriteSettingsFile(terminal::kHarFile, terminal::HarLines(AYAR));
    } else {
        // The one reading of har.txt: later steps take what it held from harOnDisk_, which every write
        // of the file keeps up to date.
        std::vector<std::string> lines;
        try {
            lines = files::ReadLines(terminal::kHarFile);
        } catch (const std::exception&) {
            Tell(HarUnreadText());
            harUnread_ = true;
        }
        terminal::HarFile h = terminal::HarFromLines(lines);
        harOnDisk_ = h;
        h.TARIH = AYAR.TARIH;  // the date of line 1 is not taken
        h.ADRES = OrDefault(h.ADRES, terminal::DefaultHar().ADRES.c_str());
        static_cast<terminal::HarFile&>(AYAR) = h;
        ShowSettings(AYAR);
        SelectSalesmanItem(SalesmanItemOf(h.PLASKOD, CPLAS->ItemCount()));
    }
    AYAR.PLASKOD = Copy(Trim(CPLAS->Text()), 1, 2);
}
