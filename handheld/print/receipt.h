#pragma once
// The collection receipt (layout TAHFIS), the same for every entry panel: what the panel shows goes into
// a ReceiptInput; the panel names the port, the print file switch and the pause after a line.
#include <functional>
#include <string>

namespace collections {

struct ReceiptInput {
    std::string typeText;   // the type box's text
    std::string amountText; // Tey4
    std::string day, month, year;  // the due-date boxes
    std::string salesman;   // PLASKOD
    std::string date;       // Teyt
    std::string code, name, number;  // Tey1, Tey2, Tey3
    bool toFile = false;    // DOSYAYA = 1
    int layout = 1;         // FISTIP, names the print file
    std::string port;
};

// Prints the receipt, or writes \Vorka\TAHFIS<layout>.txt and confirms it. A port or file that does not
// open, or a printer that stops taking bytes, shows the print failure message and nothing is confirmed;
// the result is then false. `pause` runs after every line (not in file mode). amount receives the amount
// read, words and words2 the amount in words.
bool PrintReceipt(const ReceiptInput& in, const std::function<void()>& pause, double& amount, std::string& words,
                  std::string& words2);

}  // namespace collections
