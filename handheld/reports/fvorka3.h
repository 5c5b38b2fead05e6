#pragma once
// TFvorka3: the report form and its record. The main menu sets the mode (MODSW) and opens it: the day
// summary and from it the sales, product and detail lists ("0"), the collection list ("33") or the
// stock list ("34"). It reads the master-data file (epdb) and writes nothing into the databases.
//
// Member functions live in one source file per topic: report_form.cpp (building, showing, navigation),
// report_frame.cpp (the printout target), day_summary.cpp, sales_list.cpp, product_list.cpp,
// detail_list.cpp, collection_lists.cpp, stock_list.cpp. Each list's rows, totals and printout are read
// in handheld/lists; the form fills its list views and edits from them.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "handheld/day/day_settings.h"
#include "handheld/lists/product_rows.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"

namespace ui {
class Form;
}

class TFvorka3 {
public:
    TFvorka3();
    ~TFvorka3();
    TFvorka3(const TFvorka3&) = delete;
    TFvorka3& operator=(const TFvorka3&) = delete;

    ui::Form* Form = nullptr;  // "Fvorka3"

    // --- PAN_OZET: the day summary ---------------------------------------------------------------------
    ui::Panel* PAN_OZET = nullptr;
    ui::Button* BUT_AYRINTI = nullptr;  // "AYRINTILI LiSTE"
    ui::Button* BUT_OGERI = nullptr;    // "GERİ"
    ui::Label* LE1 = nullptr;           // "TOP.SATIS", "SATIS", "IRSALIYE", "IADE", "TAHSiLAT"
    ui::Label* LE2 = nullptr;
    ui::Label* LE3 = nullptr;
    ui::Label* LE4 = nullptr;
    ui::Label* LETH = nullptr;
    ui::Edit* EE1 = nullptr;
    ui::Edit* EE2 = nullptr;
    ui::Edit* EE3 = nullptr;
    ui::Edit* EE4 = nullptr;
    ui::Edit* EETH = nullptr;
    ui::Edit* EE6 = nullptr;

    // --- PAN_SATIS: the sales list ----------------------------------------------------------------------
    ui::Panel* PAN_SATIS = nullptr;
    ui::Button* BUT_URUN = nullptr;   // "Ürün dagılım"
    ui::Button* BUT_DETAY = nullptr;  // "Detaylı"
    ui::Button* BUT_SYAZ = nullptr;   // "YAZ"
    ui::Button* BUT_SGERI = nullptr;  // "GERİ"
    ui::Label* LSAD = nullptr;        // "Ad"
    ui::Button* BUT_SSORU = nullptr;  // "?"
    ui::Edit* E1 = nullptr;           // name filter
    ui::ListView* LV_SATIS = nullptr;

    // --- PAN_URUN: the product list ---------------------------------------------------------------------
    ui::Panel* PAN_URUN = nullptr;
    ui::Label* LUAD = nullptr;
    ui::Button* BUT_USORU = nullptr;
    ui::Edit* E2 = nullptr;
    ui::Button* BUT_UYAZ = nullptr;
    ui::Button* BUT_UGERI = nullptr;
    ui::ListView* LV_URUN = nullptr;

    // --- PAN_DETAY: the detail list ---------------------------------------------------------------------
    ui::Panel* PAN_DETAY = nullptr;
    ui::Label* LDAD = nullptr;
    ui::Button* BUT_DSORU = nullptr;
    ui::Edit* E3 = nullptr;
    ui::Button* BUT_DYAZ = nullptr;
    ui::Button* BUT_DGERI = nullptr;
    ui::ListView* LV_DETAY = nullptr;

