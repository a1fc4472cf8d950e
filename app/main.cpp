// quendo: the command-line host of the engine.
//
//   quendo run INPUT [-o DIR]   analyse the walls of INPUT in the run directory DIR
//   quendo --help | --version
//
// The host writes NAMES.dat into the run directory, naming the input data file
// and the five output files, runs the analysis there and says where the
// report, the plot data and the monitor log are.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>

#include "quendo/analysis.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersion = "1.0";

void printUsage(std::FILE* to) {
  std::fputs(
      "usage: quendo run INPUT [-o DIR]\n"
      "       quendo --help\n"
      "       quendo --version\n"
      "\n"
      "Analyses the retaining walls described in the input data file INPUT.\n"
      "The run directory DIR (default: a directory beside INPUT named after it)\n"
      "receives NAMES.dat and the output files:\n"
      "  <name>.out  the engineering report\n"
      "  <name>.plt  the plot data\n"
      "  <name>.mon  the iteration monitor log\n"
      "\n"
      "Exit status:\n"
      "  0    every problem ran to its end with a solution\n"
      "  1    the files could not be set up (input unreadable, a file not opened, an\n"
      "       output naming the input, the run directory in use by another run)\n"
      "  2    wrong command line\n"
      "  3    the run ended on an input error (see the report)\n"
      "  4    a problem found no solution, or a wall is not held (see the report)\n"
      "  5    the run stopped on a stop code\n"
      "  6    an output file could not be fully written (disk full, size limit)\n"
      "  7    internal error of the engine\n"
      "  130  interrupted (SIGINT or SIGTERM); the files are closed, the report says so\n",
      to);
}

// Exit statuses of `quendo run`.
constexpr int kExitFiles = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInputError = 3;
constexpr int kExitNoSolution = 4;
constexpr int kExitStopped = 5;
constexpr int kExitWriteFailed = 6;
constexpr int kExitInternal = 7;
constexpr int kExitInterrupted = 130;

int fail(const std::string& reason, int status = kExitFiles) {
  std::fprintf(stderr, "quendo: %s\n", reason.c_str());
  return status;
}

void writeNamesRecords(std::ostream& names, const fs::path& runDir, const fs::path& input, const std::string& stem) {
  names << kVersion << '\n'
        << "quendo command-line run\n"
        << runDir.string() << '\n'
        << 1 << '\n'
        << input.string() << '\n'
        << stem << ".out\n"
        << stem << ".plt\n"
        << stem << ".mon\n"
        << stem << ".pyc\n"
        << stem << ".prs\n";
}

