#pragma once
// The page frame every layout prints through. A layout is a LayoutFrame (opening bytes, top skip, margin,
// fill, closing bytes, print file) and a body that writes its own header, rows, totals and footer with
// PrintJob::Line; the frame opens the port or the print file, writes the opening line and the top skip,
// paces every line, fills the page, closes and confirms.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "handheld/document/document.h"
#include "handheld/document/numbers.h"
#include "handheld/print/print_screen.h"
#include "handheld/document/terminal_format.h"


namespace handheld_print {

// The document's parts the line helpers take; the document's number routines, which every layout formats
// with.
using handheld_document::DocumentLine;
using handheld_document::PrintRegisters;
using handheld_document::CustomerHeader;
using handheld_document::ClockText;
using handheld_document::FF;
using handheld_document::SAYI_OKU;
using handheld_document::SQL_SAYI;
using handheld_document::UC_HANE_YAZI;
using handheld_document::YAZIYLA;
using handheld_document::YUVARLA2;

enum class TopSkip {
    None,         // ATLA is not read
    SkipMinusOne, // S - 1 single-blank lines after the opening line, when S > 1
    SkipAll,      // S single-blank lines, when S > 1
};

enum class Fill {
    None,
    FixedLines,  // fillCount lines of fillLine
    UpTo,        // fillLine while C is below fillCount (the page length)
    Thirds,      // up to the next of 33, 66, 99; none at exactly 33 or 66, nor from 99 on
    Page66,      // 66 - C lines when C < 66 (C over 132 first loses 66), else 7; the last is lastFillLine
};

struct LayoutFrame {
    std::string file;  // print file in file mode: "\Vorka\2.txt"
    std::string opening = "\x0F\x20";
    TopSkip topSkip = TopSkip::None;
    int defaultTopSkip = 0;  // used when ATLA reads 0
    int margin = 0;          // blanks of the margin the layout puts before its lines
    Fill fill = Fill::None;
    int fillCount = 0;
    std::string fillLine = " ";
    std::string lastFillLine;  // Page66 only
    std::string closing;       // closing bytes as one line; empty = none
    bool openingPaused = true;     // false: no pause after the opening line
    std::string topSkipLine = " "; // what each top-skip line holds
    int topSkipCut = 0;            // layout 54: the top skip is lowered by this much when it reaches it
    bool openingByBody = false;    // paged waybills: Opening() at the head of every page instead of at Open
    int fillOnlyBelow = 0;         // UpTo: no fill at all once C has reached this (0: no such limit)
    bool reloadHeader = false;     // vehicle waybills: BASLIK_HAZIRLA after the close, before the confirmation
    bool topSkipPaused = true;     // false: no pause after the top-skip lines
    bool closingPaused = true;     // false: no pause after the closing line
    bool bodyPaused = true;        // false: the layout's own lines (Line) go without the pause; the fill keeps it
};

class OutputChannel;

// One printout. Open runs the steps up to the top skip; Finish the fill, closing and confirmation.
class PrintJob {
public:
    PrintJob(TBelge& f, LayoutFrame frame);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // False (after the message, with YAZ_HATA = 1) when the port or file could not be opened.
    bool Open();
    // The opening line and the top-skip lines (Open writes them unless the body does per page).
    void Opening();
    // A line and its CR LF, then the pause; `weight` is what it adds to the line counter.
    void Line(std::string_view text, int weight = 1);
    // A line written without the pause after it.
    void LineNoPause(std::string_view text, int weight = 1);
    // One more pause (layouts that pause twice after some lines).
    void Pause();
    void Finish();

    int C = 0;             // line counter: the opening and top-skip lines count 1 each
    int S = 0;             // the top skip
    std::string M;         // the margin
    const LayoutFrame& Frame() const { return frame_; }
    const std::string& OutputName() const { return name_; }

private:
    void Write(std::string_view text);
    void Fail(const std::string& text);

