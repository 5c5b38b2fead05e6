// Master data a hostile tester would type into the business database (quotes, backslashes, %, _, ;, NUL,
// CR/LF, ^Z, characters outside Windows-1254, a name of 80 "İ") goes through the export, the terminal's
// files, the import and the posting back: the files hold every row without a control byte, the text
// files keep their lines, and the server gets each value back as the terminal held it.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/forms/fvund2.h"
#include "platform/text/text.h"
#include "tests/desktop/import/import_fixture.h"
#include "tests/support/temp_dir.h"

using testsupport::ReadBytes;
using text::W;

namespace {

using namespace std::string_literals;

// Outside Windows-1254: a Cyrillic letter and an emoji, as the server holds them (each reads as '?').
const char* const kForeign = "_utf8mb4 X'D096F09F9880'";

const std::string kCode = "01.9'%_;\\";
const std::string kName = "A'B\"C\\D %_; E\0F\r\nG\x1AH "s;
const std::string kProduct = "P'%\r\n_;\\";
const std::string kSalesman = W("HOSTİL\r\nPLAS") + "\0"s + W("İYER\x1A;%_'");
const std::string kNewCode = "09.'%_\\";
const std::string kTabCode = "01.9\t81";  // a code typed with a TAB (pasted from a sheet)

std::string Q(const std::string& v) { return mysql::QuoteText(v); }

// The bytes below blank a line holds, other than its CR LF end.
int ControlBytes(const std::string& file) {
    int n = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(file[i]);
        if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c < ' ') ++n;
    }
    return n;
}

std::vector<std::string> FileColumn(const std::filesystem::path& file, const std::string& sql) {
    std::vector<std::string> out;
    TSqliteDatabase db(file.string());
    std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
    for (; !q->Eof(); q->Next()) out.push_back(q->FieldAsText(0));
    return out;
}

// Every row of a table of a handheld file but for its code (M1KEY), its values joined by '|'.
std::vector<std::string> FileRows(const std::filesystem::path& file, const std::string& table) {
    std::string columns;
    for (const std::string& c :
         FileColumn(file, "select name from pragma_table_info('" + table + "') where upper(name)<>'M1KEY'"))
        columns += (columns.empty() ? "" : "||'|'||") + ("ifnull(" + c + ",'')");
    return FileColumn(file, "select " + columns + " from " + table);
}

}  // namespace

