// har.txt, Yaz.txt and Plas.txt: their layouts, HAR_YAZ and the reading at start.
#include <exception>

#include "common/sqlite/sqlite_database.h"
#include "handheld/shell/har_file.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

using text::Copy;
using text::Trim;

std::string PadSalesmanCode(std::string_view code) {
    return code.size() == 1 ? "0" + std::string(code) : std::string(code);
}

std::string PadLayout(std::string_view layout) { return text::PadLeft(layout, 3, '0'); }

std::string HarLine1(const TGunDurumu& g) {
    return terminal::HarLine1(PadSalesmanCode(g.PLASKOD), g.KDVSW, g.KSBF, PadLayout(g.FISTIP), g.TARIH, g.YAZPORT);
}

std::vector<std::string> HarLines(const TGunDurumu& g) {
    return {HarLine1(g), g.ADRES, g.ATLA, g.EKSI, g.TAPDK, g.IRSNO, g.EFATNO, g.PLAKA, g.BAKSW};
}

std::vector<std::string> YazLines(const TGunDurumu& g) {
    return {g.YAZPORT, g.ADRES, PadSalesmanCode(g.PLASKOD), g.ATLA, g.EKSI, g.TAPDK, g.IRSNO, g.EFATNO,
            g.PLAKA, g.BAKSW};
}

std::vector<std::string> ShortYazLines(const TGunDurumu& g) {
    return {g.YAZPORT, g.ADRES, PadSalesmanCode(g.PLASKOD)};
}

TGunDurumu DefaultHar() {
    TGunDurumu g;
    g.KDVSW = "0";
    g.YAZPORT = kDefaultPort;
    g.KSBF = "0";
    g.FISTIP = "1";
    g.ADRES = ".";
    g.ATLA = "0";
    g.EKSI = "0";
    g.BAKSW = "0";
    return g;
}

THarDosyasi ReadHarLines(const std::vector<std::string>& lines, int comboItemCount) {
    THarDosyasi r;
    r.gun = DefaultHar();
    TGunDurumu& g = r.gun;
    auto line = [&](size_t i) -> const std::string* { return i < lines.size() ? &lines[i] : nullptr; };
    if (const std::string* l1 = line(0)) {
        int code = 0;
        if (text::TryStrToInt(Trim(Copy(*l1, 1, 2)), code) && code >= 1 && code <= comboItemCount)
            r.plasSira = code - 1;
        // A short line 1 (a hand-made or foreign file) keeps the flags and the layout sane; the port
        // is what the line holds, empty when it ends before column 23.
        g.KDVSW = OrDefault(Trim(Copy(*l1, 4, 1)), "0");
        g.KSBF = OrDefault(Trim(Copy(*l1, 6, 1)), "0");
        g.FISTIP = OrDefault(Trim(Copy(*l1, 8, 3)), "1");
        g.YAZPORT = Trim(Copy(*l1, 23, 20));
    }
    if (const std::string* l = line(1)) g.ADRES = OrDefault(Trim(Copy(*l, 1, 20)), ".");
    if (const std::string* l = line(2)) g.ATLA = OrDefault(Trim(Copy(*l, 1, 2)), "0");
    if (const std::string* l = line(3)) g.EKSI = OrDefault(Trim(Copy(*l, 1, 2)), "0");
    if (const std::string* l = line(4)) g.TAPDK = Trim(*l);
    if (const std::string* l = line(5)) g.IRSNO = Trim(*l);
    if (const std::string* l = line(6)) g.EFATNO = Trim(*l);
    if (const std::string* l = line(7)) g.PLAKA = Trim(*l);
    if (const std::string* l = line(8)) g.BAKSW = OrDefault(Trim(*l), "0");
    return r;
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
    AyarDosyasiYaz("\\Vorka\\har.txt", HarLines(GUN));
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

    if (!files::FileExists("\\Vorka\\Yaz.txt")) {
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
        AyarDosyasiYaz("\\Vorka\\Yaz.txt", YazLines(GUN));
    }

    if (!files::FileExists("\\Vorka\\har.txt")) {
        const std::string tarih = GUN.TARIH;
        GUN = DefaultHar();
        GUN.TARIH = tarih;
        AyarlariGoster(GUN);
        PlasSec(0);
        GUN.PLASKOD = PadSalesmanCode(Copy(CPLAS->Text(), 1, 2));
        AyarDosyasiYaz("\\Vorka\\har.txt", HarLines(GUN));
    } else {
        std::vector<std::string> lines;
        try {
            lines = files::ReadLines("\\Vorka\\har.txt");
        } catch (const std::exception&) {
            Mesaj(text::W("har.txt OKUNAMADI"));
            harUnread_ = true;
        }
        THarDosyasi h = ReadHarLines(lines, CPLAS->ItemCount());
        h.gun.TARIH = GUN.TARIH;
        GUN = h.gun;
        AyarlariGoster(GUN);
        PlasSec(h.plasSira);
    }
    GUN.PLASKOD = Copy(Trim(CPLAS->Text()), 1, 2);
}
