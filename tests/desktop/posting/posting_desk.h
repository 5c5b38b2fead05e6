#pragma once
// One desktop of the office posting a salesman's day: its own data module, main window and import window on
// the firm of the server (or cluster node) it is given, the day loaded for review from gelen without copying.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund2.h"
#include "desktop/forms/fvund3.h"
#include "platform/text/text.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/business_db.h"

class PostingDesk {
public:
    // The day loaded for review at once, unless `load` is false (a load that is to fail: LoadRefused).
    PostingDesk(const testsupport::MySqlServer& server, const std::string& database, int salesman, bool load = true)
        : salesman_(salesman) {
        // A fork of the test process holds the test's own windows in these, and a test may hold another
        // desk: the desk makes its own, and puts the others back when it goes.
        prevDm_ = DM;
        prevMain_ = Fvund1;
        DM = nullptr;
        Fvund1 = nullptr;
        dm_ = std::make_unique<TDM>();
        main_ = std::make_unique<TFvund1>();
        main_->AKTIF_DB = database;
        main_->AKTIF_SERVER = server.Server();
        main_->AKTIF_USER = server.user;
        main_->AKTIF_PASSWORD = server.password;
        main_->CIHAZ_OS = 1;
        main_->LFIR->SetCaption("001 Firma -  1");
        win_ = std::make_unique<TFvund3>(main_.get());
        win_->StartTool = [](const std::string&, const std::vector<std::string>&) {
            return desktop::CopyResult{true, true, 0, {}};
        };
        // The posting's line 3 as it changes: a posting again says so there.
        win_->E3->OnChange = [this](ui::Control&) {
            if (win_->E3->Text().find(text::W("YENİDEN")) == std::string::npos) return;
            ++again_;
            lines_.push_back(win_->E3->Text());
        };
        if (load) Load();
    }
    // The day loaded for review again (a posting closes the review); the window opened first.
    void Load() {
        if (!win_->Visible()) win_->Show();
        StartLoad();
        if (!win_->PanKon->Visible())
            throw std::runtime_error("the review of salesman " + std::to_string(salesman_) + " did not open");
    }
    // The window opened and the day loaded, the `messages` it is to show on the way answered: their texts.
    std::vector<std::string> LoadSaying(int messages) {
        d_.ClearMessages();
        for (int m = 0; m < messages; ++m) d_.ExpectMessageContaining("");
        if (!win_->Visible()) win_->Show();
        // A window that said all it was to say as it opened has closed.
        if (messages == 0 || d_.PendingMessages() > 0) StartLoad();
        return d_.MessageTexts();
    }
    // The same where the load is to fail: the message shown instead of the review, as the window opens
    // (it closes then) or at the load.
    std::string LoadRefused() {
        const std::vector<std::string> shown = LoadSaying(1);
        if (shown.empty() || win_->PanKon->Visible()) throw std::runtime_error("the review opened");
        return shown.back();
    }
    // The export window's run for the desk's salesman on the same firm (the copy to the terminal taken as
    // done), the `messages` it is to show answered: their texts. A window that refuses as it opens runs
    // nothing.
    std::vector<std::string> Export(int messages = 0) {
        TFvund2 exp(main_.get());
        exp.StartTool = [](const std::string&, const std::vector<std::string>&) {
            return desktop::CopyResult{true, true, 0, {}};
        };
        d_.ClearMessages();
        for (int m = 0; m < messages; ++m) d_.ExpectMessageContaining("");
        exp.Show();
        if (d_.PendingMessages() == messages) {
            d_.Choose(*exp.CPLAS, salesman_ - 1);
            d_.Click(*exp.BUT_ISLEM);
        }
        exp.Close();
        return d_.MessageTexts();
    }
    ~PostingDesk() {
        win_.reset();
        main_.reset();
        dm_.reset();
        DM = prevDm_;
        Fvund1 = prevMain_;
    }
    // AKTAR on page SATIŞ, confirmed: the reports of the day's unknown customer, then the closing message,
    // which is returned. A failure shown instead is thrown, with its text.
    std::string Post() {
        d_.ClearMessages();
        d_.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
        for (const char* m : {"KANUM >> FATURA UST", "KANUM >> FATURA DETAY", "VERiLER  AKTARILDI"}) d_.ExpectMessageContaining(m);
        d_.Click(*win_->KONAKTAR);
        return d_.Messages().back().text;
    }
    // AKTAR confirmed where the posting is to fail: the message it shows instead (a closing message, or a
    // report before it, is thrown as an unexpected one).
    std::string Refused() {
        d_.ClearMessages();
        d_.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
        d_.ExpectMessageContaining("");
        d_.Click(*win_->KONAKTAR);
        return d_.Messages().back().text;
    }
    // How many times the postings so far were posted again (a cluster's refusal), and what line 3 said
    // each time.
    int Again() const { return again_; }
    const std::vector<std::string>& AgainLines() const { return lines_; }
    TFvund3& Window() { return *win_; }

private:
    void StartLoad() {
        d_.Choose(*win_->CPLAS, salesman_ - 1);
        if (win_->RCK1->Checked()) d_.Click(*win_->RCK1);  // no copy, no backup
        d_.Click(*win_->BUT_ISLEM);
    }

    int salesman_;
    TDM* prevDm_ = nullptr;
    TFvund1* prevMain_ = nullptr;
    std::vector<std::string> lines_;
    ui::testing::Driver d_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TFvund1> main_;
    std::unique_ptr<TFvund3> win_;
    int again_ = 0;
};
