#include "tests/desktop/import/import_fixture.h"

#include "tests/desktop/import/terminal_day.h"

#include <ostream>

#include "platform/text/encoding.h"
#include "tests/support/temp_dir.h"

std::ostream& operator<<(std::ostream& os, const StartedTool& t) {
    os << t.program;
    for (const auto& a : t.args) os << " [" << ui::testing::Readable(a) << "]";
    return os;
}

ImportTest::ImportTest() {
    std::filesystem::create_directories(sides.Terminal() / "Vorka");
    clock->now = {2025, 2, 10, 9, 0, 0, 0};
    dm = std::make_unique<TDM>();
    main = std::make_unique<TFvund1>();
    const testsupport::MySqlServer s = testsupport::ServerFromEnv();
    main->AKTIF_DB = db.Name();
    main->AKTIF_SERVER = s.Server();
    main->AKTIF_USER = s.user;
    main->AKTIF_PASSWORD = s.password;
    main->CIHAZ_OS = 1;
    main->LFIR->SetCaption("001 Firma -  1");
}

ImportTest::~ImportTest() {
    win.reset();
    main.reset();
    dm.reset();
}

TFvund3& ImportTest::Open() {
    win = std::make_unique<TFvund3>(main.get());
    win->COPY_TOOL_DIR = VORKA_COPY_TOOL_DIR;
    win->StartTool = [this, run = win->StartTool](const std::string& program, const std::vector<std::string>& args) {
        started.push_back({std::filesystem::path(program).filename().string(), args});
        return run(program, args);
    };
    win->Show();
    return *win;
}

void ImportTest::MakeTerminalFile(const std::filesystem::path& file, const std::vector<std::string>& statements) {
    MakeHandheldFile(file, statements);
}

std::vector<std::string> ImportTest::Day() { return SalesmanTwosDay(); }

std::string ImportTest::Golden(const std::string& name) {
    return testsupport::ReadBytes(testsupport::SourceDir() / "tests" / "fixtures" / "desktop" / "import" / name);
}

void ImportTest::PutDayOnTerminal() {
    MakeTerminalFile(OnTerminal("dbvorka2"), Day());
    MakeTerminalFile(OnTerminal("dbhar2"), Day());
    testsupport::WriteBytes(OnTerminal("db2.txt"), "send file\r\n");
}

void ImportTest::ChooseSalesman(int n) { d.Choose(*win->CPLAS, n - 1); }

void ImportTest::Run() { d.Click(*win->BUT_ISLEM); }

void ImportTest::LoadDay() {
    MakeTerminalFile(Gelen("dbvorka2"), Day());
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);  // off: no copy, no backup
    Run();
}

std::vector<std::string> ImportTest::Column(const ui::DBGrid& g, const std::string& field) {
    std::vector<std::string> out;
    int col = -1;
    for (int i = 0; i < g.ColumnCount(); ++i)
        if (g.Columns()[i].field == field) col = i;
    if (col < 0 || !g.DataSource()) return out;
    for (int r = 0; r < g.DataSource()->RowCount(); ++r) out.push_back(g.CellText(r, col));
    return out;
}

std::vector<std::string> ImportTest::Values(const memdata::Table& t, const std::string& field) {
    std::vector<std::string> out;
    const int index = t.FieldByName(field).Index();
    for (int r = 0; r < t.RowCount(); ++r) out.push_back(t.RowText(r, index));
    return out;
}
