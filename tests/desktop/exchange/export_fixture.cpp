#include "tests/desktop/exchange/export_fixture.h"

#include <filesystem>
#include <ostream>

#include "common/sqlite/sqlite_database.h"
#include "platform/text/encoding.h"
#include "tests/support/temp_dir.h"

std::ostream& operator<<(std::ostream& os, const StartedTool& t) {
    os << t.program;
    for (const auto& a : t.args) os << " [" << ui::testing::Readable(a) << "]";
    return os;
}

namespace {

// The stand-ins of tools/, where the build puts them.
std::filesystem::path ToolDir() { return VORKA_COPY_TOOL_DIR; }

}  // namespace

ExportTest::ExportTest() {
    std::filesystem::create_directories(sides.Terminal() / "Vorka");
    dm = std::make_unique<TDM>();
    main = std::make_unique<TFvund1>();
    ActivateSampleFirm();
}

void ExportTest::ActivateSampleFirm() {
    const testsupport::MySqlServer s = testsupport::ServerFromEnv();
    main->AKTIF_DB = db.Name();
    main->AKTIF_SERVER = s.Server();
    main->AKTIF_USER = s.user;
    main->AKTIF_PASSWORD = s.password;
    main->CIHAZ_OS = 1;
    main->LFIR->SetCaption("001 Firma -  1");
}

void ExportTest::ShowMain() {
    main->Show();
    ActivateSampleFirm();
}

ExportTest::~ExportTest() {
    win.reset();
    main.reset();
    dm.reset();
}

TFvund2& ExportTest::Open() {
    win = std::make_unique<TFvund2>(main.get());
    win->COPY_TOOL_DIR = ToolDir().string();
    win->StartTool = [this, run = win->StartTool](const std::string& program, const std::vector<std::string>& args) {
        started.push_back({std::filesystem::path(program).filename().string(), args});
        return run(program, args);
    };
    win->Show();
    return *win;
}

void ExportTest::CloseWindow() {
    if (win) win->Close();
    win.reset();
}

std::vector<std::vector<std::string>> ExportTest::Rows(const std::filesystem::path& file, const std::string& sql,
                                                       int columns) {
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    std::vector<std::vector<std::string>> rows;
    TSqliteDatabase base(file.string());
    std::unique_ptr<TSqliteQueryResults> q(base.Query(sql));
    for (; !q->Eof(); q->Next()) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) row.push_back(q->FieldAsText(c));
        rows.push_back(row);
    }
    return rows;
}

std::string ExportTest::One(const std::filesystem::path& file, const std::string& sql) {
    const auto rows = Rows(file, sql, 1);
    return rows.empty() ? std::string() : rows[0][0];
}

std::string ExportTest::Golden(const std::string& name) {
    return testsupport::ReadBytes(testsupport::SourceDir() / "tests" / "fixtures" / "desktop" / "export" / name);
}

void ExportTest::TickDays(std::initializer_list<int> days) {
    ui::CheckBox* boxes[] = {nullptr, win->BX1, win->BX2, win->BX3, win->BX4, win->BX5, win->BX6, win->BX7};
    d.Focus(*win->EUGUN);
    d.Click(*win->BX9);  // off: the days themselves count
    for (int day : days) d.Click(*boxes[day]);
}

void ExportTest::Run() { d.Click(*win->BUT_ISLEM); }
