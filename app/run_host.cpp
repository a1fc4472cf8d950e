#include "run_host.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace quendo::app {

namespace {

// The ten records of NAMES.dat: the version label, two free texts, the run
// directory, a number, then the input and the run's five output files.
std::string namesRecords(const fs::path& runDir, const fs::path& input, const std::string& stem) {
  std::string text;
  for (const std::string& record :
       {std::string(kReportVersionLabel), std::string("quendo command-line run"), runDir.string(), std::string("1"),
        input.string(), stem + ".out", stem + ".plt", stem + ".mon", stem + ".pyc", stem + ".prs"}) {
    text += record;
    text += '\n';
  }
  return text;
}

// SIGINT and SIGTERM ask the engine to stop at its next iteration, so the
// files end cleanly. The signals are taken by a thread of their own
// (sigwait), which can call the stop source safely.
class InterruptWatcher {
 public:
  explicit InterruptWatcher(std::stop_source& source) {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);  // for this thread and those it starts
    try {
      thread_ = std::jthread([this, &source](std::stop_token done) {
        const timespec tick{0, 100'000'000};
        while (!done.stop_requested()) {
          if (sigtimedwait(&signals_, nullptr, &tick) > 0) source.request_stop();
        }
      });
    } catch (const std::system_error& error) {
      // No thread (out of memory or of threads): the signals get their
      // default action back, and the caller learns why.
      pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr);
      throw std::system_error(error.code(), "cannot start the interrupt watcher");
    }
  }
  ~InterruptWatcher() {
    // Wake the watcher at once rather than at its next tick: a signal of its
    // own set, sent to that thread alone, ends its wait.
    thread_.request_stop();
    pthread_kill(thread_.native_handle(), SIGTERM);
    thread_.join();
    pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr);
  }
  InterruptWatcher(const InterruptWatcher&) = delete;
  InterruptWatcher& operator=(const InterruptWatcher&) = delete;

 private:
  sigset_t signals_{};
  std::jthread thread_;
};

}  // namespace

int fail(const std::string& reason, int status) {
  std::fprintf(stderr, "quendo: %s\n", terminalText(reason).c_str());
  return status;
}

std::string terminalText(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<RoleFile> RunPaths::files() const {
  return {{input, "input data file"},          {namesFile(), "names file"},
          {output(".out"), "output report"},   {output(".plt"), "plot-data file"},
          {output(".mon"), "monitor file"},    {output(".pyc"), "curve file"},
          {output(".prs"), "pressure file"}};
}

int resolveRunPaths(const std::string& inputArg, const std::string& runDirArg, RunPaths& paths, std::string& reason) {
  const auto fail = [&reason](std::string why, int status) {
    reason = std::move(why);
    return status;
  };
  std::error_code ec;
  const fs::path given = fs::absolute(inputArg, ec);
  if (!ec) paths.input = fs::canonical(given.parent_path(), ec) / given.filename();
  if (ec || !fs::is_regular_file(paths.input, ec)) {
    return fail("cannot read the input file '" + inputArg + "'", kExitFiles);
  }
  paths.stem = paths.input.stem().string();
  if (runDirArg.empty()) {
    paths.runDir = paths.input.parent_path() / paths.stem;
  } else {
    paths.runDir = fs::weakly_canonical(fs::absolute(runDirArg, ec), ec);
    if (ec) return fail("cannot use the run directory '" + runDirArg + "': " + ec.message(), kExitFiles);
  }
  if (paths.input.string().size() > 255) {
    return fail("the input file's full name is longer than 255 characters", kExitFiles);
  }
  if (paths.runDir == paths.input || fs::is_regular_file(paths.runDir, ec)) {
    return fail("the run directory '" + paths.runDir.string() + "' is a file; give another with -o DIR", kExitFiles);
  }
  // The names file is written before the engine sees it: an input of that
  // name in the run directory would be replaced by it.
  if (sameFile(paths.input, paths.namesFile())) {
    return fail("the input file '" + paths.input.string() +
                    "' is the NAMES.dat of the run directory; give another with -o DIR",
                kExitFiles);
  }
  return kExitSolved;
}

int prepareRunDirectory(const RunPaths& paths, std::string& reason) {
  std::error_code ec;
  fs::create_directories(paths.runDir, ec);
  if (ec) {
    reason = "cannot create the run directory '" + paths.runDir.string() + "': " + ec.message();
    return kExitFiles;
  }
  // NAMES.dat holds fixed-width records: names longer than 255 characters
  // cannot be written into it (resolveRunPaths refuses them). It is replaced
  // whole, so that a run starting meanwhile in the same directory never
  // reads a half-written names file.
  if (std::string why = replaceFile(paths.namesFile().string(), namesRecords(paths.runDir, paths.input, paths.stem));
      !why.empty()) {
    reason = std::move(why);
    return kExitFiles;
  }
  return kExitSolved;
}

int prepareRunDirectory(const std::string& inputArg, const std::string& runDirArg, fs::path& input, fs::path& runDir,
                        std::string& reason) {
  RunPaths paths;
  int status = resolveRunPaths(inputArg, runDirArg, paths, reason);
  if (status == kExitSolved) status = prepareRunDirectory(paths, reason);
  input = paths.input;
  runDir = paths.runDir;
  return status;
}

int prepareRunDirectory(const std::string& inputArg, const std::string& runDirArg, fs::path& input, fs::path& runDir) {
  std::string reason;
  const int status = prepareRunDirectory(inputArg, runDirArg, input, runDir, reason);
  return status == kExitSolved ? status : fail(reason, status);
}

MessageSink commandSink() {
  return [](const Message& message) {
    std::string line;
    std::string_view text = message.text;
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
      line += terminalText(text.substr(0, end)) + '\n';
      text.remove_prefix(end + 1);
    }
    line += terminalText(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  };
}

RunOutcome runInterruptible(const fs::path& runDir) {
  std::stop_source stop;
  const InterruptWatcher watcher(stop);
  return runAnalysis(runDir, stop.get_token(), commandSink());
}

int exitStatus(const RunOutcome& outcome) {
  // The run's messages, shown through commandSink, have said what went
  // wrong with the file, line and item (the report carries the same); a
  // run that ended on its own failure needs no further line.
  switch (outcome.status) {
    case RunStatus::FilesNotOpened:
    case RunStatus::DirectoryInUse:
      return kExitFiles;
    case RunStatus::WriteFailed:
      return kExitWriteFailed;
    case RunStatus::Cancelled:
      return kExitInterrupted;
    case RunStatus::InternalError:
      return kExitInternal;
    case RunStatus::Stopped:
      return kExitStopped;  // the run's last message names the stop and its code
    case RunStatus::InputError:
      return fail("the run ended on an input error; see the report", kExitInputError);
    case RunStatus::Completed:
      break;
  }
  if (outcome.failedSolutions > 0) {
    return fail(std::to_string(outcome.failedSolutions) +
                    " problem(s) found no solution (deflection limit or iteration limit); see the report",
                kExitNoSolution);
  }
  if (!outcome.warnings.empty()) {
    return fail(std::to_string(outcome.warnings.size()) + " problem(s) with a wall that nothing holds; see the report",
                kExitNoSolution);
  }
  return kExitSolved;
}

}  // namespace quendo::app
