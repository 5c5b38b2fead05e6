#pragma once
// TFvorka4: the collections form and its record. The salesman chooses a customer (or a stored
// collection), enters one collection at a time on PAN_TAH, saves, cancels or prints it. Routines take
// no parameters but the few the original passes (a search text, a code): they read and write these
// fields and controls. Member functions live in one source file per topic:
//   collections_form.cpp  building, showing, the two list panels, take-over and return
//   collection_entry.cpp  the entry panel: reading the inputs, bank list, keys, confirmation
//   collection_record.cpp storage in both files, numbering, reading a stored collection back
//   customer_choice.cpp   customer list, details, entry fields, balance, the collection list
//   receipt.cpp           the collection receipt
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"

namespace collections {
struct EntryInputs;
}
namespace ui {
class Form;
}

class TFvorka4 {
public:
    static constexpr int kBankSlots = 50;

    TFvorka4();
    ~TFvorka4();
    TFvorka4(const TFvorka4&) = delete;
    TFvorka4& operator=(const TFvorka4&) = delete;

    ui::Form* Form = nullptr;

    // --- Working state of the collection on screen ---------------------------------------------------
    int32_t TAHDURUM = 0;  // 1 new, 2 a stored one opened
    int32_t TAHINC = 0;    // THINC of the stored collection on screen
    double TAHTUTAR = 0;
    int32_t TAHTIP = 0, TAHTIP2 = 1, BANNO = 0;
    std::string TAHSAAT, ESKISAAT;
    int32_t NOSEC = 0, SONNO = 0;
    int32_t TAHMOD = 0;  // what "EVET" does: 13 save, 9 cancel, 4 leave
    int32_t TGUN = 0, TAY = 0, TYIL = 0;

    // --- The form's own fields -----------------------------------------------------------------------
    int32_t HAZIR = 0, DONUS = 1, SECSATIR = -1;
    std::string AMKOD, AMAD, AMREF, AMYENES, AMTEL, AMBAKIYE;
    std::string TAHHARF, TAHNO;
    std::string BTAR, PLASKOD, YAZPORT, LOTTXT;
    int32_t DOSYAYA = 0, FISTIP = 1;
    std::array<std::string, kBankSlots + 1> BANKA;  // [1..50]
    int32_t BANKASAY = 0;
    std::string BANSECNO, BANSECAD;
    int32_t TEY2_NORMAL = 184, TEY2_ONCEKI = 184;  // Tey2's normal width and its width when the bank list opened

    // --- Customer list and balance -------------------------------------------------------------------
    int32_t ARALIK = 1, LISTARALIK = 0, TAMLISTE = 0;
    std::string MDETAYKOD;
    double SATTUT = 0, TAHTUT = 0, BAKIYE = 0;
    double YAZITUT = 0;
    std::string YAZI, YAZI2;

    // --- Controls -------------------------------------------------------------------------------------
    ui::Panel *PAN_MUSTERI = nullptr, *PAN_TAHLISTE = nullptr, *PAN_TAH = nullptr, *PAN_MDETAY1 = nullptr,
              *PAN_MDETAY2 = nullptr, *PAN_ONAY = nullptr, *PAN_VP = nullptr, *PAN_CIZGI = nullptr;
    // PAN_MUSTERI.
    ui::Button *BUT_ESKI = nullptr, *BUT_YENI = nullptr, *BUT_R = nullptr, *BUT_D = nullptr, *BUT_T = nullptr,
               *BUT_MGERI = nullptr, *BUT_MDETAY = nullptr;
    ui::Label *LMAD = nullptr, *LAKM = nullptr;
    ui::Edit* e1 = nullptr;
    ui::CheckBox* CBX2 = nullptr;
    ui::ListView* LV_MUSTERI = nullptr;
    // PAN_TAHLISTE.
    ui::Button *BUT_ESKITAH = nullptr, *BUT_YENITAH = nullptr, *BUT_LGERI = nullptr, *BUT_LDETAY = nullptr;
    ui::Label* LLAD = nullptr;
    ui::Edit* e33 = nullptr;
    ui::ListView* LV_TAHLISTE = nullptr;
    // The detail panels 1 and 2 (index 0 unused).
    struct MusteriDetay {
        ui::Edit *kod = nullptr, *ad = nullptr, *adr1 = nullptr, *adr2 = nullptr, *ilce = nullptr, *il = nullptr,
                 *vdn = nullptr, *tek = nullptr, *tel = nullptr;
    };
    std::array<MusteriDetay, 3> MDETAY{};
    // PAN_TAH.
    std::array<ui::Edit*, 9> Tey{};  // Tey1 .. Tey8 at 1..8
    ui::Edit *Teyt = nullptr, *TEyBak = nullptr;
    ui::ComboBox *CTIP = nullptr, *CVADE1 = nullptr, *CVADE2 = nullptr, *CVADE3 = nullptr;
    ui::RadioButton *RB_V = nullptr, *RB_P = nullptr;
    ui::Label *LKOD = nullptr, *LAD = nullptr, *LKAYNO = nullptr, *LTIP = nullptr, *LTUTAR = nullptr,
              *LBAK = nullptr, *LVADE = nullptr, *LVADGUN = nullptr, *LIZAHAT = nullptr, *LBANNO = nullptr,
              *LBANKA = nullptr, *LONAY = nullptr;
    ui::Button *TBUT_GERI = nullptr, *TBUT_DETAY = nullptr, *TBUT_KAYDET = nullptr, *TBUT_YAZ = nullptr,
               *TBUT_TEMIZLE = nullptr, *TBUT_IPTAL = nullptr, *TBUT_EVET = nullptr, *TBUT_HAYIR = nullptr;
    ui::ListView* LV_BANKA = nullptr;

