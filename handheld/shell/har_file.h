#pragma once
// The main form's side of \Vorka\har.txt and \Vorka\Yaz.txt, whose layouts and reading live in
// common/terminal (terminal_files.h) for both terminal programs.
#include <string>

#include "common/terminal/terminal_files.h"

using terminal::kDefaultPort;
using terminal::kDefaultServerAddress;
using terminal::PadLayout;
using terminal::PadSalesmanCode;

// The text, or def when it is empty (the settings' defaults).
inline std::string OrDefault(std::string s, const char* def) { return s.empty() ? std::string(def) : s; }

// The item of the PLASİYER combo that har.txt's salesman code names: its number less one; 0 (the first
// item) for a code that is no number or names no item.
int SalesmanItemOf(const std::string& code, int comboItemCount);
