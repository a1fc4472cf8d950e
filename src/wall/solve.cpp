// Solver of the pentadiagonal difference equations of the wall: a downward
// recursion w(j) = A(j) + B(j) w(j+1) + C(j) w(j+2) from the top, with the
// specified deflections and slopes built in by the station codes, then an
// upward pass from the toe that also measures the change of the deflections.
// No pivoting, no stored matrix: the coefficients are formed on the fly.
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "wall/analysis.hpp"

namespace quendo {

namespace {

// Coefficients of the difference equation of one station,
// a w(j-2) + b w(j-1) + c w(j) + d w(j+1) + e w(j+2) = f, scaled by h^3.
struct Equation {
  double a, b, c, d, e, f;
};

inline Equation equationAt(const StationTable& t, const WallState& wall, int j, double h,
                           double h2, double h3) {
  const double quarterH = h / 4.0;
  Equation q;
  q.a = t.F[j - 1] - quarterH * (t.R[j - 1] + h * t.P[j - 1]);
  q.b = -2.0 * (t.F[j - 1] + t.F[j]);
  q.c = t.F[j - 1] + 4.0 * t.F[j] + t.F[j + 1] + h3 * wall.Ss[j] +
        quarterH * (t.R[j - 1] + t.R[j + 1] + h * (t.P[j - 1] + t.P[j + 1]));
  q.d = -2.0 * (t.F[j] + t.F[j + 1]);
  q.e = t.F[j + 1] - quarterH * (t.R[j + 1] + h * t.P[j + 1]);
  q.f = h3 * wall.Qs[j] - h2 / 2.0 * (t.T[j - 1] - t.T[j + 1]);
  return q;
}

// The recursion coefficients of the station above a specified slope, before
// its equation was replaced by the slope equation.
struct SavedAboveSlope {
  double A = 0.0, B = 0.0, C = 0.0, m = 0.0;
};

// The specified points and the input they came from, for the messages.
struct PointList {
  const std::vector<SpecifiedPoint>& points;
  const std::string& source;
};

const SpecifiedPoint& pointAt(const PointList& list, std::size_t cursor, int station) {
  if (cursor >= list.points.size()) {
    throw InputError(list.source + ": station " + std::to_string(station) +
                     " carries the code of a specified deflection or slope, but only " +
                     std::to_string(list.points.size()) + " specified points were given");
  }
  return list.points[cursor];
}

// The point after the one at `cursor`, passing over repeats of it.
std::size_t nextPoint(const PointList& list, std::size_t cursor) {
  std::size_t next = cursor + 1;
  while (next < list.points.size() && repeatsPoint(list.points[cursor], list.points[next])) ++next;
  return next;
}

[[noreturn]] void singularSlope(const PointList& list, std::size_t cursor, int station,
                                const char* why) {
  const SpecifiedPoint& p = list.points[cursor];
  throw InputError(list.source + ": specified point " + std::to_string(cursor + 1) +
                   " (slope at station " + std::to_string(p.station) +
                   "): the equations cannot be solved at station " + std::to_string(station) +
                   " because " + why +
                   "; the wall is not held enough around the specified slope");
}

[[noreturn]] void notFinite(const std::string& source, int station) {
  throw InputError(source + ": the wall equations give no finite deflection at station " +
                   std::to_string(station) +
                   "; the stiffness and load data are out of any usable range");
}

}  // namespace

SolveMeasures solveWallEquations(const StationTable& t, const std::vector<SpecifiedPoint>& points,
                                 const Geometry& geo, WallState& wall, const std::string& source) {
  const PointList list{points, source};
  const int n = geo.N;
  const double h = geo.h;
  const double h2 = h * h;
  const double h3 = h2 * h;
  const double twoH = 2.0 * h;
  if (wall.A.entries() != n + 7 || wall.codes.entries() != n + 7 ||
      t.F.entries() != n + 7) {
    throw std::logic_error("solveWallEquations: the wall columns are not prepared for N = " + std::to_string(n));
  }
  StationColumn<double>& A = wall.A;
  StationColumn<double>& B = wall.B;
  StationColumn<double>& C = wall.C;

  std::size_t cursor = 0;
  SavedAboveSlope saved;
  for (int j = -1; j <= n + 1; ++j) {
    const Equation q = equationAt(t, wall, j, h, h2, h3);
    const double E = q.a * B[j - 2] + q.b;
    const double D = q.c + E * B[j - 1] + q.a * C[j - 2];
    // A zero pivot leaves the station to its station code (or at zero).
    const double m = D != 0.0 ? -1.0 / D : 0.0;
    C[j] = m * q.e;
    B[j] = m * (q.d + E * C[j - 1]);
    A[j] = m * (E * A[j - 1] + q.a * A[j - 2] - q.f);

    switch (wall.codes[j]) {
      case kDeflection:
        A[j] = pointAt(list, cursor, j).deflection;
        B[j] = 0.0;
        C[j] = 0.0;
        cursor = nextPoint(list, cursor);
        break;
      case kDeflectionAndSlope:
        // The slope of the same point follows at the next station.
        A[j] = pointAt(list, cursor, j).deflection;
        B[j] = 0.0;
        C[j] = 0.0;
        break;
      case kAboveSlope:
        // w(j) = w(j+2) - 2h t: the central-difference slope at j + 1.
        saved = {A[j], B[j], C[j], m};
        A[j] = -twoH * pointAt(list, cursor, j).slope;
        B[j] = 0.0;
        C[j] = 1.0;
        break;
      case kBelowSlope: {
        // Brings back the equation of the station above the slope, which
        // the slope equation displaced, by eliminating it here.
        const double slope = pointAt(list, cursor, j).slope;
        if (saved.m == 0.0) singularSlope(list, cursor, j, "the pivot of the station above the slope is zero");
        const double g = m * (saved.C - 1.0 + saved.B * B[j - 1]) / saved.m;
        const double oneMinusG = 1.0 - g;
        if (oneMinusG == 0.0) singularSlope(list, cursor, j, "the reworked pivot is zero");
        const double Bj = B[j];
        const double Cj = C[j];
        const double Aj = A[j];
        B[j] = (Bj + m * saved.B * C[j - 1] / saved.m) / oneMinusG;
        C[j] = Cj / oneMinusG;
        A[j] = (Aj + m * (twoH * slope + saved.A + saved.B * A[j - 1]) / saved.m) / oneMinusG;
        cursor = nextPoint(list, cursor);
        break;
      }
      default:
        break;
    }
  }

  SolveMeasures measures;
  StationColumn<double>& w = wall.w;
  w[n + 1] = A[n + 1] + B[n + 1] * w[n + 2] + C[n + 1] * w[n + 3];
  if (!std::isfinite(w[n + 1])) notFinite(source, n + 1);
  const double allowable = geo.maxDeflection;
  const double tolerance = geo.tolerance;
  for (int j = n; j >= 0; --j) {
    const double updated = A[j] + B[j] * w[j + 1] + C[j] * w[j + 2];
    // An overflow would otherwise pass both tests below as closed and allowed.
    if (!std::isfinite(updated)) notFinite(source, j);
    const double change = std::fabs(updated - w[j]);
    if (std::fabs(updated) > allowable) ++measures.overAllowable;
    if (change > tolerance) ++measures.notClosed;
    if (change > measures.largestChange) measures.largestChange = change;
    w[j] = updated;
  }
  w[-1] = A[-1] + B[-1] * w[0] + C[-1] * w[1];
  if (!std::isfinite(w[-1])) notFinite(source, -1);
  return measures;
}

}  // namespace quendo
