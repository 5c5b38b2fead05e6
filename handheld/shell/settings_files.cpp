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

int PlasSiraOf(const std::string& code, int comboItemCount) {
    int n = 0;
    return text::TryStrToInt(Trim(code), n) && n >= 1 && n <= comboItemCount ? n - 1 : 0;
}

// Cleans the edits HAR_YAZ and the new day write back (Atla, Eksi, the balance-print flag and the four
// free texts) and takes them into the day state.
void TFvorka1::TemizleVeAl() {
    Eat->SetText(OrDefault(Trim(Eat->Text()), "0"));
    GUN.ATLA = Eat->Text();
    Eeksi->SetText(OrDefault(Trim(Eeksi->Text()), "0"));
    GUN.EKSI = Eeksi->Text();
    std::string bak = OrDefault(Trim(Ebakx->Text()), "0");
    if (text::SameText(bak, "H")) bak = "0";
    if (text::SameText(bak, "E")) bak = "1";
    Ebakx->SetText(bak);
    GUN.BAKSW = bak;
    Etapdk->SetText(Trim(Etapdk->Text()));
    GUN.TAPDK = Etapdk->Text();
    Eirsno->SetText(Trim(Eirsno->Text()));
    GUN.IRSNO = Eirsno->Text();
    Efatn->SetText(Trim(Efatn->Text()));
    GUN.EFATNO = Efatn->Text();
    EPLK->SetText(Trim(EPLK->Text()));
    GUN.PLAKA = EPLK->Text();
}

void TFvorka1::HAR_YAZ() {
    AYAR_HAZIR = 0;
    GUN.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
    TemizleVeAl();
    GUN.FISTIP = PadLayout(Efrno->Text());
    AyarDosyasiYaz(terminal::kHarFile, terminal::HarLines(GUN));
    AYAR_HAZIR = 1;
}

bool TFvorka1::AyarDosyasiYaz(const std::string& path, const std::vector<std::string>& lines) {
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

// Puts a day state's settings into their edits (everything but the salesman and the date).
void TFvorka1::AyarlariGoster(const TGunDurumu& g) {
    Ekdv->SetText(g.KDVSW);
    Ecom->SetText(g.YAZPORT);
    Efiy->SetText(g.KSBF);
    Efrno->SetText(g.FISTIP);
    EIP->SetText(g.ADRES);
    Eat->SetText(g.ATLA);
    Eeksi->SetText(g.EKSI);
    Etapdk->SetText(g.TAPDK);
    Eirsno->SetText(g.IRSNO);
    Efatn->SetText(g.EFATNO);
    EPLK->SetText(g.PLAKA);
    Ebakx->SetText(g.BAKSW);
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
        GUN.YAZPORT = kDefaultPort;
        GUN.ADRES = kDefaultServerAddress;
        GUN.ATLA = "0";
        GUN.EKSI = "0";
        GUN.TAPDK = GUN.IRSNO = GUN.EFATNO = GUN.PLAKA = "";
        GUN.BAKSW = "0";
        Eat->SetText(GUN.ATLA);
        Eeksi->SetText(GUN.EKSI);
        Etapdk->SetText("");
        Eirsno->SetText("");
        Efatn->SetText("");
        EPLK->SetText("");
        Ebakx->SetText(GUN.BAKSW);
        PlasSec(0);
        GUN.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
        AyarDosyasiYaz(terminal::kYazFile, terminal::YazLines(GUN));
    }

    if (!files::FileExists(terminal::kHarFile)) {
        const std::string tarih = GUN.TARIH;
        GUN = terminal::DefaultHar();
        GUN.TARIH = tarih;
        AyarlariGoster(GUN);
        PlasSec(0);
        GUN.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
        AyarDosyasiYaz(terminal::kHarFile, terminal::HarLines(GUN));
    } else {
        std::vector<std::string> lines;
        try {
            lines = files::ReadLines(terminal::kHarFile);
        } catch (const std::exception&) {
            Mesaj(text::W("har.txt OKUNAMADI"));
        }
        TGunDurumu h = terminal::HarFromLines(lines);
        h.TARIH = GUN.TARIH;  // the date of line 1 is not taken
        h.ADRES = OrDefault(h.ADRES, ".");
        GUN = h;
        AyarlariGoster(GUN);
        PlasSec(PlasSiraOf(h.PLASKOD, CPLAS->ItemCount()));
    }
    GUN.PLASKOD = Copy(Trim(CPLAS->Text()), 1, 2);
}
