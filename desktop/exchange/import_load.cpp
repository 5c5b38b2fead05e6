// Loading the import review: the terminal file's new customers, documents, collections and requests into
// the review's tables, with the document table the posting works from and the counts of the pages.
// Nothing is written, neither to the file nor to the business database.
#include <memory>
#include <unordered_map>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/exchange/import_rows.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/line_counts.h"
#include "desktop/forms/fvund3.h"
#include "platform/text/text.h"
#include "platform/ui/message.h"

using import_rows::EachRow;
using import_rows::Money;
using text::W;
using memdata::FieldType;

namespace {

struct FieldDef {
    std::string name;
    FieldType type;
    int size = 0;
};

FieldDef I(const std::string& n) { return {n, FieldType::Integer, 0}; }
FieldDef F(const std::string& n) { return {n, FieldType::Float, 0}; }
FieldDef S(const std::string& n, int size = 20) { return {n, FieldType::String, size}; }

void Define(memdata::Table& t, const std::vector<FieldDef>& defs) {
    for (const FieldDef& d : defs) t.AddField(d.name, d.type, d.size);
}

void Numbered(std::vector<FieldDef>& v, const std::string& prefix, int from, int to, FieldDef (*make)(const std::string&)) {
    for (int i = from; i <= to; ++i) v.push_back(make(prefix + std::to_string(i)));
}
void NumberedS(std::vector<FieldDef>& v, const std::string& prefix, int from, int to, int size) {
    for (int i = from; i <= to; ++i) v.push_back(S(prefix + std::to_string(i), size));
}

// The header fields of Gfharin (requests: wider texts, FINISTU3 a number, no series and route).
std::vector<FieldDef> HeaderFields(bool request) {
    const int code = request ? 30 : 26, name = request ? 60 : 50, date = request ? 12 : 10;
    std::vector<FieldDef> v{I("FINKSIR"), I("FININC"), S("FINMUSKOD", code), I("FINMUSREF"), S("FINMUSAD", name),
                            S("FINKTAR", date), I("FINFANO"), S("FINSVTAR", date), S("FINSVSAAT", date),
                            I("FINOTP"), I("FINOGN"), F("FINTUT"), F("FINISTU1"), F("FINISTU2"),
                            request ? F("FINISTU3") : I("FINISTU3")};
    for (const char* n : {"FINISTU4", "FINISTU5", "FINISTUB", "FINISTUF", "FINISMISK", "FINISGEN", "FINMAT", "FINMAT1",
                          "FINMAT2", "FINKDTUT", "FINKDTUT1", "FINKDTUT2", "FINOTVT", "FINNET"})
        v.push_back(F(n));
    v.push_back(I("FINYENES"));
    NumberedS(v, "FINBW", 1, 5, request ? 20 : 1);
    Numbered(v, "FININ", 1, 5, I);
    v.insert(v.end(), {I("FINIRS"), F("FINMIKTOP"), I("FINADET"), S("FINTRX", date)});
    v.push_back(S("FINOTPX", request ? 20 : 5));
    if (!request) v.insert(v.end(), {I("FINSERNO"), S("FINRUT", 20)});
    return v;
}

// The line fields of Gfhar (requests: Gthar, with FKSERVIS, wider texts and FISF before FISB).
std::vector<FieldDef> LineFields(bool request) {
    std::vector<FieldDef> v{I("FKSIR"), I("FINC"), I("FSIRA"), I("FIRSNO"), S("FMUSKOD", request ? 30 : 20),
                            I("FMUSREF"), S("FSTKKOD", request ? 30 : 20), I("FSTKREF"), S("FCINS", request ? 60 : 45),
                            S("FKTAR", 12)};
    for (const char* n : {"FKFANO", "FKAINO"}) v.push_back(I(n));
    v.push_back(I(request ? "FKSERVIS" : "FSERVIS"));
    for (const char* n : {"FSTK", "FCARI", "FKHD"}) v.push_back(I(n));
    for (const char* n : {"FMIK", "FMIK1", "FMIK2", "FFIY", "FTUT"}) v.push_back(F(n));
    v.push_back(S("FBIR", request ? 6 : 2));
    for (const char* n : {"FKDOR", "FKDOR2", "FMAT", "FMAT1", "FMAT2", "FKDTUT", "FKDTUT1", "FKDTUT2", "FNET", "FPISK",
                          "FISK", "FISK3", "FISK4", "FISK5"})
        v.push_back(F(n));
    if (request) {
        v.insert(v.end(), {F("FISF"), F("FISB")});
    } else {
        v.insert(v.end(), {F("FISB"), F("FISF")});
    }
    v.push_back(F("FMISK"));
    Numbered(v, "FISTU", 1, 5, F);
    v.insert(v.end(), {F("FISTUB"), F("FISTUF"), I("FYENES")});
    NumberedS(v, "FBW", 1, 5, request ? 6 : 1);
    Numbered(v, "FIN", 1, 5, I);
    return v;
}

void SetI(memdata::Table& t, const char* f, long long v) { t.FieldByName(f).SetAsInteger(v); }
void SetF(memdata::Table& t, const char* f, double v) { t.FieldByName(f).SetAsFloat(v); }
void SetS(memdata::Table& t, const char* f, const std::string& v) { t.FieldByName(f).SetAsString(v); }


long long DatePart(const std::string& date, int index, int count) {
    return text::StrToIntDef(text::Trim(text::Copy(date, index, count)), 0);
}
std::string DateCondition(const std::string& prefix, const std::string& date) {
    return " and " + prefix + "KYIL=" + std::to_string(DatePart(date, 7, 4)) + " and " + prefix +
           "KAY=" + std::to_string(DatePart(date, 4, 2)) + " and " + prefix + "KGUN=" + std::to_string(DatePart(date, 1, 2));
}


}  // namespace

