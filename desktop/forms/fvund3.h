#pragma once
// The import window: one salesman's day back from the terminal into the business database.
// One class, several files: the window, its settings files and small handlers (forms/import_window.cpp),
// the run (forms/import_run.cpp), the review panel and its pages (forms/import_pages.cpp), the copy back
// and the backups (exchange/import_copy.cpp), the load of the review (exchange/import_load.cpp), the
// lines of the current record and the hand-over to the posting (exchange/import_review.cpp).
//
// The window state the posting reads (the document table, the counts, the key lists, the run state) is
// public and named as the posting expects it.
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/copy_tool.h"
#include "platform/memdata/table.h"
#include "platform/mysql/mysql.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/string_grid.h"

class TSqliteQueryResults;
class TSqliteDatabase;

class TFvund3 : public ui::Form {
public:
    explicit TFvund3(ui::Form* owner = nullptr);
    ~TFvund3() override;

    // ---- selection area: title panel ----
    ui::Panel* PANYEN1 = nullptr;
    ui::Button* PCIKIS = nullptr;
    ui::Label* LPJAD = nullptr;
    ui::Label* LBASLIK = nullptr;
    ui::Label* LFIR = nullptr;
    ui::Button* BUT_ISLEM = nullptr;
    ui::GroupBox* GALSAT = nullptr;
    ui::RadioButton* RALSAT1 = nullptr;
    ui::RadioButton* RALSAT2 = nullptr;
    ui::RadioButton* RALSAT3 = nullptr;
    ui::Label* Lkon = nullptr;
    ui::Label* Lmsw = nullptr;

    // ---- selection area: choices ----
    ui::Panel* PANYEN2 = nullptr;
    ui::Edit* Me1 = nullptr;
    ui::Edit* Me1T = nullptr;
    ui::ComboBox* CPLAS = nullptr;
    ui::ComboBox* Cdep = nullptr;
    ui::ComboBox* Ctar = nullptr;
    ui::ComboBox* CCAR = nullptr;
    ui::ComboBox* CSTK = nullptr;
    ui::ComboBox* CaDep = nullptr;
    ui::Edit* Clot = nullptr;
    ui::Label* Lbir = nullptr;
    ui::CheckBox* RCK1 = nullptr;
    ui::CheckBox* RCK2 = nullptr;
    ui::CheckBox* RCK3 = nullptr;
    ui::CheckBox* RCK4 = nullptr;
    ui::GroupBox* GDB = nullptr;
    ui::RadioButton* Rdb1 = nullptr;
    ui::RadioButton* Rdb2 = nullptr;
    ui::RadioButton* Rdb3 = nullptr;
    ui::Edit* Mdad = nullptr;
    ui::GroupBox* GVADE = nullptr;
    ui::RadioButton* RVVAR = nullptr;
    ui::RadioButton* RVYOK = nullptr;
    ui::GroupBox* GDIRE = nullptr;
    ui::RadioButton* RDIRE = nullptr;
    ui::RadioButton* RDIRH = nullptr;
    ui::Button* BUT_OS = nullptr;
    ui::Label* Loss = nullptr;
    ui::Label* Lbek = nullptr;
    ui::Edit* E1 = nullptr;
    ui::Edit* E2 = nullptr;
    ui::Edit* E3 = nullptr;

