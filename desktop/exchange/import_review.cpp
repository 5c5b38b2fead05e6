// The import review's work on the terminal file: the lines of the current document or request, the
// marks, and the counts and key lists handed to the posting.
#include <memory>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/exchange/import_rows.h"
#include "desktop/forms/fvund3.h"
#include "platform/text/text.h"
#include "platform/ui/message.h"

using import_rows::EachRow;
using import_rows::Money;
using text::W;

namespace {

constexpr const char* kLineColumns =
    "Select finc, firsno, fsira, fmuskod, fmusref, fstkkod, fstkref, fktar, fkfano,  fservis, fstk, fcari, fkhd, "
    "fmik, fmik1, fmik2, ffiy, ftut, fmat, fmat1, fmat2, fkdor, fbir,  fkdtut, fkdtut1, fkdtut2, fnet, fpisk, fisk, "
    "fisk3, fisk4, fisk5, fisb, fisf, fmisk,  fistu1, fistu2, fistu3, fistu4, fistu5, fistub, fistuf, fyenes,fkaino   ";



// " and (COLUMN in (k1,k2,...)) ", empty without keys.
struct KeyList {
    explicit KeyList(std::string column) : column_(std::move(column)) {}
    void Add(long long key) {
        text_ += (text_.empty() ? " and (" + column_ + " in (" : std::string(",")) + std::to_string(key);
    }
    std::string Text() const { return text_.empty() ? text_ : text_ + ")) "; }
    std::string column_, text_;
};

bool Marked(memdata::Table& t, const char* field) { return !text::Trim(t.FieldByName(field).AsString()).empty(); }

}  // namespace

void TFvund3::IsaretDegistir(memdata::Table& t, const char* field) {
    if (t.IsEmpty()) return;
    t.Edit();
    memdata::Field& f = t.FieldByName(field);
    f.SetAsString(f.AsString().empty() ? "X" : "");
    t.Post();
}

void TFvund3::FHAR_GOSTER() {
    for (ui::Edit* e : {Etop, Eisk, Emat, Ekdv, Enet}) e->SetText("");
    if (Gfharin.IsEmpty()) return;
    const std::string kod = Gfharin.FieldByName("FINMUSKOD").AsString();
    const long long irs = Gfharin.FieldByName("FINIRS").AsInteger();
    const text::FormatSettings fs = text::DesktopSettings();
    Knkod->SetText(kod + "  " + Gfharin.FieldByName("FINMUSAD").AsString());
    Kntar->SetText("Tarih  :  " + Gfharin.FieldByName("FINKTAR").AsString());
    Knfno->SetText("Kay.No :  " + text::FormatFloat("######", static_cast<double>(irs), fs));
    Lfser->SetText("Ser :  " + text::FormatFloat("##", static_cast<double>(Gfharin.FieldByName("FINSERNO").AsInteger()), fs) +
                   "  Rut : " + Gfharin.FieldByName("FINRUT").AsString());
    Etop->SetText(Money(Gfharin.FieldByName("FINTUT").AsFloat()));
    Eisk->SetText(Money(Gfharin.FieldByName("FINISGEN").AsFloat()));
    Emat->SetText(Money(Gfharin.FieldByName("FINMAT").AsFloat()));
    Ekdv->SetText(Money(Gfharin.FieldByName("FINKDTUT").AsFloat()));
    Enet->SetText(Money(Gfharin.FieldByName("FINNET").AsFloat()));

    SATIR_SAYISI = 0;
    Gfhar.DisableControls();
    Gfhar.EmptyTable();
    BelgeSatirlari(irs, kod, static_cast<int>(Gfharin.FieldByName("FININ2").AsInteger()), [&](TSqliteQueryResults& q, bool found, const std::string& cins) {
        const double mik = q.FieldAsFloat(13);
        ++SATIR_SAYISI;
        Gfhar.Append();
        Gfhar.FieldByName("FKSIR").SetAsInteger(SATIR_SAYISI);
        Gfhar.FieldByName("FSIRA").SetAsInteger(SATIR_SAYISI);
        Gfhar.FieldByName("FINC").SetAsInteger(0);
        Gfhar.FieldByName("FMUSREF").SetAsInteger(q.FieldAsInteger(4));
        Gfhar.FieldByName("FMUSKOD").SetAsString(q.FieldAsText(3));
        Gfhar.FieldByName("FSTKKOD").SetAsString(q.FieldAsText(5));
        Gfhar.FieldByName("FSTKREF").SetAsInteger(found ? Qm3.FieldByName("MREF").AsInteger() : q.FieldAsInteger(6));
        Gfhar.FieldByName("FCINS").SetAsString(cins);
        Gfhar.FieldByName("FBIR").SetAsString(q.FieldAsText(22));
        Gfhar.FieldByName("FMIK").SetAsFloat(mik);
        Gfhar.FieldByName("FFIY").SetAsFloat(q.FieldAsFloat(16));
        Gfhar.FieldByName("FTUT").SetAsFloat(q.FieldAsFloat(17));
        Gfhar.FieldByName("FPISK").SetAsFloat(q.FieldAsFloat(27));
        Gfhar.FieldByName("FISK").SetAsFloat(q.FieldAsFloat(28));
        Gfhar.FieldByName("FISK3").SetAsFloat(q.FieldAsFloat(29));
        Gfhar.FieldByName("FKDOR").SetAsFloat(q.FieldAsFloat(21));
        Gfhar.FieldByName("FKDOR2").SetAsFloat(found ? Qm3.FieldByName("S3KOR").AsFloat() : 0);
        Gfhar.Post();
    });
    Gfhar.First();
    Gfhar.EnableControls();
}

