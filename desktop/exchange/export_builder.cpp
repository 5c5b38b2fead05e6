// The export run: the database files level by level, the products with stock and prices, Depo.Txt.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "common/sqlite/two_files.h"
#include "desktop/exchange/key_groups.h"
#include "desktop/exchange/ncev.h"
#include "desktop/forms/fvund2.h"
#include "desktop/forms/window_parts.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/message.h"

using text::W;

namespace {

constexpr int kSqliteConstraint = 19;
constexpr int kSqliteDone = 101;

const char* const kSkippedProducts[] = {"50.001", "50.002", "50.901", "50.902"};

const char* const kDepoList = "\\Vorka\\giden\\Depo.Txt";

std::string Int(long long v) { return std::to_string(v); }

// Marks the run for its whole length, whatever way it ends.
class RunGuard {
public:
    RunGuard(bool& flag, std::vector<ui::Control*> controls) : flag_(flag), controls_(std::move(controls)) {
        flag_ = true;
        for (ui::Control* c : controls_) c->SetEnabled(false);
    }
    ~RunGuard() {
        for (ui::Control* c : controls_) c->SetEnabled(true);
        flag_ = false;
    }

private:
    bool& flag_;
    std::vector<ui::Control*> controls_;
};

}  // namespace

namespace {

// A refused row (the same key twice) is skipped: the statement alone is undone, the file's transaction
// goes on. A file that cannot be written (a full or lost device drive) stops the run, so that a file
// missing rows is never handed to the terminal as a finished one.
bool Taken(TSqliteDatabase& db, int rc, std::string_view sql) {
    if (rc == kSqliteDone) return true;
    if ((rc & 0xff) == kSqliteConstraint) return false;
    db.RaiseError(sql);
}

}  // namespace

bool TFvund2::Insert(TSqliteDatabase& db, const std::string& sql) {
    db.PrepareStatement(sql);
    return Taken(db, db.StepStatement(), sql);
}

bool TFvund2::Insert(TSqliteDatabase& db, TSqliteStatement& insert) {
    return Taken(db, insert.Run(), insert.Text());
}

void TFvund2::BindText(TSqliteStatement& insert, int position, std::string_view value) {
    insert.BindText(position, files::LineText(SqlQuotedValue(value)));
}

void TFvund2::BindCode(TSqliteStatement& insert, int position, std::string_view code) {
    insert.BindText(position, SqlQuotedValue(code));
}

void TFvund2::Gecikme() { ui::Application::Wait(BEKLEME); }