    // ---- review panel ----
    ui::Panel* PanKon = nullptr;
    ui::Button* KonCIK = nullptr;
    ui::Label* Knkod = nullptr;
    ui::Label* Kntar = nullptr;
    ui::Label* Knfno = nullptr;
    ui::Label* Lfser = nullptr;
    ui::DBNavigator* NAV = nullptr;
    ui::Button* BUT_HAZ1 = nullptr;
    ui::Button* BUT_HAZ2 = nullptr;
    ui::Button* BUT_HAZ3 = nullptr;
    ui::Button* BUT_HAZ4 = nullptr;
    ui::CheckBox* RAKTAR1 = nullptr;
    ui::CheckBox* RAKTAR2 = nullptr;
    ui::CheckBox* RAKTAR3 = nullptr;
    ui::CheckBox* RAKTAR4 = nullptr;
    // page SATIŞ
    ui::Panel* PanFat2 = nullptr;
    ui::DBGrid* DG11 = nullptr;
    ui::DBGrid* DG1 = nullptr;
    ui::StringGrid* Skon = nullptr;
    ui::Edit* Etop = nullptr;
    ui::Edit* Eisk = nullptr;
    ui::Edit* Emat = nullptr;
    ui::Edit* Ekdv = nullptr;
    ui::Edit* Enet = nullptr;
    ui::Edit* Ettp = nullptr;
    ui::Label* Mstop = nullptr;
    ui::Label* MsPes = nullptr;
    ui::Label* MsVer = nullptr;
    ui::Label* Lbck = nullptr;
    ui::Label* Lbgr = nullptr;
    ui::Button* KONYAZ = nullptr;
    ui::Button* KONAKTAR = nullptr;
    // page TAHSiLAT
    ui::Panel* PanTah2 = nullptr;
    ui::DBGrid* DGTAH = nullptr;
    ui::Edit* Etah1 = nullptr;
    ui::Edit* Etah2 = nullptr;
    ui::Edit* Etah3 = nullptr;
    ui::Edit* Etah4 = nullptr;
    ui::Edit* Etah5 = nullptr;
    ui::Edit* EtahTop = nullptr;
    ui::Edit* Etahver = nullptr;
    ui::Edit* EtahPes = nullptr;
    ui::Button* AKTAR_TAH = nullptr;
    // page TALEP
    ui::Panel* PanTALEP2 = nullptr;
    ui::DBGrid* DG11T = nullptr;
    ui::DBGrid* DG1T = nullptr;
    ui::Edit* EMIK1 = nullptr;
    ui::Edit* EMIK2 = nullptr;
    ui::Edit* EMIK3 = nullptr;
    ui::Label* MstopT = nullptr;
    ui::Button* AKTAR_TALEP = nullptr;
    // page MÜŞTERİ
    ui::Panel* PanMus2 = nullptr;
    ui::DBGrid* Dgmus = nullptr;
    ui::Edit* Emustop = nullptr;
    ui::Button* AKTAR_MUSTERI = nullptr;

    // ---- in-memory tables of the review ----
    memdata::Table Gmus{"Gmus"};
    memdata::Table Gfharin{"Gfharin"};
    memdata::Table Gtah{"Gtah"};
    memdata::Table Gtharin{"Gtharin"};
    memdata::Table Gfhar{"Gfhar"};
    memdata::Table Gthar{"Gthar"};

    // ---- run state ----
    std::string KAYNAK_DOSYA;
    std::string PLASIYER_NO;
    int KAYNAK_SECIM = 2;
    std::string ILK_DOSYA = "dbvorka";
    std::string IKINCI_DOSYA = "dbhar";
    std::string AY_KLASORU;
    std::string YEDEK_ADI1, YEDEK_ADI2;
    int DIREKT = 0;
    int VADE_SW = 0;
    int KONTROL_SW = 0;
    int MSW_SW = 0;
    int ALSAT = 1;
    int HESAP_TIPI = 1, TIP1 = 120, TIP2 = 120, TIP3 = 120;
    int LOT_NO = 0;
    int SECILI_DEPO = 0;
    int IADE_DEPO = 5;
    long long AKTARIM_NO1 = 0, AKTARIM_NO2 = 0;
    std::string BOS_TARIH;
    int PRYIL = 0, PRSTIL = 0;
    int DEPO_SAYISI = 0;
    struct TDepo {
        long long FDPNO = 0;
        long long FDPHESREF = 0;
        std::string FDPAD, FDPRMZ;
    };
    static constexpr int kDepoTablosuBoyu = 150;
    std::vector<TDepo> DEPO_TABLOSU;  // at most kDepoTablosuBoyu entries
    std::string BIRIM_SART, BIRIM_SART_FIN;
    std::string SURUCU;  // "<drive>", the first two characters of the start folder
    std::string ANDROID_SURUCU, ANDROID_YER, UZANTI;
    // Rp2.txt lines 2 and 3, which this window keeps but does not show.
    int RP2_SATIR2 = 0, RP2_SATIR3 = 1;
    // What DEPO_BUL found (key 0 and empty texts when nothing).
    std::string BULUNAN_DEPO_NO, BULUNAN_DEPO_ADI, BULUNAN_DEPO_RMZ;
    long long BULUNAN_DEPO_REF = 0;

