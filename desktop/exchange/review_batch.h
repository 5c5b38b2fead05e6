#pragma once
// The reviewed batch: what a load of the terminal's file put in front of the operator (the review's
// tables with the marks of the rows, the document table the posting works from, the counts and totals of
// the pages) and the run it was loaded by. The load fills it, the window shows it and marks its rows, the
// printed list and the posting read it.
#include <string>
#include <vector>

#include "common/terminal/collection_kinds.h"
#include "platform/memdata/table.h"

namespace desktop {

// A document of the file as the load placed it.
struct DocumentEntry {
    long long IRS = 0;
    long long YENI_IRS = 0;
    long long FATNO = 0;
    long long AINO = 0;
    int TUR = 0;
    std::string TARIH;
    int FTIP = 0;
    int FTIP2 = 0;
    int ISLEM = 1;
    int DEPO = 0;
    std::string LOT;
    std::string MUSKOD;
    long long MUSREF = 0;
    int CARI_SW = 1;
    int STOK_SW = 1;
    int EFATURA = 0;
    double NET = 0;  // the terminal's net amount, by which a renumbered earlier copy is found
    long long TERMINAL_GUNU = 0;  // the terminal's date (yyyymmdd, 0 when none), kept in VORKA_AKTARILAN
    std::string AD;  // the customer's name on the server
    long long YAZILAN_IRS = 0;  // the number its header was written under by the posting, 0 before
    // Its customer is one of the file's new customers: MUSREF is 0 until the posting writes that customer,
    // then the key it got.
    bool YENI_MUSTERI = false;
};

class ReviewBatch {
public:
    ReviewBatch();  // the tables defined and open, empty
    ReviewBatch(const ReviewBatch&) = delete;
    ReviewBatch& operator=(const ReviewBatch&) = delete;

    // The review's tables: new customers, document headers, collections, request headers, and the lines
    // of the current document and of the requests. A row is marked by "X" in its ...BW1 field.
    memdata::Table Gmus{"Gmus"};
    memdata::Table Gfharin{"Gfharin"};
    memdata::Table Gtah{"Gtah"};
    memdata::Table Gtharin{"Gtharin"};
    memdata::Table Gfhar{"Gfhar"};
    memdata::Table Gthar{"Gthar"};

    // The run it was loaded by: the file, the salesman, the batch, the depot and the load number.
    std::string KAYNAK_DOSYA;
    std::string PLASIYER_NO;
    long long AKTARIM_NO1 = 0, AKTARIM_NO2 = 0;
    int SECILI_DEPO = 0;
    int LOT_NO = 0;

    // Entry k of the document table is BELGE_TABLOSU[k - 1]; it grows with the file.
    std::vector<DocumentEntry> BELGE_TABLOSU;
    int BELGE_SAYISI = 0;
    int MUSTERI_SAYISI = 0, FATURA_SAYISI = 0, IADE_SAYISI = 0, PESIN_SAYISI = 0, VERESIYE_SAYISI = 0;
    int TAHSILAT_SAYISI = 0, TALEP_SAYISI = 0;
    // Records dated outside the business year and the next: a batch with any is not posted.
    int LIMIT_FATURA = 0, LIMIT_TAHSILAT = 0, LIMIT_TALEP = 0;
    double BOS_CIKIS = 0, BOS_GIRIS = 0;  // empties out and back
    std::string TALEP_KODU, TALEP_TARIHI;
    long long ESKI_TALEP40 = 0, ESKI_TALEP140 = 0;  // an earlier posting's request documents, 0 when none
    // The depots of the request documents.
    std::string MERKEZ_DEPO_ADI, ARAC_DEPO_ADI;
    long long MERKEZ_DEPO_REF = 0, ARAC_DEPO_REF = 0;
    long long MERKEZ_DEPO_NO = 0, ARAC_DEPO_NO = 0;
    double FATURA_NET_TOPLAM = 0;
    double TALEP_MIKTAR_TOPLAM = 0, TALEP_MEVCUT_TOPLAM = 0;
    // Collections by kind (THTIP, terminal/collection_kinds.h), in total, and by letter (V, P).
    std::vector<int> TAH_ADET = std::vector<int>(terminal::CollectionKindCount());
    std::vector<double> TAH_TUTAR = std::vector<double>(terminal::CollectionKindCount());
    int TAH_ADET_TOP = 0, TAH_ADET_V = 0, TAH_ADET_P = 0;
    double TAH_TUTAR_TOP = 0, TAH_TUTAR_V = 0, TAH_TUTAR_P = 0;

    // Something to review: new customers, documents, collections or requests.
    bool Listed() const;
    int OutsideYearCount() const { return LIMIT_FATURA + LIMIT_TAHSILAT + LIMIT_TALEP; }
    std::string OutsideYearMessage() const;
    // The counts and totals back to zero, and the tables emptied, as a load starts.
    void ClearCounts();
    void ClearTables();
};

// Characters 1-2, ".", 4-5, ".", 7-10 of a date: dd.mm.yyyy whatever its separators.
std::string RebuildDate(const std::string& date);
// dd.mm.yy of a dd.mm.yyyy date.
std::string ShortDate(const std::string& date);
// Its year is not the business year or the next; a year that does not read as a number counts as outside.
bool OutsideTheYears(const std::string& date, int pryil);

}  // namespace desktop
