#pragma once
#include <string>
#include <vector>

namespace sys {

// Starts `program` (searched on PATH when it has no slash) with exactly these arguments, never through
// a shell, and does not wait. True when the program was started. Finished children are reaped on every
// call, so none is left as a zombie.
bool StartProgram(const std::string& program, const std::vector<std::string>& args);

// Starts and waits: the exit code, 128 + signal when killed, -1 when it could not start.
int RunProgramAndWait(const std::string& program, const std::vector<std::string>& args);

}  // namespace sys
