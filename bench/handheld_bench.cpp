// Times the terminal's lists and line entry on a generated day (5,000 customers, 3,000 products, 50,000
// customer prices, 300 documents of 20 lines, 100 collections; four times that for size=4x) against the
// fewest statements that return the same rows from the same file, measured in the same run: for a list
// one statement; for line entry the customer's prices read once, as the program reads them, and each
// line's item by its code. Each job also prints the memory of one run of it (bench/memory.h).
//
//   build-release/bench/handheld_bench        both sizes; "1" or "4" for one of them
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/limits.h"
#include "bench/memory.h"
#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/shell/program.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace {

constexpr int kRuns = 3;
constexpr int kLinesPerDocument = 20;
const char* const kMaster = "\\Vorka\\dbvorka5";
const char* const kTrans = "\\Vorka\\dbhar5";

struct Day {
    int customers, products, prices, documents, collections;
};

Day DayOf(int scale) { return {5000 * scale, 3000 * scale, 50000 * scale, 300 * scale, 100 * scale}; }

std::string CustomerCode(int i) { return text::Format("120.%.5d", i); }
std::string ProductCode(int i) { return text::Format("P%.5d", i); }
// Names in an order of their own, so that "order by" has work to do.
std::string CustomerName(int i, int n) { return "MUSTERI " + text::Format("%.6d", (i * 7919) % (n + 1)) + " BAKKAL"; }