void TFvund3::SatirUrunu(TSqliteQueryResults& q, const SatirFn& each) {
    const bool found = Bul(Qm3, "Select MREF,MTIP1,M1KEY,MHES1,S3KOR from HPLAN  where M1MS>99 and MIPTAL=0 "
                                "and M1KEY=" + Mcn1().Quote(q.FieldAsText(5)) + BIRIM_SART);
    const double mik = q.FieldAsFloat(13);
    std::string cins = found ? Qm3.FieldByName("MHES1").AsString() : "";
    if (found && Qm3.FieldByName("MTIP1").AsInteger() == 3) {
        if (mik > 0) cins += W("  >>  Çıkış ");
        if (mik < 0) cins += W("  <<  Dönüş ");
    }
    each(q, found, cins);
}

void TFvund3::BelgeSatirlari(long long irs, const std::string& kod, int tur, const SatirFn& each) {
    EachRow(KAYNAK_DOSYA,
            std::string(kLineColumns) + "from FHAR where firsno=" + std::to_string(irs) + " and fmuskod=" + SqlQuote(kod) +
                import_rows::TurSarti(tur) + " order by fsira",
            [&](TSqliteQueryResults& q) { SatirUrunu(q, each); });
    Qm3.Close();
}

TFvund3::SatirListesi::SatirListesi(TFvund3& w, const std::vector<BelgeAnahtari>& belgeler)
    : w_(w), db_(std::make_unique<TSqliteDatabase>(w.KAYNAK_DOSYA)) {
    // The documents go into a table of the connection's own (in memory, the file is not written), so
    // that one join gives every document's lines, by the conditions BelgeSatirlari writes.
    db_->Execute("create temp table liste_belge (xsira integer, xirs integer, xkod text, xtur integer)");
    {
        TSqliteStatement insert(*db_, "insert into temp.liste_belge values (?,?,?,?)");
        for (std::size_t k = 0; k < belgeler.size(); ++k) {
            insert.BindInteger(1, static_cast<int64_t>(k));
            insert.BindInteger(2, belgeler[k].irs);
            insert.BindText(3, SqlQuotedValue(belgeler[k].kod));
            insert.BindInteger(4, belgeler[k].tur);
            insert.RunChecked();
        }
    }
    q_.reset(db_->Query(std::string(kLineColumns) +
                        ", d.xsira from FHAR, temp.liste_belge d where firsno=d.xirs and fmuskod=d.xkod and "
                        "((d.xtur>=50 and fefat=d.xtur) or (d.xtur<50 and fefat<50)) order by d.xsira, fsira, "
                        "FHAR.rowid"));
}

TFvund3::SatirListesi::~SatirListesi() {
    q_.reset();
    w_.Qm3.Close();
}

