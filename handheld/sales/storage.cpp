// Storing a completed document or request in both handheld files, deleting a reopened one, the
// recount of the reserved stock and the two negative-stock checks.
//
// Both files are written inside one transaction and every statement's result is checked: a statement
// that one file refuses rolls the document back in both and says so, where a plain Execute would leave a
// header without lines, or a document in one file only, and report nothing.
//
// A stored line names its document by number and customer code only; a sales document's lines are also
// told apart by their type code (FEFAT, the header's FINEFAT), so that an invoice and a return of one
// customer with the same number are not reopened, replaced or deleted as one.
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "common/sqlite/two_files.h"
#include "handheld/document/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/screen/screen.h"
#include "platform/system/clock.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

using handheld_document::FF;

namespace {

// Both handheld files in one transaction (the transaction file attached to the master-data file):
// unqualified names, the reads, the new keys and the reserved stock, are the master-data file's.
struct BothFiles : TwoFileTransaction {
    explicit BothFiles(const TGunAyarlari& ayar)
        : TwoFileTransaction(ayar.epdb, ayar.epdb2, {"FHARIN", "FHAR", "TFHARIN", "TFHAR"}) {
        RequireTables("main", {"HSTOK"});
    }
};

// A text that should hold a whole number (a reference, a flag, the salesman number): its digits as a
// literal, 0 when it holds anything else, so no stored text can change a statement.
std::string WholeNumber(const std::string& s) {
    long long v = 0;
    if (!text::TryStrToInt(text::Trim(s), v)) v = 0;
    return SqlInt(v);
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + v[i];
    return s;
}

// Focus on the list with all its rows selected (the first one where only one can be).
void SelectAll(ui::ListView* lv) {
    lv->SetFocus();
    if (lv->ItemCount() == 0) return;
    if (!lv->MultiSelect()) {
        lv->SetItemIndex(0);
        return;
    }
    for (int r = 0; r < lv->ItemCount(); ++r) lv->SetSelected(r, true);
}

// The stored lines of the reopened document (its number, customer and, for a sales document, its stored
// type code), as a where clause.
std::string StoredLines(const TFvorka2& f) {
    std::string w = " where firsno=" + SqlInt(f.ESKINO) + " and fmuskod=" + SqlQuote(f.ESKIKOD);
    if (f.TALEPSW != 1) w += " and fefat=" + SqlInt(f.ESKIEFAT);
    return w;
}

}  // namespace

