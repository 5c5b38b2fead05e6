#include "handheld/shell/program.h"
#include "platform/qt/host.h"

int main(int argc, char** argv) {
    int rc = 0;
    int qt_rc = qt::RunApplication(argc, argv, [&] { rc = StartPvorka(); });
    return rc ? rc : qt_rc;
}
