// The new-customer panel on the real main form, storing into the day's two database files.
#include <filesystem>
#include <string>
#include <vector>

#include "common/sqlite/sqlite_database.h"
#include "platform/system/sip.h"
#include "platform/text/text.h"
#include "tests/handheld/shell/shell_fixture.h"

namespace shell_test {
namespace {

const char* const kMaster = "\\vorka\\dbvorka7";
const char* const kTransaction = "\\vorka\\dbhar7";
const char* const kKnownCode = "KAYIT YAPILAMADI  KOD  ONCEDEN  KAYITLI";

void Exec(const std::string& path, const std::string& sql) {
    TSqliteDatabase db(path);
    db.Execute(sql);
}

const char* const kRow =
    "select MREF||'|'||MYENES||'|'||MSERVIS||'|'||M1KEY||'|'||MHES1||'|'||MADR1||'|'||MADR2||'|'||MILCE||'|'||"
    "MIL||'|'||MVDA||'|'||MVNO||'|'||MTCKM||'|'||MTEL1||'|'||MPBG||'|'||MODETIP||'|'||MODEGUN||'|'||MBAK "
    "from HPLAN where MYENES=1";

class NewCustomer : public ShellTest {
protected:
    void SetUp() override {
        MakeMasterDb("\\Vorka\\dbvorka");
        Start();
        StartDay("07");
        ASSERT_TRUE(f->PAN_MENU->IsShowing());
        // An exported customer with every field the panel shows.
        Exec(kMaster,
             "update HPLAN set MADR1='CARSI CAD 4', MADR2='KAT 2', MILCE='MERKEZ', MIL='SIVAS', MVDA='SIVAS VD', "
             "MVNO='1234567890', MTCKM='11111111111', MTEL1='0346 000' where M1KEY='120.01'");
        d.Click(*f->BUT_YENIMUS);
        ASSERT_TRUE(f->PAN_MUSTERI->IsShowing());
    }
    std::vector<ui::Edit*> Edits() const {
        return {f->ey1, f->ey2, f->ey3, f->ey4, f->ey5, f->ey6, f->ey7, f->ey8, f->ey9, f->ey10};
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (ui::Edit* e : Edits()) t.push_back(e->Text());
        return t;
    }
    // Types the texts into ey1, ey2 ... moving on with Enter as the salesman does.
    void Fill(const std::vector<std::string>& texts) {
        d.Focus(*f->ey1);
        for (const std::string& t : texts) {
            d.Type(*Focused(), t);
            d.PressKey(ui::VK_RETURN);
        }
    }
    ui::Edit* Focused() const {
        for (ui::Edit* e : Edits())
            if (e->Focused()) return e;
        return nullptr;
    }
    const std::vector<std::string> kFull{"Y-01", "YENI O'NEIL MARKET", "ATATURK CAD 5", "NO 3", "KADIKOY",
                                         "ISTANBUL", "KADIKOY VD", "9876543210", "22222222222", "0216 111"};
};

TEST_F(NewCustomer, SaveAddsTheCustomerToBothFilesWithTheNextKey) {
    Exec(kMaster, "insert into HPLAN (MREF, M1KEY, MHES1) values (4711, '120.09', 'SON')");
    Exec(kTransaction, "insert into HPLAN (MREF, M1KEY, MHES1) values (4711, '120.09', 'SON')");
    Fill(kFull);
    EXPECT_EQ(f->MUSTERI_DURUM, 1);
    d.ExpectMessage(text::W("Kayıt yapıldı"));
    d.Click(*f->BUT_MKAYDET);

    const std::string row =
        "4712|1|7|Y-01|YENI O'NEIL MARKET|ATATURK CAD 5|NO 3|KADIKOY|ISTANBUL|KADIKOY VD|9876543210|22222222222|"
        "0216 111||0|0|0.0";
    EXPECT_EQ(Field(kMaster, kRow), row);
    EXPECT_EQ(Field(kTransaction, kRow), row);
    EXPECT_EQ(Texts(), std::vector<std::string>(10, ""));
    EXPECT_TRUE(f->ey1->Focused());
    EXPECT_EQ(f->MUSTERI_DURUM, 0);
}

TEST_F(NewCustomer, FirstCustomerOfAnEmptyTableGetsKeyOne) {
    for (const char* db : {kMaster, kTransaction}) Exec(db, "delete from HPLAN");
    Fill({"Y-01", "ILK"});
    d.ExpectMessage(text::W("Kayıt yapıldı"));
    d.PressKey(*f->ey3, ui::VK_F5);
    for (const char* db : {kMaster, kTransaction})
        EXPECT_EQ(Field(db, "select MREF||' '||M1KEY||' '||MHES1 from HPLAN"), "1 Y-01 ILK") << db;
}

// The transaction file keeps the customers made on the terminal when a newer master-data file is taken
// over; a key taken from the master-data file alone would collide there.
TEST_F(NewCustomer, KeyIsFreeInBothFiles) {
    Exec(kMaster, "insert into HPLAN (MREF, M1KEY, MHES1) values (4711, '120.09', 'SON')");
    Exec(kTransaction, "insert into HPLAN (MREF, M1KEY, MHES1, MYENES) values (4712, 'Y-00', 'DUNKU', 1)");
    Fill({"Y-01", "YENI"});
    d.ExpectMessage(text::W("Kayıt yapıldı"));
    d.Click(*f->BUT_MKAYDET);
    EXPECT_EQ(Field(kMaster, "select MREF from HPLAN where M1KEY='Y-01'"), "4713");
    EXPECT_EQ(Field(kTransaction, "select MREF from HPLAN where M1KEY='Y-01'"), "4713");
    EXPECT_EQ(Field(kTransaction, "select MHES1 from HPLAN where MREF=4712"), "DUNKU");
}

TEST_F(NewCustomer, AnInsertThatFailsInOneFileStoresNothingAndSaysSo) {
    const struct {
        const char* refusal;
        const char* message;
    } cases[] = {
        {"create trigger refuse before insert on HPLAN begin select raise(abort, 'full'); end", "KAYIT YAPILAMADI"},
        // An older transaction file without a column the statement names.
        {"alter table HPLAN rename column MTCKM to MESKI", "MTCKM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        Exec(kTransaction, c.refusal);
        Fill({"Y-01", "YENI"});
        d.ExpectMessageContaining(c.message);
        d.Click(*f->BUT_MKAYDET);
        EXPECT_EQ(Count(kMaster, "HPLAN where MYENES=1"), 0);
        EXPECT_EQ(Count(kTransaction, "HPLAN where MYENES=1"), 0);
        EXPECT_EQ(f->ey2->Text(), "YENI");
        Exec(kTransaction, "drop trigger if exists refuse");
        d.Click(*f->BUT_MTEMIZLE);
    }
}

TEST_F(NewCustomer, AMissingTransactionFileLeavesTheMasterDataFileAlone) {
    std::filesystem::remove(T("Vorka/dbhar7"));
    Fill({"Y-01", "YENI"});
    d.ExpectMessageContaining("Failed to open database");
    d.Click(*f->BUT_MKAYDET);
    EXPECT_EQ(Count(kMaster, "HPLAN where MYENES=1"), 0);
    EXPECT_FALSE(Exists("Vorka/dbhar7"));
}

TEST_F(NewCustomer, CodeAndNameMustBeGiven) {
    const struct {
        const char* code;
        const char* name;
        const char* message;
    } cases[] = {
        {"", "YENI", "KOD  u  bos gecmeyiniz "},
        {"   ", "YENI", "KOD  u  bos gecmeyiniz "},
        {"Y-01", "  ", "AD  i  bos gecmeyiniz "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        f->ey1->SetText(c.code);
        f->ey2->SetText(c.name);
        d.ExpectMessage(c.message);
        d.Click(*f->BUT_MKAYDET);
        EXPECT_EQ(f->ey2->Text(), c.name);
    }
    EXPECT_EQ(Count(kMaster, "HPLAN"), 2);
    EXPECT_EQ(Count(kTransaction, "HPLAN"), 2);
}

TEST_F(NewCustomer, AKnownCodeShowsTheCustomerOnceUntilCleared) {
    d.Type(*f->ey1, " 120.01 ");
    d.PressKey(ui::VK_RETURN);
    EXPECT_TRUE(f->ey2->Focused());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"120.01", "KEMAL OZ BAKKAL", "CARSI CAD 4", "KAT 2", "MERKEZ", "SIVAS",
                                                 "SIVAS VD", "1234567890", "11111111111", "0346 000"}));
    EXPECT_EQ(f->MUSTERI_DURUM, 3);