    // ---- the load (import_load.cpp) ----
    struct TBelge {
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
        // Its customer is one of the file's new customers: MUSREF is 0 until the posting writes that
        // customer, then the key it got.
        bool YENI_MUSTERI = false;
    };
    // Entry k of the document table is BELGE_TABLOSU[k - 1]; it grows with the file (no 200 limit).
    std::vector<TBelge> BELGE_TABLOSU;
    int BELGE_SAYISI = 0;
    int MUSTERI_SAYISI = 0, FATURA_SAYISI = 0, IADE_SAYISI = 0, PESIN_SAYISI = 0, VERESIYE_SAYISI = 0;
    int TAHSILAT_SAYISI = 0, TALEP_SAYISI = 0;
    int LIMIT_FATURA = 0, LIMIT_TAHSILAT = 0, LIMIT_TALEP = 0;
    int YUKLENEN_MUSTERI = 0, YUKLENEN_FATURA = 0, YUKLENEN_IADE = 0, YUKLENEN_TALEP = 0, YUKLENEN_TAHSILAT = 0;
    double BOS_CIKIS = 0, BOS_GIRIS = 0;
    std::string TALEP_KODU, TALEP_TARIHI;
    long long ESKI_TALEP40 = 0, ESKI_TALEP140 = 0;
    std::string MERKEZ_DEPO_ADI, ARAC_DEPO_ADI;
    long long MERKEZ_DEPO_REF = 0, ARAC_DEPO_REF = 0;
    long long MERKEZ_DEPO_NO = 0, ARAC_DEPO_NO = 0;  // the depots of the request documents
    int CARI_SECIM = 1, STOK_SECIM = 1;  // the ledger and stock switches of the load (1 yes, 2 no)
    double FATURA_NET_TOPLAM = 0;
    double TALEP_MIKTAR_TOPLAM = 0, TALEP_MEVCUT_TOPLAM = 0;
    // Collections by type (0 N, 1 S, 2 C, 3 V, 4 Bk), in total, and by letter (V, P).
    int TAH_ADET[5] = {}, TAH_ADET_TOP = 0, TAH_ADET_V = 0, TAH_ADET_P = 0;
    double TAH_TUTAR[5] = {}, TAH_TUTAR_TOP = 0, TAH_TUTAR_V = 0, TAH_TUTAR_P = 0;

    // ---- the review (import_review.cpp) ----
    int SAYFA_SW = 0;  // 1: moving through Gfharin / Gtharin shows the lines of the current record
    int SATIR_SAYISI = 0;
    int SECILI_MUSTERI = 0, SECILI_FATURA = 0, SECILI_SATIR = 0, SECILI_TALEP = 0, SECILI_TALEP_SATIR = 0;
    int SECILI_TAHSILAT = 0, SECILI_TOPLAM = 0;
    std::string MUSTERI_LISTESI, SATIR_LISTESI, TAHSILAT_LISTESI;

    // Next keys of the business database (SONINC_TIPI 1..6; see SONINC).
    int SONINC_TIPI = 0;
    long long YENI_NO = 0;
    int TALEP_TIPI = 40;

    // Queries on the data module's connection.
    mysql::Query Qm1, Qm2, Qm3;

    // Where the copy tools are looked for (as the export window does) and how they are run: waited for,
    // at most COPY_LIMIT ms, with the progress in E1.
    std::string COPY_TOOL_DIR;
    unsigned COPY_LIMIT = 300000;
    desktop::CopyRunner StartTool;
    // One copy; false, with the failure shown, when it did not succeed.
    bool KOPYALA(const std::string& program, const std::vector<std::string>& args);

