/*
 * Builds the reader positions used in messages, checks record counts against table sizes, and
 * writes the two messages that end a problem to the report before throwing ProblemEnded with the
 * same words.
 */
#include "report/problem_end.hpp"

#include "core/errors.hpp"
#include "report/format.hpp"

namespace quendo {

std::string inputPosition(const RecordReader& input) {
  return input.fileName() + ", line " + std::to_string(input.lineNumber());
}

std::string controlRecordPosition(const RecordReader& input, const ControlRecord& control) {
  return input.fileName() + ", line " + std::to_string(control.line) + ": CONTROL RECORD";
}

void checkCount(TextFile& report, const std::string& position, const std::string& what, int count, int capacity) {
  if (count < 0) {
    throw InputError(position + ": " + what + ": count " + std::to_string(count) + " is negative; expected 0 or more");
  }
  // A negative capacity skips this test. For example, count 12 with capacity 10 ends the problem
  // with the detail "what: 12 (at most 10)".
  if (capacity >= 0 && count > capacity) {
    endWithTooMuchData(report, what + ": " + std::to_string(count) + " (at most " + std::to_string(capacity) + ")");
  }
}

void endWithTooMuchData(TextFile& report, const std::string& detail) {
  static const Format kTooMuchData{"(//'     TOO MUCH DATA FOR AVAILABLE STORAGE'//)"};
  // The report gets only the fixed message. The detail goes only into the thrown reason.
  kTooMuchData(report);
  std::string reason = "TOO MUCH DATA FOR AVAILABLE STORAGE";
  // An empty detail leaves the reason as the bare message, with no trailing colon.
  if (!detail.empty()) reason += ": " + detail;
  throw ProblemEnded{reason};
}

void endWithStationsNotInOrder(TextFile& report) {
  static const Format kNotInOrder{"(//'     ERROR STOP -- STATIONS NOT IN ORDER')"};
  kNotInOrder(report);
  throw ProblemEnded{"ERROR STOP -- STATIONS NOT IN ORDER"};
}

}  // namespace quendo
