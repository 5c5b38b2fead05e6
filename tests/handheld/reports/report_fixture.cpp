#include "tests/handheld/reports/report_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "platform/ui/form.h"
#include "tests/support/temp_dir.h"

namespace reports_test {

void ReportTest::SetUp() {
    Write("Vorka/har.txt", "05 0 0 007 07.03.2026 COM6:\r\n.\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n0\r\n");
    for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) {
        TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
        RunTabloOlustur1(db);
        RunTabloOlus11(db);
    }
    Start();
    d.Click(*f->BUT_OK);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());
    f->AYAR.FISTIP = "7";
    f->AYAR.YAZPORT = "COM6:";
    f->AYAR.DOSYAYA = 0;
}

void ReportTest::Sql(const std::string& sql) const {
    TSqliteDatabase db(f->AYAR.epdb);
    db.Execute(sql);
}

void ReportTest::Doc(int key, int number, const std::string& code, const std::string& name, const std::string& net,
                     int otp, int efat, const std::string& date) const {
    Sql("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSREF, FINMUSAD, FINNET, FINOTP, FINEFAT, FINKTAR) values (" +
        SqlInt(key) + ", " + SqlInt(number) + ", " + SqlQuote(code) + ", " + SqlInt(key + 100) + ", " +
        SqlQuote(name) + ", " + net + ", " + SqlInt(otp) + ", " + SqlInt(efat) + ", " + SqlQuote(date) + ")");
}

void ReportTest::DocLine(int key, int number, const std::string& customer, int order, int productRef,
                         const std::string& mik, const std::string& fiy, const std::string& tut, const std::string& net,
                         int efat) const {
    Sql("insert into FHAR (FINC, FIRSNO, FMUSKOD, FSIRA, FSTKREF, FSTKKOD, FMIK, FFIY, FTUT, FNET, FEFAT) values (" +
        SqlInt(key) + ", " + SqlInt(number) + ", " + SqlQuote(customer) + ", " + SqlInt(order) + ", " +
        SqlInt(productRef) + ", (select M1KEY from HSTOK where MREF = " + SqlInt(productRef) + "), " + mik + ", " +
        fiy + ", " + tut + ", " + net + ", " + SqlInt(efat) + ")");
}

void ReportTest::Collection(int key, int number, const std::string& type, const std::string& amount,
                            const std::string& code, const std::string& name) const {
    Sql("insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMREF, THMAD, THYENES) values (" + SqlInt(key) +
        ", " + SqlInt(number) + ", " + type + ", " + amount + ", " + SqlQuote(code) + ", " + SqlInt(key + 200) + ", " +
        SqlQuote(name) + ", 0)");
}

void ReportTest::Product(int ref, const std::string& code, const std::string& name, const std::string& loaded,
                         const std::string& price) const {
    Sql("insert into HSTOK (MREF, M1KEY, MHES1, S3MEVCUT, S3FIYAT1) values (" + SqlInt(ref) + ", " + SqlQuote(code) +
        ", " + SqlQuote(name) + ", " + loaded + ", " + price + ")");
}

void ReportTest::Open(ui::Button& menuButton, const std::function<void(ui::Form&)>& work) {
    bool ran = false;
    d.OnModal([&](ui::Form& form) {
        ran = true;
        EXPECT_EQ(form.Name(), "Fvorka3");
        work(form);
        if (form.IsModal() && form.Visible()) form.Close();
    });
    d.Click(menuButton);
    EXPECT_TRUE(ran);
}

Rows ReportTest::RowsOf(const ui::ListView& lv) {
    Rows rows;
    for (int r = 0; r < lv.ItemCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < lv.ColumnCount(); ++c) cells.push_back(lv.Cell(r, c));
        while (!cells.empty() && cells.back().empty()) cells.pop_back();
        rows.push_back(cells);
    }
    return rows;
}

std::vector<std::string> ReportTest::SplitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void ReportTest::ExpectGolden(const std::string& printed, const std::string& name) {
    const std::string golden =
        testsupport::ReadBytes(testsupport::SourceDir() / "tests/fixtures/handheld/reports" / name);
    EXPECT_EQ(SplitCrLf(printed), SplitCrLf(golden)) << name;
    EXPECT_EQ(printed, golden) << name;
    if (printed == golden) return;
    const std::filesystem::path dir = std::filesystem::path(std::getenv("VORKA_BUILD_DIR")) / "golden";
    std::filesystem::create_directories(dir);
    testsupport::WriteBytes(dir / name, printed);
}

}  // namespace reports_test
