#pragma once
// The columns the posting writes, one map for each table: the inserts are built from it (their heads and
// the order of their values) and the check before the posting takes from it the columns that hold texts
// of the terminal, whose widths it compares with the server's. A new column goes into the map once.
#include <string>
#include <string_view>
#include <vector>

namespace posting {

// This system's own table in the business database, which the firm's programs do not read: the terminal's
// date and number of each document header, request header and collection row a posting wrote (VTABLO
// 'FHARIN' or 'HAR', VREF its FININC or HINC), by which a posting of the same records again finds their
// copies. It is written in the posting's transaction, so it holds exactly what the server kept. A record
// whose terminal date is no date has none; its copy is found by its number on its date, as are copies
// written before the table was kept.
inline constexpr const char* kIdentityTable = "VORKA_AKTARILAN";

// The inserts of a table: a document's (or the only one) and a request's, which names more columns.
enum Insert : unsigned { kDocumentInsert = 1, kRequestInsert = 2, kBothInserts = 3 };

struct Column {
    const char* name;
    unsigned inserts = kBothInserts;
    // A text the terminal supplies, or that a terminal's text makes part of: too wide for the column, it
    // is named before anything is written.
    bool terminalText = false;
};

class ColumnMap {
public:
    ColumnMap(const char* table, const char* into, std::vector<Column> columns);
    const std::string& Table() const { return table_; }  // upper case, as the server names it
    // The columns of one insert in order, and its head "Insert Into t (a,b,...) values ".
    const std::vector<const Column*>& Of(Insert insert) const { return insert == kRequestInsert ? request_ : document_; }
    // The names of Of(insert), in the same order.
    const std::vector<std::string_view>& Names(Insert insert) const {
        return insert == kRequestInsert ? requestNames_ : documentNames_;
    }
    const std::string& Head(Insert insert) const { return insert == kRequestInsert ? requestHead_ : documentHead_; }
    // "TABLE.COLUMN" of the columns that take a terminal's text, in the map's order.
    const std::vector<std::string>& TerminalTexts() const { return terminalTexts_; }

private:
    std::string table_;
    std::vector<Column> columns_;
    std::vector<const Column*> document_, request_;
    std::vector<std::string_view> documentNames_, requestNames_;
    std::string documentHead_, requestHead_;
    std::vector<std::string> terminalTexts_;  // made once: the check asks for them at every line
};

const ColumnMap& CustomerColumns();  // HPLAN, a new customer
const ColumnMap& HeaderColumns();    // FHARIN, a document's or a request document's header
const ColumnMap& LineColumns();      // FHAR, a document's or a request document's line
const ColumnMap& LedgerColumns();    // HAR, an "FT", "T6" or "TK" row
const ColumnMap& IdentityColumns();  // this system's identity rows

}  // namespace posting
