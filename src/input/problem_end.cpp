/*
 * Builds the file-and-line prefixes used in input messages and ends a problem: each end routine
 * writes its notice to the report first, then throws ProblemEnded carrying the same text as the
 * reason.
 */
#include "input/problem_end.hpp"

#include "core/errors.hpp"
#include "report/format.hpp"

namespace quendo {

std::string inputPosition(const RunContext& ctx) {
  return ctx.input.fileName() + ", line " + std::to_string(ctx.input.lineNumber());
}

std::string controlRecordPosition(const RunContext& ctx) {
  // Takes the line stored with the control record, so the message points at that record rather
  // than at where the reader stands now.
  return ctx.input.fileName() + ", line " + std::to_string(ctx.control.line) + ": CONTROL RECORD";
}

void endWithTooMuchData(RunContext& ctx, const std::string& detail) {
  static const Format kTooMuchData{"(//'     TOO MUCH DATA FOR AVAILABLE STORAGE'//)"};
  kTooMuchData(ctx.report);
  std::string reason = "TOO MUCH DATA FOR AVAILABLE STORAGE";
  if (!detail.empty()) reason += ": " + detail;
  throw ProblemEnded{reason};
}

void endWithStationsNotInOrder(RunContext& ctx) {
  static const Format kNotInOrder{"(//'     ERROR STOP -- STATIONS NOT IN ORDER')"};
  kNotInOrder(ctx.report);
  throw ProblemEnded{"ERROR STOP -- STATIONS NOT IN ORDER"};
}

}  // namespace quendo
