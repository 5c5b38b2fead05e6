#include "common/sqlite/handheld_schema.h"

#include <cctype>
#include <map>
#include <sstream>

#include "common/sqlite/sqlite_database.h"
#include "platform/files/file_ops.h"
#include "tests/common/sqlite/sqlite_fixture.h"

namespace {

// Expected columns as "NAME TYPE [=0]" ("NAME1-5" numbers a run of like columns); the first one is
// the key, declared "Integer not null".
const std::map<std::string, std::string> kTables = {
    {"PARAM", "PRKEY, PPLAS Integer=0, PLASX varchar(20), PGUN Integer=0, PAY Integer=0, PYIL Integer=0, "
              "PTARX varchar(20), PIN1-5 Integer=0"},
    {"HSTOK", "MREF, M1KEY varchar(26), MHES1 varchar(80), S3BR varchar(5), S3ICADET Integer=0, "
              "S3SUGRUP1 Integer=0, S3KOR double precision=0, S3PBG varchar(16), MBARKOD varchar(30), "
              "S3KAMYUZ double precision=0, S3MFZUREF Integer=0, S3MFZUADT Integer=0, S3MEVCUT double precision=0, "
              "S3FIYAT1-3 double precision=0, MSEKTOR Integer=0, S3GTIP varchar(30), S3ALKOLYUZ double precision=0, "
              "S3MEVCUT1-4 double precision=0, S3SUGRUP2-3 Integer=0, S3MFZGRUP Integer=0, S3MFZCARPAN Integer=0"},
    {"HPLAN", "MREF, M1KEY varchar(26), MHES1 varchar(80), MADR1-2 varchar(40), MILCE varchar(20), MIL varchar(20), "
              "MVDA varchar(20), MVNO varchar(20), MTCKM varchar(20), MTEL1 varchar(20), MDIKKAT varchar(40), "
              "MTEKEL varchar(20), MPBG varchar(20), MBARKOD varchar(20), MODETIP Integer=0, MODEGUN Integer=0, "
              "MTIP1 Integer=0, MBORC double precision=0, MALCK double precision=0, MBOSBR double precision=0, "
              "MBOSAL double precision=0, MBAK double precision=0, MRISK1-4 double precision=0, "
              "MFAT double precision=0, MTAH double precision=0, MBAK1-10 double precision=0, MYENES Integer=0, "
              "MSERVIS Integer=0, MKLAS Integer=0, MEFAT Integer=0, MFIYSW Integer=0, MNOT1-2 varchar(60), "
              "MBAYNOT1-2 varchar(60), MZTIP Integer=0, MZTIPAC varchar(40), MZTAR varchar(10), MZSAAT varchar(10), "
              "MSTAR1-3 Varchar(10), MSTIP1-3 Varchar(2), MSTUT1-3 double precision=0"},
    {"FHARIN", "FININC, FINIRS Integer=0, FINMUSKOD varchar(20), FINMUSREF Integer=0, FINMUSAD varchar(80), "
               "FINKTAR varchar(10), FINFANO Integer=0, FINAINO Integer=0, FINSVTAR varchar(10), "
               "FINSVSAAT varchar(10), FINADET Integer=0, FINMIKTOP double precision=0, FINOTP Integer=0, "
               "FINOGN Integer=0, FINTUT double precision=0, FINISTU1-5 double precision=0, "
               "FINISMISK double precision=0, FINISGEN double precision=0, FINISTUB double precision=0, "
               "FINISTUF double precision=0, FINMAT double precision=0, FINMAT1-2 double precision=0, "
               "FINKDTUT double precision=0, FINKDTUT1-2 double precision=0, FINOTVT double precision=0, "
               "FINNET double precision=0, FINYENES Integer=0, FINEFAT Integer=0"},
    {"FHAR", "FINC, FSIRA Integer=0, FIRSNO Integer=0, FMUSKOD varchar(20), FMUSREF Integer=0, FSTKKOD varchar(20), "
             "FSTKREF Integer=0, FKTAR varchar(10), FKFANO Integer=0, FKAINO Integer=0, FSERVIS Integer=0, "
             "FSTK Integer=0, FCARI Integer=0, FKHD Integer=0, FMIK double precision=0, FMIK1-2 double precision=0, "
             "FFIY double precision=0, FTUT double precision=0, FBIR varchar(4), FKDOR double precision=0, "
             "FMAT double precision=0, FMAT1-2 double precision=0, FKDTUT double precision=0, "
             "FKDTUT1-2 double precision=0, FNET double precision=0, FPISK double precision=0, "
             "FISK double precision=0, FISK3-5 double precision=0, FISB double precision=0, FISF double precision=0, "
             "FMISK double precision=0, FISTU1-5 double precision=0, FISTUB double precision=0, "
             "FISTUF double precision=0, FYENES Integer=0, FEFAT Integer=0"},
    {"FDEKONT", "THINC, THNO Integer=0, THTIP Integer=0, THTUT double precision=0, THMKOD varchar(20), "
                "THMREF Integer=0, THMAD varchar(80), THTAR varchar(10), THVADE varchar(10), THVGUN Integer=0, "
                "THACIK varchar(40), THACIK2 varchar(40), THBANNO Integer=0, THBANAD varchar(30), "
                "THYENES Integer=0, THTIP2-3 Integer=0"},
    {"HPISKAN", "MINC5, MTIP5 Integer=0, MHREF5 Integer=0, MUREF5 Integer=0, MISFIY1 double precision=0, "
                "MISKY1-3 double precision=0"},
};

// One line per column as PRAGMA table_info shows it: "name|type|notnull|default|pk". SQLite shows the
// standard type name Integer in upper case; other declared types as written.
std::vector<std::string> Expected(const std::string& columns) {
    std::vector<std::string> out;
    std::stringstream ss(columns);
    std::string item;
    bool first = true;
    while (std::getline(ss, item, ',')) {
        item.erase(0, item.find_first_not_of(' '));
        std::string name = item.substr(0, item.find(' '));
        std::string type = first ? "Integer" : item.substr(item.find(' ') + 1);
        std::string def;
        if (type.size() > 2 && type.substr(type.size() - 2) == "=0") {
            type.resize(type.size() - 2);
            def = "0";
        }
        if (type == "Integer") type = "INTEGER";
        std::string row = "|" + type + "|" + (first ? "1" : "0") + "|" + def + "|" + (first ? "1" : "0");
        size_t dash = name.find('-');
        if (dash == std::string::npos) {
            out.push_back(name + row);
        } else {
            size_t digit = dash;
            while (digit > 0 && std::isdigit(static_cast<unsigned char>(name[digit - 1]))) --digit;
            std::string prefix = name.substr(0, digit);
            for (int i = std::stoi(name.substr(digit, dash - digit)); i <= std::stoi(name.substr(dash + 1)); ++i)
                out.push_back(prefix + std::to_string(i) + row);
        }
        first = false;
    }
    return out;
}

std::vector<std::string> Rows(TSqliteDatabase& db, const std::string& sql, int columns) {
    std::vector<std::string> out;
    for (TSqliteQueryResults q(db, sql); !q.Eof(); q.Next()) {
        std::string row;
        for (int c = 0; c < columns; ++c) row += (c ? "|" : "") + q.FieldAsText(c);
        out.push_back(row);
    }
    return out;
}

// The export's way: a copy of the empty template, then the groups, each on a database object of its own.
void MakeFile(const std::string& path, bool firstGroup) {
    files::CopyFile("Bos3", path, true);
    if (firstGroup) {
        TSqliteDatabase db(path);
        RunTabloOlustur1(db);
    }
    TSqliteDatabase db(path);
    RunTabloOlus11(db);
}

}  // namespace

