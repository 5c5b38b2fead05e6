// BELGE_YAZ: which routine each layout number and kind letter reach, the kinds it records, its messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/handheld/print/document_fixture.h"

namespace print_test {
namespace {

std::vector<std::string> PrintFiles(const Terminal& t) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(t.dir / "Vorka"))
        if (e.path().extension() == ".txt") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct DispatchCase {
    const char* kind;
    int fistip;
    bool lines;
    const char* pfat;
    const char* notice;  // message before printing, or nullptr
    const char* file;    // print file written, or nullptr
    int btip, irstip;    // expected afterwards (both start at 99)
};

const char* const kVehicle = ">> A R A C  \r\n\r\niRSALiYE YAZILACAK";
const char* const kCustomer = ">> M U S T E R i\r\n\r\niRSALiYE YAZILACAK";
const char* const kReturn = ">> M U S T E R i\r\n\r\niADE YAZILACAK";

const DispatchCase kDispatch[] = {
    // kind "F": the member table; numbers of the table leave BTIP and IRSTIP alone
    {"F", 1, true, "1", nullptr, "1.txt", 99, 99},
    {"F", 2, true, "1", nullptr, "2.txt", 99, 99},
    {"F", 3, true, "1", nullptr, "3.txt", 99, 99},
    {"F", 4, true, "1", nullptr, "4.txt", 99, 99},
    {"F", 29, true, "1", nullptr, "29.txt", 99, 99},
    {"F", 30, true, "1", nullptr, "30.txt", 99, 99},
    {"F", 5, true, "1", nullptr, nullptr, 0, 99},    // not in the table: the waybill branch prints nothing
    // short-receipt branch
    {"P", 30, true, "1", nullptr, "FIS11.txt", 99, 99},
    {"P", 11, true, "1", nullptr, "FIS11.txt", 99, 99},
    {"P", 12, true, "1", nullptr, "1.txt", 99, 99},
    {"F", 2, true, " 2", nullptr, "FIS11.txt", 99, 99},
    {"F", 12, true, "2\t", nullptr, "1.txt", 99, 99},
    {"I", 62, true, "2", nullptr, "FIS11.txt", 99, 99},
    // waybills and returns
    {"I", 30, false, "1", kVehicle, nullptr, 0, 1},
    {"I", 12, false, "1", kVehicle, nullptr, 0, 1},  // no vehicle waybill for layout 12
    {"I", 11, true, "1", kCustomer, nullptr, 50, 2},
    {"I", 62, true, "1", kCustomer, "IRS62.txt", 50, 2},
    {"A", 55, true, "1", kReturn, "1.txt", 60, 3},
    {"A", 2, true, "1", kReturn, "1.txt", 60, 3},
    {"A", 2, false, "1", nullptr, nullptr, 0, 99},
};

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, ChoosesTheRoutine) {
    const DispatchCase& c = GetParam();
    Terminal t;
    Settings("0", ".", c.pfat);
    Document doc = PlainDocument();
    if (!c.lines) doc.items.clear();
    auto f = MakeForm(doc, c.fistip, c.kind);
    f->BELGE.BTIP = 99;
    f->BELGE.IRSTIP = 99;
    f->BASLIK_HAZIRLA();
    if (c.notice) t.driver.ExpectMessage(c.notice);
    if (c.file) t.driver.ExpectMessage(std::string("\\Vorka\\") + c.file + "\r\n\r\n>>  OLUSTURULDU");
    f->BELGE_YAZ();
    EXPECT_EQ(t.driver.Messages().size(), (c.notice ? 1u : 0u) + (c.file ? 1u : 0u));
    EXPECT_EQ(PrintFiles(t), c.file ? std::vector<std::string>{c.file} : std::vector<std::string>{});
    EXPECT_EQ(f->BELGE.BTIP, c.btip);
    EXPECT_EQ(f->BELGE.IRSTIP, c.irstip);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Dispatch, ::testing::ValuesIn(kDispatch), [](const auto& info) {
    const DispatchCase& c = info.param;
    return std::string(c.kind) + std::to_string(c.fistip) + (c.lines ? "_lines" : "_empty") + "_pfat" +
           (std::string(c.pfat).find('2') != std::string::npos ? "2" : "1");
});

}  // namespace
}  // namespace print_test
