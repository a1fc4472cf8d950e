// Silt p-y curves: the sand wedge with a Rankine active coefficient that
// follows the excavation slope, a cohesive part from the clay bearing factor,
// a fixed wall friction of 10 degrees for the continuous-wall passive
// coefficient, and the exact value of pi.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "soil/sand.hpp"
#include "soil/silt.hpp"

namespace quendo {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kCosWallFriction = 0.9848076840296858;  // cos 10 degrees
constexpr double kDeflectionFloor = 1.0e-14;                  // the deflection floor the silt model sets

// Angles and coefficients of the wedge.
struct Wedge {
  double phi, alpha, beta, k0, ka0, kp;
};

// Squared tangents give the flat-ground coefficients: phi = 30 degrees gives beta = 60 degrees, kp
// = 3 and ka0 = 1/3. k0 is the single-precision 0.4 widened.
Wedge wedgeOf(double phi) {
  Wedge w;
  w.phi = phi;
  w.alpha = phi / 2.0;
  w.beta = kPi / 4.0 + phi / 2.0;
  w.k0 = double(0.4f);
  const double t = std::tan(kPi / 4.0 - phi / 2.0);
  w.ka0 = t * t;
  const double tb = std::tan(w.beta);
  w.kp = tb * tb;
  return w;
}

// Continuous walls (spacing ratio below 1.1) scale the table ratio and the deflections by B0;
// separated elements use b.
double widthForShape(const SiltSide& s) {
  return s.spacingRatio < double(1.1f) ? s.referenceWidth : s.width;
}

// Wedge resistance of the sand form with `ka` in its active term; on a
// sloping excavation the slope reduces the wedge.
double wedgeResistance(const SiltSide& s, const Wedge& w, double ka) {
  const double z = s.z, b = s.width;
  const double tanPhi = std::tan(w.phi), tanAlpha = std::tan(w.alpha), tanBeta = std::tan(w.beta);
  const double sinBeta = std::sin(w.beta), cosAlpha = std::cos(w.alpha), tanBetaPhi = std::tan(w.beta - w.phi);
  // Only the excavation side with a positive slope above 1e-14 takes the cut wedge; a negative
  // slope uses the flat form.
  const bool sloped = !s.backfill && std::fabs(s.slope) > 1.0e-15 && s.slope > kDeflectionFloor;
  if (!sloped) {
    return s.unitWeight * z *
           (w.k0 * z * tanPhi * sinBeta / (tanBetaPhi * cosAlpha) + w.k0 * z * tanBeta * (tanPhi * sinBeta - tanAlpha) +
            tanBeta / tanBetaPhi * (b + z * tanBeta * tanAlpha) - ka * b);
  }
  // At u = 0, g and sFactor are both 1 and the flat form returns. At u = 1, r = 0.5, g = 0.75 and
  // sFactor = 0.5.
  const double u = std::tan(s.slope) * tanBeta;
  const double sFactor = 1.0 / (1.0 + u);
  const double r = u / (1.0 + u);
  const double g = 1.0 + r * r * (4.0 * r - 3.0);
  return s.unitWeight * z *
         (g * w.k0 * z * tanPhi * sinBeta / (tanBetaPhi * cosAlpha) +
          g * w.k0 * z * tanBeta * (tanPhi * sinBeta - tanAlpha) +
          tanBeta / tanBetaPhi * sFactor * (b + z * tanBeta * tanAlpha * sFactor) - ka * b);
}

// The square root needs theta <= phi, which the silt loop checks with siltSlopeIsValid before
// building any curve. delta is 10 degrees in radians, in single precision.
double passiveWithWallFriction(const SiltSide& s, double phi) {
  const double delta = double(0.1745333f);
  const double theta = s.backfill ? 0.0 : std::fabs(s.slope);
  const double cosPhi = std::cos(phi);
  const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi - theta) / (kCosWallFriction * std::cos(theta)));
  return cosPhi * cosPhi / (kCosWallFriction * ((1.0 - root) * (1.0 - root)));
}

}  // namespace

bool siltSlopeIsValid(double friction, double slope) {
  return std::fabs(slope) <= 1.0e-10 || std::fabs(slope) <= friction;
}

// Example: P = 50, c = 10, ka0 = 0.25 and b = 1 give a cohesion term of 10 and an offset of 40.
// Any result below 1e-5, negative ones included, becomes 0.
double siltActiveOffset(double activePerLength, double c, double ka0, double b) {
  const double cohesion = 2.0 * c * std::sqrt(ka0) * b;
  const double pa = std::max(-cohesion, activePerLength - cohesion);
  return pa < 1.0e-5 ? 0.0 : pa;
}

