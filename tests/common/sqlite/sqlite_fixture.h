#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/sqlite/sqlite_database.h"
#include "platform/files/paths.h"
#include "tests/support/temp_dir.h"

// A fresh start folder as the current folder, as the desktop sees it.
class SqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        unsetenv("QESP_DRIVE");
        std::filesystem::current_path(tmp_.path());
        files::SetSide(files::Side::Desktop);
    }
    void TearDown() override { std::filesystem::current_path(old_); }

    // The first column of the first row, as text.
    static std::string One(TSqliteDatabase& db, const std::string& sql) {
        TSqliteQueryResults q(db, sql);
        return q.Eof() ? "<none>" : q.FieldAsText(0);
    }

    testsupport::TempDir tmp_;
    std::filesystem::path old_;
};
