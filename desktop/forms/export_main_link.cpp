// What the export window reads of the main window and the data module.
#include <stdexcept>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund2.h"

TFvund2::MainWindowState TFvund2::Ana() const { return desktop::ReadMainWindow(); }

mysql::Connection& TFvund2::Mcn1() const { return desktop::DataModuleConnection(); }

mysql::Query& TFvund2::Qdepo() const {
    if (!DM) throw std::logic_error("the data module is not created");
    return DM->Qdepo;
}
