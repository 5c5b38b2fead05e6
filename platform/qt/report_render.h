#pragma once
// Prepared reports on paper and screen: the pages of platform/report drawn with QPainter into a PDF, a
// page image, the printer, and the modal preview with its print button. The Qt host installs the
// preview as the report host, so a program's Report::Preview() opens it.
#include <memory>
#include <string>

#include "platform/report/host.h"

class QDialog;
class QImage;
class QPainter;
class QPrinter;

namespace qt {

// Draws one page on a painter whose device has dots_per_mm dots per millimetre, the paper's top-left
// corner at the painter's origin.
void DrawReportPage(QPainter& painter, const report::Page& page, double dots_per_mm);

// All pages as a PDF of the report's paper size. False when the file cannot be written.
bool SaveReportPdf(const report::Document& doc, const std::string& path);

// One page as an image at dpi dots per inch, white paper.
QImage RenderReportPage(const report::Document& doc, int page_index, double dpi);

// All pages to the printer, each on a page of its own; report::Error when the printer cannot be opened.
void PrintReport(const report::Document& doc, QPrinter& printer);

// The preview window: the pages one under the other, a print button (the print dialog, then the
// printer) and a close button. Not yet shown.
std::unique_ptr<QDialog> MakeReportPreview(const report::Document& doc);

// The report host of the programs: the modal preview; printing straight to the default printer, which
// fails with report::Error when none is installed.
class ReportPreviewHost : public report::Host {
public:
    bool Preview(const report::Document& doc) override;
    void Print(const report::Document& doc) override;
};

}  // namespace qt
