#pragma once
// The day's settings, in one record the main form keeps and gives to every form it opens: what har.txt
// holds (the salesman code, the working date and the service panel's settings, terminal::HarFile), the
// day files' paths, the menu's print options, the route text and the mode of the form opened, and the
// port the documents print to. The main form reads the settings files into it at the start and takes
// what its start panel and service panel hold when the salesman confirms them (O. K., Kaydet, the new
// day); no form reads an edit of the main form, and the rooms below the screens take the record.
#include <cstdint>
#include <string>

#include "common/terminal/terminal_files.h"

// The customer last used: the sales and collections forms take it over (the active customer) and leave
// it for the next form; the main form keeps it between the forms.
struct LastCustomer {
    std::string KOD, AD, REF, YENES, TEL;
    std::string BAKIYE;        // the balance as text
    std::string EFAT = "0";    // e-invoice flag
    std::string FIYSW = "1";   // price switch
};

// The har.txt values (PLASKOD, KDVSW, TARIH, YAZPORT, KSBF, FISTIP, EKSI, BAKSW, TAPDK, PLAKA, IRSNO,
// EFATNO, ADRES, ATLA), every text trimmed; ADRES is the name or address line (EIP), YAZPORT the port of
// the service panel (Ecom), which the collection receipts and the reports print to.
struct DaySettings : terminal::HarFile {
    std::string epdb;     // master-data file "\vorka\dbvorka<N>"
    std::string epdb2;    // transaction file "\vorka\dbhar<N>"
    // The port the documents print to (terminal::DocumentsPort when a form opens).
    std::string BELGE_YAZPORT = terminal::kDefaultPort;
    // The menu's print options (the labels Pfat, Pfiy and Pls show and switch them).
    std::string PFAT;     // "1" invoice, "2" short receipt; empty for a layout without the choice
    std::string PFIY;     // price switch of the item lookup: "1", "2", "3"
    int32_t DOSYAYA = 0;  // 1: print into a file under \Vorka\ instead of the port
    std::string LOTTXT;   // the route text (PlotTXT) for the form opened with it
    int32_t TALEPSW = 0;  // sales form mode: 0 sale, 1 request
    int32_t MODSW = 0;    // mode of the form opened: 0, 33, 34, 52

    // The layout number: FISTIP trimmed, 1 when empty, as a number (0 when not a number).
    int LayoutNumber() const;
    // The short receipt in place of the invoice layouts (PFAT "2").
    bool PrintsShortReceipt() const { return PFAT == "2"; }
};
