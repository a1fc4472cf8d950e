// quendo: the command-line host of the engine.
//
//   quendo run INPUT [-o DIR] [--json FILE|-] [--html FILE] [--quiet]
//   quendo plot RUN_DIR [--html FILE]
//   quendo --help | --version
//
// The host writes NAMES.dat into the run directory, naming the input data file
// and the five output files, runs the analysis there, says where the report,
// the plot data and the monitor log are and prints a short summary of every
// problem. On request it also writes the results as JSON and an HTML page
// with the diagrams.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "html_report.hpp"
#include "quendo/analysis.hpp"
#include "results_json.hpp"
#include "summary.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersion = "1.0";

// Exit codes (README, "Exit codes").
constexpr int kExitSolved = 0;
constexpr int kExitNotSolved = 1;
constexpr int kExitUsage = 2;
constexpr int kExitFiles = 3;

int fail(int code, const std::string& reason) {
  std::fprintf(stderr, "quendo: %s\n", reason.c_str());
  return code;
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
  names.close();
  return static_cast<bool>(names);
}

// Writes `text` to `target`, or to standard output for "-". A failed write
// is reported: a results file that silently lacks its end is worse than none.
bool writeText(const std::string& target, const std::string& text, std::string& problem) {
  if (target == "-") {
    std::cout << text << std::flush;
    if (!std::cout) problem = "cannot write to standard output";
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) problem = "cannot write '" + target + "'";
  return static_cast<bool>(out);
}

struct RunRequest {
  std::string input;
  std::string runDir;
  std::string json;
  std::string html;
  bool quiet = false;
};

// Prepares the run directory and runs the analysis there.
int analyse(const RunRequest& request, quendo::RunOutcome& outcome, fs::path& input) {
  std::error_code ec;
  input = fs::absolute(request.input, ec);
  if (ec || !fs::is_regular_file(input, ec)) return fail(kExitFiles, "cannot read the input file '" + request.input + "'");
  const std::string stem = input.stem().string();
  const fs::path runDir = request.runDir.empty() ? input.parent_path() / stem : fs::absolute(request.runDir, ec);
  if (input.string().size() > 255) return fail(kExitFiles, "the input file's full name is longer than 255 characters");
  if (runDir == input || fs::is_regular_file(runDir, ec)) {
    return fail(kExitFiles, "the run directory '" + runDir.string() + "' is a file; give another with -o DIR");
  }
  fs::create_directories(runDir, ec);
  if (ec) return fail(kExitFiles, "cannot create the run directory '" + runDir.string() + "': " + ec.message());
  if (!writeNamesFile(runDir, input, stem)) {
    return fail(kExitFiles, "cannot write NAMES.dat in '" + runDir.string() + "'");
  }
  outcome = quendo::runAnalysis(runDir);
  if (outcome.status == quendo::RunStatus::FilesNotOpened) return fail(kExitFiles, outcome.message);
  return kExitSolved;
}

// The exit code of an analysis that ran, with its one-line reason on stderr.
int verdict(const quendo::RunOutcome& outcome) {
  // The engine has already named the file, line and item on stderr and in the report.
  switch (outcome.status) {
    case quendo::RunStatus::Completed: break;
    case quendo::RunStatus::InputError:
      return fail(kExitNotSolved, "the run ended on an input error; see the report");
    case quendo::RunStatus::Stopped:
      return fail(kExitNotSolved, "run stopped (code " + std::to_string(outcome.stopCode) + ")" +
                                      (outcome.message.empty() ? "" : ": " + outcome.message));
    case quendo::RunStatus::FilesNotOpened: return fail(kExitFiles, outcome.message);
  }
  if (outcome.failedSolutions > 0) {
    return fail(kExitNotSolved, std::to_string(outcome.failedSolutions) +
                                    " problem(s) found no solution (deflection limit or iteration limit); see the report");
  }
  return kExitSolved;
}

