// quendo: the command-line host of the engine.
//
//   quendo run INPUT [-o DIR] [--json FILE|-] [--html FILE] [--quiet]
//   quendo plot RUN_DIR [--html FILE]
//   quendo convert IN -o OUT
//   quendo schema
//   quendo --help | --version
//
// The host writes NAMES.dat into the run directory, naming the input data file
// and the five output files, runs the analysis there, says where the report,
// the plot data and the monitor log are and prints a short summary of every
// problem. On request it also writes the results as JSON and an HTML page
// with the diagrams. INPUT may be a model file (.toml): its deck is written
// into the run directory and run like any other.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "html_report.hpp"
#include "model_host.hpp"
#include "quendo/assessment.hpp"
#include "results_json.hpp"
#include "run_host.hpp"
#include "summary.hpp"

namespace fs = std::filesystem;
using namespace quendo::app;

namespace {

// Writes `text` to `target`, or to standard output for "-". A failed write
// is reported: a results file that silently lacks its end is worse than none.
int writeText(const std::string& target, const std::string& text) {
  if (target == "-") {
    std::cout << text << std::flush;
    return std::cout ? kExitSolved : fail("cannot write to standard output", kExitWriteFailed);
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return out ? kExitSolved : fail("cannot write '" + target + "'", kExitWriteFailed);
}

struct RunRequest {
  std::string input;
  std::string runDir;
  std::string json;
  std::string html;
  bool quiet = false;
  double minPassiveSafety = quendo::kDefaultMinPassiveSafety;
};

// Judges every problem against the limit asked for and says on stderr which
// walls are close to failing. These warnings leave the exit status alone:
// the analysis itself succeeded.
void judgeSafety(quendo::RunOutcome& outcome, double minPassiveSafety) {
  for (quendo::ProblemResults& p : outcome.results) {
    for (const std::string& warning : quendo::applySafetyLimit(p, minPassiveSafety)) {
      std::fprintf(stderr, "quendo: warning: problem %d: %s\n", p.number, warning.c_str());
    }
  }
}

// The JSON and the HTML page of a run; the run's own status stays the exit
// status unless one of them cannot be written.
int writeResultFiles(const RunRequest& request, const quendo::RunOutcome& outcome, const fs::path& input,
                     const std::string& summary, std::FILE* info, int status) {
  if (request.json.empty() && request.html.empty()) return status;
  const nlohmann::ordered_json results = resultsToJson(outcome, input.string(), kVersion);
  const std::string text = resultsText(results);
  if (!request.json.empty()) {
    if (const int code = writeText(request.json, text + "\n"); code != kExitSolved) status = code;
  }
  if (!request.html.empty()) {
    if (const int code = writeText(request.html, renderHtmlReport(results, text, summary)); code != kExitSolved) {
      status = code;
    } else if (request.html != "-") {
      std::error_code ec;
      std::fprintf(info, "html:      %s\n", fs::absolute(request.html, ec).string().c_str());
    }
  }
  return status;
}

// The plausibility warnings of a model go with the results of their stage.
void addModelWarnings(quendo::RunOutcome& outcome, const std::vector<quendo::model::Diagnostic>& warnings) {
  for (const quendo::model::Diagnostic& w : warnings) {
    std::size_t stage = 0;
    if (w.keyPath.rfind("stages[", 0) == 0) stage = std::strtoul(w.keyPath.c_str() + 7, nullptr, 10);
    if (stage < outcome.results.size()) outcome.results[stage].warnings.push_back(w.keyPath + ": " + w.message);
  }
}

int runCommand(const RunRequest& request) {
  fs::path input, runDir;
  std::string deckArg = request.input, runDirArg = request.runDir;
  std::vector<quendo::model::Diagnostic> warnings;
  const bool model = isModelFile(request.input);
  if (model) {
    // The model's deck is kept in the run directory, so the run can be
    // repeated with the engine alone.
    fs::path deck;
    if (const int code = writeModelDeck(request.input, request.runDir, deck, warnings); code != kExitSolved) {
      return code;
    }
    deckArg = deck.string();
    runDirArg = deck.parent_path().string();
  }
  if (const int code = prepareRunDirectory(deckArg, runDirArg, input, runDir); code != kExitSolved) {
    return code;
  }
  quendo::RunOutcome outcome = runInterruptible(runDir);
  addModelWarnings(outcome, warnings);
  judgeSafety(outcome, request.minPassiveSafety);
  if (model) {
    std::error_code ec;
    input = fs::absolute(request.input, ec);
  }
  // With the JSON on standard output, everything else goes to stderr.
  std::FILE* info = request.json == "-" ? stderr : stdout;
  if (!outcome.report.empty()) {
    std::fprintf(info, "report:    %s\n", outcome.report.string().c_str());
    std::fprintf(info, "plot data: %s\n", outcome.plot.string().c_str());
    std::fprintf(info, "monitor:   %s\n", outcome.monitor.string().c_str());
  }
  const std::string summary = formatSummary(outcome.results);
  if (!request.quiet && !summary.empty()) std::fprintf(info, "\n%s", summary.c_str());
  return writeResultFiles(request, outcome, input, summary, info, exitStatus(outcome));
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
int plotCommand(const std::string& runDirArg, const std::string& htmlArg) {
  std::error_code ec;
  const fs::path runDir = fs::absolute(runDirArg, ec);
  fs::path input;
  if (ec || !inputOfRunDirectory(runDir, input)) {
    return fail("'" + runDirArg + "' is not a run directory (no readable NAMES.dat naming an input file)", kExitFiles);
  }
  std::string scratchName = (fs::temp_directory_path(ec) / "quendo-plot-XXXXXX").string();
  if (ec || mkdtemp(scratchName.data()) == nullptr) return fail("cannot create a scratch directory", kExitFiles);
  const fs::path scratch(scratchName);

  RunRequest request;
  request.input = input.string();
  request.runDir = (scratch / "run").string();
  request.html = htmlArg.empty() ? (runDir / (input.stem().string() + ".html")).string() : htmlArg;
  fs::path absoluteInput, scratchRun;
  int status = prepareRunDirectory(request.input, request.runDir, absoluteInput, scratchRun);
  if (status == kExitSolved) {
    quendo::RunOutcome outcome = runInterruptible(scratchRun);
    judgeSafety(outcome, request.minPassiveSafety);
    status = writeResultFiles(request, outcome, absoluteInput, formatSummary(outcome.results), stdout,
                              exitStatus(outcome));
  }
  fs::remove_all(scratch, ec);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Beyond a file size limit a write should fail and be reported like a full
  // disk, not kill the process with the report half written.
  std::signal(SIGXFSZ, SIG_IGN);
  CLI::App app{"quendo: analysis of flexible retaining walls (beam-column on nonlinear p-y springs)"};
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", std::string("quendo ") + kVersion);
  app.footer(
      "Exit status:\n"
      "  0    every problem ran to its end with a solution\n"
      "  1    the files could not be set up (input unreadable, a file not opened, an\n"
      "       output naming the input, the run directory in use by another run)\n"
      "  2    wrong command line\n"
      "  3    the run ended on an input error (see the report)\n"
      "  4    a problem found no solution, or a wall is not held (see the report)\n"
      "  5    the run stopped on a stop code\n"
      "  6    an output file could not be fully written (disk full, size limit),\n"
      "       the --json and --html files included\n"
      "  7    internal error of the engine\n"
      "  130  interrupted (SIGINT or SIGTERM); the files are closed, the report says so");

  RunRequest request;
  CLI::App* run = app.add_subcommand("run", "Analyse the retaining walls described in an input data file");
  run->add_option("INPUT", request.input, "Input data file (.dat) or model file (.toml)")->required();
  run->add_option("-o,--output-dir", request.runDir,
                  "Run directory for NAMES.dat and the report (.out), plot data (.plt) and monitor log (.mon);\n"
                  "default: a directory beside INPUT named after it")
      ->type_name("DIR");
  run->add_option("--json", request.json, "Also write the results as JSON to FILE ('-' for standard output)")
      ->type_name("FILE|-");
  run->add_option("--html", request.html, "Also write an HTML page with the diagrams to FILE")->type_name("FILE");
  run->add_flag("-q,--quiet", request.quiet, "Do not print the summary of each problem");
  run->add_option("--min-passive-safety", request.minPassiveSafety,
                  "Warn when the passive safety of the embedment (ultimate soil resistance below the excavation\n"
                  "over the resistance mobilised there) is below X; default 1.5")
      ->type_name("X")
      ->check(CLI::PositiveNumber);

  std::string runDir, plotHtml;
  CLI::App* plot = app.add_subcommand("plot", "Write the HTML page with the diagrams of a run directory");
  plot->add_option("RUN_DIR", runDir, "Run directory made by 'quendo run' (or any with a NAMES.dat)")->required();
  plot->add_option("--html", plotHtml, "HTML file to write; default: RUN_DIR/<input name>.html")->type_name("FILE");

  std::string convertIn, convertOut;
  CLI::App* convert = app.add_subcommand(
      "convert", "Convert a deck to a model file or back; the direction by the extensions (.toml: a model)");
  convert->add_option("IN", convertIn, "Deck (.dat) or model file (.toml) to read")->required();
  convert->add_option("-o,--output", convertOut, "File to write (.toml: a model, else a deck)")
      ->required()
      ->type_name("OUT");
  CLI::App* schema = app.add_subcommand("schema", "Print the JSON Schema of model files");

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
  if (convert->parsed()) return convertCommand(convertIn, convertOut);
  if (schema->parsed()) {
    std::cout << quendo::model::schemaJson() << std::flush;
    return std::cout ? kExitSolved : kExitWriteFailed;
  }
  std::cerr << app.help();
  return kExitUsage;
}
