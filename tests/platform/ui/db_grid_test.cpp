// A data-aware grid edited through its navigator, as the firm editor does.
#include <gtest/gtest.h>

#include <memory>

#include "platform/memdata/table.h"
#include "platform/ui/testing/driver.h"
#include "platform/ui/ui.h"

namespace {

using ui::testing::Driver;
using Nav = ui::DBNavigator::Button;

struct FirmEditor : ui::Form {
    FirmEditor() : ui::Form("Fvund8") {
        Tfir.AddField("TNO", memdata::FieldType::Integer);
        Tfir.AddField("TAD", memdata::FieldType::String, 40);
        Tfir.AddField("TPASX", memdata::FieldType::String, 20);
        Tfir.Open();
        for (int i = 1; i <= 2; ++i) {
            Tfir.Append();
            Tfir.FieldByName("TNO").SetAsInteger(i);
            Tfir.FieldByName("TAD").SetAsString("Firma -  " + std::to_string(i));
            Tfir.FieldByName("TPASX").SetAsString("gizli");
            Tfir.Post();
        }
        Tfir.First();
        grid = &Add<ui::DBGrid>("DgF");
        grid->SetDataSource(&Tfir);
        grid->AddColumn("TNO", "No");
        grid->AddColumn("TAD", "FIRMA  ADI");
        pass = grid->AddColumn("TPASX", "Password");
        grid->SetColumnMasked(pass, true);
        nav = &Add<ui::DBNavigator>("NAV");
        nav->SetDataSource(&Tfir);
    }
    memdata::Table Tfir{"Tfir"};
    ui::DBGrid* grid;
    ui::DBNavigator* nav;
    int pass;
};

TEST(DBGrid, EditedThroughTheNavigator) {
    Driver d;
    FirmEditor f;
    f.Show();
    EXPECT_EQ(f.grid->CellText(0, f.pass), "*****");
    EXPECT_EQ(f.Tfir.FieldByName("TPASX").AsString(), "gizli");

    // Change the second firm's name and post it.
    d.ClickCell(*f.grid, 1, 1);
    d.EditCell(*f.grid, "YENI FIRMA");
    EXPECT_EQ(f.Tfir.GetState(), memdata::State::Edit);
    d.ClickNavigator(*f.nav, Nav::Post);
    EXPECT_EQ(f.grid->CellText(1, 1), "YENI FIRMA");

    // Insert a row (before the current one), fill it, post.
    EXPECT_THROW(d.ClickNavigator(*f.nav, Nav::Last), ui::testing::Failure);  // greyed on the last row
    d.ClickNavigator(*f.nav, Nav::Insert);
    d.ClickCell(*f.grid, 0, f.Tfir.RecNo() - 1);
    d.EditCell(*f.grid, "3");
    d.ClickNavigator(*f.nav, Nav::Post);
    EXPECT_EQ(f.Tfir.RecordCount(), 3);

    // An edit cancelled goes back.
    d.ClickCell(*f.grid, 1, 0);
    d.EditCell(*f.grid, "BOZUK");
    d.ClickNavigator(*f.nav, Nav::Cancel);
    EXPECT_EQ(f.grid->CellText(0, 1), "Firma -  1");
    EXPECT_THROW(d.ClickNavigator(*f.nav, Nav::Post), ui::testing::Failure);  // greyed in browse state

    // Delete asks first: Cancel keeps the row, OK deletes it.
    d.ExpectMessage(ui::kDeleteConfirmation, ui::Answer::Cancel);
    d.ClickNavigator(*f.nav, Nav::Delete);
    EXPECT_EQ(f.Tfir.RecordCount(), 3);
    d.ExpectMessage(ui::kDeleteConfirmation, ui::Answer::OK);
    d.ClickNavigator(*f.nav, Nav::Delete);
    EXPECT_EQ(f.Tfir.RecordCount(), 2);
    EXPECT_EQ(f.grid->CellText(0, 0), "3");
    EXPECT_EQ(f.grid->CellText(1, 1), "YENI FIRMA");
}

TEST(DBGrid, ReadOnlyRefusesEditsAndABadNumberShowsTheConversionError) {
    Driver d;
    FirmEditor f;
    f.Show();
    d.ClickCell(*f.grid, 0, 0);
    d.ExpectMessage("'abc' is not a valid integer value");
    d.EditCell(*f.grid, "abc");
    EXPECT_EQ(f.Tfir.FieldByName("TNO").AsInteger(), 1);
    f.grid->SetReadOnly(true);
    EXPECT_THROW(d.EditCell(*f.grid, "5"), ui::testing::Failure);
}

TEST(DBGrid, CellColoursAreChosenPerRowAndTheGridOutlivesItsTable) {
    FirmEditor f;
    f.grid->OnCellStyle = [&](ui::DBGrid&, int record, int, ui::DBGrid::CellStyle& s) {
        if (f.Tfir.RowText(record, 0) == "2") s.background = ui::clRed;
    };
    EXPECT_EQ(f.grid->StyleOf(1, 0).background, ui::clRed);
    EXPECT_NE(f.grid->StyleOf(0, 0).background, ui::clRed);

    auto t = std::make_unique<memdata::Table>("T");
    f.grid->SetDataSource(t.get());
    t.reset();
    EXPECT_EQ(f.grid->DataSource(), nullptr);
    EXPECT_EQ(f.grid->CellText(0, 0), "");
}

}  // namespace
