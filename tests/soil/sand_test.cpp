// Sand curves at single depths against the published form, by hand: the
// wedge and flow-around resistances, the A and B factors of the depth-ratio
// tables, and the four segments of the curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "soil/sand.hpp"

namespace quendo {
namespace {

const double kPi = double(3.1416f);
const double kK0 = double(0.4f);

struct Angles {
  double phi, alpha, beta, ka, kp;
};

Angles anglesOf(double degrees) {
  const double phi = degrees * kPi / 180.0;
  return {phi, phi / 2.0, kPi / 4.0 + phi / 2.0, std::pow(std::tan(kPi / 4.0 - phi / 2.0), 2),
          std::pow(std::tan(kPi / 4.0 + phi / 2.0), 2)};
}

// A 24 in soldier pile in sand of 35 degrees, 48 in below the excavation.
SandInput pileIn35DegreeSand() {
  SandInput in;
  in.d = in.z0 = in.z = 48.0;
  in.b = 24.0;
  in.b0 = 12.0;
  in.phi = anglesOf(35.0).phi;
  in.gammaAvg = 0.04;
  in.k = 100.0;
  in.spacingRatio = 2.0;
  return in;
}

TEST(SandFactors, TablePointsAndSegments) {
  struct Case {
    double ratio;
    bool staticLoading;
    double a, b;
  };
  const Case cases[] = {
      {0.0, true, double(2.83f), double(2.14f)},
      {0.5, true, double(2.48f), double(1.83f)},  // a table point: no interpolation error
      {0.75, true, (double(2.48f) + double(2.11f)) / 2, (double(1.83f) + double(1.54f)) / 2},
      {3.5, false, (double(0.94f) + double(0.90f)) / 2, (double(0.70f) + double(0.55f)) / 2},
      {9.0, true, double(0.88f), double(0.50f)},  // beyond the table: last segment, flat
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(sandFactorA(c.ratio, c.staticLoading), c.a) << c.ratio;
    EXPECT_DOUBLE_EQ(sandFactorB(c.ratio, c.staticLoading), c.b) << c.ratio;
  }
}

TEST(SandCurve, SeparatedElementFourSegments) {
  const SandInput in = pileIn35DegreeSand();
  const Angles a = anglesOf(35.0);
  const double z = 48.0, b = 24.0, g = 0.04;
  const double tb = std::tan(a.beta), tf = std::tan(a.phi), ta = std::tan(a.alpha);
  const double pst = g * z *
                     (kK0 * z * tf * std::sin(a.beta) / (std::tan(a.beta - a.phi) * std::cos(a.alpha)) +
                      kK0 * z * tb * (tf * std::sin(a.beta) - ta) + tb / std::tan(a.beta - a.phi) * (b + z * tb * ta) -
                      a.ka * b);
  const double tb4 = (tb * tb) * (tb * tb);  // tan^4 and tan^8 by squaring
  const double psd = (a.ka * (tb4 * tb4 - 1.0) + kK0 * tf * tb4) * b * g * z;
  const double ps = std::min(pst, psd);
  const double A = double(1.48f), B = double(1.05f);  // d/b = 2, a table point
  const SandCurve c = sandCurve(in);
  EXPECT_DOUBLE_EQ(c.pst, pst);
  EXPECT_DOUBLE_EQ(c.psd, psd);
  EXPECT_DOUBLE_EQ(c.A, A);
  EXPECT_DOUBLE_EQ(c.B, B);
  EXPECT_DOUBLE_EQ(c.pu, A * ps);
  EXPECT_DOUBLE_EQ(c.pm, B * ps);

  const double yu = 3.0 * b / 80.0, ym = b / 60.0;
  const double m = (A * ps - B * ps) / (yu - ym);
  const double n = B * ps / (m * ym);
  const double C = B * ps / std::pow(ym, 1.0 / n);
  const double kz = 100.0 * z;
  const double yk = std::pow(C / kz, n / (n - 1.0));
  ASSERT_LT(yk, ym / 5.0);  // a stiff sand: the initial line ends early
  // The power n / (n - 1) magnifies a last-bit difference of
  // pow between a compiler that folds these constants and the library at run
  // time to some ten units in the last place; a wrong formula moves yk by far
  // more than this bound.
  const double ykBound = 1e-13 * yk;
  EXPECT_NEAR(c.yk, yk, ykBound);

  // Initial line up to yk, the parabola to ym, the straight line to yu, the plateau.
  EXPECT_DOUBLE_EQ(c.points.y[2], c.yk);
  EXPECT_DOUBLE_EQ(c.points.p[1], kz * 0.5 * c.yk);
  EXPECT_DOUBLE_EQ(c.points.p[2], kz * c.yk);
  EXPECT_DOUBLE_EQ(c.points.y[7], yk + 5 * (ym - yk) / 10.0);
  EXPECT_DOUBLE_EQ(c.points.p[7], C * std::pow(c.points.y[7], 1.0 / n));
  EXPECT_DOUBLE_EQ(c.points.y[12], ym);
  EXPECT_DOUBLE_EQ(c.points.p[12], B * ps);
  EXPECT_DOUBLE_EQ(c.points.y[13], (yu + 2.0 * ym) / 3.0);
  EXPECT_DOUBLE_EQ(c.points.p[13], B * ps + m * (c.points.y[13] - ym));
  EXPECT_DOUBLE_EQ(c.points.y[15], yu);
  EXPECT_DOUBLE_EQ(c.points.p[15], A * ps);
  EXPECT_DOUBLE_EQ(c.points.y[16], double(1.2f) * yu);
  EXPECT_DOUBLE_EQ(c.points.p[16], A * ps);
}

TEST(SandCurve, SoftInitialLineStretchesTheDeflections) {
  SandInput in = pileIn35DegreeSand();
  in.k = 0.5;
  const SandCurve c = sandCurve(in);
  const double kz = 0.5 * 48.0;
  const double yu = c.pu / kz;
  EXPECT_DOUBLE_EQ(c.yu, yu);
  EXPECT_DOUBLE_EQ(c.ym, (24.0 / 60.0) / (3.0 * 24.0 / 80.0) * yu);
  EXPECT_DOUBLE_EQ(c.yk, c.ym / 10.0);
  EXPECT_DOUBLE_EQ(c.points.y[15], yu);
  EXPECT_DOUBLE_EQ(c.points.p[15], c.pu);  // the plateau starts where the line reaches pu
  for (int i = 0; i < 17; ++i) EXPECT_LE(c.points.p[i], kz * c.points.y[i] * (1 + 1e-15)) << i;
}

TEST(SandCurve, ContinuousWallPassiveWithWallFriction) {
  SandInput in = pileIn35DegreeSand();
  in.spacingRatio = 1.0;
  const Angles a = anglesOf(35.0);
  const double delta = a.phi / 2.0;
  const auto kpc = [&](double theta) {
    const double root = std::sqrt(std::sin(a.phi + delta) * std::sin(a.phi - theta) / (std::cos(delta) * std::cos(theta)));
    return std::pow(std::cos(a.phi), 2) / (std::cos(delta) * std::pow(1.0 - root, 2));
  };
  SandCurve c = sandCurve(in);
  EXPECT_DOUBLE_EQ(c.ps, 0.04 * 48.0 * 24.0 * kpc(0.0));
  EXPECT_DOUBLE_EQ(c.A, sandFactorA(48.0 / 12.0, true));  // ratio on the reference width
  EXPECT_DOUBLE_EQ(c.ym, 12.0 / 60.0);

  in.slope = 10.0 / double(57.2958f);  // lowers the passive coefficient on the excavation side
  c = sandCurve(in);
  EXPECT_DOUBLE_EQ(c.ps, 0.04 * 48.0 * 24.0 * kpc(in.slope));
  EXPECT_LT(kpc(in.slope), kpc(0.0));
  in.side = WallSide::Backfill;
  in.sigmaV = 7.0;
  EXPECT_DOUBLE_EQ(sandCurve(in).ps, 7.0 * 24.0 * kpc(0.0));
}

TEST(SandCurve, SlopedExcavationCutsTheWedge) {
  SandInput in = pileIn35DegreeSand();
  in.gammaAvg = 0.04;
  in.slope = 20.0 / double(57.2958f);
  const Angles a = anglesOf(35.0);
  const double z = 48.0, b = 24.0;
  const double tb = std::tan(a.beta), tf = std::tan(a.phi), ta = std::tan(a.alpha);
  const double u = std::tan(in.slope) * tb, s = 1.0 / (1.0 + u), r = u / (1.0 + u);
  const double g = 1.0 + r * r * (4.0 * r - 3.0);
  const double pst = 0.04 * z *
                     (g * kK0 * z * tf * std::sin(a.beta) / (std::tan(a.beta - a.phi) * std::cos(a.alpha)) +
                      g * kK0 * z * tb * (tf * std::sin(a.beta) - ta) +
                      tb / std::tan(a.beta - a.phi) * s * (b + z * tb * ta * s) - a.ka * b);
  EXPECT_DOUBLE_EQ(sandCurve(in).pst, pst);
  in.side = WallSide::Backfill;
  in.slope = 0.0;
  const double flat = sandCurve(in).pst;
  EXPECT_GT(flat, pst);
}

TEST(SandCurve, OffsetAndEquivalentDepth) {
  EXPECT_EQ(sandOffset(0.99e-5), 0.0);
  EXPECT_EQ(sandOffset(2.5), 2.5);

  // Inside the first of the hundred steps the depth is the linear share of
  // that step's resistance.
  const Angles a = anglesOf(30.0);
  const double b = 24.0, g = 0.04;
  const double tb = std::tan(a.beta), tf = std::tan(a.phi), ta = std::tan(a.alpha);
  const double a2 = tb * (a.kp * ta + kK0 * (tf * std::sin(a.beta) * (1.0 + 1.0 / std::cos(a.alpha)) - ta));
  const double cd = a.kp * a.kp * (a.kp + kK0 * tf) - a.ka;
  const double zt = (cd - (a.kp - a.ka)) * b / a2;
  const double dz = zt / 100.0;
  const double f1 = ((a.kp - a.ka) * dz / b + a2 * (dz / b) * (dz / b)) * g * b * b * dz * sandFactorA(dz / b, true);
  EXPECT_DOUBLE_EQ(sandEquivalentDepth(0.25 * f1, b, b, a.phi, g, 0.1, true), dz - dz * (f1 - 0.25 * f1) / f1);
  EXPECT_EQ(sandEquivalentDepth(0.0, b, b, a.phi, g, 0.1, true), 0.0);
  // A sum beyond the hundred steps continues with the deep resistance.
  const double huge = 1.0e12;
  const double deep = sandEquivalentDepth(huge, b, b, a.phi, g, 0.1, true);
  EXPECT_GT(deep, zt);
}

}  // namespace
}  // namespace quendo
