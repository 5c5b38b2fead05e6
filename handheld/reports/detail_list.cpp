// The detail list on screen, from the documents and lines of handheld/lists, and its printout.
#include <string>

#include "handheld/document/terminal_format.h"
#include "handheld/lists/detail_rows.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/reports/report_frame.h"
#include "platform/text/strings.h"

using handheld_document::FF;

void TFvorka3::DETAY_LISTESI(const std::string& filtre) {
    LV_DETAY->Clear();
    const handheld_lists::DetailList list = handheld_lists::ReadDetails(AYAR, filtre);
    for (size_t i = 0; i < list.documents.size(); ++i) {
        const handheld_lists::DetailDocument& d = list.documents[i];
        if (d.count > 0) {
            if (i > 0) LV_DETAY->AddRow({"", "", "", ""});
            LV_DETAY->AddRow({text::Copy(d.date, 1, 6) + text::Copy(d.date, 9, 2) + "-" + d.number});
            LV_DETAY->AddRow({d.name});
        }
        for (const handheld_lists::DetailLine& l : list.LinesOf(d))
            LV_DETAY->AddRow({l.name, FF("###.##", l.mik), FF("###.##", l.fiy), FF("###.##", l.tut)});
        LV_DETAY->AddRow({"----------------------------", "-------", "-------", "--------"});
        LV_DETAY->AddRow({"Toplam ( " + std::to_string(d.count) + " Satir):", FF("###.##", d.mik), "", FF("###.##", d.net)});
    }
    if (list.documents.size() > 1) {
        LV_DETAY->AddRow({"----------------------------", "-------", "-------", "--------"});
        LV_DETAY->AddRow({"Gen.TOP (" + std::to_string(list.documents.size()) + " Fat):", FF("###.##", list.mik), "",
                          FF("###.##", list.net)});
        LV_DETAY->AddRow({"( " + FF("###,###.##", list.net) + " TL )"});
    }
    LV_DETAY->Show();
}

void TFvorka3::DETAY_YAZ() { handheld_lists::PrintDetails(handheld_reports::PrintTarget(*this), AYAR); }
