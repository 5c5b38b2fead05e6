#pragma once
// The import window: one salesman's day back from the terminal into the business database. The window
// reads its controls into the import's choices, runs the copy back and the load (desktop/exchange/
// import_run.h) with itself as the run's view, shows the reviewed batch it owns on its pages, takes the
// marks, and hands the batch to the posting (desktop/exchange/posting.h), showing what comes back.
// One class, several files: the window, its settings files and small handlers (forms/import_window.cpp),
// the run's side (forms/import_run.cpp), the review panel and its pages (forms/import_pages.cpp).
#include <memory>
#include <string>
#include <vector>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/copy_tool.h"
#include "desktop/exchange/import_choices.h"
#include "desktop/exchange/import_review.h"
#include "desktop/exchange/import_run.h"
#include "desktop/exchange/review_batch.h"
#include "desktop/reports/review_list.h"
#include "platform/mysql/mysql.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/string_grid.h"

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

    // ---- review panel ----
    ui::Panel* PanKon = nullptr;
    ui::Edit* E3 = nullptr;  // the posting's line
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
    std::vector<ui::Edit*> EtahKinds;  // one total a collection kind, in the order of the kinds
    // The first five of them by their names.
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

    // ---- what the window owns: the firm as read at the opening, the reviewed batch its pages show (the
    //      grids read its tables), the backup folder, the selection of the last AKTAR, the printed list ----
    desktop::ImportFirm FIRMA;
    desktop::ReviewBatch batch;
    desktop::BackupFolder YEDEK;
    desktop::PostingSelection SECIM;
    desktop::ReviewList LISTE;

    // ---- the window's settings and switches ----
    int KAYNAK_SECIM = 2;
    std::string ILK_DOSYA = "dbvorka";
    std::string IKINCI_DOSYA = "dbhar";
    int DIREKT = 0;
    int VADE_SW = 0;
    int KONTROL_SW = 0;
    int MSW_SW = 0;
    int ALSAT = 1;
    int IADE_DEPO = 5;
    desktop::TransferPlaces PLACES;  // where the files lie
    // Rp2.txt lines 2 and 3, which this window keeps but does not show.
    int RP2_SATIR2 = 0, RP2_SATIR3 = 1;
    // The reference date of the date edits: the day the window was opened.
    std::string ACILIS_TARIHI;

    // ---- the review ----
    int SAYFA_SW = 0;  // 1: moving through Gfharin / Gtharin shows the lines of the current record
    int SATIR_SAYISI = 0;

    // Where the copy tools are looked for (as the export window does) and how they are run: waited for,
    // at most COPY_LIMIT ms, with the progress in E1.
    std::string COPY_TOOL_DIR;
    unsigned COPY_LIMIT = 300000;
    desktop::CopyRunner StartTool;

    // The controls read into the import's choices (the run's and the posting's).
    desktop::ImportChoices Choices() const;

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
    bool Param2_Oku();  // false when Rp2.txt could not be read
    void Param2_Yaz();
    void Iade2_Oku();
    void Iade2_Yaz();
    void BOLGESEL_AYARLAR();
    void PLASIYER_DEPO();
    void Me1Exit();
    void Me1TExit();
    void MdadExit();
    void Me1KeyDown(int& key);
    void Me1TKeyDown(int& key);
    void MdadKeyDown(int& key);

    // ---- the run (import_run.cpp) ----
    void BUT_ISLEMClick();

    // ---- review pages (import_pages.cpp) ----
    void OpenReview();  // opens the review after a load that listed something
    void PENSIL2();
    // Shows the header of the current document or request; seri: with its series and route.
    void ShowDocumentHeader(bool seri);
    void BUT_HAZ1Click();
    void BUT_HAZ2Click();
    void BUT_HAZ3Click();
    void BUT_HAZ4Click();
    void KonCIKClick();
    void KONAKTARClick();
    void AKTAR_MUSTERIClick();
    void KONYAZClick();
    void FHAR_GOSTER();
    void Talep_GOSTER();
    // The confirmation, and the selection of the checked kinds' marked records into SECIM.
    void AKTAR_HAZIRLIK();
    // The posting of SECIM, its reports and closing message shown; false when it failed (the message shown,
    // the review left open).
    bool NORMAL_AKTAR();

    // What the window reads of the main window and the data module.
    using MainWindowState = desktop::MainWindowState;
    MainWindowState MainState() const;
    mysql::Connection& Mcn1() const;
    void ConnectFirm();

private:
    class Screen;
    void BuildTitleBar();
    void BuildChoices();
    void BuildSwitches();
    void BuildReview();
    void BuildSalesPage();
    void BuildCollectionsPage();
    void BuildRequestsPage();
    void BuildCustomersPage();
    // The load's counts and totals on the pages and the page buttons of the kinds it found.
    void ShowBatch();
    desktop::PostingKinds Kinds() const;

    ui::Form* owner_ = nullptr;
    bool settings_read_ = false;
    bool running_ = false;
};
