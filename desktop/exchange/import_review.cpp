// The review's work on the terminal file: the lines of the current document or request, the marks, and
// the counts and key lists handed to the posting.
#include "desktop/exchange/import_review.h"

#include "desktop/exchange/connection.h"

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/exchange/import_rows.h"
#include "desktop/exchange/terminal_tables.h"
#include "platform/text/text.h"

using import_rows::EachRow;
using text::W;

namespace desktop {

namespace {

// " and (COLUMN in (k1,k2,...)) ", empty without keys.
struct KeyList {
    explicit KeyList(std::string column) : column_(std::move(column)) {}
    void Add(long long key) {
        text_ += (text_.empty() ? " and (" + column_ + " in (" : std::string(",")) + std::to_string(key);
    }
    std::string Text() const { return text_.empty() ? text_ : text_ + ")) "; }
    std::string column_, text_;
};

// The amounts of a line the review's table of a document's lines shows as the file holds them (its
// column and the file's have one name).
constexpr const char* kLineAmounts[] = {"FMIK", "FFIY", "FTUT", "FPISK", "FISK", "FISK3", "FKDOR"};

bool Marked(memdata::Table& t, const char* field) { return !text::Trim(t.FieldByName(field).AsString()).empty(); }

// The columns a line of the review's tables takes from the file and its product, numbered n.
void SetLineFields(memdata::Table& t, int n, TSqliteQueryResults& q, const LineProduct& u) {
    t.FieldByName("FKSIR").SetAsInteger(n);
    t.FieldByName("FSIRA").SetAsInteger(n);
    t.FieldByName("FINC").SetAsInteger(0);
    t.FieldByName("FMUSREF").SetAsInteger(q.Integer("fmusref"));
    t.FieldByName("FMUSKOD").SetAsString(q.Text("fmuskod"));
    t.FieldByName("FSTKKOD").SetAsString(q.Text("fstkkod"));
    t.FieldByName("FSTKREF").SetAsInteger(u.found ? u.MREF : q.Integer("fstkref"));
    t.FieldByName("FBIR").SetAsString(q.Text("fbir"));
}

}  // namespace

void ToggleMark(memdata::Table& t, const char* field) {
    if (t.IsEmpty()) return;
    t.Edit();
    memdata::Field& f = t.FieldByName(field);
    f.SetAsString(f.AsString().empty() ? "X" : "");
    t.Post();
}

ReviewLines::ReviewLines(mysql::Connection& cn, const std::string& birimSart, const std::string& file)
    : cn_(cn), unitCondition_(birimSart), file_(file) {}

ReviewLines::~ReviewLines() = default;

std::unique_ptr<mysql::KeyRows> ReviewLines::ProductsOf(TSqliteDatabase& db, const std::string& sql) {
    auto products = std::make_unique<mysql::KeyRows>(
        &cn_, "Select MREF,MTIP1,M1KEY,MHES1,S3KOR from HPLAN  where M1MS>99 and MIPTAL=0", "M1KEY", unitCondition_);
    std::vector<std::string> codes;
    EachRow(db, sql, [&](TSqliteQueryResults& q) { codes.push_back(q.Text("fstkkod")); });
    products->Load(codes);
    return products;
}

LineProduct ReviewLines::ProductOfLine(TSqliteQueryResults& q, mysql::KeyRows& products) {
    LineProduct u;
    const mysql::Query* p = products.Find(q.Text("fstkkod"));
    u.found = p != nullptr;
    if (!u.found) return u;
    u.MREF = p->FieldByName("MREF").AsInteger();
    u.S3KOR = p->FieldByName("S3KOR").AsFloat();
    u.MHES1 = p->FieldByName("MHES1").AsString();
    u.cins = u.MHES1;
    const double mik = q.Float("fmik");
    if (p->FieldByName("MTIP1").AsInteger() == 3) {
        if (mik > 0) u.cins += W("  >>  Çıkış ");
        if (mik < 0) u.cins += W("  <<  Dönüş ");
    }
    return u;
}

void ReviewLines::LinesOfDocument(long long irs, const std::string& kod, int tur, const EachLineFn& each) {
    // The document's lines are read from the file once, into a table of the connection's own (in memory,
    // the file is not written), for their products and then for each line in order.
    TSqliteDatabase db(file_);
    db.Execute("create temp table belge_satir as Select " + terminal_tables::LineColumns() + " from FHAR where firsno=" +
               std::to_string(irs) + " and fmuskod=" + SqlQuote(kod) + import_rows::KindCondition(tur) + " order by fsira");
    const std::string sql = "select * from temp.belge_satir order by rowid";
    const auto products = ProductsOf(db, sql);
    EachRow(db, sql, [&](TSqliteQueryResults& q) { each(q, ProductOfLine(q, *products)); });
}

int ReviewLines::FillDocumentLines(memdata::Table& Gfharin, memdata::Table& Gfhar) {
    int n = 0;
    Gfhar.DisableControls();
    Gfhar.EmptyTable();
    LinesOfDocument(Gfharin.FieldByName("FINIRS").AsInteger(), Gfharin.FieldByName("FINMUSKOD").AsString(),
                   static_cast<int>(Gfharin.FieldByName("FININ2").AsInteger()),
                   [&](TSqliteQueryResults& q, const LineProduct& u) {
                       ++n;
                       Gfhar.Append();
                       SetLineFields(Gfhar, n, q, u);
                       Gfhar.FieldByName("FCINS").SetAsString(u.cins);
                       for (const char* c : kLineAmounts) Gfhar.FieldByName(c).SetAsFloat(q.Float(c));
                       Gfhar.FieldByName("FKDOR2").SetAsFloat(u.found ? u.S3KOR : 0);
                       Gfhar.Post();
                   });
    Gfhar.First();
    Gfhar.EnableControls();
    return n;
}

ReviewLines::RequestTotals ReviewLines::FillRequestLines(memdata::Table& Gthar) {
    RequestTotals t;
    Gthar.DisableControls();
    Gthar.EmptyTable();
    // Every request line of the file, whichever request is current.
    TSqliteDatabase db(file_);
    const std::string sql = terminal_tables::RequestLines();
    const auto products = ProductsOf(db, sql);
    EachRow(db, sql, [&](TSqliteQueryResults& q) {
        const LineProduct u = ProductOfLine(q, *products);
        const double mik = q.Float("fmik");
        const double arac = q.Float("fisk4");
        ++t.satir;
        Gthar.Append();
        SetLineFields(Gthar, t.satir, q, u);
        Gthar.FieldByName("FCINS").SetAsString(u.MHES1);
        Gthar.FieldByName("FMIK").SetAsFloat(mik);
        Gthar.FieldByName("FISK4").SetAsFloat(arac);
        Gthar.FieldByName("FMIK2").SetAsFloat(mik + arac);
        Gthar.Post();
        t.istenen += mik;
        t.mevcut += arac;
    });
    Gthar.First();
    Gthar.EnableControls();
    return t;
}

LinesOfDocuments::LinesOfDocuments(ReviewLines& lines, const std::vector<DocumentKey>& belgeler)
    : lines_(lines), db_(std::make_unique<TSqliteDatabase>(lines.File())) {
    // The documents go into a table of the connection's own (in memory, the file is not written), so
    // that one join gives every document's lines, by the conditions LinesOfDocument writes.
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
    const std::string sql = "Select " + terminal_tables::LineColumns() +
                            ", d.xsira from FHAR, temp.liste_belge d where firsno=d.xirs and fmuskod=d.xkod and "
                            "((d.xtur>=50 and fefat=d.xtur) or (d.xtur<50 and fefat<50)) order by d.xsira, fsira, "
                            "FHAR.rowid";
    products_ = lines_.ProductsOf(*db_, sql);
    q_.reset(db_->Query(sql));
}

LinesOfDocuments::~LinesOfDocuments() = default;

void LinesOfDocuments::Document(std::size_t k, const EachLineFn& each) {
    const int sira = q_->Column("xsira");
    while (!q_->Eof() && q_->FieldAsInteger(sira) < static_cast<int64_t>(k)) q_->Next();
    for (; !q_->Eof() && q_->FieldAsInteger(sira) == static_cast<int64_t>(k); q_->Next()) each(*q_, ReviewLines::ProductOfLine(*q_, *products_));
}

PostingSelection MarkedRecords(ReviewBatch& batch, const PostingKinds& kinds) {
    PostingSelection s;
    memdata::Table &Gfharin = batch.Gfharin, &Gtharin = batch.Gtharin, &Gmus = batch.Gmus, &Gtah = batch.Gtah;
    struct Walk {
        memdata::Table& t;
        int recNo;
    };
    Walk walks[] = {{Gfharin, Gfharin.RecNo()}, {Gtharin, Gtharin.RecNo()}, {Gmus, Gmus.RecNo()}, {Gtah, Gtah.RecNo()}};

    if (kinds.satis && batch.FATURA_SAYISI + batch.IADE_SAYISI > 0) {
        KeyList lines("FINC");
        int rows = 0, marked = 0, markedLines = 0;
        TSqliteDatabase file(batch.KAYNAK_DOSYA);
        for (Gfharin.First(); !Gfharin.Eof(); Gfharin.Next()) {
            ++rows;
            if (!Marked(Gfharin, "FINBW1")) continue;
            ++marked;
            // The document's lines by its number, customer code and kind, as the page shows them: the
            // terminal's key of a customer made on the terminal is not the server's key the row carries.
            EachRow(file,
                    "Select finc from FHAR where firsno=" +
                        std::to_string(Gfharin.FieldByName("FINIRS").AsInteger()) +
                        " and fmuskod=" + SqlQuote(Gfharin.FieldByName("FINMUSKOD").AsString()) +
                        import_rows::KindCondition(static_cast<int>(Gfharin.FieldByName("FININ2").AsInteger())) +
                        " order by fsira",
                    [&](TSqliteQueryResults& q) {
                        lines.Add(q.Integer("finc"));
                        ++markedLines;
                    });
        }
        s.SECILI_FATURA = s.SECILI_SATIR = rows;
        if (marked > 0) {
            s.SECILI_FATURA = marked;
            s.SECILI_SATIR = markedLines;
        }
        s.SATIR_LISTESI = lines.Text();
    }
    if (kinds.talep && batch.TALEP_SAYISI > 0) {
        int rows = 0, marked = 0, markedLines = 0;
        for (Gtharin.First(); !Gtharin.Eof(); Gtharin.Next()) {
            ++rows;
            if (!Marked(Gtharin, "FINBW1")) continue;
            ++marked;
            EachRow(batch.KAYNAK_DOSYA, "Select finc from TFHAR",
                    [&](TSqliteQueryResults&) { ++markedLines; });
        }
        s.SECILI_TALEP = s.SECILI_TALEP_SATIR = rows;
        if (marked > 0) {
            s.SECILI_TALEP = marked;
            s.SECILI_TALEP_SATIR = markedLines;
        }
    }
    if (kinds.musteri && batch.MUSTERI_SAYISI > 0) {
        KeyList keys("MREF");
        int rows = 0, marked = 0;
        for (Gmus.First(); !Gmus.Eof(); Gmus.Next()) {
            ++rows;
            if (!Marked(Gmus, "MBW1")) continue;
            ++marked;
            keys.Add(Gmus.FieldByName("MREF").AsInteger());
        }
        s.SECILI_MUSTERI = marked > 0 ? marked : rows;
        s.MUSTERI_LISTESI = keys.Text();
    }
    if (kinds.tahsilat && batch.TAHSILAT_SAYISI > 0) {
        KeyList keys("THINC");
        int rows = 0, marked = 0;
        for (Gtah.First(); !Gtah.Eof(); Gtah.Next()) {
            ++rows;
            if (!Marked(Gtah, "THBW1")) continue;
            ++marked;
            keys.Add(Gtah.FieldByName("THINC").AsInteger());
        }
        s.SECILI_TAHSILAT = marked > 0 ? marked : rows;
        s.TAHSILAT_LISTESI = keys.Text();
    }
    for (Walk& w : walks)
        if (w.recNo > 0) w.t.SetRecNo(w.recNo);

    s.SECILI_TOPLAM = s.SECILI_MUSTERI + s.SECILI_FATURA + s.SECILI_TALEP + s.SECILI_TAHSILAT;
    return s;
}

}  // namespace desktop
