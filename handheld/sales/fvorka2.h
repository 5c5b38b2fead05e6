#pragma once
// TFvorka2: the sales-document form. It owns the document in hand (BELGE, with the document's money
// routines) and where it stands in the day's files (KAYIT), and adds the screen: panels, controls, the
// entry and list state and the handlers. Member functions live in one source file per topic.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "handheld/document/document.h"
#include "handheld/storage/document_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"

namespace ui {
class Form;
}
class TSqliteDatabase;
class TSqliteStatement;
namespace collections {
class CollectionEntry;
}

class TFvorka2 {
public:
    TFvorka2();
    ~TFvorka2();
    TFvorka2(const TFvorka2&) = delete;
    TFvorka2& operator=(const TFvorka2&) = delete;

    // The document in hand, which the printouts, the storage and the collection panel take.
    TBelge BELGE;
    // Where it stands in the day's files (new or reopened) and what the last stock check found short.
    handheld_storage::DocumentState KAYIT;

    // The form's window ("Fvorka2") and the controls of the sales panel that the printouts read; the
    // sales screen places them and adds the rest.
    ui::Form* Form = nullptr;
    ui::Panel* PAN_SATIS = nullptr;
    ui::Edit* ef1 = nullptr;           // document number
    ui::Edit* ef2 = nullptr;           // document date (read-only)
    ui::ComboBox* CB_ODEME = nullptr;  // payment kind "N", "S", "C", "V", "A"
    ui::Button* BUT_TUR = nullptr;     // document kind letter "F", "P", "I", "A"

    // What "EVET" of the document's confirmation carries out (1 store, 9 cancel, 13 leave unsaved); the
    // collection entry keeps its own.
    int32_t TAHMOD = 0;

    // --- Collections panel (handheld/collections/sales_panel.cpp) --------------------------------------
    // PAN_TAHSILAT holds the collection entry TAH, started for the document's customer; TEyBak is its
    // balance edit, where the totals show the customer's balance, and TAH_BAKIYE that balance, which a tap
    // on the edit takes.
    struct FreeEntry {
        void operator()(collections::CollectionEntry* e) const;
    };
    std::unique_ptr<collections::CollectionEntry, FreeEntry> TAH;
    void BuildCollectionsPanel();  // makes the entry in PAN_TAHSILAT
    void BUT_TAHClick();
    void YENI_TAHSILAT();
    void TBUT_ONCEKIClick();
    void TBUT_SONRAKIClick();
    void LeaveCollectionEntry();  // the entry's "GERİ": what the window's close does while the panel shows
    // ===== end of the collections panel's block =====

    // --- The document's number, date, kind and payment (document_header.cpp): each set in the document
    // and shown, the number in ef1 (ef51 for a request), the date in ef2, the kind on BUT_TUR, the payment
    // in CB_ODEME and its days in ef4; what the salesman types into them goes into the document.
    void SetNumber(const std::string& number);
    void SetDate(const std::string& date);
    void ShowKind();  // BUT_TUR shows BTUR's letter
    void SetPayment(const std::string& letter);
    void SetPaymentDays(const std::string& days);
    void BindDocumentHeader();

    // --- Printing (printing.cpp): the print room's routine of the same name on the record.
    void BELGE_YAZ();
    void BASLIK_HAZIRLA();
    void YAZ_BEKLE();
    void MUSTERI_DETAY();

    LastCustomer SON;  // the customer last used: taken over with CBX1, left by MUSTERI_AKTAR and the storage

    // --- Item lookups (item_lookup.cpp) --------------------------------------------------------------
    void GTIP_OKU();  // UKOD's tariff code and alcohol percentage into UGTIP and UALKOL
    // The master-data file (epdb) the item, price and stock lookups read: the storage room's kept lookup
    // file (handheld/storage/lookup_file.h), asked for at the form's first lookup, which opens it only
    // when no earlier form left it open on the same file; entering a line opens no file, and the file's
    // pages stay in memory. It holds no lock once a lookup is done; another path in epdb opens that file.
    TSqliteDatabase& LookupDb();

