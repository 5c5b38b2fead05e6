// The stock list: loaded, sold and remaining quantities of the vehicle, on screen and on paper.
#include <memory>
#include <string>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/print_frame.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"
#include "platform/text/strings.h"

using handheld_print::Fmt;
using handheld_print::Num;
using handheld_reports::Cut;
using handheld_reports::General;

namespace {

// Every product with a code and a loaded quantity ("Yuklenen" and layout YUK).
const char* const kLoaded =
    " select m1key, mhes1, s3br, s3kor, mref, s3mevcut from hstok  where m1key<>'' and s3mevcut<>0  order by m1key ";

}  // namespace

void TFvorka3::ENVANTER_LISTESI() {
    auto db = handheld_reports::OpenMaster(AYAR);
    std::string sql = kLoaded;
    if (STOKSW == 1) {
        sql = " select m1key, mhes1, s3br, s3kor, mref, s3mevcut,s3fiyat1, SUM(f.fmik),f.fefat as TFMIK from hstok  "
              "left join fhar f on mref=f.fstkref  where f.fefat<60 ";
        if (!STOKTXT.empty()) sql += " and m1key=" + SqlQuote(STOKTXT);
        sql += " group by mref order by m1key ";
    }
    int rows = 0;
    TOPDEVIR = 0;
    TOPSATIS = 0;
    LV_STOK1->Hide();
    LV_STOK2->Hide();
    LV_STOK1->Clear();
    LV_STOK2->Clear();
    handheld_reports::ShowWhenDone show([this] { (STOKSW == 2 ? LV_STOK2 : LV_STOK1)->Show(); });
    {
        TSqliteQueryResults q(*db, sql);
        for (; !q.Eof(); q.Next()) {
            auto read = [&](int col) {
                SAYITXT = q.FieldAsText(col);
                SAYI_OKU();
                return SAYI;
            };
            const double loaded = read(5);
            const double price = STOKSW == 1 ? read(6) : 0;
            const double sold = STOKSW == 1 ? read(7) : 0;
            if (loaded != 0 || sold != 0) {
                const std::string name = q.FieldAsText(1);
                LV_STOK1->AddRow({name, General(loaded - sold), General(price), General(sold), General(loaded)});
                LV_STOK2->AddRow({name, General(loaded)});
            }
            TOPDEVIR += loaded;
            TOPSATIS += sold;
            ++rows;
        }
    }
    db.reset();
    if (rows > 1) {
        LV_STOK1->AddRow({"----------------------------", "-----------", "--------", "-----------", "-----------"});
        LV_STOK1->AddRow({"Toplam :", General(TOPDEVIR - TOPSATIS), "", General(TOPSATIS), General(TOPDEVIR)});
        LV_STOK2->AddRow({"----------------------------", "-----------"});
        LV_STOK2->AddRow({"Toplam :", General(TOPDEVIR)});
    }
}

void TFvorka3::ENVANTER_YAZ() {
    const bool env = STOKSW != 2;
    handheld_reports::ReportPrintout p(*this, env ? "ENV" : "YUK");
    if (!p.Open()) return;
    TOPDEVIR = 0;
    TOPSATIS = 0;
    int printed = 0;
    {
        auto db = handheld_reports::OpenMaster(AYAR);
        TSqliteQueryResults q(*db, env ? " select m1key, mhes1, s3br, s3kor, mref, s3mevcut, SUM(f.fmik) as TFMIK from "
                                         "hstok  left join fhar f on mref=f.fstkref  group by mref order by m1key "
                                       : kLoaded);
        for (; !q.Eof(); q.Next()) {
            SAYITXT = q.FieldAsText(5);
            SAYI_OKU();
            const double loaded = SAYI;
            double sold = 0;
            if (env) {
                SAYITXT = q.FieldAsText(6);
                SAYI_OKU();
                sold = SAYI;
            }
            if (loaded != 0 || sold != 0) {
                if (++printed == 1)
                    p.Header("                           ",
                             env ? " KOD      C i N S i                   KALAN  DEViR   SATIS "
                                 : " KOD      C i N S i                             YUKLENEN ");
                const std::string code = q.FieldAsText(0), name = q.FieldAsText(1);
                if (env)
                    p.Line(Fmt("%-7s", Cut(code, 7)) + " " + Fmt("%-27s", Cut(name, 27)) +
                           Num("%8s", "##,##0.0", loaded - sold) + Num("%8s", "##,##0.0", loaded) +
                           Num("%8s", "##,##0.0", sold));
                else
                    p.Line(Fmt("%-8s", Cut(code, 8)) + " " + Fmt("%-41s", Cut(name, 41)) +
                           Num("%8s", "##,##0.0", loaded));
            }
            TOPDEVIR += loaded;
            TOPSATIS += sold;
        }
    }
    if (printed > 1) {
        p.Line(handheld_print::Rule('-', 59));
        if (env)
            p.Line(Fmt("%-35s", "TOPLAM  : ") + Num("%8s", "##,##0.0", TOPDEVIR - TOPSATIS) +
                   Num("%8s", "##,##0.0", TOPDEVIR) + Num("%8s", "##,##0.0", TOPSATIS));
        else
            p.Line(Fmt("%-49s", "TOPLAM  : ") + Num("%9s", "###,##0.0", TOPDEVIR));
        p.TenBlankLines();
    }
    p.Finish();
}
