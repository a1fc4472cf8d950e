// The bundled examples run through the command-line host to full results.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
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

// ---- reading the printed report --------------------------------------------

// The numbers of a line; empty when the line holds anything else.
std::vector<double> numbersOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> values;
  for (std::string item; in >> item;) {
    char* end = nullptr;
    const double v = std::strtod(item.c_str(), &end);
    if (end != item.c_str() + item.size()) return {};
    values.push_back(v);
  }
  return values;
}

// The rows of numbers of the table under `heading` in `text`: the first run of
// lines of numbers after a dashed line that follows the heading.
std::vector<std::vector<double>> tableUnder(const std::string& text, const std::string& heading) {
  std::vector<std::vector<double>> rows;
  const auto at = text.find(heading);
  if (at == std::string::npos) return rows;
  std::istringstream in(text.substr(at));
  bool dashes = false;
  for (std::string line; std::getline(in, line);) {
    std::vector<double> values = numbersOf(line);
    if (dashes && !values.empty()) {
      rows.push_back(std::move(values));
    } else if (!rows.empty()) {
      break;
    }
    if (line.find("---") != std::string::npos) dashes = true;
  }
  return rows;
}

// The report of each problem: from one report header to the next.
std::vector<std::string> problemsOf(const std::string& report) {
  const std::string header = "Time and Date of Analysis";
  std::vector<std::string> problems;
  for (auto at = report.find(header); at != std::string::npos;) {
    const auto next = report.find(header, at + header.size());
    problems.push_back(report.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return problems;
}

double valueAfter(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// Horizontal equilibrium of one problem from its printed report: the loads of
// the specified or generated earth pressure table (pressure times h at every station from
// 1 down to the table's last depth), the soil reactions (per unit length, times
// h), the horizontal tie-back forces, the lateral restraint forces and, at a
// station with a specified deflection, its node reaction (the net force of the
// station, which already holds everything else acting there) must sum to zero.
struct Balance {
  double sum = 0.0;        // of the forces on the wall
  double magnitude = 0.0;  // sum of their sizes, for the printed precision
  bool loadsKnown = false;
};

// With earth-pressure springs (earth pressure option 4) the stations down to
// the one below the excavation level take no load from the table: the
// springs, printed with the soil reactions, carry the earth pressure there.
Balance balanceOf(const std::string& problem, bool earthSprings) {
  Balance b;
  std::vector<std::vector<double>> pressure = tableUnder(problem, "SPECIFIED ACTIVE EARTH PRESSURE");
  const std::vector<std::vector<double>> stations = tableUnder(problem, "     NUMBER OF ITERATIONS :");
  const double h = valueAfter(problem, "INCREMENT LENGTH                                   =");
  if (pressure.empty()) {
    // A generated table: every row step, its depths in feet in English units.
    pressure = tableUnder(problem, "         DEPTH         ACTIVE EARTH PRESSURE");
    const bool english = problem.find(" FT\n") != std::string::npos;  // the wall height is in feet
    if (english) {
      for (std::vector<double>& row : pressure) row[0] *= 12.0;
    }
  }
  if (pressure.empty() || stations.empty() || !(h > 0.0) || pressure.front()[0] > h) return b;
  b.loadsKnown = true;
  int unloaded = 0;
  if (earthSprings) {
    const bool english = problem.find(" FT\n") != std::string::npos;
    const double xexc = valueAfter(problem, "X AT THE SURFACE OF EXCAVATION SIDE     =") * (english ? 12.0 : 1.0);
    unloaded = static_cast<int>(std::lround(xexc / h)) + 1;
  }
  std::map<int, double> force;  // per station
  // The table rows as printed: depth and pressure per unit length of wall.
  const int last = static_cast<int>(std::lround(pressure.back()[0] / h));
  double load = 0.0;
  for (int i = 1; i <= last; ++i) {
    const double x = i * h;
    for (std::size_t r = 1; r < pressure.size(); ++r) {
      const double d0 = pressure[r - 1][0], d1 = pressure[r][0];
      if (x <= d1 && x >= d0) {
        load = (pressure[r - 1][1] + (x - d0) * (pressure[r][1] - pressure[r - 1][1]) / (d1 - d0)) * h;
        break;
      }
    }
    if (i > unloaded) force[i] += load;  // deeper than the last row: the load of the station above
  }
  for (const std::vector<double>& row : stations) force[static_cast<int>(row[0])] += row[6] * h;
  for (const std::vector<double>& row : tableUnder(problem, "TIE BACK RESULTS")) {
    force[static_cast<int>(row[1])] += row[3];
  }
  for (const std::vector<double>& row : tableUnder(problem, "LATERAL AND ROTATIONAL RESTRAINT RESULTS")) {
    force[static_cast<int>(row[0])] -= row[2];  // the force printed is the restraint's, S w
  }
  for (const std::vector<double>& row : tableUnder(problem, "NODE REACTIONS")) {
    const int s = static_cast<int>(row[1]);
    force[s] = stations.at(static_cast<std::size_t>(s))[7];
  }
  for (const auto& [station, f] : force) {
    b.sum += f;
    b.magnitude += std::fabs(f);
  }
  return b;
}

}  // namespace

struct ExampleCase {
  const char* name;
  double topDeflection;  // of the last problem, as printed (reviewed run)
  bool earthSprings = false;  // earth pressure option 4
};

class Example : public testing::TestWithParam<ExampleCase> {};

TEST_P(Example, RunsToFullResults) {
  ExampleRun run(GetParam().name);
  EXPECT_EQ(exitCode(run.status), 0) << readFile(run.dir / "stdout.txt");
  EXPECT_GE(count(run.report, "     NUMBER OF ITERATIONS :"), 1);
  EXPECT_EQ(count(run.report, "***** "), 0) << "a failure message in the report";
  EXPECT_EQ(count(run.report, "INPUT ERROR"), 0);
  EXPECT_EQ(count(run.report, "END OF ANALYSIS"), 1);
  EXPECT_EQ(count(run.monitor, "END OF ANALYSIS"), 1);
  EXPECT_FALSE(run.plot.empty());
  const std::vector<std::string> problems = problemsOf(run.report);
  ASSERT_FALSE(problems.empty());
  const auto stations = tableUnder(problems.back(), "     NUMBER OF ITERATIONS :");
  ASSERT_FALSE(stations.empty());
  EXPECT_EQ(stations.front()[2], GetParam().topDeflection);
}

// Every problem of every example balances its loads with the soil, the
// tie-backs, the restraints and the specified points, to the precision printed
// (four significant digits of the soil reactions).
TEST_P(Example, EveryProblemIsInEquilibrium) {
  ExampleRun run(GetParam().name);
  const std::vector<std::string> problems = problemsOf(run.report);
  ASSERT_FALSE(problems.empty());
  int checked = 0;
  for (std::size_t p = 0; p < problems.size(); ++p) {
    SCOPED_TRACE("problem " + std::to_string(p + 1));
    const Balance b = balanceOf(problems[p], GetParam().earthSprings);
    if (!b.loadsKnown) continue;
    ++checked;
    EXPECT_GT(b.magnitude, 0.0);
    EXPECT_LE(std::fabs(b.sum), 5e-4 * b.magnitude) << "out of balance by " << b.sum;
  }
  if (checked == 0) GTEST_SKIP() << "no problem with an earth pressure table: the loads are not rebuilt";
}

INSTANTIATE_TEST_SUITE_P(Bundled, Example,
                         testing::Values(ExampleCase{"cantilever_sheet_pile", 4.948},
                                         ExampleCase{"anchored_wall", -5.787e-3},
                                         ExampleCase{"three_stage", 1.480e-1},
                                         ExampleCase{"drilled_shaft_wall", 2.231},
                                         ExampleCase{"dry_sand_cantilever", 4.549},
                                         ExampleCase{"layered_clay_over_sand", -9.924e-3},
                                         ExampleCase{"apparent_pressure_tieback", 4.353e-3},
                                         ExampleCase{"sand_sheet_pile", 3.782},
                                         ExampleCase{"soldier_pile_soft_clay", 1.032e-2},
                                         ExampleCase{"soldier_pile_stiff_clay", 4.221e-2},
                                         ExampleCase{"drilled_shaft_weak_rock", 1.906e-1},
                                         ExampleCase{"sheet_pile_earth_springs", 8.791e-1, true}),
                         [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

// The force of one tie-back from the horizontal force per station, by hand:
// angle 15 degrees, spacing 2.5 m, analysis width 1.0 m.
TEST(AnchoredWallExample, TieBackForceFollowsFromTheHorizontalForce) {
  ExampleRun run("anchored_wall");
  const auto rows = tableUnder(run.report, "TIE BACK RESULTS");
  ASSERT_EQ(rows.size(), 1u);
  const double horizontal = rows[0][3], perStation = rows[0][4], perTieBack = rows[0][5];
  EXPECT_EQ(rows[0][1], 10.0);  // the station at 2.0 m
  EXPECT_NEAR(perStation, horizontal / std::cos(15.0 * 3.14159265358979 / 180.0), 5e-5 * std::fabs(perStation));
  EXPECT_NEAR(perTieBack, perStation * 2.5 / 1.0, 5e-5 * std::fabs(perTieBack));
}

// Each unit system labels every quantity of the report with its own units:
// the heading lines of the echo and the results, as the engineer reads them.
TEST(UnitHeaders, EachUnitSystemLabelsItsQuantities) {
  struct Case {
    const char* example;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // SI units
      {"anchored_wall",
       {
           "      HEIGHT OF WALL                                     =     10.000  M",
           "                      M             M",
           "      EQUIVALENT DIAMETER :       600.000 MM",
           "      YOUNG MODULUS       :   2.10000E+08  KN/ M**2",
           "       SECT           DIAM,MM       I,MM**4",
           "                    KN- M**2      KN      KN/ M     M- KN    M- KN      KN",
           "           M        M**2    KN/ M**2      M       DEG        M        KN",
           "           M                   KN/ M",
           "                      M                  KN/ M",
           "              M           M          RAD       KN- M         KN        KN/ M         KN       KN- M**2",
           "                       M             KN                KN                KN",
       }},
      // English units: feet for wall depths, inches and pounds elsewhere
      {"three_stage",
       {
           "      HEIGHT OF WALL                                     =     40.000 FT",
           "                     FT            FT",
           "      YOUNG MODULUS       :   2.90000E+07 LBS/IN**2",
           "       SECT           DIAM,IN       I,IN**4",
           "                   LBS-IN**2     LBS     LBS/IN    IN-LBS   IN-LBS     LBS",
           "          IN                  LBS/IN",
           "                     IN                 LBS/IN",
           "             FT          IN          RAD      LBS-IN        LBS       LBS/IN        LBS      LBS-IN**2",
           "          FT       IN**2   LBS/IN**2     FT       DEG       FT       LBS",
           "                      FT            LBS               LBS               LBS",
       }},
      {"drilled_shaft_wall",
       {
           "                      RAD/IN          LBS-IN          LBS-IN**2",
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    ExampleRun run(c.example);
    for (const std::string& line : c.lines) EXPECT_NE(run.report.find("\n" + line + "\n"), std::string::npos) << line;
  }
}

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
