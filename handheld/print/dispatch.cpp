// BELGE_YAZ: the one entry from the sales screen to the layouts, chosen by the layout number FISTIP and
// the kind letter on the kind button.
#include <span>

#include "handheld/print/print_frame.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

using Routine = void (TFvorka2::*)();

struct LayoutEntry {
    int fistip;
    Routine routine;  // nullptr: a layout of the list whose routine is not part of this program yet
};

// Layouts printed under kind "F". A number missing here goes on to the waybill branch.
const LayoutEntry kInvoiceLayouts[] = {
    {1, &TFvorka2::FIS1_YAZ}, {2, &TFvorka2::DUZ_YAZ}, {3, &TFvorka2::DUZ_YAZ}, {4, &TFvorka2::DUZ_YAZ},
    {29, &TFvorka2::DUZ_YAZ}, {10, &TFvorka2::FATURA10_YAZ},  {11, &TFvorka2::FATURA11_YAZ}, {12, &TFvorka2::FATURA11_YAZ}, {18, &TFvorka2::FATURA18_YAZ}, {27, &TFvorka2::FATURA27_YAZ},
    {28, &TFvorka2::FATURA28_YAZ},            {30, &TFvorka2::FATURA30_YAZ},  {31, &TFvorka2::FATURA31_YAZ}, {35, &TFvorka2::FATURA35_YAZ}, {36, &TFvorka2::FATURA36_YAZ}, {37, &TFvorka2::FATURA37_YAZ},
    {38, &TFvorka2::FATURA38_YAZ},            {40, &TFvorka2::FATURA40_YAZ},  {42, &TFvorka2::FATURA42_YAZ}, {48, &TFvorka2::FATURA48_YAZ}, {52, &TFvorka2::FATURA52_YAZ}, {53, &TFvorka2::FATURA52_YAZ},
    {54, &TFvorka2::FATURA52_YAZ},            {55, &TFvorka2::FATURA55_YAZ},  {59, &TFvorka2::FATURA59_YAZ}, {61, &TFvorka2::FATURA61_YAZ}, {62, &TFvorka2::FATURA62_YAZ}, {64, &TFvorka2::FATURA64_YAZ},
};

// Vehicle waybills (kind "I" without lines) by layout number.
const LayoutEntry kVehicleWaybills[] = {{11, &TFvorka2::ARAC_IRSALIYE11_YAZ}, {35, &TFvorka2::ARAC_IRSALIYE35_YAZ}, {38, &TFvorka2::ARAC_IRSALIYE35_YAZ}, {62, &TFvorka2::IRSALIYE62_YAZ}, {64, &TFvorka2::ARAC_IRSALIYE64_YAZ}};
// Customer waybills (kind "I" with lines).
const LayoutEntry kCustomerWaybills[] = {{62, &TFvorka2::IRSALIYE62_YAZ}};

const LayoutEntry* Find(std::span<const LayoutEntry> table, int fistip) {
    for (const auto& e : table)
        if (e.fistip == fistip) return &e;
    return nullptr;
}

void Run(TFvorka2& f, const LayoutEntry* e) {
    if (e && e->routine) (f.*(e->routine))();
}

}  // namespace

void TFvorka2::BELGE_YAZ() {
    const std::string k = KindLetter(*this);
    if (k == "P" || AYAR.KisaFis()) {
        if (FISTIP == 12) FIS1_YAZ();
        else KISAFIS_YAZ();
        return;
    }
    if (k == "F") {
        if (const LayoutEntry* e = Find(kInvoiceLayouts, FISTIP)) {
            Run(*this, e);
            return;
        }
    }
    BTIP = 0;
    if (k == "I" && SATSAY == 0) {
        IRSTIP = 1;
        PrintInfo(">> A R A C  \r\n\r\niRSALiYE YAZILACAK");
        Run(*this, Find(kVehicleWaybills, FISTIP));
    } else if (k == "I" && SATSAY > 0) {
        BTIP = 50;
        IRSTIP = 2;
        PrintInfo(">> M U S T E R i\r\n\r\niRSALiYE YAZILACAK");
        Run(*this, Find(kCustomerWaybills, FISTIP));
    } else if (k == "A" && SATSAY > 0) {
        BTIP = 60;
        IRSTIP = 3;
        PrintInfo(">> M U S T E R i\r\n\r\niADE YAZILACAK");
        FIS1_YAZ();
    }
}
