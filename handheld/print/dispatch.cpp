// BELGE_YAZ: the one entry from the sales screen to the layouts, chosen by the layout number FISTIP and
// the kind letter on the kind button.
#include <span>

#include "handheld/print/print_frame.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

using namespace handheld_print;

namespace {

using Routine = void (*)(TBelge&);

struct LayoutEntry {
    int fistip;
    Routine routine;  // nullptr: a layout of the list whose routine is not part of this program yet
};

// Layouts printed under kind "F". A number missing here goes on to the waybill branch.
const LayoutEntry kInvoiceLayouts[] = {
    {1, &handheld_print::PrintSlipLayout}, {2, &handheld_print::PrintPlainLayout}, {3, &handheld_print::PrintPlainLayout}, {4, &handheld_print::PrintPlainLayout},
    {29, &handheld_print::PrintPlainLayout}, {10, &handheld_print::FATURA10_YAZ},  {11, &handheld_print::FATURA11_YAZ}, {12, &handheld_print::FATURA11_YAZ}, {18, &handheld_print::FATURA18_YAZ}, {27, &handheld_print::FATURA27_YAZ},
    {28, &handheld_print::FATURA28_YAZ},            {30, &handheld_print::FATURA30_YAZ},  {31, &handheld_print::FATURA31_YAZ}, {35, &handheld_print::FATURA35_YAZ}, {36, &handheld_print::FATURA36_YAZ}, {37, &handheld_print::FATURA37_YAZ},
    {38, &handheld_print::FATURA38_YAZ},            {40, &handheld_print::FATURA40_YAZ},  {42, &handheld_print::FATURA42_YAZ}, {48, &handheld_print::FATURA48_YAZ}, {52, &handheld_print::FATURA52_YAZ}, {53, &handheld_print::FATURA52_YAZ},
    {54, &handheld_print::FATURA52_YAZ},            {55, &handheld_print::FATURA55_YAZ},  {59, &handheld_print::FATURA59_YAZ}, {61, &handheld_print::FATURA61_YAZ}, {62, &handheld_print::FATURA62_YAZ}, {64, &handheld_print::FATURA64_YAZ},
};

// Vehicle waybills (kind "I" without lines) by layout number.
const LayoutEntry kVehicleWaybills[] = {{11, &handheld_print::ARAC_IRSALIYE11_YAZ}, {35, &handheld_print::ARAC_IRSALIYE35_YAZ}, {38, &handheld_print::ARAC_IRSALIYE35_YAZ}, {62, &handheld_print::IRSALIYE62_YAZ}, {64, &handheld_print::ARAC_IRSALIYE64_YAZ}};
// Customer waybills (kind "I" with lines).
const LayoutEntry kCustomerWaybills[] = {{62, &handheld_print::IRSALIYE62_YAZ}};

const LayoutEntry* Find(std::span<const LayoutEntry> table, int fistip) {
    for (const auto& e : table)
        if (e.fistip == fistip) return &e;
    return nullptr;
}

void Run(TBelge& f, const LayoutEntry* e) {
    if (e && e->routine) e->routine(f);
}

}  // namespace

void handheld_print::BELGE_YAZ(TBelge& f) {
    const std::string k = f.KindLetter();
    if (k == "P" || f.AYAR.PrintsShortReceipt()) {
        if (f.FISTIP() == 12) PrintSlipLayout(f);
        else PrintShortReceipt(f);
        return;
    }
    if (k == "F") {
        if (const LayoutEntry* e = Find(kInvoiceLayouts, f.FISTIP())) {
            Run(f, e);
            return;
        }
    }
    f.BTIP = 0;
    if (k == "I" && f.SATSAY() == 0) {
        f.IRSTIP = 1;
        PrintInfo(">> A R A C  \r\n\r\niRSALiYE YAZILACAK");
        Run(f, Find(kVehicleWaybills, f.FISTIP()));
    } else if (k == "I" && f.SATSAY() > 0) {
        f.BTIP = 50;
        f.IRSTIP = 2;
        PrintInfo(">> M U S T E R i\r\n\r\niRSALiYE YAZILACAK");
        Run(f, Find(kCustomerWaybills, f.FISTIP()));
    } else if (k == "A" && f.SATSAY() > 0) {
        f.BTIP = 60;
        f.IRSTIP = 3;
        PrintInfo(">> M U S T E R i\r\n\r\niADE YAZILACAK");
        PrintSlipLayout(f);
    }
}
