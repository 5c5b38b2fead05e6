// Prepared reports drawn by Qt: a PDF of the pages, a page image, the preview window, and the Qt host
// installing the preview as the report host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/memdata/table.h"
#include "platform/qt/host.h"
#include "platform/qt/report_render.h"
#include "platform/report/report.h"
#include "platform/text/encoding.h"
#include "platform/text/format.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "platform_qt_report_test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

std::filesystem::path Screenshots() {
    const char* build = std::getenv("VORKA_BUILD_DIR");
    std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

// A list of 80 rows: two pages, a grey heading box, a framed title, a rule above the summary.
struct SmallList : ::testing::Test {
    SmallList() {
        t.AddField("AD", memdata::FieldType::String, 30);
        t.AddField("TUT", memdata::FieldType::Float);
        t.Open();
        for (int i = 1; i <= 80; ++i) {
            t.Append();
            t.FieldByName("AD").SetAsString(text::W("ÇİĞ KÖFTE ") + std::to_string(i));
            t.FieldByName("TUT").SetAsFloat(i * 1.5);
            t.Post();
        }
        r.Title = text::W("Satış Listesi");
        r.PageMargins = {10, 10, 1, 10};
        r.PageHeader.Height = 22;
        auto& frame = r.PageHeader.Add<report::Shape>("FRAME");
        frame.SetBounds(0.8, 0.5, 65.1, 20.9);
        auto& box = r.PageHeader.Add<report::Shape>("BOX");
        box.SetBounds(0.8, 16.1, 65.1, 5.3);
        box.Style.Filled = true;
        box.Style.BrushColor = 15921906;  // 0xF2F2F2
        box.Style.PenColor = 15921906;
        auto& title = r.PageHeader.Add<report::Label>("TITLE");
        title.SetBounds(2.1, 2.1, 0, 0);
        title.Caption = text::W("[  Satıl Listesi ]");
        title.TextFont.Bold = true;
        r.PageHeader.Add<report::PageNumber>("PAGE").SetBounds(48.2, 2, 0, 0);
        r.Detail.Height = report::Pixels(16);
        auto& ad = r.Detail.Add<report::DataField>("AD");
        ad.SetBounds(1.1, 0.3, 39.4, 0);
        ad.Field = "AD";
        ad.TextFont.Size = 7;
        auto& tut = r.Detail.Add<report::DataField>("TUT");
        tut.SetBounds(48.2, 0.3, 17.4, 0);
        tut.Field = "TUT";
        tut.Mask = "###,##0.00";
        tut.Align = report::Alignment::Right;
        tut.TextFont.Size = 7;
        r.Summary.Height = 10;
        auto& rule = r.Summary.Add<report::Shape>("RULE");
        rule.Kind = report::ShapeKind::HorzLine;
        rule.SetBounds(1.1, 0, 64.6, 0.3);
        r.SetDataSet(&t);
        text::Settings() = text::DesktopSettings();
    }
    ~SmallList() override { text::Settings() = text::TerminalSettings(); }

    memdata::Table t{"T"};
    report::Report r{"QR"};
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int Count(const std::string& s, const std::string& what) {  // occurrences
    int n = 0;
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

TEST_F(SmallList, PdfHoldsEveryPageOfTheReport) {
    const report::Document doc = r.Prepare();
    ASSERT_EQ(doc.Pages.size(), 2u);
    const std::filesystem::path pdf = Screenshots() / "report_small_list.pdf";
    std::filesystem::remove(pdf);
    ASSERT_TRUE(qt::SaveReportPdf(doc, pdf.string()));
    const std::string bytes = ReadAll(pdf);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_EQ(Count(bytes, "/Count 2"), 1);  // the page tree holds both pages

    EXPECT_FALSE(qt::SaveReportPdf(doc, (Screenshots() / "no such folder" / "x.pdf").string()));
}

TEST_F(SmallList, PageImageDrawsTheShapesAndTextsWhereTheLayoutPutsThem) {
    const report::Document doc = r.Prepare();
    const double dpi = 150, dpm = dpi / 25.4;
    const QImage page = qt::RenderReportPage(doc, 0, dpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), static_cast<int>(210 * dpm + 0.5));
    EXPECT_TRUE(page.save(QString::fromStdString((Screenshots() / "report_small_list_page1.png").string())));

    auto at = [&](double x_mm, double y_mm) { return page.pixelColor(int(x_mm * dpm), int(y_mm * dpm)); };
    // The grey box of the heading (left margin 1 mm), in its Windows colour 0xF2F2F2.
    EXPECT_EQ(at(1 + 30, 10 + 18.5), QColor(0xF2, 0xF2, 0xF2));
    // Outside everything the paper stays white.
    EXPECT_EQ(at(150, 200), QColor(Qt::white));
    // Some ink in the first row's name and in its right-aligned amount.
    auto inked = [&](double left, double top, double w, double h) {
        for (int y = int(top * dpm); y < int((top + h) * dpm); ++y)
            for (int x = int(left * dpm); x < int((left + w) * dpm); ++x)
                if (page.pixelColor(x, y).lightness() < 128) return true;
        return false;
    };
    const double row = 10 + 22;
    EXPECT_TRUE(inked(2, row, 20, report::Pixels(16)));
    EXPECT_TRUE(inked(60, row, 6, report::Pixels(16)));
    EXPECT_FALSE(inked(67, row, 30, report::Pixels(16)));  // right-aligned within its 17.4 mm
}

TEST_F(SmallList, PreviewWindowShowsThePagesWithAPrintButton) {
    const report::Document doc = r.Prepare();
    std::unique_ptr<QDialog> preview = qt::MakeReportPreview(doc);
    EXPECT_EQ(preview->windowTitle(), QString::fromUtf8("Satış Listesi"));
    EXPECT_NE(preview->findChild<QPushButton*>("PreviewPrint"), nullptr);
    auto* close = preview->findChild<QPushButton*>("PreviewClose");
    ASSERT_NE(close, nullptr);
    preview->show();
    const QImage shot = preview->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString((Screenshots() / "report_preview.png").string())));
    close->click();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(preview->property("printed").toBool());
}

