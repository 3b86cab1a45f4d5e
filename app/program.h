// One run of the program for its parsed command line: the scene it asks for (free ride, test
// ride, demo, track view), headless or in a window, until it is closed or its time is up; then
// the report. Returns the exit status.
#pragma once

#include "app/command_line.h"

namespace app {

inline constexpr const char* kVersion = "0.1.0";

int runProgram(const Options& options);

}  // namespace app
