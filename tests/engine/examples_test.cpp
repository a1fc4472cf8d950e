// The bundled examples run through the command-line host to full results.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace fs = std::filesystem;
using quendo::test::readFile;
using quendo::test::TempDir;

namespace {

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int count(const std::string& text, const std::string& what) { return quendo::test::countOccurrences(text, what); }

struct ExampleRun {
  TempDir dir;
  int status = -1;
  std::string report, plot, monitor;

  explicit ExampleRun(const std::string& name) {
    const std::string command = std::string(QUENDO_CLI) + " run " + QUENDO_EXAMPLES + "/" + name + ".dat -o " +
                                dir.path().string() + " > " + (dir / "stdout.txt").string() + " 2>&1";
    status = std::system(command.c_str());
    if (fs::exists(dir / (name + ".out"))) report = readFile(dir / (name + ".out"));
    if (fs::exists(dir / (name + ".plt"))) plot = readFile(dir / (name + ".plt"));
    if (fs::exists(dir / (name + ".mon"))) monitor = readFile(dir / (name + ".mon"));
  }
};

// Soil reactions of the last results section of a plot-data file: the last
// S station records before the tie-back count.
std::vector<double> lastSoilReactions(const std::string& plot, int stations) {
  std::vector<std::string> lines;
  std::istringstream in(plot);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<double> reactions;
  for (std::size_t i = lines.size(); i-- > 0;) {
    std::istringstream row(lines[i]);
    std::vector<double> values;
    for (double v; row >> v;) values.push_back(v);
    if (values.size() == 7) {
      reactions.insert(reactions.begin(), values[6]);
      if (static_cast<int>(reactions.size()) == stations) break;
    } else if (!reactions.empty()) {
      break;
    }
  }
  return reactions;
}

}  // namespace

class Example : public testing::TestWithParam<const char*> {};

TEST_P(Example, RunsToFullResults) {
  ExampleRun run(GetParam());
  EXPECT_EQ(exitCode(run.status), 0) << readFile(run.dir / "stdout.txt");
  EXPECT_GE(count(run.report, "     NUMBER OF ITERATIONS :"), 1);
  EXPECT_EQ(count(run.report, "***** "), 0) << "a failure message in the report";
  EXPECT_EQ(count(run.report, "INPUT ERROR"), 0);
  EXPECT_EQ(count(run.report, "END OF ANALYSIS"), 1);
  EXPECT_EQ(count(run.monitor, "END OF ANALYSIS"), 1);
  EXPECT_FALSE(run.plot.empty());
}

INSTANTIATE_TEST_SUITE_P(Bundled, Example,
                         testing::Values("cantilever_sheet_pile", "anchored_wall", "three_stage",
                                         "drilled_shaft_wall", "dry_sand_cantilever", "layered_clay_over_sand",
                                         "apparent_pressure_tieback", "sand_sheet_pile", "soldier_pile_soft_clay"));

TEST(ThreeStageExample, LastStageReusesTheCurvesOfTheStageBefore) {
  ExampleRun run("three_stage");
  ASSERT_EQ(count(run.report, "     NUMBER OF ITERATIONS :"), 3);
  // The third stage supplies no curves: the soil still resists below the
  // excavation because the curve table of stage 2 carries over.
  const std::vector<double> reactions = lastSoilReactions(run.plot, 41);
  ASSERT_EQ(reactions.size(), 41u);
  double largest = 0.0;
  for (int station = 16; station <= 40; ++station) largest = std::max(largest, std::abs(reactions[station]));
  EXPECT_GT(largest, 1.0);
  for (int station = 0; station < 15; ++station) EXPECT_EQ(reactions[station], 0.0) << station;
}
