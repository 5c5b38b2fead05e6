// The customers of the salesman's terminal with balances, last payments and the visit-day flag, and the
// customer-product prices.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/exchange/export_run.h"
#include "desktop/exchange/key_groups.h"
#include "desktop/exchange/ncev.h"
#include "platform/text/text.h"

namespace desktop {

namespace {

std::string Int(long long v) { return std::to_string(v); }

// The kind letter of a payment's HTIP1 (none for a customer without that payment).
const char* KindLetter(long long tip) {
    switch (tip) {
        case 0: case 5: return "N";
        case 1: case 6: return "S";
        case 2: case 7: return "C";
        case 3: case 8: return "V";
        case 4: case 9: return "B";
        default: return "";
    }
}

const char* const kControlCodes[] = {"01.008", "03.263", "03.254", "02.001", "01.001", "03.001", "04.001"};

}  // namespace

void ExportRun::BuildCustomerConditions() {
    GUN_SART.clear();
    RUT_SART.clear();
    RUT_SART_HP.clear();
    PLAS_SART.clear();
    for (int& g : GUN_SECIM) g = 0;
    GUN_ADEDI = 0;

    if (!c.KARMA) {
        std::string terms;
        for (int d = 1; d <= 7; ++d) {
            if (!c.GUNLER[d]) continue;
            GUN_SECIM[d] = 1;
            ++GUN_ADEDI;
            terms += (GUN_ADEDI == 1 ? " ( (MUG" : " or (MUG") + Int(d) + ">0) ";
        }
        GUN_SART = " and " + terms + ")";
    }

    if (c.MUSTERI_TIPI == 1) {
        RUT_TARA();
    } else if (c.MUSTERI_TIPI == 0) {
        PLAS_SART = " and MSERNO=" + Int(c.PLAS_KODU);
    }
    if (c.PLASGEN == 1) GUN_SART.clear();
}

void ExportRun::RUT_TARA() {
    RUT_SART.clear();
    RUT_SART_HP.clear();
    std::size_t ticked = 0;
    for (const TickedRow& r : c.RUTLAR) ticked += r.ticked;
    if (ticked == 0 || ticked == c.RUTLAR.size()) {
        view_.Routes("");
        return;
    }
    std::string codes, names;
    for (const TickedRow& r : c.RUTLAR) {
        if (!r.ticked) continue;
        if (!codes.empty()) {
            codes += ",";
            names += ", ";
        }
        // Route codes come from the server: quoted by the connection, never pasted.
        codes += cn_.Quote(r.code);
        names += r.name;
    }
    RUT_SART = " and (MRUT In (" + codes + ")) ";
    RUT_SART_HP = " and (HP.MRUT In (" + codes + ")) ";
    view_.Routes("Rut = " + names);
}

namespace {

// What the ledger gives a customer of the file: the balance and the last three payments (their dates and
// kinds kept as read, made text when the row is written).
struct Hesap {
    double borc = 0, alacak = 0;
    int odemeler = 0;
    bool dated[3] = {false, false, false};
    text::DateTime tar[3] = {};
    long long tip[3] = {-1, -1, -1};
    double stut[3] = {0, 0, 0};
};

// The ledger rows of the customers `hesaplar` holds (each key present, its entry empty): the balances,
// then the payments newest first. `which` narrows both statements to the keys of a group ("HESREF in
// (...) and "), or is empty for the whole ledger, streamed, whose rows of other accounts are passed over.
void ReadLedger(mysql::Connection& cn, const std::string& which, std::unordered_map<long long, Hesap>& hesaplar) {
    mysql::Query q(&cn);
    auto open = [&](const std::string& sql) {
        q.SetSQL(sql);
        if (which.empty()) q.OpenForward();
        else q.Open();
    };
    open("Select HESREF, sum(HBORC) as MBRC, sum(HALCK) as MALC  from HAR  where " + which +
         "HCARI<2 group by HESREF");
    const mysql::Field ref = q.FieldByName("HESREF"), debit = q.FieldByName("MBRC"), credit = q.FieldByName("MALC");
    for (q.First(); !q.Eof(); q.Next()) {
        const auto h = hesaplar.find(ref.AsInteger());
        if (h == hesaplar.end()) continue;
        h->second.borc = debit.AsFloat();
        h->second.alacak = credit.AsFloat();
    }
    q.Close();
    open("Select HESREF, HTAR,HTIP1, HALCK from HAR where " + which +
         "HTIP1<100 and HALCK<>0 and HCARI<2 order by HESREF, HTAR desc, HINC desc");
    const mysql::Field payer = q.FieldByName("HESREF"), date = q.FieldByName("HTAR"),
                       amount = q.FieldByName("HALCK"), kind = q.FieldByName("HTIP1");
    for (q.First(); !q.Eof(); q.Next()) {
        const auto found = hesaplar.find(payer.AsInteger());
        if (found == hesaplar.end() || found->second.odemeler == 3) continue;
        Hesap& h = found->second;
        const int j = h.odemeler++;
        if (!date.IsNull()) {
            h.dated[j] = true;
            h.tar[j] = date.AsDateTime();
        }
        h.stut[j] = amount.AsFloat();
        h.tip[j] = kind.AsInteger();
    }
    q.Close();
}

}  // namespace

void ExportRun::MUSTERI_AKTAR(TSqliteDatabase& db) {
    TIP_SART = " and (MTIP1 in (1,3)) ";
    LIMIT_SART.clear();
    if (c.ALSAT == 2) {
        TIP_SART = " and (MTIP1 in (2)) ";
        PLAS_SART.clear();
        RUT_SART.clear();
        GUN_SART.clear();
    } else if (c.ALSAT == 3) {
        LIMIT_SART = " Limit 1";
    }
    const std::string sql =
        "Select MREF, MTIP1, M1KEY,MHES1,MHES2, MPBG, MBARKOD, MSERNO,MRUT, MODETIP, MODEGUN, MYPB,   MADR1, MADR2, "
        "MILCE, MIL, MVDA, MVNO, MTCKM, MTEL1, MDIKKAT, MTEKEL, MUG1,MUG2,MUG3,MUG4,MUG5,MUG6,MUG7  from HPLAN where "
        "MHES1<>'' and M1MS<100 and MIPTAL=0 " +
        TIP_SART + PLAS_SART + RUT_SART + GUN_SART + c.BIRIM_SART + " order by M1KEY " + LIMIT_SART;
    if (c.KONTROL == 1) view_.Tell("Musteri  WX : " + sql);
    Step("müşteriler (HPLAN)");
    Qm1.SetConnection(&cn_);
    Qm1.SetSQL(sql);
    Qm1.Open();

    TSqliteStatement insert(
        db,
        "Insert into HPLAN (MREF,M1KEY,MHES1,MADR1,MADR2,MILCE,MIL,MVDA,MVNO,MTCKM,MTEL1,MDIKKAT,MTEKEL,MBARKOD,"
        "MTIP1,MBORC,MALCK,MBAK,MRISK1,MRISK2,MRISK3,MRISK4,MFAT,MTAH,MBAK1,MBAK2,MBAK3,MBAK4,MBAK5,MBAK6,MBAK7,"
        "MBAK8,MBAK9,MBAK10,MYENES,MSERVIS,MKLAS,MEFAT,MNOT1,MNOT2,MBAYNOT1,MBAYNOT2,MZTIP,MZTIPAC,MSTAR1,MSTAR2,"
        "MSTAR3,MSTIP1,MSTIP2,MSTIP3,MSTUT1,MSTUT2,MSTUT3) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
        "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,?,0,?,'','','','',0,'',?,?,?,?,?,?,?,?,?)");
    auto text = [&](int position, const std::string& v) { BindText(insert, position, v); };
    auto number = [&](int position, double v) { BindNumber(insert, position, v); };
    const Hesap yok;
    const std::string br = "\n\r\n\r";

    // The columns are found once for the run, not by name for every customer.
    auto col = [&](const char* name) { return Qm1.FieldByName(name); };
    const mysql::Field fMref = col("MREF"), fCode = col("M1KEY"), fName = col("MHES1"), fName2 = col("MHES2"),
                       fYpb = col("MYPB"), fSerno = col("MSERNO"), fRut = col("MRUT"), fAdr1 = col("MADR1"),
                       fAdr2 = col("MADR2"), fIlce = col("MILCE"), fIl = col("MIL"), fVda = col("MVDA"),
                       fVno = col("MVNO"), fTckm = col("MTCKM"), fTel = col("MTEL1"), fDikkat = col("MDIKKAT"),
                       fTekel = col("MTEKEL"), fBarkod = col("MBARKOD"), fTip = col("MTIP1");
    const mysql::Field fGun[7] = {col("MUG1"), col("MUG2"), col("MUG3"), col("MUG4"),
                                  col("MUG5"), col("MUG6"), col("MUG7")};

    // The balances and last payments of the customers: for most of the firm's customers the whole ledger
    // in one pass (looking up each customer's rows by the index took three times as long), otherwise a
    // group of customers a statement, instead of two statements a customer. The payments of one date come
    // newest entry first, as the index of a customer's ledger gives them.
    std::vector<long long> keys;
    keys.reserve(static_cast<std::size_t>(Qm1.RecordCount()));
    const mysql::Field key = Qm1.FieldByName("MREF");
    for (Qm1.First(); !Qm1.Eof(); Qm1.Next()) keys.push_back(key.AsInteger());
    std::unordered_map<long long, Hesap> hesaplar;
    auto chosen = [&](std::size_t from, std::size_t to) {
        hesaplar.clear();
        hesaplar.reserve(to - from);
        for (std::size_t i = from; i < to; ++i) hesaplar.try_emplace(keys[i]);
    };
    Step("müşteri bakiyeleri ve son tahsilatları (HAR)");
    Qm1.First();
    auto write = [&](std::size_t count) {
        for (std::size_t n = 0; n < count && !Qm1.Eof(); ++n, Qm1.Next()) {
            auto trimmed = [&](const mysql::Field& field) { return text::Trim(field.AsString()); };
            auto cut = [&](const mysql::Field& field, int width) { return text::Copy(trimmed(field), 1, width); };
            const long long mref = fMref.AsInteger();
            const std::string code = fCode.AsString();
            std::string name = trimmed(fName);
            if (const std::string second = trimmed(fName2); !second.empty()) name += " - " + second;
            name = Turkce(name);
            lines_.Line(1, "  Hesap  : " + code + "   " + name);

            const auto found = hesaplar.find(mref);
            const Hesap& h = found == hesaplar.end() ? yok : found->second;
            const double borc = h.borc, alacak = h.alacak;

            const int efat = fYpb.AsInteger() == 100 ? 1 : 0;
            const long long serno = fSerno.AsInteger();
            long long servis = serno;
            if (c.PLASGEN == 1 && GUN_ADEDI > 0) {
                int hits = 0;
                for (int d = 1; d <= 7; ++d)
                    if (GUN_SECIM[d] == 1 && fGun[d - 1].AsInteger() > 0) ++hits;
                if (hits == 0) servis = serno + 500;
            }

            if (c.KONTROL == 1) {
                for (const char* k : kControlCodes) {
                    if (code != k) continue;
                    view_.Tell(" KONTROL :  KOD >> " + code + "  Ser : " + Int(servis) + "   Ad : " + name + br + " RUT : " +
                               trimmed(fRut) + "  AX1 : " + Int(static_cast<long long>(c.RUTLAR.size())) + br +
                               "    TB :  " + NCEV(borc) + "    TA :   " + NCEV(alacak));
                }
            }

            insert.BindInteger(1, mref);
            BindCode(insert, 2, code);
            text(3, name);
            text(4, Turkce(cut(fAdr1, 40)));
            text(5, Turkce(cut(fAdr2, 40)));
            text(6, Turkce(cut(fIlce, 20)));
            text(7, Turkce(cut(fIl, 20)));
            text(8, Turkce(cut(fVda, 20)));
            text(9, cut(fVno, 20));
            text(10, cut(fTckm, 20));
            text(11, cut(fTel, 20));
            text(12, Turkce(trimmed(fDikkat)));
            text(13, cut(fTekel, 20));
            text(14, Turkce(trimmed(fBarkod)));
            insert.BindInteger(15, fTip.AsInteger());
            number(16, borc);
            number(17, alacak);
            number(18, borc - alacak);
            insert.BindInteger(19, servis);
            insert.BindInteger(20, efat);
            for (int j = 0; j < 3; ++j) {
                text(21 + j, h.dated[j] ? text::FormatDateTime("dd.mm.yy", h.tar[j], text::DesktopSettings()) : "");
                text(24 + j, KindLetter(h.tip[j]));
                number(27 + j, h.stut[j]);
            }
            // A customer the file refused (the same MREF twice) is not counted as exported.
            if (Insert(db, insert)) ++MUS_ADT;
            lines_.Line(2, "  Hesap  : " + code + "   " + name);
        }
    };
    if (ReadWhole(keys.size(), "M1MS<100")) {
        // Most of the firm's customers: the whole ledger read once, then every customer written.
        chosen(0, keys.size());
        ReadLedger(cn_, "", hesaplar);
        write(keys.size());
    } else {
        // A group's ledger read, then its customers written, so that one group's answers are held at a time.
        std::size_t from = 0;
        desktop::EachKeyGroup(keys, [&](const std::string& list) {
            const std::size_t to = std::min(keys.size(), from + kKeyGroup);
            chosen(from, to);
            ReadLedger(cn_, "HESREF in (" + list + ") and ", hesaplar);
            write(to - from);
            from = to;
        });
    }
    Qm1.Close();
    lines_.Flush();
}

void ExportRun::ExportDiscounts(TSqliteDatabase& db) {
    PLAS_SART_HP = c.MUSTERI_TIPI == 0 ? " and HP.MSERNO=" + Int(c.PLAS_KODU) : "";
    Step("müşteri fiyatları ve iskontoları (HPISKAN)");
    // The prices are the export's largest read: streamed, one row held at a time. The query is the
    // function's own, so that a failure ends its stream before the run closes the connection.
    mysql::Query prices(&cn_);
    prices.SetSQL("Select MINC5,MTIP5,MHREF5,MUREF5,MHESKOD,MURNKOD, MISKY1,MISKY2,MISKY3,MISKY4,MISFIY1,  HP.MREF, "
                  "HP.M1KEY, HP.MHES1, HP.MSERNO, HP.MRUT, HP.MBIRNO   from HPISKAN left join HPLAN HP on MHREF5=HP.MREF  "
                  "where MTIP5=1 and ((MISKY1<>0) or (MISKY2<>0) or (MISKY3<>0) or (MISKY4<>0) or (MISFIY1<>0)) " +
                  PLAS_SART_HP + RUT_SART_HP + c.BIRIM_SART_HP + " order by MHREF5, MUREF5 ");
    prices.OpenForward();
    TSqliteStatement insert(db, "Insert into HPISKAN (MINC5,MTIP5,MHREF5,MUREF5,MISFIY1,MISKY1,MISKY2,MISKY3) values "
                                "(?,1,?,?,?,?,?,?)");
    // The columns are found once for the run, not by name for every price.
    const mysql::Field customer = prices.FieldByName("MHREF5"), product = prices.FieldByName("MUREF5"),
                       code = prices.FieldByName("M1KEY"), name = prices.FieldByName("MHES1");
    const mysql::Field amounts[] = {prices.FieldByName("MISFIY1"), prices.FieldByName("MISKY1"),
                                    prices.FieldByName("MISKY2"), prices.FieldByName("MISKY3")};
    int minc = 0;
    long long shown = 0;
    bool any = false;
    for (; !prices.Eof(); prices.Next()) {
        ++minc;
        const long long mhref = customer.AsInteger();
        insert.BindInteger(1, minc);
        insert.BindInteger(2, mhref);
        insert.BindInteger(3, product.AsInteger());
        int position = 4;
        for (const mysql::Field& a : amounts) BindNumber(insert, position++, a.AsFloat());
        if (Insert(db, insert)) ++FIY_ADT;
        // The prices come by customer: the line changes with the customer only.
        if (!any || mhref != shown)
            lines_.Line(2, "  ISK >> Hesap  : " + code.AsString() + "   " + Turkce(name.AsString()));
        any = true;
        shown = mhref;
    }
    lines_.Flush();
}

}  // namespace desktop
