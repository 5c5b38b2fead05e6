#pragma once
// The export: one salesman's data from the business database into the handheld database files, level by
// level, and the copies that put them on the terminal. It takes the operator's choices as a record and
// shows its progress through the window's view; the export window (forms/export_window.cpp) reads its
// controls into the choices and shows what the run wrote and copied.
//
// One class, several files: the run and the products (export_builder.cpp), the customers
// (customer_export.cpp), the database files by level (db_files.cpp), the copy to the device
// (device_copy.cpp), and what the window lists when it opens (export_lists.cpp).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/copy_tool.h"
#include "desktop/exchange/run_view.h"
#include "platform/mysql/mysql.h"

class TSqliteDatabase;
class TSqliteStatement;
namespace files { class TextFile; }

namespace desktop {

// A row of a ticked list of the window (the routes, the product groups).
struct TickedRow {
    std::string code, name;
    bool ticked = false;
};

struct ExportChoices {
    MainWindowState ANA;
    TransferPlaces places;
    std::string BIRIM_SART, BIRIM_SART_HP, BIRIM_SART_FHAR;  // the active unit's conditions, or empty
    int PLAS_NO = 0;        // the salesman: position in the list from 1
    int PLAS_KODU = 0;      // its code, the number its entry begins with ("02 - ..." is 2)
    bool DEPO_SECILI = false;  // a depot entry is chosen, not "xx - Karma"
    bool DEVIR = true;         // the carried-over stock counts: no depot or the first depot
    int DEPO_NO = 0;           // the number the chosen entry shows
    int YUK_NO = 1;
    int MUSTERI_TIPI = 1;      // "Müşteri Tipi": the salesman's, the ticked routes', every customer
    bool EKSI_YOK = false;     // "Depo(-)": products without stock left out
    std::string TARIH;         // the export date, dd.mm.yyyy
    std::vector<TickedRow> RUTLAR, GRUPLAR;
    bool KARMA = true;         // every visit day; otherwise GUNLER[1..7] (Monday to Sunday)
    bool GUNLER[8] = {};
    // The ticked groups filter the products: not every group was ticked (none ticked keeps the first).
    bool GRUP_FILTRESI = false;
    int PLASGEN = 0, DIREKT = 0, ALSAT = 1, BILSW = 1, KONTROL = 0;
    CopyTool copyTool;

    // The visit days as the run reads them: no day ticked is every day, every day ticks none; a group
    // filter keeps at least one group (the first when none is ticked), decided before that tick.
    void Normalize();
};

// What the export shows besides the lines: the level being built (the window answers meanwhile) and the
// routes the customers are chosen by.
class ExportView : public RunView {
public:
    virtual void Level(const std::string& text) = 0;
    virtual void Routes(const std::string& text) = 0;
};

// The progress lines of the rows at a pace a person can read: a line given is drawn, with what else is
// held, when kPaceMs have passed on the platform clock since the lines were last drawn, and held
// otherwise; the end of a step draws what is held. Thousands of rows so draw a few times a second, never
// once a row (drawing a line takes longer than writing its row), and a step always ends showing its last
// row.
class PacedLines {
public:
    static constexpr unsigned kPaceMs = 250;
    explicit PacedLines(ExportView& view) : view_(view) {}
    void Line(int line, std::string text);  // line 1 or 2
    void Flush();

private:
    void Draw();
    ExportView& view_;
    std::string held_[2];
    bool pending_[2] = {false, false};
    bool drawn_ = false;
    std::uint64_t last_ = 0;
};

// Name folding for the terminal (1254 in, plain Latin letters out).
std::string Turkce(std::string_view s);

// What the export window lists when it opens: the routes, the product groups, the depots (as many as the
// numbering table counts) and the salesmen, their names folded.
struct ExportLists {
    std::vector<TickedRow> routes, groups;
    int DEPO_ADEDI = 0;
    std::vector<TDepo> depots;
    std::vector<std::string> salesmen;  // "nn - NAME", folded
};
ExportLists ReadExportLists(mysql::Connection& cn);

// "Ara dosyaları sil": the files the runs of every salesman leave in giden and gelen.
void DeleteIntermediateFiles(const TransferPlaces& places);

class ExportRun {
public:
    ExportRun(mysql::Connection& cn, ExportChoices choices, ExportView& view);
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    // " İŞLEM": the master file, the transaction file and, Android direct, the device's own files, then the
    // copies. A server that does not answer ends it with a message naming the step, nothing copied; a full
    // disk ends it with the message returned ("DİSK DOLU  >>  <file>"), empty after a run that went
    // through. No file of a level it began is left behind.
    std::string ISLEM();
    // "Dbhar Olustur": an empty transaction file for the salesman; what the window says of it ("<file>
    // olusturuldu", or the disk full). No file without all its tables is left.
    std::string BUT_DBHAR();
    // The end of the run for the window: whether it copied, the files written and copied.
    std::string ResultText() const;

