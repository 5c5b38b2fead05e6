#pragma once
// The export window: one salesman's data from the business database to the terminal. The window reads
// its controls into the export's choices, runs the export (desktop/exchange/export_run.h) with itself as
// the run's view, and shows what the run wrote and copied. Its controls and their small handlers are in
// forms/export_window.cpp, the run's side in forms/export_run_screen.cpp.
#include <memory>
#include <string>
#include <vector>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/copy_tool.h"
#include "desktop/exchange/export_run.h"
#include "platform/mysql/mysql.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/string_grid.h"

class TFvund2 : public ui::Form {
public:
    explicit TFvund2(ui::Form* owner = nullptr);
    ~TFvund2() override;

    // Title bar
    ui::Panel* PANUST = nullptr;
    ui::Button* PCIKIS = nullptr;
    ui::Label* LPJAD = nullptr;
    ui::Label* LBASLIK = nullptr;
    ui::Label* LFIR = nullptr;
    ui::Button* BUT_ISLEM = nullptr;
    ui::GroupBox* GKON = nullptr;
    ui::RadioButton* RKON2 = nullptr;
    ui::RadioButton* RKON1 = nullptr;
    ui::GroupBox* GALSAT = nullptr;
    ui::RadioButton* RALSAT1 = nullptr;
    ui::RadioButton* RALSAT2 = nullptr;
    ui::RadioButton* RALSAT3 = nullptr;

    // Main panel
    ui::Panel* PANANA = nullptr;
    ui::ComboBox* CPLAS = nullptr;
    ui::ComboBox* Cdep = nullptr;
    ui::Edit* EGUR = nullptr;
    ui::ComboBox* CTIP = nullptr;
    ui::Edit* ERUT = nullptr;
    ui::Edit* EUGUN = nullptr;
    ui::ComboBox* Cyuk = nullptr;
    ui::GroupBox* GBILSW = nullptr;
    ui::RadioButton* RBILSW1 = nullptr;
    ui::RadioButton* RBILSW2 = nullptr;
    ui::Edit* Me1 = nullptr;
    ui::Label* Loss = nullptr;
    ui::ComboBox* CaDep = nullptr;
    ui::ComboBox* CaEksi = nullptr;
    ui::GroupBox* GDIRE = nullptr;
    ui::RadioButton* RDIRE = nullptr;
    ui::RadioButton* RDIRH = nullptr;
    ui::Edit* Clot = nullptr;
    ui::Label* Lbir = nullptr;
    ui::Label* LxPlgen = nullptr;
    ui::Label* LEVEL = nullptr;
    ui::Label* Lxrut = nullptr;
    ui::Label* LSONUC = nullptr;  // the end of the last run: the files written and copied
    ui::Button* BUT_ARADOSYA_SIL = nullptr;
    ui::Button* BUT_DBHAR = nullptr;
    ui::Edit* E1 = nullptr;
    ui::Edit* E2 = nullptr;

    // Pop-up panels
    ui::Panel* Prut = nullptr;
    ui::RadioButton* RPLAS2 = nullptr;
    ui::RadioButton* RPLAS1 = nullptr;
    ui::StringGrid* Srut = nullptr;
    ui::Panel* PanGur = nullptr;
    ui::RadioButton* RGURE = nullptr;
    ui::RadioButton* RGURH = nullptr;
    ui::StringGrid* Sgur = nullptr;
    ui::Panel* PANGUN = nullptr;
    ui::CheckBox* BX1 = nullptr;
    ui::CheckBox* BX2 = nullptr;
    ui::CheckBox* BX3 = nullptr;
    ui::CheckBox* BX4 = nullptr;
    ui::CheckBox* BX5 = nullptr;
    ui::CheckBox* BX6 = nullptr;
    ui::CheckBox* BX7 = nullptr;
    ui::CheckBox* BX9 = nullptr;

    // Window state: where the files lie, the active unit's conditions, the switches of the title bar.
    desktop::TransferPlaces PLACES;
    std::string BIRIM_SART, BIRIM_SART_HP, BIRIM_SART_FHAR;
    int PLASGEN = 0;
    int DIREKT = 0;
    int ALSAT = 1;
    int BILSW = 1;
    int KONTROL = 0;
    int RUT_SAYISI = 0;
    int GRUP_SAYISI = 0;
    int DEPO_ADEDI = 0;
    int PLAS_SAYISI = 0;

    // Where the copy tools are looked for: this folder when set, otherwise next to the running program,
    // otherwise on PATH. Runs a copy tool and waits for it (at most COPY_LIMIT ms), its progress in E1;
    // replaceable so that a test can watch what is started.
    std::string COPY_TOOL_DIR;
    unsigned COPY_LIMIT = 300000;
    desktop::CopyRunner StartTool;

    // Handlers and routines of the window
    void FormShow();
    void PCIKISClick();
    bool PARAM2_OKU();  // false when Rp2.txt could not be read
    void PARAM2_YAZ();
    void PENSIL();
    void PLASIYER_DEPO();
    void RPLAS2Click();
    void RPLAS1Click();
    void RGUREClick();
    void RGURHClick();
    void LxPlgenDblClick();
    void BUT_ARADOSYA_SILClick();
    void BOLGESEL_AYARLAR();
    void BUT_ISLEMClick();
    void BUT_DBHARClick();
    bool Running() const { return running_; }
    // The run in progress, or the last one (its counts and state); none before the first.
    const desktop::ExportRun* LastRun() const { return run_.get(); }

    // The salesman number N (position in CPLAS from 1; 0 when none) and its code as a number.
    int SalesmanNumber() const;
    int SalesmanCode() const;

    // What the window reads of the main window and its data module.
    using MainWindowState = desktop::MainWindowState;
    MainWindowState MainState() const;
    mysql::Connection& Mcn1() const;

private:
    class Screen;
    void BuildTitleBar();
    void BuildFields();
    void BuildPopups();
    void BindKeys();
    void KeyRing(ui::Control& c, ui::Control* prev, ui::Control* next, int& key);
    void Connect();
    // The controls read into the export's choices; the days and the groups as the run reads them shown
    // on their boxes.
    desktop::ExportChoices Choices();

    ui::Form* owner_ = nullptr;
    bool running_ = false;
    // The view the last run was given, which the run keeps: it lives as long as the run (made before it,
    // gone after it).
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<desktop::ExportRun> run_;
};
