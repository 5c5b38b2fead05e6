// har.txt, Yaz.txt and Plas.txt on the main form: HAR_YAZ and the reading at start (the layouts of the
// first two are common/terminal's).
#include <exception>

#include "common/sqlite/sqlite_database.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/shell/har_file.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

using text::Copy;
using text::Trim;

namespace {

// The service panel's setting edits and the value of the day's settings each shows. Line 1 of har.txt
// and the address are taken from their edits when the day starts; a plain text is taken trimmed as typed
// (the others have a cleaning of their own).
struct SettingEdit {
    ui::Edit* TFvorka1::*edit;
    std::string terminal::HarFile::*value;
    enum Kind { FirstLines, Cleaned, PlainText } kind;
};
using H = terminal::HarFile;
const SettingEdit kSettingEdits[] = {
    {&TFvorka1::Ekdv, &H::KDVSW, SettingEdit::FirstLines},   {&TFvorka1::Ecom, &H::YAZPORT, SettingEdit::FirstLines},
    {&TFvorka1::Efiy, &H::KSBF, SettingEdit::FirstLines},    {&TFvorka1::Efrno, &H::FISTIP, SettingEdit::FirstLines},
    {&TFvorka1::EIP, &H::ADRES, SettingEdit::FirstLines},    {&TFvorka1::Eat, &H::ATLA, SettingEdit::Cleaned},
    {&TFvorka1::Eeksi, &H::EKSI, SettingEdit::Cleaned},      {&TFvorka1::Etapdk, &H::TAPDK, SettingEdit::PlainText},
    {&TFvorka1::Eirsno, &H::IRSNO, SettingEdit::PlainText},  {&TFvorka1::Efatn, &H::EFATNO, SettingEdit::PlainText},
    {&TFvorka1::EPLK, &H::PLAKA, SettingEdit::PlainText},    {&TFvorka1::Ebakx, &H::BAKSW, SettingEdit::Cleaned},
};

}  // namespace

int PlasSiraOf(const std::string& code, int comboItemCount) {
    int n = 0;
    return text::TryStrToInt(Trim(code), n) && n >= 1 && n <= comboItemCount ? n - 1 : 0;
}

// Cleans the edits HAR_YAZ and the new day write back (Atla, Eksi, the balance-print flag and the four
// free texts) and takes them into the day state.
void TFvorka1::TemizleVeAl() {
    Eat->SetText(OrDefault(Trim(Eat->Text()), "0"));
    AYAR.ATLA = Eat->Text();
    Eeksi->SetText(OrDefault(Trim(Eeksi->Text()), "0"));
    AYAR.EKSI = Eeksi->Text();
    std::string bak = OrDefault(Trim(Ebakx->Text()), "0");
    if (text::SameText(bak, "H")) bak = "0";
    if (text::SameText(bak, "E")) bak = "1";
    Ebakx->SetText(bak);
    AYAR.BAKSW = bak;
    TakePlainSettings();
}

void TFvorka1::TakePlainSettings() {
    for (const SettingEdit& s : kSettingEdits) {
        if (s.kind != SettingEdit::PlainText) continue;
        ui::Edit* e = this->*s.edit;
        e->SetText(Trim(e->Text()));
        AYAR.*s.value = e->Text();
    }
}

void TFvorka1::HAR_YAZ() {
    AYAR_HAZIR = 0;
    AYAR.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
    TemizleVeAl();
    AYAR.FISTIP = PadLayout(Efrno->Text());
    AyarDosyasiYaz(terminal::kHarFile, terminal::HarLines(AYAR));
    AYAR_HAZIR = 1;
}

bool TFvorka1::AyarDosyasiYaz(const std::string& path, const std::vector<std::string>& lines) {
    if (harUnread_ && path == "\\Vorka\\har.txt") return false;
    try {
        files::WriteLines(path, lines);
        return true;
    } catch (const std::exception& e) {
        // The values stay in memory; the salesman learns that the file did not take them (the file stays
        // as it was), and why when it was the disk.
        Mesaj(text::W("AYAR DOSYASI YAZILAMADI  ") + path + (DiskFull(e) ? "\r\n" + DiskFullText() : ""));
        return false;
    }
}

void TFvorka1::AyarlariGoster(const terminal::HarFile& g, bool laterLinesOnly) {
    for (const SettingEdit& s : kSettingEdits)
        if (!laterLinesOnly || s.kind != SettingEdit::FirstLines) (this->*s.edit)->SetText(g.*s.value);
}

void TFvorka1::PlasSec(int index) {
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
            Mesaj(text::W("Plas.txt OKUNAMADI"));
        }
    }

    if (!files::FileExists(terminal::kYazFile)) {
        AYAR.YAZPORT = kDefaultPort;
        AYAR.ADRES = kDefaultServerAddress;
        AYAR.ATLA = "0";
        AYAR.EKSI = "0";
        AYAR.TAPDK = AYAR.IRSNO = AYAR.EFATNO = AYAR.PLAKA = "";
        AYAR.BAKSW = "0";
        Eat->SetText(AYAR.ATLA);
        Eeksi->SetText(AYAR.EKSI);
        Etapdk->SetText("");
        Eirsno->SetText("");
        Efatn->SetText("");
        EPLK->SetText("");
        Ebakx->SetText(AYAR.BAKSW);
        PlasSec(0);
        AYAR.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
        AyarDosyasiYaz(terminal::kYazFile, terminal::YazLines(AYAR));
    }

    if (!files::FileExists(terminal::kHarFile)) {
        const std::string tarih = AYAR.TARIH;
        static_cast<terminal::HarFile&>(AYAR) = terminal::DefaultHar();
        AYAR.TARIH = tarih;
        AyarlariGoster(AYAR);
        PlasSec(0);
        AYAR.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
        AyarDosyasiYaz(terminal::kHarFile, terminal::HarLines(AYAR));
    } else {
        std::vector<std::string> lines;
        try {
            lines = files::ReadLines(terminal::kHarFile);
        } catch (const std::exception&) {
            Mesaj(text::W("har.txt OKUNAMADI"));
            harUnread_ = true;
        }
        terminal::HarFile h = terminal::HarFromLines(lines);
        h.TARIH = AYAR.TARIH;  // the date of line 1 is not taken
        h.ADRES = OrDefault(h.ADRES, ".");
        static_cast<terminal::HarFile&>(AYAR) = h;
        AyarlariGoster(AYAR);
        PlasSec(PlasSiraOf(h.PLASKOD, CPLAS->ItemCount()));
    }
    AYAR.PLASKOD = Copy(Trim(CPLAS->Text()), 1, 2);
}