    TBelge& f_;
    LayoutFrame frame_;
    std::string name_;
    std::unique_ptr<OutputChannel> out_;
    bool failed_ = false;
};

// Runs the whole frame around `body`; nothing of the body runs when the output does not open.
void PrintLayout(TBelge& f, const LayoutFrame& frame, const std::function<void(PrintJob&)>& body);

// The print failure message: the error's type, the rule, "YAZICI BAGLANTISI YOK" and its text.
std::string PrintFailureText(const std::string& errorType, const std::string& message);

// The pause after each line printed on the port, which gives the printer time to take it.
constexpr unsigned kLinePauseMs = 100;
constexpr unsigned kShortLinePauseMs = 50;  // layout 10


}  // namespace handheld_print

// ---- Line helpers the layouts share ------------------------------------------------------------------
namespace handheld_print {

// text::Format with one text argument: "%-35s" pads right, "%9s" pads left, never cuts.
std::string Fmt(std::string_view format, std::string_view value);
// FormatFloat with the terminal's separators, padded by a Format width such as "%10s".
std::string Num(std::string_view format, std::string_view pattern, double value);
std::string Rule(char c, int n);
// The line's SKOD without a leading "000.".
std::string ItemCode(const DocumentLine& l);
// Adds the line to the VAT table, slot by rate; `used` counts the slots taken in this printout.
void AddToVatTable(PrintRegisters& f, const DocumentLine& l, int& used);
// The balance switches of the day's settings: BAKSW (Ebakx) "1" or ADRES (EIP) "E"; layout 62 always prints
// balances.
bool BalanceSwitch(const TBelge& f);
// The day's EIP text (trimmed).
std::string EipText(const TBelge& f);

// Net-price mode (SEKTORSW > 0): a row prints SNET as its amount and SNET / SMIK, rounded by YUVARLA2,
// as its unit price when both are non-zero; otherwise STUT and SFIY.
double RowAmount(const PrintRegisters& f, const DocumentLine& l);
double RowPrice(const PrintRegisters& f, const DocumentLine& l);
// A row's discount as the invoice layouts print it: "##0.00", empty for 0 and in net-price mode.
std::string DiscountText(const PrintRegisters& f, double discount);
// The label right-aligned in labelWidth, then sep and the value under pattern right-aligned in valueWidth.
std::string TotalLine(std::string_view label, int labelWidth, std::string_view sep, std::string_view pattern,
                      int valueWidth, double value);

// The VAT line of a slot: label, the rate, optionally the slot's tax base, the VAT word, the rate again,
// the colon and the slot's VAT. The layouts differ only in these texts and widths.
struct VatLine {
    std::string label;  // " MATRAH % ", right-aligned in labelWidth
    int labelWidth;
    std::string basePattern;  // KDVMAT under this pattern in baseWidth; empty: the base is not printed
    int baseWidth;
    std::string vatWord;  // "   KDV % "
    std::string colon;    // "  :"
    std::string vatPattern;
    int vatWidth;
};
std::string VatSlotLine(const PrintRegisters& f, const VatLine& v, int k);
// The balance block of layouts 11, 12 and 18 under the day's balance switches: the collection, the
// previous and the new balance, labels right-aligned in labelWidth behind the margin.
void BalanceBlock(PrintJob& job, const TBelge& f, int labelWidth);

}  // namespace handheld_print

// ---- The channel alone, for forms without a document record (the report lists) -----------------------
namespace handheld_print {

// Shown while a printout goes to the port.
inline constexpr const char* kPrintingSign = "YAZDIRILIYOR...";

class OutputChannel {
public:
    virtual ~OutputChannel() = default;
    // The text and CR LF; false once the target stopped taking bytes.
    virtual bool WriteLine(std::string_view text) = 0;
    // Ends the output; false when it is not kept whole (a print file the disk had no room for at the
    // end). A print file that failed, at a line or here, is removed: no cut or empty printout stays.
    virtual bool Close() = 0;
    // What a failed line or close says: "DiSK DOLU" and the file for a full disk, as the stores say it,
    // else the printer connection message.
    virtual std::string FailureText() const = 0;
};

// The print file (replaced) when toFile, else the port. Null on failure, with the text of the failure
// message (PrintFailureText) in `failure`; nothing is shown here.
std::unique_ptr<OutputChannel> OpenOutputChannel(bool toFile, const std::string& name, std::string& failure);
// The failure message of a printer that stopped taking bytes in the middle of a printout.
std::string WriteFaultText();

}  // namespace handheld_print
