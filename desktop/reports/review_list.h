#pragma once
// The printed review list ("LİSTE" on page SATIŞ): the documents of the reviewed batch with their lines and
// totals, as the narrow report QR1 or, for printers that need a wider left edge, QR2, the same list moved
// about 25 mm to the right. It takes the batch and the texts of its heading; the window shows the preview.
#include <memory>
#include <string>

#include "desktop/exchange/import_review.h"
#include "desktop/exchange/review_batch.h"
#include "platform/memdata/table.h"
#include "platform/report/report.h"

namespace desktop {

class ReviewList {
public:
    ReviewList();  // Yfhar defined, both reports drawn
    ~ReviewList();
    ReviewList(const ReviewList&) = delete;
    ReviewList& operator=(const ReviewList&) = delete;

    // Yfhar made from the batch's documents (Gfharin walked: the window keeps its page from reloading),
    // each with its lines as the review shows them; the list is dated islemTarihi when the documents are
    // dated with the operation date, else with the first document's date.
    void YFHAR_HAZIRLIK(ReviewBatch& batch, ReviewLines& lines, const std::string& islemTarihi);
    // The salesman and the depot of the heading, as the window lists them.
    struct Baslik {
        std::string plasiyer, depo;
    };
    // The report for the main window's left edge (2 and more: QR2), shown by its preview and hidden again.
    report::Report& ReportFor(int yaziciSol);
    void ShowPreview(int yaziciSol, const Baslik& baslik);

    memdata::Table Yfhar{"Yfhar"};
    int LISTE_SW = 0;  // 1 once Yfhar holds the list of the current load; a run resets it
    std::string LISTE_TARIHI;
    int LISTE_BELGE_SAYISI = 0;
    double LISTE_MIKTAR = 0, LISTE_TOPLAM = 0;
    std::unique_ptr<report::Report> QR1, QR2;

private:
    void FillListHeader(report::Report& qr);
    void FillListRow(report::Report& qr, double sol);
    Baslik baslik_;
};

}  // namespace desktop
