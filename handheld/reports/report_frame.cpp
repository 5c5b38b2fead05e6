// The report form's printout target.
#include "handheld/reports/report_frame.h"

#include "handheld/reports/fvorka3.h"

namespace handheld_reports {

handheld_lists::PrintoutTarget PrintTarget(const TFvorka3& f) {
    return {f.DOSYAYA() == 1, f.FISTIP(), f.YAZPORT(), f.PLASKOD(), f.BTAR()};
}

}  // namespace handheld_reports
