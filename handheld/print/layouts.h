#pragma once
// The printouts of a sales document: BELGE_YAZ chooses the layout by the layout number FISTIP and the
// kind letter, and every layout prints the document record as it stands. A layout reads the document
// (lines, totals, header, number and date) and the day's settings it carries; it writes only the
// record's print registers (YAZ_HATA, the VAT table, the words of the total, the header fields).
#include "handheld/document/document.h"

class TSqliteDatabase;

namespace handheld_print {

void BELGE_YAZ(TBelge& f);
// The header fields the layouts print: the time, the payment word, the words of the total, the VAT
// table emptied, and the customer's row (MUSTERI_DETAY).
void BASLIK_HAZIRLA(TBelge& f);
// The customer DETAYKOD's HPLAN row into the header fields.
void MUSTERI_DETAY(TBelge& f);
// The tariff code and alcohol percentage of the item UKOD into UGTIP and UALKOL, read on db.
void GTIP_OKU(TBelge& f, TSqliteDatabase& db);
// The pause after a printed line on the port; none in file mode.
void YAZ_BEKLE(TBelge& f);

void PrintPlainLayout(TBelge& f);      // layouts 2, 3, 4 and 29
void PrintSlipLayout(TBelge& f);     // layouts 1 and 12, and every return slip
void PrintShortReceipt(TBelge& f);  // the short receipt
void FATURA10_YAZ(TBelge& f);
void FATURA11_YAZ(TBelge& f);  // layouts 11 and 12
void ARAC_IRSALIYE11_YAZ(TBelge& f);
void FATURA18_YAZ(TBelge& f);
void FATURA27_YAZ(TBelge& f);
void FATURA28_YAZ(TBelge& f);
void FATURA30_YAZ(TBelge& f);
void FATURA31_YAZ(TBelge& f);
void FATURA35_YAZ(TBelge& f);
void FATURA36_YAZ(TBelge& f);
void FATURA38_YAZ(TBelge& f);
void ARAC_IRSALIYE35_YAZ(TBelge& f);  // vehicle waybill of layouts 35 and 38
void FATURA37_YAZ(TBelge& f);
void FATURA40_YAZ(TBelge& f);
void FATURA42_YAZ(TBelge& f);
void FATURA48_YAZ(TBelge& f);
void FATURA52_YAZ(TBelge& f);  // layouts 52, 53 and 54
void FATURA55_YAZ(TBelge& f);
void FATURA59_YAZ(TBelge& f);
void FATURA61_YAZ(TBelge& f);
void FATURA62_YAZ(TBelge& f);
void IRSALIYE62_YAZ(TBelge& f);  // vehicle and customer waybills of layout 62
void FATURA64_YAZ(TBelge& f);
void ARAC_IRSALIYE64_YAZ(TBelge& f);

}  // namespace handheld_print
