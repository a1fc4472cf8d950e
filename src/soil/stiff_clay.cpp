// Stiff clay p-y curves. Below free water the clay softens after its peak and
// keeps a residual resistance; above the water table it does not soften, and
// cyclic loading only stretches the deflections. The empirical constants are
// single-precision values of the published forms, widened as they were.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "soil/stiff_clay.hpp"

namespace quendo {

namespace {

// Linear interpolation in a table of values at whole depth ratios 0, 1, 2, ...:
// the first point from the second on whose ratio exceeds the argument closes
// the segment; past the table the last segment is extended.
template <std::size_t N>
double wholeRatioTable(const std::array<double, N>& values, double ratio) {
  std::size_t i = 1;
  while (i + 1 < N && !(static_cast<double>(i) > ratio)) ++i;
  const double lower = static_cast<double>(i - 1);
  return values[i - 1] + (ratio - lower) * (values[i] - values[i - 1]);
}

double slopeFactor(const StiffClaySide& s) {
  return 1.0 / (1.0 + std::tan(s.slope));
}

bool slopedExcavation(const StiffClaySide& s) {
  return !s.backfill && s.slope > 0.0 && std::fabs(s.slope) > 1.0e-20;
}

// Continuous wall: the wedge is a passive block against the whole face,
// (2c + vertical stress) * b, with the excavation slope reducing it.
double continuousWallUltimate(const StiffClaySide& s) {
  if (s.backfill) return (2.0 * s.strength + s.backfillStress) * s.width;
  const double pu = (2.0 * s.strength + s.unitWeight * s.z0) * s.width;
  return slopedExcavation(s) ? pu * slopeFactor(s) : pu;
}

bool continuousWall(const StiffClaySide& s) {
  return s.spacingRatio < double(1.1f);
}

}  // namespace

double LayerStrengthAverage::start(double x, double c) {
  first_ = last_ = x;
  lastStrength_ = c;
  sum_ = 0.0;
  return c;
}

double LayerStrengthAverage::next(double x, double c) {
  sum_ += (lastStrength_ + c) / 2.0 * (x - last_);
  last_ = x;
  lastStrength_ = c;
  // In a layer thinner than twice the curve offset from its boundaries the
  // curve depths fold back onto the first one; there the average is the
  // strength itself.
  if (std::fabs(x - first_) < 1.0e-9) return c;
  return sum_ / (x - first_);
}

double staticClayFactor(double depthRatio) {
  static const std::array<double, 6> kAs{double(0.223f), double(0.46f), double(0.55f),
                                         double(0.59f),  double(0.6f),  double(0.6f)};
  return wholeRatioTable(kAs, depthRatio);
}

double cyclicClayFactor(double depthRatio) {
  static const std::array<double, 4> kAc{double(0.2f), double(0.29f), double(0.3f), double(0.3f)};
  return wholeRatioTable(kAc, depthRatio);
}

double residualFactor(int loading, double as, double ac, double previous) {
  if (loading == 1) return double(1.225f) * std::sqrt(as) - double(0.75f) * as - double(0.411f);
  if (loading == 0) return double(0.936f) * ac - double(0.418f) * as;
  return previous;
}

StiffClayWetCurve stiffClayWetCurve(const StiffClaySide& s, double k) {
  StiffClayWetCurve out;
  const double b = s.width;
  const double as = staticClayFactor(s.z0 / b);
  const double ac = cyclicClayFactor(s.z0 / b);
  out.staticFactor = as;
  out.cyclicFactor = ac;

  double pc;
  if (continuousWall(s)) {
    pc = continuousWallUltimate(s);
  } else {
    double pct = 2.0 * s.averageStrength * b + s.unitWeight * b * s.z0 + double(2.83f) * s.averageStrength * s.z0;
    if (slopedExcavation(s)) pct *= slopeFactor(s);
    pc = std::min(pct, double(11.0f) * s.strength * b);
  }
  out.ultimate = pc;
  const double y50 = continuousWall(s) ? s.e50 * s.referenceWidth : s.e50 * b;
  out.y50 = y50;

  if (s.loading == 1) {
    const double ay = as * y50;
    const double peak = 0.5 * pc * std::sqrt(6.0 * as);
    for (int i = 0; i < kHalfCurvePoints; ++i) {
      static const double kTail[4] = {10.0, 14.0, 18.0, 200.0};
      const double y = i < 13 ? 0.5 * i * as * y50 : kTail[i - 13] * as * y50;
      const double t = y / y50;
      double p;
      if (y <= ay) {
        p = 0.5 * pc * std::sqrt(t);
      } else if (y <= 6.0 * as * y50) {
        p = pc * (0.5 * std::sqrt(t) - double(0.055f) * std::pow(y / ay - 1.0, double(1.25f)));
      } else if (y <= 18.0 * as * y50) {
        p = peak - double(0.411f) * pc - double(0.0625f) * pc * (y - 6.0 * as * y50) / y50;
      } else {
        p = peak - double(0.75f) * as * pc - double(0.411f) * pc;
      }
      out.points.y[static_cast<std::size_t>(i)] = y;
      out.points.p[static_cast<std::size_t>(i)] = p;
    }
  } else {
    const double yp = double(4.1f) * as * y50;
    const double crest = double(0.45f) * yp;
    for (int i = 0; i < kHalfCurvePoints; ++i) {
      static const double kTail[4] = {1.0, 1.4, 1.8, 20.0};
      const double y = i < 13 ? double(0.05f) * i * yp : kTail[i - 13] * yp;
      double p;
      if (y <= 0.6 * yp) {
        const double u = std::fabs(y - crest) / crest;
        p = ac * pc * (1.0 - std::pow(u, 2.5));
      } else if (y <= 1.8 * yp) {
        p = double(0.936f) * ac * pc - double(0.085f) * pc * (y - 0.6 * yp) / y50;
      } else {
        p = double(0.936f) * ac * pc - double(0.102f) * pc * yp / y50;
      }
      out.points.y[static_cast<std::size_t>(i)] = y;
      out.points.p[static_cast<std::size_t>(i)] = p;
    }
  }
  // The initial straight line k * z0 * y bounds every point.
  for (int i = 0; i < kHalfCurvePoints; ++i) {
    const auto j = static_cast<std::size_t>(i);
    out.points.p[j] = std::min(out.points.p[j], k * s.z0 * out.points.y[j]);
  }
  return out;
}

StiffClayDryCurve stiffClayDryCurve(const StiffClaySide& s) {
  StiffClayDryCurve out;
  const double b = s.width;
  const double cycles = s.loading == 1 ? 1.0 : s.cycles;
  const double logN = std::log10(cycles);

  double pct = (3.0 * b + 0.5 * s.z) * s.averageStrength + s.unitWeight * b * s.z;
  if (slopedExcavation(s)) pct *= slopeFactor(s);
  const double pu = continuousWall(s) ? continuousWallUltimate(s) : std::min(pct, 9.0 * s.strength * b);
  out.ultimate = pu;

  const double y50 = double(2.5f) * s.e50 * (continuousWall(s) ? s.referenceWidth : b);
  out.y50 = y50;
  const double y16 = 16.0 * y50;
  const double ymax = y50 * (16.0 + double(9.6f) * logN);
  static const double kFractions[14] = {double(0.00001f), double(0.00005f), double(0.0001f), double(0.0005f),
                                        double(0.001f),   double(0.005f),   double(0.01f),   double(0.025f),
                                        double(0.05f),    double(0.075f),   double(0.1f),    double(0.25f),
                                        double(0.5f),     double(1.0f)};
  out.points.y[0] = 0.0;
  for (int i = 1; i < 15; ++i) out.points.y[static_cast<std::size_t>(i)] = y16 * kFractions[i - 1];
  out.points.y[15] = 0.5 * (y16 + double(1.25f) * ymax);
  out.points.y[16] = double(1.25f) * ymax;

  const double stretch = (1.0 + double(0.6f) * logN) * y50;
  for (int i = 0; i < kHalfCurvePoints; ++i) {
    const auto j = static_cast<std::size_t>(i);
    const double y = out.points.y[j];
    if (s.loading == 0) {
      out.points.p[j] = std::min(0.5 * pu * std::pow(y / stretch, 0.25), pu);
    } else {
      out.points.p[j] = y <= y16 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu;
    }
  }
  return out;
}

}  // namespace quendo
