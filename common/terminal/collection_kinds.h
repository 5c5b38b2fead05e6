#pragma once
// The kinds of collection a FDEKONT row carries in THTIP, with every text the two sides show or write for
// each: the terminal's type box, receipt, lists and report form, and the office's review and ledger. A
// new kind is a new row of this one table.
#include <string>
#include <vector>

namespace terminal {

struct CollectionKind {
    int code;                  // THTIP
    int alias;                 // the code the terminal's older programs wrote for it, which the office's
                               // posting takes as this kind; -1 for none
    std::string item;          // the collection entry's type box: "Nakit"
    std::string receiptWord;   // the receipt's title before " TAHSiLAT": "NAKiT"
    bool dueOnReceipt;         // the receipt prints the due date
    std::string letter;        // before the number in the lists: "n"
    std::string listTotal;     // the list's total row of the kind among all kinds: "     Nakit ..:"
    std::string chosenTotal;   // the same when the list shows this kind alone: "Nakit :"
    std::string printedTotal;  // the printed list's total row: "   Nakit : "
    // The report form's type choice: the word its letter stands for under the choices ("Nakit") and the
    // choice's place on their row; an empty word for a kind that cannot be chosen alone.
    std::string choiceWord;
    int choiceLeft, choiceWidth;
    std::string reviewLabel;   // the office's review grid ("Tip"): "N"
    std::string reviewTotal;   // the caption of the review page's total of the kind: "Nakit :"
    std::string ledgerText;    // after "Tahsilat" in the ledger row's text: " / nakit"
    bool cash;                 // the ledger row goes to the till (HKASA 1)
};

// Cash first, then in the order of the type box; the lists' totals and the review's boxes follow it.
const std::vector<CollectionKind>& CollectionKinds();
inline int CollectionKindCount() { return static_cast<int>(CollectionKinds().size()); }
// The kind of a code; nullptr for a code no kind has.
const CollectionKind* CollectionKindOf(long long code);
// The same, an alias also naming its kind (the posting's reading).
const CollectionKind* PostedCollectionKindOf(long long code);
// The kind's place in CollectionKinds(), by which the totals are kept; -1 for a code no kind has.
int CollectionKindIndex(long long code);

}  // namespace terminal
