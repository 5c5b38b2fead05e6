#include "desktop/exchange/posting_columns.h"

#include "platform/text/text.h"

namespace posting {

ColumnMap::ColumnMap(const char* table, const char* into, std::vector<Column> columns)
    : table_(text::UpperCase(table)), columns_(std::move(columns)) {
    documentHead_ = requestHead_ = into;
    for (const Column& c : columns_) {
        for (const Insert insert : {kDocumentInsert, kRequestInsert}) {
            if (!(c.inserts & insert)) continue;
            std::vector<const Column*>& list = insert == kRequestInsert ? request_ : document_;
            std::string& head = insert == kRequestInsert ? requestHead_ : documentHead_;
            if (!list.empty()) head += ',';
            head += c.name;
            list.push_back(&c);
            (insert == kRequestInsert ? requestNames_ : documentNames_).push_back(c.name);
        }
    }
    documentHead_ += ") values ";
    requestHead_ += ") values ";
    for (const Column& c : columns_)
        if (c.terminalText) terminalTexts_.push_back(table_ + "." + text::UpperCase(c.name));
}

namespace {

constexpr bool kText = true;

// The audit columns of a header or a line: who made the row and when, who changed it last.
std::vector<Column> WithAudit(std::vector<Column> columns, bool header) {
    static const char* const kHeader[] = {"finlogykulno", "finlogykulad", "finlogytar", "finlogysaat",
                                          "finlogukulno", "finlogukulad", "finlogutar", "finlogusaat"};
    static const char* const kLine[] = {"flogykulno", "flogykulad", "flogytar", "flogysaat",
                                        "flogukulno", "flogukulad", "flogutar", "flogusaat"};
    for (const char* c : header ? kHeader : kLine) columns.push_back({c});
    return columns;
}

}  // namespace

const ColumnMap& CustomerColumns() {
    static const ColumnMap map("HPLAN", "Insert Into HPLAN (",
                               {{"MREF"}, {"M1MS"}, {"MTIP1"}, {"M1KEY", kBothInserts, kText},
                                {"MHES1", kBothInserts, kText}, {"MADR1", kBothInserts, kText},
                                {"MADR2", kBothInserts, kText}, {"MILCE", kBothInserts, kText},
                                {"MIL", kBothInserts, kText}, {"MVDA", kBothInserts, kText},
                                {"MVNO", kBothInserts, kText}, {"MTCKM", kBothInserts, kText},
                                {"MTEL1", kBothInserts, kText}, {"MDIKKAT", kBothInserts, kText},
                                {"MTEKEL", kBothInserts, kText}, {"MSERNO"}, {"MKLAS"}});
    return map;
}

const ColumnMap& HeaderColumns() {
    static const ColumnMap map(
        "FHARIN", "Insert Into fharin (",
        WithAudit({{"fininc"},   {"finftip"},  {"finirs"},   {"finmus"},   {"fintip3"},  {"finlotno"},
                   {"finpr9"},   {"finktar"},  {"finkyil"},  {"finkay"},   {"finkgun"},  {"finkay9"},
                   {"finkulno"}, {"finhizem"}, {"finbirno"}, {"finkhd"},   {"fincari"},  {"finkcari"},
                   {"finstk"},   {"fingcx"},   {"finmg"},    {"finfatar"}, {"finfano"},  {"finaino"},
                   {"finsvtr"},  {"finsvsa"},  {"finyukno", kBothInserts, kText},         {"fintut"},
                   {"finistu1"}, {"finistu2"}, {"finistu3"}, {"finistu4"}, {"finistu5"}, {"finmat"},
                   {"finkdtut"}, {"finnet"},   {"findepno"}, {"findepno1", kRequestInsert},
                   {"finpesinc"}, {"finotp"},  {"finogn"},   {"fin3"}},
                  true));
    return map;
}

const ColumnMap& LineColumns() {
    static const ColumnMap map(
        "FHAR", "Insert Into fhar (",
        WithAudit({{"finc"},    {"ftip"},    {"firsno"},  {"fsira"},   {"ftip3"},   {"flotno"},  {"fmusref"},
                   {"fstkref"}, {"Fhizem"},  {"fkulno"},  {"fktar"},   {"fkyil"},   {"fkay"},    {"fkgun"},
                   {"fkay9"},   {"fkfatar"}, {"fkfano"},  {"fkaino"},  {"fservis"}, {"fstk"},    {"fcari"},
                   {"fkhd"},    {"fmik"},    {"fmik1"},   {"fmik2"},   {"ffiy"},    {"ftut"},    {"fmat"},
                   {"fkdor"},   {"fbr", kBothInserts, kText},          {"Fyukno", kBothInserts, kText},
                   {"fkbirno"}, {"fkdtut"},  {"fnet"},    {"fpisk"},   {"fisk"},    {"fisk3"},   {"fisk4"},
                   {"fisk5"},   {"fpisb"},   {"fpisf"},   {"fmisk"},   {"fistu1"},  {"fistu2"},  {"fistu3"},
                   {"fistu4"},  {"fistu5"},  {"fistub"},  {"fistuf"},  {"fdepno"},  {"fdepno1", kRequestInsert},
                   {"fnn3"}},
                  false));
    return map;
}

const ColumnMap& LedgerColumns() {
    static const ColumnMap map("HAR", "Insert Into HAR (",
                               {{"HINC"},    {"HESREF"},  {"HTAR"},   {"HSIR"},   {"HTYIL"},
                                {"HTAY"},    {"HTGUN"},   {"HTAY9"},  {"HACIK", kBothInserts, kText},
                                {"HSTKREF"}, {"HIS"},     {"HGC"},    {"HCSTIP"}, {"HCSNO", kBothInserts, kText},
                                {"HMIKFTP"}, {"HMIKFNO"}, {"HLOTNO"}, {"HSTK"},   {"HCARI"},
                                {"HMG"},     {"HKAYNAK"}, {"HKULNO"}, {"HSERVIS"}, {"HSEFER"},
                                {"HTIP1"},   {"HTIP2"},   {"HKASA"},  {"HBELNO"}, {"HVARD"},
                                {"HMM"},     {"HVADE"},   {"HPLAKA"}, {"HDEPO"},  {"HDEPNO"},
                                {"HDEPNO1"}, {"HFISNO"},  {"HYUKNO", kBothInserts, kText},  {"HBIRNO"},
                                {"HMIK"},    {"HFIY"},    {"HTUT"},   {"HBORC"},  {"HALCK"},
                                {"HFR"},     {"HNM3"}});
    return map;
}

const ColumnMap& IdentityColumns() {
    static const ColumnMap map(kIdentityTable, "Replace into VORKA_AKTARILAN (",
                               {{"VTABLO"}, {"VREF"}, {"VGUN"}, {"VNO"}});
    return map;
}

}  // namespace posting
