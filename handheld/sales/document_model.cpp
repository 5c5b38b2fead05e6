// The in-memory document: clearing the line slots.
#include "handheld/sales/fvorka2.h"

TFvorka2::TFvorka2() = default;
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