void TFvund2::BUT_ISLEMClick() {
    // The waits keep the window responsive: a second click or F5 must not start a run inside the run.
    if (running_) return;
    if (CPLAS->ItemIndex() < 0) {
        ui::ShowMessage(W("PLASİYER SEÇİLMEDİ ......."));
        return;
    }
    // The choices stay as they were at the start: during the wait for the device a changed salesman would
    // name the device files and fill them for someone else.
    RunGuard guard(running_, {BUT_ISLEM, BUT_DBHAR, BUT_ARADOSYA_SIL, PCIKIS, CPLAS, Cdep, EGUR, CTIP, ERUT, EUGUN,
                              Cyuk, GBILSW, CaDep, CaEksi, GDIRE, GKON, GALSAT, Prut, PanGur, PANGUN, LxPlgen});
    const MainWindowState a = Ana();
    LSONUC->SetText("");
    written_.clear();
    copied_.clear();
    copy_failed_ = false;

    DEPO_NO = 0;
    DOSYA_SAYISI = 0;
    ADIM.clear();
    if (text::Trim(Cyuk->Text()).empty()) Cyuk->SetText("1");
    YUK_NO = static_cast<int>(text::StrToIntDef(text::Trim(Cyuk->Text()), 1));

    if (Cdep->ItemIndex() <= 0 && CaDep->Text() == "E") {
        const long long n = text::StrToIntDef(text::Trim(text::Copy(CPLAS->Text(), 1, 2)), 0);
        const int entry = window_parts::DepotEntry(*Cdep, n);
        if (entry > 0) Cdep->SetItemIndex(entry);
    }
    PENSIL();
    // The depot is the number its entry shows, whatever its place in the list.
    long long depot = 0;
    if (Cdep->ItemIndex() > 0 && window_parts::DepotOfEntry(Cdep->Text(), depot)) DEPO_NO = static_cast<int>(depot);

    Connect();
    BOLGESEL_AYARLAR();

    const bool direct = a.CIHAZ_OS == 2 && DIREKT == 1;
    bool directRun = false, deviceStarted = false;
    std::vector<ArchivedFile> archived;
    try {
        SEVIYE = 1;
        TABLO_OLUSTUR();
        HAZIRLIK();
        if (MUS_ADT + FIY_ADT + STK_ADT > 0) {
            SEVIYE = 2;
            TABLO_OLUSTUR();
            HAZIRLIK();
            if (direct) {
                // The device's files (the transaction file may hold documents not yet imported) are
                // kept under the archive names, and only now that there is something to put in their
                // place; the original deleted them before knowing.
                archived = ArchiveDeviceFiles();
                deviceStarted = true;
                BEKLEME = 4000;
                Gecikme();
                SEVIYE = 21;
                TABLO_OLUSTUR();
                HAZIRLIK();
                SEVIYE = 22;
                TABLO_OLUSTUR();
                HAZIRLIK();
                directRun = true;
            }
        }
    } catch (const std::exception& e) {
        // Nothing half-built is left on the device: its previous files come back.
        if (deviceStarted && !directRun) {
            files::DeleteFile(SeviyeDosyasi(21));
            files::DeleteFile(SeviyeDosyasi(22));
            RestoreArchived(archived);
        }
        // Nor in the outgoing folder: the files of the levels this run began are made anew by the next.
        for (int level = 1; level <= std::min(SEVIYE, 2); ++level) files::DeleteFile(SeviyeDosyasi(level));
        Mcn1().Disconnect();
        LEVEL->SetText("");
        E1->Hide();
        E2->Hide();
        if (DiskFull(e)) {
            const auto* io = dynamic_cast<const files::EInOutError*>(&e);
            ui::ShowMessage(W("DİSK DOLU  >>  ") + (io ? io->Path() : HEDEF_DOSYA));
            return;
        }
        try {
            throw;
        } catch (const mysql::EMySqlError& m) {
            if (!m.ConnectionLost()) throw;
            throw std::runtime_error(desktop::ServerNotAnswering(Mcn1()) + "\r\n\r\n" + ADIM + "\r\n" +
                                     W("Cihaza hiçbir dosya kopyalanmadı.") + "\r\n\r\n" + m.Message());
        }
    }
    Mcn1().Disconnect();

    if (KONTROL == 1) {
        const std::string br = "\n\r\n\r";
        ui::ShowMessage(" MUS ADT : " + Int(MUS_ADT) + br + " STK ADT : " + Int(STK_ADT) + br +
                        " FIY ADT : " + Int(FIY_ADT));
    }
    if (BILSW == 1 && MUS_ADT + FIY_ADT + STK_ADT > 0 && !directRun) DISARIYA_KOPYE();
    LEVEL->SetText("");
    RunFinished();
}

void TFvund2::RunFinished() {
    std::string s = W(copy_failed_                                       ? "KOPYA  YAPILAMADI  . . . . . . . . ."
                      : BILSW == 1 && MUS_ADT + FIY_ADT + STK_ADT == 0 ? "AKTARILACAK  BİLGİ  YOK  . . . . . . . . ."
                                                                        : "İŞLEM  TAMAMLANDI  . . . . . . . . .");
    s += "\n" + W("Yazılan dosyalar :");
    for (const std::string& f : written_) s += "\n      " + f;
    s += "\n" + W(copied_.empty() ? "Terminale kopyalanan dosya yok" : "Terminale kopyalanan :");
    for (const std::string& c : copied_) s += "\n      " + c;
    LSONUC->SetText(s);
}

void TFvund2::Adim(const char* whatUtf8) {
    ADIM = W("Adım    : Level ") + Int(DOSYA_SAYISI) + "  -  " + W(whatUtf8);
}

void TFvund2::HAZIRLIK() {
    MUS_ADT = STK_ADT = FIY_ADT = 0;
    E1->SetText("");
    E2->SetText("");
    E1->Show();
    E2->Show();

    MUSTERI_SART();
    URUNGRUP_TARA();
    // "xx - Karma" alone means no depot filter; depot 0 is a depot like any other.
    DEPO_SART = Cdep->ItemIndex() > 0 ? " and FDEPNO=" + Int(DEPO_NO) : "";

    files::TextFile depo;
    bool depoOpen = false;
    try {
        // One transaction for the file: a commit a row made the export wait on the disk for every row.
        // A run that fails leaves the file without rows (the connection's close rolls them back). The file
        // is built again at each run, so it is built without syncs and synced once whole, below.
        TSqliteDatabase db(HEDEF_DOSYA, TSqliteDatabase::OpenExisting, TSqliteDatabase::Fast);
        RunChecked(db, "begin");
        const std::string date = Me1->Text();
        Insert(db, "Insert into PARAM (PRKEY,PPLAS,PLASX,PGUN,PAY,PYIL,PTARX,PIN1,PIN2,PIN3,PIN4,PIN5) values (1," +
                       Int(PlasNo()) + ",''," + Int(text::StrToIntDef(text::Copy(date, 1, 2), 0)) + "," +
                       Int(text::StrToIntDef(text::Copy(date, 4, 2), 0)) + "," +
                       Int(text::StrToIntDef(text::Copy(date, 7, 4), 0)) + "," + SqlQuote(date) + ",0,0,0,0,0)");
        if (BILSW == 1) {
            MUSTERI_AKTAR(db);
            if (ALSAT == 1) ISKONTO_AKTAR(db);
        }
        URUN_AKTAR(db, depo, depoOpen);
        RunChecked(db, "commit");
        if (depoOpen) depo.Close();
    } catch (...) {
        // The stock list is written in place: one cut short is not left for the next copy.
        if (depoOpen) {
            try {
                depo.Close();
            } catch (const std::exception&) {
            }
            files::DeleteFile(kDepoList);
        }
        throw;
    }
    BuiltFileToDisk();
    written_.push_back(HEDEF_DOSYA);
    if (depoOpen) {
        written_.push_back("\\Vorka\\giden\\Depo.Txt");
        // The stock list goes by the Windows CE tool whatever the target device.
        KOPYALA("Cecopy", {"\\Vorka\\giden\\Depo.Txt", "dev:\\Vorka\\Depo.Txt"});
    }
    E1->Hide();
    E2->Hide();
}

