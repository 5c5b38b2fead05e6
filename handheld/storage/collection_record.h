#pragma once
// The collection row of FDEKONT as both entry panels store it (the collections form and the sales
// screen's panel): the type words, the time stamp, the due date, numbering, and the writes that go to
// the master-data file and the transaction file together.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "handheld/day/day_settings.h"

namespace collections {

// What the caller shows: why the files refused a write, or that they took it and the disk reported an error.
using Say = std::function<void(const std::string& message)>;

// The type box's items, one a collection kind in the order of the kinds ("Nakit" ... "BosKap"), in 1254.
const std::vector<std::string>& TypeItems();
// THTIP of the kind whose item the text is; cash's when it is none.
int TypeCode(const std::string& text);
// The item of THTIP; cash's for a code no kind has.
const std::string& TypeItem(long long type);
// What the receipt prints for THTIP ("NAKiT" ... "BOS.KAP"); cash's word for a code no kind has.
std::string TypeWord(int type);

// THACIK2: the time now as hours ":" minutes, two digits each (09:05).
std::string TimeStamp();
// THVADE from the day, month and year boxes; a year that is not four characters long comes from the
// working date dd.mm.yyyy.
std::string DueDate(const std::string& day, const std::string& month, const std::string& year,
                    const std::string& workDate);

// max(THNO)+1 of the master-data file, 1 for an empty table.
int32_t NextCollectionNumber(const DaySettings& ayar);
// max(THINC)+1 over both files: a row that the transaction file holds alone cannot collide with it.
int32_t NextRecordNumber(const DaySettings& ayar);

// The values one save writes; texts as the panel holds them (quoted when the statement is made).
struct CollectionRow {
    std::string number;    // THNO: the Kay.no edit
    std::string code;      // THMKOD
    std::string ref;       // THMREF (a whole number as text)
    std::string name;      // THMAD, route text included
    std::string date;      // THTAR
    double amount = 0;     // THTUT
    int32_t type = 0;      // THTIP
    std::string dueDate;   // THVADE
    std::string dueDays;   // THVGUN (a whole number as text, empty for 0)
    std::string note;      // THACIK
    std::string time;      // THACIK2
    int32_t bankNo = 0;    // THBANNO
    std::string bankName;  // THBANAD
    std::string isNew;     // THYENES (a whole number as text)
    int32_t type2 = 1;     // THTIP2
};

// Each write goes to both files inside one transaction, and every statement's result is checked:
// when either file refuses a statement or the commit, neither keeps the change, `say` is given the
// message for the salesman ("KAYIT YAPILAMADI" and the cause) and the result is false. A commit the disk
// reported failed at its end with both files holding the change is a write made (true), and `say` is given
// "KAYIT YAPILDI" with the disk's error ("KAYIT iPTAL EDiLDi" for a deletion): the entry closes as after any
// save, so it is not stored twice.
//
// Inserts with the next record number, which is above every THINC of both files, so a row the
// transaction file holds alone cannot make the insert collide there. key receives it.
bool InsertCollection(const DaySettings& ayar, const CollectionRow& row, int32_t& key, const Say& say);
// Updates the row `key`: amount, type, name, due date and days, note, time, the bank when withBank,
// THYENES when withNewFlag, and THTIP2. THNO, THMKOD, THMREF and THTAR stay.
bool UpdateCollection(const DaySettings& ayar, int32_t key, const CollectionRow& row, bool withNewFlag,
                      bool withBank, const Say& say);
bool DeleteCollection(const DaySettings& ayar, int32_t key, const Say& say);

// THMAD taken apart: the customer's name before its first "=", trimmed, and the route text after it (at
// most 30 characters, trimmed); a name without "=" is the name as stored with no route text.
void SplitName(const std::string& stored, std::string& name, std::string& route);

// The fifteen columns THINC, THNO, THMKOD, THMREF, THMAD, THTAR, THTUT, THTIP, THVADE, THVGUN,
// THACIK, THBANNO, THBANAD, THTIP2, THACIK2 of the first row of the query on the master-data file;
// all empty when there is none.
std::array<std::string, 15> ReadCollection(const DaySettings& ayar, const std::string& sql);

}  // namespace collections
