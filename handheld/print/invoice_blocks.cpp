#include "handheld/print/invoice_blocks.h"

#include <memory>

#include "common/sqlite/sqlite_database.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/strings.h"

namespace handheld_print {

std::string Pad(const char* width, std::string_view text) {
    return width ? Fmt(width, text) : std::string(text);
}

std::string Pad(const Label& l) { return text::PadLeft(l.text, l.width); }

std::string NumIn(int width, std::string_view pattern, double value) { return text::PadLeft(FF(pattern, value), width); }

std::string RowLine(std::string_view lead, std::span<const Column> columns, const RowValues& r) {
    std::string s(lead);
    for (const Column& c : columns) {
        std::string t;
        switch (c.field) {
            case Field::No: t = FF(c.pattern, r.no); break;
            case Field::Code: t = r.code; break;
            case Field::Barcode: t = r.barcode; break;
            case Field::Name: t = r.name; break;
            case Field::Unit: t = r.unit; break;
            case Field::Discount1: t = r.discount[0]; break;
            case Field::Discount2: t = r.discount[1]; break;
            case Field::Discount3: t = r.discount[2]; break;
            case Field::Qty: t = FF(c.pattern, r.qty); break;
            case Field::Price: t = FF(c.pattern, r.price); break;
            case Field::Vat: t = FF(c.pattern, r.vat); break;
            case Field::Amount: t = FF(c.pattern, r.amount); break;
        }
        if (c.copy > 0) t = text::Copy(t, 1, c.copy);
        s += Pad(c.width, t);
        s.append(c.after, ' ');
    }
    return s;
}

std::string Suffix(NameSuffix kind, const std::string& gtip, double alcohol) {
    if (alcohol == 0) return {};
    switch (kind) {
        case NameSuffix::None: return {};
        case NameSuffix::Gtip: return " " + gtip + " " + FF("##.##", alcohol);
        case NameSuffix::GtipAlcohol: return "  " + gtip + " A%:" + FF("##.##", alcohol);
    }
    return {};
}

std::string Discount00(double d) { return FF("##0.00", d); }

bool NetMode(const PrintRegisters& f, const RowRules& rules) { return rules.netPrices && f.SEKTORSW > 0; }

RowValues DocumentRow(const PrintRegisters& f, const DocumentLine& l, int i, const RowRules& rules) {
    RowValues r;
    r.no = i;
    r.code = l.SKOD;
    r.barcode = l.SBARKOD;
    r.name = l.SAD + Suffix(rules.suffix, l.SGTIP, l.SALKOL);
    r.unit = l.SBIR;
    r.qty = l.SMIK;
    r.vat = l.SKDOR;
    r.price = l.SFIY;
    r.amount = l.STUT;
    if (NetMode(f, rules)) {
        r.amount = RowAmount(f, l);
        r.price = RowPrice(f, l);
        return r;
    }
    const double d[] = {l.SPISK, l.SISK, l.SISK3};
    for (int k = 0; k < 3; ++k)
        if (d[k] != 0) r.discount[k] = rules.discount(d[k]);
    return r;
}

void Totals(TBelge& f, PrintJob& job, const std::string& m, const TotalsBlock& t, bool net,
            const std::string& grossPrefix) {
    auto amount = [&](const char* pattern, double v) { return t.gap + NumIn(t.valueWidth, pattern, v); };
    job.Line(m + Pad(t.rule), 0);
    if (!net) {
        job.Line(m + grossPrefix + Pad(t.gross) + amount("###,##0.00", f.TTUT), t.grossWeight);
        if (f.TISKTOP != 0) {
            job.Line(m + Pad(t.discount) + amount(t.discountPattern, f.TISKTOP), t.discountWeight);
            if (!t.subtotal.text.empty())
                job.Line(m + Pad(t.subtotal) + amount("###,##0.00", f.TTUT - f.TISKTOP), t.subtotalWeight);
        }
        for (int k = 1; k <= 2; ++k)
            if (f.KDVTUT[k] != 0) job.Line(m + VatSlotLine(f, t.vat, k), 1);
    }
    job.Line(m + Pad(t.grand) + amount("###,##0.00", f.TNET), 0);
}

TotalsBlock PlainTotals(std::string rule, int ruleWidth, int labelWidth, int vatLabelWidth, bool upper) {
    TotalsBlock t;
    t.rule = {std::move(rule), ruleWidth};
    t.gross = {upper ? " ARA TOPLAM  : " : " Ara Toplam  : ", labelWidth};
    t.discount = {upper ? " iSKONTO     : " : " iskonto     : ", labelWidth};
    t.grand = {upper ? " GENEL TOPLAM : " : " Genel Toplam : ", labelWidth};
    t.vat = {upper ? " MATRAH % " : " Matrah % ", vatLabelWidth, "", 0, upper ? "   KDV % " : "   Kdv % ", " :",
             "#####,##0.00", 15};
    return t;
}

LayoutFrame InvoiceFrame(std::string file, std::string opening, bool openingPaused, int topSkip,
                        std::string topSkipLine, int fillCount) {
    LayoutFrame s;
    s.file = std::move(file);
    s.opening = std::move(opening);
    s.openingPaused = openingPaused;
    s.topSkip = TopSkip::SkipMinusOne;
    s.defaultTopSkip = topSkip;
    s.topSkipLine = std::move(topSkipLine);
    s.fill = fillCount > 0 ? Fill::UpTo : Fill::None;
    s.fillCount = fillCount;
    return s;
}

void Balance(TBelge& f, PrintJob& job, const BalanceLines& b) {
    if (f.TAHTUT != 0) {
        if (b.blankLines) job.Line(" ", b.weight);
        job.Line(Pad(b.collection) + b.gap + NumIn(b.collectionWidth, "###,##0.00", f.TAHTUT), b.weight);
    }
    if (f.ONCBAK + f.TAHTUT != 0) {
        if (b.blankLines && f.TAHTUT == 0) job.Line(" ", b.weight);
        job.Line(b.previous + NumIn(b.balanceWidth, "##,###.##", f.ONCBAK) + b.next +
                     NumIn(b.balanceWidth, "##,###.##", f.BalanceAfterDocument()),
                 b.weight);
    }
}

void PrintInvoice(TBelge& f, const InvoiceLayout& layout, const std::function<void(PrintJob&)>& header,
                  const std::function<void(PrintJob&)>& footer, const std::string& grossPrefix,
                  const std::function<void(PrintJob&)>& afterRows) {
    PrintLayout(f, layout.frame, [&](PrintJob& job) {
        header(job);
        job.C = layout.startCount;
        int used = 0;
        for (int i = 1; i <= f.SATSAY(); ++i) {
            job.Line(RowLine(layout.rowLead, layout.columns, DocumentRow(f, f.Line(i), i, layout.rules)));
            AddToVatTable(f, f.Line(i), used);
        }
        if (afterRows) afterRows(job);
        job.C += layout.afterRows;
        Totals(f, job, layout.totalsMargin, layout.totals, NetMode(f, layout.rules), grossPrefix);
        footer(job);
    });
}

std::vector<StockRow> VehicleStock(const std::string& master, bool trimmed) {
    std::vector<StockRow> rows;
    TSqliteDatabase db(master);
    std::unique_ptr<TSqliteQueryResults> q(
        db.Query(" select m1key, mhes1, s3br, s3kor, mref, s3mevcut,s3gtip,s3alkolyuz from hstok  where "
                 "m1key<>\"\" and s3mevcut>0  order by m1key "));
    auto field = [&](int c) { return trimmed ? text::Trim(q->FieldAsText(c)) : q->FieldAsText(c); };
    for (; !q->Eof(); q->Next()) rows.push_back({field(0), field(1), field(2), field(6), field(7), field(5)});
    return rows;
}

bool ReadBeforePrint(TBelge& f, const std::function<void()>& read) {
    try {
        read();
    } catch (const ESqliteException& e) {
        PrintInfo(std::string("ESqliteException\r\n================\r\n\r\n") + e.what());
        f.YAZ_HATA = 1;
        return false;
    }
    return true;
}

bool StockRows(TBelge& f, const std::function<std::string(const StockRow&)>& name, std::vector<RowValues>& rows,
               bool trimmed) {
    return ReadBeforePrint(f, [&] {
        for (const StockRow& s : VehicleStock(f.AYAR.epdb, trimmed)) {
            RowValues r;
            r.no = static_cast<int>(rows.size()) + 1;
            r.code = s.code;
            r.name = name(s);
            r.unit = s.unit;
            r.qty = SAYI_OKU(s.stock);
            rows.push_back(r);
        }
    });
}

void PrintPages(PrintJob& job, const std::vector<RowValues>& rows, const PagedWaybill& w) {
    job.C = 0;
    double total = 0;
    for (const RowValues& r : rows) {
        ++job.C;
        bool continuation = false;
        if (job.C > 30) {
            w.foot(job, false, total);
            for (int i = 0; i < w.blanksAfterFoot; ++i) job.Line(" ", 0);
            continuation = true;
            job.C = 1;
        }
        if (job.C == 1) {
            job.Opening();
            job.C = 1;  // the opening and top-skip lines are not rows of the page
            w.head(job, continuation, total);
            if (continuation) job.C = 2;
        }
        total += r.qty;
        job.Line(RowLine(w.rowLead, w.columns, r), 0);
    }
    job.C += 6;
    w.foot(job, true, total);
}

void FillVehicleHeader(CustomerHeader& f, VehicleHeader kind) {
    for (std::string* s : {&f.HODEME, &f.HTEKEL, &f.HADR1, &f.HADR2, &f.HAD1, &f.HAD2, &f.HVNO}) s->clear();
    f.HKOD = " ";
    f.HVDA = kWaybillDistrict;
    const std::string town = std::string(kWaybillDistrict) + " / " + kWaybillProvince;
    if (kind == VehicleHeader::SecondLines) {
        f.HAD2 = "    MUHTELIF MUSTERILER";
        f.HADR2 = town;
        f.HILCEIL.clear();
        return;
    }
    f.HAD = "MUHTELIF MUSTERILER";
    f.HILCE = kWaybillDistrict;
    f.HIL = kWaybillProvince;
    f.HILCEIL = town;
    if (kind == VehicleHeader::ProvinceOffice) {
        f.HVDA = kWaybillProvince;
        f.HVNO = "....";
    }
}

}  // namespace handheld_print
