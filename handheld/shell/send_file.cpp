// The send file \Vorka\db<N>.txt, made by the storage room from the transaction file; the form gives the
// day's salesman, date and the header's code, and shows what the run reports.
#include <string>

#include "handheld/shell/fvorka1.h"
#include "handheld/shell/har_file.h"
#include "handheld/storage/send_file.h"
#include "platform/text/text.h"

using text::Copy;
using text::Trim;

void TFvorka1::GONDER_HAZIRLIK() {
    handheld_storage::SendFileBuilder run(
        {AYAR.PLASKOD, AYAR.TARIH, PadSalesmanCode(Trim(Copy(Trim(CPLAS->Text()), 1, 2)))});
    for (const std::string& message : run.GONDER_HAZIRLIK().messages) Tell(message);
}
