#include "desktop/forms/dm.h"

#include "desktop/settings/firm_table.h"

TDM* DM = nullptr;

TDM::TDM() {
    Mcn1.SetDatabase("QAL001");
    Mcn1.SetUsername("root");
    Mcn1.SetServer(desktop::kLoopback);
    Mcn1.SetLoginPrompt(false);
    Qdepo.SetSQL("Select * from FHDEPO where FDPAD<>\"\" order by FDPNO");
    if (!DM) DM = this;
    DataModuleCreate();
}

TDM::~TDM() {
    if (DM == this) DM = nullptr;
}
