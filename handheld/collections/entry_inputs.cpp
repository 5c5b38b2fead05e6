// The collection entry's inputs: starting a new collection or showing a stored one, "Temizle", the save
// and the deletion in both files, and the receipt.
#include <memory>
#include <string>

#include "handheld/collections/collection_entry.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

namespace collections {

namespace {

// A write the files refused: its message as the entry shows it.
void ShowRefusal(const std::string& message) { ui::ShowMessage(message); }

}  // namespace

void CollectionEntry::YENI_TAHSILAT(const EntryCustomer& customer, const std::string& date, int32_t number,
                                    bool keepKind) {
    who = customer;
    BTAR = date;
    TAHDURUM = 1;
    ESKISAAT.clear();
    BANKA_KAPAT();
    TEMIZLEClick();
    Tey[1]->SetText(who.code);
    Tey[2]->SetText(who.name);
    Tey[3]->SetText(std::to_string(number));
    Teyt->SetText(BTAR);
    if (keepKind) return;
    RB_V->SetChecked(true);
    TAHTIP2 = 1;
}

bool CollectionEntry::LoadCollection(const std::string& sql) {
    const std::array<std::string, 15> c = ReadCollection(*setup_.ayar, sql);
    const int32_t key = static_cast<int32_t>(text::StrToIntDef(text::Trim(c[0]), 0));
    if (key <= 0) return false;
    TAHINC = key;
    TAHDURUM = 2;
    // The stored number, which its receipt prints.
    if (!text::Trim(c[1]).empty()) Tey[3]->SetText(text::Trim(c[1]));
    Tey[4]->SetText(c[6].empty() ? "0" : c[6]);
    const long long tip = text::StrToIntDef(text::Trim(c[7]), 0);
    CTIP->SetText(TypeItem(tip));
    std::string d = text::Trim(text::Copy(c[8], 1, 2)), m = text::Copy(c[8], 4, 2), y = text::Copy(c[8], 7, 4);
    if (d.size() == 1) d = "0" + d;
    if (m.size() == 1) m = "0" + m;
    if (y.size() != 4) y = text::Copy(BTAR, 7, 4);
    CVADE1->SetText(d);
    CVADE2->SetText(m);
    CVADE3->SetText(y);
    Tey[5]->SetText(c[9]);
    Tey[6]->SetText(c[10]);
    Tey[7]->SetText(c[11]);
    Tey[8]->SetText(c[12]);
    TAHTIP2 = text::StrToIntDef(text::Trim(c[13]), 0) < 2 ? 1 : 2;
    (TAHTIP2 == 1 ? RB_V : RB_P)->SetChecked(true);
    ESKISAAT = text::Trim(c[14]);
    // Its own route text, stored after the name, goes with it: not that of the screen it is opened on.
    std::string name;
    SplitName(c[4], name, who.route);
    return true;
}

void CollectionEntry::TEMIZLEClick() {
    TGUN = static_cast<int32_t>(text::StrToIntDef(text::Copy(BTAR, 1, 2), 0));
    TAY = static_cast<int32_t>(text::StrToIntDef(text::Copy(BTAR, 4, 2), 0));
    TYIL = static_cast<int32_t>(text::StrToIntDef(text::Copy(BTAR, 7, 4), 0));
    CVADE3->SetItems({std::to_string(TYIL), std::to_string(TYIL + 1), std::to_string(TYIL + 2)});
    for (int i = 4; i <= 8; ++i) Tey[i]->SetText("");
    CTIP->SetText(TypeItems().front());
    CVADE1->SetText(std::to_string(TGUN));
    CVADE2->SetText(std::to_string(TAY));
    CVADE3->SetText(std::to_string(TYIL));
}

bool CollectionEntry::TAHSILAT_KAYDET() {
    // The inputs as the screen shows them, whatever led here ("Kaydet", or "<<" and ">>" without a
    // question): the amount as shown and printed, the type as the box holds it, the bank as read.
    TAH_DUZENLE();
    TAHTUTAR = handheld_document::SAYI_OKU(text::Trim(Tey[4]->Text()));
    if (TAHTUTAR == 0) {
        if (TAHDURUM == 2 && !DeleteCollection(*setup_.ayar, TAHINC, ShowRefusal)) return false;
        TAHINC = 0;
        return true;
    }
    // No collection is written without its customer's code: the office would leave it out.
    if (text::Trim(who.code).empty()) {
        ui::ShowMessage("MUSTERI SECILMEDI");
        return false;
    }
    // Nor one whose amount or number its columns cannot keep ("<<" and ">>" save without the question).
    if (const std::string problem = StoreProblem(); !problem.empty()) {
        ui::ShowMessage(problem);
        return false;
    }
    CollectionRow r;
    r.number = Tey[3]->Text();
    r.code = who.code;
    r.ref = who.ref;
    r.name = text::Trim(who.name);
    if (!who.route.empty()) r.name += " = " + who.route;
    r.date = BTAR;
    r.amount = TAHTUTAR;
    r.type = TAHTIP;
    r.dueDate = DueDate(CVADE1->Text(), CVADE2->Text(), CVADE3->Text(), BTAR);
    r.dueDays = Tey[5]->Text();
    r.note = Tey[6]->Text();
    r.bankNo = BANNO;
    r.bankName = Tey[8]->Text();
    r.isNew = who.isNew;
    r.type2 = TAHTIP2;
    TAHSAAT = TimeStamp();
    if (TAHDURUM == 2) {
        if (ESKISAAT.empty()) ESKISAAT = TAHSAAT;
        r.time = ESKISAAT;
        // A panel without bank names can neither show nor set a bank: the stored one stays.
        return UpdateCollection(*setup_.ayar, TAHINC, r, setup_.updatesNewFlag, BANKASAY > 0, ShowRefusal);
    }
    r.time = TAHSAAT;
    int32_t key = 0;
    if (!InsertCollection(*setup_.ayar, r, key, ShowRefusal)) return false;
    TAHINC = key;
    return true;
}

void CollectionEntry::TAHSILAT_SIL() {
    // A deleted key is forgotten: a later save of it would update no row and lose the amount typed.
    if (DeleteCollection(*setup_.ayar, TAHINC, ShowRefusal)) TAHINC = 0;
}

void CollectionEntry::PrintCollectionReceipt() {
    ReceiptInput in;
    in.typeText = CTIP->Text();
    in.amountText = Tey[4]->Text();
    in.day = CVADE1->Text();
    in.month = CVADE2->Text();
    in.year = CVADE3->Text();
    in.date = Teyt->Text();
    in.code = Tey[1]->Text();
    in.name = Tey[2]->Text();
    in.number = Tey[3]->Text();
    if (setup_.channel) setup_.channel(in);
    PrintReceipt(in, setup_.pause ? setup_.pause : [] {}, YAZITUT, YAZI, YAZI2);
}

}  // namespace collections
