// The C entry point and the C++ interface.
#include <filesystem>
#include <system_error>

#include "engine/driver.hpp"
#include "quendo/analysis.hpp"
#include "quendo/quendo.h"

namespace quendo {

Analysis::Analysis() : context_(std::make_unique<RunContext>()) {}
Analysis::~Analysis() = default;

RunOutcome Analysis::run(const std::filesystem::path& directory) { return runAllProblems(*context_, directory); }

RunOutcome runAnalysis(const std::filesystem::path& directory) {
  Analysis analysis;
  return analysis.run(directory);
}

namespace {
// The one persistent analysis behind the C entry point: the file names and the
// curve table outlive a call, as hosts expect.
Analysis& persistentAnalysis() {
  static Analysis analysis;
  return analysis;
}
}  // namespace

}  // namespace quendo

extern "C" QUENDO_EXPORT int32_t QUENDO_CALL IQUENDO(int32_t first, int32_t second) {
  if (first != QUENDO_AGREED_FIRST || second != QUENDO_AGREED_SECOND) return QUENDO_STATUS_WRONG_ARGS;
  std::error_code ec;
  auto here = std::filesystem::current_path(ec);
  if (ec) here = ".";
  try {
    const quendo::RunOutcome outcome = quendo::persistentAnalysis().run(here);
    return outcome.status == quendo::RunStatus::Stopped ? QUENDO_STATUS_STOPPED : QUENDO_STATUS_RUN;
  } catch (...) {
    // Nothing may escape into a C host.
    return QUENDO_STATUS_STOPPED;
  }
}
