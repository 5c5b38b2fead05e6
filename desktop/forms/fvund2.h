#pragma once
// The export window: one salesman's data from the business database to the terminal.
// One class, several files: the window and salesman list (export_window.cpp), the run and the products
// (exchange/export_builder.cpp), the customers (exchange/customer_export.cpp), the database files by level
// (exchange/db_files.cpp) and the copy to the device (exchange/device_copy.cpp).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/copy_tool.h"
#include "platform/mysql/mysql.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/string_grid.h"

class TSqliteDatabase;
class TSqliteStatement;
namespace files { class TextFile; }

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

    // Window state
    std::string SURUCU;
    std::string UZANTI;
    std::string ANDROID_SURUCU;
    std::string ANDROID_YER;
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

    // Run state
    int SEVIYE = 0;
    int DOSYA_SAYISI = 0;
    std::string HEDEF_DOSYA;
    int DEPO_NO = 0;
    int YUK_NO = 1;
    unsigned BEKLEME = 0;
    int MUS_ADT = 0, STK_ADT = 0, FIY_ADT = 0;
    // What the run is reading from the server, for the message when the server does not answer.
    std::string ADIM;
    void Adim(const char* whatUtf8);
    std::string GRUP_SART, DEPO_SART;
    std::string GUN_SART, RUT_SART, RUT_SART_HP, PLAS_SART, PLAS_SART_HP, TIP_SART, LIMIT_SART;
    int GUN_SECIM[8] = {};
    int GUN_ADEDI = 0;

    // Queries on the data module's connection.
    mysql::Query Qm1, Qfiyat, Q21, Q22, Qbak, Q3dev;

    // Where the copy tools are looked for: this folder when set, otherwise next to the running program,
    // otherwise on PATH.
    std::string COPY_TOOL_DIR;
    // Runs a copy tool and waits for it (at most COPY_LIMIT ms), its progress in E1; replaceable so that
    // a test can watch what is started.
    unsigned COPY_LIMIT = 300000;
    desktop::CopyRunner StartTool;

    // Handlers and routines of the window
    void FormShow();
    void PCIKISClick();
    void PARAM2_OKU();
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
    // Name folding for the terminal (1254 in, plain Latin letters out).
    static std::string Turkce(std::string_view s);

    // The run
    void BUT_ISLEMClick();
    void HAZIRLIK();
    // The sale (or purchase) prices of the products: the three prices of each one's latest date.
    struct Fiyat {
        double f1 = 0, f2 = 0, f3 = 0;
    };
    std::unordered_map<long long, Fiyat> FIYATOKU(const std::vector<long long>& products);
    void URUNGRUP_TARA();
    void Gecikme();
    bool Running() const { return running_; }
    // The products of the file being built; Depo.Txt is opened at the first product of a "Depo" run.
    void URUN_AKTAR(TSqliteDatabase& db, files::TextFile& depo, bool& depoOpen);

    // Customers
    void MUSTERI_SART();
    void RUT_TARA();
    void MUSTERI_AKTAR(TSqliteDatabase& db);
    void ISKONTO_AKTAR(TSqliteDatabase& db);

    // Database files by level
    void TABLO_OLUSTUR();
    void TABLO_OLUSTUR1();
    void TABLO_OLUS11();
    // The file just built (HEDEF_DOSYA, written without syncs) on the disk, before a copy takes it or the
    // operator is told; raises EInOutError when the disk refuses.
    void BuiltFileToDisk();
    void TABLO_OLUSTUR2();
    void BUT_DBHARClick();
    std::string SeviyeDosyasi(int seviye) const;

    // Copy to the device; false, with the failure shown, when a copy did not succeed.
    bool DISARIYA_KOPYE();
    bool KOPYALA(const std::string& program, const std::vector<std::string>& args);
    std::string CopyToolProgram(const std::string& name) const;

    // The salesman number N (position in CPLAS from 1; 0 when none) and its two-digit code.
    int PlasNo() const;
    std::string PlasKodu() const;

    // What the window reads of the main window and its data module (one place, export_window.cpp).
    using MainWindowState = desktop::MainWindowState;
    MainWindowState Ana() const;
    mysql::Connection& Mcn1() const;
    mysql::Query& Qdepo() const;

private:
    void BuildControls();
    void KeyRing(ui::Control& c, ui::Control* prev, ui::Control* next, int& key);
    void Connect();
    // Android direct mode: the device's files kept under archive names before they are rebuilt.
    struct ArchivedFile {
        std::string live, archive;
    };
    std::vector<ArchivedFile> ArchiveDeviceFiles();
    std::string ArchiveName(const std::string& base) const;
    void RestoreArchived(const std::vector<ArchivedFile>& moved);
    // A statement into the file being built, as text or prepared with its values bound; false when the
    // database refused the row.
    static bool Insert(TSqliteDatabase& db, const std::string& sql);
    static bool Insert(TSqliteDatabase& db, TSqliteStatement& insert);
    // A master-data text bound as the handheld file holds it: NUL dropped, every other control byte a
    // blank, as in the text files' lines (a CR or TAB would reach the receipt printer and the screens).
    static void BindText(TSqliteStatement& insert, int position, std::string_view value);
    // A customer's or product's code bound as the server holds it but for NUL: the terminal's documents
    // and collections carry it back and the import and the posting find the row by it, so a control byte
    // in it stays (made a blank, the code matched no row and the sale line lost its product).
    static void BindCode(TSqliteStatement& insert, int position, std::string_view code);

    // What the run wrote and copied, for LSONUC at its end.
    void RunFinished();

    ui::Form* owner_ = nullptr;
    bool running_ = false;
    std::vector<std::string> written_;  // files the run made, as the program names them
    std::vector<std::string> copied_;   // "<source>  >>  <target>" of every copy that succeeded
    bool copy_failed_ = false;
};