    // ---- window (import_window.cpp) ----
    void FormCreate() {}
    void FormShow();
    void PCIKISClick();
    void CPLASChange();
    void CPLASKeyDown(int& key);
    void Rdb1Click();
    void Rdb2Click();
    void Rdb3Click();
    void LFIRDblClick();
    void LmswDblClick();
    void PARAM_OLUS();
    void PARAM_YAZ();
    void PARAM_OKU();
    void Param2_Oku();
    void Param2_Yaz();
    void Iade2_Oku();
    void Iade2_Yaz();
    void BOLGESEL_AYARLAR();
    void INX_ATAMA();
    double TUTHES(const std::string& text) const;
    void PLASIYER_DEPO();
    void DEPO_BUL(const std::string& depo);

    // ---- the run (import_run.cpp) ----
    void BUT_ISLEMClick();

    // ---- copy back and backups (import_copy.cpp) ----
    // False when a local copy that no backup held could not be backed up (nothing is deleted or started)
    // or when a database file did not come back (the failure is shown).
    bool DISARIDAN_KOPYE();
    // False, with the message shown, when a backup could not be made.
    bool YEDEK_KOPYE();
    // The pair into the next free backup names; onlyWhole passes over a source that is not there or is cut
    // short.
    bool YedekAl(const std::string& first, const std::string& second, bool onlyWhole);
    void SON_DOSYAYI_BUL();
    void AyKlasoruHazirla();
    std::string Gelen(const std::string& name) const;  // <drive>\Vorka\gelen\<name>
    std::string CopyToolProgram(const std::string& name) const;

    // ---- the load (import_load.cpp) ----
    void ON_HAZIRLIK();
    void SONINC();
    std::string LimitMesaji() const;
    static bool YilDisinda(const std::string& date, int pryil);
    static std::string TarihDuzelt(const std::string& date);
    static std::string KisaTarih(const std::string& date);

    // ---- review pages (import_pages.cpp) and their work (import_review.cpp) ----
    void ReviewAc();  // opens the review after a load that listed something
    void PENSIL2();
    // Shows the header of the current document or request; seri: with its series and route.
    void BelgeBasligi(bool seri);
    void BUT_HAZ1Click();
    void BUT_HAZ2Click();
    void BUT_HAZ3Click();
    void BUT_HAZ4Click();
    void KonCIKClick();
    void KONAKTARClick();
    void AKTAR_MUSTERIClick();
    void FHAR_GOSTER();
    void Talep_GOSTER();
    void AKTAR_HAZIRLIK();
    static void IsaretDegistir(memdata::Table& t, const char* field);
    // The posting into the business database.
    void NORMAL_AKTAR();

    // What the window reads of the main window and the data module.
    using MainWindowState = desktop::MainWindowState;
    MainWindowState Ana() const;
    mysql::Connection& Mcn1() const;
    void Baglan();

private:
    void BuildControls();
    void BuildReview();
    void DefineTables();
    // A lookup on a query of the window: true when it has a row.
    static bool Bul(mysql::Query& q, const std::string& sql);

    ui::Form* owner_ = nullptr;
    bool settings_read_ = false;
    bool running_ = false;

    // ---- Posting (exchange/posting.cpp, post_customers.cpp, post_headers.cpp, ledger_rows.cpp,
    //      post_lines.cpp, post_collections.cpp, post_requests.cpp; dates: exchange/date_text.cpp) ----
public:
    std::string AKTARIM_ETIKETI, SISTEM_TARIHI, AKTARIM_SAATI;
    // " and FINBIRNO=U", " and FKBIRNO=U", " and HBIRNO=U" with an active unit, else empty.
    std::string FIN_BIRIM_TERIMI, FHAR_BIRIM_TERIMI, HAR_BIRIM_TERIMI;
    int OKUNAN_TAHSILAT = 0;
    long long SERVIS_NO = 0;
    long long URUN_REF = 0;
    double URUN_FIYATI = 0, TALEP_TUTARI = 0;
    int BELGE_SIRA = 0;  // entry k of BELGE_TABLOSU (1-based), 0 when none
    // The dates the posting worked with: the last one, and every document date (for the stock switch).
    std::string SON_TARIH;
    std::vector<std::string> BELGE_TARIHLERI;

