#pragma once
// TFvorka4: the collections form and its record. The salesman chooses a customer (or a stored
// collection) and enters one collection at a time on PAN_TAH, through the collection entry TAH. Member
// functions live in one source file per topic:
//   collections_form.cpp  building, showing, the two list panels, take-over, starting an entry and return
//   customer_choice.cpp   customer list, details, balance, the collection list
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "handheld/collections/collection_entry.h"
#include "handheld/day/day_settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"

namespace ui {
class Form;
}

class TFvorka4 {
public:
    TFvorka4();
    ~TFvorka4();
    TFvorka4(const TFvorka4&) = delete;
    TFvorka4& operator=(const TFvorka4&) = delete;

    ui::Form* Form = nullptr;

    // The collection entry on PAN_TAH.
    collections::CollectionEntry TAH;
    int32_t NOSEC = 0, SONNO = 0;

    // --- The form's own fields -----------------------------------------------------------------------
    int32_t HAZIR = 0, DONUS = 1, SECSATIR = -1;
    LastCustomer AM;  // the chosen customer, taken whole from its row (and given whole to the sales form)
    std::string TAHHARF, TAHNO;
    DaySettings AYAR;   // the day's settings as the main form gave them when the form opened
    LastCustomer SON;   // the customer last used: taken over by "YENi", left by the entry
    const std::string& BTAR() const { return AYAR.TARIH; }
    const std::string& PLASKOD() const { return AYAR.PLASKOD; }
    const std::string& YAZPORT() const { return AYAR.YAZPORT; }
    int32_t DOSYAYA() const { return AYAR.DOSYAYA; }
    int32_t FISTIP() const { return AYAR.LayoutNumber(); }
    std::string LOTTXT;
    std::string ACILISLOT;  // the route text this opening took from the main form, which "YENi" stores

    // --- Customer list and balance -------------------------------------------------------------------
    int32_t ARALIK = 1, LISTARALIK = 0, TAMLISTE = 0;
    std::string MDETAYKOD;
    double SATTUT = 0, TAHTUT = 0, BAKIYE = 0;

    // --- Controls -------------------------------------------------------------------------------------
    ui::Panel *PAN_MUSTERI = nullptr, *PAN_TAHLISTE = nullptr, *PAN_TAH = nullptr, *PAN_MDETAY1 = nullptr,
              *PAN_MDETAY2 = nullptr;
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
    // --- Showing and the list panels (collections_form.cpp) ------------------------------------------
    void FormShow();
    void CloseFromCustomerPanel();          // closing from the customer panel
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
    void ReturnAfterCollection();       // the return after a collection
    void BackToCustomerPanel();  // back to the customer panel with the "R" range listed anew
    // The chosen customer as the entry takes it.
    collections::EntryCustomer Customer() const;
    void TAH_DETAYClick();  // "?" of the entry panel
    // The window closed (its close box, Alt+F4): the collection on screen asks as its "GERİ" does, and
    // the form closes once it is left; from the lists the form closes at once.
    void CloseBoxClick();
    bool closeAfterLeaving = false;  // the leave question on screen was asked by the close box

    // --- Numbering (customer_choice.cpp) ------------------------------------------------------------
    void TAHNO_BUL();

    // --- Customer choice and balance (customer_choice.cpp) -------------------------------------------
    void MUSTERI_LISTESI(const std::string& ara);
    void MDETAY_DOLDUR(const std::string& kod);
    void BAKIYE_HESAPLA();
    void TAHSILAT_ARA(const std::string& ara);

private:
    friend void NewFvorka4(TFvorka4*& var, ui::Form* parent, const DaySettings& ayar, const LastCustomer& son);
    void Build();
    void BuildLists();
    void BuildEntry();
    void BindLists();
    std::unique_ptr<ui::Form> form_;
};

// Builds the record and the collections form (hidden until shown modally); the caller shows it modally
// and frees it.
// `son`: the customer last used; the form leaves its own in SON for the main form to take back.
void NewFvorka4(TFvorka4*& var, ui::Form* parent, const DaySettings& ayar, const LastCustomer& son);
