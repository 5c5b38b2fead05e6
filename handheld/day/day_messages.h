#pragma once
// The texts of the messages about the day's files.
#include <exception>
#include <string>

#include "handheld/day/day_settings.h"

// What a message says when a file was not written for lack of room: "DiSK DOLU", and the files when
// the message does not name them already ("DiSK DOLU  >>  <files>").
std::string DiskFullText(const std::string& files = "");
// "KAYIT YAPILAMADI" and the cause: a full disk is said as such, with the day's two files it was to go to.
std::string StoreFailedText(const std::exception& cause, const TGunAyarlari& ayar);