void TFvund2::URUNGRUP_TARA() {
    GRUP_SART.clear();
    int ticked = 0;
    for (int r = 1; r <= GRUP_SAYISI; ++r)
        if (Sgur->Cell(2, r) == "X") ++ticked;
    if (GRUP_SAYISI == 0 || ticked == GRUP_SAYISI) return;
    // A group filter always keeps at least one group.
    if (ticked == 0) Sgur->SetCell(2, 1, "X");
    std::string codes;
    for (int r = 1; r <= GRUP_SAYISI; ++r) {
        if (Sgur->Cell(2, r) != "X") continue;
        if (!codes.empty()) codes += ",";
        codes += Mcn1().Quote(Sgur->Cell(0, r));
    }
    GRUP_SART = " and (S3SUGRUP1 In (" + codes + ")) ";
}

std::unordered_map<long long, TFvund2::Fiyat> TFvund2::FIYATOKU(const std::vector<long long>& products) {
    // The latest price of each product, a group of products a statement. The order asks only for the
    // columns a firm's price table has (product, kind, date and prices): it has no entry key to ask for.
    std::unordered_map<long long, Fiyat> prices;
    Adim("ürün fiyatları (URUNFIYAT)");
    Qfiyat.SetConnection(&Mcn1());
    desktop::EachKeyGroup(products, [&](const std::string& list) {
        Qfiyat.SetSQL("Select BOFURNREF, BOFTUT, BOFTUT2, BOFTUT3 from URUNFIYAT where BOFTIP=" + Int(ALSAT) +
                      " and BOFURNREF in (" + list + ") order by BOFURNREF, BOFTAR desc");
        Qfiyat.Open();
        for (Qfiyat.First(); !Qfiyat.Eof(); Qfiyat.Next())
            prices.try_emplace(Qfiyat.FieldByName("BOFURNREF").AsInteger(),
                               Fiyat{Qfiyat.FieldByName("BOFTUT").AsFloat(), Qfiyat.FieldByName("BOFTUT2").AsFloat(),
                                     Qfiyat.FieldByName("BOFTUT3").AsFloat()});
        Qfiyat.Close();
    });
    return prices;
}