SiltCurve siltCurve(const SiltSide& s) {
  SiltCurve out;
  const Wedge w = wedgeOf(s.friction);
  const double b = s.width, z = s.z, c = s.strength;
  const double theta = std::fabs(s.slope);
  // The flat Ka0 is returned for the offset even when the wedge uses the sloping-ground ka.
  out.activeCoefficient = w.ka0;

  // Rankine active coefficient of sloping ground.
  double ka = w.ka0;
  // At theta = 0 this reduces to (1 - sin phi)/(1 + sin phi) = ka0. The slope magnitude is used,
  // and unlike the wedge geometry it applies on the backfill side too.
  if (theta > 1.0e-10) {
    const double ct = std::cos(theta), cp = std::cos(w.phi);
    const double root = std::sqrt(ct * ct - cp * cp);
    ka = ct * (ct - root) / (ct + root);
  }
  const double pst = wedgeResistance(s, w, ka);
  const double tb = std::tan(w.beta);
  const double tb4 = (tb * tb) * (tb * tb);
  const double psd = (w.k0 * std::tan(w.phi) * tb4 + (tb4 * tb4 - 1.0) * w.ka0) * s.unitWeight * z * b;
  double ps = std::min(pst, psd);

  const bool continuous = s.spacingRatio < double(1.1f);
  const bool slopeOnSide = !s.backfill && theta > 1.0e-20;
  const double f = 1.0 / (1.0 + std::tan(theta));
  double kpc = 0.0;
  if (continuous) {
    kpc = passiveWithWallFriction(s, w.phi);
    // A continuous wall replaces the smaller of pst and psd. The backfill side uses the vertical
    // stress behind the wall; the excavation side uses z0 rather than the layered z.
    ps = s.backfill ? s.backfillStress * kpc * b : b * s.z0 * s.unitWeight * kpc;
  }

  double puc;
  if (continuous) {
    puc = 2.0 * c * b * std::sqrt(kpc);
    if (slopeOnSide) puc *= f;
  } else {
    // Example: unitWeight·z/c = 2 and z/b = 4 give np = 7 and puc = 7cb, with np capped at 9. With
    // c = 0, np is infinite or NaN, the test fails, and puc becomes 9·0·b = 0.
    double np = s.unitWeight * z / c + 3.0 + 0.5 * z / b;
    if (slopeOnSide) np *= f;
    puc = np < 9.0 ? c * b * np : 9.0 * c * b;
  }
  out.cohesive = puc;
  out.frictional = ps;

  const double ratio = z / widthForShape(s);
  const double a = sandFactorA(ratio, s.loading == 1);
  out.factorA = a;
  out.factorB = sandFactorB(ratio, s.loading == 1);
  // Only the frictional part sets pu and the layer sum; the cohesive part enters through pm = 1.5
  // ps + puc.
  const double pu = a * ps;
  out.ultimate = pu;
  const double pm = double(1.5f) * ps + puc;
  const double shape = widthForShape(s);
  double yu = 3.0 * shape / 80.0;
  double ym = shape / 60.0;
  const double m = (pu - pm) / (yu - ym);
  // The absolute slope keeps n positive when pm exceeds pu; cc puts the parabola through (ym, pm).
  const double n = pm / (std::fabs(m) * ym);
  const double cc = pm / std::pow(ym, 1.0 / n);
  const double kz = s.modulus * z;
  // The initial line kz·y crosses three parts of the curve: at yk it meets the parabola, at yA the
  // plateau pu, and at yi the straight segment of slope m through (ym, pm).
  double yk = std::pow(cc / kz, n / (n - 1.0));
  const double yA = pu / kz;
  const double yi = (pm - ym * m) / (kz - m);
  const bool crossingOnLine = yi >= ym && yi < yu;

  auto& y = out.points.y;
  auto& p = out.points.p;
  y[0] = 0.0;
  // Layout 1 applies when the line meets the parabola before ym, or misses the segment with yu
  // beyond yA. Layout 2 applies when it meets the segment. Otherwise the points follow the line up
  // to yA and then the plateau.
  if ((yk >= 0.0 && yk < ym) || (!crossingOnLine && yu > yA)) {
    out.layout = 1;
    if (yk > yu) {
      ym = (ym / yu) * yA;
      yk = ym / 10.0;
      yu = yA;
    }
    const double y1 = (yk <= ym / 5.0 && yk <= ym) ? yk : ym / 10.0;
    // When y1 exceeds three quarters of ym, the first points step by y1/6 up to y1 and then by (ym
    // - y1)/6. Otherwise the spacing follows the sand layout.
    if (0.75 * ym < y1) {
      for (int i = 2; i <= 7; ++i) y[static_cast<std::size_t>(i - 1)] = (i - 1) * y1 / 6.0;
      for (int i = 8; i <= 12; ++i) y[static_cast<std::size_t>(i - 1)] = y1 + (i - 7) * (ym - y1) / 6.0;
    } else {
      y[1] = 0.5 * y1;
      y[2] = y1;
      for (int i = 4; i <= 12; ++i) y[static_cast<std::size_t>(i - 1)] = y1 + (i - 3) * (ym - y1) / 10.0;
    }
    y[12] = ym;
    y[13] = (yu + 2.0 * ym) / 3.0;
    y[14] = (2.0 * yu + ym) / 3.0;
    y[15] = yu;
    y[16] = 1.2 * yu;
    for (std::size_t j = 0; j < y.size(); ++j) {
      const double v = y[j];
      if (v <= yk) {
        p[j] = kz * v;
      } else if (v <= ym) {
        p[j] = cc * std::pow(v, 1.0 / n);
      } else if (v <= yu) {
        p[j] = pm + m * (v - ym);
      } else {
        p[j] = pu;
      }
    }
  } else if (crossingOnLine) {
    out.layout = 2;
    static const double kFractions[6] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.875};
    for (int i = 0; i < 6; ++i) y[static_cast<std::size_t>(i + 1)] = yi * kFractions[i];
    y[7] = y[8] = yi;  // the corner is written twice
    // y[9] to y[13] step by sixths of yu - yi, stopping five sixths of the way before y[14] = yu.
    for (int i = 10; i <= 14; ++i) y[static_cast<std::size_t>(i - 1)] = yi + (i - 9) * (yu - yi) / 6.0;
    y[14] = yu;
    y[15] = 1.1 * yu;
    y[16] = 1.2 * yu;
    for (std::size_t j = 0; j < y.size(); ++j) {
      const double v = y[j];
      // Past yi the segment starts from the line value kz·yi, not from pm.
      p[j] = v <= yi ? kz * v : (v <= yu ? kz * yi + m * (v - yi) : pu);
    }
  } else {
    out.layout = 3;
    // Twelve equal steps along the initial line to yA, then four points on the plateau.
    for (int i = 2; i <= 12; ++i) y[static_cast<std::size_t>(i - 1)] = (i - 1) * yA / 12.0;
    y[12] = yA;
    static const double kTail[4] = {1.05, 1.1, 1.15, 1.2};
    for (int i = 0; i < 4; ++i) y[static_cast<std::size_t>(13 + i)] = kTail[i] * yA;
    for (std::size_t j = 0; j < y.size(); ++j) p[j] = y[j] <= yA ? kz * y[j] : pu;
  }
  for (std::size_t j = 0; j < y.size(); ++j) p[j] = std::min(p[j], kz * y[j]);
  return out;
}

