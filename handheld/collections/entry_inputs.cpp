#include "handheld/collections/entry_inputs.h"

#include "handheld/print/numbers.h"
#include "handheld/print/terminal_format.h"
#include "platform/text/text.h"

namespace collections {

void SetNumberInputs(const std::array<ui::Edit*, 9>& Tey) {
    Tey[4]->SetNumberRule({});
    for (ui::Edit* e : {Tey[5], Tey[7]}) e->SetNumberRule({.decimals = false});
}

int Ask(ui::Panel& pan, ui::Label& label, Question q) {
    const ui::Color back = q == Question::Save ? kOnayKayit : kOnayUyari;
    pan.SetColor(back);
    label.SetColor(back);
    label.SetFontColor(q == Question::Save ? ui::clNavy : ui::clRed);
    switch (q) {
        case Question::Save: label.SetCaption("TAHSiLAT  KAYIT  ?"); return 13;
        case Question::Cancel: label.SetCaption("!!  TAHSiLAT  iPTAL  ?"); return 9;
        case Question::Leave: break;
    }
    label.SetCaption(text::W("Kaydetmeden Çıkılacak ?"));
    return 4;
}

using handheld_print::FF;

EntryReading ReadInputs(const EntryInputs& in, int32_t bankCount,
                        const std::function<std::string(int32_t)>& bankName) {
    EntryReading r;
    r.amount = handheld_print::SayiOku(in.Tey[4]->Text());
    in.Tey[4]->SetText("");
    if (r.amount != 0) in.Tey[4]->SetText(FF("###,##0.00", r.amount));
    const double bank = handheld_print::SayiOku(in.Tey[7]->Text());
    in.Tey[7]->SetText("");
    if (bank != 0) in.Tey[7]->SetText(FF("#0", bank));
    // Range checked before narrowing, so that a long number cannot wrap round onto a bank of the list.
    const long long n = in.Tey[7]->Text().empty() ? 0 : text::StrToIntDef(in.Tey[7]->Text(), 0);
    r.bankNo = n > bankCount || n < 0 ? 0 : static_cast<int32_t>(n);
    in.Tey[8]->SetText("");
    if (r.bankNo > 0) in.Tey[8]->SetText(bankName(r.bankNo));
    r.type = TypeIndex(in.CTIP->Text());
    return r;
}

void ClearInputs(const EntryInputs& in, const std::string& workDate, int32_t& day, int32_t& month, int32_t& year) {
    day = static_cast<int32_t>(text::StrToIntDef(text::Copy(workDate, 1, 2), 0));
    month = static_cast<int32_t>(text::StrToIntDef(text::Copy(workDate, 4, 2), 0));
    year = static_cast<int32_t>(text::StrToIntDef(text::Copy(workDate, 7, 4), 0));
    in.CVADE3->SetItems({std::to_string(year), std::to_string(year + 1), std::to_string(year + 2)});
    for (int i = 4; i <= 8; ++i) in.Tey[i]->SetText("");
    in.CTIP->SetText("Nakit");
    in.CVADE1->SetText(std::to_string(day));
    in.CVADE2->SetText(std::to_string(month));
    in.CVADE3->SetText(std::to_string(year));
}

void ShowStored(const EntryInputs& in, const std::array<std::string, 15>& c, const std::string& workDate,
                int32_t& type2, std::string& firstSave) {
    in.Tey[4]->SetText(c[6].empty() ? "0" : c[6]);
    const long long tip = text::StrToIntDef(text::Trim(c[7]), 0);
    const auto& items = TypeItems();
    in.CTIP->SetText(tip >= 0 && tip < static_cast<long long>(items.size()) ? items[tip] : items[0]);
    std::string d = text::Trim(text::Copy(c[8], 1, 2)), m = text::Copy(c[8], 4, 2), y = text::Copy(c[8], 7, 4);
    if (d.size() == 1) d = "0" + d;
    if (m.size() == 1) m = "0" + m;
    if (y.size() != 4) y = text::Copy(workDate, 7, 4);
    in.CVADE1->SetText(d);
    in.CVADE2->SetText(m);
    in.CVADE3->SetText(y);
    in.Tey[5]->SetText(c[9]);
    in.Tey[6]->SetText(c[10]);
    in.Tey[7]->SetText(c[11]);
    in.Tey[8]->SetText(c[12]);
    if (text::StrToIntDef(text::Trim(c[13]), 0) < 2) {
        in.RB_V->SetChecked(true);
        type2 = 1;
    } else {
        in.RB_P->SetChecked(true);
        type2 = 2;
    }
    firstSave = text::Trim(c[14]);
}

CollectionRow RowFromInputs(const EntryInputs& in, const std::string& code, const std::string& ref,
                            const std::string& name, const std::string& route, const std::string& date,
                            const std::string& isNew) {
    CollectionRow r;
    r.number = in.Tey[3]->Text();
    r.code = code;
    r.ref = ref;
    r.name = text::Trim(name);
    if (!route.empty()) r.name += " = " + route;
    r.date = date;
    r.dueDate = DueDate(in.CVADE1->Text(), in.CVADE2->Text(), in.CVADE3->Text(), date);
    r.dueDays = in.Tey[5]->Text();
    r.note = in.Tey[6]->Text();
    r.bankName = in.Tey[8]->Text();
    r.isNew = isNew;
    return r;
}

ReceiptInput ReceiptFromInputs(const EntryInputs& in, const std::string& salesman) {
    ReceiptInput r;
    r.typeText = in.CTIP->Text();
    r.amountText = in.Tey[4]->Text();
    r.day = in.CVADE1->Text();
    r.month = in.CVADE2->Text();
    r.year = in.CVADE3->Text();
    r.salesman = salesman;
    r.date = in.Teyt->Text();
    r.code = in.Tey[1]->Text();
    r.name = in.Tey[2]->Text();
    r.number = in.Tey[3]->Text();
    return r;
}

}  // namespace collections
