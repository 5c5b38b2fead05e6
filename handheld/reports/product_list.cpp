// The product list: the day's sales document lines summed per product code.
#include <memory>
#include <string>
#include <unordered_map>

#include "common/sqlite/sqlite_database.h"
#include "handheld/print/print_frame.h"
#include "handheld/document/terminal_format.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"

using handheld_print::Fmt;
using handheld_print::Num;
using handheld_reports::General;
using handheld_reports::ReadAmount;

namespace {

const char* const kLines = " select fstkkod, fstkref, firsno, s.mhes1, fbir, fmik, ffiy, ftut, fnet   from fhar left join "
                           "hstok s on fstkref = s.mref  where firsno>0 and fefat<60 ";

}  // namespace

void TFvorka3::URUN_TOPLA(const std::string& sql) {
    URUNSAY = 0;
    auto db = handheld_reports::OpenMaster(AYAR);
    TSqliteQueryResults q(*db, sql);
    // The slot of each code, found without a search through the slots for every line.
    std::unordered_map<std::string, int> slots;
    for (; !q.Eof(); q.Next()) {
        const std::string code = q.FieldAsText(0);
        int& slot = slots[code];
        if (slot == 0) {
            // Codes beyond the last slot are left out of the sums.
            if (URUNSAY == kMaxProducts) continue;
            slot = ++URUNSAY;
            UMIK[slot] = 0;
            UNET[slot] = 0;
        }
        UKOD[slot] = code;
        UAD[slot] = q.FieldAsText(3);
        UBIR[slot] = q.FieldAsText(4);
        UMIK[slot] += ReadAmount(q.FieldAsText(5));
        UNET[slot] += ReadAmount(q.FieldAsText(8));
    }
}

void TFvorka3::URUN_LISTESI(const std::string& filtre) {
    const std::string sql =
        kLines + FISNOSQL + handheld_reports::LikeFilter("s.mhes1", filtre) + " order by fstkkod ";
    URUNSAY = 0;
    LV_URUN->Hide();
    LV_URUN->Clear();
    handheld_reports::ShowWhenDone show([this] { LV_URUN->Show(); });
    URUN_TOPLA(sql);
    double mik = 0, net = 0;
    for (int i = 1; i <= URUNSAY; ++i) {
        LV_URUN->AddRow({UAD[i], General(UMIK[i]), General(UNET[i])});
        mik += UMIK[i];
        net += UNET[i];
    }
    if (URUNSAY > 1) {
        LV_URUN->AddRow({"----------------------------", "--------", "------------"});
        LV_URUN->AddRow({"TOP ( " + std::to_string(URUNSAY) + " Satir):", General(mik), General(net)});
        LV_URUN->AddRow({"( " + handheld_document::FF("###,###.##", net) + " TL )"});
    }
}

void TFvorka3::URUN_YAZ() {
    handheld_reports::ReportPrintout p(*this, "URN");
    if (!p.Open()) return;
    URUN_TOPLA(std::string(kLines) + "order by fstkkod ");
    if (URUNSAY >= 1)
        p.Header("                           ", " C  i  N  S  i                      MiKTAR  FiYAT    TUTAR ");
    double mik = 0, net = 0;
    for (int i = 1; i <= URUNSAY; ++i) {
        const double price = UMIK[i] != 0 && UNET[i] != 0 ? UNET[i] / UMIK[i] : 0;
        p.Line(Fmt("%-32s", handheld_reports::Cut(UAD[i], 32)) + Num("%9s", "##,##0.00", UMIK[i]) +
               Num("%8s", "##,##0.00", price) + Num("%9s", "##,##0.00", UNET[i]));
        mik += UMIK[i];
        net += UNET[i];
    }
    if (URUNSAY > 1) {
        p.Line(handheld_print::Rule('-', 59));
        p.Line(Fmt("%-34s", "TOPLAM  ( " + std::to_string(URUNSAY) + " Satir ) : ") + Num("%7s", "####0.00", mik) +
               "       " + Num("%10s", "###,##0.00", net));
    }
    if (URUNSAY >= 1) p.TenBlankLines();
    p.Finish();
}
