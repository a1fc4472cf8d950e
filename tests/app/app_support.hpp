#pragma once
// Runs the quendo command on an example and reads back what it wrote; reads
// the result tables of a report as the printed texts.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_support.hpp"

namespace quendo::test {

// Names of the bundled examples (examples/*.dat), sorted.
std::vector<std::string> exampleNames();

struct CommandRun {
  TempDir dir;
  int exitCode = -1;
  std::string stdoutText, stderrText, report;
  nlohmann::json results;  // when --json was asked for

  // Runs `quendo run EXAMPLE.dat -o DIR/run EXTRA` with the JSON written to DIR/results.json.
  CommandRun(const std::string& example, const std::string& extra);
  std::filesystem::path runDir() const { return dir / "run"; }
};

int runShell(const std::string& command);

// The printed fields of one report line, split at blanks.
std::vector<std::string> fields(const std::string& line);

// The result tables of one problem of a report, as printed.
struct PrintedProblem {
  std::string iterations;
  std::vector<std::vector<std::string>> stations, restraints, tieBacks, nodes, pressure;
};
std::vector<PrintedProblem> printedProblems(const std::string& report);

// `value` written with a one-item format such as "(1P,E12.3)", blanks trimmed.
std::string printed(const char* notation, double value);

}  // namespace quendo::test
