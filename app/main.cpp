// quendo: the command-line host of the engine.
//
//   quendo run INPUT [-o DIR]   analyse the walls of INPUT in the run directory DIR
//   quendo --help | --version
//
// The host writes NAMES.dat into the run directory, naming the input data file
// and the five output files, runs the analysis there and says where the
// report, the plot data and the monitor log are.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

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
      "Exit status 0 when every problem of the input ran to its end.\n",
      to);
}

int fail(const std::string& reason) {
  std::fprintf(stderr, "quendo: %s\n", reason.c_str());
  return 1;
}

// NAMES.dat holds fixed-width records: names longer than 255 characters
// cannot be written into it.
bool writeNamesFile(const fs::path& runDir, const fs::path& input, const std::string& stem) {
  std::ofstream names(runDir / "NAMES.dat", std::ios::binary | std::ios::trunc);
  if (!names) return false;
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
  return static_cast<bool>(names);
}

int run(int argc, char** argv) {
  std::string inputArg;
  std::string dirArg;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0) {
      if (i + 1 >= argc) return fail("-o needs a directory");
      dirArg = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      return fail(std::string("unknown option ") + argv[i]);
    } else if (inputArg.empty()) {
      inputArg = argv[i];
    } else {
      return fail("only one input file can be given");
    }
  }
  if (inputArg.empty()) {
    printUsage(stderr);
    return 2;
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
  if (!writeNamesFile(runDir, input, stem)) return fail("cannot write NAMES.dat in '" + runDir.string() + "'");

  const quendo::RunOutcome outcome = quendo::runAnalysis(runDir);
  switch (outcome.status) {
    case quendo::RunStatus::FilesNotOpened:
      return fail(outcome.message);
    case quendo::RunStatus::Completed:
    case quendo::RunStatus::InputError:
    case quendo::RunStatus::Stopped:
      break;
  }
  std::printf("report:    %s\n", outcome.report.string().c_str());
  std::printf("plot data: %s\n", outcome.plot.string().c_str());
  std::printf("monitor:   %s\n", outcome.monitor.string().c_str());
  // The engine has already named the file, line and item on stderr and in the report.
  if (outcome.status == quendo::RunStatus::InputError) return fail("the run ended on an input error; see the report");
  if (outcome.status == quendo::RunStatus::Stopped) {
    const std::string code = outcome.stopCode ? "code " + std::to_string(*outcome.stopCode) : "no code";
    return fail("run stopped (" + code + ")" +
                (outcome.message.empty() ? "" : ": " + outcome.message));
  }
  if (outcome.failedSolutions > 0) {
    return fail(std::to_string(outcome.failedSolutions) +
                " problem(s) found no solution (deflection limit or iteration limit); see the report");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
