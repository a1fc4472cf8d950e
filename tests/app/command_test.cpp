// The command line: help, usage errors and exit codes, JSON on standard
// output, and `quendo plot` on a run directory.
#include <gtest/gtest.h>

#include "app/app_support.hpp"

namespace fs = std::filesystem;
using quendo::test::readFile;
using quendo::test::runShell;
using quendo::test::TempDir;

namespace {

struct Result {
  int code;
  std::string out, err;
};

// Runs the command through the shell with its output sent to out.txt and err.txt in dir, then
// reads both back. Each call overwrites those two files, and the arguments are pasted into the
// shell line as they are, so the shell splits and expands them.
Result command(const TempDir& dir, const std::string& arguments) {
  const int code = runShell(std::string(QUENDO_CLI) + " " + arguments + " > " + (dir / "out.txt").string() + " 2> " +
                            (dir / "err.txt").string());
  return {code, readFile(dir / "out.txt"), readFile(dir / "err.txt")};
}

// Holds a path to the bundled example, not its text; the tests pass it to the command as the
// input.
const std::string kExample = std::string(QUENDO_EXAMPLES) + "/cantilever_sheet_pile.dat";

}  // namespace

TEST(Command, HelpListsEveryOptionAndBadUseIsAUsageError) {
  TempDir dir;
  const Result help = command(dir, "--help");
  EXPECT_EQ(help.code, 0);
  for (const char* word : {"run", "plot", "--version", "Exit status"}) EXPECT_NE(help.out.find(word), std::string::npos) << word;
  const Result runHelp = command(dir, "run --help");
  EXPECT_EQ(runHelp.code, 0);
  for (const char* word : {"INPUT", "--output-dir", "--json", "--html", "--quiet"}) {
    EXPECT_NE(runHelp.out.find(word), std::string::npos) << word;
  }
  struct Case {
    const char* arguments;
    int code;
  };
  // Status 2 is a usage error: no subcommand, an unknown one, run without an input, or an unknown
  // option. "run a.dat --bogus" gives 2 although a.dat does not exist, so options are checked
  // before the input is opened. A missing input or run directory gives 1.
  const Case cases[] = {{"", 2}, {"frobnicate", 2}, {"run", 2}, {"run a.dat --bogus", 2},
                        {"run /nonexistent/wall.dat", 1}, {"plot /nonexistent", 1}};
  for (const Case& c : cases) EXPECT_EQ(command(dir, c.arguments).code, c.code) << c.arguments;
}

// With the JSON on standard output nothing else may go there.
TEST(Command, JsonOnStandardOutputIsTheWholeOutput) {
  TempDir dir;
  // With --json - the results must be the whole of standard output for the parse to succeed; the
  // summary then goes to standard error.
  const Result r = command(dir, "run " + kExample + " -o " + (dir / "run").string() + " --json -");
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json results = nlohmann::json::parse(r.out);
  EXPECT_EQ(results.at("problems").size(), 1u);
  EXPECT_NE(r.err.find("max deflection"), std::string::npos);
  // The same run into the same directory with -q prints no summary on standard output.
  EXPECT_EQ(command(dir, "run " + kExample + " -o " + (dir / "run").string() + " -q").out.find("max deflection"),
            std::string::npos);
}

TEST(Command, PlotDrawsARunDirectoryAndLeavesItsFilesAlone) {
  TempDir dir;
  ASSERT_EQ(command(dir, "run " + kExample + " -o " + (dir / "run").string() + " -q").code, 0);
  // The report is read before plotting so the plot can be shown to leave it byte for byte as it
  // was.
  const std::string report = readFile(dir / "run" / "cantilever_sheet_pile.out");
  const Result plot = command(dir, "plot " + (dir / "run").string());
  ASSERT_EQ(plot.code, 0) << plot.err;
  // Without --html, plot writes the page into the run directory, named after the input.
  const fs::path html = dir / "run" / "cantilever_sheet_pile.html";
  ASSERT_TRUE(fs::exists(html));
  EXPECT_NE(readFile(html).find("\"title\":\"CANTILEVER SHEET-PILE WALL"), std::string::npos);
  EXPECT_EQ(readFile(dir / "run" / "cantilever_sheet_pile.out"), report);
  // A page that cannot be written gives status 6 even when the run itself succeeds.
  EXPECT_EQ(command(dir, "run " + kExample + " -o " + (dir / "run").string() + " -q --html /nonexistent/x.html").code, 6);
}
