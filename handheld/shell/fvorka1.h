#pragma once
// TFvorka1: the handheld program's main form and its record. It lives for the whole run. The day's
// settings live in its record AYAR: read from the settings files at the start, shown in the setting edits
// and taken from them when the salesman confirms them; the customer last used lives in SON. Its edits
// start empty.
//
// Member functions live in one source file per topic: main_form.cpp (building, soft input panel),
// menu.cpp, settings_files.cpp (har.txt, Yaz.txt, Plas.txt), start_of_day.cpp, service_panel.cpp,
// db_files.cpp, stock_import.cpp, send_file.cpp.
#include <memory>
#include <string>
#include <vector>

#include "common/terminal/terminal_files.h"
#include "handheld/day/day_settings.h"
#include "handheld/storage/customer_record.h"
#include "handheld/storage/day_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"

namespace ui {
class Form;
}

// Codes that guard the service panel and the new day for layout 62. They are settings (\Vorka\Kod.txt,
// never written by the program) with the built-in values as defaults.
struct TServisKodlari {
    std::string HARFLER = "KSV";  // the three first letters of the service access codes
    int GUN_EK = 0;               // the new day's check number is (day + month + GUN_EK) mod 100
    static constexpr int kGunEkMin = -99, kGunEkMax = 99;
};

class TFvorka1 {
public:
    TFvorka1();
    ~TFvorka1();
    TFvorka1(const TFvorka1&) = delete;
    TFvorka1& operator=(const TFvorka1&) = delete;

    // The form's window; every child form receives it as its parent.
    ui::Form* Form = nullptr;

    // --- Start panel ------------------------------------------------------------------------------------
    ui::Panel* PAN_BASLA = nullptr;
    ui::Label* LTARIH = nullptr;     // "TARİH"
    ui::Edit* etar = nullptr;        // working date
    ui::Label* LPLAS = nullptr;      // "PLASİYER"
    ui::ComboBox* CPLAS = nullptr;   // the PLASİYER combo: items "01".."20", or the lines of Plas.txt
    ui::Button* BUT_OK = nullptr;    // "O. K."
    ui::Button* BUT_CIKIS = nullptr; // "ÇIKIŞ"
    ui::Button* BUT_YENIGUN = nullptr;  // "Yenigun olus"
    ui::Button* BUT_SERVIS = nullptr;   // "SERVİS"
    ui::Label* LBILGI1 = nullptr;    // supplier's name and contact lines
    ui::Label* LBILGI2 = nullptr;
    ui::Label* LBILGI3 = nullptr;

    // New-day confirmation (on the start panel).
    ui::Panel* PAN_YENIGUN = nullptr;
    ui::Label* LYENIGUN1 = nullptr;  // "Hareket dosyası "
    ui::Label* LYENIGUN2 = nullptr;  // "Yenilensin mi  ...  ? "
    ui::Edit* Plgun = nullptr;       // check number of layout 62
    ui::Button* BUT_YG_HAYIR = nullptr;
    ui::Button* BUT_YG_EVET = nullptr;

    // Service confirmation (on the start panel).
    ui::Panel* PAN_SERVIS_ONAY = nullptr;
    ui::Label* LSERVIS_ONAY = nullptr;  // "SERViS iSLEMi ?"
    ui::Edit* Plgun1 = nullptr;         // access code of layout 62
    ui::Button* BUT_SO_HAYIR = nullptr;
    ui::Button* BUT_SO_EVET = nullptr;

    // --- Menu panel -------------------------------------------------------------------------------------
    ui::Panel* PAN_MENU = nullptr;
    ui::Button* BUT_SATIS = nullptr;     // "S   A   T   I   Ş"
    ui::Button* BUT_MCIKIS = nullptr;    // "ÇIKIŞ"
    ui::Button* BUT_TAHSILAT = nullptr;  // " T A H S İ L A T  "
    ui::Button* BUT_TALEP = nullptr;     // "TALEP"
    ui::Button* BUT_YENIMUS = nullptr;   // "YENİ MÜŞTERİ "
    ui::Button* BUT_BAKIYE = nullptr;    // "Bakiye Listesi"
    ui::Button* BUT_HESAP = nullptr;     // "Hesap Durum"
    ui::Button* BUT_SATLISTE = nullptr;  // "SATIŞ  LİSTESİ"
    ui::Button* BUT_TAHLISTE = nullptr;  // "Tahsilat Listesi"
    ui::Button* BUT_ENVANTER = nullptr;  // "Envanter Listesi"
    ui::Label* Pfat = nullptr;           // print-option labels
    ui::Label* Pfiy = nullptr;
    ui::Label* Pls = nullptr;
    ui::Label* LLOT = nullptr;           // "LOT"
    ui::Edit* PlotTXT = nullptr;         // route text
    ui::Label* LMBILGI = nullptr;        // information label at the foot of the menu

