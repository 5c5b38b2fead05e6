#pragma once
// The day started on a terminal (master-data and transaction files made from the schema, customers of
// every range), and the collections form opened from the menu as the salesman opens it.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "tests/handheld/shell/shell_fixture.h"

namespace collections_test {

inline const char* const kMaster = "\\vorka\\dbvorka1";
inline const char* const kTrans = "\\vorka\\dbhar1";

void Exec(const std::string& path, const std::string& sql);
// Runs the statement on both files.
void ExecBoth(const std::string& sql);

class CollectionsTest : public shell_test::ShellTest {
protected:
    void SetUp() override;
    // Presses " T A H S İ L A T  " and works in the form; the callback must leave it closed or leave it
    // open (it is then closed by "GERİ" and Esc as the salesman would).
    void InForm(const std::function<void(ui::Form&)>& work);
    template <class T>
    T& C(const std::string& name) {
        return form->Find<T>(name);
    }
    ui::Edit& Tey(int i) { return C<ui::Edit>("Tey" + std::to_string(i)); }
    // The row of the customer list that holds this code, clicked.
    void ChooseCustomer(const std::string& code);
    // The row of the collection list that holds this record number, clicked.
    void ChooseCollection(const std::string& thinc);
    // "Kaydet" and "EVET".
    void Save();
    // One column of FDEKONT's row `thinc` in a file; "<none>" when there is no such row.
    std::string Col(const std::string& path, int thinc, const std::string& column);
    long long Rows(const std::string& path);

    ui::Form* form = nullptr;
};

}  // namespace collections_test
