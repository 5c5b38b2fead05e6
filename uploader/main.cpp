#include "platform/qt/host.h"
#include "uploader/forms/form_main.h"

int main(int argc, char** argv) {
    int rc = 0;
    int qt_rc = qt::RunApplication(argc, argv, [&] { rc = StartVorkaterm(); });
    return rc ? rc : qt_rc;
}
