// The document's number, date, kind and payment on the sales screen: the document holds them and the
// screen shows them; what the salesman types or chooses in their controls goes into the document as he
// does it, so that every routine reads them from the document.
#include "handheld/sales/fvorka2.h"

void TFvorka2::SetNumber(const std::string& number) {
    BELGE.SetNumber(number);
    (BELGE.TALEPSW() == 1 ? ef51 : ef1)->SetText(number);
}

void TFvorka2::SetDate(const std::string& date) {
    BELGE.SetDate(date);
    ef2->SetText(date);
}

void TFvorka2::ShowKind() { BUT_TUR->SetCaption(BELGE.KindLetter()); }

void TFvorka2::SetPayment(const std::string& letter) {
    BELGE.SetPayment(letter);
    CB_ODEME->SetText(BELGE.Payment());
}

void TFvorka2::SetPaymentDays(const std::string& days) {
    BELGE.SetPaymentDays(days);
    ef4->SetText(days);
}

void TFvorka2::BindDocumentHeader() {
    // A sale's number is ef1's, a request's ef51's.
    ef1->OnChange = [this](ui::Control&) {
        if (BELGE.TALEPSW() != 1) BELGE.SetNumber(ef1->Text());
    };
    ef51->OnChange = [this](ui::Control&) {
        if (BELGE.TALEPSW() == 1) BELGE.SetNumber(ef51->Text());
    };
    CB_ODEME->OnChange = [this](ui::Control&) { BELGE.SetPayment(CB_ODEME->Text()); };
    ef4->OnChange = [this](ui::Control&) { BELGE.SetPaymentDays(ef4->Text()); };
}
