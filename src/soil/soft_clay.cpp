// Soft clay curves as functions of their inputs; the layer loop that feeds
// them from the profiles and writes them is in soft_clay_model.cpp.
#include "soil/soft_clay.hpp"

#include <cmath>

namespace quendo {

namespace {

// Fractions of 8·y50 at which the curve is tabulated.
constexpr double kDeflectionFractions[kHalfCurvePoints] = {0.0,  0.00025, 0.0025, 0.0075, 0.02, 0.04,
                                                           0.06, 0.1,     0.15,   0.225,  0.3,  0.4,
                                                           0.5,  0.65,    0.8,    1.0,    1.2};

double slopeFactor(double slope) { return 1.0 / (1.0 + std::tan(slope)); }

bool slopeApplies(const SoftClayInput& in) {
  return in.side == WallSide::Excavation && in.slope > 0.0 && std::fabs(in.slope) > 1.0e-20;
}

double resistanceAt(const SoftClayInput& in, const SoftClayCurve& c, double y) {
  const double oneThird = double(1.0f / 3.0f);
  if (y < in.floor) return c.k0 * y;
  if (y <= 3.0 * c.y50) return 0.5 * c.pu * std::pow(y / c.y50, oneThird);
  if (in.staticLoading) {
    if (y <= 8.0 * c.y50) return 0.5 * c.pu * std::pow(y / c.y50, oneThird);
    return c.pu;
  }
  if (in.z >= c.xr) return c.pc;
  if (y <= 15.0 * c.y50) return c.pc + (y - 3.0 * c.y50) * (c.pr - c.pc) / (12.0 * c.y50);
  return c.pr;
}

}  // namespace

SoftClayCurve softClayCurve(const SoftClayInput& in) {
  SoftClayCurve c;
  const double f = slopeApplies(in) ? slopeFactor(in.slope) : 1.0;
  if (in.spacingRatio >= double(1.1f)) {
    // Separated elements: flow around the element below the wedge depth.
    double np = in.c > 0.0 ? 3.0 + in.gammaAvg * in.z / in.c + 0.5 * in.z / in.b : 0.0;
    np *= f;
    c.pu = np > 9.0 ? 9.0 * in.c * in.b : np * in.c * in.b;
    c.y50 = 2.5 * in.e50 * in.b;
  } else {
    // Continuous wall: passive resistance of undrained clay on the wall face.
    if (in.side == WallSide::Excavation) {
      c.pu = (in.gammaAvg * in.z0 + 2.0 * in.c) * in.b * f;
    } else {
      c.pu = in.b * (2.0 * in.c + in.sigmaV);
    }
    c.y50 = 2.5 * in.e50 * in.b0;
  }
  c.k0 = 0.5 * c.pu * std::pow(c.y50 / in.floor, double(2.0f / 3.0f)) / c.y50;
  c.xr = 6.0 * in.c * in.b / (0.5 * in.c + in.gammaAvg * in.b);
  if (!(c.xr >= 1.0e-6)) c.xr = in.b;  // also a weightless clay without strength
  c.pc = double(0.72f) * c.pu;
  c.pr = c.pc * in.z / c.xr;
  for (int i = 0; i < kHalfCurvePoints; ++i) {
    const double y = 8.0 * c.y50 * kDeflectionFractions[i];
    c.points.y[static_cast<std::size_t>(i)] = y;
    c.points.p[static_cast<std::size_t>(i)] = resistanceAt(in, c, y);
  }
  return c;
}

double softClayOffset(double activePerElement, double c, double b) {
  const double pa = activePerElement - 2.0 * c * b;
  return pa > 1.0e-10 ? pa : 0.0;
}

double softClayEquivalentDepth(double sum, double b, double c, double gammaAvg, bool staticLoading) {
  const double xr = 6.0 * c * b / (b * gammaAvg + 0.5 * c);
  const double a = 0.5 * b * gammaAvg + 0.25 * c;
  const double bb = 3.0 * b * c;
  double f = 0.0, fmax = 0.0;
  if (staticLoading) {
    f = (a * xr + bb) * xr;
    fmax = 9.0 * c * b;
  } else {
    f = double(0.72f) * (b * (xr * xr) * gammaAvg / 3.0 + 1.5 * xr * b * c + xr * xr * c / 6.0);
    fmax = double(0.72f) * 9.0 * c * b;
  }
  // The depth whose static integral a·z² + bb·z equals the sum; used for
  // cyclic loading too.
  if (sum <= f) return (std::sqrt(bb * bb + 4.0 * sum * a) - bb) / (2.0 * a);
  // A clay without strength has no flow resistance to spread the rest over.
  if (!(fmax > 0.0)) return xr;
  return xr + (sum - f) / fmax;
}

}  // namespace quendo