    // Exit confirmation (on the menu panel).
    ui::Panel* PAN_CIKIS = nullptr;
    ui::Label* LCIKIS = nullptr;  // "PROGRAMDAN  ÇIKIŞ  ?"
    ui::Button* BUT_CK_HAYIR = nullptr;
    ui::Button* BUT_CK_EVET = nullptr;

    // --- Service panel ----------------------------------------------------------------------------------
    ui::Panel* PAN_SERVIS = nullptr;
    ui::Label* LSERVIS = nullptr;   // "Servis Parametre"
    ui::Label* LVERSIYON = nullptr; // "V3.1_885_20160611"
    ui::Button* BUT_SCIKIS = nullptr;  // "ÇIKIŞ"
    ui::Button* BUT_KAYDET = nullptr;  // "Kaydet"
    ui::Button* BUT_PRC = nullptr;     // "Pr_C"
    ui::Button* BUT_PRDEV = nullptr;   // "Pr_dev"
    ui::Button* BUT_ATT = nullptr;     // "Att"
    // The settings' edits and labels, made from terminal::HarSettings() (by place in that table, nullptr
    // for a setting without one). A routine names one by the setting it edits, through the table:
    // SettingEdit(&Har::FISTIP) is the layout number's edit, named "Efrno".
    using Har = terminal::HarFile;
    std::vector<ui::Edit*> settingEdits_;
    std::vector<ui::Label*> settingLabels_;
    ui::Edit* SettingEdit(std::string Har::*value) const;
    ui::Label* SettingLabel(std::string Har::*value) const;
    ui::Label* LL = nullptr;      // shows "fsw" while the Ksbf edit is open
    ui::Label* LDEV = nullptr;
    ui::Edit* Edev = nullptr;     // target of "Pr_dev"; never shown
    ui::Memo* MORNEK = nullptr;   // sample memo of the device test
    ui::Memo* MFATTIP = nullptr;  // layout list

    // --- Customer panels: their controls come with the balance list, account status and new-customer
    // routines.
    ui::Panel* PAN_BAKIYE = nullptr;
    ui::Panel* PAN_HESAP = nullptr;
    ui::Panel* PAN_MUSTERI = nullptr;

    // Balance list and account status (customer_lists.cpp).
    ui::Label* LBAD = nullptr;       // "Ad"
    ui::Edit* ead7 = nullptr;        // name text of the balance list
    ui::Button* BUT_BARA = nullptr;  // "ARA", "R", "D", "T", "GERİ"
    ui::Button* BUT_BR = nullptr;
    ui::Button* BUT_BD = nullptr;
    ui::Button* BUT_BT = nullptr;
    ui::Button* BUT_BGERI = nullptr;
    ui::ListView* LV_BAKIYE = nullptr;  // KOD, AD, Bakiye
    ui::Label* LHAD = nullptr;
    ui::Edit* eadhes = nullptr;      // name text of the account status
    ui::Button* BUT_HARA = nullptr;
    ui::Button* BUT_HR = nullptr;
    ui::Button* BUT_HD = nullptr;
    ui::Button* BUT_HT = nullptr;
    ui::Button* BUT_HGERI = nullptr;
    ui::ListView* LV_HESAP = nullptr;   // KOD, AD, Bakiye, Devir, Satis, Tah
    ui::Label* LTD1 = nullptr;       // "Bakiye", "Eski", "Fat", "Tah"
    ui::Label* LTD2 = nullptr;
    ui::Label* LTD3 = nullptr;
    ui::Label* LTD4 = nullptr;
    ui::Edit* TD1 = nullptr;         // read-only figures of the chosen row
    ui::Edit* TD2 = nullptr;
    ui::Edit* TD3 = nullptr;
    ui::Edit* TD4 = nullptr;
    int FILTRE = 1;        // 1 "R" MSERVIS<500, 2 "D" MSERVIS>=500, 3 "T" MSERVIS<1000
    int LISTE_FILTRE = 0;  // filter of the list shown, 0 none
    int HESAP_SATIR = 0;   // row last chosen in the account status list, -1 none
    void BuildCustomerPanels();
    void OpenBalancePanel();
    void OpenAccountPanel();
    void BAKIYE_LISTE(const std::string& ad);
    void HESAP_DURUM_LISTE(const std::string& ad);
    void HESAP_DETAY();
    // What a message says when a file was not written for lack of room: "DiSK DOLU", and the files when
    // the message does not name them already ("DiSK DOLU  >>  <files>").
    static std::string DiskFullText(const std::string& files = "");