    // A ledger row of HAR: what differs between "FT", "T6" and "TK" (the rest is fixed).
    struct THarSatiri {
        long long HINC = 0, HESREF = 0;
        std::string TARIH;  // dd.mm.yyyy
        long long HSIR = 0;
        std::string HACIK, HIS, HCSNO = "0";
        long long HMIKFTP = 0, HMIKFNO = 0;
        int HCARI = 1;
        long long HSERVIS = 0;
        int HSEFER = 0, HTIP1 = 0, HTIP2 = 0, HKASA = 0;
        std::string HBELNO, HVADE, HYUKNO;
        double HBORC = 0, HALCK = 0, HFR = 0;
        long long HNM3 = 0;
    };

    // The reference date of the date edits: the day the window was opened.
    std::string ACILIS_TARIHI;
    void Me1Exit();
    void Me1TExit();
    void MdadExit();
    void Me1KeyDown(int& key);
    void Me1TKeyDown(int& key);
    void MdadKeyDown(int& key);

    void KOMUT(const std::string& sql);  // one statement through the data module's Qkom1

    // The record the posting works on, for a failure's message: its kind, number and customer.
    std::string AKTARILAN;
    void Aktariliyor(const std::string& kind, const std::string& number, const std::string& code,
                     const std::string& name);
    std::string BelgeTuru(int tur) const;  // "Satış Faturası", "Alış Faturası", "İrsaliye", "İade"
    // The reports of records left out, shown when the posting has ended (never while it holds its
    // transaction open on the server).
    std::vector<std::string> BILDIRIMLER;
    // Collections whose customer code the server does not know: left out, named in the closing message.
    std::vector<std::string> AKTARILMAYAN_TAHSILAT;
    // Texts of the terminal that the server's columns cannot hold, looked for before anything is written:
    // the message naming the first, or empty.
    std::string SIGMA_KONTROL();
    // The message of a posting that failed: whether anything stayed on the server (unknown when the
    // connection was lost at the commit), the server when it did not answer, the record, the column when
    // the server names one, and the server's words.
    std::string AktarimHatasi(const std::exception& e, bool whole, bool atCommit = false) const;
    void YeniMusteriAktar();
    // The documents of the customer `code` that the load could not place take its server key.
    void MusteriBelgeleri(const std::string& code, const std::string& name, long long key);
    void FaturaSil();
    void FaturaUstAktar();
    void FaturaDetayAktar();
    void TahsilatAktar();
    void TalepAktar();
    void TalepDetayAktar();
    void STOK_DISI();
    void FIYATBUL_NORMAL();
    long long UrunRef(const std::string& code);  // a product's server key, 0 when the code is unknown
    long long TALEP_NO = 0;                     // the number of the request documents being written
    void HAR_YAZ(const THarSatiri& row);
    // The "FT" and "T6" rows of an earlier posting of the document, posted under `number`.
    void FT_SIL(const TBelge& b, long long number);
    // The header, lines and ledger rows of an earlier posting that wrote the document under a new number;
    // linesWithoutHeader: the batch holds lines under the terminal's number but no header; fileDate: the
    // date the document has in the file's table (b.TARIH is the earlier posting's).
    void YeniNumaraliSil(const TBelge& b, bool linesWithoutHeader, const std::string& fileDate);
    TBelge OncekiKopya(const TBelge& b);
    // The copies an earlier posting wrote of the document, found by the terminal's date and number it
    // kept with them, deleted with their lines and ledger rows; false when there is none.
    bool KayitliKopyaSil(const TBelge& b);
    // The terminal's date and number of the row of `table` ("FHARIN", "HAR") with this key.
    void KimlikYaz(const char* table, long long key, long long day, long long number);
    // A header with its identity row.
    void BaslikSil(long long key);
    struct TahsilatKimligi {
        long long musteri = 0, numara = 0;
        long long gun = 0;  // the terminal's date, yyyymmdd; 0 when it is no date
    };
    long long TalepGunu(const std::string& terminalDate);
    // The terminal dates of the file's requests as a list for "in (...)", and the condition on FHARIN
    // that finds the batch's request documents of type tip on those dates (by their identity rows too
    // when the server has the table).
    std::string TalepGunleri(const std::string& file);
    std::string TalepKimligi(const std::string& days, int tip, bool identities = true);
    // Whether the business database has this system's identity table (a load writes nothing, so it does
    // not make it).
    bool KimlikTablosuVar();
    void TK_SIL(const std::string& date, const std::vector<TahsilatKimligi>& collections);
    // The salesman's collections an earlier version posted with the terminal's date in HFISNO (the firm's
    // voucher number) get it as their identity row instead, and HFISNO 0.
    void EskiTahsilatKimlikleri();
    // The entry of BELGE_TABLOSU for a document of the file, 0 when none or when its customer was not on
    // the server. The customer is known by the code it has on the terminal (its terminal key is not the
    // server's for a customer made on the terminal), so the header and the line steps find the same entry.
    // With tur 0, 50 or 60 only an entry of that kind: a waybill and a sale share the server type.
    int BelgeBul(const std::string& date, const std::string& code, long long number, int ftip, int tur = -1) const;
    // BelgeBul's entries by date, code, number and type, made as a posting starts (the table's keys stay
    // as the load wrote them).
    std::map<std::tuple<std::string, std::string, long long, int>, std::vector<int>> belgeDizini_;
    // A product of the server by its code, asked once a posting (the posting writes no product).
    struct TUrun {
        bool found = false;
        long long MREF = 0, MTIP1 = 0;
    };
    std::unordered_map<std::string, TUrun> urunler_;
    const TUrun& UrunBul(const std::string& code);
    std::string Metin(const std::string& value) const;  // a text as a string literal