    // --- Line entry, amounts, free goods, completion, storage and numbering ------------------------
    // lines.cpp
    int32_t STOK_TAM = 0;  // 1 while the unfiltered stock list is on screen
    int32_t STOK_ARA = 1;  // stock list: 1 all items ("T"), 2 items with free stock ("M")
    int32_t HARFSW = 0;    // list search: 0 names containing the text, 1 names from it on
    void STOK_BUL();
    void OZEL_FIYAT_OKU();
    void VISK_SIFIRLA();
    void URUN_GETIR();
    void SATIR_EKLE();
    void STOK_LISTELE(const std::string& s);
    void STOK_MIKTAR_OKU();
    // amounts.cpp
    void SATIR_HESAPLA();
    void SATIR_GETIR();
    void SATIR_TEMIZLE();
    void BELGE_DUZENLE();
    void TOPLAM_GOSTER();
    // free_goods.cpp
    void MFZ_BUL(TSqliteDatabase& db);  // on the lookups' connection (LookupDb)
    // The free-goods step of BELGE_DUZENLE: the free-goods lines the rule of an ordered line gives.
    std::vector<handheld_document::DocumentLine> FreeGoodsLinesOf(const handheld_document::DocumentLine& ordered);
    void MarkGeneratedFreeGoods();   // marks the free-goods lines of a reopened document as generated
    double LargestFreeQuantity();   // the largest free quantity the line in the edits gives (0 without a rule)
    // The compaction brings free goods when MFZMOD is 1 (from the screen's start) and KAMPMOD 0 (nothing
    // sets it otherwise).
    int32_t KAMPMOD = 0, MFZMOD = 0;
    // completing.cpp
    int32_t TUS_EKLE = 0, OLAY_SW = 0, MUS_BULUNDU = 0, LISTSATIR = 0;
    void YENIClick();
    void YENI_SATISClick();
    void MUSTERI_AKTAR();
    void KAYITClick();
    void TALEP_KAYITClick();
    // A value of the line in hand, or of the document, beyond what its column keeps: said with its field's
    // name and limit, the field focused; true when refused.
    bool LineTooLarge();
    bool DocumentTooLarge();
    void IPTALClick();
    void TALEP_IPTALClick();
    // storage.cpp: the controls into the record, the storage engine (handheld/storage) on it, and what
    // it returns on the screen.
    int32_t DONUS = 0;  // where "EVET" returns to: 1 the customer list, 2 the document list
    void SATIS_EVETClick();
    void TALEP_EVETClick();
    // False when the document was not stored (no customer, already stored, or refused by the files:
    // nothing of it was kept); the message was shown but for "ONCEDEN KAYITLI" (NOSEC 1200), which
    // SATIS_EVETClick shows.
    bool BELGE_KAYDET();
    bool BELGE_SIL();
    void SATIR_STOK_KONTROL();
    void BELGE_STOK_KONTROL();
    void SONNO_BUL();

    // --- Controls the routines use; placed by the screen ---------------------------------------------
    ui::Panel* PAN_TOPLAM = nullptr;      // on PAN_SATIS
    ui::Panel* PAN_ISKONTO = nullptr;     // on PAN_SATIS
    ui::Panel* PAN_SATIS_ONAY = nullptr;  // on PAN_SATIS
    ui::Panel* PAN_TALEP = nullptr;
    ui::Panel* PAN_TALEP_ONAY = nullptr;  // on PAN_TALEP
    ui::Panel* PAN_STOK = nullptr;
    ui::Panel* PAN_TAHSILAT = nullptr;
    ui::Edit *ef3 = nullptr, *ef4 = nullptr, *Eftut = nullptr;
    ui::Edit *eu1 = nullptr, *eu2 = nullptr, *eu3 = nullptr, *eu4 = nullptr, *euref = nullptr;
    ui::Edit *eu5 = nullptr, *eu6 = nullptr, *eu7 = nullptr, *ISK_ISARET = nullptr, *Eu1K = nullptr;
    ui::Edit *euy1 = nullptr, *euy2 = nullptr, *euy3 = nullptr, *euy4 = nullptr;
    ui::Button* BUT_TOPLM = nullptr;  // "Toplm" of PAN_SATIS
    ui::ListView* LV_SATIR = nullptr;
    ui::Edit *et1 = nullptr, *et2 = nullptr, *etp1 = nullptr, *etp2 = nullptr, *etp3 = nullptr,
             *etp4 = nullptr, *etp5 = nullptr, *EONC = nullptr, *ETAHT = nullptr, *ESON = nullptr;
    ui::Label *LONAY1 = nullptr, *LONAY2 = nullptr;    // the two lines of PAN_SATIS_ONAY
    ui::Label *LTONAY1 = nullptr, *LTONAY2 = nullptr;  // the two lines of PAN_TALEP_ONAY
    ui::Edit *ef51 = nullptr, *eu51 = nullptr, *eu52 = nullptr, *eu53 = nullptr, *eu55 = nullptr,
             *eu56 = nullptr, *eu57 = nullptr, *et51 = nullptr, *et52 = nullptr, *et53 = nullptr;
    ui::ListView* LV_TALEP = nullptr;
    ui::ComboBox* CB_GRUP = nullptr;   // on PAN_STOK
    ui::ComboBox* CB_YUZDE = nullptr;  // on PAN_STOK
    ui::ListView *LV_STOK = nullptr, *LV_STOK62 = nullptr;
    ui::Edit* TEyBak = nullptr;  // on PAN_TAHSILAT, the collection entry's
    double TAH_BAKIYE = 0;       // the balance TEyBak shows

