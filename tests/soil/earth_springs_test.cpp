#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "quendo/analysis.hpp"
#include "soil/earth_springs.hpp"
#include "support/test_support.hpp"

namespace quendo {
namespace {

struct Table {
  std::vector<double> depth{0, 12, 24, 36, 48}, active{1, 2, 3, 4, 5}, surcharge{0.5, 0.5, 0.5, 0.5, 0.5},
      passive{20, 40, 60, 80, 100}, atRest{2, 4, 6, 8, 10};
  PressureRows rows() const { return {depth, active, surcharge, passive, atRest}; }
};

SpringSettings continuousEnglish() {
  SpringSettings s;
  s.unitSystem = UnitSystem::English;
  s.increment = 12.0;
  s.excavation = 42.0;  // 3.5 increments: stations 1 to 4 get springs
  s.width = 12.0;
  s.spacingRatio = 1.0;
  s.referenceWidth = 12.0;
  return s;
}

TEST(EarthSprings, ContinuousWallInEnglishUnits) {
  const Table t;
  const SpringLayer layers[] = {{24.0, 25.9}, {100.0, 400.0}};
  const auto springs = earthPressureSprings(t.rows(), layers, continuousEnglish());
  ASSERT_EQ(springs.size(), 4u);
  const EarthSpring& s = springs[1];  // station 2 at 24 in, the last row of layer 1
  EXPECT_EQ(s.station, 2);
  const std::array<double, 6> y{-40, -0.45, -12.0 / 10667, 0, 12.0 / 357, 40};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(s.y[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]);
  // k 25.9 acts as 25: P3 = P0 + k x b / 10667.
  const double p3 = 6 + 25.0 * 24 * 12 * (12.0 / 10667) / 12.0;
  const std::array<double, 6> p{60, 60, p3, 6, 3.5, 3.5};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(s.p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i)]);
}

TEST(EarthSprings, IntermediateForceStaysBetweenRestAndPassive) {
  struct Case {
    double modulus, passive, p3;  // at station 1 (x = 12, row 2, P0 = 4)
  } cases[] = {
      {0.0, 40, 6.0},                        // no stiffness: 1.5 P0
      {0.9, 40, 6.0},                        // truncated to 0
      {1.0e6, 40, 6.0},                      // above passive: 1.5 P0
      {1.0e6, 5, 6.0},                       // even where 1.5 P0 exceeds the passive force
      {100.0, 40, 4 + 100.0 * 12 * 12 / 10667},
  };
  for (const Case& c : cases) {
    Table t;
    t.passive[1] = c.passive;
    const SpringLayer layers[] = {{100.0, c.modulus}};
    const auto springs = earthPressureSprings(t.rows(), layers, continuousEnglish());
    EXPECT_NEAR(springs[0].p[2], c.p3, 1e-12) << c.modulus;
  }
}

TEST(EarthSprings, SeparatedElementsAndRowsBeyondTheTable) {
  Table t;
  SpringSettings s = continuousEnglish();
  s.unitSystem = UnitSystem::SI;
  s.increment = 0.5;
  s.excavation = 3.0;  // six stations, the deepest below the last row
  s.width = 0.6;
  s.spacingRatio = 2.0;
  t.depth = {0, 0.5, 1.0, 1.5};
  t.active.resize(4);
  t.surcharge.resize(4);
  t.passive.resize(4);
  t.atRest.resize(4);
  const SpringLayer layers[] = {{1.0, 5000.0}, {2.0, 8000.0}};
  const auto springs = earthPressureSprings(t.rows(), layers, s);
  ASSERT_EQ(springs.size(), 6u);
  EXPECT_DOUBLE_EQ(springs[0].y[0], -1.0);
  EXPECT_DOUBLE_EQ(springs[0].y[1], -3 * 0.6 / 80);  // b' is the element width
  EXPECT_DOUBLE_EQ(springs[0].y[4], 0.6 / 357);
  const EarthSpring& deep = springs[5];  // 3.0 m: below the table and the soil layers
  EXPECT_DOUBLE_EQ(deep.p[0], 80);
  EXPECT_DOUBLE_EQ(deep.p[3], 8);
  EXPECT_DOUBLE_EQ(deep.p[4], 4.5);
  EXPECT_NEAR(deep.p[2], 8 + 8000.0 * 3.0 * 0.6 / 10667, 1e-12);
}

TEST(EarthSprings, StationCount) {
  struct Case {
    double excavation, h;
    int count;
  } cases[] = {{0.2, 0.5, 0}, {0.25, 0.5, 1}, {10.0, 0.5, 20}, {42.0, 12.0, 4}};
  for (const Case& c : cases) EXPECT_EQ(springStationCount(c.excavation, c.h), c.count) << c.excavation;
  const Table t;
  SpringSettings s = continuousEnglish();
  s.excavation = 5.0;
  EXPECT_TRUE(earthPressureSprings(t.rows(), {}, s).empty());
}

