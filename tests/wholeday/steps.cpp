// The steps of the day, each through the real forms of its program.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund2.h"
#include "desktop/forms/fvund3.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "tests/support/temp_dir.h"
#include "tests/wholeday/day.h"
#include "uploader/forms/form_main.h"

using H = terminal::HarFile;

using text::W;

namespace wholeday {

namespace {

// The stand-ins of tools/, where the build puts them (the window waits for each copy and shows a failed
// one), or the day's own way of copying.
template <class Window>
void UseCopyTools(Day& day, Window& w) {
    w.COPY_TOOL_DIR = VORKA_COPY_TOOL_DIR;
    if (day.copyTool) w.StartTool = day.copyTool;
}

// --- helpers of the terminal's screens ----------------------------------------------------------------

template <class T>
T& C(ui::Form& f, const std::string& name) {
    return f.Find<T>(name);
}

// The first row whose column holds the text; a failure when none does.
int RowOf(const ui::ListView& list, int column, const std::string& text) {
    for (int r = 0; r < list.ItemCount(); ++r)
        if (list.Cell(r, column) == text) return r;
    throw ui::testing::Failure("no row with \"" + ui::testing::Readable(text) + "\" in list " + list.Name());
}

// A print file named by the message that confirmed it ("\Vorka\62.txt\r\n\r\n>>  OLUSTURULDU" or
// "\Vorka\S62.txt  Olusturuldu"): its name and bytes.
void TakePrintFile(Day& day, Printout& p) {
    if (day.d.Messages().empty()) throw ui::testing::Failure("no message named the print file");
    const std::string m = day.d.Messages().back().text;
    if (m.find("OLUSTURULDU") == std::string::npos && m.find("Olusturuldu") == std::string::npos)
        throw ui::testing::Failure("no print file made: " + ui::testing::Readable(m));
    std::size_t end = m.find("\r\n");
    if (end == std::string::npos) end = m.find("  ");
    p.fileName = m.substr(0, end);
    p.file = testsupport::ReadBytes(day.TerminalFile(p.fileName));
}

// The menu's sales form, in sale or request mode, worked in and left by `work`.
void InSalesForm(Day& day, ui::Button& menuButton, const std::function<void(ui::Form&)>& work) {
    day.d.OnModal([&](ui::Form& form) {
        work(form);
        if (form.IsShowing() && C<ui::Panel>(form, "PAN_MUSTERI").IsShowing())
            day.d.Click(C<ui::Button>(form, "BUT_MGERI"));
        day.d.ProcessMessages();
    });
    day.d.Click(menuButton);
}

// The customer's row of the customer list, then "YENi": a new document for them.
void NewDocumentFor(Day& day, ui::Form& form, const std::string& code) {
    auto& list = C<ui::ListView>(form, "LV_MUSTERI");
    day.d.ClickRow(list, RowOf(list, 0, code));
    day.d.Click(C<ui::Button>(form, "BUT_YENI"));
    if (!C<ui::Panel>(form, "PAN_SATIS").IsShowing()) throw ui::testing::Failure("no document started for " + code);
}

struct Line {
    std::string code, quantity;
    std::string amountDiscount = "";  // typed into the fourth discount ("IsTu"), or empty
};

// A line as the salesman enters it: the code, Enter (the item's price and the customer's discounts
// come), the quantity, an amount discount on the discount panel, F5.
void AddLine(Day& day, ui::Form& form, const Line& line) {
    day.d.Type(C<ui::Edit>(form, "eu1"), line.code);
    day.d.PressKey(ui::VK_RETURN);
    day.d.Retype(C<ui::Edit>(form, "eu5"), line.quantity);
    if (!line.amountDiscount.empty()) {
        day.d.Click(C<ui::Edit>(form, "ISK_ISARET"));
        day.d.Retype(C<ui::Edit>(form, "euy4"), line.amountDiscount);
    }
    day.d.PressKey(ui::VK_F5);
}

// The totals panel opened with "Toplm" and closed again: what it showed.
void ReadTotals(Day& day, ui::Form& form, StoredDocument& doc) {
    auto& toplm = C<ui::Button>(form, "BUT_TOPLM");
    day.d.Click(toplm);
    doc.net = text::StrToFloat(text::ReplaceAll(C<ui::Edit>(form, "etp5").Text(), ",", ""), text::TerminalSettings());
    day.d.Click(toplm);
}

// The document on the sales panel printed as layout 62 prints it: first into its print file ("Tx"), then
// on the printer ("No"), which also completes and stores it. `notice` is the message the layout shows
// before it prints, if any.
void PrintAndStore(Day& day, ui::Form& form, StoredDocument doc, const std::string& notice) {
    auto& lno = C<ui::Label>(form, "LNO");
    auto& yaz = C<ui::Button>(form, "BUT_YAZ");
    Printout p;
    p.what = doc.what;
    day.d.Click(lno);
    if (lno.Caption() != "Tx") throw ui::testing::Failure("no print file mode: " + lno.Caption());
    if (!notice.empty()) day.d.ExpectMessageContaining(notice);
    day.d.ExpectMessageContaining("OLUSTURULDU");
    day.d.Click(yaz);
    TakePrintFile(day, p);
    day.d.Click(lno);
    doc.number = C<ui::Edit>(form, "ef1").Text();
    if (!notice.empty()) day.d.ExpectMessageContaining(notice);
    day.d.Click(yaz);
    p.port = day.Printed(p.file.size());
    day.seen.printouts.push_back(p);
    if (!C<ui::Panel>(form, "PAN_MUSTERI").IsShowing())
        throw ui::testing::Failure("the " + doc.what + " was not stored by its print");
    // The customer list back on screen: the salesman takes the document as stored.
    day.Told("document " + std::to_string(doc.type) + " " + doc.number + " " + doc.customer);
    day.seen.documents.push_back(doc);
}

// The kind button clicked until it shows the letter ("F", "P", "I", "A").
void Kind(Day& day, ui::Form& form, const std::string& letter) {
    auto& tur = C<ui::Button>(form, "BUT_TUR");
    for (int i = 0; i < 4 && tur.Caption() != letter; ++i) day.d.Click(tur);
}


// --- the morning: the terminal set up, the office's export, the start of the day -------------------

// The office's technician sets the terminal up on its service panel: layout 62 (invoice, waybill and
// lot), prices without VAT, the next waybill number of the salesman's book, the office's address for the
// upload.
void SetUpTerminal(Day& day) {
    day.At(7, 30);
    TFvorka1& t = day.StartTerminal(false);
    day.d.Click(*t.BUT_SERVIS);
    day.d.Click(*t.BUT_SO_EVET);
    day.d.Retype(*t.SettingEdit(&H::FISTIP), "62");
    day.d.Retype(*t.SettingEdit(&H::KDVSW), "1");
    day.d.Retype(*t.SettingEdit(&H::YAZPORT), "COM6:");
    day.d.Retype(*t.SettingEdit(&H::IRSNO), kWaybillNumber);
    day.d.Retype(*t.SettingEdit(&H::ADRES), "127.0.0.1");
    day.d.Click(*t.BUT_KAYDET);
    day.d.Click(*t.BUT_SCIKIS);
    day.LeaveTerminal();
}

// " Dışarıya Bilgi ver": the export window for salesman 1, his vehicle depot chosen by "Araç Depo".
void InExportWindow(Day& day, const std::function<void(TFvund2&)>& work) {
    TFvund1& office = day.StartOffice();
    day.d.OnModal([&](ui::Form& form) {
        auto& w = dynamic_cast<TFvund2&>(form);
        UseCopyTools(day, w);
        day.d.Choose(*w.CaDep, "E");
        day.d.Choose(*w.CPLAS, kSalesman);
        work(w);
        day.d.Click(*w.PCIKIS);
    });
    day.d.Click(*office.BUT_DISARIYA);
    day.LeaveOffice();
}

// The master data of the salesman's customers and products: dbvorka and Plas.txt reach the terminal.
void ExportMasterData(Day& day) {
    day.At(8, 0);
    InExportWindow(day, [&](TFvund2& w) {
        day.seen.texts["export depot"] = w.Cdep->Text();
        day.d.Click(*w.RBILSW1);
        day.d.Click(*w.BUT_ISLEM);
    });
}

// The vehicle's stock: Depo.Txt reaches the terminal.
void ExportVehicleStock(Day& day) {
    day.At(8, 10);
    InExportWindow(day, [&](TFvund2& w) {
        day.seen.texts["stock depot"] = w.Cdep->Text();
        day.d.Click(*w.RBILSW2);
        day.d.Click(*w.BUT_ISLEM);
    });
}

// The salesman chooses himself and starts the day: the new master data is taken over and the vehicle
// stock imported.
void StartOfDay(Day& day) {
    day.At(8, 30);
    TFvorka1& t = day.StartTerminal(false);
    day.d.ExpectMessageContaining("NOLU DEPO BILGILERI AKTARILDI");
    day.d.Choose(*t.CPLAS, kSalesman);
    day.d.Click(*t.BUT_OK);
    if (!t.PAN_MENU->IsShowing()) throw ui::testing::Failure("the day did not start");
    day.seen.texts["start of day message"] = day.d.Messages().back().text;
    day.LeaveTerminal();
}

// --- the terminal's day ------------------------------------------------------------------------------

// A shop that is not in the office's list yet.
void NewCustomer(Day& day) {
    day.At(9, 0);
    TFvorka1& t = day.StartTerminal();
    day.d.Click(*t.BUT_YENIMUS);
    day.d.Type(*t.ey1, kNewCustomer);
    day.d.Type(*t.ey2, kNewCustomerName);
    day.d.Type(*t.ey3, "KORDON SOK. 7");
    day.d.Type(*t.ey5, "BORNOVA");
    day.d.Type(*t.ey6, "IZMIR");
    day.d.Type(*t.ey10, "05321234567");
    day.d.ExpectMessage(text::W("Kayıt yapıldı"));
    const size_t shown = day.d.Messages().size();
    day.d.Click(*t.BUT_MKAYDET);
    // The salesman takes the customer as stored when he read so.
    const std::vector<ui::Message>& said = day.d.Messages();
    if (std::any_of(said.begin() + static_cast<long>(shown), said.end(),
                    [](const ui::Message& m) { return m.text == text::W("Kayıt yapıldı"); }))
        day.Told(std::string("customer ") + kNewCustomer);
    day.d.Click(*t.BUT_MGERI);
    day.LeaveTerminal();
}

// A sales document as the salesman makes it: the customer from the list, the kind, the payment, the
// lines, a look at the totals, then printed and stored.
struct Document {
    const char* what;
    const char* customer;
    const char* kind;     // the kind button's letter
    int type;             // FINEFAT it is stored with
    const char* payment;  // CB_ODEME, or "" for the form's default
    std::vector<Line> lines;
    const char* notice;  // what the layout says before it prints, or ""
};

void SellDocument(Day& day, const Document& sale) {
    TFvorka1& t = day.StartTerminal();
    InSalesForm(day, *t.BUT_SATIS, [&](ui::Form& form) {
        NewDocumentFor(day, form, sale.customer);
        Kind(day, form, sale.kind);
        if (*sale.payment) day.d.Choose(C<ui::ComboBox>(form, "CB_ODEME"), sale.payment);
        StoredDocument doc{sale.what, sale.customer, "", sale.type, 0};
        for (const Line& l : sale.lines) AddLine(day, form, l);
        ReadTotals(day, form, doc);
        PrintAndStore(day, form, doc, sale.notice);
    });
    day.LeaveTerminal();
}

// An invoice for CAGLAR MARKET: the water with the customer's two percent discounts, the sugar at the
// customer's own price with an amount discount, and the ayran, twenty of which bring two bottles of
// water free.
void Invoice(Day& day) {
    day.At(9, 30);
    SellDocument(day, {"invoice", kCustomer, "F", 0, "", {{"P001", "24"}, {"P005", "10", "5"}, {"P003", "20"}}, ""});
}

// A waybill for the same shop: goods that leave the vehicle without an invoice.
void Waybill(Day& day) {
    day.At(10, 0);
    SellDocument(day, {"waybill", kCustomer, "I", 50, "", {{"P002", "12"}}, "iRSALiYE YAZILACAK"});
}

// Six bottles of water come back from the same shop.
void Return(Day& day) {
    day.At(10, 30);
    SellDocument(day, {"return", kCustomer, "A", 60, "", {{"P001", "6"}}, "iADE YAZILACAK"});
}

// The new shop buys five kilos of sugar for cash.
void CashSale(Day& day) {
    day.At(11, 0);
    SellDocument(day, {"cash sale", kNewCustomer, "F", 0, "N", {{"P005", "5"}}, ""});
}

// The salesman's request for tomorrow's load: tea and detergent. Printing a request is switched off.
void Request(Day& day) {
    day.At(11, 30);
    TFvorka1& t = day.StartTerminal();
    InSalesForm(day, *t.BUT_TALEP, [&](ui::Form& form) {
        for (const Line& l : {Line{"P004", "10"}, Line{"P006", "4"}}) {
            day.d.Type(C<ui::Edit>(form, "eu51"), l.code);
            day.d.PressKey(ui::VK_RETURN);
            day.d.Retype(C<ui::Edit>(form, "eu55"), l.quantity);
            day.d.PressKey(ui::VK_F5);
        }
        day.d.ExpectMessage("DEVRE DISI . . .");
        day.d.Click(C<ui::Button>(form, "BUT_TYAZ"));
        day.d.Click(C<ui::Button>(form, "BUT_TKAYIT"));
        day.d.Click(C<ui::Button>(form, "BUT_TONAY_EVET"));
        // The form closes on a request the files took.
        if (form.IsShowing()) throw ui::testing::Failure("the request was not stored");
        day.Told("request " + std::to_string(text::StrToIntDef(text::Trim(C<ui::Edit>(form, "ef51").Text()), 0)));
    });
    day.LeaveTerminal();
}

// The collections form, worked in by `work` and left.
void InCollectionsForm(Day& day, TFvorka1& t, const std::function<void(ui::Form&)>& work) {
    day.d.OnModal([&](ui::Form& form) {
        work(form);
        if (form.IsShowing()) day.d.Click(C<ui::Button>(form, "BUT_MGERI"));
        day.d.ProcessMessages();
    });
    day.d.Click(*t.BUT_TAHSILAT);
}

}  // namespace

const std::vector<Collection>& Collections() {
    static const std::vector<Collection> c = {
        {"cash collection", kCustomer, "Nakit", "200", "", "", -1, "KASA"},
        {"cheque collection", kChequeCustomer, W("Çek"), "300", "15", "03", 11, "CEK 4711"},
        {"note collection", kNewCustomer, "Senet", "150", "10", "04", -1, ""},
    };
    return c;
}

void Collect(Day& day, const std::vector<Collection>& which) {
    day.At(12, 0);
    TFvorka1& t = day.StartTerminal();
    day.d.Click(*t.Pls);  // print into files
    InCollectionsForm(day, t, [&](ui::Form& form) {
        for (const Collection& c : which) {
            auto& list = C<ui::ListView>(form, "LV_MUSTERI");
            day.d.ClickRow(list, RowOf(list, 0, c.customer));
            day.d.Click(C<ui::Button>(form, "BUT_YENI"));
            day.d.Retype(C<ui::Edit>(form, "Tey4"), c.amount);
            day.d.Choose(C<ui::ComboBox>(form, "CTIP"), c.type);
            if (!c.day.empty()) {
                day.d.Retype(C<ui::ComboBox>(form, "CVADE1"), c.day);
                day.d.Retype(C<ui::ComboBox>(form, "CVADE2"), c.month);
            }
            if (!c.note.empty()) day.d.Retype(C<ui::Edit>(form, "Tey6"), c.note);
            if (c.bankRow >= 0) {
                day.d.Focus(C<ui::Edit>(form, "Tey7"));
                day.d.ClickRow(C<ui::ListView>(form, "LV_BANKA"), c.bankRow);
                day.d.PressKey(ui::VK_RETURN);
            }
            Printout p;
            p.what = c.what;
            day.d.ExpectMessageContaining("Olusturuldu");
            day.d.Click(C<ui::Button>(form, "TBUT_YAZ"));
            TakePrintFile(day, p);
            day.seen.printouts.push_back(p);
            day.seen.texts[c.what + " number"] = C<ui::Edit>(form, "Tey3").Text();
            day.d.Click(C<ui::Button>(form, "TBUT_KAYDET"));
            day.d.Click(C<ui::Button>(form, "TBUT_EVET"));
            // The entry closes on a collection the files took. Left open, the salesman, told why, saves it
            // once more.
            if (C<ui::Panel>(form, "PAN_TAH").IsShowing()) {
                day.d.Click(C<ui::Button>(form, "TBUT_KAYDET"));
                day.d.Click(C<ui::Button>(form, "TBUT_EVET"));
            }
            if (C<ui::Panel>(form, "PAN_TAH").IsShowing())
                throw ui::testing::Failure("the " + c.what + " was not stored");
            day.Told("collection " + c.customer + " " + day.seen.texts[c.what + " number"]);
        }
    });
    day.d.Click(*t.Pls);
    day.LeaveTerminal();
}

namespace {

// Cash, a cheque and a note, each receipt printed into its print file ("Pltxt" on the menu) and saved.
void Collect(Day& day) { Collect(day, Collections()); }

// The saved receipts again, from the list of the day's collections, on the printer this time.
void CollectionReceipts(Day& day) {
    day.At(12, 30);
    TFvorka1& t = day.StartTerminal();
    InCollectionsForm(day, t, [&](ui::Form& form) {
        day.d.Click(C<ui::Button>(form, "BUT_ESKI"));
        auto& list = C<ui::ListView>(form, "LV_TAHLISTE");
        for (const Collection& c : Collections()) {
            Printout* p = nullptr;
            for (Printout& q : day.seen.printouts)
                if (q.what == c.what) p = &q;
            if (!p) throw ui::testing::Failure("no file print of the " + c.what);
            const std::string number = day.seen.texts[c.what + " number"];
            int row = -1;
            for (int r = 0; r < list.ItemCount(); ++r)
                if (list.Cell(r, 3) == c.customer && list.Cell(r, 1).substr(1) == number) row = r;
            if (row < 0) throw ui::testing::Failure("the " + c.what + " is not in the day's list");
            day.d.ClickRow(list, row);
            day.d.Click(C<ui::Button>(form, "BUT_ESKITAH"));
            day.d.Click(C<ui::Button>(form, "TBUT_YAZ"));
            p->port = day.Printed(p->file.size());
            day.d.Click(C<ui::Button>(form, "TBUT_GERI"));
            day.d.Click(C<ui::Button>(form, "TBUT_EVET"));
        }
        day.d.Click(C<ui::Button>(form, "BUT_LGERI"));
    });
    day.LeaveTerminal();
}

// The day's lists of the report form, each printed into its file and then on the printer.
void DayReports(Day& day) {
    day.At(16, 0);
    TFvorka1& t = day.StartTerminal();
    for (bool toFile : {true, false}) {
        if (toFile) day.d.Click(*t.Pls);
        auto print = [&](ui::Form& form, const std::string& button, const std::string& what) {
            if (toFile) {
                Printout p;
                p.what = what;
                day.d.ExpectMessageContaining("Olusturuldu");
                day.d.Click(C<ui::Button>(form, button));
                TakePrintFile(day, p);
                day.seen.printouts.push_back(p);
                return;
            }
            day.d.Click(C<ui::Button>(form, button));
            for (Printout& q : day.seen.printouts)
                if (q.what == what) q.port = day.Printed(q.file.size());
        };
        day.d.OnModal([&](ui::Form& form) {
            day.d.Click(C<ui::Button>(form, "BUT_AYRINTI"));
            print(form, "BUT_SYAZ", "sales list");
            day.d.Click(C<ui::Button>(form, "BUT_URUN"));
            print(form, "BUT_UYAZ", "product list");
            day.d.Click(C<ui::Button>(form, "BUT_UGERI"));
            day.d.Click(C<ui::Button>(form, "BUT_DETAY"));
            print(form, "BUT_DYAZ", "detail list");
            day.d.Click(C<ui::Button>(form, "BUT_DGERI"));
            day.d.Click(C<ui::Button>(form, "BUT_SGERI"));
        });
        day.d.Click(*t.BUT_SATLISTE);
        day.d.OnModal([&](ui::Form& form) {
            print(form, "BUT_TYAZ", "collection list");
            day.d.Click(C<ui::Button>(form, "BUT_TGERI"));
        });
        day.d.Click(*t.BUT_TAHLISTE);
        day.d.OnModal([&](ui::Form& form) {
            print(form, "BUT_EYAZ", "stock list");
            day.d.Click(C<ui::Button>(form, "BUT_EGERI"));
        });
        day.d.Click(*t.BUT_ENVANTER);
        if (toFile) day.d.Click(*t.Pls);
    }
    day.LeaveTerminal();
}

// At the end of the day the salesman looks up the balances: of the day's customers in the balance list,
// and CAGLAR MARKET's on the sales screen, where a new document shows it.
void EndOfDayBalance(Day& day) {
    day.At(16, 30);
    TFvorka1& t = day.StartTerminal();
    day.d.Click(*t.BUT_BAKIYE);
    for (const char* code : {kCustomer, kChequeCustomer, kNewCustomer})
        day.seen.texts[std::string("balance list ") + code] = t.LV_BAKIYE->Cell(RowOf(*t.LV_BAKIYE, 0, code), 2);
    day.d.Click(*t.BUT_BGERI);
    InSalesForm(day, *t.BUT_SATIS, [&](ui::Form& form) {
        NewDocumentFor(day, form, kCustomer);
        day.seen.texts["balance on the sales screen"] = C<ui::Edit>(form, "Eftut").Text();
        day.d.Click(C<ui::Button>(form, "BUT_GERI"));
        day.d.Click(C<ui::Button>(form, "BUT_ONAY_EVET"));
    });
    day.seen.texts["send file"] = testsupport::ReadBytes(day.OnTerminal("Vorka/db1.txt"));
    day.LeaveTerminal();
}

// --- the upload ----------------------------------------------------------------------------------------

// The upload client sends the day's send file to the office's receiver.
void Upload(Day& day) {
    day.At(17, 0);
    day.sides.Use(files::Side::Terminal);
    ui::Application::Reset();
    ui::Application::UseTerminalRules();
    TFormMain f;
    ui::Application::Run(f);
    // Never anywhere but the loopback address: the office's default address is not this machine.
    if (f.EditIP->Text() != "127.0.0.1") throw ui::testing::Failure("the upload would go to " + f.EditIP->Text());
    day.d.Retype(*f.EditPort, std::to_string(day.receiver.Port()));
    day.d.Click(*f.But_GONDER);
    day.seen.texts["upload status"] = f.MemoText->Text();
    if (day.receiver.Accept()) {
        std::size_t expected = 0;
        for (char c : day.seen.texts["send file"]) expected += c != '\r' && c != '\n';
        day.seen.received = day.receiver.Receive(expected + 4);
    }
    day.d.Click(*f.CIKIS);
    day.KeepMessages();
}

// --- the office takes the day back ---------------------------------------------------------------------

// Every cell of a grid as it shows it, row by row.
std::vector<std::vector<std::string>> GridRows(const ui::DBGrid& g) {
    std::vector<std::vector<std::string>> rows;
    const int n = g.DataSource() && g.DataSource()->Active() ? g.DataSource()->RowCount() : 0;
    for (int r = 0; r < n; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < g.ColumnCount(); ++c) row.push_back(g.CellText(r, c));
        rows.push_back(row);
    }
    return rows;
}

// " Dışarıdan Bilgi al": the import window for salesman 1; `work` runs in it and the window is left.
void InImportWindow(Day& day, const std::function<void(TFvund3&)>& work) {
    TFvund1& office = day.StartOffice();
    day.d.OnModal([&](ui::Form& form) {
        auto& w = dynamic_cast<TFvund3&>(form);
        UseCopyTools(day, w);
        day.d.Choose(*w.CPLAS, kSalesman);
        work(w);
        if (w.PanKon->Visible()) day.d.Click(*w.KonCIK);
        day.d.Click(*w.PCIKIS);
    });
    day.d.Click(*office.BUT_ICERIYE);
    day.LeaveOffice();
}

// The copy back of both files, their backups and the review of the day; `review` works in the review.
void CopyBackAndReview(Day& day, TFvund3& w, const std::string& prefix, const std::function<void()>& review) {
    day.seen.texts[prefix + "import depot"] = w.Cdep->Text();
    day.d.ExpectMessage(W("EL  Terminalinden  Bilgiler  Kopyalandı  ") + "\r\n \r\n" +
                        W("VERİ TRANSFERİ için  ENTER  tuşuna basınız .... "));
    day.d.Click(*w.BUT_ISLEM);
    if (!w.PanKon->Visible()) throw ui::testing::Failure("no review after the copy back");
    day.seen.texts[prefix + "backup"] = w.Mdad->Text();
    review();
}

// The review as the operator goes through it: each page, each document with its lines and totals, the
// printed list in preview; then AKTAR, nothing marked: the whole day is posted.
void ReviewAndPost(Day& day) {
    day.At(18, 0);
    // The posting names the documents it cannot place; the checks say which it named.
    day.Tolerate("KANUM >> FATURA");
    InImportWindow(day, [&](TFvund3& w) {
        CopyBackAndReview(day, w, "", [&] {
            day.seen.grids["documents"] = GridRows(*w.DG11);
            const int n = static_cast<int>(day.seen.grids["documents"].size());
            for (int r = 0; r < n; ++r) {
                // How the row is marked: waybills in red, returns on their own background.
                const ui::DBGrid::CellStyle style = w.DG11->StyleOf(r, 0);
                day.seen.grids["document marks"].push_back(
                    {style.font == ui::Rgb(255, 0, 0) ? "red" : "", style.background == ui::Rgb(255, 211, 193) ? "return" : ""});
                day.d.ClickCell(*w.DG11, 0, r);
                const std::string k = "document " + std::to_string(r);
                day.seen.grids[k + " lines"] = GridRows(*w.DG1);
                day.seen.texts[k + " totals"] = w.Etop->Text() + " | " + w.Eisk->Text() + " | " + w.Emat->Text() +
                                                " | " + w.Ekdv->Text() + " | " + w.Enet->Text() + " | " + w.Ettp->Text();
            }
            day.d.Click(*w.KONYAZ);
            day.seen.reviewLists = day.reports.Previews;
            day.d.Click(*w.BUT_HAZ2);
            day.seen.grids["collections"] = GridRows(*w.DGTAH);
            day.seen.texts["collection totals"] = w.Etah1->Text() + " | " + w.Etah2->Text() + " | " + w.Etah3->Text() +
                                                  " | " + w.EtahTop->Text();
            day.d.Click(*w.BUT_HAZ3);
            day.seen.grids["requests"] = GridRows(*w.DG11T);
            day.seen.grids["request lines"] = GridRows(*w.DG1T);
            day.d.Click(*w.BUT_HAZ4);
            day.seen.grids["new customers"] = GridRows(*w.Dgmus);
            day.d.Click(*w.BUT_HAZ1);
            day.d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
            day.d.ExpectMessageContaining("VERiLER  AKTARILDI");
            day.d.Click(*w.KONAKTAR);
            day.seen.texts["posting message"] = day.d.Messages().back().text;
        });
    });
    day.EndTolerating();
}

// The same batch taken back and posted once more, nothing marked.
void PostAgain(Day& day) {
    day.At(18, 30);
    day.Tolerate("KANUM >> FATURA");
    InImportWindow(day, [&](TFvund3& w) {
        CopyBackAndReview(day, w, "second ", [&] {
            day.d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
            day.d.ExpectMessageContaining("VERiLER  AKTARILDI");
            day.d.Click(*w.KONAKTAR);
            day.seen.texts["second posting message"] = day.d.Messages().back().text;
        });
    });
    day.EndTolerating();
}

}  // namespace