// The master-data file as the export and a day of selling leave it; the transaction file a copy of it.
void Generate(const Day& day) {
    {
        TSqliteDatabase db(kMaster, TSqliteDatabase::CreateWhenMissing);
        RunTabloOlustur1(db);
        RunTabloOlus11(db);
        db.Execute("begin");
        TSqliteStatement customer(db, "insert into HPLAN (MREF, M1KEY, MHES1, MBORC, MALCK, MBAK, MSERVIS, MEFAT, "
                                      "MFIYSW, MYENES) values (?, ?, ?, ?, ?, ?, ?, 0, 1, 0)");
        for (int i = 1; i <= day.customers; ++i) {
            customer.BindInteger(1, i);
            customer.BindText(2, CustomerCode(i));
            customer.BindText(3, CustomerName(i, day.customers));
            customer.BindFloat(4, (i % 13) * 125.5);
            customer.BindFloat(5, (i % 7) * 80.25);
            customer.BindFloat(6, (i % 13) * 125.5 - (i % 7) * 80.25);
            customer.BindInteger(7, i % 7 == 0 ? 505 : 5);  // one in seven off today's route
            customer.RunChecked();
        }
        TSqliteStatement product(db, "insert into HSTOK (MREF, M1KEY, MHES1, MBARKOD, S3BR, S3KOR, S3KAMYUZ, S3FIYAT1, "
                                     "S3FIYAT2, S3FIYAT3, S3MEVCUT, S3MEVCUT4, S3SUGRUP1) values "
                                     "(?, ?, ?, ?, 'ADET', 18, 0, ?, ?, 0, 500, 0, ?)");
        for (int i = 1; i <= day.products; ++i) {
            product.BindInteger(1, 100000 + i);
            product.BindText(2, ProductCode(i));
            product.BindText(3, "URUN " + text::Format("%.5d", (i * 104729) % (day.products + 1)) + " SISE");
            product.BindText(4, "869" + std::to_string(1000000000 + i));
            product.BindFloat(5, 10 + i % 50);
            product.BindFloat(6, 9 + i % 50);
            product.BindInteger(7, i % 24 + 1);
            product.RunChecked();
        }
        TSqliteStatement price(db, "insert into HPISKAN (MINC5, MTIP5, MHREF5, MUREF5, MISFIY1, MISKY1, MISKY2, "
                                   "MISKY3) values (?, 1, ?, ?, ?, ?, 0, 0)");
        for (int i = 1; i <= day.prices; ++i) {
            price.BindInteger(1, i);
            price.BindInteger(2, i % day.customers + 1);
            price.BindInteger(3, 100001 + (i * 7) % day.products);
            price.BindFloat(4, i % 3 == 0 ? 0 : 8.5 + i % 40);
            price.BindFloat(5, i % 10 + 1);
            price.RunChecked();
        }
        TSqliteStatement header(db, "insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSREF, FINMUSAD, FINKTAR, "
                                    "FINADET, FINTUT, FINNET, FINOTP, FINEFAT) values (?, ?, ?, ?, ?, '07.03.2026', "
                                    "?, ?, ?, ?, ?)");
        TSqliteStatement line(db, "insert into FHAR (FINC, FSIRA, FIRSNO, FMUSKOD, FMUSREF, FSTKKOD, FSTKREF, FKTAR, "
                                  "FMIK, FFIY, FTUT, FNET, FEFAT) values (?, ?, ?, ?, ?, ?, ?, '07.03.2026', ?, ?, ?, "
                                  "?, ?)");
        int lineKey = 0;
        int numbers[3] = {500, 7000, 9000};  // sales, waybills and returns are numbered apart
        for (int d = 1; d <= day.documents; ++d) {
            const int customerRef = (d * 37) % day.customers + 1;
            const int kind = d % 10 == 0 ? 2 : d % 10 == 5 ? 1 : 0;
            const int efat = kind == 2 ? 60 : kind == 1 ? 50 : 1;
            const int number = ++numbers[kind];
            double net = 0;
            for (int l = 1; l <= kLinesPerDocument; ++l) {
                const int productRef = 100001 + (d * 131 + l * 17) % day.products;
                const double qty = 1 + (d + l) % 6;
                const double fiy = 10 + productRef % 50;
                line.BindInteger(1, ++lineKey);
                line.BindInteger(2, l);
                line.BindInteger(3, number);
                line.BindText(4, CustomerCode(customerRef));
                line.BindInteger(5, customerRef);
                line.BindText(6, ProductCode(productRef - 100000));
                line.BindInteger(7, productRef);
                line.BindFloat(8, qty);
                line.BindFloat(9, fiy);
                line.BindFloat(10, qty * fiy);
                line.BindFloat(11, qty * fiy * 1.18);
                line.BindInteger(12, efat);
                line.RunChecked();
                net += qty * fiy * 1.18;
            }
            header.BindInteger(1, d);
            header.BindInteger(2, number);
            header.BindText(3, CustomerCode(customerRef));
            header.BindInteger(4, customerRef);
            header.BindText(5, CustomerName(customerRef, day.customers));
            header.BindInteger(6, kLinesPerDocument);
            header.BindFloat(7, net / 1.18);
            header.BindFloat(8, net);
            header.BindInteger(9, d % 5);
            header.BindInteger(10, efat);
            header.RunChecked();
        }
        TSqliteStatement collection(db, "insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMREF, THMAD, "
                                        "THTAR, THYENES) values (?, ?, ?, ?, ?, ?, ?, '07.03.2026', 0)");
        for (int c = 1; c <= day.collections; ++c) {
            const int customerRef = (c * 53) % day.customers + 1;
            collection.BindInteger(1, c);
            collection.BindInteger(2, 300 + c);
            collection.BindInteger(3, c % 5);
            collection.BindFloat(4, 50 + c % 17 * 12.5);
            collection.BindText(5, CustomerCode(customerRef));
            collection.BindInteger(6, customerRef);
            collection.BindText(7, CustomerName(customerRef, day.customers));
            collection.RunChecked();
        }
        db.Execute("commit");
    }
    const std::string master = files::MapPath(kMaster), trans = files::MapPath(kTrans);
    std::filesystem::copy_file(master, trans, std::filesystem::copy_options::overwrite_existing);
}

// The limit of a list: open the file, run the statement, read every field of every row as text.
void ReadAll(const std::string& sql, int columns) {
    TSqliteDatabase db(kMaster);
    TSqliteQueryResults q(db, sql);
    size_t bytes = 0;
    for (; !q.Eof(); q.Next())
        for (int c = 0; c < columns; ++c) bytes += q.FieldAsText(c).size();
    if (bytes == 0) std::fprintf(stderr, "no rows: %s\n", sql.c_str());
}

