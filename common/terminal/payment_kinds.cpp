#include "common/terminal/payment_kinds.h"

namespace terminal {

const std::vector<PaymentKind>& PaymentKinds() {
    // code, letter, list total on screen and printed, printed word, review label, paid at once
    static const std::vector<PaymentKind> kinds{
        {0, "N", "   Nakit :", "   Nakit : ", "", "", true},
        {1, "S", "   Senet :", "   Senet : ", "Sen", "S", false},
        {2, "C", "   Cek   :", "   Cek   : ", "Cek", "C", false},
        {3, "V", "   Viza :", "   Viza  : ", "Kr", "V", true},
        {4, "A", "   Acik :", "   Acik  : ", "Acik", "B", false},
    };
    return kinds;
}

const PaymentKind* PaymentKindOf(long long code) {
    const std::vector<PaymentKind>& kinds = PaymentKinds();
    return code >= 0 && code < static_cast<long long>(kinds.size()) ? &kinds[static_cast<std::size_t>(code)] : nullptr;
}

const PaymentKind* PaymentKindOfLetter(const std::string& letter) {
    for (const PaymentKind& k : PaymentKinds())
        if (k.letter == letter) return &k;
    return nullptr;
}

std::vector<std::string> PaymentLetters() {
    std::vector<std::string> letters;
    for (const PaymentKind& k : PaymentKinds()) letters.push_back(k.letter);
    return letters;
}

}  // namespace terminal