namespace {

struct DocumentValues {
    std::string number;  // the document number, digits only
    std::string table, lineTable;
    std::vector<std::pair<std::string, std::string>> header;  // column, value (without FININC)
    std::string typeCode;
};

// Column and value texts of the header row, as BELGE_KAYDET writes and updates it.
DocumentValues HeaderValues(TFvorka2& f, bool request, const std::string& number) {
    auto n = [&](double v) {
        f.SQLSAYI = v;
        f.SQL_SAYI();
        return f.SQLTXT;
    };
    DocumentValues d;
    d.table = request ? "TFHARIN" : "FHARIN";
    d.lineTable = request ? "TFHAR" : "FHAR";
    d.number = number;
    std::string name = text::Trim(f.AMAD);
    if (!f.LOTTXT.empty()) name += " = " + f.LOTTXT;
    const std::string pay = text::Trim(f.CB_ODEME->Text());
    const int otp = pay == "S" ? 1 : pay == "C" ? 2 : pay == "V" ? 3 : pay == "A" ? 4 : 0;
    f.SAYITXT = f.ef4->Text();
    f.SAYI_OKU();
    const long long days = static_cast<long long>(f.SAYI);
    d.typeCode = f.BTIP >= 50 ? SqlInt(f.BTIP) : WholeNumber(f.AEFAT);
    const double z = 0;
    const bool sale = !request;
    d.header = {
        {"FINIRS", d.number},
        {"FINMUSKOD", SqlQuote(f.AMKOD)},
        {"FINMUSREF", WholeNumber(f.AMREF)},
        {"FINMUSAD", SqlQuote(name)},
        {"FINKTAR", SqlQuote(f.BTAR)},
        {"FINFANO", "0"},
        {"FINAINO", WholeNumber(f.IRSNO)},
        {"FINSVTAR", SqlQuote("")},
        {"FINSVSAAT", SqlQuote(f.KAYITDURUM == 2 ? f.ESKISAAT : f.HSAAT)},
        {"FINMIKTOP", n(f.TMIKTOP)},
        {"FINADET", text::Trim(FF("####0", f.ADET))},
        {"FINTUT", n(sale ? f.TTUT : z)},
        {"FINISTU1", n(sale ? f.TISTU1 : z)},
        {"FINISTU2", n(sale ? f.TISTU2 : z)},
        {"FINISTU3", n(sale ? f.TISTU3 : z)},
        {"FINISTU4", n(sale ? f.TISTU4 : z)},
        {"FINISTU5", n(sale ? f.TISTU5 : z)},
        {"FINISMISK", n(sale ? f.TISMISK : z)},
        {"FINISGEN", n(sale ? f.TISTU1 + f.TISTU2 + f.TISTU3 + f.TISTU4 + f.TISTU5 + f.TISMISK : z)},
        {"FINMAT", n(sale ? f.TMAT : z)},
        {"FINMAT1", n(sale ? z : f.TMAT1)},
        {"FINMAT2", n(sale ? z : f.TMAT2)},
        {"FINKDTUT", n(sale ? f.TKDTUT : z)},
        {"FINKDTUT1", "0"},
        {"FINKDTUT2", "0"},
        {"FINNET", n(sale ? f.TNET : z)},
        {"FINOTP", SqlInt(sale ? otp : 0)},
        {"FINOGN", SqlInt(sale ? days : 0)},
        {"FINYENES", WholeNumber(f.AMYENES)},
        {"FINEFAT", sale ? d.typeCode : "0"},
    };
    if (request) d.typeCode = "0";
    return d;
}

// The line row of line i, as SATIR_KAYDET inserts it.
std::string LineInsert(TFvorka2& f, const DocumentValues& d, int i, int32_t key, bool request,
                       const std::string& schema) {
    auto n = [&](double v) {
        f.SQLSAYI = request ? 0 : v;
        f.SQL_SAYI();
        return f.SQLTXT;
    };
    auto q = [&](double v) {  // quantities: a request keeps them too
        f.SQLSAYI = v;
        f.SQL_SAYI();
        return f.SQLTXT;
    };
    const std::vector<std::string> cols = {
        "FINC",   "FIRSNO", "FSIRA",   "FMUSKOD", "FMUSREF", "FSTKKOD", "FSTKREF", "FKTAR",   "FKFANO",
        "FKAINO", "FSERVIS", "FSTK",   "FCARI",   "FKHD",    "FMIK",    "FMIK1",   "FMIK2",   "FFIY",
        "FTUT",   "FMAT",   "FMAT1",   "FMAT2",   "FKDOR",   "FBIR",    "FKDTUT",  "FKDTUT1", "FKDTUT2",
        "FNET",   "FPISK",  "FISK",    "FISK3",   "FISK4",   "FISK5",   "FISB",    "FISF",    "FMISK",
        "FISTU1", "FISTU2", "FISTU3",  "FISTU4",  "FISTU5",  "FISTUB",  "FISTUF",  "FYENES",  "FEFAT"};
    const std::vector<std::string> vals = {
        SqlInt(key),          d.number,          SqlInt(i),           SqlQuote(f.AMKOD),   WholeNumber(f.AMREF),
        SqlQuote(f.SKOD[i]),  SqlInt(f.SREF[i]), SqlQuote(f.BTAR),    "0",                 WholeNumber(f.IRSNO),
        WholeNumber(f.PLASKOD), "1",             "1",                 "1",                 q(f.SMIK[i]),
        "0",                  "0",               n(f.SFIY[i]),        n(f.STUT[i]),        n(f.SMAT[i]),
        n(f.SMAT1[i]),        n(f.SMAT2[i]),     n(f.SKDOR[i]),       SqlQuote(f.SBIR[i]), n(f.SKDTUT[i]),
        n(f.SKDTUT1[i]),      n(f.SKDTUT2[i]),   n(f.SNET[i]),        n(f.SPISK[i]),       n(f.SISK[i]),
        n(f.SISK3[i]),        q(f.SISK4[i]),     "0",                 "0",                 "0",
        n(f.SMISK[i]),        n(f.SISTU1[i]),    n(f.SISTU2[i]),      n(f.SISTU3[i]),      n(f.SISTU4[i]),
        n(f.SISTU5[i]),       "0",               "0",                 WholeNumber(f.AMYENES), d.typeCode};
    return "insert into " + schema + d.lineTable + " (" + Joined(cols) + ") values (" + Joined(vals) + ")";
}

}  // namespace