void TFvund2::URUN_AKTAR(TSqliteDatabase& db, files::TextFile& depo, bool& depoOpen) {
    Adim("ürünler (HPLAN)");
    Qm1.SetConnection(&Mcn1());
    Qm1.SetSQL("Select MREF, M1KEY,MHES1, MPBG, MBARKOD, S3BR, S3KOR, S3KAMYUZ, S3ICADET, S3SUGRUP1, MSEKTOR,   "
               "S3GTIP, S3ALKOLYUZ, S3MFZUREF, S3MFZUADT, S3SUGRUP1,S3SUGRUP2,S3SUGRUP3, MSOZNO1,MSOZNO2, S3DEVMIK, "
               "S3DEVTUT  from HPLAN where M1MS=100 and MIPTAL=0 and MKLAS<50 " +
               GRUP_SART + BIRIM_SART + " order by M1KEY ");
    Qm1.Open();

    // The stock sums are read once per file and looked up per product.
    std::unordered_map<long long, double> gelen, giden;
    if (!Qm1.Eof()) {
        Adim("stok hareketleri (FHAR)");
        auto sums = [&](mysql::Query& q, const std::string& sql, const char* field,
                        std::unordered_map<long long, double>& into) {
            q.SetConnection(&Mcn1());
            q.SetSQL(sql);
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) into[q.FieldByName("FSTKREF").AsInteger()] = q.FieldByName(field).AsFloat();
            q.Close();
        };
        sums(Q21, "Select FSTKREF, Sum(FMIK) As GMIK2, Sum(FNET) As GTUT2  from FHAR where FSTK<2 and FTIP>0 and FTIP<80 " +
                      DEPO_SART + BIRIM_SART_FHAR + " group by FSTKREF order By FSTKREF",
             "GMIK2", gelen);
        sums(Q22, "Select FSTKREF, Sum(FMIK) As CMIK2, Sum(FNET) As CTUT2  from FHAR where FSTK<2 and FTIP>99 and FTIP<180 " +
                      DEPO_SART + BIRIM_SART_FHAR + " group By FSTKREF order By FSTKREF",
             "CMIK2", giden);
    }
    std::vector<long long> products;
    for (Qm1.First(); !Qm1.Eof(); Qm1.Next()) products.push_back(Qm1.FieldByName("MREF").AsInteger());
    const std::unordered_map<long long, Fiyat> prices = FIYATOKU(products);
    const bool devirSay = Cdep->ItemIndex() <= 1;
    const bool eksiYok = CaEksi->Text() == "E";

    TSqliteStatement insert(
        db,
        "Insert into HSTOK (MREF,M1KEY,MHES1,S3BR,S3ICADET,S3SUGRUP1,S3KOR,S3PBG,MBARKOD,S3KAMYUZ,S3MFZUREF,"
        "S3MFZUADT,S3MEVCUT,S3FIYAT1,S3FIYAT2,S3FIYAT3,MSEKTOR,S3GTIP,S3ALKOLYUZ,S3MEVCUT1,S3MEVCUT2,S3MEVCUT3,"
        "S3MEVCUT4,S3SUGRUP2,S3SUGRUP3,S3MFZGRUP,S3MFZCARPAN) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,?,"
        "?,?,?)");
    // Numbers as MUSTERI_AKTAR writes them.
    auto text = [&](int position, const std::string& v) { BindText(insert, position, v); };
    auto number = [&](int position, double v) { insert.BindText(position, NCEV(v)); };

    for (Qm1.First(); !Qm1.Eof(); Qm1.Next()) {
        auto f = [&](const char* name) { return Qm1.FieldByName(name); };
        const long long mref = f("MREF").AsInteger();
        const std::string code = f("M1KEY").AsString();
        const std::string name = Turkce(f("MHES1").AsString());
        E1->SetText("  Urun  : " + code + "   " + name);
        bool skipped = false;
        for (const char* s : kSkippedProducts)
            if (text::Copy(code, 1, 6) == s) skipped = true;
        if (skipped) continue;

        const auto in = gelen.find(mref);
        const auto out = giden.find(mref);
        const double stok = (devirSay ? f("S3DEVMIK").AsFloat() : 0.0) + (in == gelen.end() ? 0.0 : in->second) -
                            (out == giden.end() ? 0.0 : out->second);
        const auto price = prices.find(mref);
        const Fiyat p = price == prices.end() ? Fiyat{} : price->second;
        const bool leftOut = eksiYok && !(stok > 0);

        if (BILSW == 1 && !leftOut) {
            auto whole = [&](int position, const char* name) { insert.BindInteger(position, f(name).AsInteger()); };
            insert.BindInteger(1, mref);
            BindCode(insert, 2, code);
            text(3, name);
            text(4, f("S3BR").AsString());
            whole(5, "S3ICADET");
            whole(6, "S3SUGRUP1");
            number(7, f("S3KOR").AsFloat());
            text(8, f("MPBG").AsString());
            text(9, f("MBARKOD").AsString());
            number(10, f("S3KAMYUZ").AsFloat());
            whole(11, "S3MFZUREF");
            whole(12, "S3MFZUADT");
            number(13, stok);
            number(14, p.f1);
            number(15, p.f2);
            number(16, p.f3);
            whole(17, "MSEKTOR");
            text(18, f("S3GTIP").AsString());
            number(19, f("S3ALKOLYUZ").AsFloat());
            number(20, stok);
            whole(21, "S3SUGRUP2");
            whole(22, "S3SUGRUP3");
            whole(23, "MSOZNO1");
            whole(24, "MSOZNO2");
            // Only a row the file took counts as exported.
            if (Insert(db, insert)) ++STK_ADT;
        }
        E2->SetText("  URUN  : " + code + "   " + name);
        if (BILSW == 2) {
            if (!depoOpen) {
                depo.AssignFile(kDepoList);
                depo.Rewrite();
                depo.WriteLn(Int(DEPO_NO));
                depoOpen = true;
            }
            // A code with a control character must not break the list's lines.
            depo.WriteLn(files::LineText(code) + "   *   " +
                         text::FormatFloat("#####0.0000", stok, text::DesktopSettings()));
        }
    }
    Qm1.Close();
}
