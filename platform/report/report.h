#pragma once
// An A4 banded report in millimetres: a page header, a detail band printed once per data row, a summary
// after the last row and an optional page footer. Bands hold labels, data fields, shapes and page
// numbers; before-print events may hide a band for one printing or change its elements. Prepare() lays
// the report out into pages (platform/report/pages.h); Preview() and Print() hand the pages to the
// report host (platform/report/host.h), which the Qt side installs.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/report/pages.h"

namespace memdata {
class Table;
}

namespace report {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Report positions are often given in screen pixels of the designer (96 per inch).
constexpr double Pixels(double px) { return px * 25.4 / 96.0; }

class Band;

class Element {
public:
    explicit Element(std::string name) : Name(std::move(name)) {}
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    std::string Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;  // mm within the band
    bool Enabled = true;                               // false: not printed

    void SetBounds(double left, double top, double width, double height) {
        Left = left;
        Top = top;
        Width = width;
        Height = height;
    }
};

// Label, data field and page number share their font and alignment.
class TextElement : public Element {
public:
    using Element::Element;
    Font TextFont;
    Alignment Align = Alignment::Left;
};

class Label : public TextElement {
public:
    using TextElement::TextElement;
    std::string Caption;  // 1254
};

// The text of a field of the current data row. Numbers with a Mask are formatted with it (the patterns
// of text::FormatFloat, the program's current separators); without one the field's own text.
class DataField : public TextElement {
public:
    using TextElement::TextElement;
    std::string Field;
    std::string Mask;
};

// The number of the page it is printed on, after Prefix.
class PageNumber : public TextElement {
public:
    using TextElement::TextElement;
    std::string Prefix;
};

enum class ShapeKind { HorzLine, VertLine, Rectangle };

class Shape : public Element {
public:
    using Element::Element;
    ShapeKind Kind = ShapeKind::Rectangle;
    ShapeStyle Style;
};

class Band {
public:
    explicit Band(BandType type) : type_(type) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandType Type() const { return type_; }
    double Height = 0;  // mm; read after BeforePrint, so a handler may change it
    bool Enabled = true;

    // Called before each printing of the band; print := false leaves it out this time.
    std::function<void(Band& band, bool& print)> BeforePrint;

    template <class T>
    T& Add(const std::string& name) {
        auto e = std::make_unique<T>(name);
        T& ref = *e;
        elements_.push_back(std::move(e));
        return ref;
    }
    const std::vector<std::unique_ptr<Element>>& Elements() const { return elements_; }
    // nullptr when the band has no element of that name.
    Element* Find(const std::string& name) const;

private:
    BandType type_;
    std::vector<std::unique_ptr<Element>> elements_;
};

// The rows the detail band prints. A row source is walked once per preparation, from First to Eof.
class RowSource {
public:
    virtual ~RowSource();
    virtual void First() = 0;
    virtual bool Eof() const = 0;
    virtual void Next() = 0;
    // The text of a field of the current row, formatted with mask when the field is a number.
    // Throws report::Error for an unknown field.
    virtual std::string FieldText(const std::string& field, const std::string& mask) const = 0;
};

// An in-memory table as rows.
class TableSource : public RowSource {
public:
    explicit TableSource(memdata::Table& table) : table_(table) {}
    void First() override;
    bool Eof() const override;
    void Next() override;
    std::string FieldText(const std::string& field, const std::string& mask) const override;

private:
    memdata::Table& table_;
};

struct Margins {
    double Top = 10, Bottom = 10, Left = 10, Right = 10;  // mm
};

class Report {
public:
    explicit Report(std::string name = "");
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    std::string Name;
    std::string Title;  // 1254; the preview's caption
    double PaperWidth = 210, PaperHeight = 297;  // A4 portrait
    Margins PageMargins;
    // The page header on the first page too, the page footer on the last page too.
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
    // With no rows the page header and summary are still printed; false gives no pages at all.
    bool PrintIfEmpty = true;
    // Shown by the host while its preview is open; the program hides the report again afterwards.
    bool Visible = false;

    Band PageHeader{BandType::PageHeader};
    Band Detail{BandType::Detail};
    Band Summary{BandType::Summary};
    Band PageFooter{BandType::PageFooter};  // Height 0: none

    // The detail rows: a table, or a source of one's own (which the caller keeps alive).
    void SetDataSet(memdata::Table* table);

    // Before the report is built; print := false gives no pages.
    std::function<void(Report& report, bool& print)> BeforePrint;
    std::function<void(Report& report)> AfterPreview;
    std::function<void(Report& report)> AfterPrint;

    // The layout pass: before-print events, data rows, page breaks, page numbers.
    Document Prepare();
    // Prepares and shows the pages in the host's modal preview, from which a person may print.
    void Preview();
    // Prepares and prints.
    void Print();

private:
    RowSource* rows_ = nullptr;
    std::unique_ptr<TableSource> table_rows_;
};

}  // namespace report
