#include "tests/handheld/shell/shell_fixture.h"

#include <memory>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/shell/program.h"
#include "platform/files/text_file.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "tests/support/temp_dir.h"

namespace shell_test {

void MakeMasterDb(const std::string& programPath, const std::string& product) {
    TSqliteDatabase db(programPath, TSqliteDatabase::CreateWhenMissing);
    RunTabloOlustur1(db);
    RunTabloOlus11(db);
    db.Execute("insert into HSTOK (MREF, M1KEY, MHES1, S3MEVCUT, S3MEVCUT1) values (1, " + SqlQuote(product) +
               ", 'VISNE SUYU', 0, 0)");
    db.Execute("insert into HSTOK (MREF, M1KEY, MHES1, S3MEVCUT, S3MEVCUT1) values (2, 'A''B', 'ELMA SUYU', 0, 0)");
    db.Execute("insert into HSTOK (MREF, M1KEY, MHES1, S3MEVCUT, S3MEVCUT1) values (3, '', 'BOS KOD', 0, 0)");
    db.Execute("insert into HPLAN (MREF, M1KEY, MHES1) values (10, '120.01', 'KEMAL OZ BAKKAL')");
    db.Execute("insert into HPLAN (MREF, M1KEY, MHES1) values (11, '120.02', 'YILDIZ MARKET')");
}

void AddDocument(const std::string& programPath, int key) {
    TSqliteDatabase db(programPath);
    const std::string k = std::to_string(key);
    db.Execute("insert into FHARIN (FININC, FINIRS, FINMUSKOD) values (" + k + ", " + k + ", '120.01')");
    db.Execute("insert into FHAR (FINC, FIRSNO, FSTKKOD) values (" + k + ", " + k + ", 'ABC123')");
    db.Execute("insert into FDEKONT (THINC, THNO, THTUT) values (" + k + ", " + k + ", 10.5)");
}

std::string Field(const std::string& programPath, const std::string& sql) {
    TSqliteDatabase db(programPath);
    TSqliteQueryResults q(db, sql);
    return q.Eof() ? std::string() : q.FieldAsText(0);
}

long long Count(const std::string& programPath, const std::string& table) {
    return std::stoll(Field(programPath, "select count(*) from " + table));
}

ShellTest::ShellTest() {
    clock->now = text::DateTime{2026, 3, 7, 10, 30, 0, 0};
    PreparePvorka();
    std::filesystem::create_directories(T("Vorka"));
}

ShellTest::~ShellTest() { Stop(); }

void ShellTest::Start() {
    Stop();
    NewFvorka1(Fvorka1, nullptr);
    f = Fvorka1;
    f->Form->Show();
}

void ShellTest::Stop() {
    if (!f) return;
    delete f;
    f = nullptr;
    Fvorka1 = nullptr;
    ui::Application::Reset();
    PreparePvorka();
}

std::string ShellTest::Read(const std::string& rel) const { return testsupport::ReadBytes(T(rel)); }

terminal::HarFile HarRecord(const std::string& code, const std::string& layout) {
    terminal::HarFile h = terminal::DefaultHar();
    h.PLASKOD = code;
    h.FISTIP = layout;
    h.TARIH = "07.03.2026";
    return h;
}

terminal::HarFile HarRecordOnEveryLine(const std::string& code) {
    terminal::HarFile h = HarRecord(code);
    h.ADRES = "127.0.0.1";
    h.ATLA = "2";
    h.EKSI = "1";
    h.TAPDK = "TAP9";
    h.IRSNO = "701";
    h.EFATNO = "1001";
    h.PLAKA = "34 AB 12";
    h.BAKSW = "1";
    return h;
}

std::string Crlf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
}

void ShellTest::Write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(T(rel).parent_path());
    testsupport::WriteBytes(T(rel), bytes);
}

std::vector<std::string> ShellTest::Lines(const std::string& rel) const {
    return files::ReadLines((T(rel)).string());
}

void ShellTest::StartDay(const std::string& salesman) {
    d.Choose(*f->CPLAS, salesman);
    d.Click(*f->BUT_OK);
}

}  // namespace shell_test
