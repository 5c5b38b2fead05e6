#include "tests/handheld/print/document_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/shell/fvorka1.h"
#include "platform/files/paths.h"
#include "platform/text/encoding.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace print_test {

namespace {

double Round2(double v) { return std::round(v * 100) / 100; }

const char* const kDb = "\\Vorka\\dbvorka3";

}  // namespace

const std::vector<Customer>& Customers() {
    static const std::vector<Customer> c = {
        {"00.120", "KEMAL OZ - BAKKAL", "ATATURK CAD. NO 5", "", "CANKAYA", "ANKARA", "0312 555 12 34",
         "CANKAYA VD", "1234567890", "", "", "02.05.2016", "N", 1234.5, 0, 2},
        {"000.555", "YILDIZ MARKET LTD", "ESKI SANAYI SITESI 3. BLOK", "NO 14", "", "KONYA", "", "MERAM VD",
         "9876543210", "", "TP-77", "", "", 0, 1, 0},
        {"01.777", text::W("ŞÜKRÜ ÇİĞDEM - GIDA PAZARI"), text::W("GÜLBAHÇE SOK. 9"), "", text::W("ÜSKÜDAR"), "",
         "0216 444 00 11", "", "", "12345678901", "", "", "", 0, 0, 0},
    };
    return c;
}

Document PlainDocument() {
    return {"00.120",
            {{"01.100", "SUT 1 LT", "ADET", 12, 8.5, 0, 8},
             {"01.200", "PEYNIR BEYAZ 500 GR TENEKE KUTU", "KG", 2.5, 64.4, 0, 8},
             {"02.010", "EKMEK", "ADET", 10, 5, 0, 8}}};
}

Document ManyDocument() {
    static const char* const names[] = {"CAY 1000 GR",       "SEKER KUP 750 GR",    "MAKARNA",
                                        "ZEYTINYAGI 1 LT SIZMA SOGUK SIKIM", "UN 5 KG", "DETERJAN TOZ 3 KG",
                                        "SU 0.5 LT",         "BISKUVI"};
    static const char* const units[] = {"ADET", "KG", "KOLI"};
    static const double vats[] = {1, 8, 18};
    Document d{"000.555", {}, 250.5, 100};
    for (int i = 1; i <= 24; ++i) {
        Item it;
        it.code = i == 1 ? "000.1234" : "01." + std::to_string(300 + i);
        it.name = names[(i - 1) % 8];
        it.unit = units[i % 3];
        it.qty = i == 7 ? -2 : (i % 5) + 1;
        it.price = 3.75 * i;
        it.discount = i % 4 == 0 ? 10 : 0;
        it.vat = vats[i % 3];
        d.items.push_back(it);
    }
    return d;
}

Document ReturnDocument() {
    return {"00.120", {{"01.100", "SUT 1 LT", "ADET", 3, 8.5, 0, 8}, {"02.010", "EKMEK", "ADET", 4, 5, 0, 1}}};
}

Document ZeroDocument() { return {"01.777", {{"09.001", "NUMUNE", "ADET", 1, 0, 0, 18}}}; }

Document LongDocument(int n) {
    Document d{"00.120", {}};
    for (int i = 1; i <= n; ++i)
        d.items.push_back({"03." + std::to_string(100 + i), "URUN " + std::to_string(i), "ADET", 1, 2.5, 0, 8});
    return d;
}

Terminal::Terminal() : dir(sides.Terminal()) {
    std::filesystem::create_directories(dir / "Vorka");
    NewFvorka1(Fvorka1, nullptr);
    Fvorka1->AYAR.epdb = kDb;
    Settings("0", ".");
    TSqliteDatabase db(kDb, TSqliteDatabase::CreateWhenMissing);
    RunTabloOlus11(db);
    for (const auto& c : Customers()) AddCustomer(c);
}

Terminal::~Terminal() {
    delete Fvorka1;
    Fvorka1 = nullptr;
}

void Terminal::AddCustomer(const Customer& c) {
    TSqliteDatabase db(kDb);
    auto q = [](const std::string& s) { return SqlQuote(s); };
    db.Execute("insert into HPLAN (M1KEY, MHES1, MADR1, MADR2, MILCE, MIL, MTEL1, MVDA, MVNO, MTCKM, MTEKEL, "
               "MSTAR1, MSTIP1, MSTUT1, MEFAT, MFIYSW) values (" +
               q(c.code) + ", " + q(c.name) + ", " + q(c.adr1) + ", " + q(c.adr2) + ", " + q(c.ilce) + ", " +
               q(c.il) + ", " + q(c.tel) + ", " + q(c.vda) + ", " + q(c.vno) + ", " + q(c.tckm) + ", " +
               q(c.tekel) + ", " + q(c.star1) + ", " + q(c.stip1) + ", " + SqlNumber(c.stut1) + ", " +
               SqlInt(c.efat) + ", " + SqlInt(c.fiysw) + ")");
}

