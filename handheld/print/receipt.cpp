// The collection receipt.
#include "handheld/print/receipt.h"

#include <memory>

#include "common/terminal/collection_kinds.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/print_frame.h"
#include "handheld/storage/collection_record.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"

namespace collections {

bool PrintReceipt(const ReceiptInput& in, const std::function<void()>& pause, double& amount, std::string& words,
                  std::string& words2) {
    using handheld_print::Fmt;
    const std::string target = in.toFile ? "\\Vorka\\TAHFIS" + std::to_string(in.layout) + ".txt" : in.port;
    std::string failure;
    std::unique_ptr<handheld_print::OutputChannel> out =
        handheld_print::OpenOutputChannel(in.toFile, target, failure);
    if (!out) {
        handheld_print::PrintInfo(failure);
        return false;
    }
    const int type = TypeCode(in.typeText);
    const std::string title = TypeWord(type) + " TAHSiLAT";
    amount = handheld_document::SAYI_OKU(in.amountText);
    const handheld_document::InWords inWords = handheld_document::YAZIYLA(amount);
    words = inWords.YAZI;
    words2 = inWords.YAZI2;
    const terminal::CollectionKind* kind = terminal::CollectionKindOf(type);
    const std::string due = kind && kind->dueOnReceipt ? in.day + "." + in.month + "." + in.year : "";

    bool ok = true;
    auto line = [&](const std::string& s) {
        // Once the printer stopped taking bytes the rest is dropped and the failure reported at the end.
        if (!ok) return;
        ok = out->WriteLine(s);
        if (ok && !in.toFile) pause();
    };
    const std::string rule(59, '-');
    line("\x0F\x20");
    line(" ");
    line("            T A H S i L A T       L i S T E S i");
    line(rule);
    line(" PLASiYER : " + in.salesman + "                          TARiH : " + in.date);
    line(" KOD .... : " + Fmt("%-28s", in.code) + "NO .. : " + in.number);
    line(" iSiM ... : " + in.name + std::string(30, ' '));
    line(rule);
    line(" i Z A H A T                        VADE         TUTAR ");
    line(std::string(59, '='));
    line(" ");
    // The row has no line end of its own: the single blank after it completes it.
    line(Fmt("%-33s", title) + Fmt("%-16s", due) + "  " + handheld_document::FF("##,##0.00", amount) + " ");
    for (int i = 0; i < 4; ++i) line(" ");
    line("  TESLiM EDEN                          TESLiM ALAN");
    line(" ");
    line(" ");
    line(rule);
    line(words);
    for (int i = 0; i < 10; ++i) line(" ");
    if (!out->Close()) ok = false;
    if (!ok) {
        handheld_print::PrintInfo(out->FailureText());
        return false;
    }
    if (in.toFile) handheld_print::PrintInfo(target + "  Olusturuldu");
    return true;
}

}  // namespace collections
