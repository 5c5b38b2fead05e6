#include "platform/report/report.h"

#include "platform/memdata/table.h"
#include "platform/report/host.h"
#include "platform/text/format.h"

namespace report {

Element::~Element() = default;
RowSource::~RowSource() = default;

Element* Band::Find(const std::string& name) const {
    for (const auto& e : elements_)
        if (e->Name == name) return e.get();
    return nullptr;
}

void TableSource::First() {
    if (table_.Active()) table_.First();
}

bool TableSource::Eof() const { return !table_.Active() || table_.IsEmpty() || table_.Eof(); }

void TableSource::Next() { table_.Next(); }

std::string TableSource::FieldText(const std::string& field, const std::string& mask) const {
    const memdata::Field* f = const_cast<memdata::Table&>(table_).FindField(field);
    if (!f) throw Error(table_.Name() + ": Field '" + field + "' not found");
    if (!table_.Active() || table_.IsEmpty()) return "";
    // A field without a value prints nothing, also under a mask (which would turn it into a zero).
    if (f->IsNull()) return "";
    const bool number = f->Type() == memdata::FieldType::Integer || f->Type() == memdata::FieldType::Float;
    if (number && !mask.empty()) return text::FormatFloat(mask, f->AsFloat());
    return f->AsString();
}

Report::Report(std::string name) : Name(std::move(name)) {}
Report::~Report() = default;

void Report::SetDataSet(memdata::Table* table) {
    table_rows_ = table ? std::make_unique<TableSource>(*table) : nullptr;
    rows_ = table_rows_.get();
}

namespace {

double LineHeight(const Font& f) { return f.Size * 25.4 / 72.0 * 1.2; }

class Layout {
public:
    Layout(Report& r, RowSource* rows) : r_(r), rows_(rows) {}

    Document Run() {
        Document doc;
        doc.Title = r_.Title;
        doc.PaperWidth = r_.PaperWidth;
        doc.PaperHeight = r_.PaperHeight;
        doc_ = &doc;

        bool print = true;
        if (r_.BeforePrint) r_.BeforePrint(r_, print);
        if (!print) return doc;

        if (rows_) rows_->First();
        const bool empty = !rows_ || rows_->Eof();
        if (empty && !r_.PrintIfEmpty) return doc;

        NewPage();
        if (rows_)
            for (; !rows_->Eof(); rows_->Next()) Body(r_.Detail);
        Body(r_.Summary);
        if (r_.LastPageFooter) Footer();
        return doc;
    }

private:
    bool HasFooter() const { return r_.PageFooter.Enabled && r_.PageFooter.Height > 0; }
    double Limit() const {
        return r_.PaperHeight - r_.PageMargins.Bottom - (HasFooter() ? r_.PageFooter.Height : 0);
    }

    void NewPage() {
        if (!doc_->Pages.empty()) Footer();
        doc_->Pages.push_back(Page{static_cast<int>(doc_->Pages.size()) + 1, {}});
        y_ = r_.PageMargins.Top;
        body_on_page_ = false;
        if (doc_->Pages.size() > 1 || r_.FirstPageHeader) {
            if (Ask(r_.PageHeader)) {
                Emit(r_.PageHeader, y_);
                y_ += r_.PageHeader.Height;
            }
        }
    }

    void Footer() {
        if (!HasFooter()) return;
        if (Ask(r_.PageFooter)) Emit(r_.PageFooter, r_.PaperHeight - r_.PageMargins.Bottom - r_.PageFooter.Height);
    }

    bool Ask(Band& b) {
        if (!b.Enabled) return false;
        bool print = true;
        if (b.BeforePrint) b.BeforePrint(b, print);
        return print;
    }

    // A band that does not fit goes to a new page, unless the page holds nothing but its header
    // (a band taller than a page is printed once rather than pushing pages for ever).
    void Body(Band& b) {
        if (!Ask(b)) return;
        if (y_ + b.Height > Limit() + 1e-9 && body_on_page_) NewPage();
        Emit(b, y_);
        y_ += b.Height;
        body_on_page_ = true;
    }

    void Emit(const Band& b, double top) {
        Page& page = doc_->Pages.back();
        const double left = r_.PageMargins.Left;
        for (const auto& e : b.Elements()) {
            if (!e->Enabled) continue;
            Item it;
            it.Name = e->Name;
            it.Band = b.Type();
            it.Left = left + e->Left;
            it.Top = top + e->Top;
            it.Width = e->Width;
            it.Height = e->Height;
            if (auto* s = dynamic_cast<const Shape*>(e.get())) {
                it.Kind = s->Kind == ShapeKind::HorzLine   ? ItemKind::HorzLine
                          : s->Kind == ShapeKind::VertLine ? ItemKind::VertLine
                                                           : ItemKind::Rectangle;
                it.Style = s->Style;
            } else if (auto* t = dynamic_cast<const TextElement*>(e.get())) {
                it.Kind = ItemKind::Text;
                it.TextFont = t->TextFont;
                it.Align = t->Align;
                if (it.Height <= 0) it.Height = LineHeight(t->TextFont);
                if (auto* l = dynamic_cast<const Label*>(t)) it.Text = l->Caption;
                else if (auto* d = dynamic_cast<const DataField*>(t))
                    it.Text = rows_ ? rows_->FieldText(d->Field, d->Mask) : "";
                else if (auto* p = dynamic_cast<const PageNumber*>(t))
                    it.Text = p->Prefix + std::to_string(page.Number);
            } else {
                continue;
            }
            page.Items.push_back(std::move(it));
        }
    }

    Report& r_;
    RowSource* rows_;
    Document* doc_ = nullptr;
    double y_ = 0;
    bool body_on_page_ = false;
};

}  // namespace

Document Report::Prepare() { return Layout(*this, rows_).Run(); }

void Report::Preview() {
    const Document doc = Prepare();
    const bool printed = GetHost().Preview(doc);
    if (printed && AfterPrint) AfterPrint(*this);
    if (AfterPreview) AfterPreview(*this);
}

void Report::Print() {
    const Document doc = Prepare();
    GetHost().Print(doc);
    if (AfterPrint) AfterPrint(*this);
}

}  // namespace report
