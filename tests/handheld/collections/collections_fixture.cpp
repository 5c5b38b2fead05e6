#include "tests/handheld/collections/collections_fixture.h"

#include "common/sqlite/sqlite_database.h"
#include "platform/ui/list_view.h"

namespace collections_test {

void Exec(const std::string& path, const std::string& sql) {
    TSqliteDatabase db(path);
    db.Execute(sql);
}

void ExecBoth(const std::string& sql) {
    Exec(kMaster, sql);
    Exec(kTrans, sql);
}

void CollectionsTest::SetUp() {
    shell_test::MakeMasterDb("\\Vorka\\dbvorka");
    Start();
    d.Click(*f->BUT_OK);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());
    ExecBoth("delete from HPLAN");
    const char* const customers[] = {
        ("(10, '120.01', 'KEMAL OZ BAKKAL', 1, 0, 100, 0, 'CAD. 5', '', 'MERKEZ', 'SIVAS', '555 11', 'SIVAS VD', '', "
         "'12345678901', 'T-77')"),
        "(11, '120.02', 'YILDIZ MARKET', 1, 0, 0, 80, '', '', '', '', '', '', '', '', '')",
        "(12, '120.03', 'DAG''IN YERI', 1, 1, 0, 0, '', '', '', '', '', '', '', '', '')",
        "(13, '120.50', 'UZAK BAYI', 501, 0, 0, 0, '', '', '', '', '', '', '', '', '')",
    };
    for (const char* c : customers)
        ExecBoth(std::string("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MYENES, MBORC, MALCK, MADR1, MADR2, "
                             "MILCE, MIL, MTEL1, MVDA, MVNO, MTCKM, MTEKEL) values ") +
                 c);
}

void CollectionsTest::InForm(const std::function<void(ui::Form&)>& work) {
    d.OnModal([&](ui::Form& fm) {
        form = &fm;
        work(fm);
        if (fm.IsShowing()) {
            // Back to the customer panel and out, as the salesman leaves.
            if (C<ui::Panel>("PAN_TAH").IsShowing()) {
                d.Click(C<ui::Button>("TBUT_GERI"));
                if (C<ui::Panel>("PAN_ONAY").IsShowing()) d.Click(C<ui::Button>("TBUT_EVET"));
            }
            if (C<ui::Panel>("PAN_TAHLISTE").IsShowing()) d.Click(C<ui::Button>("BUT_LGERI"));
            if (fm.IsShowing()) d.Click(C<ui::Button>("BUT_MGERI"));
        }
        form = nullptr;
    });
    d.Click(*f->BUT_TAHSILAT);
    ASSERT_EQ(d.PendingModals(), 0);
}

void CollectionsTest::ChooseCustomer(const std::string& code) {
    auto& lv = C<ui::ListView>("LV_MUSTERI");
    for (int r = 0; r < lv.ItemCount(); ++r)
        if (lv.Cell(r, 0) == code) return d.ClickRow(lv, r);
    FAIL() << "no customer " << code;
}

void CollectionsTest::ChooseCollection(const std::string& thinc) {
    auto& lv = C<ui::ListView>("LV_TAHLISTE");
    for (int r = 0; r < lv.ItemCount(); ++r)
        if (lv.Cell(r, 5) == thinc) return d.ClickRow(lv, r);
    FAIL() << "no collection " << thinc;
}

void CollectionsTest::Save() {
    d.Click(C<ui::Button>("TBUT_KAYDET"));
    d.Click(C<ui::Button>("TBUT_EVET"));
}

std::string CollectionsTest::Col(const std::string& path, int thinc, const std::string& column) {
    TSqliteDatabase db(path);
    TSqliteQueryResults q(db, "select " + column + " from FDEKONT where THINC=" + std::to_string(thinc));
    return q.Eof() ? "<none>" : q.FieldAsText(0);
}

long long CollectionsTest::Rows(const std::string& path) { return shell_test::Count(path, "FDEKONT"); }

}  // namespace collections_test