    // --- PAN_TAHSILAT: the collection list --------------------------------------------------------------
    ui::Panel* PAN_TAHSILAT = nullptr;
    ui::Panel* PAN_TAHTIP = nullptr;
    ui::RadioButton* RB_K = nullptr;  // all types
    // One a collection kind that can be chosen alone ("RB_" and its letter: RB_N cash ... RB_V card), with
    // the kind's code.
    std::vector<std::pair<ui::RadioButton*, int>> RB_KINDS;
    ui::Label* LTAHTIP = nullptr;     // under the collection list: what each letter lists
    ui::Button* BUT_TYAZ = nullptr;
    ui::Button* BUT_TGERI = nullptr;
    ui::ListView* LV_TAHSILAT = nullptr;

    // --- PAN_STOK: the stock list -----------------------------------------------------------------------
    ui::Panel* PAN_STOK = nullptr;
    ui::RadioButton* RB_MEVCUT = nullptr;    // "Mevcut"
    ui::RadioButton* RB_YUKLENEN = nullptr;  // "Yuklenen"
    ui::Button* BUT_EYAZ = nullptr;
    ui::Button* BUT_EGERI = nullptr;
    ui::ListView* LV_STOK1 = nullptr;
    ui::ListView* LV_STOK2 = nullptr;

    // --- State ------------------------------------------------------------------------------------------
    int32_t LISTESW = 0;    // 0 a change of E1 does nothing, 1 refills the sales list, 5 full fill
    int32_t URUNSAY = 0;    // products summed by the product list
    int32_t TAHSW = 0;      // collection type choice: 0 all, else THTIP = TAHSW - 1
    int32_t STOKAKTIF = 0;  // 1 once the stock list was shown
    int32_t STOKSW = 1;     // 1 "Mevcut", 2 "Yuklenen"
    int32_t BELGESAY = 0;   // documents of the last sales list fill
    std::string STOKTXT;  // product code narrowing the stock list; always empty
    DaySettings AYAR;   // the day's settings as the main form gave them when the form opened
    int32_t MODSW() const { return AYAR.MODSW; }  // 33 collection list, 34 stock list, else the day summary
    int32_t FISTIP() const { return AYAR.LayoutNumber(); }  // layout number, only in print file names
    int32_t DOSYAYA() const { return AYAR.DOSYAYA; }   // 1 = print into a file
    const std::string& YAZPORT() const { return AYAR.YAZPORT; }
    const std::string& BTAR() const { return AYAR.TARIH; }
    const std::string& PLASKOD() const { return AYAR.PLASKOD; }
    std::string FISNOSQL;  // " and (Firsno In (n,m...)) " of the full sales list
    handheld_lists::ProductList URUNLER;  // the product list's sums, URUNSAY of them
    double TOPDEVIR = 0;
    double TOPSATIS = 0;

    // --- Routines ---------------------------------------------------------------------------------------
    void FormShow();
    void GUN_OZETI();
    void OpenSalesListOfSummary();   // "AYRINTILI LiSTE"
    void OpenProductList();      // "Ürün dagılım"
    void OpenDetailList();     // "Detaylı"
    void BackToSalesList(ui::Panel& panel);  // "GERİ" of PAN_URUN and PAN_DETAY
    void ChooseCollectionKind(int tahsw);
    void ChooseStockList(int stoksw);

    void SATIS_LISTESI(const std::string& filtre);
    void SATIS_YAZ();
    void ReadProductSums(const std::string& conditions);  // conditions on the lines read
    void URUN_LISTESI(const std::string& filtre);
    void URUN_YAZ();
    void DETAY_LISTESI(const std::string& filtre);
    void DETAY_YAZ();
    void TAHSILAT_LISTESI(const std::string& filtre);
    void TAHLIS_YAZ();
    void ENVANTER_LISTESI();
    void ENVANTER_YAZ();

private:
    friend void NewFvorka3(TFvorka3*& var, ui::Form* parent, const DaySettings& ayar);
    void Build();
    void BindEvents();
    std::unique_ptr<ui::Form> form_;
};

// Builds the record and the hidden form with every panel and control; the caller shows it modally and
// frees it.
void NewFvorka3(TFvorka3*& var, ui::Form* parent, const DaySettings& ayar);
