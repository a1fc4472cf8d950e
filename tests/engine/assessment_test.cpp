// The assessment of a problem's results on a small wall whose curves show
// each rule: a chain of curves spread over its stations with half weight at
// its ends, a single curve at the ultimate, an earth-pressure spring that
// resists only toward the backfill, and a moment diagram with rounding noise
// on one side.
#include <gtest/gtest.h>

#include "engine/assessment.hpp"
#include "quendo/assessment.hpp"

namespace quendo {

namespace {

PyCurve curveAt(int station, int contd, std::vector<double> y, std::vector<double> p) {
  PyCurve c;
  c.first = c.last = station;
  c.contd = contd;
  c.n = static_cast<int>(y.size());
  std::copy(y.begin(), y.end(), c.y.begin());
  std::copy(p.begin(), p.end(), c.p.begin());
  return c;
}

// Stations 0..6 at h = 0.5 m, excavation at 1 m (station 2).
struct SmallWall {
  RunContext ctx;
  ProblemResults out;

  SmallWall(std::vector<double> deflection, std::vector<double> reaction, std::vector<double> moment) {
    ctx.control.unitSystem = 2;
    ctx.geo.N = 6;
    ctx.geo.h = 0.5;
    out.excavationDepth = 1.0;
    out.ending = ProblemEnding::Solved;
    for (int j = 0; j <= 6; ++j) {
      StationResult s;
      s.station = j;
      s.depth = 0.5 * j;
      s.deflection = deflection[static_cast<std::size_t>(j)];
      s.soilReaction = reaction[static_cast<std::size_t>(j)];
      s.moment = moment[static_cast<std::size_t>(j)];
      out.stations.push_back(s);
    }
    // Forces per station (p x h): a spring at station 1 (passive 30, at rest
    // 10, active 4 per metre), a chain over stations 2..4 whose ultimates
    // toward the excavation are 40 and 80 per metre, and a single curve at
    // station 6 with 60 per metre.
    ctx.curves.count = 4;
    ctx.curves.curves[0] = curveAt(1, 0, {-1.0, -0.01, 0.0, 0.01, 1.0}, {15.0, 15.0, 5.0, 2.0, 2.0});
    ctx.curves.curves[1] = curveAt(2, 1, {-1.0, 0.0, 0.01, 1.0}, {10.0, 0.0, -15.0, -20.0});
    ctx.curves.curves[2] = curveAt(4, 0, {-1.0, 0.0, 0.01, 1.0}, {20.0, 0.0, -30.0, -40.0});
    ctx.curves.curves[3] = curveAt(6, 0, {-1.0, 0.0, 0.01, 1.0}, {20.0, 0.0, -30.0, -30.0});
    ctx.kept.earthLoad = {0.0, 0.0, 0.0, 2.0, 2.0, 2.0, 2.0};
    assessProblem(ctx, out);
  }
};

}  // namespace

TEST(Assessment, UltimatesFollowTheWeightsOfTheIteration) {
  const SmallWall wall({0.02, -0.01, 0.01, 0.01, 0.005, -0.001, 0.002}, {0, 24.0, -10.0, -60.0, -20.0, 0.0, -59.5},
                       {0, 1, 2, 3, 2, 1, 0});
  const auto& s = wall.out.stations;
  EXPECT_FALSE(s[0].ultimateTowardExcavation || s[0].ultimateTowardBackfill || s[0].mobilisation);
  // The spring resists only when the wall moves into the backfill.
  EXPECT_FALSE(s[1].ultimateTowardExcavation);
  EXPECT_DOUBLE_EQ(*s[1].ultimateTowardBackfill, 30.0);
  EXPECT_DOUBLE_EQ(*s[1].mobilisation, 0.8);
  // Half of the first curve at the chain's start, the mean in its middle,
  // half of the last curve at its end.
  EXPECT_DOUBLE_EQ(*s[2].ultimateTowardExcavation, 20.0);
  EXPECT_DOUBLE_EQ(*s[3].ultimateTowardExcavation, 60.0);
  EXPECT_DOUBLE_EQ(*s[4].ultimateTowardExcavation, 40.0);
  EXPECT_DOUBLE_EQ(*s[3].mobilisation, 1.0);
  EXPECT_DOUBLE_EQ(*s[6].mobilisation, 59.5 / 60.0);
  EXPECT_DOUBLE_EQ(s[3].netPressure, 4.0 - 60.0);

  // Passive safety over stations 2, 3, 4 and 6 (station 5 moves back).
  const ProblemResults& p = wall.out;
  ASSERT_TRUE(p.passiveSafety);
  EXPECT_DOUBLE_EQ(*p.passiveSafety, (20.0 + 60.0 + 40.0 + 60.0) / (10.0 + 60.0 + 20.0 + 59.5));
  ASSERT_EQ(p.ultimateRanges.size(), 2u);
  EXPECT_DOUBLE_EQ(p.ultimateRanges[0].top, 1.5);
  EXPECT_DOUBLE_EQ(p.ultimateRanges[0].bottom, 1.5);
  EXPECT_DOUBLE_EQ(p.ultimateRanges[1].top, 3.0);
  EXPECT_DOUBLE_EQ(p.embedmentAtUltimate, 2.0 / 4.0);  // station 5 has no curve
  ASSERT_TRUE(p.extremes.maxMoment);
  EXPECT_EQ(p.extremes.maxMoment->station, 3);
  EXPECT_FALSE(p.extremes.minMoment) << "a zero beside 3 is no minimum";
}

TEST(Assessment, RoundingNoiseIsNoMinimum) {
  const SmallWall wall({0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0.0, -5e-11, 40.0, 135.0, 80.0, 2.0, 0.0});
  EXPECT_FALSE(wall.out.extremes.minMoment) << wall.out.extremes.minMoment->value;
  EXPECT_DOUBLE_EQ(wall.out.extremes.maxMoment->value, 135.0);
  const SmallWall real({0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0.0, -2.0, 40.0, 135.0, 80.0, 2.0, 0.0});
  EXPECT_DOUBLE_EQ(real.out.extremes.minMoment->value, -2.0);
}

// Judging against another limit replaces the safety warnings only.
TEST(Assessment, AnotherLimitReplacesTheSafetyWarnings) {
  ProblemResults p;
  p.ending = ProblemEnding::Solved;
  p.passiveSafety = 1.8;
  p.warnings = {"Net active pressure is negative."};
  EXPECT_TRUE(applySafetyLimit(p, kDefaultMinPassiveSafety).empty());
  EXPECT_EQ(applySafetyLimit(p, 2.0).size(), 1u);
  EXPECT_EQ(applySafetyLimit(p, 2.5).size(), 1u);
  ASSERT_EQ(p.warnings.size(), 2u);
  EXPECT_NE(p.warnings[1].find("1.80 is below 2.50"), std::string::npos) << p.warnings[1];
  applySafetyLimit(p, 1.0);
  EXPECT_EQ(p.warnings, std::vector<std::string>{"Net active pressure is negative."});
}

}  // namespace quendo
