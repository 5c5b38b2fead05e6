// The product list on screen, from the sums of handheld/lists, and its printout.
#include <string>

#include "handheld/document/terminal_format.h"
#include "handheld/lists/list_rules.h"
#include "handheld/lists/product_rows.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"

using handheld_lists::General;

void TFvorka3::ReadProductSums(const std::string& conditions) {
    URUNSAY = 0;
    URUNLER = handheld_lists::SumProducts(AYAR, conditions);
    URUNSAY = static_cast<int32_t>(URUNLER.rows.size());
}

void TFvorka3::URUN_LISTESI(const std::string& filtre) {
    URUNSAY = 0;
    LV_URUN->Hide();
    LV_URUN->Clear();
    handheld_reports::ShowWhenDone show([this] { LV_URUN->Show(); });
    ReadProductSums(FISNOSQL + handheld_lists::LikeFilter("s.mhes1", filtre));
    for (const handheld_lists::ProductSum& p : URUNLER.rows) LV_URUN->AddRow({p.name, General(p.mik), General(p.net)});
    if (URUNSAY > 1) {
        LV_URUN->AddRow({"----------------------------", "--------", "------------"});
        LV_URUN->AddRow({"TOP ( " + std::to_string(URUNSAY) + " Satir):", General(URUNLER.mik), General(URUNLER.net)});
        LV_URUN->AddRow({"( " + handheld_document::FF("###,###.##", URUNLER.net) + " TL )"});
    }
}

void TFvorka3::URUN_YAZ() { handheld_lists::PrintProducts(handheld_reports::PrintTarget(*this), AYAR); }
