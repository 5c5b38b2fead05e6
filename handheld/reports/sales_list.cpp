// The sales list: the day's sales documents and waybills (not returns), on screen and on paper.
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
using handheld_reports::General;
using handheld_reports::ReadAmount;

namespace {

struct PaymentType {
    const char* letter;
    const char* screenLabel;
    const char* printedLabel;
};

constexpr PaymentType kTypes[5] = {
    {"n", "   Nakit :", "   Nakit : "}, {"s", "   Senet :", "   Senet : "}, {"c", "   Cek   :", "   Cek   : "},
    {"v", "   Viza :", "   Viza  : "},  {"a", "   Acik :", "   Acik  : "},
};

// finotp 0..4; any other value counts as a promissory note.
int TypeOf(const std::string& finotp) {
    int t = 0;
    if (text::TryStrToInt(text::Trim(finotp), t) && t >= 0 && t <= 4) return t;
    return 1;
}

struct Totals {
    int count = 0;
    double total = 0;
    int typeCount[5] = {};
    double typeTotal[5] = {};
    void Add(int type, double amount) {
        ++count;
        total += amount;
        ++typeCount[type];
        typeTotal[type] += amount;
    }
};

}  // namespace

void TFvorka3::SATIS_LISTESI(const std::string& filtre) {
    auto db = handheld_reports::OpenMaster(AYAR);
    const std::string sql = " select finmusad, finirs, finnet, finmuskod, finmusref, fininc, finotp  from  fharin  "
                            "where finefat<60 " +
                            handheld_reports::LikeFilter("finmusad", filtre) + " order by finmusad ";
    BELGESAY = 0;
    LV_SATIS->Hide();
    LV_SATIS->Clear();
    handheld_reports::ShowWhenDone show([this] { LV_SATIS->Show(); });
    const bool collect = LISTESW == 5;
    // Rebuilt whole on every full fill, never appended to an earlier one.
    std::string numbers;
    Totals t;
    {
        TSqliteQueryResults q(*db, sql);
        for (; !q.Eof(); q.Next()) {
            const std::string amountText = q.FieldAsText(2);
            const int type = TypeOf(q.FieldAsText(6));
            t.Add(type, ReadAmount(amountText));
            const std::string finirs = q.FieldAsText(1);
            LV_SATIS->AddRow({q.FieldAsText(0), kTypes[type].letter + finirs, amountText.empty() ? "0" : amountText,
                              q.FieldAsText(3), q.FieldAsText(4), q.FieldAsText(5)});
            const double no = ReadAmount(finirs);
            if (collect && no > 0) numbers += (numbers.empty() ? "" : ",") + SqlNumber(no);
        }
    }
    db.reset();
    // With no numbered document the condition is an empty list, which matches no line.
    if (collect) FISNOSQL = " and (Firsno In (" + numbers + ")) ";
    BELGESAY = t.count;
    if (t.count > 1) {
        LV_SATIS->AddRow({"----------------------------", "-------", "-----------"});
        LV_SATIS->AddRow({"Toplam :", std::to_string(t.count), General(t.total)});
        for (int i = 0; i < 5; ++i)
            if (t.typeTotal[i] != 0)
                LV_SATIS->AddRow({kTypes[i].screenLabel, std::to_string(t.typeCount[i]), General(t.typeTotal[i])});
    }
}

void TFvorka3::SATIS_YAZ() {
    handheld_reports::ReportPrintout p(*this, "SAT");
    if (!p.Open()) return;
    Totals t;
    {
        auto db = handheld_reports::OpenMaster(AYAR);
        TSqliteQueryResults q(*db, " select finmusad, finirs, finnet, finmuskod, finmusref, fininc, finotp from fharin  "
                                   "where finefat<60  order by finirs ");
        for (; !q.Eof(); q.Next()) {
            if (t.count == 0)
                p.Header("                          ", " KOD     HESAP ADI                       FiS NO     TUTAR ");
            const double amount = ReadAmount(q.FieldAsText(2));
            const int type = TypeOf(q.FieldAsText(6));
            t.Add(type, amount);
            p.Line(Fmt("%-8s", q.FieldAsText(3)) +
                   Fmt("%-33s", handheld_reports::Cut(text::Trim(q.FieldAsText(0)), 33)) + " " +
                   Fmt("%-8s", std::string(kTypes[type].letter) + "-" + q.FieldAsText(1)) +
                   Num("%8s", "##,##0.00", amount));
        }
    }
    if (t.count > 1) {
        p.Line(handheld_print::Rule('-', 59));
        auto total = [&](const std::string& label, int count, double sum) {
            p.Line(Fmt("%-34s", label) + "   " + Num("%7s", "#####", count) + "     " + Num("%9s", "###,##0.00", sum));
        };
        total("TOPLAM ..:  ", t.count, t.total);
        for (int i = 0; i < 5; ++i)
            if (t.typeTotal[i] != 0) total(kTypes[i].printedLabel, t.typeCount[i], t.typeTotal[i]);
        p.TenBlankLines();
    }
    p.Finish();
}