// NAMES.dat holds fixed-width records: names longer than 255 characters
// cannot be written into it. It is written under a name of its own and
// renamed into place, so that a run starting meanwhile in the same directory
// never reads a half-written names file.
bool writeNamesFile(const fs::path& runDir, const fs::path& input, const std::string& stem) {
  const fs::path temporary = runDir / ("NAMES.dat." + std::to_string(::getpid()) + ".tmp");
  {
    std::ofstream names(temporary, std::ios::binary | std::ios::trunc);
    if (!names) return false;
    writeNamesRecords(names, runDir, input, stem);
    names.flush();
    if (!names) {
      names.close();
      std::error_code ec;
      fs::remove(temporary, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, runDir / "NAMES.dat", ec);
  if (ec) fs::remove(temporary, ec);
  return !ec;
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
    thread_ = std::jthread([this, &source](std::stop_token done) {
      const timespec tick{0, 100'000'000};
      while (!done.stop_requested()) {
        if (sigtimedwait(&signals_, nullptr, &tick) > 0) source.request_stop();
      }
    });
  }
  ~InterruptWatcher() {
    thread_.request_stop();
    thread_.join();
    pthread_sigmask(SIG_UNBLOCK, &signals_, nullptr);
  }
  InterruptWatcher(const InterruptWatcher&) = delete;
  InterruptWatcher& operator=(const InterruptWatcher&) = delete;

 private:
  sigset_t signals_{};
  std::jthread thread_;
};

int exitStatus(const quendo::RunOutcome& outcome) {
  // The engine has already said on stderr what went wrong, with the file,
  // line and item, and the report carries the same message.
  switch (outcome.status) {
    case quendo::RunStatus::FilesNotOpened:
    case quendo::RunStatus::DirectoryInUse:
      return kExitFiles;
    case quendo::RunStatus::WriteFailed:
      return kExitWriteFailed;
    case quendo::RunStatus::Cancelled:
      return kExitInterrupted;
    case quendo::RunStatus::InternalError:
      return kExitInternal;
    case quendo::RunStatus::Stopped: {
      const std::string code = outcome.stopCode ? "code " + std::to_string(*outcome.stopCode) : "no code";
      return fail("run stopped (" + code + ")" + (outcome.message.empty() ? "" : ": " + outcome.message), kExitStopped);
    }
    case quendo::RunStatus::InputError:
      return fail("the run ended on an input error; see the report", kExitInputError);
    case quendo::RunStatus::Completed:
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
  return 0;
}

int run(int argc, char** argv) {
  std::string inputArg;
  std::string dirArg;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0) {
      if (i + 1 >= argc) return fail("-o needs a directory", kExitUsage);
      dirArg = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return fail(std::string("unknown option ") + argv[i], kExitUsage);
    } else if (inputArg.empty()) {
      inputArg = argv[i];
    } else {
      return fail("only one input file can be given", kExitUsage);
    }
  }
  if (inputArg.empty()) {
    printUsage(stderr);
    return kExitUsage;
  }
  std::error_code ec;
  const fs::path input = fs::absolute(inputArg, ec);
  if (ec || !fs::is_regular_file(input, ec)) return fail("cannot read the input file '" + inputArg + "'");
  const std::string stem = input.stem().string();
  const fs::path runDir = dirArg.empty() ? input.parent_path() / stem : fs::absolute(dirArg, ec);
  if (input.string().size() > 255) return fail("the input file's full name is longer than 255 characters");
  if (runDir == input || fs::is_regular_file(runDir, ec)) {
    return fail("the run directory '" + runDir.string() + "' is a file; give another with -o DIR");
  }
  fs::create_directories(runDir, ec);
  if (ec) return fail("cannot create the run directory '" + runDir.string() + "': " + ec.message());
  // The names file is written before the engine sees it: an input of that
  // name in the run directory would be replaced by it.
  if (fs::equivalent(input, runDir / "NAMES.dat", ec)) {
    return fail("the input file '" + input.string() + "' is the NAMES.dat of the run directory; give another with -o DIR");
  }
  if (!writeNamesFile(runDir, input, stem)) return fail("cannot write NAMES.dat in '" + runDir.string() + "'");

  std::stop_source stop;
  quendo::RunOutcome outcome;
  {
    const InterruptWatcher watcher(stop);
    outcome = quendo::runAnalysis(runDir, stop.get_token());
  }
  if (!outcome.report.empty()) {
    std::printf("report:    %s\n", outcome.report.string().c_str());
    std::printf("plot data: %s\n", outcome.plot.string().c_str());
    std::printf("monitor:   %s\n", outcome.monitor.string().c_str());
  }
  return exitStatus(outcome);
}

}  // namespace

int main(int argc, char** argv) {
  // Beyond a file size limit a write should fail and be reported like a full
  // disk, not kill the process with the report half written.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) {
    printUsage(stderr);
    return 2;
  }
  const std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    printUsage(stdout);
    return 0;
  }
  if (command == "--version") {
    std::printf("quendo %s\n", kVersion);
    return 0;
  }
  if (command == "run") return run(argc, argv);
  std::fprintf(stderr, "quendo: unknown command '%s'\n", command.c_str());
  printUsage(stderr);
  return 2;
}
