#pragma once
// The command's version and exit statuses, apart from the rest of the host
// so that the command-line file includes nothing heavier.
#include "quendo/version.h"

namespace quendo::app {

// The program's version (`quendo --version`, the JSON results, the package
// files), set once in the build.
inline constexpr const char* kVersion = QUENDO_VERSION;
// The version label the command writes into NAMES.dat, which the report's
// banner prints: the report's own text, kept apart from the program version.
inline constexpr const char* kReportVersionLabel = "1.0";

// Exit statuses of the command (README, "Exit codes").
inline constexpr int kExitSolved = 0;
inline constexpr int kExitFiles = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInputError = 3;
inline constexpr int kExitNoSolution = 4;
inline constexpr int kExitStopped = 5;
inline constexpr int kExitWriteFailed = 6;
inline constexpr int kExitInternal = 7;
inline constexpr int kExitInterrupted = 130;

}  // namespace quendo::app
