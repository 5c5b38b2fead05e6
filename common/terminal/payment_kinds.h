#pragma once
// The payment kinds of a document (FINOTP of FHARIN), with what the terminal and the office show or print
// for each: the sales screen's payment box, the lists' letters and totals, the printed payment word and
// the office's review label. A new kind is a new row of this one table.
#include <string>
#include <vector>

namespace terminal {

struct PaymentKind {
    int code;                  // FINOTP
    std::string letter;        // the sales screen's payment box ("N"); in the lists before the number in
                               // small letters ("n")
    std::string listTotal;     // the lists' total row of the kind on screen: "   Nakit :"
    std::string printedTotal;  // the printed sales list's total row: "   Nakit : "
    std::string printedWord;   // what the document prints for its payment ("Sen"); empty for cash
    std::string reviewLabel;   // the office's review grid: "S"; empty for cash
    bool paidAtOnce;           // the office's review counts it as paid at once ("Peşin"), not on account
};

// In the order of their codes, which run from 0 (cash) without gaps: a kind's index is its code.
const std::vector<PaymentKind>& PaymentKinds();
// The kind of a code; nullptr for a code no kind has.
const PaymentKind* PaymentKindOf(long long code);
// The kind whose letter the text is; nullptr for none.
const PaymentKind* PaymentKindOfLetter(const std::string& letter);
// The letters of the payment box, in the order of the codes.
std::vector<std::string> PaymentLetters();

}  // namespace terminal
