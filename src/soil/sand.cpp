// Sand curves as functions of their inputs; the layer loop that feeds them
// from the profiles and writes them is in sand_model.cpp.
#include "soil/sand.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quendo {

namespace {

constexpr int kTablePoints = 10;
constexpr float kRatios[kTablePoints] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f};
constexpr float kStaticA[kTablePoints] = {2.83f, 2.48f, 2.11f, 1.76f, 1.48f, 1.23f, 1.06f, 0.90f, 0.88f, 0.88f};
constexpr float kStaticB[kTablePoints] = {2.14f, 1.83f, 1.54f, 1.27f, 1.05f, 0.86f, 0.71f, 0.53f, 0.50f, 0.50f};
constexpr float kCyclicA[kTablePoints] = {0.75f, 0.93f, 1.07f, 1.11f, 1.03f, 0.98f, 0.94f, 0.90f, 0.88f, 0.88f};
constexpr float kCyclicB[kTablePoints] = {0.53f, 0.72f, 0.83f, 0.86f, 0.82f, 0.77f, 0.70f, 0.55f, 0.55f, 0.55f};

// Linear on the segment ending at the first point, from the second on, whose
// ratio exceeds the argument; the last segment beyond the table.
double tableValue(const float (&values)[kTablePoints], double ratio) {
  int i = 1;
  while (i < kTablePoints - 1 && !(double(kRatios[i]) > ratio)) ++i;
  const double r0 = kRatios[i - 1], r1 = kRatios[i];
  const double v0 = values[i - 1], v1 = values[i];
  return v0 + (v1 - v0) * (ratio - r0) / (r1 - r0);
}

// The sand model takes pi as 3.1416 in single precision, as its tables do.
const double kPiSingle = double(3.1416f);
const double kK0 = double(0.4f);

struct Coefficients {
  double alpha, beta, ka, kp;
  double tanPhi, tanBeta, tanAlpha, sinBeta, cosAlpha, tanBetaMinusPhi;
};

Coefficients coefficients(double phi) {
  Coefficients k{};
  k.alpha = phi / 2.0;
  k.beta = kPiSingle / 4.0 + phi / 2.0;
  k.ka = std::pow(std::tan(kPiSingle / 4.0 - phi / 2.0), 2);
  k.kp = std::pow(std::tan(k.beta), 2);
  k.tanPhi = std::tan(phi);
  k.tanBeta = std::tan(k.beta);
  k.tanAlpha = std::tan(k.alpha);
  k.sinBeta = std::sin(k.beta);
  k.cosAlpha = std::cos(k.alpha);
  k.tanBetaMinusPhi = std::tan(k.beta - phi);
  return k;
}

// Resistance of the wedge in front of a separated element; on a sloping
// excavation the wedge is cut by the slope.
double wedgeResistance(const SandInput& in, const Coefficients& k) {
  const double z = in.z, b = in.b;
  if (in.side == WallSide::Excavation && in.slope > 1.0e-15) {
    const double u = std::tan(in.slope) * k.tanBeta;
    const double s = 1.0 / (1.0 + u);
    const double r = u / (1.0 + u);
    const double g = 1.0 + r * r * (4.0 * r - 3.0);
    return in.gammaAvg * z *
           (g * kK0 * z * k.tanPhi * k.sinBeta / (k.tanBetaMinusPhi * k.cosAlpha) +
            g * kK0 * z * k.tanBeta * (k.tanPhi * k.sinBeta - k.tanAlpha) +
            k.tanBeta / k.tanBetaMinusPhi * s * (b + z * k.tanBeta * k.tanAlpha * s) - k.ka * b);
  }
  return in.gammaAvg * z *
         (kK0 * z * k.tanPhi * k.sinBeta / (k.tanBetaMinusPhi * k.cosAlpha) +
          kK0 * z * k.tanBeta * (k.tanPhi * k.sinBeta - k.tanAlpha) +
          k.tanBeta / k.tanBetaMinusPhi * (b + z * k.tanBeta * k.tanAlpha) - k.ka * b);
}

// Passive coefficient of a continuous wall with wall friction phi/2, the
// excavation side lowered by a sloping ground.
double continuousPassiveCoefficient(const SandInput& in) {
  const double phi = in.phi;
  const double delta = phi / 2.0;
  const double theta = (in.side == WallSide::Excavation && in.slope > 1.0e-15) ? in.slope : 0.0;
  const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi - theta) / (std::cos(delta) * std::cos(theta)));
  return std::pow(std::cos(phi), 2) / (std::cos(delta) * std::pow(1.0 - root, 2));
}

}  // namespace

double sandFactorA(double ratio, bool staticLoading) { return tableValue(staticLoading ? kStaticA : kCyclicA, ratio); }
double sandFactorB(double ratio, bool staticLoading) { return tableValue(staticLoading ? kStaticB : kCyclicB, ratio); }

