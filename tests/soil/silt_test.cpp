#include <gtest/gtest.h>

#include <cmath>

#include "soil/silt.hpp"

namespace quendo {
namespace {

// A soldier pile 24 in wide in silt, 60 in below the excavation.
SiltSide siltPile(double k) {
  SiltSide s;
  s.z0 = s.z = 60.0;
  s.width = 24.0;
  s.friction = 30 * 3.1416 / 180;
  s.strength = 2.0;
  s.unitWeight = 0.04;
  s.modulus = k;
  s.spacingRatio = 3.0;
  s.referenceWidth = 12.0;
  return s;
}

TEST(Silt, EachLayoutThroughItsDefiningPoints) {
  const double b = 24.0, kzPerK = 60.0;
  const double ym = b / 60, yu = 3 * b / 80;
  for (int expected : {1, 2, 3}) {
    const double k = expected == 1 ? 1000.0 : expected == 2 ? 10.0 : 1.0;
    const SiltCurve c = siltCurve(siltPile(k));
    ASSERT_EQ(c.layout, expected);
    const double kz = k * kzPerK, pu = c.ultimate;
    const double pm = double(1.5f) * c.frictional + c.cohesive;
    const double m = (pu - pm) / (yu - ym);
    EXPECT_DOUBLE_EQ(c.points.p[0], 0.0);
    if (expected == 1) {
      // Initial line, then the parabola through (ym, pm), the straight line to (yu, pu), the plateau.
      EXPECT_DOUBLE_EQ(c.points.y[12], ym);
      EXPECT_NEAR(c.points.p[12], pm, 1e-9 * pm);
      EXPECT_DOUBLE_EQ(c.points.y[15], yu);
      EXPECT_NEAR(c.points.p[15], pu, 1e-9 * pu);
      EXPECT_DOUBLE_EQ(c.points.y[16], 1.2 * yu);
      EXPECT_DOUBLE_EQ(c.points.p[16], pu);
      EXPECT_DOUBLE_EQ(c.points.p[2], kz * c.points.y[2]);  // y1 = yk on the initial line
    } else if (expected == 2) {
      // The initial line meets the straight segment at yi, written twice.
      const double yi = (pm - ym * m) / (kz - m);
      EXPECT_DOUBLE_EQ(c.points.y[7], yi);
      EXPECT_DOUBLE_EQ(c.points.y[8], yi);
      EXPECT_DOUBLE_EQ(c.points.p[8], kz * yi);
      EXPECT_DOUBLE_EQ(c.points.y[14], yu);
      EXPECT_NEAR(c.points.p[14], pu, 1e-9 * pu);
      EXPECT_DOUBLE_EQ(c.points.y[16], 1.2 * yu);
    } else {
      // The initial line runs straight to the ultimate resistance.
      const double yA = pu / kz;
      EXPECT_DOUBLE_EQ(c.points.y[12], yA);
      EXPECT_DOUBLE_EQ(c.points.p[6], kz * c.points.y[6]);
      EXPECT_DOUBLE_EQ(c.points.p[12], pu);
      EXPECT_DOUBLE_EQ(c.points.y[16], 1.2 * yA);
      EXPECT_DOUBLE_EQ(c.points.p[16], pu);
    }
    for (std::size_t j = 0; j < 17; ++j) EXPECT_LE(c.points.p[j], kz * c.points.y[j] * (1 + 1e-15));
  }
}

TEST(Silt, CohesiveAndFrictionalParts) {
  SiltSide s = siltPile(1000.0);
  const SiltCurve c = siltCurve(s);
  // Bearing factor of the clay, capped at 9.
  const double np = 0.04 * 60 / 2.0 + 3 + 0.5 * 60 / 24;
  EXPECT_DOUBLE_EQ(c.cohesive, 2.0 * 24 * np);
  EXPECT_DOUBLE_EQ(c.factorA, double(1.23f));  // z / b = 2.5
  EXPECT_DOUBLE_EQ(c.factorB, double(0.86f));
  const double ka0 = std::pow(std::tan(3.141592653589793 / 4 - s.friction / 2), 2);
  EXPECT_DOUBLE_EQ(c.activeCoefficient, ka0);
  EXPECT_NEAR(siltActiveOffset(100.0, 2.0, ka0, 24.0), 100.0 - 2 * 2.0 * std::sqrt(ka0) * 24, 1e-12);
  EXPECT_DOUBLE_EQ(siltActiveOffset(1.0, 2.0, ka0, 24.0), 0.0);

  // Without cohesion the cap 9 c b is 0 and the curve is sand-like with pm = 1.5 ps.
  s.strength = 0.0;
  const SiltCurve sand = siltCurve(s);
  EXPECT_DOUBLE_EQ(sand.cohesive, 0.0);
  EXPECT_DOUBLE_EQ(sand.frictional, c.frictional);
  EXPECT_NEAR(sand.points.p[12], double(1.5f) * sand.frictional, 1e-9 * sand.frictional);

  // Continuous wall: passive coefficient with 10 degrees of wall friction.
  s.spacingRatio = 1.0;
  s.strength = 2.0;
  const SiltCurve wall = siltCurve(s);
  const double phi = s.friction, delta = double(0.1745333f), cd = 0.9848076840296858;
  const double kpc = std::pow(std::cos(phi), 2) /
                     (cd * std::pow(1 - std::sqrt(std::sin(phi + delta) * std::sin(phi) / cd), 2));
  EXPECT_NEAR(wall.frictional, 24 * 60 * 0.04 * kpc, 1e-9 * wall.frictional);
  EXPECT_NEAR(wall.cohesive, 2 * 2.0 * 24 * std::sqrt(kpc), 1e-9 * wall.cohesive);
  EXPECT_DOUBLE_EQ(wall.factorA, double(0.88f));  // z / B0 = 5: the ratio takes the reference width
}

TEST(Silt, SlopeSteeperThanFrictionHasNoCoefficient) {
  const double phi = 30 * 3.1416 / 180;
  EXPECT_TRUE(siltSlopeIsValid(phi, 0.0));
  EXPECT_TRUE(siltSlopeIsValid(phi, -0.3));
  EXPECT_FALSE(siltSlopeIsValid(phi, 0.6));
  EXPECT_FALSE(siltSlopeIsValid(phi, -0.6));
}

TEST(Silt, EquivalentDepthGrowsWithTheLayersAbove) {
  const SiltSide s = siltPile(1000.0);
  EXPECT_DOUBLE_EQ(siltEquivalentDepth(s, 0.0), 0.0);
  double previous = 0.0;
  for (double sum : {100.0, 1000.0, 1.0e4, 1.0e5, 1.0e6}) {
    const double z = siltEquivalentDepth(s, sum);
    EXPECT_GT(z, previous) << sum;
    previous = z;
  }
}

}  // namespace
}  // namespace quendo
