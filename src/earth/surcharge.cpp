// Lateral pressure of loads on the ground behind the wall: the elastic
// solutions with the empirical coefficients for point and line loads, and
// the strip load, in terms of m = x/H and n = z/H with H the free height.
#include <cmath>

#include "earth/earth_pressure.hpp"

namespace quendo {
namespace {

const double kNear = double(0.4f);
const double kPi = double(3.1416f);
const double kSmallLoad = double(1.0E-4f);

double sq(double v) { return v * v; }
double cube(double v) { return v * v * v; }

double pointLoad(double q, double m, double n, double h) {
  if (m <= kNear) return double(0.28f) * q * sq(n) / (sq(h) * cube(double(0.16f) + sq(n)));
  return double(1.77f) * q * sq(m) * sq(n) / (sq(h) * cube(sq(m) + sq(n)));
}

// The line load: the near form, and the far form with its coefficient (4/pi
// for the listed loads, 1.273 for the layer surcharge).
double lineLoad(double q, double m, double n, double h, bool listed) {
  if (m <= kNear) return double(0.203f) * q * n / (h * sq(double(0.16f) + sq(n)));
  if (listed) return 4.0 * q * sq(m) * n / (kPi * h * sq(sq(m) + sq(n)));
  return double(1.273f) * q * sq(m) * n / (h * sq(sq(m) + sq(n)));
}

// beta - sin(beta) cos(theta1 + theta2) of a strip seen under the angles
// theta1 = atan(a1), theta2 = atan(a2).
double stripShape(double a1, double a2) {
  const double t1 = std::atan(a1), t2 = std::atan(a2);
  const double beta = t1 - t2;
  return beta - std::sin(beta) * std::cos(t1 + t2);
}

// A free height of zero leaves no m or n; the far forms of the point and line
// loads do not depend on H and are written in x and z instead, and a load at
// the wall (x = 0) then presses nothing.
double withoutHeight(const Surcharge& s, double q, double z) {
  const double r2 = sq(s.x) + sq(z);
  if (!(r2 > 0.0)) return 0.0;
  if (s.type == 2) return 4.0 * q * sq(s.x) * z / (kPi * sq(r2));
  return double(1.77f) * q * sq(s.x) * sq(z) / cube(r2);
}

// Pressure of one listed load at grid depth z below the load level.
double listedLoad(const Surcharge& s, double q, double h, double z) {
  if (s.type == 3) {
    const double d = h >= 1.0E-6 ? (z / h) * h : z;
    return 2.0 * q * stripShape((s.x + s.b / 2.0) / d, (s.x - s.b / 2.0) / d) / kPi;
  }
  if (h < 1.0E-6) return withoutHeight(s, q, z);
  const double m = s.x / h, n = z / h;
  return s.type == 2 ? lineLoad(q, m, n, h, true) : pointLoad(q, m, n, h);
}

}  // namespace

double surchargePressure(const std::vector<Surcharge>& loads, double freeHeight, double wallLength, double z) {
  constexpr int kSteps = 200;
  const double step = wallLength / kSteps;
  if (loads.empty() || !(step > 0.0)) return 0.0;
  // Each load is taken on a grid of 200 steps over the wall, at the deepest
  // grid depth above the point: a step function of depth.
  double total = 0.0;
  for (const Surcharge& s : loads) {
    const double below = s.z + z;
    const double estimate = std::ceil(below / step) - 1.0;
    int j = estimate < 0.0 ? 0 : estimate > kSteps ? kSteps : static_cast<int>(estimate);
    while (j < kSteps && (j + 1) * step < below) ++j;
    while (j >= 1 && j * step >= below) --j;
    if (j < 1) continue;
    total += listedLoad(s, s.q * s.f, freeHeight, j * step);
  }
  return total;
}

double addLayerSurchargeForces(const LayerSurcharge& s, double freeHeight, double top, double thickness, double force) {
  const double h = freeHeight;
  const double m = s.x / h;
  const double b = (s.b / 2.0) / h;
  const double step = thickness / 10.0;
  // Rectangle rule at the bottoms of ten sub-intervals, one force per load.
  auto integral = [&](auto pressure) {
    double sum = 0.0;
    for (int i = 1; i <= 10; ++i) sum += step * pressure((top + i * step) / h);
    return sum;
  };
  // Each load's force is added on its own, in the order point, line, strip.
  double total = force;
  if (std::abs(s.qp) > kSmallLoad) total += integral([&](double n) { return pointLoad(s.qp, m, n, h); });
  if (std::abs(s.ql) > kSmallLoad) total += integral([&](double n) { return lineLoad(s.ql, m, n, h, false); });
  if (std::abs(s.qs) > kSmallLoad) {
    total += integral([&](double n) { return double(0.6366f) * s.qs * stripShape((m + b) / n, (m - b) / n); });
  }
  return total;
}

}  // namespace quendo