    // "İPTAL" empties the edits but keeps the state: the next code is not looked up.
    d.Click(*f->BUT_MIPTAL);
    EXPECT_EQ(Texts(), std::vector<std::string>(10, ""));
    EXPECT_TRUE(f->ey1->Focused());
    d.Type(*f->ey1, "120.02");
    d.PressKey(ui::VK_RETURN);
    EXPECT_EQ(f->ey2->Text(), "");

    // "Temizle" starts over: the code is looked up again.
    d.Click(*f->BUT_MTEMIZLE);
    d.Type(*f->ey1, "120.02");
    d.PressKey(ui::VK_TAB);
    EXPECT_EQ(f->ey2->Text(), "YILDIZ MARKET");

    // A found customer saved again is refused: no second row, and the shown data stay to be read.
    d.ExpectMessage(kKnownCode);
    d.PressKey(ui::VK_F5);
    EXPECT_EQ(Field(kTransaction, "select count(*) from HPLAN where M1KEY='120.02'"), "1");
    EXPECT_EQ(f->ey2->Text(), "YILDIZ MARKET");
}

// A code either file holds is refused with a message and nothing stored: a second
// customer under it is listed twice, its balance counted twice, and dropped at the office. A new code
// stores as ever.
TEST_F(NewCustomer, KaydetOfACodeTheFilesHoldStoresNothingAndSaysSo) {
    Exec(kTransaction, "insert into HPLAN (MREF, M1KEY, MHES1, MYENES) values (900, 'T-1', 'DUNKU YENI', 1)");
    const auto count = [&](const char* path) { return Field(path, "select count(*) from HPLAN"); };
    const std::string master = count(kMaster), transaction = count(kTransaction);
    for (const char* code : {"120.01", "T-1"}) {
        SCOPED_TRACE(code);
        d.Click(*f->BUT_MTEMIZLE);
        d.Type(*f->ey1, code);
        d.Retype(*f->ey2, "BASKA AD");
        d.ExpectMessage(kKnownCode);
        d.Click(*f->BUT_MKAYDET);
        EXPECT_EQ(count(kMaster), master);
        EXPECT_EQ(count(kTransaction), transaction);
        EXPECT_EQ(f->ey1->Text(), code);
        EXPECT_EQ(f->ey2->Text(), "BASKA AD");
    }
    d.Click(*f->BUT_MTEMIZLE);
    Fill({"120.099", "YENI"});
    d.ExpectMessage(text::W("Kayıt yapıldı"));
    d.Click(*f->BUT_MKAYDET);
    EXPECT_EQ(Field(kMaster, "select count(*) from HPLAN where M1KEY='120.099'"), "1");
}

// Each edit takes no more characters than its HPLAN column holds, so that nothing typed there can stop
// the office's posting of the day.
TEST_F(NewCustomer, TheEditsTakeNoMoreThanTheirColumnsHold) {
    const std::vector<size_t> widths{26, 80, 40, 40, 20, 20, 20, 20, 20, 20};
    std::vector<std::string> typed;
    for (size_t i = 0; i < widths.size(); ++i) typed.push_back(std::string(widths[i] + 15, static_cast<char>('A' + i)));
    typed[0] = "K" + std::string(40, '1');
    Fill(typed);
    for (size_t i = 0; i < widths.size(); ++i) EXPECT_EQ(Edits()[i]->Text(), typed[i].substr(0, widths[i])) << i;
    d.Paste(*f->ey2, std::string(81, 'P'));  // a paste longer than the column is refused whole
    EXPECT_EQ(f->ey2->Text().size(), 80u);
    d.ExpectMessage(text::W("Kayıt yapıldı"));
    d.Click(*f->BUT_MKAYDET);
    EXPECT_EQ(Field(kMaster, "select length(MHES1)||' '||length(M1KEY)||' '||length(MADR1) from HPLAN where MYENES=1"),
              "80 26 40");
}

TEST_F(NewCustomer, EnteringTheNameWithoutACodeGoesBackToTheCode) {
    d.Click(*f->ey2);
    EXPECT_TRUE(f->ey1->Focused());
    EXPECT_EQ(f->MUSTERI_DURUM, 0);
}

TEST_F(NewCustomer, KeysMoveThroughTheEditsInACycle) {
    d.Type(*f->ey1, "ZZ");
    const struct {
        int key;
        ui::Edit* TFvorka1::*from;
        ui::Edit* TFvorka1::*to;
    } cases[] = {
        {ui::VK_RETURN, &TFvorka1::ey1, &TFvorka1::ey2}, {ui::VK_DOWN, &TFvorka1::ey2, &TFvorka1::ey3},
        {ui::VK_TAB, &TFvorka1::ey3, &TFvorka1::ey4},    {ui::VK_UP, &TFvorka1::ey4, &TFvorka1::ey3},
        {ui::VK_SHIFT, &TFvorka1::ey3, &TFvorka1::ey2},  {ui::VK_RETURN, &TFvorka1::ey10, &TFvorka1::ey1},
        {ui::VK_UP, &TFvorka1::ey1, &TFvorka1::ey10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((f->*c.from)->Name() + " " + std::to_string(c.key));
        d.PressKey(*(f->*c.from), c.key);
        if (c.key == ui::VK_SHIFT) d.ReleaseKey(c.key);  // Shift steps back once let go alone
        EXPECT_TRUE((f->*c.to)->Focused());
    }
    d.PressKey(*f->ey5, ui::VK_F9);
    EXPECT_EQ(Texts(), std::vector<std::string>(10, ""));
    EXPECT_TRUE(f->ey1->Focused());
    // Escape leaves only from the code edit.
    d.PressKey(*f->ey2, ui::VK_ESCAPE);
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
}

// Shift held for a capital types it where the salesman is; only Shift let go alone steps back.
TEST_F(NewCustomer, ShiftWithALetterTypesTheCapitalAndShiftAloneStepsBack) {
    d.Type(*f->ey1, "ZZ");
    d.PressKey(ui::VK_RETURN);
    ASSERT_TRUE(f->ey2->Focused());
    d.PressKey(ui::VK_SHIFT, ui::ShiftShift);
    d.Type(*Focused(), "A");
    d.ReleaseKey(ui::VK_SHIFT);
    d.Type(*Focused(), "li");
    EXPECT_EQ(f->ey1->Text(), "ZZ");
    EXPECT_EQ(f->ey2->Text(), "Ali");
    EXPECT_TRUE(f->ey2->Focused());

    d.PressKey(ui::VK_SHIFT, ui::ShiftShift);
    d.ReleaseKey(ui::VK_SHIFT);
    EXPECT_TRUE(f->ey1->Focused());
    EXPECT_EQ(f->ey1->SelLength(), 2) << "the edit stepped back to has its text selected";
}

TEST_F(NewCustomer, LeavingRewritesTheSendFileEvenWithoutASave) {
    AddDocument(kTransaction, 1);
    sys::SipShowIM(true);
    d.PressKey(*f->ey1, ui::VK_ESCAPE);
    EXPECT_FALSE(f->PAN_MUSTERI->IsShowing());
    EXPECT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_FALSE(sys::SipShown());
    ASSERT_TRUE(Exists("Vorka/db7.txt"));
    EXPECT_EQ(Lines("Vorka/db7.txt").front(), "R01:07.03.2026 07;");

    // The edits keep their texts while hidden; opening the panel again empties them.
    std::filesystem::remove(T("Vorka/db7.txt"));
    d.Click(*f->BUT_YENIMUS);
    d.Type(*f->ey1, "Y-01");
    d.Click(*f->BUT_MGERI);
    EXPECT_TRUE(Exists("Vorka/db7.txt"));
    EXPECT_EQ(f->ey1->Text(), "Y-01");
    d.Click(*f->BUT_YENIMUS);
    EXPECT_EQ(f->ey1->Text(), "");
    EXPECT_TRUE(f->ey1->Focused());
}

}  // namespace
}  // namespace shell_test
