// The document's customer taken whole and given back; its kind letter.
#include "handheld/document/document.h"

namespace handheld_document {

void DocumentCustomer::TakeCustomer(const LastCustomer& m) {
    AMKOD = m.KOD;
    AMAD = m.AD;
    AMREF = m.REF;
    AMYENES = m.YENES;
    AMTEL = m.TEL;
    AKTUTTXT = m.BAKIYE;
    AEFAT = m.EFAT;
    AFIYSW = m.FIYSW;
}

LastCustomer DocumentCustomer::AsLastCustomer() const { return {AMKOD, AMAD, AMREF, AMYENES, AMTEL, AKTUTTXT, AEFAT, AFIYSW}; }

}  // namespace handheld_document

std::string TBelge::KindLetter() const {
    static const char* const letters[] = {"", "F", "P", "I", "A"};
    return BTUR >= 1 && BTUR <= 4 ? letters[BTUR] : "";
}