    // New customer (new_customer.cpp).
    ui::Label* LEY[10] = {};         // "KOD", "AD", "Adres", none, "İLÇE", "İL", "VerDa", "VerNo", "Tckm", "TEL"
    ui::Edit* ey1 = nullptr;         // M1KEY
    ui::Edit* ey2 = nullptr;         // MHES1
    ui::Edit* ey3 = nullptr;         // MADR1
    ui::Edit* ey4 = nullptr;         // MADR2
    ui::Edit* ey5 = nullptr;         // MILCE
    ui::Edit* ey6 = nullptr;         // MIL
    ui::Edit* ey7 = nullptr;         // MVDA
    ui::Edit* ey8 = nullptr;         // MVNO
    ui::Edit* ey9 = nullptr;         // MTCKM
    ui::Edit* ey10 = nullptr;        // MTEL1
    ui::Button* BUT_MGERI = nullptr;     // "GERİ"
    ui::Button* BUT_MKAYDET = nullptr;   // "Kaydet"
    ui::Button* BUT_MTEMIZLE = nullptr;  // "Temizle"
    ui::Button* BUT_MIPTAL = nullptr;    // "İPTAL"
    int MUSTERI_DURUM = 0;    // 0 code not looked up, 1 new code, 3 found and shown
    int MUSTERI_BULUNDU = 0;  // found flag of the last lookup
    int MUSTERI_KAYIT = 0;    // 1 after a save that reached both files
    void BuildNewCustomerPanel();
    void OpenNewCustomerPanel();
    void MUSTERI_TEMIZLE();
    void MUSTERI_BUL();
    void MUSTERI_KAYDET();
    handheld_storage::NewCustomerRecord NewCustomerOfEdits() const;
    void LeaveNewCustomerPanel();

    // --- State ------------------------------------------------------------------------------------------
    int ONAY_MOD = 0;    // confirmation opened by the start panel: 1 new day, 2 service
    int DB_SONUC = 0;    // start-of-day check: 0 before, 5 go on, 99 no master-data file
    int LISTE_HAZIR = 0; // 0 while a customer list is being built
    int FSW_MOD = 0;     // 1: the Ksbf edit may be entered
    int PLAS_SIRA = 0;   // position of the chosen salesman in the combo
    int AYAR_HAZIR = 0;  // 1 once the settings are loaded; 0 keeps a combo change from writing har.txt
    // har.txt is there but could not be read at the start: the edits show defaults, which must neither
    // start the day nor be written over it (only the service panel's save, the person's own, writes it).
    bool harUnread_ = false;
    // har.txt as it was read at the start or last written (the defaults before either): the file is read
    // once.
    terminal::HarFile harOnDisk_ = terminal::DefaultHar();
    std::string BASTAR;  // today's date dd.mm.yyyy, made by the start-up
    TServisKodlari KOD;