// Each customer of the list with the sums of its documents and collections: one grouped statement.
const char* const kBalanceLimit =
    "select h.M1KEY, h.MHES1, h.MREF, h.MBAK, h.MSERVIS, s.t, c.t from HPLAN h "
    "left join (select FINMUSKOD k, sum(FINNET) t from FHARIN group by FINMUSKOD) s on s.k = h.M1KEY "
    "left join (select THMKOD k, sum(THTUT) t from FDEKONT group by THMKOD) c on c.k = h.M1KEY "
    "where h.M1KEY is not null and h.M1KEY<>'' and h.MSERVIS<500 order by h.MHES1";

// Every sales document with its lines and their product names: one join.
const char* const kDetailLimit =
    "select h.finmusad, h.finirs, h.finnet, h.finmuskod, h.finktar, s.mhes1, l.fmik, l.ffiy, l.ftut from fharin h "
    "left join fhar l on l.firsno = h.finirs and l.fmuskod = h.finmuskod and l.fefat < 60 "
    "left join hstok s on l.fstkref = s.mref where h.finefat < 60 order by h.finktar, h.finirs, l.fsira";

// The main form as the program builds it, with the settings of a started day for salesman 05.
void NewMainForm() {
    NewFvorka1(Fvorka1, nullptr);
    Fvorka1->AYAR.epdb = kMaster;
    Fvorka1->AYAR.epdb2 = kTrans;
    Fvorka1->AYAR.TALEPSW = 0;
    Fvorka1->SON.KOD = "";
    DaySettings& a = Fvorka1->AYAR;
    a.TARIH = "07.03.2026";
    a.PLASKOD = "05";
    a.FISTIP = "1";
    a.KDVSW = "1";
    a.KSBF = a.EKSI = a.ATLA = "0";
    a.IRSNO = "7000";
    a.PFAT = a.PFIY = "1";
    a.DOSYAYA = 0;
    Fvorka1->PlotTXT->SetText("");
    Fvorka1->CPLAS->SetText("05");
}

void Lists(const std::string& size) {
    auto job = [&](const char* name, const std::function<void()>& list, const char* limitSql, int columns) {
        const bench::Memory memory = bench::MemoryOf(list);
        const bench::Times t = bench::BestOfBoth(kRuns, nullptr, list, [&] { ReadAll(limitSql, columns); });
        bench::Report(name, size, t.project, t.limit);
        bench::ReportMemory(name, size, memory);
    };
    job("balance_list", [] { Fvorka1->OpenBalancePanel(); }, kBalanceLimit, 7);
    job("account_list", [] { Fvorka1->OpenAccountPanel(); }, kBalanceLimit, 7);
    TFvorka3* report = nullptr;
    NewFvorka3(report, Fvorka1->Form, Fvorka1->SettingsForForm());
    std::unique_ptr<TFvorka3> owned(report);
    job("detail_list", [&] { report->DETAY_LISTESI(""); }, kDetailLimit, 9);
}

// A person's keys as the Qt host delivers them, without the test driver's checks after each action (that
// no control shows its own name), which are the tests' work, not the program's. `retype` selects the
// edit's text first, so that the typing replaces it.
void Type(ui::Edit& edit, const std::string& chars, bool retype) {
    if (retype) {
        edit.PersonFocus();
        edit.SelectAll();
    } else if (!edit.Focused()) {
        edit.PersonFocus();
        edit.SetSelection(static_cast<int>(edit.Text().size()), 0);
    }
    edit.PersonType(chars);
}

void PressKey(int key) {
    ui::Control* c = ui::Application::FocusedControl();
    if (!c) throw std::runtime_error("no control has the focus");
    c->PersonKeyDown(key);
}

