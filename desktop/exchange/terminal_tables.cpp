#include "desktop/exchange/terminal_tables.h"

namespace terminal_tables {

namespace {

const char* const kHeaderColumns =
    "fininc, finirs, finmuskod, finmusref, finmusad, finktar, finfano, finaino, finsvtar, finsvsaat, finmiktop, "
    "finadet, fintut, finistu1, finistu2, finistu3, finistu4, finistu5, finismisk, finisgen, finmat, finkdtut, "
    "finnet, finotp, finogn, finyenes";
const char* const kLineColumns =
    "finc, firsno, fsira, fmuskod, fmusref, fstkkod, fstkref, fktar, fkfano, fservis, fstk, fcari, fkhd, fmik, "
    "fmik1, fmik2, ffiy, ftut, fmat, fmat1, fmat2, fkdor, fbir, fkdtut, fkdtut1, fkdtut2, fnet, fpisk, fisk, fisk3, "
    "fisk4, fisk5, fisb, fisf, fmisk, fistu1, fistu2, fistu3, fistu4, fistu5, fistub, fistuf, fyenes, fkaino";

}  // namespace

std::string NewCustomers(const std::string& filter) {
    return "Select MREF, M1KEY, MHES1, MSERVIS, MADR1, MADR2, MILCE, MIL, MVDA, MVNO, MTCKM, MTEL1, MDIKKAT, MTEKEL "
           "from HPLAN where MYENES=1 " + filter + " order by M1KEY";
}

// The kind (finefat) only of the documents: a request header has none of its own.
std::string Headers() { return std::string("Select ") + kHeaderColumns + ", finefat from FHARIN order by finefat, finirs"; }

std::string HeaderNumbers() { return "Select distinct finirs, finefat from FHARIN"; }

std::string RequestHeaders(const std::string& where) {
    return std::string("Select ") + kHeaderColumns + " from TFHARIN " + where + " order by finirs";
}

const std::string& LineColumns() {
    static const std::string columns = std::string(kLineColumns) + ", fefat";
    return columns;
}

const std::string& RequestLineColumns() {
    static const std::string columns = kLineColumns;
    return columns;
}

std::string LineIds(const std::string& filter) { return LineValues(filter, "rowid as id") + " order by firsno, fsira"; }

std::string LinesBetweenIds() {
    return "Select " + LineColumns() + " from FHAR where rowid between ? and ? order by rowid";
}

std::string LineValues(const std::string& filter, const char* columns) {
    return std::string("Select ") + columns + " from FHAR where firsno>0 " + filter;
}

std::string RequestLines() { return "Select " + RequestLineColumns() + " from TFHAR order by fsira"; }

std::string Collections(const std::string& where) {
    return "Select thinc, thno, thtip, thtut, thmkod, thmref, thmad, thtar, thvade, thvgun, thacik, thacik2, thbanno, "
           "thbanad, thyenes, thtip2 from FDEKONT " + where + " order by Thno";
}

}  // namespace terminal_tables
