#include "handheld/storage/send_file.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/sqlite/sqlite_database.h"
#include "common/terminal/terminal_files.h"
#include "handheld/day/day_messages.h"
#include "handheld/storage/day_files.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace handheld_storage {

namespace {

// Columns [first, last] of a query, counted from 0.
using Columns = std::vector<std::pair<int, int>>;

struct Kind {
    char letter;
    const char* sql;
    Columns sent;
};

const Kind kKinds[] = {
    {'F',
     "Select fininc, finirs, finmuskod, finmusref, finmusad,finktar,finfano,finaino, finsvtar,finsvsaat,  "
     "finmiktop, finadet,  fintut, finistu1, finistu2, finistu3, finistu4, finistu5, finismisk, finisgen, "
     "finmat, finmat1, finmat2, finkdtut, finkdtut1, finkdtut2, finnet, finotp, finogn, finyenes  from fharin "
     "order by finirs",
     {{1, 3}, {6, 7}, {9, 29}}},
    {'D',
     "Select finc, firsno, fsira, fmuskod, fmusref, fstkkod, fstkref, fktar, fkfano,  fkaino, fservis, fstk, "
     "fcari, fkhd, fmik, fmik1, fmik2,  ffiy, ftut, fmat, fmat1, fmat2, fkdor, fbir,  fkdtut, fkdtut1, fkdtut2, "
     "fnet, fpisk, fisk, fisk3, fisk4, fisk5, fisb, fisf, fmisk,  fistu1, fistu2, fistu3, fistu4, fistu5, "
     "fistub, fistuf, fyenes from fhar order by firsno, fsira",
     {{1, 6}, {8, 43}}},
    {'T',
     "Select thinc, thno, thmkod, thmref, thmad, thtar, thtut, thtip, thvade, thvgun, thacik, thbanno, "
     "thbanad, thyenes, thtip2, thtip3  from fdekont order by thno",
     {{1, 4}, {6, 14}}},
};

// "F3:" and the values as the database returns them, unquoted, "," between them, ";" at the end.
std::string RecordLine(const Kind& kind, int k, TSqliteQueryResults& q) {
    std::string line = kind.letter + std::to_string(k) + ":";
    bool first = true;
    for (const auto& [from, to] : kind.sent)
        for (int c = from; c <= to; ++c) {
            if (!first) line += ",";
            first = false;
            line += q.FieldAsText(c);
        }
    return line + ";";
}

}  // namespace


SendFileOutcome SendFileBuilder::GONDER_HAZIRLIK() {
    SendFileOutcome out;
    int n = 0;
    if (!text::TryStrToInt(text::Trim(order_.plasKod), n) || n < 0) {
        out.messages.push_back(text::W("GONDERME DOSYASI YAZILAMADI  PLASiYER  KODU  HATALI"));
        return out;
    }
    const std::string db = "\\Vorka\\Dbhar" + std::to_string(n);
    GONDER_DOSYA = terminal::SendFileOf(n);
    out.file = GONDER_DOSYA;
    {
        // One connection for every kind; the open refuses a missing file (it makes none) before anything
        // of the last send is reset.
        TSqliteDatabase database(db);
        GONDER_SAY = 0;
        GONDER_SATIR.clear();
        for (const Kind& kind : kKinds) {
            std::unique_ptr<TSqliteQueryResults> q(database.Query(kind.sql));
            int k = 0;
            while (!q->Eof()) {
                ++k;
                if (k == 1) GONDER_BASLIK();
                GONDER_SATIR.push_back(RecordLine(kind, k, *q));
                q->Next();
            }
        }
    }
    out.kinds = GONDER_SAY;
    // Nothing left (the day's last document cancelled, its last collection deleted): the file of before
    // would send what no longer exists, so it goes.
    if (GONDER_SAY == 0) {
        // Deleted with the folder's sync refused after it, the name is gone: said as the disk's error, not as
        // a file still there.
        if (!Deleted(GONDER_DOSYA, out.messages))
            out.messages.push_back(text::W("GONDERME DOSYASI SiLiNEMEDi  ") + GONDER_DOSYA);
        return out;
    }

    // The lines are gathered first and written in one go, so that a failing query leaves the old file
    // alone; a file that could not be written whole is removed, never left half for the upload.
    try {
        files::WriteLines(GONDER_DOSYA, GONDER_SATIR);
    } catch (const std::exception& e) {
        // Written whole and named, the sync of its folder refused: the file is the day's, and the disk's
        // error is said; otherwise no file is left half for the upload.
        if (const auto* io = dynamic_cast<const files::EInOutError*>(&e); io && io->Kept()) {
            out.messages.push_back(DiskErrorText(e, GONDER_DOSYA));
        } else {
            files::DeleteFile(GONDER_DOSYA);
            out.messages.push_back(text::W("GONDERME DOSYASI YAZILAMADI  ") + GONDER_DOSYA +
                                   (DiskFull(e) ? "\r\n" + DiskFullText() : ""));
        }
    }
    GONDER_SATIR.clear();
    return out;
}

void SendFileBuilder::GONDER_BASLIK() {
    ++GONDER_SAY;
    if (GONDER_SAY != 1) return;
    GONDER_SATIR.push_back("R01:" + order_.tarih + " " + order_.baslikKod + ";");
}

}  // namespace handheld_storage