void TakeOver(Day& day) {
    day.At(11, 20);
    day.StartTerminal();
    day.LeaveTerminal();
}

std::string RenewedText() { return W("HAREKET  DOSYASI \r\nyenilendi  ..... "); }

// The next morning (layout 62 asks for the day's check number: day 11 + month 2).
void NewDay(Day& day) {
    day.clock->now = text::DateTime{2025, 2, 11, 7, 30, 0, 0};
    TFvorka1& t = day.StartTerminal(false);
    day.d.Click(*t.BUT_YENIGUN);
    day.d.Type(*t.Plgun, "13");
    day.d.ExpectMessage(RenewedText());
    day.d.Click(*t.BUT_YG_EVET);
    day.LeaveTerminal();
}

namespace {

// New master data at noon while the terminal holds the morning's documents: the office exports again and
// the salesman starts the day again, which takes the new file over and carries the documents into it.
void ExportMasterDataAgain(Day& day) {
    ExportMasterData(day);
    day.At(11, 15);
}

}  // namespace

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {"SetUpTerminal", SetUpTerminal},
        {"ExportMasterData", ExportMasterData},
        {"ExportVehicleStock", ExportVehicleStock},
        {"StartOfDay", StartOfDay},
        {"NewCustomer", NewCustomer},
        {"Invoice", Invoice},
        {"Waybill", Waybill},
        {"Return", Return},
        {"CashSale", CashSale},
        {"Request", Request},
        {"Collect", Collect},
        {"CollectionReceipts", CollectionReceipts},
        {"DayReports", DayReports},
        {"EndOfDayBalance", EndOfDayBalance},
        {"Upload", Upload},
        {"ReviewAndPost", ReviewAndPost},
        {"PostAgain", PostAgain},
    };
    return steps;
}

const Step& StepNamed(const std::string& name) {
    for (const std::vector<Step>* steps : {&Steps(), &LongDay()})
        for (const Step& s : *steps)
            if (name == s.name) return s;
    throw std::logic_error("no step " + name + " in the day");
}

const std::vector<Step>& LongDay() {
    static const std::vector<Step> pass = [] {
        std::vector<Step> p;
        for (const Step& s : Steps()) {
            if (std::string(s.name) == "Request") {
                p.push_back({"ExportMasterDataAgain", ExportMasterDataAgain});
                p.push_back({"TakeOver", TakeOver});
            }
            p.push_back(s);
        }
        p.push_back({"NewDay", NewDay});
        return p;
    }();
    return pass;
}

}  // namespace wholeday