    // --- Showing and the list panels (collections_form.cpp) ------------------------------------------
    void FormShow();
    void FORM_KAPAT();          // closing from the customer panel (Algorithm 2)
    void MUSTERI_DETAYClick();  // "?" of the customer panel
    void LISTE_DETAYClick();    // "?" of the collection list panel
    void MUSTERI_GERIClick();
    void YENIClick();
    void ESKIClick();
    void LISTE_GERIClick();
    void ESKI_TAHSILATClick();
    void YENI_TAHSILATClick();
    void MUSTERI_SEC();
    void TAHSILAT_SEC();
    void MUSTERI_AKTAR();
    void ARALIKClick(int aralik);
    void DONUS_YAP();       // the return after a collection (Algorithm 8)
    void MUSTERI_PANELI();  // back to the customer panel with the "R" range listed anew

    // --- The entry panel (collection_entry.cpp) ------------------------------------------------------
    void BANKA_DOLDUR();
    void TAH_DUZENLE();
    collections::EntryInputs Inputs();  // the entry panel's inputs, as the shared routines take them
    void BANKA_AC();
    void BANKA_KAPAT();
    void BANKA_SEC();
    void ONAY_AC();
    void ONAY_KAPAT();
    void TEMIZLEClick();
    void KAYDETClick();
    void IPTALClick();
    void TAH_GERIClick();
    void EVETClick();
    void HAYIRClick();
    void TAH_DETAYClick();
    void BAKClick();
    void GIRIS_TUSU(ui::Control& from, int& key, ui::ShiftState shift);

    // --- Storage (collection_record.cpp) -------------------------------------------------------------
    bool TAHSILAT_KAYDET();  // false: the files refused it (the message is out)
    void TAHSILAT_SIL();
    void TAHNO_BUL();
    void TAHSILAT_OKU();  // the stored collection TAHINC into the inputs

    // --- Customer choice and balance (customer_choice.cpp) -------------------------------------------
    void MUSTERI_LISTESI(const std::string& ara);
    void MDETAY_DOLDUR(const std::string& kod);
    void TAH_ALAN_AC();
    void TAH_ALAN_KAPAT();
    void BAKIYE_HESAPLA();
    void HAREKET_TOPLAM();
    void TAHSILAT_ARA(const std::string& ara);

    // --- Receipt (receipt.cpp) -----------------------------------------------------------------------
    void TAHFIS_YAZ();

private:
    friend void NewFvorka4(TFvorka4*& var, ui::Form* parent);
    void Build();
    void BuildLists();
    void BuildEntry();
    void BindLists();
    void BindEntry();
    std::unique_ptr<ui::Form> form_;
};

// Builds the record and the collections form (hidden until shown modally); the caller shows it modally
// and frees it.
void NewFvorka4(TFvorka4*& var, ui::Form* parent);
