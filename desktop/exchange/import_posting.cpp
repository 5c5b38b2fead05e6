// The posting of the reviewed records into the business database comes with its own files; until then
// an AKTAR press says so rather than leaving the review as if something had been posted.
#include <stdexcept>

#include "desktop/forms/fvund3.h"
#include "platform/text/text.h"

void TFvund3::NORMAL_AKTAR() {
    throw std::runtime_error(text::W("AKTARIM  YAPILAMADI  >>  aktarım bölümü bu sürümde yok"));
}
