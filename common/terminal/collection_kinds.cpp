#include "common/terminal/collection_kinds.h"

#include "platform/text/encoding.h"

namespace terminal {

const std::vector<CollectionKind>& CollectionKinds() {
    using text::W;
    // code, alias, type box, receipt word, due on the receipt, letter, list totals (all, chosen, printed),
    // report choice (word, left, width), review label and total, ledger text, cash
    static const std::vector<CollectionKind> kinds{
        {0, 5, "Nakit", "NAKiT", false, "n", "     Nakit ..:", "Nakit :", "   Nakit : ", "Nakit", 31, 27, "N",
         "Nakit :", " / nakit", true},
        {1, 6, "Senet", "SENET", true, "s", "     Senet :", "Senet :", "   Senet : ", "Senet", 64, 28, "S", "Senet :",
         " / senet", false},
        {2, 7, W("Çek"), "CEK", true, "c", "     Cek ...:", "Cek :", "   Cek   : ", W("Çek"), 94, 28, "C", W("Çek :"),
         W(" / çek"), false},
        {3, 8, "Viza", "KREDi KARTI iLE", false, "v", "     Viza ...:", "Viza :", "   Viza  : ", "Kart", 127, 28, "V",
         "Kredi :", " / viza", false},
        {4, 9, "BosKap", "BOS.KAP", false, "b", "     B-kap..:", "B-kap :", "   Acik  : ", "", 0, 0, "Bk", "B-Kap :",
         " / bkap", false},
    };
    return kinds;
}

int CollectionKindIndex(long long code) {
    const std::vector<CollectionKind>& kinds = CollectionKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].code == code) return static_cast<int>(i);
    return -1;
}

const CollectionKind* CollectionKindOf(long long code) {
    const int i = CollectionKindIndex(code);
    return i < 0 ? nullptr : &CollectionKinds()[static_cast<std::size_t>(i)];
}

const CollectionKind* PostedCollectionKindOf(long long code) {
    if (const CollectionKind* k = CollectionKindOf(code)) return k;
    for (const CollectionKind& k : CollectionKinds())
        if (k.alias >= 0 && k.alias == code) return &k;
    return nullptr;
}

}  // namespace terminal