void TFvund3::DefineTables() {
    Define(Gmus, [] {
        std::vector<FieldDef> v{I("MKSIR"), I("MREF"),     S("M1KEY"),     S("MHES1", 50), I("MSERVIS"),
                                I("MODETIP"), I("MODEGUN"), S("MADR1", 50), S("MADR2", 50), S("MILCE"),
                                S("MIL"),   S("MVDA"),     S("MVNO"),      S("MTCKM"),     S("MTEL1", 30),
                                S("MDIKKAT", 40), S("MTEKEL"), I("MKLAS"), I("MYENES")};
        NumberedS(v, "MBW", 1, 5, 1);
        Numbered(v, "MIN", 1, 4, I);
        v.push_back(S("MIN5"));
        return v;
    }());
    Define(Gfharin, HeaderFields(false));
    Define(Gtharin, HeaderFields(true));
    Define(Gtah, [] {
        std::vector<FieldDef> v{I("TKSIR"),     I("THNO"),       I("THINC"),      I("THTIP"),      S("THTIPX", 4),
                                I("THTIP2"),    F("THTUT"),      S("THMKOD", 26), I("THMREF"),     S("THMAD", 40),
                                S("THTAR", 12), S("THVADE", 12), I("THVGUN"),     S("THACIK", 40), S("THACIK2", 40),
                                I("THBANNO"),   S("THBANAD", 30), I("THYENES")};
        NumberedS(v, "THBW", 1, 5, 1);
        Numbered(v, "THIN", 1, 5, I);
        return v;
    }());
    Define(Gfhar, LineFields(false));
    Define(Gthar, LineFields(true));
    for (memdata::Table* t : {&Gmus, &Gfharin, &Gtharin, &Gtah, &Gfhar, &Gthar}) t->Open();
}

std::string TFvund3::TarihDuzelt(const std::string& d) {
    return text::Copy(d, 1, 2) + "." + text::Copy(d, 4, 2) + "." + text::Copy(d, 7, 4);
}

std::string TFvund3::KisaTarih(const std::string& d) {
    return text::Copy(d, 1, 2) + "." + text::Copy(d, 4, 2) + "." + text::Copy(d, 9, 2);
}

// A year that does not read as a number counts as outside: such a record must not be posted unseen.
bool TFvund3::YilDisinda(const std::string& date, int pryil) {
    long long year = 0;
    if (!text::TryStrToInt(text::Trim(text::Copy(date, 7, 4)), year)) return true;
    return year < pryil || year > pryil + 1;
}

std::string TFvund3::LimitMesaji() const {
    auto line = [](const char* utf8, int n) { return n > 0 ? W(utf8) + std::to_string(n) : std::string(); };
    return "LIMIT DISI KAYITLAR BUNMAKTADIR ...\r\n" + std::string(53, '=') + "\r\n" +
           line("FATURA ADEDi : ", LIMIT_FATURA) + "\r\n" + line("TAHSiLAT ADEDİ : ", LIMIT_TAHSILAT) + "\r\n" +
           line("TALEP ADEDİ : ", LIMIT_TALEP) + "\r\n";
}

void TFvund3::SONINC() {
    std::string sql;
    switch (SONINC_TIPI) {
        case 1: sql = "Select Max(MREF)   as ADET from HPLAN"; break;
        case 2: sql = "Select Max(HINC)   as ADET from HAR"; break;
        case 3: sql = "Select Max(FININC) as ADET from FHARIN"; break;
        case 4: sql = "Select Max(FINC)   as ADET from FHAR"; break;
        case 5: sql = "Select Max(FINIRS) as ADET from FHARIN where FINFTIP=" + std::to_string(TIP1); break;
        case 6: sql = "Select Max(FINIRS) as ADET from FHARIN where FINFTIP=" + std::to_string(TALEP_TIPI); break;
        default: throw std::logic_error("SONINC: unknown kind " + std::to_string(SONINC_TIPI));
    }
    YENI_NO = (Bul(Qm2, sql) ? Qm2.FieldByName("ADET").AsInteger() : 0) + 1;
    Qm2.Close();
}

