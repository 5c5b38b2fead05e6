// The import window before a run and its review pages of salesman 2's day as the operator sees them,
// photographed on the Qt host and checked.
#include <gtest/gtest.h>

#include "platform/qt/testing/screen_session.h"
#include "tests/desktop/import/import_fixture.h"
#include "tests/support/screenshot.h"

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
    f.BUT_HAZ4Click();
    d.DoubleClickCell(*f.Dgmus, 0, 0);
    testsupport::Photograph(f, "qesp_review_customers.png");
    EXPECT_EQ(Column(*f.DG11, "FINBW1").at(0), "X");
    EXPECT_EQ(Column(*f.DGTAH, "THBW1").at(0), "X");
    EXPECT_EQ(Column(*f.DG11T, "FINBW1").at(0), "X");
    EXPECT_EQ(Column(*f.Dgmus, "MBW1").at(0), "X");
    EXPECT_TRUE(screen.Messages().empty());
}
