// The command's subcommands: what `quendo run`, `plot`, `convert` and
// `schema` do once the command line has been read (main.cpp).
#include "commands.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "html_report.hpp"
#include "model.hpp"
#include "model_host.hpp"
#include "output_files.hpp"
#include "quendo/assessment.hpp"
#include "results_json.hpp"
#include "run_host.hpp"
#include "run_record.hpp"
#include "summary.hpp"

namespace quendo::app {

namespace fs = std::filesystem;

namespace {

// The JSON and HTML files asked for, as files to keep apart from the run's
// (standard output takes no part).
std::vector<RoleFile> requestedFiles(const std::string& json, const std::string& html) {
  std::vector<RoleFile> files;
  if (!json.empty() && json != "-") files.push_back({json, "JSON file"});
  if (!html.empty() && html != "-") files.push_back({html, "HTML file"});
  return files;
}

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
int writeResultFiles(const std::string& json, const std::string& html, const RunRecord& record,
                     const std::string& text, std::FILE* info, int status) {
  if (!json.empty()) {
    if (const int code = writeOutputFile(json, text + "\n"); code != kExitSolved) status = code;
  }
  if (!html.empty()) {
    if (const int code = writeOutputFile(html, renderHtmlReport(record.results, text, record.summary));
        code != kExitSolved) {
      status = code;
    } else if (html != "-") {
      std::error_code ec;
      std::fprintf(info, "html:      %s\n", terminalText(fs::absolute(html, ec).string()).c_str());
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

int runOnce(const RunRequest& request) {
  RunPaths paths;
  std::string reason;
  if (const int code = resolveRunPaths(request.input, request.runDir, paths, reason); code != kExitSolved) {
    return fail(reason, code);
  }
  // What the user gave: a deck, or a model whose deck is written into the
  // run directory and kept there, so the run can be repeated with the engine alone.
  const fs::path source = paths.input;
  const bool model = isModelFile(source);
  if (model) paths.input = paths.runDir / (paths.stem + ".dat");
  const fs::path recordPath = runRecordPath(paths.runDir, paths.stem);
  std::vector<RoleFile> runFiles = paths.files();
  runFiles.push_back({recordPath, "run record"});
  if (model) runFiles.push_back({source, "model file"});
  if (const int code = checkFilesApart(requestedFiles(request.json, request.html), runFiles); code != kExitSolved) {
    return code;
  }
  RunRecord record;
  record.inputFingerprint = inputFingerprint(source);
  std::vector<quendo::model::Diagnostic> warnings;
  if (model) {
    fs::path deck;
    if (const int code = writeModelDeck(source.string(), paths.runDir.string(), deck, warnings); code != kExitSolved) {
      return code;
    }
  }
  if (const int code = prepareRunDirectory(paths, reason); code != kExitSolved) return fail(reason, code);

  quendo::RunOutcome outcome = runInterruptible(paths.runDir);
  addModelWarnings(outcome, warnings);
  judgeSafety(outcome, request.minPassiveSafety);
  // With the JSON or the page on standard output, everything else goes to stderr.
  std::FILE* info = request.json == "-" || request.html == "-" ? stderr : stdout;
  if (!outcome.report.empty()) {
    std::fprintf(info, "report:    %s\n", terminalText(outcome.report.string()).c_str());
    std::fprintf(info, "plot data: %s\n", terminalText(outcome.plot.string()).c_str());
    std::fprintf(info, "monitor:   %s\n", terminalText(outcome.monitor.string()).c_str());
  }
  int status = exitStatus(outcome);
  // The engine's files are complete here: what fails from now on is the
  // command's own output, reported as a write failure.
  try {
    record.summary = formatSummary(outcome.results);
    if (!request.quiet && !record.summary.empty()) std::fprintf(info, "\n%s", record.summary.c_str());
    record.results = resultsToJson(outcome, source.string(), kVersion);
    const std::string text = resultsText(record.results);
    // The record is kept only beside files the engine wrote for this run.
    if (!outcome.report.empty()) {
      if (const int code = writeOutputFile(recordPath.string(), runRecordText(record, text)); code != kExitSolved) {
        status = code;
      }
    }
    return writeResultFiles(request.json, request.html, record, text, info, status);
  } catch (const std::bad_alloc&) {
    // Only the command's own outputs are lost when the engine's files are
    // complete: a write failure. Otherwise the engine's fault stays the status.
    const bool engineFilesComplete = !outcome.report.empty() && outcome.status != quendo::RunStatus::InternalError &&
                                     outcome.status != quendo::RunStatus::WriteFailed;
    if (!engineFilesComplete) return fail("not enough memory for the summary and the results", status);
    return fail("not enough memory for the summary, the run record and the JSON and HTML results "
                "(the report, plot data and monitor log are complete)",
                kExitWriteFailed);
  }
}

std::string trimmedLine(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// The files named in a run directory's NAMES.dat (records 5 to 10: the input,
// then the report, plot data, monitor log, curve and pressure files), taken
// relative to the run directory; an empty record gives an empty path.
bool namesOfRunDirectory(const fs::path& runDir, std::vector<fs::path>& files) {
  std::ifstream names(runDir / "NAMES.dat");
  std::string line;
  for (int record = 1; record <= 10 && std::getline(names, line); ++record) {
    if (record < 5) continue;
    line = trimmedLine(line);
    files.push_back(line.empty() ? fs::path() : fs::path(line).is_relative() ? runDir / line : fs::path(line));
  }
  return !files.empty() && !files.front().empty();
}

// Draws a run directory from its run record: the results the run itself
// produced, so the page always agrees with the report beside it. An input
// edited since the run is named, and its edits are not drawn.
int plotOnce(const std::string& runDirArg, const std::string& htmlArg) {
  std::error_code ec;
  const fs::path runDir = fs::absolute(runDirArg, ec);
  std::vector<fs::path> names;
  if (ec || !namesOfRunDirectory(runDir, names)) {
    return fail("'" + runDirArg + "' is not a run directory (no readable NAMES.dat naming an input file)", kExitFiles);
  }
  const fs::path& input = names.front();
  const std::string stem = input.stem().string();
  const fs::path recordPath = runRecordPath(runDir, stem);
  const std::string html = htmlArg.empty() ? (runDir / (stem + ".html")).string() : htmlArg;

  RunRecord record;
  if (std::string problem; !readRunRecord(recordPath, record, problem)) {
    return fail(problem + "; run 'quendo run' on the input again to draw it", kExitFiles);
  }
  // The input the run was given: the deck, or the model the deck was made from.
  const fs::path source = record.results.value("input", input.string());

  static const char* const kRoles[] = {"input data file", "output report", "plot-data file",
                                       "monitor file",    "curve file",    "pressure file"};
  std::vector<RoleFile> runFiles = {
      {runDir / "NAMES.dat", "names file"}, {recordPath, "run record"}, {source, "input file"}};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!names[i].empty()) runFiles.push_back({names[i], kRoles[i]});
  }
  if (const int code = checkFilesApart(requestedFiles({}, html), runFiles); code != kExitSolved) return code;

  if (inputFingerprint(source) != record.inputFingerprint) {
    fail("warning: the input file '" + source.string() +
             "' has changed since the run (or is gone); the page shows the results of the run, as its report does",
         kExitSolved);
  }
  try {
    return writeResultFiles({}, html, record, resultsText(record.results), html == "-" ? stderr : stdout, kExitSolved);
  } catch (const std::bad_alloc&) {
    return fail("not enough memory for the HTML page", kExitWriteFailed);
  }
}

// Faults of the command itself, outside what the engine reports: never an
// abort, always a reason on stderr.
template <class Command>
int guarded(Command command) {
  try {
    return command();
  } catch (const std::bad_alloc&) {
    return fail("not enough memory", kExitInternal);
  } catch (const std::system_error& error) {
    return fail(error.what(), kExitInternal);
  } catch (const std::exception& error) {
    return fail(std::string("internal error: ") + error.what(), kExitInternal);
  }
}

}  // namespace

int runCommand(const RunRequest& request) {
  return guarded([&] { return runOnce(request); });
}

int plotCommand(const std::string& runDir, const std::string& html) {
  return guarded([&] { return plotOnce(runDir, html); });
}

int convertModelCommand(const std::string& in, const std::string& out) {
  return guarded([&] { return convertCommand(in, out); });
}

int schemaCommand() {
  std::cout << quendo::model::schemaJson() << std::flush;
  return std::cout ? kExitSolved : kExitWriteFailed;
}

}  // namespace quendo::app
