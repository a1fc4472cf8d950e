#pragma once
// The command's subcommands, apart from the command line that chooses among
// them: the command-line library is large and compiles in main.cpp alone.
// Each returns the exit status; a fault of the command itself (not enough
// memory, a system error) is a reason on stderr and kExitInternal, never an
// abort.
#include <string>

#include "command_status.hpp"
#include "quendo/assessment.hpp"

namespace quendo::app {

// What `quendo run` was asked for.
struct RunRequest {
  std::string input;
  std::string runDir;
  std::string json;
  std::string html;
  bool quiet = false;
  double minPassiveSafety = kDefaultMinPassiveSafety;
};

int runCommand(const RunRequest& request);
int plotCommand(const std::string& runDir, const std::string& html);
int convertModelCommand(const std::string& in, const std::string& out);
// Prints the JSON Schema of model files.
int schemaCommand();

}  // namespace quendo::app