TEST_F(ImportTest, HostileMasterDataGoesThroughTheExportTheTerminalAndThePostingBack) {
    db.Execute("Insert into PARAM_PLAS (SPINC, SPAD) values (5, " + Q(kSalesman) + ")");
    db.Execute("Insert into HPLAN (MREF, M1MS, MTIP1, M1KEY, MHES1, MHES2, MSERNO, MRUT, MADR1, MDIKKAT, MTEL1) values "
               "(20, 1, 1, " + Q(kCode) + ", CONCAT(" + Q(kName) + ", " + kForeign + "), " + Q(W("ŞUBE")) +
               ", 1, 'R01', " + Q(W("ADRES\r\nİKİ") + "\0"s) + ", " + Q("%_;\x1A'") + ", " + Q("0'5\\32") + ")");
    db.Execute("Insert into HPLAN (MREF, M1MS, MTIP1, M1KEY, MHES1, MSERNO) values (21, 1, 1, '01.980', " +
               Q(std::string(80, '\xDD')) + ", 1)");
    db.Execute("Insert into HPLAN (MREF, M1MS, MTIP1, M1KEY, MHES1, MSERNO) values (22, 1, 1, " + Q(kTabCode) +
               ", 'TAB KODLU', 1)");
    db.Execute("Insert into HPLAN (MREF, M1MS, M1KEY, MHES1, S3BR) values (2001, 100, " + Q(kProduct) + ", " +
               Q(W("ÜRÜN") + "\0\r\n'\\%_;\x1A"s) + ", " + Q("A'\\") + ")");
    const std::string serverName = db.Scalar("Select HEX(MHES1) from HPLAN where MREF=20");

    // ---- the export
    {
        TFvund2 exp(main.get());
        exp.COPY_TOOL_DIR = VORKA_COPY_TOOL_DIR;
        exp.Show();
        d.Click(*exp.BUT_ISLEM);
        EXPECT_EQ(exp.LastRun()->MUS_ADT, 14);
        EXPECT_EQ(exp.LastRun()->STK_ADT, 8);
        // Each salesman on a line of its own.
        const std::string plas = ReadBytes(OnTerminal("Plas.txt"));
        EXPECT_EQ(ControlBytes(plas), 0);
        EXPECT_EQ(std::count(plas.begin(), plas.end(), '\n'), 5);
        EXPECT_NE(plas.find("\r\n05 - HOSTIL PLAS IYER ;%_.\r\n"), std::string::npos) << plas;

        // The customers as the terminal holds them: folded, the NUL dropped and every other control byte a
        // blank (a CR would return the receipt printer's carriage), every other row as ever; the codes as the
        // server holds them, by which the posting finds them again.
        const auto file = OnTerminal("dbvorka");
        EXPECT_EQ(FileColumn(file, "select MHES1 from HPLAN where M1KEY=" + SqlQuote(kCode)),
                  std::vector<std::string>{"A.B\"C\\D %_; EF G H ?? - SUBE"});
        EXPECT_EQ(FileColumn(file, "select MADR1||'|'||MDIKKAT||'|'||MTEL1 from HPLAN where MREF=20"),
                  std::vector<std::string>{"ADRES IKI|%_; .|0'5\\32"});
        for (const char* table : {"HPLAN", "HSTOK"})
            for (const std::string& row : FileRows(file, table)) EXPECT_EQ(ControlBytes(row), 0) << table << ": " << row;
        EXPECT_EQ(FileColumn(file, "select MHES1 from HPLAN where MREF=21"), std::vector<std::string>{std::string(80, 'I')});
        EXPECT_EQ(FileColumn(file, "select M1KEY from HPLAN where MREF=22"), std::vector<std::string>{kTabCode});
        EXPECT_EQ(FileColumn(file, "select M1KEY from HPLAN where MREF<20 order by M1KEY"),
                  (std::vector<std::string>{"01.001", "01.002", "01.003", "01.004", "01.005", "01.008", "02.001",
                                            "02.002", "02.003", "03.001", "03.002"}));
        EXPECT_EQ(FileColumn(file, "select MHES1 from HPLAN where MREF=4"), std::vector<std::string>{"O.NEIL KAFE"});
        EXPECT_EQ(FileColumn(file, "select M1KEY||'|'||MHES1||'|'||S3BR from HSTOK where MREF=2001"),
                  std::vector<std::string>{kProduct + "|URUN .\\%_;|A'\\"});

        // The stock list keeps one product a line.
        d.Click(*exp.RBILSW2);
        d.Click(*exp.BUT_ISLEM);
        const std::string depo = ReadBytes(OnTerminal("Depo.Txt"));
        EXPECT_EQ(ControlBytes(depo), 0);
        EXPECT_EQ(std::count(depo.begin(), depo.end(), '\n'), 9);
        EXPECT_NE(depo.find("\r\nP'%  _;\\   *   0,0000\r\n"), std::string::npos) << depo;
        d.Click(*exp.PCIKIS);
    }

    // ---- the terminal's day: a sale and a collection of the hostile customer, a new customer of its own
    const std::string code = FileColumn(OnTerminal("dbvorka"), "select M1KEY from HPLAN where MREF=20").at(0);
    const std::string name = FileColumn(OnTerminal("dbvorka"), "select MHES1 from HPLAN where MREF=20").at(0);
    // The codes the salesman sells and collects under, as the terminal holds them.
    const std::string product = FileColumn(OnTerminal("dbvorka"), "select M1KEY from HSTOK where MREF=2001").at(0);
    const std::string tabCode = FileColumn(OnTerminal("dbvorka"), "select M1KEY from HPLAN where MREF=22").at(0);
    std::filesystem::copy_file(OnTerminal("dbvorka"), OnTerminal("dbvorka1"));
    {
        TSqliteDatabase t(OnTerminal("dbvorka1").string());
        t.Execute("insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINOTP,FINTUT,FINMAT,FINNET,"
                  "FINEFAT) values (1,1," + SqlQuote(code) + ",20," + SqlQuote(name) + ",'10.02.2025',1,10,10,10,0)");
        t.Execute("insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FKTAR,FMIK,FFIY,FTUT,FNET,FBIR,FEFAT) "
                  "values (1,1,1," + SqlQuote(code) + ",20,'P001','10.02.2025',1,10,10,10," + SqlQuote("A'\\") + ",0),"
                  "(2,2,1," + SqlQuote(code) + ",20," + SqlQuote(product) + ",'10.02.2025',1,0,0,0,'AD',0)");
        t.Execute("insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE,THACIK,THBANNO,THBANAD,"
                  "THYENES,THTIP2) values (1,1,0,5," + SqlQuote(code) + ",20," + SqlQuote(name) +
                  ",'10.02.2025','10.02.2025'," + SqlQuote("a'b\\c%_;\r\n") + ",0," + SqlQuote("B'\\") + ",0,1),"
                  "(2,2,0,7," + SqlQuote(tabCode) + ",22,'TAB KODLU','10.02.2025','10.02.2025','',0,'',0,1)");
        t.Execute("insert into HPLAN (MREF,M1KEY,MHES1,MADR1,MTEL1,MYENES,MSERVIS) values (5001," + SqlQuote(kNewCode) +
                  "," + SqlQuote(std::string(80, '\xDD')) + "," + SqlQuote(W("adres\r\nüst")) + ",'0''5',1,1)");
    }
    std::filesystem::copy_file(OnTerminal("dbvorka1"), OnTerminal("dbhar1"));
    testsupport::WriteBytes(OnTerminal("db1.txt"), "send file\r\n");

    // ---- the import and the posting
    Open();
    EXPECT_EQ(ControlBytes(ReadBytes(sides.Desktop() / "Vorka" / "giden" / "Plas.txt")), 0);  // as it writes it too
    ChooseSalesman(1);
    d.ExpectMessageContaining("Kopyaland");
    Run();
    ASSERT_TRUE(win->PanKon->Visible());
    EXPECT_EQ(Values(win->batch.Gfharin, "FINMUSKOD"), std::vector<std::string>{code});
    d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
    d.ExpectMessage(W("VERiLER  AKTARILDI ..... : \r\n\r\n\r\nYeni Musteri kaydı  =  1\r\n") +
                    "Fatura   Adedi . .   =  1\r\nTahsilat Adedi . .   =  2\r\n");
    d.Click(*win->KONAKTAR);

    EXPECT_EQ(db.Count("FHARIN where FIN3=30301 and FINMUS=20 and FINIRS=1 and FINFTIP=120"), 1);
    EXPECT_EQ(db.Scalar("Select FBR from FHAR where FNN3=30301 and FMUSREF=20 and FSIRA=1"), "A'\\");
    // The product and the customer whose codes hold control bytes are found by the codes the terminal has.
    EXPECT_EQ(db.Scalar("Select FSTKREF from FHAR where FNN3=30301 and FMUSREF=20 and FSIRA=2"), "2001");
    EXPECT_EQ(db.Count("HAR where HNM3=30301 and HIS='TK' and HESREF=22 and HALCK=7"), 1);
    EXPECT_EQ(db.Scalar("Select HACIK from HAR where HNM3=30301 and HIS='TK' and HESREF=20"),
              "Tahsilat / nakit - 1 / B'\\ * a'b\\c%_;");
    EXPECT_EQ(db.Scalar("Select MHES1 from HPLAN where M1KEY=" + Q(kNewCode)), std::string(80, '\xDD'));
    EXPECT_EQ(db.Scalar("Select MADR1 from HPLAN where M1KEY=" + Q(kNewCode)), W("ADRES\r\nüST"));
    EXPECT_EQ(db.Scalar("Select HEX(MHES1) from HPLAN where MREF=20"), serverName);  // the server's own row as it was
}
