// Walls on generated p-y curves, end to end through the command-line host:
// the physics of the result (a stiffer soil holds the wall better; the soil
// reactions balance the applied load) and the curve section of the
// plot-data file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.hpp"

namespace fs = std::filesystem;
using quendo::test::readFile;
using quendo::test::TempDir;

namespace {

struct StationResult {
  double x, deflection, moment, shear, netForce, ei, soilReaction;
};

// Runs an example, with some of its lines replaced, and keeps the station
// records of the last results section of its plot data.
struct WallRun {
  TempDir dir;
  int status = -1;
  std::string report, plot;
  std::vector<StationResult> stations;

  using Edits = std::vector<std::pair<std::string, std::string>>;
  explicit WallRun(const std::string& example, const Edits& edits = {}) {
    std::string input = readFile(fs::path(QUENDO_EXAMPLES) / (example + ".dat"));
    for (const auto& [line, replacement] : edits) {
      const auto at = input.find(line);
      EXPECT_NE(at, std::string::npos) << line;
      if (at != std::string::npos) input.replace(at, line.size(), replacement);
    }
    quendo::test::writeFile(dir / "wall.dat", input);
    const std::string command = std::string(QUENDO_CLI) + " run " + (dir / "wall.dat").string() + " -o " +
                                (dir / "run").string() + " > " + (dir / "stdout.txt").string() + " 2>&1";
    status = std::system(command.c_str());
    report = readFile(dir / "run" / "wall.out");
    plot = readFile(dir / "run" / "wall.plt");
    std::istringstream lines(plot);
    for (std::string text; std::getline(lines, text);) {
      std::istringstream row(text);
      std::vector<double> v;
      for (double value; row >> value;) v.push_back(value);
      if (v.size() != 7) continue;
      if (v[0] == 0.0) stations.clear();  // a new results section
      stations.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    }
  }
  double headDeflection() const { return stations.empty() ? NAN : stations.front().deflection; }
};

struct Case {
  const char* example;
  const char* soil;      // the top and bottom records of the layer
  const char* stiffer;   // the same soil, stronger and stiffer
};

class GeneratedCurveWall : public testing::TestWithParam<Case> {};

TEST_P(GeneratedCurveWall, BalancesTheLoadAndDeflectsLessInStifferSoil) {
  const Case& c = GetParam();
  const WallRun base(c.example);
  ASSERT_EQ(base.status, 0) << readFile(base.dir / "stdout.txt");
  ASSERT_GT(base.stations.size(), 10u);
  // Free ends: the net forces of all stations (load plus soil reaction) sum
  // to zero within the four to five digits the plot data carries.
  double sum = 0.0, magnitude = 0.0, soil = 0.0;
  for (const StationResult& s : base.stations) {
    sum += s.netForce;
    magnitude += std::abs(s.netForce);
    soil += std::abs(s.soilReaction);
  }
  EXPECT_GT(soil, 0.0) << "the generated curves carry no soil reaction";
  EXPECT_LT(std::abs(sum), 1e-4 * magnitude);
  EXPECT_GT(base.headDeflection(), 0.0);

  const WallRun stiffer(c.example, {{c.soil, c.stiffer}});
  ASSERT_EQ(stiffer.status, 0);
  EXPECT_LT(stiffer.headDeflection(), 0.9 * base.headDeflection());
}

INSTANTIATE_TEST_SUITE_P(
    Examples, GeneratedCurveWall,
    testing::Values(Case{"sand_sheet_pile",
                         "0.0694 0.0 32.0 0.0 90.0 0.0\n0.0694 0.0 32.0 0.0 90.0 0.0",
                         "0.0694 0.0 38.0 0.0 225.0 0.0\n0.0694 0.0 38.0 0.0 225.0 0.0"},
                    Case{"soldier_pile_soft_clay", "17.0 25.0 0.0 0.01 0.0 0.0\n17.5 40.0 0.0 0.007 0.0 0.0",
                         "17.0 50.0 0.0 0.005 0.0 0.0\n17.5 80.0 0.0 0.004 0.0 0.0"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.example); });

TEST(GeneratedCurveWall, UserCurvesJoinTheGeneratedOnes) {
  // One user curve at station 10, above the excavation (the curve table must
  // run down the wall: the user curves come first), besides the five
  // generated curves.
  const WallRun run("sand_sheet_pile", {{"1 0 1 1 0 2 2 0 0 0 0 0", "1 0 1 1 0 2 2 1 0 0 0 0"},
                                        {"0.0694 0.0 32.0 0.0 90.0 0.0\n0\n",
                                         "0.0694 0.0 32.0 0.0 90.0 0.0\n10 3 2.0 1.0\n-1 500\n0 0\n1 -500\n0\n"}});
  ASSERT_EQ(run.status, 0) << readFile(run.dir / "stdout.txt");
  // Echoed with CONTD 0, the points scaled by the p-multiplier.
  EXPECT_NE(run.report.find("\n           10  0          2.000E+00     1.000E+00            3\n"), std::string::npos);
  EXPECT_NE(run.report.find("\n                 -1.000E+00           1.000E+03\n"), std::string::npos);
  // The curve section counts all six curves, the user curve first with its
  // station's depth (10 x 12 in) and its points before the multiplication by h.
  EXPECT_NE(run.plot.find("\n 1 6\n 120 3\n -1 1000\n 0 0\n 1 -1000\n 180.10000000149012 33\n"),
            std::string::npos);
}

TEST(GeneratedCurveWall, EachStageGeneratesItsOwnCurves) {
  // Two construction stages of the sand wall: 15 ft, then 17 ft of excavation.
  const std::string example = readFile(fs::path(QUENDO_EXAMPLES) / "sand_sheet_pile.dat");
  std::string first = example.substr(0, example.rfind("0\n"));  // without its end-of-problem record
  first.replace(first.find("1 0 1 1 0 2 2 0 0 0 0 0"), 23, "1 0 1 1 0 2 2 0 2 0 0 0");
  std::string second = first;
  second.replace(second.find("180.0 12.0 480.0"), 16, "204.0 12.0 480.0");
  second.replace(second.find("180.0 12.0 12.0 1000.0"), 22, "204.0 12.0 12.0 1000.0");
  const WallRun run("sand_sheet_pile", {{example, first + "1\n" + second + "0\n"}});
  ASSERT_EQ(run.status, 0) << readFile(run.dir / "stdout.txt");
  EXPECT_EQ(quendo::test::countOccurrences(run.report, "AT THE EXCAVATION SIDE"), 10);
  // Each problem writes its own curve section: the second starts two feet deeper.
  EXPECT_NE(run.plot.find("\n     180.10    33\n"), std::string::npos);
  EXPECT_NE(run.plot.find("\n     204.10    33\n"), std::string::npos);
  EXPECT_EQ(quendo::test::countOccurrences(run.plot, "    33\n"), 10);
}

TEST(GeneratedCurveWall, CyclicSoftClayHoldsNoBetterThanStatic) {
  const WallRun staticRun("soldier_pile_soft_clay");
  const WallRun cyclic("soldier_pile_soft_clay", {{"1 1 0\n1 15.0", "1 0 0\n1 15.0"}});
  ASSERT_EQ(cyclic.status, 0) << readFile(cyclic.dir / "stdout.txt");
  EXPECT_NE(cyclic.report.find("              CYCLIC MODEL"), std::string::npos);
  EXPECT_GE(cyclic.headDeflection(), staticRun.headDeflection());
}

}  // namespace
