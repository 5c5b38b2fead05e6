#include "desktop/reports/review_list.h"

#include "common/sqlite/sqlite_database.h"
#include "platform/report/report.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"

using text::W;

namespace desktop {

namespace {

constexpr report::Color kKutuRengi = 15921906;  // the grey of the column heading boxes
constexpr int kSatir = 0, kBos = 40, kBaslik = 50, kToplam = 52;  // FIN5: line, blank, heading, total

// Where QR2 lies to the right of QR1, band by band (the two sum labels each by their own amount).
struct ListOffsets {
    double baslik = 0, detay = 0, ozet = 0, miktar = 0, toplam = 0;
};
constexpr ListOffsets kQR1{};
constexpr ListOffsets kQR2{24.9, report::Pixels(93), 24.3, 25.1, 24.3};

report::Font FontOfSize(double size, bool bold = false) {
    report::Font f;
    f.Name = "Arial";
    f.Size = size;
    f.Bold = bold;
    return f;
}

report::Label& AddLabel(report::Band& b, const char* name, double left, double top, double width, double size,
                      bool bold, const std::string& caption = "") {
    auto& l = b.Add<report::Label>(name);
    l.SetBounds(left, top, width, 0);
    l.TextFont = FontOfSize(size, bold);
    l.Caption = caption;
    return l;
}

report::DataField& AddDataField(report::Band& b, const char* name, double left, double width, report::Alignment align,
                        const std::string& mask = "") {
    auto& f = b.Add<report::DataField>(name);
    f.SetBounds(left, 0.3, width, 0);
    f.TextFont = FontOfSize(7);
    f.Align = align;
    f.Field = name;
    f.Mask = mask;
    return f;
}

report::Shape& AddShape(report::Band& b, const char* name, report::ShapeKind kind, double left, double top,
                     double width, double height) {
    auto& s = b.Add<report::Shape>(name);
    s.Kind = kind;
    s.SetBounds(left, top, width, height);
    return s;
}

// One frame serves both reports; k moves it to the right.
void LayOutList(report::Report& qr, const ListOffsets& k) {
    using report::Alignment;
    using report::ShapeKind;
    qr.Title = W("Satıl Listesi");
    qr.PageMargins = {10, 10, 1, 10};
    qr.FirstPageHeader = true;
    qr.LastPageFooter = true;
    qr.PrintIfEmpty = true;

    report::Band& h = qr.PageHeader;
    const double x = k.baslik;
    h.Height = 21.7;
    AddShape(h, "CERCEVE", ShapeKind::Rectangle, x + 0.8, 0.5, 65.1, 20.9);
    AddLabel(h, "LBASLIK", x + 2.1, 2.1, 0, 8, true, W("[  Satıl Listesi ]"));
    AddLabel(h, "LTARIH", x + 48.2, 1.9, 0, 8, false);
    AddLabel(h, "LSAAT", x + 48.2, 7.1, 0, 8, false);
    AddLabel(h, "LBOS", x + 48.2, 11.6, 0, 8, false);
    AddLabel(h, "LPLAS", x + 2.1, 7.7, 45.0, 8, false);
    AddLabel(h, "LDEPO", x + 2.1, 11.9, 45.0, 8, false);
    const double kutular[3][2] = {{0.8, 40.7}, {41.0, 6.1}, {46.6, 19.3}};
    const char* kutuAdlari[3] = {"KUTU1", "KUTU2", "KUTU3"};
    for (int i = 0; i < 3; ++i) {
        auto& s = AddShape(h, kutuAdlari[i], ShapeKind::Rectangle, x + kutular[i][0], 16.1, kutular[i][1], 5.3);
        s.Style.Filled = true;
        s.Style.BrushColor = kKutuRengi;
        s.Style.PenColor = kKutuRengi;
    }
    AddLabel(h, "LCINS", x + 4.5, 16.9, 0, 8, false, "C  i  n  s  i");
    AddLabel(h, "LMIK", x + 41.8, 16.9, 0, 8, false, "Mik");
    AddLabel(h, "LFIYAT", x + 47.6, 16.9, 0, 8, false, "Fiyat");
    AddLabel(h, "LNET", x + 56.1, 16.9, 0, 8, false, "Net.Tut");

    report::Band& d = qr.Detail;
    const double dx = k.detay;
    d.Height = report::Pixels(16);
    AddDataField(d, "FCINS", dx + 1.1, 39.4, Alignment::Left);
    AddDataField(d, "FMIK", dx + 41.0, 6.9, Alignment::Right, "###,###.##");
    AddDataField(d, "FFIY", dx + 48.2, 7.9, Alignment::Right, "###,##0.00");
    AddDataField(d, "FNET", dx + 56.6, 9.0, Alignment::Right, "###,##0.00");
    AddShape(d, "CIZGI", ShapeKind::HorzLine, dx + report::Pixels(3), 0, 65.1, 0.3);
    AddDataField(d, "FTARX", dx + report::Pixels(155), 24.1, Alignment::Left);

    report::Band& s = qr.Summary;
    s.Height = 24.3;
    AddShape(s, "SCIZGI", ShapeKind::HorzLine, k.ozet + 1.1, 0.0, 64.6, 0.3);
    AddLabel(s, "LGENTOP", k.ozet + 1.1, 0.5, 0, 9, true);
    AddLabel(s, "LMIKTAR", k.miktar + 30.4, 0.8, 15.1, 9, true).Align = Alignment::Right;
    AddLabel(s, "LTOPLAM", k.toplam + 46.3, 0.8, 18.8, 9, true).Align = Alignment::Right;
}

}  // namespace

ReviewList::ReviewList() {
    Yfhar.Close();
    using memdata::FieldType;
    auto add = [&](std::initializer_list<const char*> names, FieldType type, int size = 0) {
        for (const char* n : names) Yfhar.AddField(n, type, size);
    };
    add({"FKSIR", "FINC", "FSIRA", "FIRSNO"}, FieldType::Integer);
    add({"FMUSKOD"}, FieldType::String, 20);
    add({"FMUSREF"}, FieldType::Integer);
    add({"FMUSAD"}, FieldType::String, 50);
    add({"FSTKKOD"}, FieldType::String, 20);
    add({"FSTKREF"}, FieldType::Integer);
    add({"FCINS"}, FieldType::String, 50);
    add({"FKTAR"}, FieldType::String, 12);
    add({"FKFANO", "FKAINO", "FSERVIS", "FSTK", "FCARI", "FKHD"}, FieldType::Integer);
    add({"FMIK", "FMIK1", "FMIK2", "FFIY", "FTUT"}, FieldType::Float);
    add({"FBIR"}, FieldType::String, 20);
    add({"FKDOR", "FKDOR2", "FMAT", "FMAT1", "FMAT2", "FKDTUT", "FKDTUT1", "FKDTUT2", "FNET", "FPISK", "FISK",
         "FISK3", "FISK4", "FISK5", "FISB", "FISF", "FMISK", "FISTU1", "FISTU2", "FISTU3", "FISTU4", "FISTU5",
         "FISTUB", "FISTUF"},
        FieldType::Float);
    add({"FIN5"}, FieldType::Integer);
    add({"FTARX"}, FieldType::String, 50);
    Yfhar.Open();

    QR1 = std::make_unique<report::Report>("QR1");
    QR2 = std::make_unique<report::Report>("QR2");
    LayOutList(*QR1, kQR1);
    LayOutList(*QR2, kQR2);
    for (report::Report* qr : {QR1.get(), QR2.get()}) qr->SetDataSet(&Yfhar);
    for (auto [qr, sol] : {std::pair<report::Report*, double>{QR1.get(), kQR1.detay}, {QR2.get(), kQR2.detay}}) {
        report::Report* r = qr;
        const double left = sol;
        r->BeforePrint = [this, r](report::Report&, bool& print) {
            FillListHeader(*r);
            print = true;
        };
        r->Detail.BeforePrint = [this, r, left](report::Band&, bool&) { FillListRow(*r, left); };
        r->AfterPreview = [r](report::Report&) { r->Visible = false; };
        r->AfterPrint = [r](report::Report&) { r->Visible = false; };
    }
}

ReviewList::~ReviewList() = default;

report::Report& ReviewList::ReportFor(int yaziciSol) { return yaziciSol >= 2 ? *QR2 : *QR1; }

void ReviewList::ShowPreview(int yaziciSol, const Baslik& baslik) {
    baslik_ = baslik;
    QR1->Detail.Height = report::Pixels(16);
    QR2->Detail.Height = report::Pixels(16);
    report::Report& qr = ReportFor(yaziciSol);
    qr.Visible = true;
    // The report is hidden again also when it could not be shown (no printer).
    struct HiddenAgain {
        report::Report& qr;
        ~HiddenAgain() { qr.Visible = false; }
    } hidden{qr};
    qr.Preview();
}

void ReviewList::YFHAR_HAZIRLIK(ReviewBatch& batch, ReviewLines& lines, const std::string& islemTarihi) {
    LISTE_SW = 1;
    memdata::Table& Gfharin = batch.Gfharin;
    Yfhar.EmptyTable();
    LISTE_BELGE_SAYISI = 0;
    LISTE_MIKTAR = 0;
    LISTE_TOPLAM = 0;

    int sira = 0;
    // A row of the list: the running number in FKSIR and FSIRA, FINC 0, the rest by the caller.
    auto yeni = [&](int kind) {
        ++sira;
        Yfhar.Append();
        Yfhar.FieldByName("FKSIR").SetAsInteger(sira);
        Yfhar.FieldByName("FSIRA").SetAsInteger(sira);
        Yfhar.FieldByName("FINC").SetAsInteger(0);
        Yfhar.FieldByName("FIN5").SetAsInteger(kind);
    };
    auto set = [&](const char* field, const std::string& v) { Yfhar.FieldByName(field).SetAsString(v); };
    auto setf = [&](const char* field, double v) { Yfhar.FieldByName(field).SetAsFloat(v); };
    auto seti = [&](const char* field, long long v) { Yfhar.FieldByName(field).SetAsInteger(v); };

    std::vector<DocumentKey> belgeler;
    for (Gfharin.First(); !Gfharin.Eof(); Gfharin.Next())
        belgeler.push_back({Gfharin.FieldByName("FINIRS").AsInteger(), Gfharin.FieldByName("FINMUSKOD").AsString(),
                            static_cast<int>(Gfharin.FieldByName("FININ2").AsInteger())});
    LinesOfDocuments satirlar(lines, belgeler);

    Yfhar.DisableControls();
    std::size_t belge = 0;
    for (Gfharin.First(); !Gfharin.Eof(); Gfharin.Next(), ++belge) {
        ++LISTE_BELGE_SAYISI;
        const std::string tarih = Gfharin.FieldByName("FINKTAR").AsString();
        if (LISTE_BELGE_SAYISI == 1) LISTE_TARIHI = islemTarihi.empty() ? tarih : islemTarihi;
        LISTE_TOPLAM += Gfharin.FieldByName("FINNET").AsFloat();

        const long long irs = Gfharin.FieldByName("FINIRS").AsInteger();
        const std::string musad = Gfharin.FieldByName("FINMUSAD").AsString();
        int satir = 0;
        double miktar = 0, net = 0;
        satirlar.Document(belge, [&](TSqliteQueryResults& q, const LineProduct& u) {
            if (satir == 0) {
                if (LISTE_BELGE_SAYISI > 1) {
                    yeni(kBos);
                    Yfhar.Post();
                }
                yeni(kBaslik);
                set("FCINS", musad);
                set("FTARX", "       No :" + std::to_string(irs));
                Yfhar.Post();
            }
            ++satir;
            yeni(kSatir);
            set("FTARX", "");
            set("FKTAR", tarih);
            seti("FIRSNO", irs);
            seti("FKFANO", Gfharin.FieldByName("FINFANO").AsInteger());
            seti("FMUSREF", Gfharin.FieldByName("FINMUSREF").AsInteger());
            set("FMUSKOD", Gfharin.FieldByName("FINMUSKOD").AsString());
            set("FMUSAD", musad);
            set("FSTKKOD", q.Text("fstkkod"));
            seti("FSTKREF", u.found ? u.MREF : q.Integer("fstkref"));
            set("FCINS", u.cins);
            set("FBIR", q.Text("fbir"));
            for (const char* c : {"FMIK", "FFIY", "FTUT", "FPISK", "FISK", "FISK3", "FKDOR"}) setf(c, q.Float(c));
            setf("FKDOR2", u.found ? u.S3KOR : 0);
            setf("FNET", q.Float("fnet"));
            Yfhar.Post();
            miktar += q.Float("fmik");
            net += q.Float("fnet");
        });
        LISTE_MIKTAR += miktar;
        yeni(kToplam);
        set("FCINS", "Toplam (" + std::to_string(satir) + ") :");
        setf("FMIK", miktar);
        setf("FFIY", 0);
        setf("FNET", net);
        Yfhar.Post();
    }
    Yfhar.First();
    Yfhar.EnableControls();
}

void ReviewList::FillListHeader(report::Report& qr) {
    const text::FormatSettings fs = text::DesktopSettings();
    auto caption = [](report::Band& b, const char* name) -> std::string& {
        return dynamic_cast<report::Label&>(*b.Find(name)).Caption;
    };
    caption(qr.PageHeader, "LTARIH") = LISTE_TARIHI;
    caption(qr.PageHeader, "LSAAT") = text::TimeToStr(sys::Now());
    caption(qr.PageHeader, "LBOS") = "";
    caption(qr.PageHeader, "LPLAS") = "Plasiyer : " + baslik_.plasiyer;
    caption(qr.PageHeader, "LDEPO") = "Depo No  : " + baslik_.depo;
    caption(qr.Summary, "LGENTOP") = "Gen.TOP (" + std::to_string(LISTE_BELGE_SAYISI) + ") :";
    caption(qr.Summary, "LMIKTAR") = text::FormatFloat("###,##0.00", LISTE_MIKTAR, fs);
    caption(qr.Summary, "LTOPLAM") = text::FormatFloat("###,##0.00", LISTE_TOPLAM, fs);
}

void ReviewList::FillListRow(report::Report& qr, double sol) {
    report::Band& b = qr.Detail;
    report::Element& cizgi = *b.Find("CIZGI");
    report::Element& no = *b.Find("FTARX");
    cizgi.Enabled = false;
    no.Enabled = false;
    for (const char* f : {"FCINS", "FMIK", "FFIY", "FNET"}) b.Find(f)->Enabled = true;
    const int kind = static_cast<int>(Yfhar.FieldByName("FIN5").AsInteger());
    if (kind == kBaslik) {
        for (const char* f : {"FMIK", "FFIY", "FNET"}) b.Find(f)->Enabled = false;
        no.Left = sol + report::Pixels(155);
        no.Top = 0.3;
        no.Enabled = true;
        // Underlines the heading.
        cizgi.Left = sol + report::Pixels(3);
        cizgi.Top = report::Pixels(15);
        cizgi.Enabled = true;
    } else if (kind == kToplam) {
        cizgi.Left = sol + report::Pixels(3);
        cizgi.Top = 0;
        cizgi.Enabled = true;
    }
}

}  // namespace desktop
