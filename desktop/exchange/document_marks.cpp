// The salesman's marks on his batch's headers and lines: what the posting has found of the batch's rows
// already, so that the reads for the copies an earlier version wrote, or a posting of a document whose
// terminal date is no date, take the rows written since instead of the batch's every day.
#include <algorithm>
#include <string>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/posting.h"
#include "desktop/exchange/posting_rows.h"
#include "platform/text/text.h"

namespace desktop {

namespace {

constexpr const char* kHeaderMark = "BELGE";
constexpr const char* kLineMark = "SATIR";

// What a header row holds, and its identity row, as a number VGUN takes; a row written again under the
// key reads otherwise (without an identity row, or another one).
constexpr const char* kHeaderPrint =
    "Crc32(Concat_ws('|',H.FINFTIP,H.FINIRS,H.FINMUS,H.FINKTAR,H.FINHIZEM,H.FINBIRNO,H.FINNET,K.VGUN,"
    "K.VNO)) & 2147483647";
constexpr const char* kLinePrint =
    "Crc32(Concat_ws('|',L.FTIP,L.FIRSNO,L.FSIRA,L.FMUSREF,L.FSTKREF,L.FKTAR,L.FHIZEM,L.FKBIRNO,L.FMIK,"
    "L.FNET)) & 2147483647";

std::string HeaderIdentity() {
    return std::string(" left join ") + posting::kIdentityTable + " K on K.VTABLO='FHARIN' and K.VREF=H.FININC";
}

}  // namespace

long long ImportServer::MarkKey() const {
    const long long salesman = text::StrToInt(PLASIYER_NO);
    return salesman >= 0 && salesman < 10000 && AKTARIM_NO1 > 0 && AKTARIM_NO1 < 214748 ? AKTARIM_NO1 * 10000 + salesman
                                                                                         : -1;
}

std::string ImportServer::BatchHeaders(const char* alias) const {
    const std::string a = alias;
    return " " + a + "FIN3=" + std::to_string(AKTARIM_NO1) + " and " + a + "FINKULNO=" +
           std::to_string(text::StrToInt(PLASIYER_NO));
}

std::string ImportServer::BatchLines(const char* alias) const {
    const std::string a = alias;
    return " " + a + "FNN3=" + std::to_string(AKTARIM_NO1) + " and " + a + "FKULNO=" +
           std::to_string(text::StrToInt(PLASIYER_NO));
}

std::string ImportServer::MarksStatement() const {
    const std::string key = std::to_string(MarkKey());
    const std::string v = posting::kIdentityTable;
    // A mark of 0 claims no row.
    return "Select B.VNO as H, S.VNO as L, (B.VNO=0 or B.VGUN=(Select " + std::string(kHeaderPrint) + " from FHARIN H" +
           HeaderIdentity() + " where H.FININC=B.VNO and" + BatchHeaders("H.") + ")) and (S.VNO=0 or S.VGUN=(Select " +
           kLinePrint + " from FHAR L where L.FINC=S.VNO and" + BatchLines("L.") + ")) as SAME from " + v +
           " B join " + v + " S on S.VTABLO='" + kLineMark + "' and S.VREF=" + key + " where B.VTABLO='" + kHeaderMark +
           "' and B.VREF=" + key;
}

const ImportServer::DocumentMarks& ImportServer::SalesmansMarks() {
    if (marks_) return *marks_;
    marks_ = DocumentMarks{0, 0};
    if (MarkKey() < 0) return *marks_;
    if (OpenAndFind(Qm2, MarksStatement()) && !Qm2.FieldByName("SAME").IsNull() && Qm2.FieldByName("SAME").AsInteger() == 1) {
        marks_->header = Qm2.FieldByName("H").AsInteger();
        marks_->line = Qm2.FieldByName("L").AsInteger();
    }
    Qm2.Close();
    return *marks_;
}

// After every deletion of the posting, before its own rows count: the header mark moves to the highest
// header of the batch below the first one above it without an identity row, the line mark to the highest
// line below the first one above it without such a header up to the new header mark; both stay below what
// the batch held as the posting began, so that a posting of the same day again finds them on rows it
// does not delete.
void Posting::MoveDocumentMarks() {
    const long long key = MarkKey();
    if (key < 0 || SECILI_FATURA + SECILI_SATIR + SECILI_TALEP + SECILI_TALEP_SATIR == 0 || !onServer_.documents ||
        (onServer_.headerTop == 0 && onServer_.lineTop == 0))
        return;
    const DocumentMarks old = SalesmansMarks();
    auto value = [&](const std::string& sql) {
        long long v = 0;
        if (OpenAndFind(Qm2, sql) && !Qm2.FieldByName("V").IsNull()) v = Qm2.FieldByName("V").AsInteger();
        Qm2.Close();
        return v;
    };
    const std::string v = posting::kIdentityTable;
    const long long header =
        value("Select Min(H.FININC) as V from FHARIN H" + HeaderIdentity() + " where" + BatchHeaders("H.") +
              " and H.FININC>" + std::to_string(old.header) + " and H.FININC<=" + std::to_string(onServer_.headerTop) +
              " and K.VREF is null");
    const long long headerMark =
        value("Select Max(FININC) as V from FHARIN where" + BatchHeaders("") + " and FININC<=" +
              std::to_string(header > 0 ? std::min(header - 1, onServer_.headerTop) : onServer_.headerTop));
    // A document's lines counted once: the first line of each, by what its header holds.
    const std::string document = "FTIP,FIRSNO,FMUSREF,FHIZEM,FKBIRNO,FKYIL,FKAY,FKGUN";
    const long long line =
        value("Select Min(G.F) as V from (Select " + document + ",Min(FINC) as F from FHAR where" + BatchLines("") +
              " and FINC>" + std::to_string(old.line) + " and FINC<=" + std::to_string(onServer_.lineTop) +
              " group by " + document + ") G where not exists (Select 1 from FHARIN H join " + v +
              " K on K.VTABLO='FHARIN' and K.VREF=H.FININC where H.FINFTIP=G.FTIP and H.FINIRS=G.FIRSNO and" +
              BatchHeaders("H.") +
              " and H.FINMUS=G.FMUSREF and H.FINHIZEM=G.FHIZEM and H.FINBIRNO=G.FKBIRNO and H.FINKYIL=G.FKYIL and "
              "H.FINKAY=G.FKAY and H.FINKGUN=G.FKGUN and H.FININC<=" +
              std::to_string(headerMark) + ")");
    const long long lineMark =
        value("Select Max(FINC) as V from FHAR where" + BatchLines("") + " and FINC<=" +
              std::to_string(line > 0 ? std::min(line - 1, onServer_.lineTop) : onServer_.lineTop));
    const std::string vref = std::to_string(key);
    if (headerMark == old.header && lineMark == old.line && (old.header > 0 || old.line > 0)) return;
    Send("Delete from " + v + " where VTABLO in ('" + kHeaderMark + "','" + kLineMark + "') and VREF=" + vref);
    if (headerMark == 0 && lineMark == 0) return;
    Send("Insert into " + v + " (VTABLO,VREF,VGUN,VNO) Select '" + kHeaderMark + "'," + vref + "," +
         (headerMark > 0 ? std::string(kHeaderPrint) + ",H.FININC from FHARIN H" + HeaderIdentity() +
                               " where H.FININC=" + std::to_string(headerMark)
                         : std::string("0,0")) +
         " union all Select '" + kLineMark + "'," + vref + "," +
         (lineMark > 0 ? std::string(kLinePrint) + ",L.FINC from FHAR L where L.FINC=" + std::to_string(lineMark)
                       : std::string("0,0")));
}

}  // namespace desktop