// Marches 50 steps of zt/50, adding at each depth a cohesive rate (g·b + c/2)·z + 3bc and the
// A-scaled frictional rate. It stops once the running total passes layersAbove; past zt, the
// fallback return extends the total at a fixed rate.
double siltEquivalentDepth(const SiltSide& s, double layersAbove) {
  const Wedge w = wedgeOf(s.friction);
  const double b = s.width, c = s.strength, g = s.unitWeight;
  const double tanPhi = std::tan(w.phi), tanAlpha = std::tan(w.alpha), tanBeta = std::tan(w.beta);
  const double ta = std::tan(kPi / 4.0 - w.alpha);
  const double ka = ta * ta;
  const double a2 =
      tanBeta * (w.kp * tanAlpha + w.k0 * (tanPhi * std::sin(w.beta) * (1.0 + 1.0 / std::cos(w.alpha)) - tanAlpha));
  const double cd = w.kp * w.kp * (w.kp + w.k0 * tanPhi) - ka;
  const double zt = (cd - (w.kp - ka)) * b / a2;
  const double dz = zt / 50.0;
  const double shape = widthForShape(s);
  double previous = 0.0;
  for (int i = 1; i <= 50; ++i) {
    const double zi = i * dz;
    const double a = sandFactorA(zi / shape, s.loading == 1);
    const double f = previous + dz * ((g * b + 0.5 * c) * zi + a * g * (b * b) * ((w.kp - ka) * zi / b + a2 * ((zi / b) * (zi / b))) +
                                      3.0 * b * c);
    // Linear interpolation inside the step: zi = 2.0, dz = 0.2 and totals of 80 and 120 around
    // layersAbove = 100 give 1.9.
    if (f > layersAbove) return zi - dz * (f - layersAbove) / (f - previous);
    previous = f;
  }
  return zt + (layersAbove - previous) / (double(0.88f) * cd * g * b * s.z0 + 9.0 * b * c);
}

}  // namespace quendo