int runCommand(const RunRequest& request) {
  quendo::RunOutcome outcome;
  fs::path input;
  if (const int code = analyse(request, outcome, input); code != kExitSolved) return code;

  // With the JSON on standard output, everything else goes to stderr.
  std::FILE* info = request.json == "-" ? stderr : stdout;
  std::fprintf(info, "report:    %s\n", outcome.report.string().c_str());
  std::fprintf(info, "plot data: %s\n", outcome.plot.string().c_str());
  std::fprintf(info, "monitor:   %s\n", outcome.monitor.string().c_str());
  const std::string summary = quendo::app::formatSummary(outcome.results);
  if (!request.quiet) std::fprintf(info, "\n%s", summary.c_str());

  int code = verdict(outcome);
  if (request.json.empty() && request.html.empty()) return code;
  const nlohmann::ordered_json results = quendo::app::resultsToJson(outcome, input.string(), kVersion);
  std::string problem;
  if (!request.json.empty() &&
      !writeText(request.json, results.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", problem)) {
    code = fail(kExitFiles, problem);
  }
  if (!request.html.empty()) {
    if (!writeText(request.html, quendo::app::renderHtmlReport(results, summary), problem)) {
      code = fail(kExitFiles, problem);
    } else if (request.html != "-") {
      std::fprintf(info, "html:      %s\n", fs::absolute(request.html).string().c_str());
    }
  }
  return code;
}

std::string trimmedLine(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// The input data file named in a run directory's NAMES.dat (its fifth line),
// taken relative to the run directory.
bool inputOfRunDirectory(const fs::path& runDir, fs::path& input) {
  std::ifstream names(runDir / "NAMES.dat");
  std::string line;
  for (int i = 0; i < 5; ++i) {
    if (!std::getline(names, line)) return false;
  }
  line = trimmedLine(line);
  if (line.empty()) return false;
  input = fs::path(line).is_relative() ? runDir / line : fs::path(line);
  return true;
}

// Draws a run directory: runs the analysis of the input it names again in a
// private scratch directory (the run directory's files are left as they are)
// and writes the HTML page from those results.
int plotCommand(const std::string& runDirArg, std::string html) {
  std::error_code ec;
  const fs::path runDir = fs::absolute(runDirArg, ec);
  fs::path input;
  if (ec || !inputOfRunDirectory(runDir, input)) {
    return fail(kExitFiles, "'" + runDirArg + "' is not a run directory (no readable NAMES.dat naming an input file)");
  }
  std::string scratchName = (fs::temp_directory_path(ec) / "quendo-plot-XXXXXX").string();
  if (ec || mkdtemp(scratchName.data()) == nullptr) return fail(kExitFiles, "cannot create a scratch directory");
  const fs::path scratch(scratchName);
  if (html.empty()) html = (runDir / (input.stem().string() + ".html")).string();

  RunRequest request;
  request.input = input.string();
  request.runDir = (scratch / "run").string();
  request.html = html;
  request.quiet = true;
  int code = kExitFiles;
  {
    // The scratch run's file names would only confuse: keep its stdout quiet.
    quendo::RunOutcome outcome;
    fs::path absoluteInput;
    code = analyse(request, outcome, absoluteInput);
    if (code == kExitSolved) {
      code = verdict(outcome);
      const std::string summary = quendo::app::formatSummary(outcome.results);
      const nlohmann::ordered_json results = quendo::app::resultsToJson(outcome, absoluteInput.string(), kVersion);
      std::string problem;
      if (!writeText(html, quendo::app::renderHtmlReport(results, summary), problem)) {
        code = fail(kExitFiles, problem);
      } else if (html != "-") {
        std::printf("html: %s\n", fs::absolute(html).string().c_str());
      }
    }
  }
  fs::remove_all(scratch, ec);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"quendo: analysis of flexible retaining walls (beam-column on nonlinear p-y springs)"};
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", std::string("quendo ") + kVersion);
  app.footer(
      "Exit status: 0 every problem solved; 1 a problem found no solution, ended on an input\n"
      "error or the run stopped; 2 bad command line; 3 a file could not be read or written.");

  RunRequest request;
  CLI::App* run = app.add_subcommand("run", "Analyse the retaining walls described in an input data file");
  run->add_option("INPUT", request.input, "Input data file")->required();
  run->add_option("-o,--output-dir", request.runDir,
                  "Run directory for NAMES.dat and the report (.out), plot data (.plt) and monitor log (.mon);\n"
                  "default: a directory beside INPUT named after it");
  run->add_option("--json", request.json, "Also write the results as JSON to FILE ('-' for standard output)")
      ->type_name("FILE|-");
  run->add_option("--html", request.html, "Also write an HTML page with the diagrams to FILE")->type_name("FILE");
  run->add_flag("-q,--quiet", request.quiet, "Do not print the summary of each problem");

  std::string runDir, plotHtml;
  CLI::App* plot = app.add_subcommand("plot", "Write the HTML page with the diagrams of a run directory");
  plot->add_option("RUN_DIR", runDir, "Run directory made by 'quendo run' (or any with a NAMES.dat)")->required();
  plot->add_option("--html", plotHtml, "HTML file to write; default: RUN_DIR/<input name>.html")->type_name("FILE");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitUsage;
  }
  if (run->parsed()) return runCommand(request);
  if (plot->parsed()) return plotCommand(runDir, plotHtml);
  std::cerr << app.help();
  return kExitUsage;
}
