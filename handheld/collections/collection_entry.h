#pragma once
// The collection entry: one collection at a time typed, saved, cancelled or printed on an entry panel.
// The collections form (PAN_TAH) and the sales screen (PAN_TAHSILAT) each hold one and start it for their
// customer; the panel's controls, the reading of its inputs, the bank list, the confirmation and the
// storage are this flow's own. EntrySetup names where the two forms differ.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "handheld/storage/collection_record.h"
#include "handheld/print/receipt.h"
#include "handheld/day/day_settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"

namespace ui {
class Form;
}

namespace collections {

// The customer a collection is entered for, fixed when the entry starts.
struct EntryCustomer {
    std::string code;   // AMKOD
    std::string ref;    // AMREF
    std::string name;   // AMAD
    std::string route;  // LOTTXT: stored after the name as " = " route
    std::string isNew;  // AMYENES
};

struct EntrySetup {
    // The names the confirmation panel, its question and the red line carry on the form.
    std::string confirmation, question, line;
    // "GERİ" and "Kaydet" stand one pixel lower on the collections form than on the sales screen.
    int backTop = 3, saveTop = 90;
    bool steps = false;           // the sales screen's "<<" and ">>"
    bool keys = false;            // Enter, Up, Down, Tab, Shift, F5 and F9 between the inputs (collections form)
    bool updatesNewFlag = false;  // an update writes THYENES too (sales screen); else it stays as stored
    ui::Panel* details = nullptr;             // the customer details over the entry fields
    std::function<void()> showDetails;        // "?"; none: no action
    std::function<void()> beforeLeaveQuestion;  // "GERİ" first brings the form's figures up to date
    std::function<void()> left;               // after "EVET" has hidden the panel
    std::function<double()> balance;          // what a tap on the balance puts into the amount
    std::function<void(ReceiptInput&)> channel;  // port, print-file switch and layout of the receipt
    std::function<void()> pause;              // after each receipt line on the printer
    const DaySettings* ayar = nullptr;        // the day's files the collections go to; the form's, for its life
};

class CollectionEntry {
public:
    static constexpr int kBankSlots = 50;

    // Makes the panel's controls in `panel` and binds their handlers.
    void Build(ui::Form& form, ui::Panel& panel, EntrySetup setup);

    // --- The collection on screen ---------------------------------------------------------------------
    int32_t TAHDURUM = 0;  // 1 a new collection, 2 a stored one opened
    int32_t TAHINC = 0;    // THINC of the stored collection on screen, or of the one saved last
    double TAHTUTAR = 0;
    int32_t TAHTIP = 0, TAHTIP2 = 1, BANNO = 0;
    int32_t TAHMOD = 0;  // what "EVET" does: 13 save, 9 cancel, 4 leave
    int32_t TGUN = 0, TAY = 0, TYIL = 0;
    std::string TAHSAAT, ESKISAAT;  // the time of the last save; THACIK2 of the stored collection on screen
    EntryCustomer who;
    std::string BTAR;  // the working date, dd.mm.yyyy

    // --- Bank list --------------------------------------------------------------------------------------
    std::array<std::string, kBankSlots + 1> BANKA;  // [1..50]
    int32_t BANKASAY = 0;  // 0 until FillBankList: a panel without bank names
    int32_t BANKSATIR = -1;
    std::string BANSECNO, BANSECAD;
    int32_t TEY2_NORMAL = 184, TEY2_ONCEKI = 184;  // Tey2's normal width and its width when the list opened

    // --- The receipt's amount and words -----------------------------------------------------------------
    double YAZITUT = 0;
    std::string YAZI, YAZI2;

    // --- Controls ---------------------------------------------------------------------------------------
    ui::Panel* PAN = nullptr;  // the panel the form gave
    std::array<ui::Edit*, 9> Tey{};  // Tey1 .. Tey8 at 1..8
    ui::Edit *Teyt = nullptr, *TEyBak = nullptr;
    ui::ComboBox *CTIP = nullptr, *CVADE1 = nullptr, *CVADE2 = nullptr, *CVADE3 = nullptr;
    ui::RadioButton *RB_V = nullptr, *RB_P = nullptr;
    ui::Panel *PAN_VP = nullptr, *PAN_CIZGI = nullptr, *PAN_ONAY = nullptr;
    ui::Label *LKOD = nullptr, *LAD = nullptr, *LKAYNO = nullptr, *LTIP = nullptr, *LTUTAR = nullptr,
              *LBAK = nullptr, *LVADE = nullptr, *LVADGUN = nullptr, *LIZAHAT = nullptr, *LBANNO = nullptr,
              *LBANKA = nullptr, *LONAY = nullptr;
    ui::Button *TBUT_GERI = nullptr, *TBUT_DETAY = nullptr, *TBUT_KAYDET = nullptr, *TBUT_YAZ = nullptr,
               *TBUT_TEMIZLE = nullptr, *TBUT_IPTAL = nullptr, *TBUT_EVET = nullptr, *TBUT_HAYIR = nullptr,
               *TBUT_ONCEKI = nullptr, *TBUT_SONRAKI = nullptr;
    ui::ListView* LV_BANKA = nullptr;

    // --- Starting an entry (the form shows the panel first) --------------------------------------------
    // A new collection for the customer, numbered `number`: the inputs cleared, "V" checked unless the
    // kind ("V" or "P", TAHTIP2) is kept as it was.
    void YENI_TAHSILAT(const EntryCustomer& customer, const std::string& date, int32_t number,
                       bool keepKind = false);
    // The first stored collection the query gives (the fifteen columns of ReadCollection) into the inputs,
    // with its own number; false, and nothing changed, when the query gives none.
    bool LoadCollection(const std::string& sql);
    void FocusAmount();  // Tey4 focused with its text selected

    // --- The panel's routines ---------------------------------------------------------------------------
    void FillBankList();
    void TAH_DUZENLE();
    void OpenBankList();
    void BANKA_KAPAT();
    void BANKA_SEC();
    void ONAY_AC();
    void ONAY_KAPAT();
    void TAH_ALAN_AC();
    void TAH_ALAN_KAPAT();
    void TEMIZLEClick();
    void KAYDETClick();
    void IPTALClick();
    void TAH_GERIClick();
    void EVETClick();
    void HAYIRClick();
    void BAKClick();
    void EntryKeyDown(ui::Control& from, int& key, ui::ShiftState shift);
    void PrintCollectionReceipt();

    // --- Storage ----------------------------------------------------------------------------------------
    // Saves what is on screen: an insert (TAHINC the new key), an update, or for an amount of 0 nothing,
    // a stored one then deleted. False when the files refused it or no customer is set (the message is out).
    bool TAHSILAT_KAYDET();
    void TAHSILAT_SIL();

private:
    void BuildControls(ui::Form& form, ui::Panel& p);
    void Bind();
    // The three questions of the confirmation, each in its colours; TAHMOD becomes what "EVET" then does.
    enum class Question { Save, Cancel, Leave };
    void Ask(Question q);
    // "TUTAR GIRILMEDI", or StoreProblem; empty when the collection can be stored.
    std::string AmountProblem() const;
    // "TUTAR COK BUYUK" for an amount that cannot be kept, or the message of a new collection without a
    // number; empty otherwise.
    std::string StoreProblem() const;
    std::vector<ui::Control*> Headings() const;  // what the confirmation covers
    std::vector<ui::Control*> Fields() const;    // what the customer details cover
    EntrySetup setup_;
};

}  // namespace collections
