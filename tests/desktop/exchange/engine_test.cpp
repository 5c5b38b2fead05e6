// The export, the review load and the posting as engines: plain choices in, a view that records what it
// was asked to show, the results back; no window, no ui library.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/sqlite/sqlite_database.h"
#include "desktop/exchange/connection.h"
#include "desktop/exchange/export_run.h"
#include "desktop/exchange/import_review.h"
#include "desktop/exchange/import_run.h"
#include "desktop/exchange/posting.h"
#include "tests/desktop/import/terminal_day.h"
#include "tests/support/business_db.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace {

// The view's calls as "level ...", "tell ...", "copy <source>", "lines shown", "lines hidden", "line3 ...",
// "backup ..."; the lines 1 and 2 of every record are left out.
template <class View>
class Recording : public View {
public:
    void Line(int line, const std::string& text) override {
        if (line == 3) events.push_back("line3 " + text);
    }
    void ShowLines(bool shown) override { events.push_back(shown ? "lines shown" : "lines hidden"); }
    void Tell(const std::string& message) override {
        events.push_back("tell " + message);
        if (onTell) onTell(message);
    }
    void CopyStarts(const std::vector<std::string>& args) override { events.push_back("copy " + args.at(0)); }
    void CopyEnds() override {}
    void Wait(unsigned ms) override { events.push_back("wait " + std::to_string(ms)); }
    void Paint() override {}

    // The events that begin with `prefix`, as they came.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    std::vector<std::string> events;
    std::function<void(const std::string&)> onTell;
};

struct ExportRecorder : Recording<desktop::ExportView> {
    void Level(const std::string& text) override { events.push_back("level " + text); }
    void Routes(const std::string&) override {}
};

struct ImportRecorder : Recording<desktop::ImportView> {
    void BackupNamed(const std::string& name) override { events.push_back("backup " + name); }
};

class Engines : public ::testing::Test {
protected:
    Engines() {
        clock->now = {2025, 2, 10, 9, 0, 0, 0};
        const testsupport::MySqlServer s = testsupport::ServerFromEnv();
        ana.AKTIF_DB = db.Name();
        ana.AKTIF_SERVER = s.Server();
        ana.AKTIF_USER = s.user;
        ana.AKTIF_PASSWORD = s.password;
        ana.CIHAZ_OS = 1;
    }

    // Salesman 2's day loaded from the local copy in gelen, as a run without copying does it.
    desktop::ImportChoices Salesman2() {
        desktop::ImportChoices c;
        c.ANA = ana;
        c.places.SURUCU = "C:";
        c.PLASIYER_SIRASI = 2;
        c.PLASIYER_NO = "2";
        c.KOPYA = false;
        c.ISLEM_TARIHI = c.TALEP_TARIHI = "10.02.2025";
        c.LOT = "2";
        return c;
    }
    void Load(const desktop::ImportChoices& c) {
        MakeHandheldFile(sides.Desktop() / "Vorka" / "gelen" / "dbvorka2", SalesmanTwosDay());
        desktop::ConnectActiveFirm(ana, cn);
        firm = desktop::ReadImportFirm(cn, 0);
        ASSERT_TRUE(desktop::ImportRun(cn, c, firm, batch, backups, loadView).ISLEM());
    }

    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;
    testsupport::BusinessDb db;
    desktop::MainWindowState ana;
    mysql::Connection cn;
    desktop::ImportFirm firm;
    desktop::ReviewBatch batch;
    desktop::BackupFolder backups;
    ImportRecorder loadView, postView;
};

// The levels are announced, the control message of the counts comes between the last level and the
// copies, and the run's end says what it wrote and copied; the copies go through the runner it is given.
TEST_F(Engines, ExportTellsInTheRunsOrderAndCopiesThroughItsRunner) {
    desktop::ExportChoices c;
    c.ANA = ana;
    c.places.SURUCU = "C:";
    c.PLAS_NO = 1;
    c.PLAS_KODU = 1;
    c.MUSTERI_TIPI = 2;
    c.TARIH = "04.05.2016";
    c.KONTROL = 1;
    std::vector<std::vector<std::string>> started;
    c.copyTool.run = [&](const std::string&, const std::vector<std::string>& args) {
        started.push_back(args);
        return desktop::CopyResult{true, true, 0, {}};
    };
    std::filesystem::create_directories(sides.Desktop() / "Vorka" / "giden");
    ExportRecorder view;
    desktop::ExportRun run(cn, c, view);
    EXPECT_EQ(run.ISLEM(), "");

    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"C:\\Vorka\\giden\\dbvorka1", "dev:\\Vorka\\dbvorka"}}));
    std::vector<std::string> order;
    for (const std::string& e : view.events)
        if (e.rfind("level", 0) == 0 || e.rfind("tell  MUS ADT", 0) == 0 || e.rfind("copy", 0) == 0) order.push_back(e.substr(0, 13));
    EXPECT_EQ(order, (std::vector<std::string>{"level Level >", "level Level >", "tell  MUS ADT", "copy C:\\Vorka"}));
    EXPECT_EQ(view.Starting("lines").size(), 4u);  // shown and hidden around each level
    EXPECT_EQ(view.events.back(), "copy C:\\Vorka\\giden\\dbvorka1");
    EXPECT_EQ(run.ResultText().rfind("\xDD\xDELEM  TAMAMLANDI", 0), 0u) << run.ResultText();
    TSqliteDatabase file((sides.Desktop() / "Vorka" / "giden" / "dbvorka1").string());
    std::unique_ptr<TSqliteQueryResults> q(file.Query("select count(*) from HPLAN"));
    EXPECT_EQ(q->FieldAsInteger(0), run.MUS_ADT);
    EXPECT_GT(run.MUS_ADT, 0);
}

