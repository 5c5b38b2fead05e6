#include "platform/qt/report_render.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/report/report.h"
#include "platform/text/encoding.h"

namespace qt {

namespace {

QString Text(const std::string& s1254) { return QString::fromStdString(text::ToUtf8(s1254)); }

// How far in from its field's edges a text drawn narrower to fit the field stays.
constexpr double kFitMarginMm = 0.1;

// Windows colour values are 0x00BBGGRR.
QColor ColorOf(report::Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QPageLayout LayoutOf(const report::Document& doc) {
    const QPageSize size(QSizeF(doc.PaperWidth, doc.PaperHeight), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, doc.PaperWidth > doc.PaperHeight ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// False when the device cannot be painted on (a file that cannot be written, a printer that fails).
bool DrawPages(const report::Document& doc, QPagedPaintDevice& device, double dots_per_mm) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (std::size_t i = 0; i < doc.Pages.size(); ++i) {
        if (i > 0) device.newPage();
        DrawReportPage(painter, doc.Pages[i], dots_per_mm);
    }
    return painter.end();
}

// The preview as large as it was laid out for (900 by 1000), but never larger than the screen of the
// window it opens from leaves it, the window manager's title bar and borders included, and centred there.
void FitToScreen(QWidget& w, QSize wanted) {
    QWidget* from = QApplication::activeWindow();
    QScreen* screen = from ? from->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        w.resize(wanted);
        return;
    }
    const QMargins frame(8, 32, 8, 8);
    const QRect room = screen->availableGeometry();
    const QSize size = wanted.boundedTo(room.size().shrunkBy(frame));
    w.resize(size);
    w.move(room.left() + (room.width() - size.width() - frame.left() - frame.right()) / 2,
           room.top() + (room.height() - size.height() - frame.top() - frame.bottom()) / 2);
}

}  // namespace

void DrawReportPage(QPainter& painter, const report::Page& page, double dpm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const report::Item& it : page.Items) {
        const QRectF box(it.Left * dpm, it.Top * dpm, it.Width * dpm, it.Height * dpm);
        if (it.Kind == report::ItemKind::Text) {
            QFont font(QString::fromStdString(it.TextFont.Name));
            // Points of the paper, whatever the device: 1 pt = 25.4 / 72 mm.
            font.setPixelSize(std::max(1, static_cast<int>(it.TextFont.Size * 25.4 / 72.0 * dpm + 0.5)));
            font.setBold(it.TextFont.Bold);
            font.setItalic(it.TextFont.Italic);
            painter.setFont(font);
            painter.setPen(ColorOf(it.TextFont.FontColor));
            int flags = Qt::AlignTop | Qt::TextSingleLine;
            flags |= it.Align == report::Alignment::Right    ? Qt::AlignRight
                     : it.Align == report::Alignment::Center ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
            const QString text = Text(it.Text);
            if (it.Width <= 0) {
                painter.drawText(QRectF(box.left(), box.top(), 1e6, box.height()), flags | Qt::TextDontClip, text);
                continue;
            }
            // A text wider than its field (an amount of thousands in a narrow column) is drawn narrower
            // to fit it: cut by the field, or drawn past it, it would run into the column beside it.
            const double needed = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
            if (needed <= box.width()) {
                painter.drawText(box, flags, text);
                continue;
            }
            const double room = std::max(1.0, box.width() - 2 * kFitMarginMm * dpm);
            painter.save();
            painter.translate(box.left() + (box.width() - room) / 2, 0);
            painter.scale(room / needed, 1);
            painter.drawText(QRectF(0, box.top(), needed, box.height()), flags | Qt::TextDontClip, text);
            painter.restore();
            continue;
        }
        QPen pen(ColorOf(it.Style.PenColor));
        pen.setWidthF(std::max(0.5, it.Style.PenWidth * dpm));
        painter.setPen(pen);
        switch (it.Kind) {
        case report::ItemKind::HorzLine:
            painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
            break;
        case report::ItemKind::VertLine:
            painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
            break;
        default:
            painter.setBrush(it.Style.Filled ? QBrush(ColorOf(it.Style.BrushColor)) : QBrush(Qt::NoBrush));
            painter.drawRect(box);
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    painter.restore();
}

bool SaveReportPdf(const report::Document& doc, const std::string& path) {
    constexpr int kDpi = 300;
    QPdfWriter writer(QString::fromStdString(path));
    writer.setTitle(Text(doc.Title));
    writer.setCreator("vorka");
    writer.setResolution(kDpi);
    if (!writer.setPageLayout(LayoutOf(doc))) return false;
    return DrawPages(doc, writer, kDpi / 25.4);
}

QImage RenderReportPage(const report::Document& doc, int page_index, double dpi) {
    const double dpm = dpi / 25.4;
    QImage image(static_cast<int>(doc.PaperWidth * dpm + 0.5), static_cast<int>(doc.PaperHeight * dpm + 0.5),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(dpm * 1000 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(dpm * 1000 + 0.5));
    image.fill(Qt::white);
    if (page_index >= 0 && page_index < static_cast<int>(doc.Pages.size())) {
        QPainter painter(&image);
        DrawReportPage(painter, doc.Pages[page_index], dpm);
    }
    return image;
}

void PrintReport(const report::Document& doc, QPrinter& printer) {
    printer.setDocName(Text(doc.Title));
    printer.setFullPage(true);
    printer.setPageLayout(LayoutOf(doc));
    if (!DrawPages(doc, printer, printer.resolution() / 25.4)) throw report::Error(text::W("YAZICI AÇILAMADI ......."));
}

std::unique_ptr<QDialog> MakeReportPreview(const report::Document& doc) {
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName("ReportPreview");
    dialog->setWindowTitle(Text(doc.Title));
    FitToScreen(*dialog, QSize(900, 1000));
    auto* layout = new QVBoxLayout(dialog.get());
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QString::fromUtf8("Yazdır"));
    print->setObjectName("PreviewPrint");
    auto* close = new QPushButton("Kapat");
    close->setObjectName("PreviewClose");
    buttons->addWidget(print);
    buttons->addWidget(close);
    buttons->addStretch();
    auto* label = new QLabel(QString("%1 sayfa").arg(doc.Pages.size()));
    buttons->addWidget(label);
    layout->addLayout(buttons);

    auto* scroll = new QScrollArea;
    auto* pages = new QWidget;
    auto* column = new QVBoxLayout(pages);
    for (int i = 0; i < static_cast<int>(doc.Pages.size()); ++i) {
        auto* page = new QLabel;
        page->setPixmap(QPixmap::fromImage(RenderReportPage(doc, i, 96)));
        page->setFrameShape(QFrame::Box);
        column->addWidget(page, 0, Qt::AlignHCenter);
    }
    scroll->setWidget(pages);
    scroll->setWidgetResizable(false);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(scroll);

    QDialog* d = dialog.get();
    QObject::connect(close, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(print, &QPushButton::clicked, d, [d, doc] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog ask(&printer, d);
        if (ask.exec() != QDialog::Accepted) return;
        try {
            PrintReport(doc, printer);
            d->setProperty("printed", true);
        } catch (const report::Error& e) {
            QMessageBox::warning(d, d->windowTitle(), Text(e.what()));
        }
    });
    return dialog;
}

bool ReportPreviewHost::Preview(const report::Document& doc) {
    std::unique_ptr<QDialog> dialog = MakeReportPreview(doc);
    dialog->setModal(true);
    dialog->exec();
    return dialog->property("printed").toBool();
}

void ReportPreviewHost::Print(const report::Document& doc) {
    if (QPrinterInfo::availablePrinters().isEmpty()) throw report::Error(text::W("YÜKLÜ YAZICI YOK ......."));
    QPrinter printer(QPrinter::HighResolution);
    PrintReport(doc, printer);
}

}  // namespace qt