void TFvorka2::SATIS_EVETClick() {
    BTIP = 0;
    if (BUT_TUR->Caption() == "I" && SATSAY > 0) BTIP = 50;
    if (BUT_TUR->Caption() == "A" && SATSAY > 0) BTIP = 60;
    ONAY_KAPAT();
    ef4->Hide();
    ef1->Hide();
    if (TAHMOD == 1) {
        if (SATSAY < 1) {
            ui::ShowMessage("<< BILGI YOK >>\r\n================\r\n\r\nKAYIT iPTAL EDiLECEK");
            TAHMOD = 9;
        } else if (!BELGE_KAYDET()) {
            // Refused as already stored, or not taken by the files: the document stays on the screen.
            if (NOSEC > 1000)
                ui::ShowMessage("Kayit No : " + ef1->Text() + "\r\n================\r\n\r\nONCEDEN KAYITLI");
            ef1->Show();
            ef4->Show();
            ONAY_KAPAT();
            return;
        }
    }
    if (TAHMOD == 9 && KAYITDURUM == 2) BELGE_SIL();
    ef1->Show();
    ef4->Show();
    PAN_SATIS->Hide();
    if (DONUS == 1) {
        PAN_MUSTERI->Show();
        OLAY_SW = 0;
        for (ui::Edit* e : {e1, e1tel, e1bar}) e->Clear();
        MUSFILTRE = 1;
        MUSGOSTER = 0;
        MUSTERI_LISTELE(e1->Text());
        OLAY_SW = 1;
        SelectAll(LV_MUSTERI);
    }
    if (DONUS == 2) {
        OLAY_SW = 0;
        HARFSW = 0;
        BELGESAY = 0;
        e88->Clear();
        BELGE_LISTELE(e88->Text());
        OLAY_SW = 1;
        if (BELGESAY == 0) {
            PAN_MUSTERI->Show();
        } else {
            PAN_BELGE->Show();
            SelectAll(LV_BELGE);
        }
    }
}

void TFvorka2::TALEP_EVETClick() {
    ONAY_KAPAT();
    // A request the files did not take stays on the screen instead of closing the form.
    if (TAHMOD == 1 && !BELGE_KAYDET()) return;
    if (TAHMOD == 9 && KAYITDURUM == 2 && !BELGE_SIL()) return;
    MUSTUS.clear();
    SIP_AC();
    Form->Close();
}

bool TFvorka2::BELGE_KAYDET() {
    const bool request = TALEPSW == 1;
    // Whatever led here, no header or line is written without its customer's code and ref.
    if (text::Trim(AMKOD).empty() || WholeNumber(AMREF) == "0") {
        NOSEC = 0;
        ui::ShowMessage("MUSTERI SECILMEDI");
        return false;
    }
    // The number is written as digits only, whatever the edit holds.
    SAYITXT = text::Trim((request ? ef51 : ef1)->Text());
    SAYI_OKU();
    const std::string number = SAYI != 0 ? FF("#######0", SAYI) : "0";
    ef1->SetText(request ? ef51->Text() : number);
    if (request) ef4->SetText("0");
    std::string days = text::Trim(ef4->Text());
    ef4->SetText(days.empty() ? "0" : days);
    NOSEC = 0;
    if (HSAAT.empty()) {
        const text::DateTime now = sys::Now();
        HSAAT = text::PadLeft(std::to_string(now.Hour), 2, '0') + ":" + text::PadLeft(std::to_string(now.Minute), 2, '0');
    }
    if (KAYITDURUM == 2 && ESKISAAT.empty()) ESKISAAT = HSAAT;

    const DocumentValues d = HeaderValues(*this, request, number);

    try {
        BothFiles files(AYAR);
        // A sales document whose number, date and type another stored document has is refused. A
        // reopened one is checked too (against the others): renumbered or given another kind onto a stored
        // document of its customer, the two would share their lines from then on.
        if (!request) {
            std::string sql = "select count(*) from fharin where finirs=" + d.number +
                              " and finktar=" + SqlQuote(BTAR) + " and finefat=" + d.typeCode;
            if (KAYITDURUM == 2) sql += " and fininc<>" + SqlInt(ESKIINC);
            {
                std::unique_ptr<TSqliteQueryResults> q(files.First().Query(sql));
                SAYITXT = q->Eof() ? "" : q->FieldAsText(0);
            }
            SAYI_OKU();
            if (SAYI > 0) {
                NOSEC = 1200;
                return false;  // already stored: nothing is written
            }
        }
        if (KAYITDURUM != 2) {
            NOSEC = 2;
            const int32_t key = SONNO_OKU(files.First());
            std::vector<std::string> cols{"FININC"}, vals{SqlInt(key)};
            for (auto& [c, v] : d.header) {
                cols.push_back(c);
                vals.push_back(v);
            }
            const std::string values = " (" + Joined(cols) + ") values (" + Joined(vals) + ")";
            files.Write([&](const std::string& db) { return "insert into " + db + d.table + values; });
        } else {
            std::string set;
            for (auto& [c, v] : d.header) set += (set.empty() ? "" : ", ") + c + "=" + v;
            files.Write([&](const std::string& db) {
                return "update " + db + d.table + " set " + set + " where fininc=" + SqlInt(ESKIINC);
            });
            files.Write([&](const std::string& db) { return "delete from " + db + d.lineTable + StoredLines(*this); });
        }
        // Each key is asked for after the line before it was written, so one document's keys run on.
        for (SATIRNO = 1; SATIRNO <= SATSAY; ++SATIRNO) {
            NOSEC = 4;
            const int32_t key = SONNO_OKU(files.First());
            files.Write([&](const std::string& db) { return LineInsert(*this, d, SATIRNO, key, request, db); });
        }
        NOSEC = 0;
        // The reserved stock is recounted before the commit: it is stored with the document or not at all,
        // and a failing recount is never reported for a document that was stored.
        if (!request && BTUR != 4) {
            REZMOD = KAYITDURUM == 2 ? 2 : 1;
            MEVCUT4_YAZ(files.First());
        }
        files.Commit();
    } catch (const ESqliteException& e) {
        NOSEC = 0;
        handheld_screen::StoreFailed(e, AYAR);
        return false;
    }
    AKTUTTXT = request ? "0" : text::FloatToStr(TNET, text::TerminalSettings());
    SON.BAKIYE = AKTUTTXT;
    return true;
}