// The load's control messages come in the documents' order while it reads; the posting returns the
// reports of the records it left out and its closing message instead of showing them, and tells only its
// deletions while it runs.
TEST_F(Engines, LoadAndPostingTellInTheMiddleAndReturnTheirReports) {
    desktop::ImportChoices c = Salesman2();
    c.KONTROL_SW = 1;
    Load(c);
    std::vector<std::string> documents;
    for (const std::string& e : loadView.Starting("tell ON HAZIRLIK")) documents.push_back(e.substr(e.find(" IRS : "), 9));
    EXPECT_EQ(documents, (std::vector<std::string>{" IRS : 5 ", " IRS : 7 ", " IRS : 8 ", " IRS : 9 ", " IRS : 3 "}));
    EXPECT_EQ(loadView.events.back(), "lines hidden");
    EXPECT_TRUE(batch.Listed());

    const desktop::PostingSelection all = desktop::MarkedRecords(batch, {true, true, true, true});
    const desktop::PostingResult r = desktop::Posting(cn, c, firm, batch, all, postView).NORMAL_AKTAR();
    ASSERT_FALSE(r.failed) << r.failure;
    ASSERT_EQ(r.BILDIRIMLER.size(), 2u);
    EXPECT_EQ(r.BILDIRIMLER[0].rfind("KANUM >> FATURA UST", 0), 0u);
    EXPECT_EQ(r.BILDIRIMLER[1].rfind("KANUM >> FATURA DETAY", 0), 0u);
    EXPECT_EQ(r.closing.rfind("VERiLER  AKTARILDI", 0), 0u);
    EXPECT_EQ(r.FATURA_SAYISI, db.Count("FHARIN where FIN3=30302 and FINFTIP in (120, 21)"));
    EXPECT_FALSE(postView.Starting("tell Delete from").empty());
    EXPECT_TRUE(postView.Starting("tell KANUM").empty());
    EXPECT_FALSE(postView.Starting("line3   Fatura Ust  YAZ").empty());
}

// What the window throws while it answers the posting is its own: it comes back as it was, never as a
// failed posting, and the server is left as it was.
TEST_F(Engines, WhatTheWindowThrowsWhileThePostingTellsTravelsOnAndNothingStays) {
    desktop::ImportChoices c = Salesman2();
    Load(c);
    c.KONTROL_SW = 1;
    // As a test's failure is: a runtime error the posting must not take for its own.
    struct Closed : std::runtime_error {
        Closed() : std::runtime_error("the window closed") {}
    };
    postView.onTell = [](const std::string&) { throw Closed{}; };
    const std::int64_t before = db.Count("FHARIN");
    const desktop::PostingSelection all = desktop::MarkedRecords(batch, {true, true, true, true});
    desktop::Posting posting(cn, c, firm, batch, all, postView);
    EXPECT_THROW(posting.NORMAL_AKTAR(), Closed);
    EXPECT_FALSE(cn.InTransaction());  // undone, not left open for the next statement to commit
    EXPECT_EQ(db.Count("FHARIN"), before);
}

}  // namespace

// A cluster's node that cannot serve, as it says of itself: cut off from the others (outside the primary
// component) or still joining and taking the cluster's state; the message names the node and its state and
// says that the others serve. A node that serves, and a server that is no node, get none.
TEST(NodeCannotServe, SaysWhetherTheNodeIsCutOffOrJoiningAndThatTheOthersServe) {
    mysql::Connection c;
    c.SetServer("127.0.0.1:3311");
    c.SetDatabase("QAL001");
    const struct Case {
        mysql::Connection::NodeState node;
        std::string says;  // "" for no message
    } cases[] = {
        {{true, false, "non-Primary", "Initialized"}, text::W("kopmuş, çoğunluğun dışında kalmış (wsrep_cluster_status : non-Primary)")},
        {{true, false, "Primary", "Joining"}, text::W("kümeye katılıyor, kümenin kayıtlarını henüz almadı (wsrep_local_state_comment : Joining)")},
        {{true, true, "Primary", "Synced"}, ""},
        {{true, true, "Primary", "Donor/Desynced"}, ""},
        {{false, true, "", ""}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.node.status + " " + k.node.state);
        const std::string m = desktop::NodeCannotServe(c, k.node);
        if (k.says.empty()) {
            EXPECT_EQ(m, "");
            continue;
        }
        EXPECT_EQ(m.rfind(text::W("KÜME DÜĞÜMÜ HİZMET VERMİYOR  >>  127.0.0.1:3311 / QAL001\r\n"), 0), 0u) << m;
        EXPECT_NE(m.find(k.says), std::string::npos) << m;
        EXPECT_NE(m.find(text::W("Kümenin öteki düğümleri hizmet verir")), std::string::npos) << m;
    }
}
