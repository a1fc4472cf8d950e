#pragma once
// What the command does around the engine: the run directory and its
// NAMES.dat, interrupts that end the run cleanly, and exit statuses.
#include <csignal>
#include <filesystem>
#include <stop_token>
#include <string>
#include <thread>

#include "quendo/analysis.hpp"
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

// Prints "quendo: REASON" on stderr and returns `status`.
int fail(const std::string& reason, int status);

// Makes the run directory for `input` (`runDir` empty: beside the input,
// named after it) and writes its NAMES.dat. Returns kExitSolved or the
// exit status of the failure, with the reason on stderr.
int prepareRunDirectory(const std::string& inputArg, const std::string& runDirArg, std::filesystem::path& input,
                        std::filesystem::path& runDir);
// The same without printing, for hosts that keep stderr quiet: the reason of
// a failure is left in `reason`.
int prepareRunDirectory(const std::string& inputArg, const std::string& runDirArg, std::filesystem::path& input,
                        std::filesystem::path& runDir, std::string& reason);

// The command's sink: each message of the run on stderr as it comes (the
// progress, the warnings, the input error with its file, line and item, the
// stop with its code), so the user sees them beside the command's own lines.
MessageSink commandSink();

// Runs the analysis in a prepared run directory, its messages to
// commandSink(); SIGINT and SIGTERM during it end the run cleanly (status
// Cancelled).
RunOutcome runInterruptible(const std::filesystem::path& runDir);

// The exit status of a run from its outcome, with the command's one-line
// conclusion on stderr where the run's own messages do not already end with it.
int exitStatus(const RunOutcome& outcome);

}  // namespace quendo::app
