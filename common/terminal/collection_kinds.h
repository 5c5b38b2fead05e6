#pragma once
// The kinds of collection a FDEKONT row carries in THTIP, with every text the two sides show or write for
// each: the terminal's type box, receipt and lists, and the office's review and ledger. A new kind is a
// new row of this one table.
#include <string>
#include <vector>

namespace terminal {

struct CollectionKind {
    int code;                  // THTIP
    std::string item;          // the collection entry's type box: "Nakit"
    std::string receiptWord;   // the receipt's title before " TAHSiLAT": "NAKiT"
    std::string letter;        // before the number in the lists: "n"
    std::string listTotal;     // the list's total row of the kind among all kinds: "     Nakit ..:"
    std::string chosenTotal;   // the same when the list shows this kind alone: "Nakit :"
    std::string printedTotal;  // the printed list's total row: "   Nakit : "
    std::string reviewLabel;   // the office's review grid ("Tip"): "N"
    std::string reviewTotal;   // the caption of the review page's total of the kind: "Nakit :"
    std::string ledgerText;    // after "Tahsilat" in the ledger row's text: " / nakit"
    bool cash;                 // the ledger row goes to the till (HKASA 1)
};

// In the order of their codes, which run from 0 (cash) without gaps: a kind's index is its code.
const std::vector<CollectionKind>& CollectionKinds();
inline int CollectionKindCount() { return static_cast<int>(CollectionKinds().size()); }
// The kind of a code; nullptr for a code no kind has.
const CollectionKind* CollectionKindOf(long long code);

}  // namespace terminal
