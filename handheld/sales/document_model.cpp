// The in-memory document: the record, its form and clearing the line slots.
#include "handheld/sales/fvorka2.h"

#include "platform/ui/form.h"

TFvorka2::TFvorka2() : form_(std::make_unique<ui::Form>("Fvorka2")) {
    Form = form_.get();
    Form->SetCaption("Fvorka2");
    Form->SetVisible(false);
    PAN_SATIS = &Form->Add<ui::Panel>("PAN_SATIS");
    ef1 = &Form->Add<ui::Edit>(*PAN_SATIS, "ef1");
    ef1->SetText("ef1");
    ef2 = &Form->Add<ui::Edit>(*PAN_SATIS, "ef2");
    ef2->SetText("ef2");
    ef2->SetReadOnly(true);
    CB_ODEME = &Form->Add<ui::ComboBox>(*PAN_SATIS, "CB_ODEME");
    CB_ODEME->SetItems({"N", "S", "C", "V", "A"});
    CB_ODEME->SetItemIndex(0);
    BUT_TUR = &Form->Add<ui::Button>(*PAN_SATIS, "BUT_TUR");
    BUT_TUR->SetCaption("F");
}

TFvorka2::~TFvorka2() = default;

void TFvorka2::DIZI_TEMIZLE() {
    for (auto* a : {&SKOD, &SKOD2, &SAD, &SBARKOD, &SBIR, &SGTIP})
        for (int i = 1; i <= kMaxLines; ++i) (*a)[i].clear();
    for (auto* a : {&SREF, &SINC, &SMFZUREF, &SMFZGRUP, &SMFZUADT, &SMFZCARPAN, &SMFZSATIR, &SSEKTOR})
        for (int i = 1; i <= kMaxLines; ++i) (*a)[i] = 0;
    for (auto* a : {&SMIK, &SFIY, &STUT, &SPISK, &SISK, &SISK3, &SISK4, &SMISK, &SKDOR, &SALKOL, &SISTU1,
                    &SISTU2, &SISTU3, &SISTU4, &SISTU5, &SISTOP, &SMAT, &SKDTUT, &SNET, &SMAT1, &SMAT2,
                    &SKDTUT1, &SKDTUT2})
        for (int i = 1; i <= kMaxLines; ++i) (*a)[i] = 0;
}
