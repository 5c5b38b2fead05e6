// What a screen host sees of the model, and the loop's waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/testing/driver.h"
#include "platform/ui/ui.h"
#include "tests/support/instant_clock.h"

namespace {

// Records what a host is told, the way the Qt host follows the model.
class RecordingHost : public ui::Host {
public:
    void Created(ui::Control& c) override { log.push_back("created " + c.Name()); }
    void Destroyed(ui::Control& c) override { log.push_back("destroyed " + c.Name()); }
    void Changed(ui::Control& c, ui::Property p) override {
        if (p == ui::Property::Text) log.push_back("text " + c.Name() + "=" + c.Text());
        if (p == ui::Property::Visible) log.push_back("visible " + c.Name());
    }
    void RunModal(ui::Form&) override {}
    void Run() override {}
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(HostNotifications, CreationChangesAndDestructionReachTheHost) {
    RecordingHost host;
    ui::Application::SetHost(&host);
    {
        ui::Form f("F");
        auto& e = f.Add<ui::Edit>("E");
        f.Show();
        e.SetText("a");
        e.SetText("a");       // unchanged: nothing to draw
        e.PersonType("b");    // a person's edit is told too; the host writes it without echo
    }
    ui::Application::SetHost(nullptr);
    EXPECT_EQ(host.log, (Log{"created F", "created E", "visible F", "text E=a", "text E=ab", "destroyed E",
                             "destroyed F"}));
}

TEST(HostNotifications, ControlsTakeTheParentsFontAndRejectAForeignParent) {
    ui::Form f("F");
    ui::Form other("G");
    auto& pan = f.Add<ui::Panel>("P");
    pan.SetFontBold(true);
    auto& l = f.Add<ui::Label>(pan, "L");
    EXPECT_TRUE(l.Font().bold);
    EXPECT_EQ(l.Parent(), &pan);
    EXPECT_THROW(f.Add<ui::Label>(other, "X"), std::logic_error);
    EXPECT_EQ(&f.Find<ui::Label>("L"), &l);
    EXPECT_THROW(f.Find<ui::Edit>("L"), std::logic_error);
    EXPECT_THROW(f.Find<ui::Edit>("NONE"), std::logic_error);
}

TEST(Wait, SleepsOnTheSystemClockAndKeepsTheLoopRunning) {
    ui::testing::Driver d;
    testsupport::ScopedInstantClock clock;
    int posted = 0;
    ui::Application::Post([&] { ++posted; });
    ui::Application::Wait(4000);
    EXPECT_EQ(clock->TotalSlept(), 4000u);
    EXPECT_EQ(posted, 1);
    ui::Application::Wait(0);
    EXPECT_EQ(clock->TotalSlept(), 4000u);
}

}  // namespace
