#pragma once
// One desktop of the office posting a salesman's day: its own data module, main window and import window on
// the firm of the server (or cluster node) it is given, the day loaded for review from gelen without copying.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund3.h"
#include "platform/text/text.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/business_db.h"

class PostingDesk {
public:
    PostingDesk(const testsupport::MySqlServer& server, const std::string& database, int salesman)
        : salesman_(salesman) {
        // A fork of the test process holds the test's own windows in these: the desk makes its own.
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
        win_->Show();
        // The posting's line 3 as it changes: a posting again says so there.
        win_->E3->OnChange = [this](ui::Control&) {
            if (win_->E3->Text().find(text::W("YENİDEN")) == std::string::npos) return;
            ++again_;
            lines_.push_back(win_->E3->Text());
        };
        Load();
    }
    // The day loaded for review again (a posting closes the review).
    void Load() {
        d_.Choose(*win_->CPLAS, salesman_ - 1);
        if (win_->RCK1->Checked()) d_.Click(*win_->RCK1);  // no copy, no backup
        d_.Click(*win_->BUT_ISLEM);
        if (!win_->PanKon->Visible())
            throw std::runtime_error("the review of salesman " + std::to_string(salesman_) + " did not open");
    }
    ~PostingDesk() {
        win_.reset();
        main_.reset();
        dm_.reset();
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
    int salesman_;
    std::vector<std::string> lines_;
    ui::testing::Driver d_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TFvund1> main_;
    std::unique_ptr<TFvund3> win_;
    int again_ = 0;
};