// Twenty lines typed into a new invoice for one customer, as the salesman enters them: the code, Enter,
// the quantity, F5. Per line.
void LineEntry(const std::string& size, const Day& day) {
    const int customerRef = 1;  // the prices of HPISKAN name customers 1, 2, ... in turn
    std::vector<int> products;
    for (int l = 0; l < kLinesPerDocument; ++l)
        products.push_back(1 + (l * 7 + (l % 2 ? 0 : day.customers)) % day.products);

    ui::testing::Driver d;
    std::unique_ptr<TFvorka2> form;
    auto open = [&] {
        form.reset();
        TFvorka2* p = nullptr;
        NewFvorka2(p, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
        form.reset(p);
        form->Form->Show();
        int row = -1;
        for (int r = 0; r < form->LV_MUSTERI->ItemCount() && row < 0; ++r)
            if (form->LV_MUSTERI->Cell(r, 0) == CustomerCode(customerRef)) row = r;
        d.ClickRow(*form->LV_MUSTERI, row);
        d.Click(*form->BUT_YENI);
    };
    // The limit: on a connection already open, the customer's prices read once, as the program reads them
    // at the first line, then each line's item by its code through one prepared statement and its price
    // from those read.
    TSqliteDatabase db(kMaster);
    sqlite3* h = db.Handle();
    int found = 0, priced = 0;
    auto lines = [&] {
        for (int product : products) {
            Type(*form->eu1, ProductCode(product), false);
            PressKey(ui::VK_RETURN);
            Type(*form->eu5, "2", true);
            PressKey(ui::VK_F5);
        }
    };
    open();
    const bench::Memory memory = bench::MemoryOf(lines);
    const bench::Times t = bench::BestOfBoth(
        kRuns, open, lines,
        [&] {
            std::map<double, std::vector<std::string>> prices;  // by item reference, the last row wins
            bench::SqliteRead(h,
                              "select muref5, misfiy1, misky1, misky2, misky3 from HPISKAN  where mhref5=" +
                                  std::to_string(customerRef) + " and typeof(muref5) in ('integer', 'real')",
                              [&](sqlite3_stmt* q) {
                                  auto& row = prices[sqlite3_column_double(q, 0)];
                                  row.clear();
                                  for (int c = 1; c <= 4; ++c)
                                      row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, c)));
                              });
            sqlite3_stmt* item = nullptr;
            if (sqlite3_prepare_v2(h, "select m1key, mhes1, mbarkod, s3br, s3kor, s3kamyuz, s3fiyat1, s3fiyat2,s3fiyat3, "
                                      "mref, s3mfzuref, s3mfzuadt, msektor, s3gtip, s3alkolyuz, s3mfzgrup, s3mfzcarpan "
                                      "from hstok where m1key=?", -1, &item, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(h));
            found = priced = 0;
            for (int product : products) {
                const std::string code = ProductCode(product);
                sqlite3_bind_text(item, 1, code.data(), static_cast<int>(code.size()), SQLITE_STATIC);
                double ref = 0;
                bool any = false;
                while (sqlite3_step(item) == SQLITE_ROW) {
                    ref = sqlite3_column_double(item, 9);
                    any = true;
                }
                sqlite3_reset(item);
                found += any;
                priced += prices.count(ref) > 0;
            }
            sqlite3_finalize(item);
        });
    // The limit found every item the salesman entered.
    if (form->LV_SATIR->ItemCount() != kLinesPerDocument || found != kLinesPerDocument)
        throw std::runtime_error("line entry: " + std::to_string(form->LV_SATIR->ItemCount()) +
                                 " lines on screen, the limit found " + std::to_string(found) + " items");
    form.reset();
    bench::Report("line_entry", size, t.project / kLinesPerDocument, t.limit / kLinesPerDocument);
    bench::ReportMemory("line_entry", size, memory);
    std::printf("# line entry: %d items, %d of them with a customer price\n", found, priced);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::ForEachSize(argc, argv, [](int scale, const std::string& size) {
        const Day day = DayOf(scale);
        testsupport::Sides sides(files::Side::Terminal);
        testsupport::ScopedInstantClock clock;
        clock->now = text::DateTime{2026, 3, 7, 10, 30, 0, 0};
        PreparePvorka();
        std::filesystem::create_directories(sides.Terminal() / "Vorka");
        std::printf("# size=%s: %d customers, %d products, %d customer prices, %d documents of %d lines, "
                    "%d collections\n",
                    size.c_str(), day.customers, day.products, day.prices, day.documents, kLinesPerDocument,
                    day.collections);
        Generate(day);
        NewMainForm();
        Lists(size);
        LineEntry(size, day);
        delete Fvorka1;
        Fvorka1 = nullptr;
        ui::Application::Reset();
    });
}
