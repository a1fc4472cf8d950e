#pragma once
// What the command does around the engine: the run directory and its
// NAMES.dat, interrupts that end the run cleanly, and exit statuses.
#include <csignal>
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "command_status.hpp"
#include "output_files.hpp"
#include "quendo/analysis.hpp"

namespace quendo::app {

// Prints "quendo: REASON" on stderr and returns `status`. Control characters
// in the reason (a title, a file name) are shown escaped, never sent raw to
// the terminal.
int fail(const std::string& reason, int status);

// `text` with every control character but the tab (bytes below 0x20, and
// 0x7F) written as \xHH, so that it cannot move the cursor or recolour the
// terminal it is printed on.
std::string terminalText(std::string_view text);

// Where a run's files go. The input is named as NAMES.dat gives it to the
// engine: a full path whose directory part is resolved ("./", "../", links),
// the file's own name kept.
struct RunPaths {
  std::filesystem::path input, runDir;
  std::string stem;

  std::filesystem::path namesFile() const { return runDir / "NAMES.dat"; }
  std::filesystem::path output(const char* extension) const { return runDir / (stem + extension); }
  // The input, NAMES.dat and every file the engine writes for the run.
  std::vector<RoleFile> files() const;
};

// The input and run directory of `quendo run INPUT [-o DIR]` (`runDirArg`
// empty: beside the input, named after it). Nothing is created. Returns
// kExitSolved or kExitFiles, with the reason of a failure in `reason`.
int resolveRunPaths(const std::string& inputArg, const std::string& runDirArg, RunPaths& paths, std::string& reason);

// Makes the run directory and writes its NAMES.dat. Returns kExitSolved or
// the exit status of the failure, with its reason in `reason`.
int prepareRunDirectory(const RunPaths& paths, std::string& reason);

// Both steps at once, for hosts that keep stderr quiet: `input` and `runDir`
// are those of the prepared directory.
int prepareRunDirectory(const std::string& inputArg, const std::string& runDirArg, std::filesystem::path& input,
                        std::filesystem::path& runDir, std::string& reason);
// The same, with the reason of a failure on stderr.
int prepareRunDirectory(const std::string& inputArg, const std::string& runDirArg, std::filesystem::path& input,
                        std::filesystem::path& runDir);

// The command's sink: each message of the run on stderr as it comes (the
// progress, the warnings, the input error with its file, line and item, the
// stop with its code), so the user sees them beside the command's own lines.
// Control characters of input texts quoted in a message are escaped as in
// terminalText; the message's own line breaks are kept.
MessageSink commandSink();

// Runs the analysis in a prepared run directory, its messages to
// commandSink(); SIGINT and SIGTERM during it end the run cleanly (status Cancelled). Throws std::system_error when
// the thread that watches for those signals cannot be started.
RunOutcome runInterruptible(const std::filesystem::path& runDir);

// The exit status of a run from its outcome, with the command's one-line
// conclusion on stderr where the run's own messages do not already end with it.
int exitStatus(const RunOutcome& outcome);

}  // namespace quendo::app
