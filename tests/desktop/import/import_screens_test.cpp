// The import window before a run and its review pages of salesman 2's day as the operator sees them,
// photographed on the Qt host and checked.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/mysql/mysql.h"
#include "platform/qt/host.h"
#include "platform/qt/testing/person.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/text/encoding.h"
#include "platform/ui/controls.h"
#include "tests/desktop/import/import_fixture.h"
#include "tests/support/own_server.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"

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

// The statement observer of the program for one test, never left behind.
struct Observer {
    explicit Observer(std::function<void(const std::string&)> f) { mysql::SetStatementObserver(std::move(f)); }
    ~Observer() { mysql::SetStatementObserver(nullptr); }
};

// The posting's question on the screen as the Qt host shows it; every other message recorded.
struct QuestionOnScreen : ui::MessageHost {
    QuestionOnScreen() : before(&ui::Application::GetMessageHost()) { ui::Application::SetMessageHost(this); }
    ~QuestionOnScreen() override { ui::Application::SetMessageHost(before); }
    ui::Answer Show(const ui::Message& m) override {
        if (m.buttons == ui::Buttons::YesNo) return qt::QtHost::Current()->Show(m);
        texts.push_back(m.text);
        return ui::Answer::OK;
    }
    ui::MessageHost* before;
    std::vector<std::string> texts;
};

class PostingScreenTest : public testsupport::OwnServer, public ImportTest {};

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

// The posting as the operator watches it while the server does not answer: the question answered with
// "Evet" is gone from the screen, and the waiting line shows whole, nothing of the review drawn over it.
TEST_F(PostingScreenTest, WhileTheServerDoesNotAnswerTheQuestionIsGoneAndTheWaitingLineShowsWhole) {
    testsupport::WriteBytes(Desk("Rbekleme.txt"), "3\r\n");
    std::string pauseAt;
    Observer observer([&](const std::string& sql) {
        if (pauseAt.empty() || sql.rfind(pauseAt, 0) != 0) return;
        pauseAt.clear();
        Pause(std::chrono::seconds(20));
    });
    LoadDay();
    TFvund3& f = *win;
    qt::ScreenSession screen;
    testsupport::Photograph(f, "qesp_review_before_posting.png");
    QuestionOnScreen messages;

    const std::string line = text::W("  SUNUCUNUN CEVABI BEKLENİYOR ...   ");
    int unlike = -1;
    std::vector<std::string> over;
    f.E3->OnChange = [&](ui::Control&) {
        // The first second's line is given, not drawn yet: the rest of the screen is what was drawn as
        // the question closed and the posting began.
        if (f.E3->Text() != line + "1 sn") return;
        unlike = qt::testing::PixelsUnlikeTheWindow(f, f.E3);
        over = qt::testing::DrawnOver(*f.E3);
        testsupport::Photograph(f, "qesp_posting_waits.png");
    };
    pauseAt = "Insert Into HAR";
    qt::testing::AnswerNextMessage("Evet");
    qt::testing::Click(*f.KONAKTAR);
    Resume();
    f.E3->OnChange = nullptr;

    ASSERT_GE(unlike, 0) << "the posting did not wait";
    EXPECT_LT(unlike, 20) << "pixels of the window the screen shows otherwise (the question still painted, or the posting not drawn)";
    EXPECT_TRUE(over.empty()) << "drawn over the waiting line: " << over.front();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find(text::W("SUNUCU CEVAP VERMEDİ")), std::string::npos)
        << ui::testing::Readable(messages.texts[0]);
}
