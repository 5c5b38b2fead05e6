#include "desktop/exchange/review_batch.h"

#include "platform/text/text.h"

using memdata::FieldType;
using text::W;

namespace desktop {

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

}  // namespace

ReviewBatch::ReviewBatch() {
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

std::string RebuildDate(const std::string& d) {
    return text::Copy(d, 1, 2) + "." + text::Copy(d, 4, 2) + "." + text::Copy(d, 7, 4);
}

std::string ShortDate(const std::string& d) {
    return text::Copy(d, 1, 2) + "." + text::Copy(d, 4, 2) + "." + text::Copy(d, 9, 2);
}

// A year that does not read as a number counts as outside: such a record must not be posted unseen.
bool OutsideTheYears(const std::string& date, int pryil) {
    long long year = 0;
    if (!text::TryStrToInt(text::Trim(text::Copy(date, 7, 4)), year)) return true;
    return year < pryil || year > pryil + 1;
}

std::string ReviewBatch::OutsideYearMessage() const {
    auto line = [](const char* utf8, int n) { return n > 0 ? W(utf8) + std::to_string(n) : std::string(); };
    return "LIMIT DISI KAYITLAR BUNMAKTADIR ...\r\n" + std::string(53, '=') + "\r\n" +
           line("FATURA ADEDi : ", LIMIT_FATURA) + "\r\n" + line("TAHSiLAT ADEDİ : ", LIMIT_TAHSILAT) + "\r\n" +
           line("TALEP ADEDİ : ", LIMIT_TALEP) + "\r\n";
}

bool ReviewBatch::Listed() const {
    return MUSTERI_SAYISI + FATURA_SAYISI + IADE_SAYISI + TALEP_SAYISI + TAHSILAT_SAYISI > 0;
}

void ReviewBatch::ClearCounts() {
    BOS_CIKIS = BOS_GIRIS = 0;
    MUSTERI_SAYISI = FATURA_SAYISI = IADE_SAYISI = PESIN_SAYISI = VERESIYE_SAYISI = 0;
    TAHSILAT_SAYISI = TALEP_SAYISI = 0;
    LIMIT_FATURA = LIMIT_TAHSILAT = LIMIT_TALEP = 0;
    ESKI_TALEP40 = ESKI_TALEP140 = 0;
    FATURA_NET_TOPLAM = TALEP_MIKTAR_TOPLAM = TALEP_MEVCUT_TOPLAM = 0;
    TAH_ADET.assign(TAH_ADET.size(), 0);
    TAH_TUTAR.assign(TAH_TUTAR.size(), 0);
    TAH_ADET_TOP = TAH_ADET_V = TAH_ADET_P = 0;
    TAH_TUTAR_TOP = TAH_TUTAR_V = TAH_TUTAR_P = 0;
}

void ReviewBatch::ClearTables() {
    for (memdata::Table* t : {&Gmus, &Gtah, &Gfharin, &Gfhar, &Gtharin, &Gthar}) {
        t->Close();
        t->Open();
    }
}

}  // namespace desktop
