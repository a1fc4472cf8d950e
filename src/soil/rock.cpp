// Rock and weak rock p-y curves.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "soil/rock.hpp"

namespace quendo {

RockCurve rockCurve(const RockSide& s) {
  RockCurve out;
  const double b = s.width;
  const double c = s.strength;
  // y1 = 0.0004 b and p1 = 2000 c y1 = 0.8 b c; the second line's slope of 100 c brings p to b c
  // at y2 = y1 + 0.002 b. So b = 1 and c = 100 give y1 of about 0.0004, p1 = 80, y2 = 0.0024 and p
  // = 100 at y2.
  const double y1 = b * double(0.0004f);
  const double p1 = (2000.0 * c) * y1;
  const double y2 = (b * c - p1) / (100.0 * c) + y1;
  const double step = y2 / 15.0;
  const double residual = ((s.unitWeight * 0.5) * b) * s.depth;
  double y = 0.0;
  for (int i = 0; i < kHalfCurvePoints; ++i) {
    const auto j = static_cast<std::size_t>(i);
    if (i > 0) y += step;
    double p;
    if (y < y1) {
      p = (2000.0 * c) * y * s.pMultiplier;
    } else if (y < y2) {
      p = ((100.0 * c) * (y - y1) + p1) * s.pMultiplier;
    } else {
      p = residual;  // the crushed rock's residual is not scaled
    }
    out.points.y[j] = y * s.yMultiplier;
    out.points.p[j] = p;
  }
  return out;
}

WeakRockCurve weakRockCurve(const WeakRockSide& s) {
  WeakRockCurve out;
  const double b = s.width;
  const double xr = s.rockDepth;
  // An RQD of 30 gives alpha = 0.8.
  const double alpha = 1.0 - s.rqd * double(1.0f / 150.0f);
  double kir;
  double pur;
  // The resistance grows with the depth into the rock down to three widths.
  if (xr <= 3.0 * b) {
    // At xr = 3 b both branches give kir = 500 Eir and pur = 5.2 alpha qu b, so the curve changes
    // continuously with depth.
    kir = ((xr * 400.0) / 3.0 / b + 100.0) * s.initialModulus;
    pur = alpha * ((double(1.4f) * xr + b) * s.meanStrength);
  } else {
    kir = 500.0 * s.initialModulus;
    pur = ((alpha * double(5.2f)) * s.meanStrength) * b;
  }
  const double yrm = b * s.strainFactor;
  const double yA = std::pow((0.5 * pur) / std::pow(yrm, 0.25) / kir, 4.0 / 3.0);
  out.reduction = alpha;
  out.ultimate = pur;
  out.modulus = kir;
  out.yrm = yrm;
  out.yA = yA;

  static const double kFractions[kHalfCurvePoints] = {
      double(0.0005f), double(0.001f), double(0.003f), double(0.006f), double(0.009f), double(0.02f),
      double(0.04f),   double(0.06f),  double(0.08f),  double(0.1f),   0.25,           0.5,
      0.75,            1.0,            4.0,            8.0,            12.0};
  for (int i = 0; i < kHalfCurvePoints; ++i) {
    const auto j = static_cast<std::size_t>(i);
    const double y = kFractions[i] * yrm;
    // The power branch meets the straight line at yA and would reach pur only at 16 yrm. The last
    // fraction, 12, gives about 0.93 pur, so the cap at pur is not reached by these points.
    const double p = y < yA ? kir * y : std::min(pur, std::pow(y / yrm, 0.25) * (0.5 * pur));
    out.points.y[j] = y * s.yMultiplier;
    out.points.p[j] = p * s.pMultiplier;
  }
  return out;
}

}  // namespace quendo
