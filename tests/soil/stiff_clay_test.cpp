/*
 * Checks the stiff clay p-y model piece by piece: the factor tables and residual factor, the
 * 17-point wet curves under static and cyclic loading, the cap set by the initial straight line,
 * the continuous-wall case, the dry curves and the running layer strength average. Each test
 * starts from the side that soldierPile builds and changes a field or two. Expected values are
 * written out from the formulas, with float constants widened to double, so EXPECT_DOUBLE_EQ
 * demands the same single-precision numbers the model uses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "soil/stiff_clay.hpp"

namespace quendo {
namespace {

// A soldier pile 24 in wide in stiff clay, at two widths below the ground.
StiffClaySide soldierPile(int loading) {
  StiffClaySide s;
  s.loading = loading;
  // Both depths are 48, so the ratio z / b is 2 and the printed and layered depths agree until a
  // test moves z alone, as StaticCurveReachesPuAt16Y50 does.
  s.z0 = s.z = 48.0;
  s.width = 24.0;
  s.strength = 10.0;
  s.averageStrength = 8.0;
  s.unitWeight = 0.04;
  // With width 24 this gives y50 = 0.005 * 24 = 0.12 for the wet curves.
  s.e50 = 0.005;
  s.spacingRatio = 3.0;
  // Read only when spacingRatio is 1, the continuous-wall case, where y50 becomes 0.005 * 12.
  s.referenceWidth = 12.0;
  // log10(100) = 2 is the factor the cyclic dry test multiplies into its stretch and its largest
  // deflection.
  s.cycles = 100.0;
  return s;
}

// Ratio 0.5 and 3.5 fall midway in a segment and 2.0 on a table point; at 3.5 Ac is already flat
// at 0.3, and 9.0 beyond the table keeps the last values.
TEST(StiffClayFactors, TablesInterpolateAndExtendTheLastSegment) {
  struct Case {
    double ratio, as, ac;
  } cases[] = {
      {0.0, double(0.223f), double(0.2f)},
      {0.5, (double(0.223f) + double(0.46f)) / 2, (double(0.2f) + double(0.29f)) / 2},
      {2.0, double(0.55f), double(0.3f)},
      {3.5, (double(0.59f) + double(0.6f)) / 2, double(0.3f)},
      {9.0, double(0.6f), double(0.3f)},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(staticClayFactor(c.ratio), c.as) << c.ratio;
    EXPECT_DOUBLE_EQ(cyclicClayFactor(c.ratio), c.ac) << c.ratio;
  }
  // Loading 1 is the static form in the second argument alone, loading 0 the cyclic form in both,
  // and any other loading code returns the fourth argument unchanged.
  EXPECT_DOUBLE_EQ(residualFactor(1, 0.5, 0.3, 7.0), double(1.225f) * std::sqrt(0.5) - double(0.75f) * 0.5 - double(0.411f));
  EXPECT_DOUBLE_EQ(residualFactor(0, 0.5, 0.3, 7.0), double(0.936f) * 0.3 - double(0.418f) * 0.5);
  EXPECT_DOUBLE_EQ(residualFactor(3, 0.5, 0.3, 7.0), 7.0);
}

TEST(StiffClayWet, StaticCurveSoftensToTheResidualAt18AsY50) {
  const StiffClaySide s = soldierPile(1);
  // A slope of 1e9 keeps the initial-line cap from binding, so the points are the pure curve.
  const StiffClayWetCurve c = stiffClayWetCurve(s, 1.0e9);
  const double as = double(0.55f);
  // Wedge 2 Ca b + g b z + 2.83 Ca z, below the flow-around value 11 c b.
  const double pc = 2 * 8.0 * 24 + 0.04 * 24 * 48 + double(2.83f) * 8.0 * 48;
  // 384 + 46.08 + 1086.72 = 1516.8 against 2640, so the wedge governs.
  ASSERT_LT(pc, 11 * 10.0 * 24);
  EXPECT_DOUBLE_EQ(c.ultimate, pc);
  const double y50 = 0.005 * 24;
  EXPECT_DOUBLE_EQ(c.y50, y50);
  const double residual = 0.5 * pc * std::sqrt(6 * as) - double(0.75f) * as * pc - double(0.411f) * pc;
  // Each point is checked against the branch its deflection falls in: square-root rise, softening
  // power term, straight decline, then the residual plateau.
  for (int i = 0; i < 17; ++i) {
    const double y = c.points.y[static_cast<std::size_t>(i)];
    const double p = c.points.p[static_cast<std::size_t>(i)];
    double expected;
    if (y <= as * y50) {
      expected = 0.5 * pc * std::sqrt(y / y50);
    } else if (y <= 6 * as * y50) {
      expected = pc * (0.5 * std::sqrt(y / y50) - double(0.055f) * std::pow(y / (as * y50) - 1, double(1.25f)));
    } else if (y <= 18 * as * y50) {
      expected = 0.5 * pc * std::sqrt(6 * as) - double(0.411f) * pc - double(0.0625f) * pc * (y - 6 * as * y50) / y50;
    } else {
      expected = residual;
    }
    EXPECT_DOUBLE_EQ(p, expected) << "point " << i + 1;
  }
  EXPECT_DOUBLE_EQ(c.points.y[12], 6 * as * y50);
  EXPECT_DOUBLE_EQ(c.points.y[15], 18 * as * y50);
  // With As = 0.55 and y50 = 0.12, points 13, 16 and 17 sit at 0.396, 1.188 and 13.2.
  EXPECT_DOUBLE_EQ(c.points.y[16], 200 * as * y50);
  // The softening line meets the residual plateau at 18 As y50.
  EXPECT_NEAR(c.points.p[15], residual, 1e-9 * pc);
  EXPECT_DOUBLE_EQ(c.points.p[16], residual);
}

TEST(StiffClayWet, CyclicCurvePeaksAtAcPcAndDegrades) {
  const StiffClaySide s = soldierPile(0);
  const StiffClayWetCurve c = stiffClayWetCurve(s, 1.0e9);
  const double as = double(0.55f), ac = double(0.3f), pc = c.ultimate, y50 = c.y50;
  const double yp = double(4.1f) * as * y50;
  EXPECT_NEAR(c.points.y[9], 0.45 * yp, 1e-7 * yp);
  EXPECT_NEAR(c.points.p[9], ac * pc, 1e-9 * pc);  // the crest of the bell
  EXPECT_DOUBLE_EQ(c.points.p[15], double(0.936f) * ac * pc - double(0.085f) * pc * (1.8 * yp - 0.6 * yp) / y50);
  EXPECT_DOUBLE_EQ(c.points.p[16], double(0.936f) * ac * pc - double(0.102f) * pc * yp / y50);
  // The bell rises strictly over points 2 to 10, up to its crest.
  for (int i = 1; i < 9; ++i) EXPECT_LT(c.points.p[static_cast<std::size_t>(i)], c.points.p[static_cast<std::size_t>(i + 1)]);
}

TEST(StiffClayWet, InitialLineCapsEveryPoint) {
  const StiffClaySide s = soldierPile(1);
  for (double k : {0.0, 0.5}) {
    const StiffClayWetCurve c = stiffClayWetCurve(s, k);
    const StiffClayWetCurve free = stiffClayWetCurve(s, 1.0e9);
    for (int i = 0; i < 17; ++i) {
      const auto j = static_cast<std::size_t>(i);
      // k = 0 flattens every point to zero; k = 0.5 keeps the lesser of the free curve and 0.5 *
      // 48 * y.
      EXPECT_DOUBLE_EQ(c.points.p[j], std::min(free.points.p[j], k * 48.0 * c.points.y[j])) << k << " point " << i + 1;
    }
  }
}

TEST(StiffClay, ContinuousWallUsesPassiveBlockAndReferenceWidth) {
  struct Case {
    bool backfill;
    double slopeDegrees;
    double pu;  // (2c + vertical stress) b, reduced by 1 / (1 + tan slope) on the excavation side
  } cases[] = {
      {false, 0.0, (2 * 10.0 + 0.04 * 48) * 24},
      {false, 45.0, (2 * 10.0 + 0.04 * 48) * 24 / (1 + std::tan(45.0 / double(57.2958f)))},
      {true, 45.0, (2 * 10.0 + 9.5) * 24},
  };
  for (const Case& c : cases) {
    StiffClaySide s = soldierPile(1);
    s.spacingRatio = 1.0;
    s.backfill = c.backfill;
    // Degrees to radians with the same float divisor the expected values use.
    s.slope = c.slopeDegrees / double(57.2958f);
    s.backfillStress = 9.5;
    // The expected pu comes from the passive-block formula; on the backfill side backfillStress
    // replaces g z and the slope brings no reduction.
    const StiffClayWetCurve wet = stiffClayWetCurve(s, 1.0e9);
    const StiffClayDryCurve dry = stiffClayDryCurve(s);
    EXPECT_DOUBLE_EQ(wet.ultimate, c.pu);
    EXPECT_DOUBLE_EQ(dry.ultimate, c.pu);
    EXPECT_DOUBLE_EQ(wet.y50, 0.005 * 12.0);
    EXPECT_DOUBLE_EQ(dry.y50, double(2.5f) * 0.005 * 12.0);
  }
}

TEST(StiffClayDry, StaticCurveReachesPuAt16Y50) {
  StiffClaySide s = soldierPile(1);
  s.z = 60.0;  // a layered depth below the printed one
  const StiffClayDryCurve c = stiffClayDryCurve(s);
  // The wedge uses the average strength ca, the flow-around value c.
  const double pu = std::min((3 * 24.0 + 0.5 * 60) * 8.0 + 0.04 * 24 * 60, 9 * 10.0 * 24);
  EXPECT_DOUBLE_EQ(c.ultimate, pu);
  const double y50 = double(2.5f) * 0.005 * 24;
  EXPECT_DOUBLE_EQ(c.points.y[14], 16 * y50);
  // Point 15 lies at 16 y50, where 0.5 * 16^(1/4) = 1 gives pu exactly; points 16 and 17 then stay
  // flat.
  EXPECT_DOUBLE_EQ(c.points.p[14], pu);  // 0.5 * 16^(1/4) = 1
  EXPECT_DOUBLE_EQ(c.points.y[15], 0.5 * (16 * y50 + double(1.25f) * 16 * y50));
  EXPECT_DOUBLE_EQ(c.points.y[16], double(1.25f) * 16 * y50);
  EXPECT_DOUBLE_EQ(c.points.p[15], pu);
  EXPECT_DOUBLE_EQ(c.points.p[16], pu);
  EXPECT_DOUBLE_EQ(c.points.p[5], 0.5 * pu * std::pow(16 * double(0.001f), 0.25));
}

TEST(StiffClayDry, CyclicCurveStretchesTheDeflections) {
  const StiffClaySide s = soldierPile(0);
  const StiffClayDryCurve c = stiffClayDryCurve(s);
  const double pu = c.ultimate, y50 = c.y50;
  // 1 + 0.6 * 2 = 2.2, and ymax = (16 + 19.2) y50 = 35.2 y50, so point 17 lies at 44 y50 and point
  // 16 midway at 30 y50.
  const double stretch = 1 + double(0.6f) * 2.0;  // N = 100
  const double ymax = y50 * (16 + double(9.6f) * 2.0);
  EXPECT_DOUBLE_EQ(c.points.y[16], double(1.25f) * ymax);
  EXPECT_DOUBLE_EQ(c.points.y[15], 0.5 * (16 * y50 + double(1.25f) * ymax));
  // Point 16 at about 30 y50 is still below pu, reached at about 35.2 y50.
  EXPECT_DOUBLE_EQ(c.points.p[15], 0.5 * pu * std::pow(c.points.y[15] / (stretch * y50), 0.25));
  EXPECT_LT(c.points.p[15], pu);
  EXPECT_DOUBLE_EQ(c.points.p[16], pu);
  EXPECT_DOUBLE_EQ(c.points.p[14], 0.5 * pu * std::pow(16 / stretch, 0.25));
}

}  // namespace
}  // namespace quendo

namespace quendo {
namespace {

TEST(StiffClayWet, AverageStrengthIsTheMeanOverTheLayersCurveDepths) {
  // Strength growing linearly with depth: the trapezoid sum is exact.
  const auto strength = [](double x) { return 5.0 + 0.1 * x; };
  // start returns its own strength; each next returns the trapezoid mean from the first depth to
  // the new one, exact here because the strength is linear.
  LayerStrengthAverage average;
  EXPECT_DOUBLE_EQ(average.start(0.1, strength(0.1)), strength(0.1));
  for (double x : {30.0, 60.0, 90.0, 119.9}) {
    EXPECT_NEAR(average.next(x, strength(x)), (strength(0.1) + strength(x)) / 2, 1e-12) << x;
  }
  // A thin layer whose curve depths fold back onto the first.
  LayerStrengthAverage thin;
  thin.start(0.01, 7.0);
  // Going back to 0.005 averages over the interval between the two depths: (7 + 6) / 2.
  EXPECT_NEAR(thin.next(0.005, 6.0), 6.5, 1e-12);
  // Back at the starting depth the span is zero and the result is the starting strength.
  EXPECT_DOUBLE_EQ(thin.next(0.01, 7.0), 7.0);
}

}  // namespace
}  // namespace quendo
