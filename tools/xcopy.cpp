// Stand-in for the system's Xcopy as the export uses it on an Android drive:
// "Xcopy <source file> <target file> /S/Y/K". Overwrites (/Y); the target's folder must be on the drive.
#include <cstdio>

#include "tools/copy_tool.h"

int main(int argc, char** argv) {
    const auto args = copytool::PlainArguments(argc, argv);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: Xcopy <source> <target> [/S/Y/K]\n");
        return 1;
    }
    return copytool::CopyOne("Xcopy", args[0], args[1]);
}