    // ---- Printed review lists (desktop/reports/review_list.cpp) ----
public:
    memdata::Table Yfhar{"Yfhar"};
    int LISTE_SW = 0;  // 1 once Yfhar holds the list of the current load; a run resets it
    std::string LISTE_TARIHI;
    int LISTE_BELGE_SAYISI = 0;
    double LISTE_MIKTAR = 0, LISTE_TOPLAM = 0;
    std::unique_ptr<report::Report> QR1, QR2;
    void LISTE_KUR();  // Yfhar, both reports and the "LİSTE" button (the window's constructor)
    void KONYAZClick();
    void YFHAR_HAZIRLIK();
    void QR1BeforePrint(bool& print);
    void QR2BeforePrint(bool& print);
    void Band2BeforePrint(bool& print);
    void Band22BeforePrint(bool& print);
    void QR1AfterPreview();
    void QR1AfterPrint();
    void QR2AfterPreview();
    void QR2AfterPrint();
    void ListeBasligi(report::Report& qr);
    void ListeSatiri(report::Report& qr, double sol);
    // The lines of a document of the terminal file, in line order, each with its product looked up on the
    // server (the row in Qm3 when found) and the name the review shows; tur is the header's kind (FININ2);
    // FHAR_GOSTER and the list share it
    // (exchange/import_review.cpp).
    using SatirFn = std::function<void(TSqliteQueryResults& q, bool found, const std::string& cins)>;
    void BelgeSatirlari(long long irs, const std::string& kod, int tur, const SatirFn& each);
    // The lines of a list of documents (number, customer code, kind) read in one statement on one
    // connection; Belge(k) gives document k's lines as BelgeSatirlari does, the documents asked for in
    // their order (a file scan a document made the printed list grow with the square of the day).
    struct BelgeAnahtari {
        long long irs = 0;
        std::string kod;
        int tur = 0;
    };
    class SatirListesi {
    public:
        SatirListesi(TFvund3& w, const std::vector<BelgeAnahtari>& belgeler);
        ~SatirListesi();
        void Belge(std::size_t k, const SatirFn& each);

    private:
        TFvund3& w_;
        std::unique_ptr<TSqliteDatabase> db_;
        std::unique_ptr<TSqliteQueryResults> q_;
    };

private:
    // The product of the line in q looked up on the server, then `each`.
    void SatirUrunu(TSqliteQueryResults& q, const SatirFn& each);
};
