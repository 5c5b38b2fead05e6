// The customer in hand on the sales screen: the detail panels, the balance, the customer list and the
// list of today's stored documents with its totals. Everything is read from the master-data file.
#include <memory>
#include <string>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "common/terminal/payment_kinds.h"
#include "handheld/document/balance.h"
#include "handheld/document/numbers.h"
#include "handheld/lists/customer_rows.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/ui/message.h"

using handheld_document::SAYI_OKU;
using text::Trim;

namespace {

// General number text with the terminal's separators.
std::string General(double v) { return text::FloatToStr(v, text::TerminalSettings()); }

}  // namespace

void TFvorka2::FillCustomerDetails() {
    if (!BELGE.CustomerAsRead()) return;
    const TBelge::MusteriOkunan& m = *BELGE.CustomerAsRead();
    const std::string v = m.HVNO.empty() ? m.HTCKM : m.HVNO;
    std::string tax;
    if (!m.HVDA.empty() && !v.empty()) tax = m.HVDA + " - " + v;
    else tax = m.HVDA.empty() ? v : m.HVDA;
    for (int n = 1; n <= 3; ++n) {
        const MusteriDetay& d = MUSDETAY[n];
        d.kod->SetText(m.HKOD);
        d.ad->SetText(m.HAD);
        d.adr1->SetText(m.HADR1);
        d.adr2->SetText(m.HADR2);
        d.ilce->SetText(m.HILCE);
        d.il->SetText(m.HIL);
        d.vdn->SetText(tax);
        d.tel->SetText(m.HTEL);
        d.tek->SetText(m.HTEKEL);
        d.efat->SetText(m.HEFAT == "1" ? "E" : " ");
        d.fiy->SetText(m.HFIYSW);
    }
    LNO->SetCaption(m.HEFAT == "1" ? "Eft" : "No");
}

void TFvorka2::TAHTUT_OKU() {
    TSqliteDatabase db(BELGE.AYAR.epdb);
    TAHTOP = handheld_lists::ReadCollectionSum(db, BELGE.AMKOD);
    BELGE.TAHTUT = TAHTOP;
}

void TFvorka2::BAKIYE_OKU() {
    BELGE.HARBAK = 0;
    BAKHARF.clear();
    // One connection for the customer's reads, as the collections form and the lists reckon it.
    TSqliteDatabase db(BELGE.AYAR.epdb);
    const handheld_lists::CustomerBalance b = handheld_lists::ReadCustomerBalance(db, BELGE.AMKOD);
    const bool trace = BELGE.AMKOD == "01.008AA";
    if (trace) ui::ShowMessage("01.008A  >>  TB : " + General(b.MBORC) + "    TA : " + General(b.MALCK));
    SATTUT = b.day.satis;
    TAHTOP = b.day.tah;
    BELGE.TAHTUT = TAHTOP;
    if (trace) ui::ShowMessage("01.008A GENEL  >>  TGB : " + General(SATTUT) + "    TGA : " + General(TAHTOP));
    BELGE.BAKIYE = b.Balance();
    if (b.Debit() > b.Credit()) BAKHARF = "B";
    else if (b.Credit() > b.Debit()) BAKHARF = "A";
    // The previous balance of a document leaves out only the collections, which the totals take off
    // (TAHTUT) themselves; today's stored documents stay in it. Leaving them out too, as SATTUT - TAHTOP
    // did, showed the office's balance alone, and a balance of 0 counted the collections twice.
    BELGE.HARBAK = -TAHTOP;
    const std::string s = handheld_document::BalanceText(BELGE.BAKIYE);
    Eftut->SetText(s);
    TEyBak->SetText(s);
    TAH_BAKIYE = BELGE.BAKIYE;
}

void TFvorka2::MUSTERI_LISTELE(const std::string& filtre) {
    if (MUSFILTRE == MUSGOSTER) return;
    if (!filtre.empty()) MUSTAM = 0;
    if (MUSTAM == 1) return;
    std::string where = MUSFILTRE == 2 ? "MSERVIS>=500" : MUSFILTRE == 3 ? "MSERVIS<1000" : "MSERVIS<500";
    if (!filtre.empty()) where += " and MHES1 like " + SqlQuote("%" + filtre + "%");
    TSqliteDatabase db(BELGE.AYAR.epdb);
    std::unique_ptr<TSqliteQueryResults> q(
        db.Query("select M1KEY, MHES1, MREF, MYENES, MTEL1, MEFAT, MFIYSW, MSERVIS from HPLAN where " + where +
                 " order by MHES1"));
    LV_MUSTERI->Hide();
    LV_MUSTERI->Clear();
    int count = 0;
    for (; !q->Eof(); q->Next()) {
        std::vector<std::string> cells;
        for (int c = 0; c < 7; ++c) cells.push_back(q->FieldAsText(c));
        LV_MUSTERI->AddRow(cells);
        ++count;
    }
    if (filtre.empty() && count > 0) MUSTAM = 1;
    MUSGOSTER = MUSFILTRE;
    LV_MUSTERI->Show();
    // A name typed down to one customer chooses that one: Enter in the name then takes him.
    if (!filtre.empty() && count == 1) LV_MUSTERI->SetItemIndex(0);
}

