// List views and string grids as the screens use them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/testing/driver.h"
#include "platform/ui/ui.h"

namespace {

using ui::testing::Driver;

struct ListForm : ui::Form {
    ListForm() : ui::Form("F") {
        lv = &Add<ui::ListView>("LV_STOK");
        lv->AddColumn("KOD", 40);
        lv->AddColumn("mref", -1);
        for (const char* k : {"A", "B", "C"}) lv->AddRow({k, std::string("ref") + k});
    }
    ui::ListView* lv;
};

TEST(ListView, ArrowKeysMoveTheSelectionBeforeKeyDownRuns) {
    Driver d;
    ListForm f;
    std::vector<std::string> seen;
    f.lv->OnKeyDown = [&](ui::Control&, int& key, ui::ShiftState) {
        int row = f.lv->ItemIndex();
        seen.push_back(row < 0 ? "-" : f.lv->Cell(row, 1));
    };
    f.Show();
    d.Focus(*f.lv);
    d.PressKey(ui::VK_DOWN);  // nothing selected: the first row
    d.PressKey(ui::VK_DOWN);
    d.PressKey(ui::VK_DOWN);
    d.PressKey(ui::VK_DOWN);  // stays on the last
    d.PressKey(ui::VK_UP);
    d.PressKey(ui::VK_RETURN);
    EXPECT_EQ(seen, (std::vector<std::string>{"refA", "refB", "refC", "refC", "refB", "refB"}));
    EXPECT_EQ(f.lv->ItemFocused(), 1);
    EXPECT_EQ(f.lv->ScrollTarget(), 1);
}

TEST(ListView, ClicksSelectAndDoubleClickFollowsTheClick) {
    Driver d;
    ListForm f;
    std::vector<std::string> log;
    f.lv->OnClick = [&](ui::Control&) { log.push_back("click " + std::to_string(f.lv->ItemIndex())); };
    f.lv->OnDblClick = [&](ui::Control&) { log.push_back("dbl " + std::to_string(f.lv->ItemIndex())); };
    f.Show();
    d.DoubleClickRow(*f.lv, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"click 2", "dbl 2"}));
    f.lv->Clear();
    EXPECT_EQ(f.lv->ItemIndex(), -1);
    EXPECT_THROW(f.lv->Cell(0, 0), std::out_of_range);
}

TEST(ListView, NegativeWidthsAreRightAlignedPixelWidths) {
    struct Case {
        int width;
        int pixels;
        ui::Alignment align;
    };
    ui::ListView lv;
    for (Case c : {Case{45, 45, ui::Alignment::Left}, Case{-1, 1, ui::Alignment::Right},
                   Case{-50, 50, ui::Alignment::Right}, Case{-37, 37, ui::Alignment::Right}}) {
        int i = lv.AddColumn("x", c.width);
        EXPECT_EQ(lv.Columns()[i].PixelWidth(), c.pixels) << c.width;
        EXPECT_EQ(lv.Columns()[i].EffectiveAlignment(), c.align) << c.width;
    }
}

TEST(StringGrid, WholeRowSelectionKeepsOffTheFixedRow) {
    Driver d;
    ui::Form f("F");
    auto& g = f.Add<ui::StringGrid>("SG");
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetRowSelect(true);
    g.SetCell(0, 0, "No");
    g.SetCell(1, 2, "X");
    int dbl = 0;
    g.OnDblClick = [&](ui::Control&) { ++dbl; };
    f.Show();
    d.ClickCell(g, 1, 0);  // the header row is not selectable
    EXPECT_EQ(g.Row(), 1);
    d.DoubleClickCell(g, 2, 2);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Cell(1, g.Row()), "X");
    EXPECT_EQ(dbl, 1);
    d.PressKey(ui::VK_UP);
    d.PressKey(ui::VK_UP);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_THROW(g.SetCell(5, 0, "?"), std::out_of_range);
}

}  // namespace
