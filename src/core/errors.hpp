#pragma once
// How a run is cut short. These travel up to the problem loop or the entry
// point; nothing in the engine ends the host process.
#include <optional>
#include <stdexcept>
#include <string>

namespace quendo {

// Bad input data: a value that does not fit its item, the end of a file
// inside a record, a count beyond a table, a reference to nothing. The
// message names the file, the line or record and what was expected. The
// problem loop writes it to the report and to stderr and closes the run.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The problem ends early through the normal closing. Its report message (if
// any) has already been written by the code that throws; `reason` repeats it
// in plain words for stderr and for the host ("TOO MUCH DATA FOR AVAILABLE
// STORAGE", "negative number of specified points").
struct ProblemEnded {
  std::string reason;
};

// A stop of the whole run, with a stop code or without one: the entry point
// flushes and closes the run's files and reports the code to its caller.
struct RunStopped {
  std::optional<int> code;
  std::string reason;
};

}  // namespace quendo
