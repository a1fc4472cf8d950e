#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"
#include "input/pycurves.hpp"
#include "wall/analysis.hpp"
#include "core/units.hpp"
#include "support/test_support.hpp"

namespace quendo {
namespace {

// English units, 5 increments of 12 in, excavation at 24 in (station 2).
RunContext curveProblem(int pyOption, int curves, const std::string& input) {
  RunContext ctx;
  ctx.input.openText("curves.dat", input);
  ctx.report.openInMemory();
  ctx.plot.openInMemory();
  setUnitLabels(ctx.units, UnitSystem::English);
  ctx.control.unitCode = 1;
  ctx.control.pyOption = pyOption;
  ctx.control.userCurves = curves;
  ctx.geo.N = 5;
  ctx.geo.h = 12.0;
  ctx.geo.xexc = 24.0;
  return ctx;
}

void readCurves(RunContext& ctx) {
  readUserCurves(inputChannel(ctx), ctx.plot, ctx.control, ctx.geo, ctx.curves, ctx.generation.userCurves);
}

// Curve 1 above the excavation (y = 1, p = 100 with p-multiplier 2 and
// y-multiplier 0.5), curve 2 exactly at it, curve 3 below it.
const char* kThreeCurves =
    "1 2 2.0 0.5\n0.0 0.0\n1.0 100.0\n"
    "2 3 1.0 1.0\n0 0\n0.5 50\n2 80\n"
    "4 2 1 1\n0 0\n1 10\n";

TEST(UserCurves, EchoPlotRecordsAndCurveTable) {
  RunContext ctx = curveProblem(0, 3, kThreeCurves);
  readCurves(ctx);
  EXPECT_EQ(ctx.report.contents(), test::readFile(test::dataFile("results/user_curves_echo.txt")));
  EXPECT_EQ(ctx.plot.contents(),
            " 1 3\n 1 2\n 0 0\n 0.5 200\n 2 3\n 0 0\n 0.5 50\n 2 80\n 4 2\n 0 0\n 1 10\n");

  ASSERT_EQ(ctx.curves.count, 3);
  struct Expected {
    int station, contd, n;
    double y1, p1;
  } expected[] = {{1, 0, 2, 0.5, 200.0 * 12.0}, {2, 1, 3, 0.5, 50.0 * 12.0}, {4, 1, 2, 1.0, 10.0 * 12.0}};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    const PyCurve& curve = ctx.curves.curves[static_cast<std::size_t>(c)];
    EXPECT_EQ(curve.first, expected[c].station);
    EXPECT_EQ(curve.last, expected[c].station);
    EXPECT_EQ(curve.contd, expected[c].contd);
    EXPECT_EQ(curve.n, expected[c].n);
    EXPECT_EQ(curve.y[1], expected[c].y1);
    EXPECT_EQ(curve.p[1], expected[c].p1);
  }
}

TEST(UserCurves, CurvesBelowTheExcavationOpenThenContinueARun) {
  RunContext ctx = curveProblem(1, 3, "2 2 1 1\n0 0\n1 1\n3 2 1 1\n0 0\n1 1\n5 2 1 1\n0 0\n1 1\n");
  readCurves(ctx);
  const std::string& r = ctx.report.contents();
  const std::string fromOnly = "\n        2      1          1.000E+00     1.000E+00            2\n";
  const std::string toOnly3 = "\n            3  1          1.000E+00     1.000E+00            2\n";
  const std::string toOnly5 = "\n            5  1          1.000E+00     1.000E+00            2\n";
  EXPECT_NE(r.find(fromOnly), std::string::npos) << r;
  EXPECT_NE(r.find(toOnly3), std::string::npos) << r;
  EXPECT_NE(r.find(toOnly5), std::string::npos) << r;
}

TEST(UserCurves, NoCurvesKeepTheCurveTable) {
  for (int pyOption : {0, 1}) {
    SCOPED_TRACE(pyOption);
    RunContext ctx = curveProblem(pyOption, 0, "");
    ctx.curves.count = 7;  // from an earlier problem
    readCurves(ctx);
    EXPECT_EQ(ctx.curves.count, 7);
    EXPECT_EQ(ctx.plot.contents(), pyOption == 0 ? " 1 0\n" : "");
    EXPECT_EQ(ctx.report.contents(), "");
  }
}

TEST(UserCurves, CountsBeyondStorageEndTheProblem) {
  {
    RunContext ctx = curveProblem(0, 201, "1 2 1 1\n");
    try {
      readCurves(ctx);
      ADD_FAILURE() << "201 curves accepted";
    } catch (const ProblemEnded& e) {
      EXPECT_EQ(e.reason.rfind("TOO MUCH DATA FOR AVAILABLE STORAGE", 0), 0u) << e.reason;
    }
    const std::string& r = ctx.report.contents();
    const std::string message = "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n";
    EXPECT_EQ(r.substr(r.size() - message.size()), message);
    EXPECT_NE(r.find("INPUTTED  SOIL RESISTANCE"), std::string::npos);
    EXPECT_EQ(ctx.plot.contents(), "");
    EXPECT_EQ(ctx.input.lineNumber(), 0);  // nothing read beyond the heading
  }
  {
    RunContext ctx = curveProblem(0, -1, "");
    EXPECT_THROW(readCurves(ctx), ProblemEnded);
    EXPECT_EQ(ctx.report.contents().find("TOO MUCH"), std::string::npos);
  }
}

TEST(UserCurves, GenerationPathEchoesWithContdZeroAndKeepsTheCurvesForTheFile) {
  RunContext ctx = curveProblem(2, 3, kThreeCurves);
  ctx.curves.count = 7;  // from an earlier problem: replaced later by the read-back, not here
  readCurves(ctx);
  const std::string& r = ctx.report.contents();
  EXPECT_NE(r.find("INPUTTED  SOIL RESISTANCE (P-Y) CURVES"), std::string::npos);
  // Every row in the TO layout with CONTD 0, below the excavation too.
  EXPECT_NE(r.find("\n            1  0          2.000E+00     5.000E-01            2\n"), std::string::npos) << r;
  EXPECT_NE(r.find("\n            4  0          1.000E+00     1.000E+00            2\n"), std::string::npos) << r;
  EXPECT_EQ(test::countOccurrences(r, "FROM TO CONTD"), 3);
  EXPECT_NE(r.find("\n                  5.000E-01           2.000E+02\n"), std::string::npos) << r;
  EXPECT_EQ(ctx.plot.contents(), "");  // the read-back of the curve file writes the plot records
  EXPECT_EQ(ctx.curves.count, 7);

  const auto& kept = ctx.generation.userCurves;
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].station, 1);
  EXPECT_EQ(kept[0].n, 2);
  EXPECT_EQ(kept[0].y[1], 0.5);
  EXPECT_EQ(kept[0].p[1], 200.0);  // scaled by the multiplier, not by h
  EXPECT_EQ(kept[2].station, 4);

  // With earth pressure option 4 the springs built with the pressure table
  // stand in for the user curves: nothing is read, the store is kept.
  RunContext springs = curveProblem(2, 3, kThreeCurves);
  springs.control.earthPressureOption = 4;
  springs.generation.userCurves.resize(5);
  readCurves(springs);
  EXPECT_EQ(springs.generation.userCurves.size(), 5u);
  EXPECT_EQ(springs.input.lineNumber(), 0);
  EXPECT_EQ(springs.report.contents(), "");
}

