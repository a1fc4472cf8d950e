// The C entry point and the C++ interface.
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/driver.hpp"
#include "quendo/analysis.hpp"
#include "quendo/quendo.h"

namespace quendo {

// The one place where the engine's messages meet a process stream, and only
// when the host has not given a sink of its own. One write per message:
// stderr is unbuffered, and two runs side by side must not mix their lines.
MessageSink stderrSink() {
  return [](const Message& message) {
    const std::string line = message.text + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  };
}

Analysis::Analysis() : context_(std::make_unique<RunContext>()) {}
Analysis::~Analysis() = default;

RunOutcome Analysis::run(const std::filesystem::path& directory, std::stop_token stop, MessageSink sink) {
  return runAllProblems(*context_, directory, std::move(stop), std::move(sink));
}

RunOutcome runAnalysis(const std::filesystem::path& directory, std::stop_token stop, MessageSink sink) {
  try {
    Analysis analysis;
    return analysis.run(directory, std::move(stop), std::move(sink));
  } catch (...) {
    // Only the context's allocation can fail here.
    RunOutcome outcome;
    outcome.status = RunStatus::InternalError;
    outcome.message = "internal error: not enough memory for the analysis state";
    // Said like every other end of a run; a sink that cannot say it either
    // leaves the outcome to speak.
    try {
      const MessageSink say = sink ? sink : stderrSink();
      say(Message{MessageKind::Error, "quendo: " + outcome.message});
    } catch (...) {
    }
    return outcome;
  }
}

namespace {

// The one persistent analysis behind the C entry point: the file names
// outlive a call, as hosts expect. Created on first use.
Analysis& persistentAnalysis() {
  static Analysis analysis;
  return analysis;
}

int32_t statusOf(const RunOutcome& outcome) {
  switch (outcome.status) {
    case RunStatus::Completed:
    case RunStatus::InputError:
      return QUENDO_STATUS_RUN;
    case RunStatus::Stopped:
    case RunStatus::Cancelled:
      return QUENDO_STATUS_STOPPED;
    case RunStatus::FilesNotOpened:
      return QUENDO_STATUS_FILES_NOT_OPENED;
    case RunStatus::WriteFailed:
      return QUENDO_STATUS_WRITE_FAILED;
    case RunStatus::DirectoryInUse:
      return QUENDO_STATUS_IN_USE;
    case RunStatus::InternalError:
      break;
  }
  return QUENDO_STATUS_INTERNAL_ERROR;
}

// The entry point is not re-entrant: calls from several host threads take
// their turn. The lock is free when nobody else holds it.
std::mutex& entryMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

}  // namespace quendo

extern "C" QUENDO_API int32_t QUENDO_CALL IQUENDO(int32_t first, int32_t second) {
  if (first != QUENDO_AGREED_FIRST || second != QUENDO_AGREED_SECOND) return QUENDO_STATUS_WRONG_ARGS;
  try {
    const std::lock_guard<std::mutex> lock(quendo::entryMutex());
    std::error_code ec;
    auto here = std::filesystem::current_path(ec);
    if (ec) here = ".";
    return quendo::statusOf(quendo::persistentAnalysis().run(here));
  } catch (...) {
    // Nothing may escape into a C host.
    return QUENDO_STATUS_INTERNAL_ERROR;
  }
}