TEST_F(SqliteTest, SchemaBuildsBothFilesFromAnEmptyTemplate) {
    testsupport::WriteBytes(tmp_ / "Bos3", "");
    ASSERT_TRUE(files::ForceDirectories("C:\\Vorka\\giden"));
    MakeFile("C:\\Vorka\\giden\\dbvorka3", true);
    MakeFile("C:\\Vorka\\giden\\dbhar3", false);
    EXPECT_EQ(testsupport::ReadBytes(tmp_ / "Bos3"), "");  // the template stays empty

    TSqliteDatabase vorka("C:\\Vorka\\giden\\dbvorka3");
    TSqliteDatabase har("C:\\Vorka\\giden\\dbhar3");
    const std::string tables = "select name from sqlite_master where type = 'table' order by rowid";
    EXPECT_EQ(Rows(vorka, tables, 1), (std::vector<std::string>{"PARAM", "HSTOK", "HPLAN", "FHARIN", "TFHARIN",
                                                                "FHAR", "TFHAR", "FDEKONT", "HPISKAN"}));
    EXPECT_EQ(Rows(har, tables, 1),
              (std::vector<std::string>{"HPLAN", "FHARIN", "TFHARIN", "FHAR", "TFHAR", "FDEKONT", "HPISKAN"}));

    std::map<std::string, std::string> all = kTables;
    all["TFHARIN"] = all["FHARIN"];
    all["TFHAR"] = all["FHAR"];
    for (const auto& [table, columns] : all) {
        std::vector<std::string> expected = Expected(columns);
        std::string info = "select name, type, \"notnull\", dflt_value, pk from pragma_table_info('" + table + "')";
        EXPECT_EQ(Rows(vorka, info, 5), expected) << table;
        if (table != "PARAM" && table != "HSTOK") {
            EXPECT_EQ(Rows(har, info, 5), expected) << table;
        }
    }
    EXPECT_EQ(Expected(all["HPLAN"]).size(), 61u);
    EXPECT_EQ(Expected(all["FHAR"]).size(), 45u);
    EXPECT_EQ(Expected(all["FHARIN"]).size(), 34u);

    const std::string indexes =
        "select m.name, m.tbl_name, i.name from sqlite_master m, pragma_index_info(m.name) i "
        "where m.type = 'index' order by m.name";
    EXPECT_EQ(Rows(vorka, indexes, 3),
              (std::vector<std::string>{"IX1|PARAM|PRKEY", "IXST1|HSTOK|MREF", "IXST2|HSTOK|M1KEY",
                                        "IXST3|HSTOK|MBARKOD", "IXST4|HSTOK|MHES1"}));
    EXPECT_TRUE(Rows(har, indexes, 3).empty());

    // The keys are SQLite integer keys (the row id), and the defaults fill what an insert leaves out.
    vorka.Execute("insert into HPLAN (MREF, M1KEY) values (7, 'A1')");
    EXPECT_EQ(Rows(vorka, "select rowid, MBORC, MYENES, MPBG is null from HPLAN", 4),
              (std::vector<std::string>{"7|0.0|0|1"}));
}

