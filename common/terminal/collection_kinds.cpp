#include "common/terminal/collection_kinds.h"

#include "platform/text/encoding.h"

namespace terminal {

const std::vector<CollectionKind>& CollectionKinds() {
    using text::W;
    static const std::vector<CollectionKind> kinds{
        {0, "Nakit", "NAKiT", "n", "     Nakit ..:", "Nakit :", "   Nakit : ", "N", "Nakit :", " / nakit", true},
        {1, "Senet", "SENET", "s", "     Senet :", "Senet :", "   Senet : ", "S", "Senet :", " / senet", false},
        {2, W("Çek"), "CEK", "c", "     Cek ...:", "Cek :", "   Cek   : ", "C", W("Çek :"), W(" / çek"), false},
        {3, "Viza", "KREDi KARTI iLE", "v", "     Viza ...:", "Viza :", "   Viza  : ", "V", "Kredi :", " / viza", false},
        {4, "BosKap", "BOS.KAP", "b", "     B-kap..:", "B-kap :", "   Acik  : ", "Bk", "B-Kap :", " / bkap", false},
    };
    return kinds;
}

const CollectionKind* CollectionKindOf(long long code) {
    const std::vector<CollectionKind>& kinds = CollectionKinds();
    return code >= 0 && code < static_cast<long long>(kinds.size()) ? &kinds[static_cast<size_t>(code)] : nullptr;
}

}  // namespace terminal
