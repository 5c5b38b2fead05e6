#pragma once
// The day's settings that the rooms below the screens read (the layouts, the storage, the lists). The
// main form keeps the day files' paths and the form modes here itself, and fills the rest from its
// setting edits when it opens a form and when the service panel saves; below the screens no code reads
// an edit of the main form.
#include <cstdint>
#include <string>

// The customer last used: the sales and collections forms take it over (the active customer) and leave
// it for the next form; the main form keeps it between the forms.
struct TSonMusteri {
    std::string KOD, AD, REF, YENES, TEL;
    std::string BAKIYE;        // the balance as text
    std::string EFAT = "0";    // e-invoice flag
    std::string FIYSW = "1";   // price switch
};

struct TGunAyarlari {
    std::string epdb;     // master-data file "\vorka\dbvorka<N>"
    std::string epdb2;    // transaction file "\vorka\dbhar<N>"
    std::string BTAR;     // working date dd.mm.yyyy (etar)
    std::string PLASKOD;  // salesman code: the first two characters of the PLASİYER combo
    int32_t FISTIP = 1;   // layout number (Efrno; "1" when empty, 0 when not a number)
    int32_t DOSYAYA = 0;  // 1: print into a file under \Vorka\ (Pltxt)
    std::string YAZPORT;  // printer port (Ecom)
    std::string IRSNO;    // waybill number (Eirsno)
    std::string EIP;      // name or address line (EIP)
    std::string BAKSW;    // balance-print flag (Ebakx)
    std::string PFAT;     // invoice print switch (PfatTxt): "1" invoice, "2" short receipt
    std::string PFIY;     // price switch of the item lookup (PfiyTxt) as it stands: "1", "2", "3"
    std::string TAPDK;    // Etapdk
    std::string PLAKA;    // vehicle plate (EPLK)
    std::string KDVSW;    // Kdv flag (Ekdv)
    std::string KSBF;     // Ksbf flag (Efiy)
    std::string EKSI;     // Eksi (Eeksi)
    std::string EFATNO;   // e-invoice number (Efatn)
    std::string ATLA;     // Atla (Eat)
    std::string LOTTXT;   // route text (PlotTXT), for the form opened with it
    int32_t TALEPSW = 0;  // sales form mode: 0 sale, 1 request
    int32_t MODSW = 0;    // mode of the form opened: 0, 33, 34, 52
    // Every text above is trimmed but PFIY, which the item lookup compares as it stands.

    // The short receipt in place of the invoice layouts (PfatTxt "2").
    bool KisaFis() const { return PFAT == "2"; }
};
