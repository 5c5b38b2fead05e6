#include "handheld/day/day_messages.h"

#include "common/sqlite/sqlite_database.h"

std::string DiskFullText(const std::string& files) {
    return files.empty() ? "DiSK DOLU" : "DiSK DOLU  >>  " + files;
}

std::string StoreFailedText(const std::exception& cause, const DaySettings& ayar) {
    const std::string why = DiskFull(cause) ? DiskFullText(ayar.epdb + "  " + ayar.epdb2) : cause.what();
    return "KAYIT YAPILAMADI\r\n================\r\n\r\n" + why;
}

std::string DiskErrorText(const std::exception& cause, const std::string& file) {
    return std::string("DiSK HATA BiLDiRDi") + (file.empty() ? "" : "  >>  " + file) + "\r\n" + cause.what();
}

namespace {

std::string DoneDespiteErrorText(const char* done, const std::exception& cause) {
    return std::string(done) + "\r\n================\r\n\r\n" + DiskErrorText(cause);
}

}  // namespace

std::string StoredDespiteErrorText(const std::exception& cause) { return DoneDespiteErrorText("KAYIT YAPILDI", cause); }

std::string CancelledDespiteErrorText(const std::exception& cause) {
    return DoneDespiteErrorText("KAYIT iPTAL EDiLDi", cause);
}