void TFvund3::ON_HAZIRLIK() {
    const std::string file = KAYNAK_DOSYA;
    mysql::Connection& cn = Mcn1();
    E1->Show();
    E1->SetText("");
    E2->Show();
    E2->SetText("");
    for (ui::Button* b : {BUT_HAZ1, BUT_HAZ2, BUT_HAZ3, BUT_HAZ4}) b->Hide();
    INX_ATAMA();
    SAYFA_SW = 0;

    BOS_CIKIS = BOS_GIRIS = 0;
    MUSTERI_SAYISI = FATURA_SAYISI = IADE_SAYISI = PESIN_SAYISI = VERESIYE_SAYISI = 0;
    TAHSILAT_SAYISI = TALEP_SAYISI = 0;
    ESKI_TALEP40 = ESKI_TALEP140 = 0;
    FATURA_NET_TOPLAM = TALEP_MIKTAR_TOPLAM = TALEP_MEVCUT_TOPLAM = 0;
    for (int i = 0; i < 5; ++i) {
        TAH_ADET[i] = 0;
        TAH_TUTAR[i] = 0;
    }
    TAH_ADET_TOP = TAH_ADET_V = TAH_ADET_P = 0;
    TAH_TUTAR_TOP = TAH_TUTAR_V = TAH_TUTAR_P = 0;

    CARI_SECIM = CCAR->ItemIndex() == 0 ? 2 : 1;
    STOK_SECIM = CSTK->ItemIndex() == 0 ? 2 : 1;
    Clot->SetText(text::Trim(Clot->Text()));
    for (ui::Edit* e : {Emustop, Etah1, Etah2, Etah3, Etah4, Etah5, EtahTop, Etahver, EtahPes}) e->SetText("");

    // One connection to the terminal's file for the whole load.
    TSqliteDatabase terminal(file);
    auto rowCount = [&](const std::string& sql) {
        long long n = 0;
        EachRow(terminal, sql, [&](TSqliteQueryResults& q) { n = q.FieldAsInteger(0); });
        return n;
    };
    // A file without the handheld tables fails here, before any table of the review is touched.
    const long long musteri = RCK3->Checked() ? rowCount("Select Count(*) as ADET from HPLAN where MYENES=1 ") : 0;
    const long long basliklar = rowCount("Select Count(*) as ADET from FHARIN ");
    const long long satirlar = rowCount("Select Count(*) as ADET from FHAR   ");
    const long long tahsilat = rowCount("Select Count(*) as ADET from FDEKONT ");
    const long long talepBaslik = RCK4->Checked() ? rowCount("Select Count(*) as ADET from TFHARIN ") : 0;
    const long long talepSatir = RCK4->Checked() ? rowCount("Select Count(*) as ADET from TFHAR   ") : 0;

    for (memdata::Table* t : {&Gmus, &Gtah, &Gfharin, &Gfhar, &Gtharin, &Gthar}) {
        t->Close();
        t->Open();
    }
    Lbck->SetText("");
    Lbgr->SetText("");

    // The new customers listed, by code: their documents are listed too, since the posting that writes the
    // customer writes them with it.
    struct NewCustomer {
        std::string name;
        long long service = 0;
    };
    std::unordered_map<std::string, NewCustomer> newCustomers;
    if (musteri > 0) {
        EachRow(terminal,
                "Select MREF, M1KEY, MHES1, MSERVIS, MODETIP, MODEGUN,   MADR1, MADR2, MILCE, MIL, MVDA, MVNO, "
                "MTCKM, MTEL1, MDIKKAT, MTEKEL  from HPLAN where MYENES=1 order by M1KEY ",
                [&](TSqliteQueryResults& q) {
                    const std::string code = q.FieldAsText(1);
                    const std::string name = text::UpperCase(q.FieldAsText(2));
                    const std::string status = "  Yeni Hesap  : " + code + "   " + name;
                    E1->SetText(status);
                    if (Bul(Qm1, "Select MREF,M1KEY,MHES1 from HPLAN  where M1MS<100 and MTIP1=" +
                                     std::to_string(HESAP_TIPI) + " and M1KEY=" + cn.Quote(code) + BIRIM_SART))
                        return;
                    ++MUSTERI_SAYISI;
                    Gmus.Append();
                    SetI(Gmus, "MKSIR", MUSTERI_SAYISI);
                    SetI(Gmus, "MREF", q.FieldAsInteger(0));
                    SetS(Gmus, "M1KEY", code);
                    SetS(Gmus, "MHES1", name);
                    SetI(Gmus, "MSERVIS", q.FieldAsInteger(3));
                    SetI(Gmus, "MODETIP", 0);
                    SetI(Gmus, "MODEGUN", 20);
                    const char* upper[] = {"MADR1", "MADR2", "MILCE", "MIL", "MVDA"};
                    for (int i = 0; i < 5; ++i) SetS(Gmus, upper[i], text::UpperCase(q.FieldAsText(6 + i)));
                    SetS(Gmus, "MVNO", q.FieldAsText(11));
                    SetS(Gmus, "MTCKM", q.FieldAsText(12));
                    SetS(Gmus, "MTEL1", q.FieldAsText(13));
                    SetS(Gmus, "MDIKKAT", text::UpperCase(q.FieldAsText(14)));
                    SetS(Gmus, "MTEKEL", q.FieldAsText(15));
                    SetS(Gmus, "MBW1", "");
                    Gmus.Post();
                    newCustomers.emplace(code, NewCustomer{name, q.FieldAsInteger(3)});
                    E2->SetText(status);
                });
        Qm1.Close();
    }

    if (basliklar + satirlar > 0) {
        // Whether a product is an empty (MTIP1 3), asked once for each product.
        std::unordered_map<long long, bool> empties;
        EachRow(terminal, "Select FSTKREF,FMIK from FHAR where FMIK<>0 and FTUT=0", [&](TSqliteQueryResults& q) {
            const double mik = q.FieldAsFloat(1);
            const long long ref = q.FieldAsInteger(0);
            auto known = empties.find(ref);
            if (known == empties.end()) {
                const bool empty = Bul(Qm3, "Select MREF,MTIP1,M1KEY,MHES1,S3KOR from HPLAN  where MREF=" +
                                                std::to_string(ref)) &&
                                   Qm3.FieldByName("MTIP1").AsInteger() == 3;
                known = empties.emplace(ref, empty).first;
            }
            if (!known->second) return;
            if (mik > 0) BOS_CIKIS += mik;
            if (mik < 0) BOS_GIRIS += -mik;
        });
        Qm3.Close();
        const text::FormatSettings fs = text::DesktopSettings();
        if (BOS_CIKIS != 0) Lbck->SetText(W("Boş.çık = ") + text::FloatToStr(BOS_CIKIS, fs));
        if (BOS_GIRIS != 0) Lbgr->SetText(W("Boş.gir = ") + text::FloatToStr(BOS_GIRIS, fs));

        BELGE_TABLOSU.clear();
        BELGE_SAYISI = 0;
        // The business database's customer of each code, asked once for each code.
        struct Customer {
            bool found = false;
            long long key = 0, mypb = 0, mnokta = 0, mserno = 0;
            std::string name, codeText, mrut;
        };
        std::unordered_map<std::string, Customer> customers;
        // The lines of each customer key, number and kind, counted once for the whole file when the control
        // messages are on.
        std::unique_ptr<import_rows::LineCounts> lineCounts;
        if (KONTROL_SW == 1) lineCounts = std::make_unique<import_rows::LineCounts>(terminal, "FMUSREF", "");
        EachRow(terminal,
                "Select fininc, finirs, finmuskod, finmusref, finmusad,  finktar, finfano, finaino, finsvtar, "
                "finsvsaat,  finmiktop, finadet,  fintut, finistu1, finistu2, finistu3, finistu4, finistu5, "
                "finismisk, finisgen,  finmat, finkdtut, finnet, finotp, finogn, finyenes, finefat  from FHARIN "
                "order by finefat, finirs",
                [&](TSqliteQueryResults& q) {
                    TBelge b;
                    const std::string code = q.FieldAsText(2);
                    b.IRS = q.FieldAsInteger(1);
                    b.AINO = q.FieldAsInteger(7);
                    const long long efat = q.FieldAsInteger(26);
                    b.TUR = efat == 50 || efat == 60 ? static_cast<int>(efat) : 0;

                    const std::string terminalName = q.FieldAsText(4);
                    std::string loadCode;
                    const int eq = text::Pos('=', terminalName);
                    if (eq > 0) loadCode = text::Trim(text::Copy(terminalName, eq + 1, 30));

                    auto known = customers.find(code);
                    if (known == customers.end()) {
                        Customer c;
                        c.found = Bul(Qm1, "Select MREF,M1KEY,MHES1,MYPB,MNOKTA,S3RMZ,MSERNO,MRUT from HPLAN  where "
                                           "M1MS<100 and MTIP1=" + std::to_string(HESAP_TIPI) + " and M1KEY=" +
                                               cn.Quote(code) + BIRIM_SART);
                        if (c.found) {
                            c.key = Qm1.FieldByName("MREF").AsInteger();
                            c.name = text::Trim(Qm1.FieldByName("MHES1").AsString());
                            c.codeText = text::Trim(Qm1.FieldByName("S3RMZ").AsString());
                            c.mypb = Qm1.FieldByName("MYPB").AsInteger();
                            c.mnokta = Qm1.FieldByName("MNOKTA").AsInteger();
                            c.mserno = Qm1.FieldByName("MSERNO").AsInteger();
                            c.mrut = Qm1.FieldByName("MRUT").AsString();
                        }
                        Qm1.Close();
                        known = customers.emplace(code, std::move(c)).first;
                    }
                    const Customer& customer = known->second;
                    const bool found = customer.found;
                    const long long key = customer.key, mypb = customer.mypb, mnokta = customer.mnokta;
                    const std::string &name = customer.name, &codeText = customer.codeText, &mrut = customer.mrut;
                    // A customer made on the terminal is listed with the name and series it is written with.
                    const auto fresh = found ? newCustomers.end() : newCustomers.find(code);
                    const bool isNew = fresh != newCustomers.end();
                    const std::string& shownName = isNew ? fresh->second.name : name;
                    const long long mserno = isNew ? fresh->second.service : customer.mserno;

                    std::string date = q.FieldAsText(5);
                    if (Ctar->ItemIndex() == 1 || (PLASIYER_NO == "4" && MSW_SW > 0)) date = Me1->Text();
                    date = TarihDuzelt(date);

                    if (KONTROL_SW == 1) {
                        const long long lines = lineCounts->Count(key, b.IRS, b.TUR);
                        ui::ShowMessage("ON HAZIRLIK >>    KOD : " + code + "  " + name + "\r\n\r\n" + " IRS : " +
                                        std::to_string(b.IRS) + "   TAR : " + date + "   MusVY : " + (found ? "1" : "0") +
                                        "\r\n\r\n" + " DETAY SATIR : " + std::to_string(lines));
                    }

                    b.FTIP = TIP1;
                    b.FTIP2 = TIP2;
                    if (b.TUR == 60) {
                        b.FTIP = 21;
                        b.FTIP2 = 2;
                    }
                    if (YilDisinda(date, PRYIL)) ++LIMIT_FATURA;

                    b.YENI_IRS = b.IRS;
                    // This batch's own earlier copy is deleted by the posting before it writes: it holds no
                    // number, or every posting again would give the document new invoice and waybill numbers.
                    if (Bul(Qm2, "Select FINFTIP,FINIRS from FHARIN where FINFTIP=" + std::to_string(b.FTIP) +
                                     " and FINIRS=" + std::to_string(b.IRS) + " and FINMUS=" + std::to_string(key) +
                                     BIRIM_SART_FIN + DateCondition("FIN", date) +
                                     " and FIN3<>" + std::to_string(AKTARIM_NO1))) {
                        SONINC_TIPI = 5;
                        SONINC();
                        b.YENI_IRS = YENI_NO;
                    }
                    Qm2.Close();

                    b.FATNO = PRSTIL == 4 ? 0 : b.YENI_IRS;
                    b.ISLEM = 1;
                    b.DEPO = SECILI_DEPO;
                    b.CARI_SW = CARI_SECIM;
                    b.STOK_SW = STOK_SECIM;
                    b.LOT = loadCode.empty() ? Clot->Text() : loadCode;
                    if (b.TUR == 50) {
                        b.CARI_SW = 2;
                        b.ISLEM = 101;
                        b.FATNO = 0;
                        b.AINO = b.YENI_IRS;
                        if (!codeText.empty()) b.LOT = codeText;
                    } else if (b.TUR == 60) {
                        b.CARI_SW = CARI_SECIM;
                        b.STOK_SW = 2;
                        b.AINO = b.YENI_IRS;
                        b.FTIP2 = 2;
                        b.DEPO = IADE_DEPO;
                        if (mnokta == 2) {
                            b.CARI_SW = 2;
                            b.ISLEM = 101;
                        }
                        if (!codeText.empty()) b.LOT = codeText;
                    }
                    b.TARIH = date;
                    b.MUSKOD = code;
                    b.MUSREF = key;
                    b.EFATURA = mypb == 100 ? 1 : 0;
                    b.NET = q.FieldAsFloat(22);
                    b.TERMINAL_GUNU = posting::TerminalGunu(q.FieldAsText(5));
                    b.AD = shownName;
                    b.YENI_MUSTERI = isNew;
                    BELGE_TABLOSU.push_back(b);
                    BELGE_SAYISI = static_cast<int>(BELGE_TABLOSU.size());

                    if (!found && !isNew) return;
                    ++FATURA_SAYISI;
                    const long long pay = q.FieldAsInteger(23);
                    if (b.TUR != 60) ++((pay == 0 || pay == 3) ? PESIN_SAYISI : VERESIYE_SAYISI);
                    static const char* const labels[] = {"", "S", "C", "V", "B"};
                    std::string label = pay >= 0 && pay <= 4 ? labels[pay] : "";
                    if (b.TUR == 50) label = "I";
                    if (b.TUR == 60) {
                        label = "AI";
                        ++IADE_SAYISI;
                    }
                    Gfharin.Append();
                    SetI(Gfharin, "FINKSIR", FATURA_SAYISI);
                    SetI(Gfharin, "FININC", 0);
                    SetI(Gfharin, "FINMUSREF", key);
                    SetS(Gfharin, "FINMUSKOD", code);
                    SetS(Gfharin, "FINMUSAD", shownName);
                    SetI(Gfharin, "FINSERNO", mserno);
                    SetS(Gfharin, "FINRUT", mrut);
                    SetS(Gfharin, "FINKTAR", date);
                    SetS(Gfharin, "FINTRX", KisaTarih(date));
                    SetI(Gfharin, "FINIRS", b.IRS);
                    SetI(Gfharin, "FINFANO", q.FieldAsInteger(6));
                    SetS(Gfharin, "FINSVTAR", q.FieldAsText(8));
                    SetS(Gfharin, "FINSVSAAT", q.FieldAsText(9));
                    SetI(Gfharin, "FINOTP", pay);
                    SetS(Gfharin, "FINOTPX", label);
                    SetI(Gfharin, "FINOGN", q.FieldAsInteger(24));
                    SetF(Gfharin, "FINMIKTOP", q.FieldAsFloat(10));
                    SetI(Gfharin, "FINADET", q.FieldAsInteger(11));
                    SetF(Gfharin, "FINTUT", q.FieldAsFloat(12));
                    const char* istu[] = {"FINISTU1", "FINISTU2", "FINISTU3", "FINISTU4", "FINISTU5"};
                    for (int i = 0; i < 5; ++i) SetF(Gfharin, istu[i], q.FieldAsFloat(13 + i));
                    SetF(Gfharin, "FINISTUB", 0);
                    SetF(Gfharin, "FINISTUF", 0);
                    SetF(Gfharin, "FINISMISK", q.FieldAsFloat(18));
                    SetF(Gfharin, "FINISGEN", q.FieldAsFloat(19));
                    SetF(Gfharin, "FINMAT", q.FieldAsFloat(20));
                    SetF(Gfharin, "FINKDTUT", q.FieldAsFloat(21));
                    SetF(Gfharin, "FINNET", q.FieldAsFloat(22));
                    SetI(Gfharin, "FINYENES", q.FieldAsInteger(25));
                    SetS(Gfharin, "FINBW1", "");
                    SetI(Gfharin, "FININ1", 0);
                    SetI(Gfharin, "FININ2", b.TUR);
                    Gfharin.Post();
                    if (b.TUR != 60) FATURA_NET_TOPLAM += q.FieldAsFloat(22);
                    E2->SetText("  Fatura Ust  : " + std::to_string(b.IRS) + "   " + shownName);
                });
    }

    if (tahsilat > 0) {
        static const char* const typeLabels[] = {"N", "S", "C", "V", "Bk"};
        EachRow(terminal,
                "Select thinc, thno, thtip, thtut, thmkod, thmref, thmad, thtar,  thvade, thvgun, thacik, thacik2, "
                "thbanno, thbanad, thyenes, thtip2 from FDEKONT order by Thno",
                [&](TSqliteQueryResults& q) {
                    std::string code = q.FieldAsText(4);
                    long long key = q.FieldAsInteger(5);
                    std::string name = q.FieldAsText(6);
                    const long long number = q.FieldAsInteger(1);
                    if (q.FieldAsInteger(14) == 1) {
                        name.clear();
                        if (Bul(Qm1, "Select MREF,M1KEY,MHES1,MSERNO from HPLAN  where M1MS<100 and MTIP1=" +
                                         std::to_string(HESAP_TIPI) + " and M1KEY=" + cn.Quote(code) + BIRIM_SART)) {
                            key = Qm1.FieldByName("MREF").AsInteger();
                            name = Qm1.FieldByName("MHES1").AsString();
                            code = Qm1.FieldByName("M1KEY").AsString();
                        }
                        Qm1.Close();
                    }
                    const std::string date = Me1->Text();
                    if (YilDisinda(date, PRYIL)) ++LIMIT_TAHSILAT;
                    std::string due = q.FieldAsText(8);
                    // A due date without a digit ("", "  .  .    ") reads as none, as ".." does.
                    const bool noDigit = due.find_first_of("0123456789") == std::string::npos;
                    if (text::Trim(text::Copy(due, 2, 2)) == ".." || text::Trim(text::Copy(due, 3, 2)) == ".." ||
                        noDigit || VADE_SW == 0)
                        due = date;

                    ++TAHSILAT_SAYISI;
                    const long long type = q.FieldAsInteger(2);
                    const double amount = q.FieldAsFloat(3);
                    std::string typeLabel;
                    if (type >= 0 && type <= 4) {
                        typeLabel = typeLabels[type];
                        ++TAH_ADET[type];
                        TAH_TUTAR[type] += amount;
                    }
                    ++TAH_ADET_TOP;
                    TAH_TUTAR_TOP += amount;
                    const bool cash = q.FieldAsInteger(15) == 2;
                    ++(cash ? TAH_ADET_P : TAH_ADET_V);
                    (cash ? TAH_TUTAR_P : TAH_TUTAR_V) += amount;

                    Gtah.Append();
                    SetI(Gtah, "TKSIR", TAHSILAT_SAYISI);
                    SetI(Gtah, "THINC", q.FieldAsInteger(0));
                    SetI(Gtah, "THNO", number);
                    SetI(Gtah, "THTIP", type);
                    SetS(Gtah, "THTIPX", typeLabel);
                    SetF(Gtah, "THTUT", amount);
                    SetS(Gtah, "THMKOD", code);
                    SetS(Gtah, "THMAD", name);
                    SetI(Gtah, "THMREF", key);
                    SetS(Gtah, "THTAR", date);
                    SetS(Gtah, "THVADE", due);
                    SetI(Gtah, "THVGUN", q.FieldAsInteger(9));
                    SetS(Gtah, "THACIK", text::Trim(q.FieldAsText(10)));
                    SetS(Gtah, "THACIK2", text::Trim(q.FieldAsText(11)));
                    SetI(Gtah, "THBANNO", q.FieldAsInteger(12));
                    SetS(Gtah, "THBANAD", text::Trim(q.FieldAsText(13)));
                    SetI(Gtah, "THYENES", q.FieldAsInteger(14));
                    SetI(Gtah, "THTIP2", q.FieldAsInteger(15));
                    SetS(Gtah, "THBW1", "");
                    SetI(Gtah, "THIN1", 0);
                    SetS(Gtah, "THBW2", cash ? "P" : "V");
                    Gtah.Post();
                    E2->SetText("  TAHSILAT  : " + std::to_string(number) + "   " + name);
                });
    }

    if (RCK4->Checked() && talepBaslik + talepSatir > 0) {
        TALEP_KODU = "T" + PLASIYER_NO;
        bool first = true;
        EachRow(terminal, "Select FSTKREF,FMIK,FISK4,FKTAR,FIRSNO from TFHAR where FMIK<>0 ", [&](TSqliteQueryResults& q) {
            TALEP_MIKTAR_TOPLAM += q.FieldAsFloat(1);
            TALEP_MEVCUT_TOPLAM += q.FieldAsFloat(2);
            if (first) TALEP_KODU = "T" + q.FieldAsText(4);
            first = false;
        });
        TALEP_TARIHI = Me1T->Text();
        if (YilDisinda(TALEP_TARIHI, PRYIL)) ++LIMIT_TALEP;
        const std::string days = TalepGunleri(file);
        const bool identities = KimlikTablosuVar();
        for (const int ftip : {40, 140}) {
            long long& earlier = ftip == 40 ? ESKI_TALEP40 : ESKI_TALEP140;
            if (Bul(Qm2, "Select FININC,FINFTIP,FINIRS from FHARIN" + TalepKimligi(days, ftip, identities)))
                earlier = Qm2.FieldByName("FININC").AsInteger();
            Qm2.Close();
        }
        EachRow(terminal,
                "Select fininc, finirs, finmuskod, finmusref, finmusad,  finktar, finfano, finaino, finsvtar, "
                "finsvsaat,  finmiktop, finadet,  fintut, finistu1, finistu2, finistu3, finistu4, finistu5, "
                "finismisk, finisgen,  finmat, finkdtut, finnet, finotp, finogn, finyenes  from TFHARIN order by finirs",
                [&](TSqliteQueryResults& q) {
                    if (talepSatir <= 0) return;  // the file's request lines, counted above
                    ++TALEP_SAYISI;
                    Gtharin.Append();
                    SetI(Gtharin, "FINKSIR", TALEP_SAYISI);
                    SetI(Gtharin, "FININC", 0);
                    SetI(Gtharin, "FINMUSREF", text::StrToIntDef(PLASIYER_NO, 0));
                    SetS(Gtharin, "FINMUSKOD", PLASIYER_NO);
                    SetS(Gtharin, "FINMUSAD", PLASIYER_NO + " MAL TALEBI");
                    SetS(Gtharin, "FINKTAR", TALEP_TARIHI);
                    SetS(Gtharin, "FINTRX", KisaTarih(TALEP_TARIHI));
                    SetI(Gtharin, "FINIRS", q.FieldAsInteger(1));
                    SetS(Gtharin, "FINBW1", "");
                    Gtharin.Post();
                    E2->SetText("  TALEP Ust  : " + q.FieldAsText(1) + "   " + PLASIYER_NO + " MAL TALEBI");
                });
    }

    for (ui::CheckBox* b : {RAKTAR1, RAKTAR2, RAKTAR3, RAKTAR4}) b->SetChecked(false);
    for (ui::Label* l : {Mstop, MsPes, MsVer, MstopT}) l->SetText("");
    const text::FormatSettings fs = text::DesktopSettings();
    auto count = [&](int n) { return text::FormatFloat("####0", n, fs); };
    if (MUSTERI_SAYISI > 0) {
        Emustop->SetText(std::to_string(MUSTERI_SAYISI));
        BUT_HAZ4->Show();
        RAKTAR4->SetChecked(true);
        Gmus.First();
    }
    if (FATURA_SAYISI > 0) {
        FATURA_SAYISI -= IADE_SAYISI;
        RAKTAR1->SetChecked(true);
        BUT_HAZ1->Show();
        Ettp->SetText(Money(FATURA_NET_TOPLAM));
        Mstop->SetText("Toplam .:  " + count(FATURA_SAYISI));
        MsPes->SetText(W("Peşin .....:  ") + count(PESIN_SAYISI));
        MsVer->SetText("Veresiye :  " + count(VERESIYE_SAYISI));
        Gfharin.First();
    }
    if (TAHSILAT_SAYISI > 0) {
        RAKTAR2->SetChecked(true);
        BUT_HAZ2->Show();
        auto show = [&](ui::Edit* e, int n, double sum) {
            if (n > 0) e->SetText(" (" + std::to_string(n) + ")  " + text::FormatFloat("###,##0.00", sum, fs));
        };
        ui::Edit* byType[] = {Etah1, Etah2, Etah3, Etah4, Etah5};
        for (int i = 0; i < 5; ++i) show(byType[i], TAH_ADET[i], TAH_TUTAR[i]);
        show(EtahTop, TAH_ADET_TOP, TAH_TUTAR_TOP);
        show(Etahver, TAH_ADET_V, TAH_TUTAR_V);
        show(EtahPes, TAH_ADET_P, TAH_TUTAR_P);
        Gtah.First();
    }
    if (TALEP_SAYISI > 0) {
        RAKTAR3->SetChecked(true);
        BUT_HAZ3->Show();
        EMIK1->SetText(Money(TALEP_MIKTAR_TOPLAM));
        EMIK2->SetText(Money(TALEP_MEVCUT_TOPLAM));
        EMIK3->SetText(Money(TALEP_MIKTAR_TOPLAM + TALEP_MEVCUT_TOPLAM));
        MstopT->SetText("Toplam .:  " + count(TALEP_SAYISI));
        Gtharin.First();
        // The main depot is depot 0; a firm that numbers its depots from 1 has its first depot as the main
        // one, as the export counts it. The vehicle depot is the salesman's number; where the firm has no
        // depot of that number, the depot the operator chose.
        MERKEZ_DEPO_NO = 0;
        DEPO_BUL("0");
        if (BULUNAN_DEPO_NO.empty() && !DEPO_TABLOSU.empty() && DEPO_SAYISI > 0) {
            MERKEZ_DEPO_NO = DEPO_TABLOSU.front().FDPNO;
            DEPO_BUL(std::to_string(MERKEZ_DEPO_NO));
        }
        MERKEZ_DEPO_REF = BULUNAN_DEPO_REF;
        MERKEZ_DEPO_ADI = BULUNAN_DEPO_ADI;
        ARAC_DEPO_NO = text::StrToIntDef(text::Trim(PLASIYER_NO), 0);
        DEPO_BUL(PLASIYER_NO);
        if (BULUNAN_DEPO_NO.empty() && Cdep->ItemIndex() > 0) {
            ARAC_DEPO_NO = SECILI_DEPO;
            DEPO_BUL(std::to_string(ARAC_DEPO_NO));
        }
        ARAC_DEPO_REF = BULUNAN_DEPO_REF;
        ARAC_DEPO_ADI = BULUNAN_DEPO_ADI;
    }
    YUKLENEN_MUSTERI = MUSTERI_SAYISI;
    YUKLENEN_FATURA = FATURA_SAYISI;
    YUKLENEN_IADE = IADE_SAYISI;
    YUKLENEN_TALEP = TALEP_SAYISI;
    YUKLENEN_TAHSILAT = TAHSILAT_SAYISI;
    E1->SetText("");
    E2->SetText("");
    E1->Hide();
    E2->Hide();
}