void TFvund3::SatirListesi::Belge(std::size_t k, const SatirFn& each) {
    constexpr int kSira = 44;  // the column after kLineColumns'
    while (!q_->Eof() && q_->FieldAsInteger(kSira) < static_cast<int64_t>(k)) q_->Next();
    for (; !q_->Eof() && q_->FieldAsInteger(kSira) == static_cast<int64_t>(k); q_->Next()) w_.SatirUrunu(*q_, each);
}

void TFvund3::Talep_GOSTER() {
    for (ui::Edit* e : {EMIK1, EMIK2, EMIK3}) e->SetText("");
    if (Gtharin.IsEmpty()) return;
    const text::FormatSettings fs = text::DesktopSettings();
    Knkod->SetText("  " + Gtharin.FieldByName("FINMUSKOD").AsString() + "    MAL TALEBi");
    Kntar->SetText("Tarih  :  " + Gtharin.FieldByName("FINKTAR").AsString());
    Knfno->SetText("Kay.No :  " +
                   text::FormatFloat("######", static_cast<double>(Gtharin.FieldByName("FINIRS").AsInteger()), fs));

    mysql::Connection& cn = Mcn1();
    SATIR_SAYISI = 0;
    double istenen = 0, mevcut = 0;
    Gthar.DisableControls();
    Gthar.EmptyTable();
    // Every request line of the file, whichever request is current.
    EachRow(KAYNAK_DOSYA, std::string(kLineColumns) + "from TFHAR order by fsira", [&](TSqliteQueryResults& q) {
        const bool found = Bul(Qm3, "Select MREF,MTIP1,M1KEY,MHES1,S3KOR from HPLAN  where M1MS>99 and MIPTAL=0 "
                                    "and M1KEY=" + cn.Quote(q.FieldAsText(5)) + BIRIM_SART);
        const double mik = q.FieldAsFloat(13);
        const double arac = q.FieldAsFloat(30);
        ++SATIR_SAYISI;
        Gthar.Append();
        Gthar.FieldByName("FKSIR").SetAsInteger(SATIR_SAYISI);
        Gthar.FieldByName("FSIRA").SetAsInteger(SATIR_SAYISI);
        Gthar.FieldByName("FINC").SetAsInteger(0);
        Gthar.FieldByName("FMUSREF").SetAsInteger(q.FieldAsInteger(4));
        Gthar.FieldByName("FMUSKOD").SetAsString(q.FieldAsText(3));
        Gthar.FieldByName("FSTKKOD").SetAsString(q.FieldAsText(5));
        Gthar.FieldByName("FSTKREF").SetAsInteger(found ? Qm3.FieldByName("MREF").AsInteger() : q.FieldAsInteger(6));
        Gthar.FieldByName("FCINS").SetAsString(found ? Qm3.FieldByName("MHES1").AsString() : "");
        Gthar.FieldByName("FBIR").SetAsString(q.FieldAsText(22));
        Gthar.FieldByName("FMIK").SetAsFloat(mik);
        Gthar.FieldByName("FISK4").SetAsFloat(arac);
        Gthar.FieldByName("FMIK2").SetAsFloat(mik + arac);
        Gthar.Post();
        istenen += mik;
        mevcut += arac;
    });
    Qm3.Close();
    Gthar.First();
    Gthar.EnableControls();
    EMIK1->SetText(Money(istenen));
    EMIK2->SetText(Money(mevcut));
    EMIK3->SetText(Money(istenen + mevcut));
}

