#include "platform/memdata/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using memdata::FieldType;
using memdata::State;
using memdata::Table;

struct Fixture : ::testing::Test {
    Fixture() {
        t.AddField("FNO", FieldType::Integer);
        t.AddField("FAD", FieldType::String, 5);
        t.AddField("FTUT", FieldType::Float);
        t.AddField("FTAR", FieldType::Date);
        t.Open();
    }
    void Add(int no, const std::string& ad) {
        t.Append();
        t.FieldByName("FNO").SetAsInteger(no);
        t.FieldByName("FAD").SetAsString(ad);
        t.Post();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> v;
        for (t.First(); !t.Eof(); t.Next()) v.push_back(t.FieldByName("fad").AsString());
        return v;
    }
    Table t{"T"};
};

TEST_F(Fixture, AppendInsertDeleteAndTheEofLoop) {
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    Add(1, "A");
    Add(3, "C");
    t.First();
    t.Next();
    t.Insert();  // before the current record
    t.FieldByName("FNO").SetAsInteger(2);
    t.FieldByName("FAD").SetAsString("B");
    t.Post();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(t.RecordCount(), 3);
    t.First();
    t.Delete();
    EXPECT_EQ(t.FieldByName("FAD").AsString(), "B");
    EXPECT_EQ(t.RecNo(), 1);
    t.Last();
    t.Delete();
    EXPECT_EQ(t.RecNo(), 1);
    t.Close();
    t.Open();
    EXPECT_EQ(t.RecordCount(), 0);  // closing empties
    EXPECT_THROW(t.Delete(), memdata::Error);
}

TEST_F(Fixture, EditPostCancelAndTheStatesThatAllowWriting) {
    Add(1, "A");
    EXPECT_THROW(t.FieldByName("FAD").SetAsString("X"), memdata::Error);  // browse state
    t.Edit();
    t.FieldByName("FAD").SetAsString("X");
    t.Cancel();
    EXPECT_EQ(t.FieldByName("FAD").AsString(), "A");
    t.Edit();
    t.FieldByName("FAD").SetAsString("ABCDEFG");  // cut to the size
    t.Next();                                     // moving posts
    EXPECT_EQ(t.GetState(), State::Browse);
    EXPECT_EQ(t.FieldByName("FAD").AsString(), "ABCDE");
    t.Append();
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_THROW(t.Post(), memdata::Error);
    EXPECT_THROW(t.FieldByName("NONE"), memdata::Error);
    t.Close();
    EXPECT_THROW(t.First(), memdata::Error);
}

TEST_F(Fixture, FieldsConvertWithTheRegionalSettings) {
    text::Settings() = text::DesktopSettings();
    t.Append();
    auto& tut = t.FieldByName("FTUT");
    auto& tar = t.FieldByName("FTAR");
    auto& no = t.FieldByName("FNO");
    EXPECT_TRUE(tut.IsNull());
    EXPECT_EQ(tut.AsFloat(), 0.0);
    tut.SetAsString("12,5");
    EXPECT_EQ(tut.AsFloat(), 12.5);
    EXPECT_EQ(tut.AsString(), "12,5");
    EXPECT_EQ(tut.AsInteger(), 13);
    EXPECT_THROW(no.SetAsString("12a"), text::EConvertError);
    no.SetAsFloat(2.4);
    EXPECT_EQ(no.AsString(), "2");
    tar.SetAsString("04.05.2016");
    EXPECT_EQ(tar.AsDateTime(), (text::DateTime{2016, 5, 4}));
    t.Post();
    text::Settings() = text::TerminalSettings();
}

TEST_F(Fixture, AfterScrollAndLocate) {
    Add(1, "ALI");
    Add(2, "VELI");
    int scrolls = 0;
    std::string at;
    t.AfterScroll = [&](Table& tb) {
        ++scrolls;
        at = tb.FieldByName("FAD").AsString();
    };
    t.First();
    EXPECT_EQ(at, "ALI");
    EXPECT_TRUE(t.Locate("FAD", "veli", true));
    EXPECT_EQ(at, "VELI");
    EXPECT_FALSE(t.Locate("FAD", "veli"));
    EXPECT_EQ(t.RecNo(), 2);
    t.Next();  // already on the last: no scroll, Eof
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(scrolls, 2);
}

}  // namespace
