#pragma once
// C++ interface of the engine: run an analysis in a directory and learn what
// happened without reading the report.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "quendo/quendo.h"
#include "quendo/results.hpp"

namespace quendo {

struct RunContext;

enum class RunStatus {
  Completed,       // every problem of the input ran to its end
  InputError,      // a problem ended early on bad input; `message` says why
  Stopped,         // the run stopped with `stopCode`
  FilesNotOpened,  // NAMES.dat, the input file or an output file could not be opened
};

struct RunOutcome {
  RunStatus status = RunStatus::Completed;
  std::string message;                      // input error or stop reason, or the files problem
  int stopCode = 0;
  int problems = 0;                         // problems started
  int failedSolutions = 0;                  // problems ending with a failure message of the results
  std::vector<std::string> filesNotOpened;  // names as given in NAMES.dat
  std::filesystem::path report, plot, monitor;  // full paths of the run's output files
  std::vector<ProblemResults> results;      // one per problem started, in input order
};

// One persistent analysis state: the names of the run's files and the curve
// table outlive a run, as they do behind the C entry point.
class Analysis {
 public:
  Analysis();
  ~Analysis();
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  // Reads `directory`/NAMES.dat; relative names in it are taken relative to
  // `directory`. The process's current directory is not changed.
  RunOutcome run(const std::filesystem::path& directory);

 private:
  std::unique_ptr<RunContext> context_;
};

// A one-off analysis with a fresh state.
RunOutcome runAnalysis(const std::filesystem::path& directory);

}  // namespace quendo