    // --- Routines ---------------------------------------------------------------------------------------
    // Start-up (the form's show event).
    void FormShow();
    void HAR_YAZ();
    // Menu.
    void MENU_HAZIRLIK();
    void MENU_GIZLE();
    void MENU_GOSTER();
    void LOT_GIZLE();
    void LOT_GOSTER();
    void SIP_AC();
    void SIP_KAPAT();
    // Start of day and service panel.
    void GUN_BASLAT();
    void SORU_AC();
    void SORU_KAPAT();
    void SERVIS_GIRIS();
    void SERVIS_KAYDET();
    void SERVIS_CIKIS();
    void FATTIP_LISTE_AC();
    void FATTIP_LISTE_KAPAT();
    void FSW_DEGISTIR();
    void TEST_YAZ();
    void DEV_YAZ();
    void PFAT_DEGISTIR();
    void PFIY_DEGISTIR();
    void PLTXT_DEGISTIR();
    // Database files (the steps themselves in handheld/storage/day_files.h).
    void DB_KONTROL();
    void YENI_GUN();
    // The backup as the edits name it; false when a file that exists could not be copied and verified.
    bool YEDEK_AL();
    void ATT_GOSTER();
    void ConfirmExit();  // "EVET" of the exit confirmation
    void AskExit();   // the menu's "ÇIKIŞ": the exit confirmation
    // The window closed (Alt+F4, the title bar's close): once the day is open, the exit confirmation
    // from the menu, so that the program ends through "EVET" and its backup; before, at once.
    void CloseBoxClick();
    // Vehicle stock.
    void DEPO_AKTAR();
    // Send file \Vorka\db<N>.txt from the transaction file (handheld/storage/send_file.h), its messages shown.
    void GONDER_HAZIRLIK();

    // The day's settings (handheld/day/day_settings.h). SettingsForForm, when a form opens, adds the route
    // text typed on the menu and the port the documents print to, and returns them.
    DaySettings AYAR;
    const DaySettings& SettingsForForm();
    // The customer last used, kept between the forms; the start-up clears it.
    LastCustomer SON;
    LastCustomer LastCustomerKept() const;
    void KeepLastCustomer(const LastCustomer& son);

    // Layout number of Efrno, trimmed, "1" when empty, as a number (0 when not a number).
    int LayoutNumber() const;
    // N: the first two characters of the trimmed combo text as a whole number (-1 when not a number).
    int SalesmanNumber() const;

private:
    friend void NewFvorka1(TFvorka1*& var, ui::Form* parent);
    void Build();
    void BuildStartPanel();
    void BuildMenuPanel();
    void BuildServicePanel();
    void BindEvents();
    void BindMenuEvents();
    // The layout number's edit (Efrno) trimmed, "1" when empty.
    void TrimLayoutEdit();
    void Tell(const std::string& text);
    // har.txt helpers.
    void TakeLaterSettings();
    bool WriteSettingsFile(const std::string& path, const std::vector<std::string>& lines);
    // Puts the settings into their edits (everything but the salesman and the date); with laterLinesOnly
    // those of har.txt's lines after the second alone.
    void ShowSettings(const terminal::HarFile& g, bool laterLinesOnly = false);
    // Every setting's edit cleaned (terminal::Cleaned) and taken into the day state; with laterLinesOnly
    // those of har.txt's lines after the second alone.
    void TakeSettings(bool laterLinesOnly);
    // The service panel's controls that the layout list hides and shows again.
    std::vector<ui::Control*> ServicePanelRows() const;
    static std::string HarUnreadText();
    void SelectSalesmanItem(int index);
    void MarkMenuButton(ui::Button* pressed);
    // Builds the sales-document form, shows it modally (sale or request as AYAR.TALEPSW says) and frees it.
    void OpenSalesForm();
    void ReadSettingsAtStart();
    // O. K.: refuses a date or salesman code that is not in its form, with a message.
    bool StartEntryValid();
    void ReadServiceCodes();
    bool IsServiceCode(const std::string& code) const;
    int NewDayCheckNumber() const;
    // The day files of the salesman and the backup the edits name.
    handheld_storage::DayFiles TheDayFiles() const;
    // Shows what a step of the day files said; false (and DB_SONUC 99) when the day cannot start.
    bool ShowDayStep(const handheld_storage::DayStep& step);
    // The renewal of a new day whose backup is taken, and "yenilendi" with what the disk reported on the
    // way; false when it stopped halfway (said so; the mark stays for the next start).
    bool RenewForNewDay(const handheld_storage::DayFiles& gun);

    std::unique_ptr<ui::Form> form_;
};

// The main form's record, for the whole run.
extern TFvorka1* Fvorka1;

// Builds the record and the form with every panel and control (the form is not shown yet).
void NewFvorka1(TFvorka1*& var, ui::Form* parent);
