// The import window before a run and its review pages of salesman 2's day as the operator sees them,
// photographed on the Qt host and checked.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/testing/screen_session.h"
#include "platform/ui/controls.h"
#include "tests/desktop/import/import_fixture.h"
#include "tests/support/screenshot.h"

namespace {

// The caption of the label right above or right below a box, over its columns; "" when none.
std::string LabelOf(const ui::Form& f, const ui::Control& box) {
    for (ui::Control* c : f.Controls()) {
        auto* l = dynamic_cast<ui::Label*>(c);
        if (!l || l->Parent() != box.Parent() || l->Left() + l->Width() <= box.Left() || l->Left() >= box.Left() + box.Width())
            continue;
        const bool above = l->Top() + l->Height() <= box.Top() && l->Top() + l->Height() >= box.Top() - 4;
        const bool below = l->Top() >= box.Top() + box.Height() && l->Top() <= box.Top() + box.Height() + 4;
        if (above || below) return l->Caption();
    }
    return "";
}

}  // namespace

TEST_F(ImportTest, WindowAndReviewPagesReadWhole) {
    MakeTerminalFile(Gelen("dbvorka2"), Day());
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);  // off: no copy, no backup
    {
        qt::ScreenSession screen;
        testsupport::Photograph(*win, "qesp_import_window.png");
    }
    Run();
    TFvund3& f = *win;
    qt::ScreenSession screen;  // the pages are changed in code now that the Qt host draws them
    // A row marked on every page: the mark columns show their "X" whole.
    d.DoubleClickCell(*f.DG11, 0, 0);
    testsupport::Photograph(f, "qesp_review_sales.png");
    f.BUT_HAZ2Click();
    d.DoubleClickCell(*f.DGTAH, 0, 0);
    testsupport::Photograph(f, "qesp_review_collections.png");
    f.BUT_HAZ3Click();
    d.DoubleClickCell(*f.DG11T, 0, 0);
    testsupport::Photograph(f, "qesp_review_requests.png");
    // Each sum box of the page is named by a label of its own.
    EXPECT_EQ(LabelOf(f, *f.EMIK1), "MiKTAR");
    EXPECT_EQ(LabelOf(f, *f.EMIK2), "MEVCUT");
    EXPECT_EQ(LabelOf(f, *f.EMIK3), "TOPLAM");
    f.BUT_HAZ4Click();
    d.DoubleClickCell(*f.Dgmus, 0, 0);
    testsupport::Photograph(f, "qesp_review_customers.png");
    EXPECT_EQ(Column(*f.DG11, "FINBW1").at(0), "X");
    EXPECT_EQ(Column(*f.DGTAH, "THBW1").at(0), "X");
    EXPECT_EQ(Column(*f.DG11T, "FINBW1").at(0), "X");
    EXPECT_EQ(Column(*f.Dgmus, "MBW1").at(0), "X");
    EXPECT_TRUE(screen.Messages().empty());
}
