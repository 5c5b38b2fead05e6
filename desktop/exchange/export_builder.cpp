// The export run: the database files level by level, the products with stock and prices, Depo.Txt.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "common/sqlite/two_files.h"
#include "desktop/exchange/export_run.h"
#include "desktop/exchange/key_groups.h"
#include "desktop/exchange/ncev.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"

using text::W;

namespace desktop {

namespace {

constexpr int kSqliteConstraint = 19;
constexpr int kSqliteDone = 101;

const char* const kSkippedProducts[] = {"50.001", "50.002", "50.901", "50.902"};

const char* const kDepoList = "\\Vorka\\giden\\Depo.Txt";

std::string Int(long long v) { return std::to_string(v); }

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

bool Insert(TSqliteDatabase& db, const std::string& sql) {
    db.PrepareStatement(sql);
    return Taken(db, db.StepStatement(), sql);
}

bool Insert(TSqliteDatabase& db, TSqliteStatement& insert) {
    return Taken(db, insert.Run(), insert.Sql());
}

void BindText(TSqliteStatement& insert, int position, std::string_view value) {
    insert.BindText(position, files::LineText(SqlQuotedValue(value)));
}

void BindCode(TSqliteStatement& insert, int position, std::string_view code) {
    insert.BindText(position, SqlQuotedValue(code));
}

void BindNumber(TSqliteStatement& insert, int position, double value) {
    if (const std::optional<double> number = NcevNumber(value)) {
        insert.BindFloat(position, *number);
    } else {
        insert.BindText(position, NCEV(value));
    }
}

ExportRun::ExportRun(mysql::Connection& cn, ExportChoices choices, ExportView& view)
    : c(std::move(choices)), cn_(cn), view_(view), lines_(view) {}

void PacedLines::Line(int line, std::string text) {
    held_[line - 1] = std::move(text);
    pending_[line - 1] = true;
    const std::uint64_t now = sys::GetTickCount();
    if (!drawn_ || now - last_ >= kPaceMs) Draw();
}

void PacedLines::Flush() {
    if (pending_[0] || pending_[1]) Draw();
}

void PacedLines::Draw() {
    for (int i = 0; i < 2; ++i) {
        if (pending_[i]) view_.Line(i + 1, held_[i]);
        pending_[i] = false;
    }
    view_.Paint();
    drawn_ = true;
    last_ = sys::GetTickCount();
}

ExportRun::~ExportRun() = default;

void ExportChoices::Normalize() {
    if (KARMA)
        for (bool& d : GUNLER) d = false;
    bool any = false;
    for (int d = 1; d <= 7; ++d) any = any || GUNLER[d];
    if (!any) KARMA = true;
    std::size_t ticked = 0;
    for (const TickedRow& g : GRUPLAR) ticked += g.ticked;
    // With a single group the tick put on it must not read as "every group" afterwards.
    GRUP_FILTRESI = ticked < GRUPLAR.size();
    if (ticked == 0 && !GRUPLAR.empty()) GRUPLAR.front().ticked = true;
}

void ExportRun::Gecikme() { view_.Wait(BEKLEME); }

std::string ExportRun::ISLEM() {
    DOSYA_SAYISI = 0;
    ADIM.clear();
    ServerWaitLine waiting(cn_, view_, 1);
    ConnectActiveFirm(c.ANA, cn_);
    // A replica behind its primary: what the files will miss is said before they are built.
    if (const std::string behind = ReplicaBehind(cn_); !behind.empty())
        view_.Tell(behind + "\r\n\r\n" + W("Dosyalar bu sunucunun okuduklarıyla hazırlanıyor."));
    text::Settings() = text::DesktopSettings();

    bool directRun = false;
    try {
        directRun = Levels();
    } catch (const std::exception& e) {
        // A node that left its cluster in the middle refuses the statement: its state is the cause.
        const auto* server = dynamic_cast<const mysql::EMySqlError*>(&e);
        const std::string node = server && !server->ConnectionLost() ? NodeCannotServe(cn_) : std::string();
        cn_.Disconnect();
        if (DiskFull(e)) {
            const auto* io = dynamic_cast<const files::EInOutError*>(&e);
            return W("DİSK DOLU  >>  ") + ShownName(io ? io->Path() : HEDEF_DOSYA);
        }
        if (!server || (!server->ConnectionLost() && node.empty())) throw;
        throw std::runtime_error((node.empty() ? ServerNotAnswering(cn_) : node) + "\r\n\r\n" + ADIM + "\r\n" +
                                 W("Cihaza hiçbir dosya kopyalanmadı.") + Detail(server->Message()));
    }
    cn_.Disconnect();

    if (c.KONTROL == 1) {
        const std::string br = "\n\r\n\r";
        view_.Tell(" MUS ADT : " + Int(MUS_ADT) + br + " STK ADT : " + Int(STK_ADT) + br + " FIY ADT : " + Int(FIY_ADT));
    }
    if (c.BILSW == 1 && MUS_ADT + FIY_ADT + STK_ADT > 0 && !directRun) DISARIYA_KOPYE();
    return {};
}

bool ExportRun::Levels() {
    const bool direct = c.ANA.CIHAZ_OS == 2 && c.DIREKT == 1;
    bool deviceStarted = false;
    try {
        SEVIYE = 1;
        TABLO_OLUSTUR();
        HAZIRLIK();
        if (MUS_ADT + FIY_ADT + STK_ADT == 0) return false;
        IKINCI_DOSYA(2);
        if (!direct) return false;
        BEKLEME = 4000;
        Gecikme();
        // The device's files are built under names of their own; the terminal's names keep its earlier
        // files (the transaction file may hold documents not yet imported) until both new ones are whole.
        deviceStarted = true;
        SEVIYE = 21;
        TABLO_OLUSTUR();
        HAZIRLIK();
        IKINCI_DOSYA(22);
        if (const std::string failed = PlaceOnDevice(false); !failed.empty()) throw std::runtime_error(failed);
        return true;
    } catch (const std::exception&) {
        // Nothing half-built is left on the device, nor in the outgoing folder: the files of the levels
        // this run began are made anew by the next.
        if (deviceStarted) {
            DeleteBuilt(BuildName(21));
            DeleteBuilt(BuildName(22));
        }
        for (int level = 1; level <= std::min(SEVIYE, 2); ++level) files::DeleteFile(FileOfLevel(level));
        throw;
    }
}

std::string ExportRun::ResultText() const {
    std::string s = W(copy_failed                                          ? "KOPYA  YAPILAMADI  . . . . . . . . ."
                      : c.BILSW == 1 && MUS_ADT + FIY_ADT + STK_ADT == 0 ? "AKTARILACAK  BİLGİ  YOK  . . . . . . . . ."
                                                                          : "İŞLEM  TAMAMLANDI  . . . . . . . . .");
    s += "\n" + W("Yazılan dosyalar :");
    for (const std::string& f : written) s += "\n      " + f;
    s += "\n" + W(copied.empty() ? "Terminale kopyalanan dosya yok" : "Terminale kopyalanan :");
    for (const std::string& k : copied) s += "\n      " + k;
    return s;
}

void ExportRun::Step(const char* whatUtf8) {
    ADIM = W("Adım    : Level ") + Int(DOSYA_SAYISI) + "  -  " + W(whatUtf8);
}

void ExportRun::HAZIRLIK() {
    MUS_ADT = STK_ADT = FIY_ADT = 0;
    view_.Line(1, "");
    view_.Line(2, "");
    view_.ShowLines(true);

    BuildCustomerConditions();
    URUNGRUP_TARA();
    // "xx - Karma" alone means no depot filter; depot 0 is a depot like any other.
    DEPO_SART = c.DEPO_SECILI ? " and FDEPNO=" + Int(c.DEPO_NO) : "";

    files::TextFile depo;
    bool depoOpen = false;
    try {
        // One transaction for the file: a commit a row made the export wait on the disk for every row.
        // A run that fails leaves the file without rows (the connection's close rolls them back). The file
        // is built again at each run, so it is built without syncs and synced once whole, below.
        TSqliteDatabase db(HEDEF_DOSYA, TSqliteDatabase::OpenExisting, TSqliteDatabase::Fast);
        RunChecked(db, "begin");
        const std::string& date = c.TARIH;
        Insert(db, "Insert into PARAM (PRKEY,PPLAS,PLASX,PGUN,PAY,PYIL,PTARX,PIN1,PIN2,PIN3,PIN4,PIN5) values (1," +
                       Int(c.PLAS_NO) + ",''," + Int(text::StrToIntDef(text::Copy(date, 1, 2), 0)) + "," +
                       Int(text::StrToIntDef(text::Copy(date, 4, 2), 0)) + "," +
                       Int(text::StrToIntDef(text::Copy(date, 7, 4), 0)) + "," + SqlQuote(date) + ",0,0,0,0,0)");
        if (c.BILSW == 1) {
            MUSTERI_AKTAR(db);
            if (c.ALSAT == 1) ExportDiscounts(db);
        }
        ExportProducts(db, depo, depoOpen);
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
    written.push_back(FileOfLevel(SEVIYE));
    if (depoOpen) {
        written.push_back(kDepoList);
        // The stock list goes by the Windows CE tool whatever the target device.
        CopyByTool("Cecopy", {kDepoList, "dev:\\Vorka\\Depo.Txt"});
    }
    view_.ShowLines(false);
}

void ExportRun::URUNGRUP_TARA() {
    GRUP_SART.clear();
    if (!c.GRUP_FILTRESI) return;
    std::string codes;
    for (const TickedRow& g : c.GRUPLAR) {
        if (!g.ticked) continue;
        if (!codes.empty()) codes += ",";
        codes += cn_.Quote(g.code);
    }
    GRUP_SART = " and (S3SUGRUP1 In (" + codes + ")) ";
}

bool ExportRun::ReadWhole(std::size_t chosen, const char* accounts) {
    if (chosen <= kKeyGroup) return false;
    mysql::Query count(&cn_);
    count.SetSQL(std::string("Select count(*) as N from HPLAN where ") + accounts);
    count.Open();
    const long long firm = count.Eof() ? 0 : count.FieldByName("N").AsInteger();
    count.Close();
    return 2 * static_cast<long long>(chosen) >= firm;
}

std::unordered_map<long long, ExportRun::Fiyat> ExportRun::FIYATOKU(const std::vector<long long>& products) {
    // The latest price of each product: for most of the firm's products the whole price list in one pass,
    // its other products passed over, otherwise a group of products a statement. The order asks only for
    // the columns a firm's price table has (product, kind, date and prices): it has no entry key to ask for.
    std::unordered_map<long long, Fiyat> prices;
    Step("ürün fiyatları (URUNFIYAT)");
    const std::string select = "Select BOFURNREF, BOFTUT, BOFTUT2, BOFTUT3 from URUNFIYAT where BOFTIP=" + Int(c.ALSAT);
    const std::string order = " order by BOFURNREF, BOFTAR desc";
    auto read = [&](mysql::Query& q, const std::function<bool(long long)>& wanted) {
        const mysql::Field product = q.FieldByName("BOFURNREF"), f1 = q.FieldByName("BOFTUT"),
                           f2 = q.FieldByName("BOFTUT2"), f3 = q.FieldByName("BOFTUT3");
        for (q.First(); !q.Eof(); q.Next())
            if (const long long p = product.AsInteger(); wanted(p))
                prices.try_emplace(p, Fiyat{f1.AsFloat(), f2.AsFloat(), f3.AsFloat()});
        q.Close();
    };
    if (ReadWhole(products.size(), "M1MS=100")) {
        std::vector<long long> sorted = products;
        std::sort(sorted.begin(), sorted.end());
        mysql::Query q(&cn_);  // streamed: a failure ends it before the run closes the connection
        q.SetSQL(select + order);
        q.OpenForward();
        read(q, [&](long long p) { return std::binary_search(sorted.begin(), sorted.end(), p); });
        return prices;
    }
    Qfiyat.SetConnection(&cn_);
    desktop::EachKeyGroup(products, [&](const std::string& list) {
        Qfiyat.SetSQL(select + " and BOFURNREF in (" + list + ")" + order);
        Qfiyat.Open();
        read(Qfiyat, [](long long) { return true; });
    });
    return prices;
}

void ExportRun::ExportProducts(TSqliteDatabase& db, files::TextFile& depo, bool& depoOpen) {
    Step("ürünler (HPLAN)");
    Qm1.SetConnection(&cn_);
    Qm1.SetSQL("Select MREF, M1KEY,MHES1, MPBG, MBARKOD, S3BR, S3KOR, S3KAMYUZ, S3ICADET, S3SUGRUP1, MSEKTOR,   "
               "S3GTIP, S3ALKOLYUZ, S3MFZUREF, S3MFZUADT, S3SUGRUP1,S3SUGRUP2,S3SUGRUP3, MSOZNO1,MSOZNO2, S3DEVMIK, "
               "S3DEVTUT  from HPLAN where M1MS=100 and MIPTAL=0 and MKLAS<50 " +
               GRUP_SART + c.BIRIM_SART + " order by M1KEY ");
    Qm1.Open();

    // The stock sums are read once per file and looked up per product.
    std::unordered_map<long long, double> gelen, giden;
    if (!Qm1.Eof()) {
        Step("stok hareketleri (FHAR)");
        auto sums = [&](mysql::Query& q, const std::string& sql, const char* field,
                        std::unordered_map<long long, double>& into) {
            q.SetConnection(&cn_);
            q.SetSQL(sql);
            q.Open();
            const mysql::Field product = q.FieldByName("FSTKREF"), sum = q.FieldByName(field);
            for (q.First(); !q.Eof(); q.Next()) into[product.AsInteger()] = sum.AsFloat();
            q.Close();
        };
        sums(Q21, "Select FSTKREF, Sum(FMIK) As GMIK2, Sum(FNET) As GTUT2  from FHAR where FSTK<2 and FTIP>0 and FTIP<80 " +
                      DEPO_SART + c.BIRIM_SART_FHAR + " group by FSTKREF order By FSTKREF",
             "GMIK2", gelen);
        sums(Q22, "Select FSTKREF, Sum(FMIK) As CMIK2, Sum(FNET) As CTUT2  from FHAR where FSTK<2 and FTIP>99 and FTIP<180 " +
                      DEPO_SART + c.BIRIM_SART_FHAR + " group By FSTKREF order By FSTKREF",
             "CMIK2", giden);
    }
    // The columns are found once for the run, not by name for every product.
    auto col = [&](const char* name) { return Qm1.FieldByName(name); };
    const mysql::Field fMref = col("MREF"), fCode = col("M1KEY"), fName = col("MHES1"), fDevmik = col("S3DEVMIK"),
                       fBr = col("S3BR"), fIcadet = col("S3ICADET"), fGrup1 = col("S3SUGRUP1"), fKor = col("S3KOR"),
                       fPbg = col("MPBG"), fBarkod = col("MBARKOD"), fKamyuz = col("S3KAMYUZ"),
                       fMfzuref = col("S3MFZUREF"), fMfzuadt = col("S3MFZUADT"), fSektor = col("MSEKTOR"),
                       fGtip = col("S3GTIP"), fAlkol = col("S3ALKOLYUZ"), fGrup2 = col("S3SUGRUP2"),
                       fGrup3 = col("S3SUGRUP3"), fSoz1 = col("MSOZNO1"), fSoz2 = col("MSOZNO2");
    std::vector<long long> products;
    products.reserve(static_cast<std::size_t>(Qm1.RecordCount()));
    for (Qm1.First(); !Qm1.Eof(); Qm1.Next()) products.push_back(fMref.AsInteger());
    const std::unordered_map<long long, Fiyat> prices = FIYATOKU(products);
    const bool devirSay = c.DEVIR;
    const bool eksiYok = c.EKSI_YOK;

    TSqliteStatement insert(
        db,
        "Insert into HSTOK (MREF,M1KEY,MHES1,S3BR,S3ICADET,S3SUGRUP1,S3KOR,S3PBG,MBARKOD,S3KAMYUZ,S3MFZUREF,"
        "S3MFZUADT,S3MEVCUT,S3FIYAT1,S3FIYAT2,S3FIYAT3,MSEKTOR,S3GTIP,S3ALKOLYUZ,S3MEVCUT1,S3MEVCUT2,S3MEVCUT3,"
        "S3MEVCUT4,S3SUGRUP2,S3SUGRUP3,S3MFZGRUP,S3MFZCARPAN) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,0,?,"
        "?,?,?)");
    auto text = [&](int position, const std::string& v) { BindText(insert, position, v); };
    auto number = [&](int position, double v) { BindNumber(insert, position, v); };

    for (Qm1.First(); !Qm1.Eof(); Qm1.Next()) {
        const long long mref = fMref.AsInteger();
        const std::string code = fCode.AsString();
        const std::string name = Turkce(fName.AsString());
        lines_.Line(1, "  Urun  : " + code + "   " + name);
        bool skipped = false;
        for (const char* s : kSkippedProducts)
            if (text::Copy(code, 1, 6) == s) skipped = true;
        if (skipped) continue;

        const auto in = gelen.find(mref);
        const auto out = giden.find(mref);
        const double stok = (devirSay ? fDevmik.AsFloat() : 0.0) + (in == gelen.end() ? 0.0 : in->second) -
                            (out == giden.end() ? 0.0 : out->second);
        const auto price = prices.find(mref);
        const Fiyat p = price == prices.end() ? Fiyat{} : price->second;
        const bool leftOut = eksiYok && !(stok > 0);

        if (c.BILSW == 1 && !leftOut) {
            auto whole = [&](int position, const mysql::Field& field) { insert.BindInteger(position, field.AsInteger()); };
            insert.BindInteger(1, mref);
            BindCode(insert, 2, code);
            text(3, name);
            text(4, fBr.AsString());
            whole(5, fIcadet);
            whole(6, fGrup1);
            number(7, fKor.AsFloat());
            text(8, fPbg.AsString());
            text(9, fBarkod.AsString());
            number(10, fKamyuz.AsFloat());
            whole(11, fMfzuref);
            whole(12, fMfzuadt);
            number(13, stok);
            number(14, p.f1);
            number(15, p.f2);
            number(16, p.f3);
            whole(17, fSektor);
            text(18, fGtip.AsString());
            number(19, fAlkol.AsFloat());
            number(20, stok);
            whole(21, fGrup2);
            whole(22, fGrup3);
            whole(23, fSoz1);
            whole(24, fSoz2);
            // Only a row the file took counts as exported.
            if (Insert(db, insert)) ++STK_ADT;
        }
        lines_.Line(2, "  URUN  : " + code + "   " + name);
        if (c.BILSW == 2) {
            if (!depoOpen) {
                depo.AssignFile(kDepoList);
                depo.Rewrite();
                depo.WriteLn(Int(c.DEPO_NO));
                depoOpen = true;
            }
            // A code with a control character must not break the list's lines.
            depo.WriteLn(files::LineText(code) + "   *   " +
                         text::FormatFloat("#####0.0000", stok, text::DesktopSettings()));
        }
    }
    Qm1.Close();
    lines_.Flush();
}

}  // namespace desktop
