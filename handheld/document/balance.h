#pragma once
// A customer's balance on the terminal, reckoned as the office posting books the day: a sale adds its net
// amount to the debit, a return takes it off (the posting writes it as a credit), a waybill leaves the
// balance alone (the posting writes no ledger row for it).
#include <string>

namespace handheld_document {

// The ledger effect of one FHARIN row, as an SQL expression over its columns: sum it for a customer.
inline constexpr const char* kLedgerNet =
    "(case when FINEFAT=60 then -FINNET when FINEFAT=50 then 0 else FINNET end)";

// The same for the document on the sales screen, by its kind index (1 "F", 2 "P", 3 "I", 4 "A").
inline double LedgerSign(int btur) { return btur == 4 ? -1 : btur == 3 ? 0 : 1; }

// The balance as every balance edit shows it: the amount without sign, a blank and "B" (the customer
// owes) or "A" (the customer is in credit); empty for 0.
std::string BalanceText(double balance);
// The amount BalanceText shows, as a value: what a tap on a balance edit takes.
double BalanceAmount(double balance);

}  // namespace handheld_document
