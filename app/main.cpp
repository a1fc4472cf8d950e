// quendo: the command-line host of the engine.
//
//   quendo run INPUT [-o DIR] [--json FILE|-] [--html FILE|-] [--quiet]
//   quendo plot RUN_DIR [--html FILE|-]
//   quendo convert IN -o OUT
//   quendo schema
//   quendo --help | --version
//
// The host writes NAMES.dat into the run directory, naming the input data file
// and the five output files, runs the analysis there, says where the report,
// the plot data and the monitor log are and prints a short summary of every
// problem. It keeps the results in a run record beside the report, from which
// `quendo plot` draws the page later; on request it also writes the results
// as JSON and an HTML page with the diagrams. INPUT may be a model file
// (.toml): its deck is written into the run directory and run like any other.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <string>

#include "commands.hpp"

using namespace quendo::app;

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
      "       output naming the input or a file of the run, the run directory in use\n"
      "       by another run, no run record to plot)\n"
      "  2    wrong command line\n"
      "  3    the run ended on an input error (see the report)\n"
      "  4    a problem found no solution, or a wall is not held (see the report)\n"
      "  5    the run stopped on a stop code\n"
      "  6    an output file could not be fully written (disk full, size limit),\n"
      "       the --json and --html files and the run record included\n"
      "  7    internal error (not enough memory, among others)\n"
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
  run->add_option("--html", request.html, "Also write an HTML page with the diagrams to FILE ('-' for standard output)")
      ->type_name("FILE|-");
  run->add_flag("-q,--quiet", request.quiet, "Do not print the summary of each problem");
  run->add_option("--min-passive-safety", request.minPassiveSafety,
                  "Warn when the passive safety of the embedment (ultimate soil resistance below the excavation\n"
                  "over the resistance mobilised there) is below X; default 1.5")
      ->type_name("X")
      ->check(CLI::PositiveNumber);

  std::string runDir, plotHtml;
  CLI::App* plot = app.add_subcommand("plot", "Write the HTML page with the diagrams of a run directory");
  plot->add_option("RUN_DIR", runDir, "Run directory made by 'quendo run'; the page shows that run's results")->required();
  plot->add_option("--html", plotHtml, "HTML file to write ('-' for standard output); default: RUN_DIR/<input name>.html")
      ->type_name("FILE|-");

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
    // Two documents on one stream could not be told apart.
    if (run->parsed() && request.json == "-" && request.html == "-") {
      throw CLI::ValidationError("--json - and --html -", "only one of them can go to standard output");
    }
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
  if (convert->parsed()) return convertModelCommand(convertIn, convertOut);
  if (schema->parsed()) return schemaCommand();
  std::cerr << app.help();
  return kExitUsage;
}
