/*
 * Helpers for the command-line tests. They list the bundled example decks, run the quendo command
 * on one through the shell with stdout, stderr, report and JSON sent to files in a temporary
 * directory, and read those files back. printedProblems splits a report into problems at each
 * dated header and turns each result table into rows of blank-separated fields, so tests compare
 * values as the report prints them.
 */
#include "app/app_support.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "quendo/format.hpp"

namespace quendo::test {

std::vector<std::string> exampleNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(QUENDO_EXAMPLES)) {
    // Only ".dat" files count, and the stem is the example name CommandRun expects:
    // "three_stage.dat" gives "three_stage".
    if (entry.path().extension() == ".dat") names.push_back(entry.path().stem().string());
  }
  // directory_iterator yields entries in no set order, so sorting keeps the list the same from run
  // to run.
  std::sort(names.begin(), names.end());
  return names;
}

int runShell(const std::string& command) {
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code; a command ended by a signal gives -1,
  // which matches none of the exit codes the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CommandRun::CommandRun(const std::string& example, const std::string& extra) {
  // The shell command redirects stdout and stderr to files, because std::system hands back only
  // the status.
  const std::string command = std::string(QUENDO_CLI) + " run " + QUENDO_EXAMPLES + "/" + example + ".dat -o " +
                              runDir().string() + " --json " + (dir / "results.json").string() + " " + extra +
                              " > " + (dir / "stdout.txt").string() + " 2> " + (dir / "stderr.txt").string();
  exitCode = runShell(command);
  stdoutText = readFile(dir / "stdout.txt");
  stderrText = readFile(dir / "stderr.txt");
  // report and results stay empty when the run wrote no such file, for example when it stops
  // before any output.
  if (std::filesystem::exists(runDir() / (example + ".out"))) report = readFile(runDir() / (example + ".out"));
  if (std::filesystem::exists(dir / "results.json")) results = nlohmann::json::parse(readFile(dir / "results.json"));
}

std::vector<std::string> fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

namespace {

bool startsWith(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

// Rows of a table: the lines of numbers after its dashed underline, up to the
// first line that is not one (a blank line, or the problem line of the next page).
std::vector<std::vector<std::string>> tableAfter(const std::vector<std::string>& lines, std::size_t& i) {
  std::vector<std::vector<std::string>> rows;
  while (i < lines.size() && lines[i].find("----") == std::string::npos) ++i;
  for (++i; i < lines.size(); ++i) {
    const auto first = lines[i].find_first_not_of(' ');
    // A row must start with a sign, a point or a digit after its leading blanks; i is left on the
    // first line that fails this.
    if (first == std::string::npos || std::string("+-.0123456789").find(lines[i][first]) == std::string::npos) break;
    rows.push_back(fields(lines[i]));
  }
  return rows;
}

}  // namespace

// Every problem's report section begins with the header that carries the date.
std::vector<PrintedProblem> printedProblems(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<PrintedProblem> problems;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.find("Date:  ") != std::string::npos) {
      problems.emplace_back();
    } else if (problems.empty()) {
      continue;
    } else if (startsWith(line, "         DEPTH         ACTIVE EARTH PRESSURE")) {
      problems.back().pressure = tableAfter(lines, i);
    } else if (startsWith(line, "     NUMBER OF ITERATIONS :")) {
      // The label "     NUMBER OF ITERATIONS :" is 27 characters long, so the count is the first
      // field after it; at(0) throws when nothing follows.
      problems.back().iterations = fields(line.substr(27)).at(0);
    } else if (startsWith(line, "   STA I      X")) {
      problems.back().stations = tableAfter(lines, i);
    } else if (startsWith(line, "     LATERAL AND ROTATIONAL RESTRAINT RESULTS")) {
      // The two lines after these headings are stepped over before tableAfter looks for the dashed
      // underline.
      i += 2;
      problems.back().restraints = tableAfter(lines, i);
    } else if (startsWith(line, "     TIE BACK RESULTS")) {
      i += 2;
      problems.back().tieBacks = tableAfter(lines, i);
    } else if (startsWith(line, "     NODE REACTIONS")) {
      i += 2;
      problems.back().nodes = tableAfter(lines, i);
    }
  }
  return problems;
}

std::string printed(const char* notation, double value) {
  // formatNumber may pad with blanks; the first field is the number, or an empty string when the
  // text is only blanks.
  const auto all = fields(formatNumber(value, notation));
  return all.empty() ? std::string() : all.front();
}

}  // namespace quendo::test