    const ExportChoices c;
    // Run state
    int SEVIYE = 0;
    int DOSYA_SAYISI = 0;
    std::string HEDEF_DOSYA;
    unsigned BEKLEME = 0;
    int MUS_ADT = 0, STK_ADT = 0, FIY_ADT = 0;
    // What the run is reading from the server, for the message when the server does not answer.
    std::string ADIM;
    std::string GRUP_SART, DEPO_SART;
    std::string GUN_SART, RUT_SART, RUT_SART_HP, PLAS_SART, PLAS_SART_HP, TIP_SART, LIMIT_SART;
    int GUN_SECIM[8] = {};
    int GUN_ADEDI = 0;
    std::vector<std::string> written;  // files the run made, as the program names them
    std::vector<std::string> copied;   // "<source>  >>  <target>" of every copy that succeeded
    bool copy_failed = false;

private:
    void Step(const char* whatUtf8);
    void Gecikme();
    void HAZIRLIK();
    // The sale (or purchase) prices of the products: the three prices of each one's latest date.
    struct Fiyat {
        double f1 = 0, f2 = 0, f3 = 0;
    };
    std::unordered_map<long long, Fiyat> FIYATOKU(const std::vector<long long>& products);
    // Whether `chosen` accounts of the firm's `accounts` (an HPLAN condition) are read faster in one pass
    // over the whole table than by groups of keys: more than a group, and at least half the firm's.
    bool ReadWhole(std::size_t chosen, const char* accounts);
    void URUNGRUP_TARA();
    // The products of the file being built; Depo.Txt is opened at the first product of a "Depo" run.
    void ExportProducts(TSqliteDatabase& db, files::TextFile& depo, bool& depoOpen);

    // Customers
    void BuildCustomerConditions();
    void RUT_TARA();
    void MUSTERI_AKTAR(TSqliteDatabase& db);
    void ExportDiscounts(TSqliteDatabase& db);

    // Database files by level
    void TABLO_OLUSTUR();
    void TABLO_OLUS11();
    // The second file of a pair (the transaction file beside the master file, on the desktop or the
    // device): the rows of the file just built, given to it as that file's copy instead of a second read
    // of the server.
    void IKINCI_DOSYA(int seviye);
    // The file just built (HEDEF_DOSYA, written without syncs) on the disk, before a copy takes it or the
    // operator is told; raises EInOutError when the disk refuses.
    void BuiltFileToDisk();

    // Copy to the device; false, with the failure told, when a copy did not succeed. A copy recorded is
    // listed among the run's copies.
    bool DISARIYA_KOPYE();
    bool CopyByTool(const std::string& program, const std::vector<std::string>& args, bool record = true);

    // The files of the levels: the name a level's file takes and the name it is built under (the
    // device's files under a temporary name beside the terminal's, which never holds a half file).
    std::string FileOfLevel(int seviye) const;
    std::string BuildName(int seviye) const;
    // A file to be made anew, and the journal a run that died may have left beside it.
    static void DeleteBuilt(const std::string& path);
    // Android: "<drive>:<folder><base>.s3d", the name a new file of it is built or copied under, and the
    // name the operator is told of a file (the terminal's name of a temporary one).
    std::string DeviceFile(const std::string& base) const;
    static std::string DeviceTemporary(const std::string& live);
    static std::string ShownName(const std::string& path);
    // The device's two files built or copied whole under their temporary names take the terminal's names,
    // the earlier files going to their archive names first. A rename that fails puts every file back as
    // it was and removes the temporary ones; the failure comes back as the operator's message ("" when
    // all went through).
    struct ArchivedFile {
        std::string live, archive;  // archive empty: there was no earlier file (or no free archive name)
        bool placed = false;        // the new file took the name
    };
    std::string PlaceOnDevice(bool overwriteWithoutArchive);
    std::string ArchiveName(const std::string& base) const;
    void RestoreArchived(const std::vector<ArchivedFile>& moved);
    // The levels of a run; true when the device's own files were built (Android direct).
    bool Levels();

    mysql::Connection& cn_;
    ExportView& view_;
    PacedLines lines_;
    mysql::Query Qm1, Qfiyat, Q21, Q22;
};

// A statement into the file being built, as text or prepared with its values bound; false when the
// database refused the row.
bool Insert(TSqliteDatabase& db, const std::string& sql);
bool Insert(TSqliteDatabase& db, TSqliteStatement& insert);
// A master-data text bound as the handheld file holds it: NUL dropped, every other control byte a blank,
// as in the text files' lines (a CR or TAB would reach the receipt printer and the screens).
void BindText(TSqliteStatement& insert, int position, std::string_view value);
// A customer's or product's code bound as the server holds it but for NUL: the terminal's documents and
// collections carry it back and the import and the posting find the row by it, so a control byte in it
// stays (made a blank, the code matched no row and the sale line lost its product).
void BindCode(TSqliteStatement& insert, int position, std::string_view code);
// An amount of a double precision column as the statement's NCEV literal stored it, bound as that number
// (the text only beyond NcevNumber's range): the file's bytes are the same, without SQLite reading text.
void BindNumber(TSqliteStatement& insert, int position, double value);

}  // namespace desktop
