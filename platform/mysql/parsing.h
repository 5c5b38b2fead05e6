#pragma once
// The values of the client library's texts read as numbers and dates (the room's own).
#include <cstdint>
#include <string_view>

#include "platform/text/datetime.h"

namespace mysql {

// Locale-free; a leading '+' and surrounding blanks taken; false for anything else.
bool ParseInt(std::string_view s, std::int64_t& out);
bool ParseFloat(std::string_view s, double& out);
// "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss[.ffffff]" or "hh:mm:ss"; the zero date gives the empty date.
bool ParseDateTime(std::string_view s, text::DateTime& out);

}  // namespace mysql