void TFvund3::AKTAR_HAZIRLIK() {
    SECILI_TOPLAM = 0;
    if (ui::MessageBox(W("VERİLER  AKTARILACAK.     E M İ N M İ S İ N İ Z      . . . . . . ?"),
                       W("VERİ     >>       A K T A R I M I       . . . . . . . . ."),
                       ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    MUSTERI_LISTESI.clear();
    SATIR_LISTESI.clear();
    TAHSILAT_LISTESI.clear();
    SECILI_MUSTERI = SECILI_FATURA = SECILI_SATIR = SECILI_TALEP = SECILI_TALEP_SATIR = SECILI_TAHSILAT = 0;

    // Walking the tables must not reload the lines; the page is put back as it was afterwards.
    const int pageFlag = SAYFA_SW;
    SAYFA_SW = 0;
    struct Walk {
        memdata::Table& t;
        int recNo;
    };
    Walk walks[] = {{Gfharin, Gfharin.RecNo()}, {Gtharin, Gtharin.RecNo()}, {Gmus, Gmus.RecNo()}, {Gtah, Gtah.RecNo()}};

    if (RAKTAR1->Checked() && YUKLENEN_FATURA + YUKLENEN_IADE > 0) {
        KeyList lines("FINC");
        int rows = 0, marked = 0, markedLines = 0;
        TSqliteDatabase file(KAYNAK_DOSYA);
        for (Gfharin.First(); !Gfharin.Eof(); Gfharin.Next()) {
            ++rows;
            if (!Marked(Gfharin, "FINBW1")) continue;
            ++marked;
            // The document's lines by its number, customer code and kind, as the page shows them: the
            // terminal's key of a customer made on the terminal is not the server's key the row carries.
            EachRow(file,
                    "Select finc, firsno, fsira, fmuskod, fmusref  from FHAR where firsno=" +
                        std::to_string(Gfharin.FieldByName("FINIRS").AsInteger()) +
                        " and fmuskod=" + SqlQuote(Gfharin.FieldByName("FINMUSKOD").AsString()) +
                        import_rows::TurSarti(static_cast<int>(Gfharin.FieldByName("FININ2").AsInteger())) +
                        " order by fsira",
                    [&](TSqliteQueryResults& q) {
                        lines.Add(q.FieldAsInteger(0));
                        ++markedLines;
                    });
        }
        SECILI_FATURA = SECILI_SATIR = rows;
        if (marked > 0) {
            SECILI_FATURA = marked;
            SECILI_SATIR = markedLines;
        }
        SATIR_LISTESI = lines.Text();
    }
    if (RAKTAR3->Checked() && YUKLENEN_TALEP > 0) {
        int rows = 0, marked = 0, markedLines = 0;
        for (Gtharin.First(); !Gtharin.Eof(); Gtharin.Next()) {
            ++rows;
            if (!Marked(Gtharin, "FINBW1")) continue;
            ++marked;
            EachRow(KAYNAK_DOSYA, "Select finc, firsno, fsira, fmuskod, fmusref  from TFHAR order by fsira",
                    [&](TSqliteQueryResults&) { ++markedLines; });
        }
        SECILI_TALEP = SECILI_TALEP_SATIR = rows;
        if (marked > 0) {
            SECILI_TALEP = marked;
            SECILI_TALEP_SATIR = markedLines;
        }
    }
    if (RAKTAR4->Checked() && YUKLENEN_MUSTERI > 0) {
        KeyList keys("MREF");
        int rows = 0, marked = 0;
        for (Gmus.First(); !Gmus.Eof(); Gmus.Next()) {
            ++rows;
            if (!Marked(Gmus, "MBW1")) continue;
            ++marked;
            keys.Add(Gmus.FieldByName("MREF").AsInteger());
        }
        SECILI_MUSTERI = marked > 0 ? marked : rows;
        MUSTERI_LISTESI = keys.Text();
    }
    if (RAKTAR2->Checked() && YUKLENEN_TAHSILAT > 0) {
        KeyList keys("THINC");
        int rows = 0, marked = 0;
        for (Gtah.First(); !Gtah.Eof(); Gtah.Next()) {
            ++rows;
            if (!Marked(Gtah, "THBW1")) continue;
            ++marked;
            keys.Add(Gtah.FieldByName("THINC").AsInteger());
        }
        SECILI_TAHSILAT = marked > 0 ? marked : rows;
        TAHSILAT_LISTESI = keys.Text();
    }
    for (Walk& w : walks)
        if (w.recNo > 0) w.t.SetRecNo(w.recNo);
    SAYFA_SW = pageFlag;

    SECILI_TOPLAM = SECILI_MUSTERI + SECILI_FATURA + SECILI_TALEP + SECILI_TAHSILAT;
    if (SECILI_TOPLAM == 0) ui::ShowMessage(W("UYARI  >>     AKTARILACAK  BİLGİ  YOK   . . . . . . . . . "));
}
