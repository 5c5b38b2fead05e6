#include "common/sqlite/handheld_schema.h"

#include "common/sqlite/sqlite_database.h"
#include "common/sqlite/two_files.h"

namespace {

struct Column {
    std::string name;
    std::string type;
    bool zero = false;  // "default 0"
};
using Columns = std::vector<Column>;

const char* const INT = "Integer";
const char* const KEY = "Integer not null";
const char* const DBL = "double precision";

Column K(const char* n) { return {n, KEY, false}; }
Column I(const char* n) { return {n, INT, true}; }
Column D(const char* n) { return {n, DBL, true}; }
Column V(const char* n, int len) { return {n, "varchar(" + std::to_string(len) + ")", false}; }
Column VC(const char* n, int len) { return {n, "Varchar(" + std::to_string(len) + ")", false}; }

// PIN1..PIN5 and the like: the same column numbered from `from` to `to`.
void Numbered(Columns& c, const std::string& prefix, int from, int to, Column (*make)(const char*)) {
    for (int i = from; i <= to; ++i) c.push_back(make((prefix + std::to_string(i)).c_str()));
}
void NumberedV(Columns& c, const std::string& prefix, int from, int to, int len, bool upperV = false) {
    for (int i = from; i <= to; ++i) {
        std::string n = prefix + std::to_string(i);
        c.push_back(upperV ? VC(n.c_str(), len) : V(n.c_str(), len));
    }
}

std::string CreateTable(const std::string& table, const Columns& cols) {
    std::string s = "Create table " + table + " (";
    for (const Column& c : cols) {
        s += c.name + " " + c.type;
        if (c.zero) s += " default 0";
        s += ", ";
    }
    return s + "primary key (" + cols.front().name + "));";
}

Columns Param() {
    Columns c{K("PRKEY"), I("PPLAS"), V("PLASX", 20), I("PGUN"), I("PAY"), I("PYIL"), V("PTARX", 20)};
    Numbered(c, "PIN", 1, 5, I);
    return c;
}

Columns Hstok() {
    Columns c{K("MREF"),       V("M1KEY", 26), V("MHES1", 80), V("S3BR", 5),     I("S3ICADET"),
              I("S3SUGRUP1"),  D("S3KOR"),     V("S3PBG", 16), V("MBARKOD", 30), D("S3KAMYUZ"),
              I("S3MFZUREF"),  I("S3MFZUADT"), D("S3MEVCUT")};
    Numbered(c, "S3FIYAT", 1, 3, D);
    c.insert(c.end(), {I("MSEKTOR"), V("S3GTIP", 30), D("S3ALKOLYUZ")});
    Numbered(c, "S3MEVCUT", 1, 4, D);
    Numbered(c, "S3SUGRUP", 2, 3, I);
    c.insert(c.end(), {I("S3MFZGRUP"), I("S3MFZCARPAN")});
    return c;
}

Columns Hplan() {
    Columns c{K("MREF"), V("M1KEY", 26), V("MHES1", 80)};
    NumberedV(c, "MADR", 1, 2, 40);
    c.insert(c.end(), {V("MILCE", 20), V("MIL", 20), V("MVDA", 20), V("MVNO", 20), V("MTCKM", 20), V("MTEL1", 20),
                       V("MDIKKAT", 40), V("MTEKEL", 20), V("MPBG", 20), V("MBARKOD", 20), I("MODETIP"),
                       I("MODEGUN"), I("MTIP1"), D("MBORC"), D("MALCK"), D("MBOSBR"), D("MBOSAL"), D("MBAK")});
    Numbered(c, "MRISK", 1, 4, D);
    c.insert(c.end(), {D("MFAT"), D("MTAH")});
    Numbered(c, "MBAK", 1, 10, D);
    c.insert(c.end(), {I("MYENES"), I("MSERVIS"), I("MKLAS"), I("MEFAT"), I("MFIYSW")});
    NumberedV(c, "MNOT", 1, 2, 60);
    NumberedV(c, "MBAYNOT", 1, 2, 60);
    c.insert(c.end(), {I("MZTIP"), V("MZTIPAC", 40), V("MZTAR", 10), V("MZSAAT", 10)});
    NumberedV(c, "MSTAR", 1, 3, 10, true);
    NumberedV(c, "MSTIP", 1, 3, 2, true);
    Numbered(c, "MSTUT", 1, 3, D);
    return c;
}

// Document and request headers (FHARIN, TFHARIN).
Columns Header() {
    Columns c{K("FININC"),    I("FINIRS"),      V("FINMUSKOD", 20), I("FINMUSREF"), V("FINMUSAD", 80),
              V("FINKTAR", 10), I("FINFANO"),   I("FINAINO"),       V("FINSVTAR", 10), V("FINSVSAAT", 10),
              I("FINADET"),   D("FINMIKTOP"),   I("FINOTP"),        I("FINOGN"),    D("FINTUT")};
    Numbered(c, "FINISTU", 1, 5, D);
    c.insert(c.end(), {D("FINISMISK"), D("FINISGEN"), D("FINISTUB"), D("FINISTUF"), D("FINMAT")});
    Numbered(c, "FINMAT", 1, 2, D);
    c.push_back(D("FINKDTUT"));
    Numbered(c, "FINKDTUT", 1, 2, D);
    c.insert(c.end(), {D("FINOTVT"), D("FINNET"), I("FINYENES"), I("FINEFAT")});
    return c;
}

// Document and request lines (FHAR, TFHAR).
Columns Line() {
    Columns c{K("FINC"),       I("FSIRA"),  I("FIRSNO"),  V("FMUSKOD", 20), I("FMUSREF"), V("FSTKKOD", 20),
              I("FSTKREF"),    V("FKTAR", 10), I("FKFANO"), I("FKAINO"),     I("FSERVIS"), I("FSTK"),
              I("FCARI"),      I("FKHD"),   D("FMIK")};
    Numbered(c, "FMIK", 1, 2, D);
    c.insert(c.end(), {D("FFIY"), D("FTUT"), V("FBIR", 4), D("FKDOR"), D("FMAT")});
    Numbered(c, "FMAT", 1, 2, D);
    c.push_back(D("FKDTUT"));
    Numbered(c, "FKDTUT", 1, 2, D);
    c.insert(c.end(), {D("FNET"), D("FPISK"), D("FISK")});
    Numbered(c, "FISK", 3, 5, D);
    c.insert(c.end(), {D("FISB"), D("FISF"), D("FMISK")});
    Numbered(c, "FISTU", 1, 5, D);
    c.insert(c.end(), {D("FISTUB"), D("FISTUF"), I("FYENES"), I("FEFAT")});
    return c;
}

Columns Fdekont() {
    Columns c{K("THINC"),       I("THNO"),        I("THTIP"),       D("THTUT"),       V("THMKOD", 20),
              I("THMREF"),      V("THMAD", 80),   V("THTAR", 10),   V("THVADE", 10),  I("THVGUN"),
              V("THACIK", 40),  V("THACIK2", 40), I("THBANNO"),     V("THBANAD", 30), I("THYENES")};
    Numbered(c, "THTIP", 2, 3, I);
    return c;
}

Columns Hpiskan() {
    Columns c{K("MINC5"), I("MTIP5"), I("MHREF5"), I("MUREF5"), D("MISFIY1")};
    Numbered(c, "MISKY", 1, 3, D);
    return c;
}

// Each statement must run to its end: a table that a full disk kept out of the file would otherwise show
// only later, as a table the file does not have.
void RunAll(TSqliteDatabase& db, const std::vector<std::string>& statements) {
    for (const std::string& s : statements) RunChecked(db, s);
}

}  // namespace