    // ===== Sales screen: controls and screen state (sales_panels.cpp, sales_screen.cpp, line_entry.cpp, lists.cpp,
    // reopening.cpp, customer_details.cpp). Built by the constructor (BuildScreen), so every pointer
    // below is set for the whole life of the record. =====
    // Panels.
    ui::Panel *PAN_MUSTERI = nullptr, *PAN_MUSDETAY1 = nullptr, *PAN_MUSDETAY2 = nullptr,
              *PAN_MUSDETAY3 = nullptr, *PAN_MUSDETAY4 = nullptr, *PAN_DUZKAGIT = nullptr, *PAN_TUS = nullptr,
              *PAN_BELGE = nullptr, *PAN_BILGIFIS = nullptr, *PAN_MALFAZLASI = nullptr;
    // PAN_MUSTERI.
    ui::Label *LMAD = nullptr, *LMAKM = nullptr;
    ui::Edit *e1 = nullptr, *e1bar = nullptr, *e1tel = nullptr;
    ui::Button *BUT_ESKI = nullptr, *BUT_YENI = nullptr, *BUT_FILTRE_R = nullptr, *BUT_FILTRE_D = nullptr,
               *BUT_FILTRE_T = nullptr, *BUT_MGERI = nullptr, *BUT_MDETAY = nullptr;
    ui::CheckBox* CBX1 = nullptr;
    ui::ListView* LV_MUSTERI = nullptr;
    // The customer-detail panels 1 to 4 (index 0 unused): the edits arkod, Arefat, Arfiy, arad, aradr1,
    // aradr2, arilce, aril, arvdn, artek, artel of each.
    struct MusteriDetay {
        ui::Edit *kod = nullptr, *efat = nullptr, *fiy = nullptr, *ad = nullptr, *adr1 = nullptr,
                 *adr2 = nullptr, *ilce = nullptr, *il = nullptr, *vdn = nullptr, *tek = nullptr,
                 *tel = nullptr;
    };
    std::array<MusteriDetay, 5> MUSDETAY{};
    // PAN_SATIS (ef1, ef2, CB_ODEME, BUT_TUR, BUT_TOPLM and the entry edits above).
    ui::Button *BUT_IPTAL = nullptr, *BUT_YAZ = nullptr, *BUT_GERI = nullptr, *BUT_TAH = nullptr,
               *BUT_KAYIT = nullptr, *BUT_SYENI = nullptr, *BUT_STOK = nullptr;
    ui::Label* LNO = nullptr;
    ui::Label *LMIK = nullptr, *LFIY = nullptr, *LISK = nullptr, *LTUT = nullptr;
    ui::Shape* SAT_CIZGI = nullptr;
    // PAN_ISKONTO.
    ui::Label *LIS1 = nullptr, *LIS2 = nullptr, *LIS3 = nullptr, *LISTU = nullptr;
    // PAN_SATIS_ONAY, PAN_TALEP_ONAY, PAN_DUZKAGIT.
    ui::Label *LDUZ1 = nullptr, *LDUZ2 = nullptr;
    ui::Button *BUT_ONAY_EVET = nullptr, *BUT_ONAY_HAYIR = nullptr, *BUT_TONAY_EVET = nullptr,
               *BUT_TONAY_HAYIR = nullptr, *BUT_DUZ_EVET = nullptr, *BUT_DUZ_HAYIR = nullptr;
    // PAN_TOPLAM.
    ui::Label *LTOPLAM = nullptr, *LISKONTO = nullptr, *LMATRAH = nullptr, *LKDVTUT = nullptr,
              *LNETTUT = nullptr, *LSATIR = nullptr, *LPARCA = nullptr, *LOK = nullptr, *LONCEKI = nullptr,
              *LTAHSILAT = nullptr, *LSONBAK = nullptr;
    // PAN_STOK and PAN_TUS.
    ui::Edit *e33 = nullptr, *e33M = nullptr;
    ui::Button *BUT_STOKTUM = nullptr, *BUT_STOKOK = nullptr, *BUT_STOKX = nullptr;
    std::array<ui::Button*, 10> BUT_TUS{};  // "1" to "9" at 1..9
    ui::Button *BUT_10 = nullptr, *BUT_YARIM = nullptr, *BUT_TUSX = nullptr;
    // PAN_TALEP.
    ui::Button *BUT_TIPTAL = nullptr, *BUT_TYAZ = nullptr, *BUT_TGERI = nullptr, *BUT_TKAYIT = nullptr,
               *BUT_TTOPLAM = nullptr, *BUT_TSTOK = nullptr;
    ui::Label *LTNO = nullptr, *LTTAR = nullptr, *LTMIK = nullptr, *LTMEV = nullptr, *LTTOP = nullptr,
              *LT55 = nullptr, *LT56 = nullptr, *LT57 = nullptr;
    ui::Edit *ef52 = nullptr, *ef53 = nullptr;
    // PAN_BELGE.
    ui::Label* LBAD = nullptr;
    ui::Edit* e88 = nullptr;
    ui::Button *BUT_ESKISATIS = nullptr, *BUT_YENISATIS = nullptr, *BUT_BGERI = nullptr, *BUT_BDETAY = nullptr;
    ui::ListView* LV_BELGE = nullptr;
    // PAN_BILGIFIS.
    ui::Edit *EBF_BASLIK = nullptr, *AAE1 = nullptr, *AAE2 = nullptr;
    ui::Label *LBF_KOD = nullptr, *LBF1 = nullptr, *LBF2 = nullptr;
    ui::Button *BUT_BF_EVET = nullptr, *BUT_BF_HAYIR = nullptr;
    // PAN_MALFAZLASI.
    ui::Label* LMALFAZLASI = nullptr;
    ui::Button *BUT_MF_GERI = nullptr, *BUT_MF_OK = nullptr, *BUT_MF_SIL = nullptr, *BUT_MF_ARTI = nullptr,
               *BUT_MF_EKSI = nullptr;
    std::array<ui::Button*, 7> BUT_MF_GRUP{};  // the "--" tabs at 1..6
    ui::ListView* LV_MALFAZLASI = nullptr;
    int32_t TEY2_GENISLIK = 184;  // width bookkeeping of the collection name edit