bool TFvorka2::BELGE_SIL() {
    const bool request = TALEPSW == 1;
    const std::string header = request ? "tfharin" : "fharin";
    const std::string lines = request ? "tfhar" : "fhar";
    try {
        BothFiles files(AYAR);
        files.Write([&](const std::string& db) { return "delete from " + db + header + " where fininc=" + SqlInt(ESKIINC); });
        files.Write([&](const std::string& db) { return "delete from " + db + lines + StoredLines(*this); });
        if (!request && BTUR != 4) {
            REZMOD = 9;
            MEVCUT4_YAZ(files.First());
        }
        files.Commit();
    } catch (const ESqliteException& e) {
        handheld_screen::StoreFailed(e, AYAR);
        return false;
    }
    return true;
}

void TFvorka2::MEVCUT4_YAZ(TSqliteDatabase& db) {
    if (ESKISAY == 0 && SATSAY == 0) return;
    // S3MEVCUT4: the item's quantity in every stored sale and waybill of the master-data file (db's
    // unqualified tables), recounted, never added to. The items of the document are summed in one pass
    // over the lines and written in one statement (a scan of the lines and of the items for each line
    // before).
    std::vector<std::string> codes;
    if ((REZMOD == 9 || REZMOD == 2) && ESKISAY > 0)
        for (int k = 1; k <= ESKISAY && k <= kMaxLines; ++k) codes.push_back(SKOD2[k]);
    if (REZMOD != 9)
        for (int k = 1; k <= SATSAY && k <= kMaxLines; ++k) codes.push_back(SKOD[k]);
    if (codes.empty()) return;
    std::string list;
    for (const std::string& code : codes) list += (list.empty() ? "" : ",") + SqlQuote(code);
    std::unordered_map<std::string, std::string> sums;
    {
        std::unique_ptr<TSqliteQueryResults> q(db.Query(
            "select fstkkod, sum(fmik) as TFMIK from fhar where fefat<60 and fstkkod in (" + list + ") group by fstkkod"));
        for (; !q->Eof(); q->Next()) sums[q->FieldAsText(0)] = q->FieldAsText(1);
    }
    std::string values;
    for (const std::string& code : codes) {
        const auto sum = sums.find(SqlQuotedValue(code));
        SAYITXT = sum == sums.end() ? "" : sum->second;
        SAYI_OKU();
        SQLSAYI = SAYI;
        SQL_SAYI();
        values += " when " + SqlQuote(code) + " then " + SQLTXT;
    }
    RunChecked(db, "update hstok set s3mevcut4=case m1key" + values + " end where m1key in (" + list + ")");
}

namespace {

// The document number of ef1 as the stock checks compare it (text that is no number counts as 0).
long long DocumentNumber(TFvorka2& f) {
    f.SAYITXT = f.ef1->Text();
    f.SAYI_OKU();
    return static_cast<long long>(f.SAYI);
}

}  // namespace