TEST(UserCurves, BadCurvesAreInputErrors) {
  struct Case {
    int pyOption;
    const char* input;
    const char* expected;
  } cases[] = {
      {0, "2 35 1 1\n", "p-y curve 1 at station 2 has 35 points"},
      {0, "2 1 1 1\n0 0\n", "p-y curve 1 at station 2 has 1 points"},
      {0, "-1 2 1 1\n0 0\n1 1\n", "p-y curve 1 at station -1 lies above the wall top"},
      // The segment walk needs deflections that do not go back.
      {0, "2 3 1 1\n4 -20\n0 0\n-4 20\n", "p-y curve 1 at station 2: point 2 has the deflection y = 0 after y = 4 at point 1"},
      {1, "2 4 1 1\n-4 20\n0 0\n1 -5\n0.5 -4\n", "point 4 has the deflection y = 0.5 after y = 1 at point 3"},
      {0, "2 2 1 -1\n1 0\n2 -5\n", "point 2 has the deflection y = -2 after y = -1"},
      {3, "2 2 1 1\n0 0\n1 1\n", "p-y option 3"},
      // No segment to take a spring from: the station would get no resistance.
      {0, "2 3 1 0\n0 0\n1 10\n4 20\n", "p-y curve 1 at station 2: every point has the deflection y = 0"},
      {1, "2 2 1 1\n0.5 0\n0.5 10\n", "p-y curve 1 at station 2: every point has the deflection y = 0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    RunContext ctx = curveProblem(c.pyOption, 1, c.input);
    try {
      readCurves(ctx);
      ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("curves.dat"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ctx.curves.count, 0);
  }
}

// Curves at the depths of a boring log: the last one below the toe (N = 5)
// is taken, and the chain to it still gives the toe its interpolated spring.
TEST(UserCurves, ACurveBelowTheToeCarriesTheChainToTheToe) {
  // Straight curves through the origin, p = -k y, k = 2 at station 3 and 10 at station 7.
  RunContext ctx = curveProblem(1, 2, "3 2 1 1\n-1 2\n1 -2\n7 2 1 1\n-1 10\n1 -10\n");
  readCurves(ctx);
  ASSERT_EQ(ctx.curves.count, 2);
  EXPECT_EQ(ctx.curves.curves[1].first, 7);
  prepareWall(ctx.geo, "test.dat", ctx.wall, ctx.table);
  applySoilSprings(ctx.curves, ctx.geo, ctx.wall, ctx.report, "test.dat");
  const double h = ctx.geo.h;  // p is held per station spacing
  // k from 2 at station 3 towards 10 at 7, half weight at both ends of the
  // chain on the wall: its first station and the toe.
  const double expected[] = {0.5 * 2.0, 4.0, 0.5 * 6.0};
  for (int j = 3; j <= 5; ++j) EXPECT_DOUBLE_EQ(ctx.wall.Ss[j], expected[j - 3] * h) << "station " << j;
}

}  // namespace
}  // namespace quendo
