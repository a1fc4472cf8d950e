// Soft clay curves at single depths against the published form, computed by
// hand in the test: p = 0.5·pu·(y/y50)^(1/3) up to 8·y50 with
// pu = min(3 + γ'z/c + J·z/b, 9)·c·b, and the cyclic reduction near the surface.
#include <gtest/gtest.h>

#include <cmath>

#include "soil/soft_clay.hpp"

namespace quendo {
namespace {

const double kThird = double(1.0f / 3.0f);

// A soldier pile 12 in wide in clay of 3 psi at 24 in below the excavation.
SoftClayInput separatedPile() {
  SoftClayInput in;
  in.z0 = in.z = 24.0;
  in.b = 12.0;
  in.b0 = 12.0;
  in.c = 3.0;
  in.gammaAvg = 0.03;
  in.e50 = 0.02;
  in.spacingRatio = 2.0;
  return in;
}

TEST(SoftClayCurve, StaticSeparatedElementFollowsCubicRootToPlateau) {
  const SoftClayInput in = separatedPile();
  const SoftClayCurve c = softClayCurve(in);
  const double np = 3.0 + 0.03 * 24.0 / 3.0 + 0.5 * 24.0 / 12.0;  // 4.24, below 9
  const double pu = np * 3.0 * 12.0;
  const double y50 = 2.5 * 0.02 * 12.0;
  EXPECT_DOUBLE_EQ(c.pu, pu);
  EXPECT_DOUBLE_EQ(c.y50, y50);
  const double fractions[17] = {0, 0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.1, 0.15,
                                0.225, 0.3, 0.4, 0.5, 0.65, 0.8, 1.0, 1.2};
  for (int i = 0; i < 17; ++i) {
    const double y = 8.0 * y50 * fractions[i];
    const double p = y <= 8.0 * y50 ? 0.5 * pu * std::pow(y / y50, kThird) : pu;
    EXPECT_DOUBLE_EQ(c.points.y[i], y) << "point " << i + 1;
    EXPECT_DOUBLE_EQ(c.points.p[i], p) << "point " << i + 1;
  }
  // 8^(1/3) = 2: the parabola meets the plateau at 8·y50 (within the single
  // precision of the exponent).
  EXPECT_NEAR(c.points.p[15], pu, 1e-6 * pu);
  // The secant slope at the deflection floor.
  EXPECT_DOUBLE_EQ(c.k0, 0.5 * pu * std::pow(y50 / 1.0e-14, double(2.0f / 3.0f)) / y50);
}

TEST(SoftClayCurve, FlowAroundCapsBearingFactorAtNine) {
  SoftClayInput in = separatedPile();
  in.z = in.z0 = 200.0;
  EXPECT_DOUBLE_EQ(softClayCurve(in).pu, 9.0 * 3.0 * 12.0);
}

TEST(SoftClayCurve, CyclicLoadingNearAndBelowCriticalDepth) {
  SoftClayInput in = separatedPile();
  in.staticLoading = false;
  const double xr = 6.0 * 3.0 * 12.0 / (0.5 * 3.0 + 0.03 * 12.0);  // about 116 in
  const SoftClayCurve near = softClayCurve(in);                   // z = 24 < xr
  const double pc = double(0.72f) * near.pu;
  const double pr = pc * 24.0 / xr;
  EXPECT_DOUBLE_EQ(near.xr, xr);
  EXPECT_DOUBLE_EQ(near.pc, pc);
  EXPECT_DOUBLE_EQ(near.pr, pr);
  for (int i = 0; i < 17; ++i) {
    const double y = near.points.y[i];
    double p = 0.5 * near.pu * std::pow(y / near.y50, kThird);
    if (y > 3.0 * near.y50) p = pc + (y - 3.0 * near.y50) * (pr - pc) / (12.0 * near.y50);
    EXPECT_DOUBLE_EQ(near.points.p[i], p) << "point " << i + 1;
  }

  in.z = in.z0 = 150.0;  // below xr: flat at 0.72·pu beyond 3·y50
  const SoftClayCurve deep = softClayCurve(in);
  for (int i = 11; i < 17; ++i) EXPECT_DOUBLE_EQ(deep.points.p[i], double(0.72f) * deep.pu) << "point " << i + 1;
}

TEST(SoftClayCurve, ContinuousWallUsesPassiveFaceAndReferenceWidth) {
  SoftClayInput in = separatedPile();
  in.b = 6.0;  // analysis width differs from the reference width
  // R = 1.1 in double precision lies below the single-precision threshold
  // 1.1f: still a continuous wall.
  in.spacingRatio = 1.1;
  const SoftClayCurve exc = softClayCurve(in);
  EXPECT_DOUBLE_EQ(exc.pu, (0.03 * 24.0 + 2.0 * 3.0) * 6.0);
  EXPECT_DOUBLE_EQ(exc.y50, 2.5 * 0.02 * 12.0);

  in.side = WallSide::Backfill;
  in.sigmaV = 9.5;
  EXPECT_DOUBLE_EQ(softClayCurve(in).pu, 6.0 * (2.0 * 3.0 + 9.5));

  in.spacingRatio = 1.2;  // separated: y50 from the element width
  EXPECT_DOUBLE_EQ(softClayCurve(in).y50, 2.5 * 0.02 * 6.0);
}

TEST(SoftClayCurve, ExcavationSlopeHalvesExcavationSideOnly) {
  SoftClayInput in = separatedPile();
  const double flat = softClayCurve(in).pu;
  in.slope = 45.0 / double(57.2958f);
  const double f = 1.0 / (1.0 + std::tan(in.slope));
  EXPECT_DOUBLE_EQ(softClayCurve(in).pu, flat * f);
  EXPECT_NEAR(f, 0.5, 1e-6);
  in.side = WallSide::Backfill;
  EXPECT_DOUBLE_EQ(softClayCurve(in).pu, flat);
  in.side = WallSide::Excavation;
  in.spacingRatio = 1.0;
  EXPECT_DOUBLE_EQ(softClayCurve(in).pu, (0.03 * 24.0 + 6.0) * 12.0 * f);
}

TEST(SoftClayCurve, NoStrength) {
  SoftClayInput in = separatedPile();
  in.c = 0.0;
  SoftClayCurve c = softClayCurve(in);
  EXPECT_EQ(c.pu, 0.0);     // separated elements: no bearing factor
  EXPECT_EQ(c.xr, in.b);    // xr = 0 replaced by b
  in.spacingRatio = 1.0;
  c = softClayCurve(in);
  EXPECT_DOUBLE_EQ(c.pu, 0.03 * 24.0 * 12.0);
}

TEST(SoftClayCurve, OffsetAndEquivalentDepth) {
  // The cohesion term 2·c·b = 6 cancels an active pressure of 2 on the
  // element; a larger pressure leaves the difference.
  EXPECT_EQ(softClayOffset(2.0, 0.5, 6.0), 0.0);
  EXPECT_DOUBLE_EQ(softClayOffset(20.0, 0.5, 6.0), 20.0 - 6.0);

  // The equivalent depth reproduces the sum through the static integral
  // A·z² + B·z while the sum stays below F, and grows by (S - F) / (9·c·b) beyond.
  const double b = 12.0, c = 3.0, g = 0.03;
  const double a = 0.5 * b * g + 0.25 * c, bb = 3.0 * b * c;
  const double xr = 6.0 * c * b / (b * g + 0.5 * c);
  const double f = (a * xr + bb) * xr;
  const double z = softClayEquivalentDepth(0.5 * f, b, c, g, true);
  EXPECT_NEAR(a * z * z + bb * z, 0.5 * f, 1e-9 * f);
  EXPECT_DOUBLE_EQ(softClayEquivalentDepth(f + 9.0 * c * b * 10.0, b, c, g, true), xr + 10.0);
  const double fc = double(0.72f) * (b * xr * xr * g / 3.0 + 1.5 * xr * b * c + xr * xr * c / 6.0);
  EXPECT_DOUBLE_EQ(softClayEquivalentDepth(fc + 100.0, b, c, g, false),
                   xr + 100.0 / (double(0.72f) * 9.0 * c * b));
  EXPECT_EQ(softClayEquivalentDepth(0.0, b, c, g, true), 0.0);
}

}  // namespace
}  // namespace quendo