TEST_F(SqliteTest, SchemaOnAFileThatHoldsATableRaises) {
    TSqliteDatabase db("dbvorka3", TSqliteDatabase::CreateWhenMissing);
    RunTabloOlustur1(db);
    try {
        RunTabloOlustur1(db);
        FAIL() << "no error";
    } catch (const ESqliteException& e) {
        EXPECT_EQ(std::string(e.what()), "Error: table PARAM already exists\r\n\r\n" + TabloOlustur1Statements()[0]);
    }
}

TEST(HandheldSchema, Statements) {
    const auto& first = TabloOlustur1Statements();
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first[1], "Create Index IX1 on PARAM (PRKEY);");
    EXPECT_EQ(first[3], "Create Index IXST1 on HSTOK (MREF);");
    EXPECT_EQ(first[6], "Create Index IXST4 on HSTOK (MHES1);");
    EXPECT_EQ(first[0].rfind("Create table PARAM (PRKEY Integer not null, PPLAS Integer default 0, PLASX varchar(20), ", 0), 0u);
    const std::string end = "PIN5 Integer default 0, primary key (PRKEY));";
    EXPECT_EQ(first[0].substr(first[0].size() - end.size()), end);
    for (const std::string& s : TabloOlus11Statements()) EXPECT_EQ(s.rfind("Create table ", 0), 0u) << s;
    EXPECT_NE(TabloOlus11Statements()[0].find("MSTAR1 Varchar(10), "), std::string::npos);
    EXPECT_EQ(TabloOlus11Statements().size(), 7u);
}
