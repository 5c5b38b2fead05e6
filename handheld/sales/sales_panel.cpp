// The collections panel PAN_TAHSILAT of the sales screen: the collection entry started for the document's
// customer by "Tah", stepping back and forth through the customer's collections with "<<" and ">>", and
// the return to the document.
#include <string>
#include <utility>

#include "common/sqlite/quote.h"
#include "handheld/collections/collection_entry.h"
#include "handheld/document/balance.h"
#include "handheld/sales/fvorka2.h"
#include "platform/ui/form.h"

void TFvorka2::FreeEntry::operator()(collections::CollectionEntry* e) const { delete e; }

void TFvorka2::BuildCollectionsPanel() {
    PAN_TAHSILAT->SetBounds(493, 288, 242, 270);
    PAN_TAHSILAT->SetColor(ui::Rgb(234, 253, 217));
    PAN_TAHSILAT->BringToFront();
    collections::EntrySetup setup;
    setup.ayar = &BELGE.AYAR;
    setup.confirmation = "PAN_TAHSILAT_ONAY";
    setup.question = "LTAHONAY";
    setup.line = "PAN_TCIZGI";
    setup.backTop = 2;
    setup.saveTop = 89;
    setup.steps = true;
    setup.updatesNewFlag = true;
    // "?" shows nothing here, so no customer details ever cover the entry fields.
    setup.beforeLeaveQuestion = [this] {
        TAHTUT_OKU();
        KAMPMOD = 0;
        BELGE_DUZENLE();
    };
    setup.left = [this] {
        PAN_SATIS->Show();
        SATIR_TEMIZLE();
        TAHTUT_OKU();
        KAMPMOD = 0;
        BELGE_DUZENLE();
        eu1->SetFocus();
        eu1->SelectAll();
    };
    // The balance TEyBak shows, as it shows it.
    setup.balance = [this] { return handheld_document::BalanceAmount(TAH_BAKIYE); };
    setup.channel = [this](collections::ReceiptInput& in) {
        in.salesman = BELGE.PLASKOD();
        in.toFile = BELGE.DOSYAYA() == 1;
        in.layout = BELGE.FISTIP();
        in.port = BELGE.YAZPORT();
    };
    setup.pause = [this] { YAZ_BEKLE(); };
    TAH.reset(new collections::CollectionEntry());
    TAH->Build(*Form, *PAN_TAHSILAT, std::move(setup));
    // A cheque's bank is chosen from the collections form's bank list, over the right half of the panel as
    // there, and stored with its name: without the list the bank edits took a number and a name that the
    // save then dropped, though the office posts both (the bank number and the ledger text's bank name).
    TAH->FillBankList();
    TEyBak = TAH->TEyBak;

    BUT_TAH->OnClick = [this](ui::Control&) { BUT_TAHClick(); };
    TAH->TBUT_ONCEKI->OnClick = [this](ui::Control&) { TBUT_ONCEKIClick(); };
    TAH->TBUT_SONRAKI->OnClick = [this](ui::Control&) { TBUT_SONRAKIClick(); };
}

void TFvorka2::BUT_TAHClick() {
    TAH->TAHINC = 0;
    PAN_SATIS->Hide();
    TAH->PAN_ONAY->SetPosition(1, 1);
    PAN_TAHSILAT->Show();
    KAMPMOD = 0;
    BELGE_DUZENLE();
    YENI_TAHSILAT();
    TAH->FocusAmount();
}

void TFvorka2::YENI_TAHSILAT() {
    TAHTUT_OKU();
    TOPLAM_GOSTER();
    BELGE.NOSEC = 11;
    SONNO_BUL();
    TAH->YENI_TAHSILAT({BELGE.AMKOD, BELGE.AMREF, BELGE.AMAD, BELGE.LOTTXT(), BELGE.AMYENES}, BELGE.BTAR(), BELGE.SONNO);
}

void TFvorka2::LeaveCollectionEntry() { TAH->TAH_GERIClick(); }

void TFvorka2::TBUT_SONRAKIClick() {
    if (!TAH->TAHSILAT_KAYDET()) return;
    YENI_TAHSILAT();
    TAH->FocusAmount();
}

void TFvorka2::TBUT_ONCEKIClick() {
    if (!TAH->TAHSILAT_KAYDET()) return;
    const int32_t below = TAH->TAHINC;
    YENI_TAHSILAT();
    std::string sql =
        " select thinc, thno, thmkod, thmref, thmad, thtar, thtut, thtip, thvade, thvgun, thacik, thbanno, "
        "thbanad, thtip2,thacik2  from fdekont where thmkod=" +
        SqlQuote(BELGE.AMKOD);
    if (below > 0) sql += " and thinc<" + std::to_string(below);
    // With no older collection the screen stays a new one: in the stored state a save would update no
    // row and the amount typed would be lost without a word. The next "<<" starts again from the newest.
    if (!TAH->LoadCollection(sql + " order by thinc desc")) TAH->TAHINC = 0;
    TAH->FocusAmount();
}