void TFvorka2::BELGE_LISTELE(const std::string& filtre) {
    std::string sql =
        "select FINMUSAD, FINIRS, FINNET, FINMUSKOD, FINMUSREF, FININC, FINYENES, FINOTP, FINEFAT from FHARIN";
    if (!filtre.empty())
        sql += HARFSW == 0 ? " where FINMUSAD like " + SqlQuote("%" + filtre + "%")
                           : " where FINMUSAD>=" + SqlQuote(filtre);
    sql += " order by FINEFAT, FINMUSAD";

    // Totals by kind: the payment kinds by their codes, then waybills, then returns.
    struct Total {
        std::string label;
        int count = 0;
        double sum = 0;
    };
    std::vector<Total> kinds;
    for (const terminal::PaymentKind& k : terminal::PaymentKinds()) kinds.push_back({k.listTotal});
    const int waybills = static_cast<int>(kinds.size()), returns = waybills + 1;
    kinds.push_back({"   Irsal:"});
    kinds.push_back({"I a d e  :"});
    int rows = 0, grandCount = 0;
    double grand = 0;
    LV_BELGE->Hide();
    LV_BELGE->Clear();
    {
        TSqliteDatabase db(BELGE.AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
        for (; !q->Eof(); q->Next()) {
            std::vector<std::string> cells;
            for (int c = 0; c < 9; ++c) cells.push_back(q->FieldAsText(c));
            const std::string efat = Trim(cells[8]);
            const long long otp = text::StrToIntDef(Trim(cells[7]), -1);
            const terminal::PaymentKind* pay = terminal::PaymentKindOf(otp);
            int k = pay ? pay->code : 1;
            std::string letter = text::LowerCase(pay ? pay->letter : terminal::PaymentKinds().at(1).letter);
            if (efat == "50") {
                k = waybills;
                letter = "I";
            } else if (efat == "60") {
                k = returns;
                letter = "A";
            }
            cells[1] = letter + cells[1];
            LV_BELGE->AddRow(cells);
            ++rows;
            const double amount = SAYI_OKU(cells[2]);
            if (k != returns) {
                ++grandCount;
                grand += amount;
            }
            ++kinds[k].count;
            kinds[k].sum += amount;
        }
    }
    BELGESAY = rows;
    auto totalRow = [this](const std::string& label, const std::string& count, const std::string& sum) {
        LV_BELGE->AddRow({label, count, sum, "", "", "0"});
    };
    if (rows > 1) {
        totalRow("----------------------------", "---------", "-----------");
        totalRow("Toplam  :", std::to_string(grandCount), General(grand));
        for (int k = 0; k < returns; ++k)
            if (kinds[k].sum != 0) totalRow(kinds[k].label, std::to_string(kinds[k].count), General(kinds[k].sum));
        if (kinds[returns].count > 0) {
            totalRow("-------------", "", "");
            if (kinds[returns].sum != 0)
                totalRow(kinds[returns].label, std::to_string(kinds[returns].count), General(kinds[returns].sum));
        }
    }
    LV_BELGE->Show();
    // A name typed down to one document chooses that one, as a tap on it does: Enter in the name then
    // reopens it, as the customer lists take their one customer.
    if (!filtre.empty() && rows == 1) {
        LV_BELGE->SetItemIndex(0);
        LISTSATIR = 0;
        BELGE_SEC();
    }
}

void TFvorka2::BELGE_SEC() {
    BELGE.AMREF = "0";
    std::string key = LISTSATIR < 0 || LISTSATIR >= LV_BELGE->ItemCount() ? "" : Trim(LV_BELGE->Cell(LISTSATIR, 5));
    if (key.empty()) key = "0";
    if (SAYI_OKU(key) == 0) {
        // No row or a total row: no customer either, or "YENi SATIŞ" would start a document for the
        // customer taken before, with customer ref 0.
        BELGE.AMKOD.clear();
        BELGE.AMAD.clear();
        return;
    }
    // The row's customer whole: the row names code, name, ref and new-customer flag; phone, e-invoice
    // flag and price switch are the customer's own (the row's type code is a waybill's 50 or the flag the
    // document was stored under), never those of the customer taken before.
    LastCustomer m;
    m.KOD = LV_BELGE->Cell(LISTSATIR, 3);
    m.AD = LV_BELGE->Cell(LISTSATIR, 0);
    m.REF = LV_BELGE->Cell(LISTSATIR, 4);
    m.YENES = LV_BELGE->Cell(LISTSATIR, 6);
    handheld_lists::ReadCustomerFlags(BELGE.AYAR.epdb, m);
    // The stored name carries " = " and the route text (BELGE_KAYDET); split them again.
    std::string route;
    const std::string name = Trim(m.AD);
    const int eq = text::Pos('=', name);
    if (!name.empty() && eq > 0) {
        m.AD = Trim(text::Copy(name, 1, eq - 1));
        route = Trim(text::Copy(name, eq + 1, 30));
    }
    BELGE.SetLOTTXT(route);
    BELGE.TakeCustomer(m);
    KAYIT.ESKIKOD = BELGE.AMKOD;
    KAYIT.ESKINO = static_cast<int32_t>(SAYI_OKU(text::Copy(LV_BELGE->Cell(LISTSATIR, 1), 2, 1000)));
    KAYIT.ESKIINC = static_cast<int32_t>(SAYI_OKU(key));
    // The stored type code names the document's lines with the number.
    KAYIT.ESKIEFAT = static_cast<int32_t>(SAYI_OKU(Trim(LV_BELGE->Cell(LISTSATIR, 8))));
    BAKIYE_OKU();
}