// The preview opened as the programs open it: on a screen lower than its 1000 pixels it still lies
// wholly on the screen, and Qt's print dialog behind its print button speaks Turkish.
TEST_F(SmallList, PreviewFitsTheScreenAndItsPrintDialogIsTurkish) {
    qt::QtHost host;
    const report::Document doc = r.Prepare();
    QRect frame, room;
    QString title;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        frame = preview->frameGeometry();
        room = preview->screen()->availableGeometry();
        QTimer::singleShot(0, [&] {
            auto* ask = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(ask, nullptr);
            title = ask->windowTitle();
            for (QPushButton* b : ask->findChildren<QPushButton*>())
                if (b->isVisible()) buttons << b->text().remove('&');
            ask->reject();
        });
        preview->findChild<QPushButton*>("PreviewPrint")->click();
        preview->findChild<QPushButton*>("PreviewClose")->click();
    });
    EXPECT_FALSE(report::GetHost().Preview(doc));
    EXPECT_LT(room.height(), 1000) << "the test's screen";
    EXPECT_TRUE(room.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(title, QString::fromUtf8("Yazdır"));
    EXPECT_EQ(buttons, QString::fromUtf8("Özellikler|Yazdır|İptal|Seçenekler >>").split('|'));
}

TEST(ReportHostOfQt, QtHostInstallsThePreviewAndPutsTheDefaultBack) {
    {
        qt::QtHost host;
        EXPECT_NE(dynamic_cast<qt::ReportPreviewHost*>(&report::GetHost()), nullptr);
    }
    EXPECT_EQ(dynamic_cast<qt::ReportPreviewHost*>(&report::GetHost()), nullptr);
    EXPECT_THROW(report::GetHost().Print(report::Document{}), report::Error);
}

}  // namespace
