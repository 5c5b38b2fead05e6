#pragma once
// The inputs of a collection entry panel as both panels carry them (the collections form's and the sales
// screen's): reading them, clearing them, showing a stored collection in them and the row a save writes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "handheld/collections/collection_record.h"
#include "handheld/collections/receipt.h"
#include "platform/ui/controls.h"

namespace collections {

// The three questions of an entry panel's confirmation, each in its colours ("TAHSiLAT  KAYIT  ?" navy,
// "!!  TAHSiLAT  iPTAL  ?" and "Kaydetmeden Çıkılacak ?" red); Ask returns the TAHMOD that "EVET" acts
// on (13 save, 9 cancel, 4 leave without saving).
enum class Question { Save, Cancel, Leave };
inline constexpr ui::Color kOnayKayit = ui::Rgb(196, 220, 192);
inline constexpr ui::Color kOnayUyari = ui::Rgb(255, 255, 166);
int Ask(ui::Panel& pan, ui::Label& label, Question q);

struct EntryInputs {
    const std::array<ui::Edit*, 9>& Tey;  // Tey1 .. Tey8 at 1..8
    ui::Edit* Teyt;
    ui::ComboBox *CTIP, *CVADE1, *CVADE2, *CVADE3;
    ui::RadioButton *RB_V, *RB_P;
};

struct EntryReading {
    double amount = 0;   // TAHTUTAR
    int32_t bankNo = 0;  // BANNO
    int32_t type = 0;    // TAHTIP
};

// The number inputs take only what makes a number: the amount (Tey4) digits and a point, the due days
// (Tey5) and the bank number (Tey7) digits.
void SetNumberInputs(const std::array<ui::Edit*, 9>& Tey);

// TAH_DUZENLE: the amount and the bank number read and shown in their normal form, the bank name put
// back from the list (bankName(n) for 1..bankCount; a number outside that range counts as none).
EntryReading ReadInputs(const EntryInputs& in, int32_t bankCount, const std::function<std::string(int32_t)>& bankName);

// "Temizle": the amount, due days, note and bank emptied, the type "Nakit", the due date the working date
// (dd.mm.yyyy), whose day, month and year come back; the year box offers it and the two years after.
void ClearInputs(const EntryInputs& in, const std::string& workDate, int32_t& day, int32_t& month, int32_t& year);

// A stored collection's columns (as ReadCollection gives them) into the inputs: amount, type, due date,
// due days, note, bank, and the radio buttons; type2 and firstSave (THACIK2, trimmed) come back.
void ShowStored(const EntryInputs& in, const std::array<std::string, 15>& c, const std::string& workDate,
                int32_t& type2, std::string& firstSave);

// What the inputs give a save: number (Tey3), due date, due days, note, bank name, and the customer's
// fields; the name carries " = " and the route text when there is one. Amount, type, bank number, second
// type and time are the caller's.
CollectionRow RowFromInputs(const EntryInputs& in, const std::string& code, const std::string& ref,
                            const std::string& name, const std::string& route, const std::string& date,
                            const std::string& isNew);

// What the receipt prints of the panel; the channel (toFile, layout, port) is the caller's.
ReceiptInput ReceiptFromInputs(const EntryInputs& in, const std::string& salesman);

}  // namespace collections