SandCurve sandCurve(const SandInput& in) {
  SandCurve c;
  const Coefficients k = coefficients(in.phi);
  const bool continuous = in.spacingRatio < double(1.1f);
  const double width = continuous ? in.b0 : in.b;
  c.A = sandFactorA(in.d / width, in.staticLoading);
  c.B = sandFactorB(in.d / width, in.staticLoading);

  c.pst = wedgeResistance(in, k);
  // Integer powers by repeated squaring, as tan^4 and tan^8 are formed in the
  // reference arithmetic; a library pow rounds differently in the last bit.
  const double tan2 = k.tanBeta * k.tanBeta;
  const double tan4 = tan2 * tan2;
  c.psd = (k.ka * (tan4 * tan4 - 1.0) + kK0 * k.tanPhi * tan4) * in.b * in.gammaAvg * in.z;
  c.ps = std::min(c.pst, c.psd);
  if (continuous) {
    const double kpc = continuousPassiveCoefficient(in);
    c.ps = in.side == WallSide::Excavation ? in.gammaAvg * in.z0 * in.b * kpc : in.sigmaV * in.b * kpc;
  }
  c.pu = c.A * c.ps;
  c.pm = c.B * c.ps;
  c.yu = 3.0 * width / 80.0;
  c.ym = width / 60.0;

  const double kz = in.k * in.z;
  if (in.z > 0.0) {
    c.shape.m = (c.pu - c.pm) / (c.yu - c.ym);
    c.shape.n = c.pm / (c.shape.m * c.ym);
    c.shape.C = c.pm / std::pow(c.ym, 1.0 / c.shape.n);
    c.yk = std::pow(c.shape.C / kz, c.shape.n / (c.shape.n - 1.0));
  } else {
    c.shape = in.previous;
    c.yk = 2.0 * width;
  }
  if (c.yk > c.yu) {
    // A soft initial line meets the plateau first: stretch the deflection
    // scale so that the plateau starts where the line reaches pu.
    c.ym = (c.ym / c.yu) * (c.pu / kz);
    c.yu = c.pu / kz;
    c.yk = c.ym / 10.0;
  }
  const double y1 = (c.yk <= c.ym / 5.0 && c.yk <= c.ym) ? c.yk : c.ym / 10.0;

  auto& y = c.points.y;
  y[0] = 0.0;
  y[1] = 0.5 * y1;
  y[2] = y1;
  for (int i = 4; i <= 12; ++i) y[static_cast<std::size_t>(i - 1)] = y1 + (i - 3) * (c.ym - y1) / 10.0;
  y[12] = c.ym;
  y[13] = (c.yu + 2.0 * c.ym) / 3.0;
  y[14] = (2.0 * c.yu + c.ym) / 3.0;
  y[15] = c.yu;
  y[16] = double(1.2f) * c.yu;

  for (std::size_t i = 0; i < kHalfCurvePoints; ++i) {
    const double yi = y[i];
    double p = 0.0;
    if (yi <= c.yk && yi < c.ym) {
      p = kz * yi;
    } else if (yi >= c.ym) {
      p = yi < c.yu ? c.pm + c.shape.m * (yi - c.ym) : c.pu;
    } else {
      p = c.shape.C * std::pow(yi, 1.0 / c.shape.n);
    }
    c.points.p[i] = std::min(p, kz * yi);
  }
  return c;
}

double sandOffset(double activePerElement) { return activePerElement < 1.0e-5 ? 0.0 : activePerElement; }

double sandEquivalentDepth(double sum, double b, double tableWidth, double phi, double gammaAvg, double z0First,
                           bool staticLoading) {
  const Coefficients k = coefficients(phi);
  const double a2 = k.tanBeta * (k.kp * k.tanAlpha + kK0 * (k.tanPhi * k.sinBeta * (1.0 + 1.0 / k.cosAlpha) - k.tanAlpha));
  const double cd = k.kp * k.kp * (k.kp + kK0 * k.tanPhi) - k.ka;
  const double zt = (cd - (k.kp - k.ka)) * b / a2;
  const double dz = zt / 100.0;
  double previous = 0.0, current = 0.0;
  for (int i = 1; i <= 100; ++i) {
    const double zi = i * dz;
    const double a = sandFactorA(zi / tableWidth, staticLoading);
    previous = current;
    current += ((k.kp - k.ka) * zi / b + a2 * ((zi / b) * (zi / b))) * gammaAvg * (b * b) * dz * a;
    if (current > sum) return zi - dz * (current - sum) / (current - previous);
  }
  return zt + (sum - current) / (double(0.88f) * cd * gammaAvg * b * z0First);
}

}  // namespace quendo
