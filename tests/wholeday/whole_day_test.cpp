// The whole day: the office, the terminal and the upload client meet only in files and in the business
// database. The day's steps run in their order; after each, the seam it leaves for the next program is
// checked where that program reads it, and at the end the business database is held against what the
// day did.
//
// Values were worked out by hand from the sample firm and the day's input (see each check). Where a
// program still gets a seam wrong, the assertion states the sound result and its comment says what the
// sound program does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "platform/mysql/mysql.h"
#include "platform/text/text.h"
#include "tests/support/temp_dir.h"
#include "tests/wholeday/day.h"

using testsupport::ReadBytes;
using text::W;
using Rows = std::vector<std::string>;

namespace {

// --- reading what the day left ------------------------------------------------------------------------

// Every row of a query on a handheld file, the fields it selects joined by "|".
Rows OnFile(const std::filesystem::path& file, const std::string& sql) {
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    const std::string list = sql.substr(7, text::UpperCase(sql).find(" FROM ") - 7);
    const int columns = static_cast<int>(std::count(list.begin(), list.end(), ',')) + 1;
    TSqliteDatabase db(file.string());
    std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
    Rows rows;
    for (; !q->Eof(); q->Next()) {
        std::string r;
        for (int c = 0; c < columns; ++c) r += (c ? "|" : "") + q->FieldAsText(c);
        rows.push_back(r);
    }
    return rows;
}

// The rows of a table that one handheld file holds and the other does not, both ways.
Rows Differing(const std::filesystem::path& a, const std::filesystem::path& b, const std::string& table,
               const std::string& where = "") {
    TSqliteDatabase db(a.string());
    db.Execute("attach database " + SqlQuote(b.string()) + " as other");
    Rows out;
    for (const auto& [from, to] : {std::pair{"main", "other"}, std::pair{"other", "main"}}) {
        std::unique_ptr<TSqliteQueryResults> q(db.Query("select count(*) from (select * from " + std::string(from) +
                                                        "." + table + where + " except select * from " + to + "." +
                                                        table + where + ")"));
        if (q->FieldAsText(0) != "0") out.push_back(std::string(from) + " only: " + q->FieldAsText(0));
    }
    return out;
}

// Every row of a query on the business database, its fields joined by "|" (UTF-8 for the messages).
Rows OnServer(testsupport::BusinessDb& db, const std::string& sql) {
    mysql::Query q(&db.Connection());
    q.SetSQL(sql);
    q.Open();
    Rows rows;
    for (q.First(); !q.Eof(); q.Next()) {
        std::string r;
        for (int c = 0; c < q.FieldCount(); ++c) r += (c ? "|" : "") + ui::testing::Readable(q.Fields(c).AsString());
        rows.push_back(r);
    }
    return rows;
}

// The lines of a printout without their CR LF.
Rows LinesOf(const std::string& bytes) {
    Rows lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool HasLine(const std::string& bytes, const std::string& line) {
    const Rows lines = LinesOf(bytes);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const wholeday::Printout* PrintoutOf(const wholeday::Day& day, const std::string& what) {
    for (const wholeday::Printout& p : day.seen.printouts)
        if (p.what == what) return &p;
    ADD_FAILURE() << "no printout of the " << what;
    return nullptr;
}

// The batch of salesman 1 in the business database: what one posting of the day wrote, its keys as what
// they relate and without the audit stamp, which a posting of the same batch again gives anew.
Rows PostedBatch(testsupport::BusinessDb& db) {
    return testsupport::Contents(db.Connection(), {{"FHARIN", "FIN3=30301"},
                                                   {"FHAR", "FNN3=30301"},
                                                   {"HAR", "HNM3 in (30301, 30401)"},
                                                   {"HPLAN", "M1KEY='01.020'"},
                                                   {"VORKA_AKTARILAN", ""}});
}

// The rows only one of two listings holds, each named by the listing it is in.
Rows Unmatched(const Rows& first, const Rows& second) {
    Rows out;
    for (const std::string& r : first)
        if (std::find(second.begin(), second.end(), r) == second.end()) out.push_back("first only: " + r);
    for (const std::string& r : second)
        if (std::find(first.begin(), first.end(), r) == first.end()) out.push_back("second only: " + r);
    return out;
}

// Every row of every table of the business database, by table.
std::map<std::string, Rows> WholeDatabase(testsupport::BusinessDb& db) {
    std::map<std::string, Rows> all;
    for (const char* table : {"HPLAN", "HAR", "HPISKAN", "FHARIN", "FHAR", "URUNFIYAT", "PARAM_PLAS", "PARAM_RUT",
                              "PARAM_GRUP", "PAR8_NUMARATOR", "PAR8_ANA", "FHDEPO"})
        all[table] = OnServer(db, std::string("Select * from ") + table);
    return all;
}

// --- the checks after the steps -------------------------------------------------------------------------

void TerminalIsSetUp(wholeday::Day& day) {
    const Rows har = LinesOf(ReadBytes(day.OnTerminal("Vorka/har.txt")));
    ASSERT_GE(har.size(), 6u);
    EXPECT_EQ(har[0], "01 1 0 062 10.02.2025 COM6:");  // salesman, Kdv, Ksbf, layout, date, port
    EXPECT_EQ(har[1], "127.0.0.1");                    // the upload's address
    EXPECT_EQ(har[5], wholeday::kWaybillNumber);
}

// The export window's run for salesman 1 with "Araç Depo": his depot, his route's customers, the
// prices and rules they need; the file reaches the terminal as the copy tool puts it there.
void MasterDataOnTheTerminal(wholeday::Day& day) {
    // The vehicle depot of salesman N is depot N, and its entry shows that number.
    EXPECT_EQ(day.seen.texts["export depot"], W("01- ARAÇ 1"));
    const auto giden = day.OnDesktop("Vorka/giden/dbvorka1");
    const auto delivered = day.OnTerminal("Vorka/dbvorka");
    ASSERT_TRUE(std::filesystem::exists(delivered));
    EXPECT_TRUE(ReadBytes(delivered) == ReadBytes(giden));
    EXPECT_EQ(ReadBytes(day.OnTerminal("Vorka/Plas.txt")), ReadBytes(day.OnDesktop("Vorka/giden/Plas.txt")));
    EXPECT_EQ(LinesOf(ReadBytes(day.OnTerminal("Vorka/Plas.txt")))[0], wholeday::kSalesman);
    // The customers of his route R01 (01.012 is cancelled, 01.013 has no name), their balances.
    EXPECT_EQ(OnFile(delivered, "select M1KEY, MBAK from HPLAN order by M1KEY"),
              (Rows{"01.001|949.5", "01.002|0.0", "02.001|1249.75", "03.001|0.0"}));
    // CAGLAR MARKET's two discounts on the water and its price of the sugar; the ayran's free goods.
    EXPECT_EQ(OnFile(delivered, "select MUREF5, MISFIY1, MISKY1, MISKY2 from HPISKAN where MHREF5=2 order by MUREF5"),
              (Rows{"1001|0.0|10.0|2.5", "1005|41.8|0.0|0.0"}));
    EXPECT_EQ(OnFile(delivered, "select S3MFZUREF, S3MFZUADT, S3MFZCARPAN from HSTOK where M1KEY='P003'"),
              Rows{"1001|10|1"});
}

// The stock run's Depo.Txt: the depot, then each product with the vehicle's stock, the desktop's way.
void VehicleStockOnTheTerminal(wholeday::Day& day) {
    EXPECT_EQ(day.seen.texts["stock depot"], W("01- ARAÇ 1"));
    // Friday's loading of depot 1 is all the vehicle holds.
    EXPECT_EQ(ReadBytes(day.OnTerminal("Vorka/Depo.Txt")),
              "1\r\nP001   *   100,0000\r\nP002   *   24,0000\r\nP003   *   60,0000\r\nP004   *   0,0000\r\n"
              "P005   *   30,0000\r\nP006   *   0,0000\r\nP007   *   0,0000\r\n");
}

// The start of the day took the master data over and the vehicle stock in.
void DayStarted(wholeday::Day& day) {
    EXPECT_EQ(day.seen.texts["start of day message"], "1  NOLU DEPO BILGILERI AKTARILDI ");
    EXPECT_FALSE(std::filesystem::exists(day.OnTerminal("Vorka/dbvorka")));
    EXPECT_FALSE(std::filesystem::exists(day.OnTerminal("Vorka/Depo.Txt")));
    const std::string list = ReadBytes(day.OnTerminal("Vorka/Depo_250210.txt"));
    ASSERT_FALSE(list.empty());
    // Each product's vehicle stock is what the list said, whatever depot it came from.
    Rows listed;
    for (const std::string& line : LinesOf(list)) {
        const std::size_t star = line.find('*');
        if (star == std::string::npos) continue;
        std::string qty = text::Trim(line.substr(star + 1));
        qty = text::ReplaceAll(qty.substr(0, qty.find(',')), ".", "") + ".0";
        listed.push_back(text::Trim(line.substr(0, star)) + "|" + qty);
    }
    EXPECT_EQ(OnFile(day.TerminalFile("\\Vorka\\dbvorka1"), "select M1KEY, S3MEVCUT from HSTOK order by M1KEY"), listed);
    for (const char* file : {"\\Vorka\\dbvorka1", "\\Vorka\\dbhar1"})
        for (const char* t : {"FHARIN", "FHAR", "FDEKONT", "TFHARIN", "TFHAR"})
            EXPECT_EQ(OnFile(day.TerminalFile(file), std::string("select count(*) from ") + t), Rows{"0"}) << file << t;
}

// Every document, collection and new customer of the day is in both terminal files, as the salesman
// entered it; the printouts on paper are the print files, byte for byte.
void TerminalDayStored(wholeday::Day& day) {
    const auto vorka = day.TerminalFile("\\Vorka\\dbvorka1");
    const auto har = day.TerminalFile("\\Vorka\\dbhar1");
    for (const char* table : {"FHARIN", "FHAR", "FDEKONT", "TFHARIN", "TFHAR"})
        EXPECT_EQ(Differing(vorka, har, table), Rows{}) << table;
    EXPECT_EQ(Differing(vorka, har, "HPLAN", " where MYENES=1"), Rows{});

    // The invoice: water 24 x 6.82 (7.50 less 10 % VAT) less the customer's 10 % and 2.5 %; sugar 10 x 38.00
    // (the customer's 41.80 less VAT) less 5.00; ayran 20 x 5.45; and the bottle of water for every ten
    // ayran, free. Gross 652.68, discounts 25.05, base 627.63, VAT 62.76, net 690.39. The waybill and the
    // return carry the waybill number of the settings; the cash sale takes the next number.
    EXPECT_EQ(OnFile(har, "select FINIRS, FINMUSKOD, FINMUSREF, FINAINO, FINSVSAAT, FINMIKTOP, FINADET, FINTUT, "
                          "FINISGEN, FINMAT, FINKDTUT, FINNET, FINOTP, FINEFAT, FINYENES from FHARIN order by FININC"),
              (Rows{"1|01.002|2|701|09:30|56.0|4|652.68|25.05|627.63|62.76|690.39|1|0|0",
                    "701|01.002|2|701|10:00|12.0|1|350.04|0.0|350.04|70.01|420.05|1|50|0",
                    "701|01.002|2|701|10:30|6.0|1|40.92|5.01|35.91|3.59|39.5|1|60|0",
                    "702|01.020|11|701|11:00|5.0|1|190.9|0.0|190.9|19.09|209.99|0|0|1"}));
    // Free goods stay on the document: the bottles of water after the ayran.
    EXPECT_EQ(OnFile(har, "select FIRSNO, FSIRA, FMUSKOD, FSTKKOD, FMIK, FFIY, FTUT, FPISK, FISK, FMISK, FNET, FEFAT "
                          "from FHAR order by FINC"),
              (Rows{"1|1|01.002|P001|24.0|6.82|163.68|10.0|2.5|0.0|157.99|0",
                    "1|2|01.002|P005|10.0|38.0|380.0|0.0|0.0|5.0|412.5|0",
                    "1|3|01.002|P003|20.0|5.45|109.0|0.0|0.0|0.0|119.9|0",
                    "1|4|01.002|P001|2.0|0.0|0.0|0.0|0.0|0.0|0.0|0",
                    "701|1|01.002|P002|12.0|29.17|350.04|0.0|0.0|0.0|420.05|50",
                    "701|1|01.002|P001|6.0|6.82|40.92|10.0|2.5|0.0|39.5|60",
                    "702|1|01.020|P005|5.0|38.18|190.9|0.0|0.0|0.0|209.99|0"}));
    EXPECT_EQ(OnFile(har, "select THNO, THTIP, THTUT, THMKOD, THMREF, THMAD, THVADE, THACIK, THBANNO, THBANAD, THYENES "
                          "from FDEKONT order by THINC"),
              (Rows{"1|0|200.0|01.002|2|CAGLAR MARKET|10.02.2025|KASA|0||0",
                    "2|2|300.0|01.001|1|SAHIN GIDA LTD.STI.|15.03.2025|CEK 4711|12|Halkbank|0",
                    "3|1|150.0|01.020|11|YENI BAKKAL|10.04.2025||0||1"}));
    EXPECT_EQ(OnFile(har, "select FINIRS, FINMUSKOD, FINMAT1 from TFHARIN"), Rows{"1|1|14.0"});
    EXPECT_EQ(OnFile(har, "select FIRSNO, FSIRA, FSTKKOD, FMIK from TFHAR order by FINC"),
              (Rows{"1|1|P004|10.0", "1|2|P006|4.0"}));
    EXPECT_EQ(OnFile(har, "select MREF, M1KEY, MHES1, MADR1, MILCE, MIL, MTEL1, MSERVIS from HPLAN where MYENES=1"),
              Rows{"11|01.020|YENI BAKKAL|KORDON SOK. 7|BORNOVA|IZMIR|05321234567|1"});
    // Each document is stored under the number and with the net total its screen showed.
    Rows shown;
    for (const wholeday::StoredDocument& d : day.seen.documents)
        shown.push_back(d.number + "|" + d.customer + "|" + std::to_string(d.type) + "|" +
                        text::FloatToStr(d.net, text::TerminalSettings()));
    EXPECT_EQ(OnFile(har, "select FINIRS, FINMUSKOD, FINEFAT, FINNET from FHARIN order by FININC"), shown);

    // Four documents, three receipts, five lists: each once into its file and once on the printer.
    ASSERT_EQ(day.seen.printouts.size(), 12u);
    for (const wholeday::Printout& p : day.seen.printouts) {
        EXPECT_FALSE(p.file.empty()) << p.what;
        EXPECT_TRUE(p.port == p.file) << p.what << ": the printer got other bytes than " << p.fileName;
    }
    if (const wholeday::Printout* p = PrintoutOf(day, "invoice")) {
        EXPECT_EQ(p->fileName, "\\Vorka\\62.txt");
        for (const char* line : {"P001   SU 0,5 LT                     AD    24 10.0 10    6.82    163.68",
                                 "P005   SEKER 1 KG                    KG    10      10   38.00    380.00",
                                 "P003   AYRAN 200 ML                  AD    20      10    5.45    109.00",
                                 "P001   SU 0,5 LT                     AD     2      10    0.00      0.00",
                                 "                                             GENEL TOPLAM  :     690.39"})
            EXPECT_TRUE(HasLine(p->file, line)) << line;
    }
    // The lists count the day's documents and collections (the sales list: sales and waybills).
    if (const wholeday::Printout* p = PrintoutOf(day, "sales list")) {
        EXPECT_TRUE(HasLine(p->file, "TOPLAM ..:                                 3      1,320.43")) << p->file;
    }
    if (const wholeday::Printout* p = PrintoutOf(day, "collection list")) {
        for (const char* line : {"01.002  CAGLAR MARKET                n1        200.00",
                                 "01.001  SAHIN GIDA LTD.STI.          c2        300.00",
                                 "01.020  YENI BAKKAL                  s3        150.00",
                                 "TOPLAM ..:                            3        650.00"})
            EXPECT_TRUE(HasLine(p->file, line)) << line;
    }
    // The return slip: before it the customer owed the invoice (a waybill is no debt), after it 39.50 less.
    if (const wholeday::Printout* p = PrintoutOf(day, "return")) {
        EXPECT_TRUE(HasLine(p->file, " ONCEKi       :     690.39             SON BAKiYE :     650.89 ")) << p->file;
        EXPECT_TRUE(HasLine(p->file, "GUL SOK. 4                                  FisNO : 701"));
    }
}

// The balances the terminal shows at the end of the day: what the office exported, plus each sale, less
// each return and collection; a waybill is no debt. CAGLAR MARKET 0 + 690.39 - 39.50 - 200 = 450.89;
// SAHIN GIDA 949.50 - 300 = 649.50; the new shop 209.99 - 150 = 59.99.
void TerminalBalances(wholeday::Day& day) {
    EXPECT_EQ(day.seen.texts["balance on the sales screen"], "450.89 B");
    EXPECT_EQ(day.seen.texts["balance list 01.002"], "450.89");
    EXPECT_EQ(day.seen.texts["balance list 01.001"], "649.5");
    EXPECT_EQ(day.seen.texts["balance list 01.020"], "59.99");
}

// The receiver got every line of the send file as one message, then the end marker.
void Uploaded(wholeday::Day& day) {
    const std::string sent = day.seen.texts["send file"];
    const Rows lines = LinesOf(sent);
    ASSERT_EQ(lines.size(), 15u);  // the header, 4 documents, 7 lines, 3 collections
    EXPECT_EQ(lines[0], "R01:10.02.2025 01;");
    std::string expected;
    for (const std::string& l : lines) expected += l;
    EXPECT_EQ(day.seen.received, expected + "S01:");
    EXPECT_EQ(day.seen.texts["upload status"], W("  GONDERILEN KAYITLAR \r\n  --------------------------------------\r\n"
                                                "     Fatura Adedi   = 4\r\n     Fatura Detayı  = 7\r\n"
                                                "     Tahsilat Adedi = 3\r\n"));
}

// The review of the day: the documents with their totals (the sale to the shop made on the terminal
// among them, as the posting writes it with the shop), the collections, the request and the new
// customer; the printed list of the documents in preview.
void Reviewed(wholeday::Day& day) {
    EXPECT_EQ(day.seen.texts["import depot"], W("01- ARAÇ 1"));
    // Both files came back as the terminal holds them, and are kept in the month's backups.
    EXPECT_EQ(day.seen.texts["backup"], "Dbhar001");
    for (const auto& [gelen, backup, terminal] : {std::tuple{"dbvorka1", "Dbhar001", "dbvorka1"},
                                                  std::tuple{"dbhar1", "Dbvor001", "dbhar1"}}) {
        const std::string held = ReadBytes(day.OnTerminal(std::string("Vorka/") + terminal));
        EXPECT_TRUE(ReadBytes(day.OnDesktop(std::string("Vorka/gelen/") + gelen)) == held) << gelen;
        EXPECT_TRUE(ReadBytes(day.OnDesktop(std::string("Vorka/gelen/202502/") + backup)) == held) << backup;
    }
    const auto& docs = day.seen.grids["documents"];
    ASSERT_GE(docs.size(), 4u);
    // Date, time, number, amount, payment (I waybill, AI return), the office's name of the customer (the
    // new shop's as it is written).
    EXPECT_EQ(docs[0], (Rows{"10.02.25", "09:30", "1", "690,39", "S", W("ÇAĞLAR MARKET"), ""}));
    EXPECT_EQ(docs[1], (Rows{"10.02.25", "11:00", "702", "209,99", "", wholeday::kNewCustomerName, ""}));
    EXPECT_EQ(docs[2], (Rows{"10.02.25", "10:00", "701", "420,05", "I", W("ÇAĞLAR MARKET"), ""}));
    EXPECT_EQ(docs[3], (Rows{"10.02.25", "10:30", "701", "39,50", "AI", W("ÇAĞLAR MARKET"), ""}));
    EXPECT_EQ(day.seen.grids["document marks"][0], (Rows{"", ""}));
    EXPECT_EQ(day.seen.grids["document marks"][1], (Rows{"", ""}));
    EXPECT_EQ(day.seen.grids["document marks"][2], (Rows{"red", ""}));
    EXPECT_EQ(day.seen.grids["document marks"][3], (Rows{"", "return"}));
    // Toplam, İskonto, Matrah, Kdv, Net of the document; the day's sales and waybills together.
    EXPECT_EQ(day.seen.texts["document 0 totals"], "652,68 | 25,05 | 627,63 | 62,76 | 690,39 | 1.320,43");
    EXPECT_EQ(day.seen.grids["document 1 lines"].size(), 1u);
    EXPECT_EQ(day.seen.grids["document 0 lines"].size(), 4u);
    EXPECT_EQ(day.seen.texts["collection totals"], " (1)  200,00 |  (1)  150,00 |  (1)  300,00 |  (3)  650,00");
    EXPECT_EQ(day.seen.grids["collections"].size(), 3u);
    EXPECT_EQ(day.seen.grids["request lines"].size(), 2u);
    ASSERT_EQ(day.seen.grids["new customers"].size(), 1u);
    EXPECT_EQ(day.seen.grids["new customers"][0][1], wholeday::kNewCustomer);

    ASSERT_EQ(day.seen.reviewLists.size(), 1u);
    std::vector<std::string> labels, numbers;
    for (const auto& page : day.seen.reviewLists[0].Pages)
        for (const auto& item : page.Items) {
            if (item.Name == "LDEPO" || item.Name == "LPLAS") labels.push_back(item.Text);
            if (item.Name == "FTARX" && !item.Text.empty()) numbers.push_back(text::Trim(item.Text));
        }
    EXPECT_EQ(labels, (Rows{"Plasiyer : " + std::string(wholeday::kSalesman), W("Depo No  : 01- ARAÇ 1")}));
    EXPECT_EQ(numbers, (Rows{"No :1", "No :702", "No :701", "No :701"}));
}

// What the posting wrote: each document with its lines (the stock movements of the vehicle's depot,
// returns into the returns depot 5 of Riade.txt) and ledger row, each collection, the new customer and
// the request, all under salesman 1's batch.
void Posted(wholeday::Day& day) {
    testsupport::BusinessDb& db = day.db;
    EXPECT_EQ(OnServer(db, "Select M1KEY, MHES1, MADR1, MILCE, MIL, MTEL1, MSERNO, MTIP1 from HPLAN where M1KEY='01.020'"),
              Rows{"01.020|YENI BAKKAL|KORDON SOK. 7|BORNOVA|IZMIR|05321234567|1|1"});
    const std::string shop = OnServer(db, "Select MREF from HPLAN where M1KEY='01.020'").at(0);

    // Type, number, customer, kind (1 sale, 101 waybill), ledger and stock switches, invoice and waybill
    // numbers, load code, amounts, depots, payment. The waybill is no debt (Cari 2), the return is out
    // of the stock count (Stok 2).
    EXPECT_EQ(OnServer(db, "Select FINFTIP, FINIRS, FINMUS, FINHIZEM, FINCARI, FINSTK, FINFANO, FINAINO, FINYUKNO, "
                           "FINTUT, FINMAT, FINKDTUT, FINNET, FINDEPNO, FINDEPNO1, FINOTP, FINKTAR, FINKULNO from "
                           "FHARIN where FIN3=30301 order by FINFTIP, FINHIZEM, FINIRS"),
              (Rows{"21|701|2|1|1|2|701|701|1|40.92|35.91|3.59|39.50|5|0|1|10.02.2025|1",
                    "40|1|0|1|1|1|0|0|T1|1909.60|1909.60|0.00|1909.60|1|0|0|10.02.2025|1",
                    "120|1|2|1|1|1|1|701|1|652.68|627.63|62.76|690.39|1|0|1|10.02.2025|1",
                    // The sale to the shop made on the terminal is posted with the shop, in the same run.
                    "120|702|" + shop + "|1|1|1|702|701|1|190.90|190.90|19.09|209.99|1|0|0|10.02.2025|1",
                    "120|701|2|101|2|1|0|701|1|350.04|350.04|70.01|420.05|1|0|1|10.02.2025|1",
                    "140|1|0|1|1|1|0|0|T1|1909.60|1909.60|0.00|1909.60|0|1|0|10.02.2025|1"}));
    EXPECT_EQ(OnServer(db, "Select FTIP, FIRSNO, FSIRA, FMUSREF, FSTKREF, FHIZEM, FSTK, FDEPNO, FDEPNO1, FMIK, FFIY, "
                           "FTUT, FPISK, FISK, FMISK, FMAT, FKDTUT, FNET, FBR from FHAR where FNN3=30301 "
                           "order by FTIP, FHIZEM, FIRSNO, FSIRA"),
              (Rows{"21|701|1|2|1001|1|2|5|0|6.00|6.82|40.92|10.00|2.50|0.00|35.91|3.59|39.50|AD",
                    "40|1|1|0|1004|1|1|1|0|10.00|115.00|1150.00|0.00|0.00|0.00|1150.00|0.00|1150.00|PK",
                    "40|1|2|0|1006|1|1|1|0|4.00|189.90|759.60|0.00|0.00|0.00|759.60|0.00|759.60|AD",
                    "120|1|1|2|1001|1|1|1|0|24.00|6.82|163.68|10.00|2.50|0.00|143.63|14.36|157.99|AD",
                    "120|1|2|2|1005|1|1|1|0|10.00|38.00|380.00|0.00|0.00|5.00|375.00|37.50|412.50|KG",
                    "120|1|3|2|1003|1|1|1|0|20.00|5.45|109.00|0.00|0.00|0.00|109.00|10.90|119.90|AD",
                    "120|1|4|2|1001|1|1|1|0|2.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|AD",
                    "120|702|1|" + shop + "|1005|1|1|1|0|5.00|38.18|190.90|0.00|0.00|0.00|190.90|19.09|209.99|KG",
                    "120|701|1|2|1002|101|1|1|0|12.00|29.17|350.04|0.00|0.00|0.00|350.04|70.01|420.05|AD",
                    "140|1|1|0|1004|1|1|0|1|10.00|115.00|1150.00|0.00|0.00|0.00|1150.00|0.00|1150.00|PK",
                    "140|1|2|0|1006|1|1|0|1|4.00|189.90|759.60|0.00|0.00|0.00|759.60|0.00|759.60|AD"}));
    // The sales' debts and the return's credit; the collections with their kinds (0 cash, 2 cheque with
    // its bank, 1 note), dated the posting day (no due dates asked for).
    EXPECT_EQ(OnServer(db, "Select HIS, HESREF, HACIK, HMIKFTP, HMIKFNO, HBORC, HALCK, HTIP1, HCSNO, HBELNO, HVADE, "
                           "HKASA, HDEPNO, HCARI, HTAR from HAR where HNM3 in (30301, 30401) "
                           "order by HIS, HESREF, HMIKFNO, HBELNO"),
              (Rows{"FT|2|1 no.Satış Fat|120|1|690.39|0.00|0|0|||0|1|1|10.02.2025",
                    "FT|2|701 no.Satış Fat|120|701|0.00|39.50|0|0|||0|1|1|10.02.2025",
                    "FT|" + shop + "|702 no.Satış Fat|120|702|209.99|0.00|0|0|||0|1|1|10.02.2025",
                    "TK|1|Tahsilat / çek - 2 / Halkbank * CEK 4711|0|0|0.00|300.00|2|12|2|20250210|0|1|1|10.02.2025",
                    "TK|2|Tahsilat / nakit - 1 * KASA|0|0|0.00|200.00|0|0|1|20250210|1|1|1|10.02.2025",
                    "TK|" + shop + "|Tahsilat / senet - 3|0|0|0.00|150.00|1|0|3|20250210|0|1|1|10.02.2025"}));
    EXPECT_EQ(day.seen.texts["posting message"],
              W("VERiLER  AKTARILDI ..... : \r\n\r\n\r\nYeni Musteri kaydı  =  1\r\n") +
                  "Fatura   Adedi . .   =  4\r\nTahsilat Adedi . .   =  3\r\nTALEP    Adedi . .   =  2\r\n");
    // The posting found a place for every document.
    EXPECT_EQ(day.seen.faultMessages, Rows{});

    // Each customer's balance in the books (the export's rule: debts less credits of HCARI below 2) is the
    // one the terminal showed at the end of the day.
    for (const auto& [code, shown] : std::map<std::string, std::string>{
             {"01.002", "450.89"}, {"01.001", "649.50"}, {"01.020", "59.99"}}) {
        EXPECT_EQ(OnServer(db, "Select Sum(HBORC)-Sum(HALCK) from HAR, HPLAN where HESREF=MREF and HCARI<2 and M1KEY='" +
                                   code + "'"),
                  Rows{shown})
            << code;
    }
}

}  // namespace

TEST(WholeDay, OfficeTerminalAndUploadAgreeFromExportToPosting) {
    wholeday::Day day;
    const std::map<std::string, std::function<void()>> after = {
        {"SetUpTerminal", [&] { TerminalIsSetUp(day); }},
        {"ExportMasterData", [&] { MasterDataOnTheTerminal(day); }},
        {"ExportVehicleStock", [&] { VehicleStockOnTheTerminal(day); }},
        {"StartOfDay", [&] { DayStarted(day); }},
        {"EndOfDayBalance",
         [&] {
             TerminalDayStored(day);
             TerminalBalances(day);
         }},
        {"Upload", [&] { Uploaded(day); }},
        {"ReviewAndPost",
         [&] {
             Reviewed(day);
             Posted(day);
         }},
    };
    Rows firstPosting;
    std::map<std::string, Rows> beforePosting;
    for (const wholeday::Step& step : wholeday::Steps()) {
        SCOPED_TRACE(step.name);
        if (std::string(step.name) == "ReviewAndPost") beforePosting = WholeDatabase(day.db);
        step.run(day);
        if (::testing::Test::HasFatalFailure()) return;
        if (auto check = after.find(step.name); check != after.end()) check->second();
        if (std::string(step.name) == "ReviewAndPost") {
            firstPosting = PostedBatch(day.db);
            // Nothing else in the business database changed: no row of before went or changed, and the
            // rows that came are the day's (6 headers, 11 lines, 6 ledger rows, the new customer).
            std::map<std::string, std::size_t> added;
            for (const auto& [table, rows] : WholeDatabase(day.db)) {
                for (const std::string& r : Unmatched(beforePosting[table], rows))
                    if (r.rfind("first only", 0) == 0) ADD_FAILURE() << table << " lost or changed " << r;
                added[table] = rows.size() - beforePosting[table].size();
            }
            EXPECT_EQ(added, (std::map<std::string, std::size_t>{
                                 {"FHAR", 11}, {"FHARIN", 6}, {"FHDEPO", 0}, {"HAR", 6}, {"HPISKAN", 0}, {"HPLAN", 1},
                                 {"PAR8_ANA", 0}, {"PAR8_NUMARATOR", 0}, {"PARAM_GRUP", 0}, {"PARAM_PLAS", 0},
                                 {"PARAM_RUT", 0}, {"URUNFIYAT", 0}}));
        }
    }
    // The same batch posted again leaves the business database as the first posting left it.
    EXPECT_EQ(day.seen.texts["second backup"], "Dbhar002");
    EXPECT_EQ(Unmatched(firstPosting, PostedBatch(day.db)), Rows{});
    EXPECT_EQ(PostedBatch(day.db).size(), firstPosting.size());
    EXPECT_EQ(day.seen.faultMessages, Rows{});
}
