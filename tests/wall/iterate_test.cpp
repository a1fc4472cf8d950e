// The p-y curves at the stations and the nonlinear iteration.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "core/errors.hpp"
#include "support/test_support.hpp"
#include "wall/allocation_counter.hpp"
#include "wall/analysis.hpp"
#include "wall/wall_fixture.hpp"

namespace quendo {
namespace {

using test::WallModel;

void clearWorkingColumns(WallModel& m) {
  for (int j = -1; j <= m.N() + 1; ++j) m.ctx.wall.Ss[j] = m.ctx.wall.Qs[j] = m.ctx.wall.reaction[j] = 0.0;
}

// A straight curve through the origin: soil force -k y, spring k.
PyCurve& addLinear(WallModel& m, int first, int last, int contd, double k) {
  return m.addCurve(first, last, contd, {-1.0, 1.0}, {k, -k});
}

TEST(CurveSegments, SegmentHoldingTheDeflection) {
  struct Case {
    const char* name;
    int curve;
    double y, K, q, p;
  };
  const Case cases[] = {
      {"below the first point: first segment extended", 0, -0.5, 4.0, 0.0, 2.0},
      {"inside the first segment", 0, 0.5, 4.0, 0.0, -2.0},
      {"on a point: the segment ending there", 0, 1.0, 4.0, 0.0, -4.0},
      {"second segment", 0, 1.5, 2.0, -2.0, -5.0},
      {"flat segment", 0, 2.5, 0.0, -8.0, -8.0},
      {"beyond the last point of a flat end", 0, 10.0, 0.0, -8.0, -8.0},
      {"beyond the last point: extended, no cap", 1, 3.0, 1.0, -1.0, -4.0},
      {"equal deflections of the segment ends", 1, -1.0, 0.0, 0.0, 0.0},
      {"a single point has no segment", 2, 0.5, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallModel m(4, 0.5);
    switch (c.curve) {
      case 0:  // a vertical step at y = 2, then flat
        m.addCurve(2, 2, 0, {0.0, 1.0, 2.0, 2.0, 3.0}, {0.0, -4.0, -6.0, -8.0, -8.0});
        break;
      case 1:
        m.addCurve(2, 2, 0, {0.0, 0.0, 1.0}, {0.0, -1.0, -2.0});
        break;
      default:
        m.addCurve(2, 2, 0, {0.0}, {-3.0});
        break;
    }
    m.ctx.wall.w[2] = c.y;
    clearWorkingColumns(m);
    applySoilSprings(m.ctx.curves, m.ctx.geo, m.ctx.wall, m.ctx.report, "test.dat");
    EXPECT_DOUBLE_EQ(m.ctx.wall.Ss[2], c.K);
    EXPECT_DOUBLE_EQ(m.ctx.wall.Qs[2], c.q);
    EXPECT_DOUBLE_EQ(m.ctx.wall.reaction[2], c.p / 0.5);
    EXPECT_EQ(m.ctx.wall.Ss[1] + m.ctx.wall.Ss[3], 0.0);
  }
}

// Three continued curves at stations 2, 4..6 and 10 on a wall of 9
// increments: the chain covers 2 to the toe, interpolating between curves.
TEST(CurveChains, InterpolatedBetweenCurvesWithHalfWeightsAtTheEnds) {
  WallModel m(9, 1.0);
  addLinear(m, 2, 2, 1, 4.0);
  const PyCurve& middle = addLinear(m, 4, 6, 1, 8.0);
  addLinear(m, 10, 10, 0, 16.0);
  clearWorkingColumns(m);
  applySoilSprings(m.ctx.curves, m.ctx.geo, m.ctx.wall, m.ctx.report, "test.dat");
  const double expected[] = {0.0, 0.0, 0.0, 0.5 * 4.0, 5.0, 6.0, 7.0, 8.0, 10.0, 12.0, 0.5 * 14.0, 0.0};
  for (int j = -1; j <= 10; ++j) EXPECT_DOUBLE_EQ(m.ctx.wall.Ss[j], expected[j + 1]) << "station " << j;
  EXPECT_EQ(middle.first, 6);  // the chain went on from the curve's last station
  EXPECT_EQ(middle.last, 6);
}

TEST(CurveChains, SecondCurveAtAStationIsDroppedAndALoneContinuedCurveIgnored) {
  WallModel m(9, 1.0);
  addLinear(m, 3, 3, 1, 4.0);
  addLinear(m, 3, 3, 1, 1000.0);
  addLinear(m, 7, 7, 0, 12.0);
  addLinear(m, 8, 8, 1, 1000.0);  // continued, but nothing follows
  clearWorkingColumns(m);
  applySoilSprings(m.ctx.curves, m.ctx.geo, m.ctx.wall, m.ctx.report, "test.dat");
  const double expected[] = {0.0, 0.5 * 4.0, 6.0, 8.0, 10.0, 0.5 * 12.0, 0.0, 0.0};
  for (int j = 2; j <= 9; ++j) EXPECT_DOUBLE_EQ(m.ctx.wall.Ss[j], expected[j - 2]) << "station " << j;
}

TEST(CurveChains, CurvesOutOfOrderOrWithANegativeFlagEndTheProblem) {
  {
    WallModel m(9, 1.0);
    addLinear(m, 6, 6, 1, 4.0);
    addLinear(m, 3, 3, 0, 4.0);
    EXPECT_THROW(applySoilSprings(m.ctx.curves, m.ctx.geo, m.ctx.wall, m.ctx.report, "test.dat"), ProblemEnded);
    EXPECT_EQ(m.ctx.report.contents(), "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n");
  }
  {
    WallModel m(9, 1.0);
    addLinear(m, 3, 3, 1, 4.0);
    addLinear(m, 6, 6, -1, 4.0);
    EXPECT_THROW(applySoilSprings(m.ctx.curves, m.ctx.geo, m.ctx.wall, m.ctx.report, "test.dat"), ProblemEnded);
    EXPECT_EQ(m.ctx.report.contents(), "");
  }
}

// ---- iteration ------------------------------------------------------------

// Keeps what the iteration reports of every pass.
struct RecordedPasses final : IterationMonitor {
  struct Pass {
    int notClosed;
    double change;
    double topDeflection;
  };
  int startedWith = -1;
  std::map<int, Pass> passes;

  void start(int maxIterations) override { startedWith = maxIterations; }
  void passSolved(int iteration, const SolveMeasures& m, const StationColumn<double>& w) override {
    EXPECT_EQ(passes.count(iteration), 0u) << "pass reported twice";
    passes[iteration] = {m.notClosed, m.largestChange, w[0]};
  }
};

// One station on a softening curve whose segments send the deflection back
// and forth: 12 / 10 = 1.2 lands on the falling segment, whose solution
// (15 - 12) / 5 = 0.6 lands back on the first. No other station moves (no
// rigidity, no springs).
WallModel flipFlop(int maxIterations) {
  WallModel m(4, 1.0);
  m.addCurve(0, 0, 0, {0.0, 1.0, 2.0}, {0.0, -10.0, -5.0});
  m.ctx.table.Q[0] = 12.0;
  m.ctx.geo.tolerance = 1.0e-6;
  m.ctx.geo.maxIterations = maxIterations;
  return m;
}

TEST(Iteration, TwoIterationCycleIsRelaxedAfterIteration40) {
  WallModel m = flipFlop(50);
  RecordedPasses log;
  const IterationOutcome outcome = iterateToClosure(m.ctx, log);
  EXPECT_EQ(outcome.iterations, 50);
  EXPECT_EQ(outcome.notClosed, 1);
  EXPECT_EQ(outcome.overAllowable, 0);
  const auto& passes = log.passes;
  ASSERT_EQ(passes.size(), 50u);
  EXPECT_DOUBLE_EQ(passes.at(1).change, 1.2);
  for (int i = 2; i <= 41; ++i) {
    EXPECT_DOUBLE_EQ(passes.at(i).change, 0.6) << i;
    EXPECT_DOUBLE_EQ(passes.at(i).topDeflection, i % 2 == 1 ? 1.2 : 0.6) << i;
  }
  // Iteration 41 closes the first cycle: w = 0.5 * 1.2 + 0.5 * 0.6 = 0.9.
  EXPECT_DOUBLE_EQ(passes.at(42).change, 0.3);
  // Iteration 45 the second: w = 0.25 * 0.6 + 0.75 * 1.2 = 1.05; iteration 49
  // the third: w = 0.75 * 1.2 + 0.25 * 0.6 = 1.05.
  EXPECT_DOUBLE_EQ(passes.at(43).change, 0.6);
  EXPECT_DOUBLE_EQ(passes.at(46).change, 0.45);
  EXPECT_DOUBLE_EQ(passes.at(47).change, 0.6);
  EXPECT_DOUBLE_EQ(passes.at(50).change, 0.45);
  EXPECT_EQ(passes.at(50).notClosed, 1);
}

// Cycle c is found at iteration 41 + 4c and shows in the change of the next
// iteration. The weights refine by halves within each power of two up to 64:
// 1/8 at c = 3, 1/16 at c = 7, 1/64 at c = 31, 1/128 at c = 63, 127/128 at
// c = 126; from c = 127 on the step stays at 64 and the weight exceeds 1.
TEST(Iteration, RelaxationWeightsRefineUpToStepsOf64) {
  WallModel m = flipFlop(600);
  RecordedPasses log;
  iterateToClosure(m.ctx, log);
  ASSERT_EQ(log.passes.size(), 600u);
  // The change after a relaxation with weight omega is 0.6 (1 - omega) or
  // 0.6 omega, by the side of the cycle it lands on.
  const struct {
    int iteration;
    double change;
  } cases[] = {{54, 0.6 * 7 / 8},     {70, 0.6 * 15 / 16},   {166, 0.6 * 63 / 64},
               {294, 0.6 * 127 / 128}, {546, 0.6 * 127 / 128}, {550, 0.6 * 129 / 128}};
  for (const auto& c : cases) EXPECT_NEAR(log.passes.at(c.iteration).change, c.change, 1e-12) << c.iteration;
}

TEST(Iteration, StopsAtTheLimitTheAllowableDeflectionOrClosure) {
  struct Case {
    const char* name;
    bool linear;  // the curve replaced by a plain spring of the same initial stiffness
    int maxIterations;
    double allowable;
    int iterations, overAllowable, notClosed;
    std::size_t passes;
  };
  const Case cases[] = {
      {"iteration limit", false, 5, 1.0e30, 5, 0, 1, 5},
      {"allowable deflection exceeded", false, 5, 1.0, 1, 1, 1, 1},
      {"no iteration: results whatever the deflection", false, 0, 1.0, 0, 1, 1, 0},
      {"linear: closes at the third iteration, not before", true, 10, 1.0e30, 3, 0, 0, 3},
      {"linear, limit 2: the second solve closes", true, 2, 1.0e30, 2, 0, 0, 2},
      {"linear, limit 1: one solve cannot close", true, 1, 1.0e30, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallModel m = flipFlop(c.maxIterations);
    if (c.linear) {
      m.ctx.curves.count = 0;
      m.ctx.table.S[0] = 10.0;
    }
    m.ctx.geo.maxDeflection = c.allowable;
    RecordedPasses log;
    const IterationOutcome outcome = iterateToClosure(m.ctx, log);
    EXPECT_EQ(outcome.iterations, c.iterations);
    EXPECT_EQ(outcome.overAllowable, c.overAllowable);
    EXPECT_EQ(outcome.notClosed, c.notClosed);
    EXPECT_EQ(log.startedWith, c.maxIterations);
    EXPECT_EQ(log.passes.size(), c.passes);
  }
}

// A free wall on softening curves (linear to 5 mm, then a plateau), loaded
// at its top hard enough to yield the upper soil.
constexpr int kSofteningN = 40;
constexpr double kSofteningH = 0.25, kSofteningLoad = 150.0, kYieldAt = 0.005;
constexpr double kPlateau = 2.0e4 * kYieldAt * kSofteningH;  // force per station

WallModel softeningWall() {
  WallModel m(kSofteningN, kSofteningH);
  m.uniformEI(5.0e4);
  for (int s = 0; s <= kSofteningN; s += 8) {
    m.addCurve(s, s, s < kSofteningN ? 1 : 0, {-1.0, -kYieldAt, 0.0, kYieldAt, 1.0},
               {kPlateau, kPlateau, 0.0, -kPlateau, -kPlateau});
  }
  m.ctx.table.Q[0] = kSofteningLoad;
  m.ctx.geo.tolerance = 1.0e-9;
  m.ctx.geo.maxDeflection = 1.0;
  return m;
}

TEST(Iteration, ConvergesOnSofteningCurvesInEquilibrium) {
  const int n = kSofteningN;
  const double h = kSofteningH, yieldAt = kYieldAt, P = kSofteningLoad, pu = kPlateau;
  WallModel m = softeningWall();
  RecordedPasses log;
  const IterationOutcome outcome = iterateToClosure(m.ctx, log);
  EXPECT_GT(outcome.iterations, 3);
  EXPECT_LT(outcome.iterations, 100);
  EXPECT_EQ(outcome.notClosed, 0);
  EXPECT_EQ(outcome.overAllowable, 0);
  EXPECT_GT(m.w(0), 2.0 * yieldAt);
  // The soil carries the load: the reactions (per unit length, times h per
  // station) balance it to the closure tolerance.
  double soil = 0.0;
  for (int j = 0; j <= n; ++j) soil += m.ctx.wall.reaction[j] * h;
  EXPECT_NEAR(soil, -P, 1.0e-3);
  // Yielded stations give the plateau (half of it at the chain end, station 0).
  EXPECT_DOUBLE_EQ(m.ctx.wall.reaction[0], -0.5 * pu / h);
  EXPECT_DOUBLE_EQ(m.ctx.wall.reaction[1], -pu / h);
  EXPECT_EQ(log.passes.size(), static_cast<std::size_t>(outcome.iterations));
  EXPECT_EQ(log.passes.at(outcome.iterations).notClosed, 0);
  EXPECT_EQ(log.passes.at(outcome.iterations).topDeflection, m.w(0));
}

// The passes of the iteration work in the storage sized for the problem:
// from the first solve to the last nothing is allocated, the lines of the
// monitor file included.
TEST(Iteration, PassesAllocateNothing) {
  struct AllocationsPerPass final : IterationMonitor {
    explicit AllocationsPerPass(IterationMonitor& file) : file(file) {}
    void start(int maxIterations) override { file.start(maxIterations); }
    void passSolved(int iteration, const SolveMeasures& m, const StationColumn<double>& w) override {
      file.passSolved(iteration, m, w);
      if (iteration <= static_cast<int>(seen.size())) seen[static_cast<std::size_t>(iteration - 1)] = test::allocationCount();
      passes = iteration;
    }
    IterationMonitor& file;
    std::array<long long, 200> seen{};
    int passes = 0;
  };
  test::TempDir dir;
  TextFile monitorFile;
  ASSERT_TRUE(monitorFile.open((dir / "wall.mon").string()));
  MonitorFileLog file(monitorFile);
  AllocationsPerPass log(file);
  WallModel m = softeningWall();
  iterateToClosure(m.ctx, log);
  ASSERT_GT(log.passes, 3);
  for (int i = 1; i < log.passes; ++i) EXPECT_EQ(log.seen[static_cast<std::size_t>(i)], log.seen[0]) << "pass " << i + 1;
  monitorFile.close();
  EXPECT_EQ(test::countOccurrences(test::readFile(dir / "wall.mon"), "\n"), 8 + log.passes);  // heading and passes
}

// Tie-backs 2 and 3 become hinges once the iteration updates the rigidity:
// the first solve is the plain wall's, the second is not.
TEST(Iteration, HingesAtTieBacksAfterTheFirstTwoAfterTheFirstSolve) {
  auto run = [](int hingeOption, int maxIterations) {
    WallModel m(20, 0.5);
    m.ctx.wallSections = {{0.0, 10.0, 1}};
    CrossSectionModel cs;
    cs.eTop = cs.eBottom = 2.0e8;
    cs.iTop = cs.iBottom = 1.0e-4;
    m.ctx.crossSections = {cs};
    m.uniformSpring(1.0e3);
    for (int s : {4, 8, 12}) {
      TieBack t;
      t.station = s;
      m.ctx.tieBacks.push_back(t);
    }
    for (int j = 0; j <= 20; ++j) m.ctx.table.Q[j] = j < 10 ? 2.0 : 0.0;
    m.ctx.control.hingeOption = hingeOption;
    m.ctx.geo.maxIterations = maxIterations;
    iterateToClosure(m.ctx);
    return m;
  };
  const WallModel plain = run(0, 1), hingedOnce = run(1, 1), hingedTwice = run(1, 2);
  for (int j = 0; j <= 20; ++j) EXPECT_EQ(hingedOnce.w(j), plain.w(j)) << j;
  EXPECT_EQ(hingedOnce.ctx.table.F[4], 2.0e4);
  EXPECT_EQ(hingedOnce.ctx.table.F[8], 0.0);
  EXPECT_EQ(hingedOnce.ctx.table.F[12], 0.0);
  EXPECT_EQ(plain.ctx.table.F[8], 2.0e4);
  EXPECT_NE(hingedTwice.w(0), plain.w(0));
}

TEST(Iteration, ProblemLineBeforeTheIterationAndNegativeCountsEndTheProblem) {
  WallModel m = flipFlop(3);
  m.ctx.title = "RETAINED CUT" + std::string(68, ' ');
  iterateToClosure(m.ctx);
  EXPECT_EQ(m.ctx.report.contents().substr(0, 19), "      RETAINED CUT ");

  WallModel negative = flipFlop(3);
  negative.ctx.curves.count = -1;
  EXPECT_THROW(iterateToClosure(negative.ctx), ProblemEnded);
  WallModel negativeLimit = flipFlop(-1);
  EXPECT_THROW(iterateToClosure(negativeLimit.ctx), ProblemEnded);
}

// The run's monitor file: its heading, one line per pass with the deflections
// of stations 1 to 4 under NODE 0 to NODE 3, and a blank line alone when the
// problem is solved once without iterating.
TEST(MonitorFile, HeadingAndOneLinePerPass) {
  WallModel m = flipFlop(2);
  m.ctx.table.S[1] = 1.0;  // station 1 moves with the load put on it
  m.ctx.table.Q[1] = -2.5e-3;
  iterateToClosure(m.ctx);
  EXPECT_EQ(m.ctx.monitor.contents(),
            "\n\n"
            "     ITERATION MONITORING\n"
            "     --------------------\n\n"
            "    ITER     NODES      MAX. CHANGE     DEF.        DEF.        DEF.        DEF. \n"
            "            EXC. TOL.    DEFLECTION    NODE 0      NODE 1      NODE 2      NODE 3\n"
            "    ----    ---------   -----------    ------      ------      ------      ------\n"
            "      1         2         1.200E+00  -2.500E-03   0.000E+00   0.000E+00   0.000E+00\n"
            "      2         1         6.000E-01  -2.500E-03   0.000E+00   0.000E+00   0.000E+00\n");

  WallModel single = flipFlop(0);
  iterateToClosure(single.ctx);
  EXPECT_EQ(single.ctx.monitor.contents(), "\n                    \n");
}

}  // namespace
}  // namespace quendo
