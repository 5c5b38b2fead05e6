#pragma once
// The day started for salesman 05 on 07.03.2026, the master-data file ready for the day's rows, and the
// report form opened from the menu as the salesman opens it.
#include <functional>
#include <string>
#include <vector>

#include "handheld/shell/fvorka1.h"
#include "tests/handheld/shell/shell_fixture.h"

namespace reports_test {

using Rows = std::vector<std::vector<std::string>>;

class ReportTest : public shell_test::ShellTest {
protected:
    // Starts the day with empty document tables; layout 7, the port COM6:, printing to the port.
    void SetUp() override;

    // A statement on the master-data file (epdb).
    void Sql(const std::string& sql) const;
    void Doc(int key, int number, const std::string& code, const std::string& name, const std::string& net, int otp,
             int efat, const std::string& date = "07.03.2026") const;
    void DocLine(int key, int number, const std::string& customer, int order, int productRef, const std::string& mik,
                 const std::string& fiy, const std::string& tut, const std::string& net, int efat) const;
    void Collection(int key, int number, const std::string& type, const std::string& amount, const std::string& code,
                    const std::string& name) const;
    void Product(int ref, const std::string& code, const std::string& name, const std::string& loaded,
                 const std::string& price = "0") const;

    // Clicks the menu button and runs work inside the report form's modal display; closes it after.
    void Open(ui::Button& menuButton, const std::function<void(ui::Form&)>& work);
    // The list view's cells, row by row, without the empty cells at a row's end.
    static Rows RowsOf(const ui::ListView& lv);
    // A print file or the port file under the terminal root; lines without their CR LF.
    std::string Printed(const std::string& rel) const { return Read(rel); }
    static std::vector<std::string> SplitCrLf(const std::string& bytes);
    // The printout equals the golden file of tests/fixtures/handheld/reports; when it does not, the
    // printout is left in <build>/golden/<name> to compare.
    static void ExpectGolden(const std::string& printed, const std::string& name);
    void PrintToFile() const { f->AYAR.DOSYAYA = 1; }
};

}  // namespace reports_test
