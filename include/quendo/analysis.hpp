#pragma once
// C++ interface of the engine: run an analysis in a directory and learn what
// happened without reading the report.
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "quendo/diagnostics.hpp"
#include "quendo/export.h"
#include "quendo/quendo.h"
#include "quendo/results.hpp"
#include "quendo/stop_reason.hpp"

namespace quendo {

struct RunContext;

// How the run ended. When several things went wrong the most serious wins:
// WriteFailed over everything else (the files on disk are incomplete), then
// InternalError, Cancelled, Stopped, InputError.
enum class RunStatus {
  Completed,       // every problem of the input ran to its end (see `warnings` and `failedSolutions`)
  InputError,      // a problem ended early on bad input; `message` says why
  Stopped,         // the run stopped with `stopCode`
  FilesNotOpened,  // NAMES.dat, the input file or an output file could not be opened, or an
                   // output names the same file as the input or another output; nothing written
  WriteFailed,     // a write or close of a run file failed (disk full, file size limit, device
                   // error); `message` names the file, which is incomplete
  Cancelled,       // the stop token asked the run to end; files flushed and closed, the report's
                   // last line says the run was interrupted
  DirectoryInUse,  // another run holds the run directory; nothing read or written
  InternalError,   // a fault of the engine itself (not of the input); `message` says where
};

struct RunOutcome {
  RunStatus status = RunStatus::Completed;
  std::string message;                      // input error or stop reason, or the files problem
  std::optional<int> stopCode;             // Stopped: the stop code; empty for a stop without a code
  std::optional<StopReason> stopReason;    // Stopped: why (two reasons share code 1; stopCode follows from it)
  int problems = 0;                         // problems started
  int failedSolutions = 0;                  // problems ending with a failure message of the results
  std::vector<std::string> filesNotOpened;  // names as given in NAMES.dat
  // Problems whose results are printed but are not a trustworthy solution
  // (a station that nothing holds); each entry is also in the report and said to the sink.
  std::vector<std::string> warnings;
  std::filesystem::path report, plot, monitor;  // full paths of the run's output files
  std::vector<ProblemResults> results;      // one per problem started, in input order
};

// One persistent analysis state: the names of the run's files outlive a run,
// as they do behind the C entry point. Each run starts its first problem
// afresh (zero deflections, an empty curve table).
class QUENDO_API Analysis {
 public:
  Analysis();
  ~Analysis();
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  // Reads `directory`/NAMES.dat; relative names in it are taken relative to
  // `directory`. The process's current directory is not changed. The run
  // holds an advisory lock on `directory` while it lasts. A stop request on
  // `stop` ends the run at the next iteration or between problems (status
  // Cancelled). Nothing is thrown: every failure is in the outcome. What the
  // run has to say (progress, warnings, errors) goes to `sink`, called on this
  // thread; an empty sink writes it to stderr (stderrSink).
  RunOutcome run(const std::filesystem::path& directory, std::stop_token stop = {}, MessageSink sink = {});

 private:
  std::unique_ptr<RunContext> context_;
};

// True when two names denote one file. A run refuses a NAMES.dat whose files
// collide by this rule; a host writing files of its own beside a run uses it
// to keep them apart from the run's files.
QUENDO_API bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// A one-off analysis with a fresh state.
QUENDO_API RunOutcome runAnalysis(const std::filesystem::path& directory, std::stop_token stop = {},
                                  MessageSink sink = {});

}  // namespace quendo