std::string Terminal::Mapped(const std::string& programPath) const { return files::MapPath(programPath); }

std::string Terminal::ReadFile(const std::string& programPath) const {
    return testsupport::ReadBytes(Mapped(programPath));
}

void FillDocument(TBelge& f, const Document& doc, int fistip, const std::string& kind) {
    f.AYAR.FISTIP = std::to_string(fistip);
    f.AYAR.DOSYAYA = 1;
    f.BTUR = static_cast<int32_t>(std::string("FPIA").find(kind)) + 1;
    f.SetNumber("1234");
    f.SetDate("04.05.2016");
    f.AMKOD = doc.customer;
    f.ONCBAK = doc.previousBalance;
    f.TAHTUT = doc.collections;
    f.DIZI_TEMIZLE();
    for (const Item& it : doc.items) {
        handheld_document::DocumentLine l;
        l.SKOD = it.code;
        l.SAD = it.name;
        l.SBIR = it.unit;
        l.SMIK = it.qty;
        l.SFIY = it.price;
        l.SPISK = it.discount;
        l.SKDOR = it.vat;
        l.SSEKTOR = it.sector;
        l.STUT = Round2(it.qty * it.price);
        l.SISTU1 = Round2(l.STUT * it.discount / 100);
        l.SISTOP = l.SISTU1;
        l.SMAT = l.STUT - l.SISTOP;
        l.SKDTUT = Round2(l.SMAT * it.vat / 100);
        l.SNET = l.SMAT + l.SKDTUT;
        f.TMIKTOP += l.SMIK;
        f.TTUT += l.STUT;
        f.TISKTOP += l.SISTOP;
        f.TMAT += l.SMAT;
        f.TKDTUT += l.SKDTUT;
        f.TNET += l.SNET;
        f.Load(l);  // one after the other, a line without code too
    }
}

std::unique_ptr<TFvorka2> MakeForm(const Document& doc, int fistip, const std::string& kind) {
    auto f = std::make_unique<TFvorka2>();
    f->BELGE.AYAR = Fvorka1->SettingsForForm();
    FillDocument(f->BELGE, doc, fistip, kind);
    f->ShowKind();
    f->SetNumber(f->BELGE.Number());
    f->SetDate(f->BELGE.Date());
    return f;
}

void Settings(const std::string& ebakx, const std::string& eip, const std::string& pfat) {
    // Trimmed, as the main form takes them from its edits.
    Fvorka1->AYAR.BAKSW = text::Trim(ebakx);
    Fvorka1->AYAR.ADRES = text::Trim(eip);
    Fvorka1->AYAR.PFAT = text::Trim(pfat);
}

size_t LineCount(const std::string& bytes) {
    size_t n = 0;
    for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++n;
    return n;
}

::testing::AssertionResult MatchesGolden(const std::string& bytes, const std::string& name) {
    const auto path = testsupport::SourceDir() / "tests/fixtures/handheld/print" / name;
    if (const char* u = std::getenv("VORKA_UPDATE_GOLDEN"); u && std::string(u) == "1")
        testsupport::WriteBytes(path, bytes);
    const std::string golden = testsupport::ReadBytes(path);
    if (golden == bytes) return ::testing::AssertionSuccess();
    // Report the first line that differs, readable.
    size_t a = 0, line = 1;
    while (a < golden.size() && a < bytes.size() && golden[a] == bytes[a]) {
        if (golden[a] == '\n') ++line;
        ++a;
    }
    auto lineAt = [](const std::string& s, size_t at) {
        size_t b = s.rfind('\n', at == 0 ? 0 : at - 1);
        b = b == std::string::npos ? 0 : b + 1;
        size_t e = s.find('\n', b);
        return ui::testing::Readable(s.substr(b, e == std::string::npos ? std::string::npos : e - b));
    };
    return ::testing::AssertionFailure() << name << " differs at line " << line << "\n  golden:  [" << lineAt(golden, a)
                                         << "]\n  printed: [" << lineAt(bytes, a) << "]";
}

}  // namespace print_test
