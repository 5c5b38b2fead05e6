#pragma once
// What the import takes from the import window: the operator's choices, read from the window's controls
// when a run starts and again when the posting is pressed, and what the window read of the firm when it
// opened.
#include <string>
#include <vector>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/copy_tool.h"
#include "platform/mysql/mysql.h"

namespace desktop {

struct ImportChoices {
    MainWindowState ANA;  // the main window's settings: the server, the device, the unit
    TransferPlaces places;
    int DIREKT = 0;
    // The salesman: his position in the list from 1 as text ("2"), and as the two digits of the batch.
    std::string PLASIYER_NO;
    int PLASIYER_SIRASI = 0;
    // The file: 1 Dbhar, 2 Dbvorka, 3 the backup named in YEDEK_ADI; the file read and the other one.
    int KAYNAK_SECIM = 2;
    std::string ILK_DOSYA = "dbvorka", IKINCI_DOSYA = "dbhar";
    std::string YEDEK_ADI;
    // "Dosya kopye", "Veri Transfer", "Yeni Müşteri", "Talep".
    bool KOPYA = true, TRANSFER = true, YENI_MUSTERI = true, TALEP = true;
    std::string ISLEM_TARIHI, TALEP_TARIHI;  // dd.mm.yyyy
    int TARIH_KAYNAGI = 0;  // "Aktarma Tarihi": 0 the terminal's dates, 1 the operation date
    int CARI = 1, STOK = 1;  // "Cari" and "Stok": 0 "Hayır"
    std::string LOT;         // the load code, trimmed
    bool DEPO_SECILI = false;  // a depot entry is chosen, not "xx - Karma"
    int SECILI_DEPO = 0;       // the depot it shows; "xx - Karma" posts to 0
    int ALSAT = 1, VADE_SW = 0, KONTROL_SW = 0, MSW_SW = 0;
    int IADE_DEPO = 5;
    CopyTool copyTool;

    // Android direct: the run reads the files on the device.
    bool Direkt() const { return ANA.CIHAZ_OS == 2 && DIREKT == 1; }
    // The batch the posting marks its rows with ("303" and "304" with the salesman's two digits).
    long long AKTARIM_NO1() const;
    long long AKTARIM_NO2() const;
    // The documents are dated with the operation date: the window says so, or salesman 4 of a firm that
    // numbers as 5062/5063.
    bool DatedByOperation() const { return TARIH_KAYNAGI == 1 || (PLASIYER_NO == "4" && MSW_SW > 0); }
    // The date a document is read and posted with, as dd.mm.yyyy.
    std::string DocumentDate(const std::string& terminalDate) const;
};

// The account and document types of a sale or a purchase ("ALIŞ").
struct Tipler {
    int HESAP_TIPI = 1, TIP1 = 120, TIP2 = 120, TIP3 = 120;
};
Tipler INX_ATAMA(int alsat);

// A number as typed in the load code: grouping and blanks dropped, read with the decimal comma.
double TUTHES(const std::string& text);

// What the import window reads of the firm when it opens.
struct ImportFirm {
    static constexpr int kDepoTablosuBoyu = 150;
    int DEPO_SAYISI = 0;
    std::vector<TDepo> DEPO_TABLOSU;  // at most kDepoTablosuBoyu entries
    int PRYIL = 0, PRSTIL = 0;
    bool MSW = false;  // the firm numbers its invoices as 5062 or 5063
    // " and (MBIRNO In (0,U)) ", " and (FINBIRNO In (0,U)) " with an active unit, else empty.
    std::string BIRIM_SART, BIRIM_SART_FIN;

    // The depot of that number (a number as text; empty is 0), the last of the table's entries that has
    // it; none when no entry has it.
    const TDepo* DEPO_BUL(const std::string& depo) const;
};
ImportFirm ReadImportFirm(mysql::Connection& cn, int unit);

}  // namespace desktop
