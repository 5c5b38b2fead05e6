#pragma once
// A Qesp started in a fresh desktop folder with an instant clock (4 May 2016), driven as a person.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/program.h"
#include "platform/text/encoding.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"
#include "tests/support/temp_dir.h"

class QespTest : public ::testing::Test {
protected:
    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;
    ui::testing::Driver d;
    std::unique_ptr<QespProgram> program;

    // Starts the program and shows its main window (FormShow) as the main form.
    void Start();
    TFvund1& F() { return *program->Fvund1; }
    std::filesystem::path DesktopFile(const std::string& name) const { return sides.Desktop() / name; }
    std::string Read(const std::string& name) const { return testsupport::ReadBytes(DesktopFile(name)); }
    void Write(const std::string& name, const std::string& bytes) const {
        testsupport::WriteBytes(DesktopFile(name), bytes);
    }
};

std::string Golden(const std::string& name);  // tests/fixtures/desktop/<name>