// ---- Through the entry point ------------------------------------------------

// A cantilever sheet pile in dry sand, English units, excavated 10 ft, with
// earth pressure option `option` and p-y option `py`.
std::string sheetPileInSand(int option, int py) {
  return "SHEET PILE WITH SPRINGS\n"
         "1 0 1 1 0 " + std::to_string(option) + " " + std::to_string(py) + " 0 0 0 0 0\n"
         "40 12.0 20.0 0.0001 120.0 12.0 480.0 100 0 0\n"
         "0.0 40.0 1\n"
         "1 1 6 0\n"
         "'SHEET PILE S1'\n"
         "0.0 0.0 18.0 12.0 0.0 0.0 0.0 0.375\n"
         "0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29000000.0 0.0 0.0 0\n"
         "0 0 0.0 0 0\n"
         "'SHEET PILE S1'\n"
         "1 0\n0\n0\n"
         "120.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0\n"
         "0.0 0.0 0.0 0.0 0.0 0.0\n"
         "0\n"
         "1 1 0\n"
         "4 600.0\n"
         "0.0694 0.0 32.0 0.0 90.0 0.0\n"
         "0.0694 0.0 32.0 0.0 90.0 0.0\n"
         "0\n";
}

struct SpringRun {
  test::TempDir dir;
  RunOutcome outcome;
  std::string curves, plot;

  explicit SpringRun(const std::string& input) {
    test::writeFile(dir / "NAMES.dat",
                    "TEST 1.0\nline two\nline three\n1\nwall.dat\nwall.out\nwall.plt\nwall.mon\nwall.pyc\nwall.prs\n");
    test::writeFile(dir / "wall.dat", input);
    outcome = runAnalysis(dir.path());
    if (std::filesystem::exists(dir / "wall.pyc")) curves = test::readFile(dir / "wall.pyc");
    if (std::filesystem::exists(dir / "wall.plt")) plot = test::readFile(dir / "wall.plt");
  }
};

TEST(EarthSpringRuns, SpringsOfTheStationsAboveTheExcavationReachTheCurveFile) {
  SpringRun run(sheetPileInSand(4, 2));
  ASSERT_EQ(run.outcome.status, RunStatus::Completed) << run.outcome.message;
  std::istringstream in(run.curves);
  int count = 0;
  in >> count;
  EXPECT_EQ(count, 10 + 5);  // ten stations above the excavation, one soil layer
  // The spring of station 2, 24 in below the top, against Rankine by hand:
  // the pressure rows are one inch apart and the width is 12 in.
  int station = 0, points = 0;
  for (int s = 1; s <= 2; ++s) {
    in >> station >> points;
    ASSERT_EQ(points, 6);
    double y[6], p[6];
    for (int i = 0; i < 6; ++i) {
      int number = 0;
      in >> number >> p[i] >> y[i];
      ASSERT_EQ(number, i + 1);
    }
    if (s < 2) continue;
    EXPECT_EQ(station, 2);
    const double phi = 32.0 / double(57.2958f), gamma = 0.0694, x = 24.0, b = 12.0;
    const double ka = std::pow(std::tan(M_PI / 4 - phi / 2), 2), kp = std::pow(std::tan(M_PI / 4 + phi / 2), 2);
    const double k0 = 1 - std::sin(phi);
    const double pa = ka * gamma * x * b, pp = kp * gamma * x * b, p0 = k0 * gamma * x * b;
    const double p3 = p0 + 90.0 * x * b / 10667;
    const double expectedY[6] = {-40, -3 * 12.0 / 80, -12.0 / 10667, 0, 12.0 / 357, 40};
    const double expectedP[6] = {pp, pp, p3, p0, pa, pa};
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(y[i], expectedY[i], 1e-12) << "point " << i + 1;
      EXPECT_NEAR(p[i], expectedP[i], 1e-4 * expectedP[i]) << "point " << i + 1;
    }
  }
  // The springs are not plotted: the plot's curve count holds the generated curves only.
  EXPECT_NE(run.plot.find("\n 1 5\n"), std::string::npos);
}

TEST(EarthSpringRuns, OptionFourWithoutGeneratedCurvesIsRefused) {
  for (int py : {0, 1}) {
    SpringRun run(sheetPileInSand(4, py));
    EXPECT_EQ(run.outcome.status, RunStatus::InputError) << py;
    EXPECT_NE(run.outcome.message.find("earth pressure option 4 (earth-pressure springs above the excavation) needs"
                                       " p-y option 2 (generated p-y curves); p-y option " +
                                       std::to_string(py) + " given"),
              std::string::npos)
        << run.outcome.message;
  }
}

}  // namespace
}  // namespace quendo
