#pragma once
// The send file \Vorka\db<N>.txt: the day's document headers, lines and collections of the transaction
// file as text lines, which the upload client sends to the office.
#include <string>
#include <utility>
#include <vector>

namespace handheld_storage {

// What the send file is made of: the salesman code as the day holds it (GUN.PLASKOD), the working date,
// and the code the header line names (the combo's first two characters, padded to two).
struct SendFileOrder {
    std::string plasKod;
    std::string tarih;
    std::string baslikKod;
};

// What a run did: the file, how many kinds had rows (0: the file was removed) and the messages for the
// salesman, in order.
struct SendFileOutcome {
    std::string file;
    int kinds = 0;
    std::vector<std::string> messages;
};

// Reads the transaction file \Vorka\Dbhar<N> and writes the send file anew, or removes it when the day
// holds nothing to send. A transaction file that cannot be opened or read throws (ESqliteException)
// before the old send file is touched.
class SendFileBuilder {
public:
    explicit SendFileBuilder(SendFileOrder order) : order_(std::move(order)) {}
    SendFileOutcome GONDER_HAZIRLIK();

private:
    void GONDER_BASLIK();

    SendFileOrder order_;
    int GONDER_SAY = 0;                     // GONDER_BASLIK calls in this run
    std::string GONDER_DOSYA;               // the send file of this run
    std::vector<std::string> GONDER_SATIR;  // its lines, written in one go when the run ends
};

}  // namespace handheld_storage