    // Screen state.
    int32_t EKRAN_TIP = 1;
    int32_t STOK_SATIR = 0;
    std::string FIYAT_SAKLA, NO_SAKLA;
    std::string MUSTUS;
    int32_t ALTGRUP = 0, MFSAYI = 0;
    // Customer lists and account (customer_details.cpp).
    int32_t MUSFILTRE = 1, MUSGOSTER = 0, MUSTAM = 0, BELGESAY = 0;
    double SATTUT = 0, TAHTOP = 0;
    std::string BAKHARF;
    int32_t TALEPVAR = 0;

    // Screen routines.
    void BuildScreen();
    void BuildCustomerPanel();  // the steps of BuildScreen (sales_panels.cpp)
    void BuildSalePanel();
    void BuildStockPanel();
    void BuildRequestPanel();
    void BuildDocumentPanel();
    void BuildInfoSlipPanel();
    void BuildFreeGoodsPanel();
    void BindScreen();
    void FormShow();
    void SIP_AC();
    void SIP_KAPAT();
    void GIRIS_GIZLE();
    void GIRIS_GOSTER();
    void ONAY_AC();
    void ONAY_KAPAT();
    void TOPLAM_AC();
    void PANEL_KAPAT();
    void EKRAN_AYARLA();
    void EKRAN_DEGISTIR();
    void YAZClick();
    void BILGIFIS_EVETClick();
    void TOPLAMClick();
    void GERIClick();
    void TALEP_GERIClick();
    // The window's close (its close box, Alt+F4): a document in hand is left as "GERİ" leaves it, with
    // the same question; its "EVET" then closes the form too.
    void CloseBoxClick();
    bool closeAfterLeaving = false;
    // The customer detail over the lines closed (a second tap on the name line, Escape, any key typed, or
    // "GERİ"): the lines come back and, with refocus, the line field that had the focus before it,
    // its selection as it was.
    void CloseDetailOverLines(bool refocus = true);
    ui::Edit* lineField = nullptr;  // the line edit entered last, of the sale or the request
    bool detailJustOpened = false;  // the tap that opened the detail has not clicked yet
    // Line entry (line_entry.cpp).
    void AdvanceLineState();  // the state update of the entry edits
    void MIK_FIY_YAZ(double quantity);
    void ISKONTO_ISARETI();
    void ISKONTO_AC();
    void ISKONTO_KAPAT();
    void SATIR_GIZLE();
    void SATIR_GOSTER();
    void NO_BASLIGI();
    void TURClick();
    void STOK_LISTESI_AC();
    void TALEP_STOK_LISTESI_AC();
    void STOK_LISTESI_KAPAT();
    void STOK_GOSTER();
    void LISTEDEN_EKLE();
    void BindLineEntry();
    void BindSaleEdits();  // the steps of BindLineEntry
    void BindRequestEdits();
    void BindEntryKeys();
    void BindLinePicking();
    void BindStockList();
    // Lists (lists.cpp).
    void MUSTERI_SEC();
    void BARKOD_MUSTERI_BUL();
    void MUSTERI_GERIClick();
    void BELGE_GERIClick();
    void FilterCustomerList(int filtre);
    void MALFAZLASI_LISTELE();
    void MALFAZLASI_ADET(int yon);
    void BindLists();
    void BindCustomerPanel();  // the steps of BindLists
    void BindDocumentPanel();
    void BindFreeGoodsPanel();
    // Reopening (reopening.cpp).
    void ESKIClick();
    void ESKI_SATIS_AC();
    void TALEP_AC();
    // Customer details and account (customer_details.cpp).
    void FillCustomerDetails();
    void BAKIYE_OKU();
    void TAHTUT_OKU();
    void MUSTERI_LISTELE(const std::string& filtre);
    void BELGE_LISTELE(const std::string& filtre);
    void BELGE_SEC();
    // ===== end of the sales screen's block =====

private:
    void AddRoutineControls();  // the controls above, where the form has none of that name yet
    std::unique_ptr<ui::Form> form_;
    // The kept lookup file's connection as this form last had it, its path and its opening: the caches
    // below were read on that opening, and are read again on another.
    TSqliteDatabase* lookupDb_ = nullptr;
    std::string lookupPath_;
    long long lookupOpening_ = 0;
    // A statement every line's lookup runs (the item by barcode, by code), prepared once on the lookup
    // file and kept with it: a line prepares nothing.
    TSqliteStatement& LookupStatement(const char* sql);
    // The lookup file's data version: it moves on when another connection changed the file, which is
    // when the caches below are read again.
    long long LookupDataVersion();
    // The HPISKAN rows of one customer by item, in the file's order (OZEL_FIYAT_OKU, lines.cpp): the
    // table has no index on the customer, so it is scanned once for the document, not once a line. Read
    // again for another customer, and when the file changed since (its data version moved on).
    struct CustomerPrices {
        bool read = false;
        long long customer = 0, dataVersion = 0;
        std::map<double, std::vector<std::array<std::string, 4>>> byItem;  // MISFIY1, MISKY1 to MISKY3
    };
    CustomerPrices prices_;
    // What the stored documents other than the one in hand took (SATIR_STOK_KONTROL), on the lookups'
    // connection: dropped with it.
    handheld_storage::TakenStock taken_;
};

// Builds the record and the sales form with every panel and control (hidden until shown modally); the
// caller shows it modally and frees it.
// `son`: the customer last used; the form leaves its own in SON for the main form to take back.
void NewFvorka2(TFvorka2*& var, ui::Form* parent, const DaySettings& ayar, const LastCustomer& son);