void TFvorka2::SATIR_STOK_KONTROL() {
    SATIR_HESAPLA();
    EKSIVAR = 0;
    if (TALEPSW != 0 || BTUR == 4) return;
    double q = UMIK;
    for (int i = 1; i <= kMaxLines; ++i) {
        if (SKOD[i].empty() || SMIK[i] == 0) break;
        if (SKOD[i] == UKOD && !(SATIR_DURUM == 3 && i == SATIRNO)) q += SMIK[i];
    }
    EKSIMIK = 0;
    EKSIKOD = UKOD;
    EKSIAD = UAD;
    // What the other stored documents took, of every item at once, read again for another document
    // and when the file changed since: one scan of the lines for the document instead of one a line.
    TSqliteDatabase& db = LookupDb();
    const long long version = LookupDataVersion();
    const long long number = DocumentNumber(*this);
    if (!taken_.read || taken_.number != number || taken_.dataVersion != version) {
        taken_.byCode.clear();
        std::unique_ptr<TSqliteQueryResults> t(db.Query(
            "select fstkkod, sum(fmik) from fhar where firsno<>" + SqlInt(number) + " and fstkkod is not null group by fstkkod"));
        for (; !t->Eof(); t->Next()) taken_.byCode[t->FieldAsText(0)] = t->FieldAsText(1);
        taken_.read = true;
        taken_.number = number;
        taken_.dataVersion = version;
    }
    std::unique_ptr<TSqliteQueryResults> s(db.Query("select s3mevcut from hstok where m1key=" + SqlQuote(UKOD)));
    SAYITXT = s->Eof() ? "" : s->FieldAsText(0);
    s.reset();
    SAYI_OKU();
    const double item = SAYI;
    const auto d = taken_.byCode.find(SqlQuotedValue(UKOD));
    SAYITXT = d == taken_.byCode.end() ? "" : d->second;
    SAYI_OKU();
    const double left = item - SAYI - q;
    if (left < 0) {
        EKSIMIK = left;
        EKSIVAR = 1;
    }
}

void TFvorka2::BELGE_STOK_KONTROL() {
    EKSIVAR = 0;
    if (TALEPSW != 0 || BTUR == 4) return;
    EKSIMIK = 0;
    EKSIKOD.clear();
    EKSIAD.clear();
    // The stock of the document's items and what the other stored documents took of them, each read in
    // one statement for all lines (two scans of the files for each line before).
    std::string codes, refs;
    for (int i = 1; i <= SATSAY && i <= kMaxLines; ++i) {
        if (SMIK[i] == 0 || SKOD[i].empty()) continue;
        codes += (codes.empty() ? "" : ",") + SqlQuote(SKOD[i]);
        refs += (refs.empty() ? "" : ",") + SqlInt(SREF[i]);
    }
    if (codes.empty()) return;
    TSqliteDatabase db(AYAR.epdb);
    std::unordered_map<std::string, std::string> stock;
    std::unordered_map<long long, std::string> taken;
    {
        // The first item of a code, as the lookup of one code took it.
        std::unique_ptr<TSqliteQueryResults> q(
            db.Query("select m1key, s3mevcut from hstok where m1key in (" + codes + ")"));
        for (; !q->Eof(); q->Next()) stock.try_emplace(q->FieldAsText(0), q->FieldAsText(1));
    }
    {
        std::unique_ptr<TSqliteQueryResults> q(db.Query("select fstkref, sum(fmik) from fhar where fstkref in (" + refs +
                                                         ") and firsno<>" + SqlInt(DocumentNumber(*this)) +
                                                         " and fstkref=cast(fstkref as integer) group by fstkref"));
        for (; !q->Eof(); q->Next()) taken[q->FieldAsInteger(0)] = q->FieldAsText(1);
    }
    auto number = [&](const std::string& t) {
        SAYITXT = t;
        SAYI_OKU();
        return SAYI;
    };
    for (int i = 1; i <= SATSAY && i <= kMaxLines; ++i) {
        if (SMIK[i] == 0 || SKOD[i].empty()) continue;
        const auto s = stock.find(SqlQuotedValue(SKOD[i]));
        const auto d = taken.find(SREF[i]);
        const double item = number(s == stock.end() ? "" : s->second);
        const double left = item - number(d == taken.end() ? "" : d->second) - SMIK[i];
        if (left < 0) {
            EKSIMIK = left;
            EKSIKOD = SKOD[i];
            EKSIAD = SAD[i];
            EKSIVAR = 1;
        }
    }
}
