#pragma once
// A program of the firm writing its own documents while postings run, numbering each table as the largest
// key plus one read with a locking read in its transaction: a header (type 999, so that no posting numbers
// after it), a line and a ledger row a document. A transaction the server ends with a deadlock is done
// again, as every program on these tables must (two of this program end each other's the same way, and on
// a cluster a posting's commit ends it so). It writes `documents` documents, `pauseMs` apart, or with
// `until` documents until that file is there (at most `documents`). Its output: "written N", then " waited W" (the
// documents that took 10 ms or more: they waited for a posting), " deadlocks D" and any other failures.
#include <filesystem>
#include <string>

#include "tests/support/business_db.h"

std::string FirmWriter(const testsupport::MySqlServer& server, const std::string& database, int documents,
                       const std::filesystem::path& until = {}, int pauseMs = 8);
