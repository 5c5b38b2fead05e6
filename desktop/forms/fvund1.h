#pragma once
// TFvund1: the desktop program's main window, the menu of the station. It lives for the whole run and
// holds the program-wide state the export and import windows read through the global Fvund1, together
// with five of its controls (LFIR, ECB2, EYER2, Ebr2, Ebr3).
//
// One class, one source file per topic: main_window.cpp (building, start, menu, access code, clock,
// leaving), firm_panel.cpp (Rfirma.txt, Aktif.txt, the firm list), device_panel.cpp (OSX.txt),
// unit_panel.cpp (birim<NNN>.txt), printer_test.cpp.
//
// The accepted access codes are the setting Ryetki.txt of the start folder (desktop/settings/access_codes.h),
// read at creation into YETKI_KODLARI; without it they are QTZ, QT918 and QTW.
#include <string>
#include <vector>

#include "platform/memdata/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"

class TFvund1 : public ui::Form {
public:
    TFvund1();
    ~TFvund1() override;

    // ---- program-wide state ----
    int AKTIF_FIRMA_NO = 0;
    std::string AKTIF_FIRMA_ADI;
    std::string AKTIF_DB;
    std::string AKTIF_SERVER;
    std::string AKTIF_USER;
    std::string AKTIF_PASSWORD;
    std::string BAS_DIZIN;  // the start folder as the program writes it ("C:"; see files::StartDirText)
    int CIHAZ_OS = 0;       // 1 Windows CE, 2 Android, 0 until OSX.txt is read
    int AKTIF_BIRIM = 0;
    int YAZICI_SOL = 0;
    std::string TARIH_AYRACI;
    std::string BINLIK_AYRACI;
    int YIL = 0;  // today's year, for the default firm table
    std::vector<std::string> YETKI_KODLARI;

    // ---- menu panel ----
    ui::Panel* KUT1 = nullptr;
    ui::Button* BUT_SQL = nullptr;
    ui::Button* BUT_DISARIYA = nullptr;
    ui::Button* BUT_ICERIYE = nullptr;
    ui::Button* BUT_FIRMA = nullptr;
    ui::Button* BUT_PAR = nullptr;
    ui::Label* L2 = nullptr;
    ui::Label* L3 = nullptr;
    ui::Label* Lbir = nullptr;
    ui::RadioButton* OSCEK1 = nullptr;
    ui::RadioButton* OSCEK2 = nullptr;
    ui::Button* BUT_OS = nullptr;
    ui::Label* LLos = nullptr;
    ui::Edit* ESOL = nullptr;
    ui::Label* LSOL = nullptr;

    // ---- title bar ----
    ui::Panel* PANYENI = nullptr;
    ui::Button* PCIKIS = nullptr;
    ui::Label* LPJAD = nullptr;
    ui::Label* LFIR = nullptr;

    ui::Label* LIP = nullptr;

    // ---- access-code panel ----
    ui::Panel* Pyet = nullptr;
    ui::Edit* Eyet = nullptr;

    // ---- printer test panel, and the holders of the device settings ----
    ui::Panel* pan8 = nullptr;
    ui::Panel* PANPRN = nullptr;
    ui::Button* BUT_PRINT = nullptr;
    ui::Edit* ECOM = nullptr;
    ui::Edit* EOS = nullptr;
    ui::Edit* EPAR1 = nullptr;
    ui::Edit* EPAR2 = nullptr;
    ui::Edit* EPAR3 = nullptr;
    ui::Edit* EPAR4 = nullptr;

    ui::Edit* EDUR = nullptr;

    // ---- firm panel ----
    ui::Panel* Panfir = nullptr;
    ui::DBGrid* DgF = nullptr;
    ui::Button* BUTFIR_SEC = nullptr;
    ui::Button* BUTFIR_CIK = nullptr;
    ui::Button* BUTFIR_DUZENLE = nullptr;
    memdata::Table Tfir{"Tfir"};

    // ---- device panel ----
    ui::Panel* PanPAR = nullptr;
    ui::ComboBox* ECB1 = nullptr;
    ui::Edit* EYER1 = nullptr;
    ui::ComboBox* ECB2 = nullptr;
    ui::Edit* EYER2 = nullptr;

    // ---- unit panel ----
    ui::Panel* PanBIRIM = nullptr;
    ui::Edit* Ebr1 = nullptr;
    ui::Edit* Ebr2 = nullptr;
    ui::Edit* Ebr3 = nullptr;
    ui::Edit* Ebr4 = nullptr;
    ui::Edit* Ebr5 = nullptr;
    ui::Edit* Ebr6 = nullptr;
    ui::Edit* Ebr7 = nullptr;

    ui::Panel* PanBos = nullptr;
    ui::Timer* Timer1 = nullptr;

    // ---- start ----
    void FormCreate();
    void FormShow();
    void BOLGESEL_AYARLAR();
    // The first IPv4 address of the host as "%d.%d.%d.%d"; empty when none is found.
    std::string DetectHostIP();

    // ---- menu ----
    void BUT_DISARIYAClick();
    void BUT_ICERIYEClick();
    void BUT_SQLClick();
    void BUT_FIRMAClick();
    void BUT_PARClick();
    void EyetKeyDown(int& key);
    void Timer1Timer();
    void PCIKISClick();
    // The window's close box (Alt+F4): leaves as "Ç I K I Ş" does, the panels it closes first, then its
    // question; the program ends only on its "Evet", with the device settings saved.
    void CloseBoxClick();
    void EDURKeyDown(int& key);

    // ---- firm table and active firm ----
    void FIRMA_TABLO_KONTROL();
    void FIRMA_OLUS() {}
    void FIRMA_TABLO_OKU();
    void AKTIF_OKU();
    void AKTIF_YAZ();
    void LFIRDblClick();
    void BUTFIR_SECClick();
    void BUTFIR_CIKClick();
    void BUTFIR_DUZENLEClick();
    void PENKAPAT();

    // ---- device settings ----
    void OSX_OKU();
    void OSX_YAZ();
    void PanPAR_YAZ();
    void BUT_OSClick();
    void OSCEK1Click();
    void OSCEK2Click();

    // ---- unit ----
    void BIRIM_OKU();
    void BIRIM_YAZ();
    void BIRIM_TRIM();
    void LbirDblClick();
    void EbrKeyDown(ui::Edit& edit, int& key);
    std::string ActiveUnitFile() const;

    // ---- printer test ----
    void pan8DblClick();
    void BUT_PRINTClick();

    // The title of the station's windows.
    static std::string ProgramTitle();

private:
    void BuildMenu();
    void BuildPanels();
    void BuildFirmPanel();
    void BuildDevicePanel();
    void BuildUnitPanel();
    void ShowUnit();
    std::vector<ui::Edit*> UnitEdits() const;
    // OSX.txt could not be read: the device fields hold no settings of it, and writing them back from the
    // menu would put blanks in its place. Only the person's own save on the device panel writes it then.
    bool deviceFileUnread_ = false;
};

// The main window while the program runs (set by its constructor, cleared by its destructor).
extern TFvund1* Fvund1;
