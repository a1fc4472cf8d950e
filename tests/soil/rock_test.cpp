/*
 * Checks rockCurve and weakRockCurve against formulas recomputed in each test, for both the
 * strong-rock two-line curve with its residual point and the weak-rock initial line and power
 * curve. Curve points come back with deflections scaled by yMultiplier and resistances by
 * pMultiplier, so the expected values apply the same factors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "soil/rock.hpp"

namespace quendo {
namespace {

TEST(Rock, TwoLinesThenTheResidual) {
  // Point 16 lies within rounding of y2: the accumulated grid decides its branch.
  struct Case {
    double width;
    bool point16Residual;
  } cases[] = {{24.0, true}, {36.0, false}};
  for (const Case& w : cases) {
    RockSide s;
    s.width = w.width;
    s.strength = 500.0;
    s.unitWeight = 0.08;
    s.depth = 120.0;
    s.pMultiplier = 0.8;
    s.yMultiplier = 1.5;
    const RockCurve c = rockCurve(s);
    const double b = w.width, cc = 500.0;
    // The factor goes through float so it rounds the same way as the single-precision constant in
    // the curve. y2 is where the second line, of slope 100·cc from (y1, p1), reaches b·cc.
    const double y1 = b * double(0.0004f), p1 = 2000 * cc * y1;
    const double y2 = (b * cc - p1) / (100 * cc) + y1;
    const double residual = 0.08 * 0.5 * b * 120.0;
    EXPECT_DOUBLE_EQ(c.points.p[0], 0.0);
    EXPECT_DOUBLE_EQ(c.points.y[1], y2 / 15 * 1.5);
    EXPECT_DOUBLE_EQ(c.points.p[1], 2000 * cc * (y2 / 15) * 0.8);
    EXPECT_NEAR(c.points.p[5], (100 * cc * (5 * y2 / 15 - y1) + p1) * 0.8, 1e-9 * b * cc);
    EXPECT_NEAR(c.points.p[14], b * cc * 0.8 - 100 * cc * y2 / 15 * 0.8, 1e-9 * b * cc);
    if (w.point16Residual) {
      EXPECT_DOUBLE_EQ(c.points.p[15], residual) << b;
    } else {
      EXPECT_NEAR(c.points.p[15], b * cc * 0.8, 1e-9 * b * cc) << b;
    }
    // Unlike the other points, the residual keeps its raw value.
    EXPECT_DOUBLE_EQ(c.points.p[16], residual);  // not scaled by the p-multiplier
  }
}

TEST(WeakRock, InitialModulusAndReducedUltimate) {
  struct Case {
    double rqd, rockDepth;
  } cases[] = {{0.0, 24.0}, {100.0, 24.0}, {50.0, 72.0}, {50.0, 200.0}};
  for (const Case& k : cases) {
    WeakRockSide s;
    s.width = 24.0;
    s.meanStrength = 300.0;
    s.rqd = k.rqd;
    s.strainFactor = 0.0005;
    s.initialModulus = 2000.0;
    s.rockDepth = k.rockDepth;
    s.pMultiplier = 0.9;
    s.yMultiplier = 1.1;
    const WeakRockCurve c = weakRockCurve(s);
    // For example, rqd 0 gives 1 and rqd 100 gives 1/3.
    const double alpha = 1 - 2.0 / 3.0 * k.rqd / 100;
    EXPECT_NEAR(c.reduction, alpha, 1e-7);  // 1/150 in single precision
    const double b = 24.0, xr = k.rockDepth;
    // rockDepth 72 equals 3b and still takes this branch, and 200 takes the deep one.
    if (xr <= 3 * b) {
      EXPECT_NEAR(c.modulus, (100 + 400 * xr / (3 * b)) * 2000.0, 1e-6);
      EXPECT_NEAR(c.ultimate, alpha * (1.4 * xr + b) * 300.0, 1e-7 * c.ultimate);
    } else {
      EXPECT_DOUBLE_EQ(c.modulus, 500 * 2000.0);
      EXPECT_NEAR(c.ultimate, alpha * 5.2 * 300.0 * b, 1e-7 * c.ultimate);
    }
    const double yrm = b * 0.0005;
    EXPECT_DOUBLE_EQ(c.yA, std::pow(0.5 * c.ultimate / std::pow(yrm, 0.25) / c.modulus, 4.0 / 3.0));
    for (int i = 0; i < 17; ++i) {
      const auto j = static_cast<std::size_t>(i);
      const double y = c.points.y[j] / 1.1;
      // Dividing by 1.1 undoes the y multiplier. The power curve then caps at the ultimate
      // resistance.
      const double p = y < c.yA ? c.modulus * y : std::min(c.ultimate, 0.5 * c.ultimate * std::pow(y / yrm, 0.25));
      EXPECT_NEAR(c.points.p[j], p * 0.9, 1e-9 * c.ultimate) << i + 1;
    }
    EXPECT_NEAR(c.points.y[0], double(0.0005f) * yrm * 1.1, 1e-15);  // no point at y = 0
    EXPECT_DOUBLE_EQ(c.points.y[13], yrm * 1.1);
  }
}

TEST(WeakRock, ThreeWidthsJoinsBothBranches) {
  WeakRockSide s;
  s.width = 24.0;
  s.meanStrength = 300.0;
  s.strainFactor = 0.0005;
  s.initialModulus = 2000.0;
  s.rockDepth = 72.0;
  const WeakRockCurve at = weakRockCurve(s);
  // Just past 3b the deep branch must match the shallow one: 100 + 400 gives 500 times the
  // modulus, and 1.4·3b + b gives 5.2b.
  s.rockDepth = 72.0 + 1e-9;
  const WeakRockCurve below = weakRockCurve(s);
  EXPECT_NEAR(at.modulus, below.modulus, 1e-6);
  EXPECT_NEAR(at.ultimate, below.ultimate, 1e-6 * below.ultimate);
}

}  // namespace
}  // namespace quendo