const std::vector<std::string>& TabloOlustur1Statements() {
    static const std::vector<std::string> s{
        CreateTable("PARAM", Param()),
        "Create Index IX1 on PARAM (PRKEY);",
        CreateTable("HSTOK", Hstok()),
        "Create Index IXST1 on HSTOK (MREF);",
        "Create Index IXST2 on HSTOK (M1KEY);",
        "Create Index IXST3 on HSTOK (MBARKOD);",
        "Create Index IXST4 on HSTOK (MHES1);",
    };
    return s;
}

const std::vector<std::string>& TabloOlus11Statements() {
    static const std::vector<std::string> s{
        CreateTable("HPLAN", Hplan()),     CreateTable("FHARIN", Header()), CreateTable("TFHARIN", Header()),
        CreateTable("FHAR", Line()),       CreateTable("TFHAR", Line()),    CreateTable("FDEKONT", Fdekont()),
        CreateTable("HPISKAN", Hpiskan()),
    };
    return s;
}

void RunTabloOlustur1(TSqliteDatabase& db) { RunAll(db, TabloOlustur1Statements()); }
void RunTabloOlus11(TSqliteDatabase& db) { RunAll(db, TabloOlus11Statements()); }

int TextWidth(const std::string& table, const std::string& column) {
    const struct {
        const char* name;
        Columns (*columns)();
    } tables[] = {{"PARAM", Param},  {"HSTOK", Hstok}, {"HPLAN", Hplan},     {"FHARIN", Header},
                  {"TFHARIN", Header}, {"FHAR", Line},   {"TFHAR", Line},      {"FDEKONT", Fdekont},
                  {"HPISKAN", Hpiskan}};
    for (const auto& t : tables) {
        if (table != t.name) continue;
        for (const Column& c : t.columns()) {
            if (c.name != column) continue;
            const size_t open = c.type.find('(');
            return open == std::string::npos ? 0 : std::stoi(c.type.substr(open + 1));
        }
    }
    return 0;
}
