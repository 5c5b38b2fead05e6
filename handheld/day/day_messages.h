#pragma once
// The texts of the messages about the day's files.
#include <exception>
#include <string>

#include "handheld/day/day_settings.h"

// What a message says when a file was not written for lack of room: "DiSK DOLU", and the files when
// the message does not name them already ("DiSK DOLU  >>  <files>").
std::string DiskFullText(const std::string& files = "");
// "KAYIT YAPILAMADI" and the cause: a full disk is said as such, with the day's two files it was to go to.
std::string StoreFailedText(const std::exception& cause, const DaySettings& ayar);
// What a message adds when a change was kept though the disk reported an error at its end (the folder's
// sync after the journal's deletion or a rename): "DiSK HATA BiLDiRDi", the file when there is one, the
// disk's word.
std::string DiskErrorText(const std::exception& cause, const std::string& file = "");
// A store both files hold though the disk reported an error at the commit's end: "KAYIT YAPILDI" and the
// warning, so that the salesman neither enters it again nor takes it for lasting without a look.
std::string StoredDespiteErrorText(const std::exception& cause);
// A cancellation both files took though the disk reported an error at the commit's end: "KAYIT iPTAL
// EDiLDi" and the warning; the record is gone from both, and "KAYIT YAPILDI" would say it was kept.
std::string CancelledDespiteErrorText(const std::exception& cause);
