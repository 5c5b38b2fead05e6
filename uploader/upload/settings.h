#pragma once
// What the upload client reads at its start: the salesman code and the office's address from
// \Vorka\har.txt, both settings files made with the terminal's defaults when missing.
#include <string>
#include <vector>

#include "platform/text/datetime.h"

namespace upload {

struct Settings {
    std::string PLASKOD;  // salesman code, two characters
    int PLASNO = -1;      // PLASKOD as a number; -1 when it is not one
    std::string SUNUCU;   // server address
    // What could not be read or written, each a line for the status area, in order.
    std::vector<std::string> errors;
};

// The sales program may never have run here: the folder is made with the files, dated `now`.
Settings ReadSettings(const text::DateTime& now);

// The office's port for salesman n's send file.
int OfficePort(int plasno);

}  // namespace upload
