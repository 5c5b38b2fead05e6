// Stand-in for the desktop-to-Windows-CE copy tool: "Cecopy <source> <target>", either side may be a
// "dev:\" path of the connected device.
#include <cstdio>

#include "tools/copy_tool.h"

int main(int argc, char** argv) {
    const auto args = copytool::PlainArguments(argc, argv);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: Cecopy <source> <target>\n");
        return 1;
    }
    return copytool::CopyOne("Cecopy", args[0], args[1]);
}
