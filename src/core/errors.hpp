#pragma once
// How a problem or a run is cut short. These travel up to the problem loop or
// the entry point; nothing in the engine ends the host process.
//
// Four channels, one for each kind of cause:
// - InputError: the input is at fault and the message says where and what
//   was expected; it is the text of the report's INPUT ERROR line.
// - ProblemEnded: the problem ends before its results for a reason the run
//   rules name (a storage or order message already written to the report, a
//   negative count that ends the problem silently, or the host cancelling).
// - WriteFailure: a file the run writes in its course (the pressure file,
//   the curve file) did not reach the disk whole; the input is not at fault.
// - Anything else (std::logic_error and the like) is an internal fault of the
//   engine, reported as such and never as an input error.
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "quendo/stop_reason.hpp"

namespace quendo {

// Bad input data: a value that does not fit its item, the end of a file
// inside a record, a count beyond a table, a reference to nothing. The
// message names the file, the line or record and what was expected. The
// problem loop writes it to the report and to the run's sink and closes the run.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file written in the course of a problem and read back (the pressure
// file, the curve file) could not be opened or written whole: a full disk, a
// file size limit, a device that refuses. The message names the file and the
// system's reason. The problem ends there and the run is a write failure.
class WriteFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The problem ends early. Its report message (if any) has already been
// written by the code that throws; `reason` repeats it in plain words for
// the run's sink and for the host ("TOO MUCH DATA FOR AVAILABLE STORAGE", "negative
// number of specified points").
struct ProblemEnded {
  enum class Cause {
    Input,      // the input rules end the problem (closing of the run follows)
    Cancelled,  // the host asked the run to stop (nothing more is written)
  };
  std::string reason;
  Cause cause = Cause::Input;
};

// A real number as a message shows it: the shortest text that reads back as
// the same value ("0.5", "1e+300"), whatever the host's locale. A fixed
// notation would print 309 digits for 1E300.
inline std::string messageNumber(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// A stop of the whole run, with a stop code or without one: the entry point
// flushes and closes the run's files and reports the code to its caller.
// `detail` says in plain words what was found; `warnings` are the texts the
// stopping code has to say before the stop itself (a lookup beyond its
// profile says so twice); they travel with the stop so that code deep in a
// model needs no way to the run's sink.
struct RunStopped {
  StopReason reason;
  std::string detail;
  std::vector<std::string> warnings = {};

  std::optional<int> code() const { return stopCodeOf(reason); }
};

}  // namespace quendo
