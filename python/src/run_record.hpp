#pragma once
// What one run leaves behind for Python: the engine's outcome, the messages
// it sent, where its files are, and how long the analysis itself took.
#include <string>
#include <utility>
#include <vector>

#include "quendo/analysis.hpp"

namespace quendo::python {

struct RunMessage {
  std::string kind;  // "progress" | "warning" | "error"
  std::string text;
};

struct RunRecord {
  RunOutcome outcome;
  std::string input;      // the input as the caller named it (absolute path)
  std::string directory;  // the run directory; empty once removed
  std::vector<RunMessage> messages;
  double engineSeconds = 0.0;     // wall-clock time of the analysis alone
  double engineCpuSeconds = 0.0;  // CPU time of the analysis (its thread), for benchmarks
  bool interrupted = false;
};

}  // namespace quendo::python
