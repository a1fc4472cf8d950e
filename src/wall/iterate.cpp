// The nonlinear iteration of a problem: every pass replaces each p-y curve by
// the straight segment that holds the station's current deflection (a spring
// plus a constant force), solves the linear wall, and updates the flexural
// rigidity of nonlinear sections from the new curvatures, until the
// deflections close, exceed the allowable value or the iteration limit is
// reached. A two-iteration oscillation late in the iteration is damped by
// averaging with the previous deflections.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "report/problem_end.hpp"
#include "report/problem_line.hpp"
#include "core/errors.hpp"
#include "wall/analysis.hpp"

namespace quendo {

namespace {

// ---- p-y curves ---------------------------------------------------------

// The straight segment of a curve at a deflection: soil force p = q - K y.
struct Segment {
  double K = 0.0;  // spring stiffness
  double q = 0.0;  // constant force
  double p = 0.0;  // soil force at the deflection
};

void requireCapacity(const std::string& source, const PyCurve& curve, int number) {
  if (curve.n > kMaxCurvePoints) {
    throw InputError(source + ": p-y curve " + std::to_string(number) + " has " +
                     std::to_string(curve.n) + " points; a curve holds at most " +
                     std::to_string(kMaxCurvePoints));
  }
}

// Point number (1-based) of the segment end at y: the first point from the
// second on whose deflection reaches y, the last point when none does. On
// curves whose deflections do not decrease from the second point on (every
// curve the soil models and the input give) a bisection finds the same point
// as the forward scan; any other curve, or an undefined y, takes the scan.
int segmentEnd(const PyCurve& curve, double y, bool ordered) {
  const int n = curve.n;
  const double* const ys = curve.y.data();
  if (ordered && !std::isnan(y)) {
    const double* base = ys + 1;  // point 2
    std::size_t len = static_cast<std::size_t>(n - 1);
    while (len > 1) {
      const std::size_t half = len / 2;
      base = base[half - 1] < y ? base + half : base;
      len -= half;
    }
    const int m = static_cast<int>(base - ys) + 1 + (*base < y ? 1 : 0);
    return std::min(m, n);
  }
  int m = 2;
  while (m < n && ys[m - 1] < y) ++m;
  return m;
}

bool deflectionsOrdered(const PyCurve& curve) {
  for (int m = 2; m < curve.n; ++m) {
    if (!(curve.y[static_cast<std::size_t>(m - 1)] <= curve.y[static_cast<std::size_t>(m)])) return false;
  }
  return true;
}

// The segment holding y, extended linearly below the first and beyond the
// last point. A curve of fewer than two points has no segment and no effect.
Segment segmentAt(const PyCurve& curve, double y, bool ordered) {
  if (curve.n < 2) return {};
  const std::size_t m = static_cast<std::size_t>(segmentEnd(curve, y, ordered)) - 1;  // 0-based end
  const double y1 = curve.y[m - 1];
  const double y2 = curve.y[m];
  if (y2 == y1) return {};
  const double p1 = curve.p[m - 1];
  const double p2 = curve.p[m];
  const double sigma = (p2 - p1) / (y2 - y1);
  return {-sigma, p1 - sigma * y1, p1 + sigma * (y - y1)};
}

// One pass over the curve table with what it needs at hand.
class CurveWalk {
 public:
  CurveWalk(CurveTable& curves, const Geometry& geo, WallState& wall, const std::string& source)
      : curves_(curves), wall_(wall), n_(geo.N), h_(geo.h) {
    for (int k = 0; k < curves.count; ++k) {
      const PyCurve& c = curves.curves[static_cast<std::size_t>(k)];
      requireCapacity(source, c, k + 1);
      ordered_[static_cast<std::size_t>(k)] = deflectionsOrdered(c);
    }
  }

  // A single curve at its own station, full weight.
  void applySingle(int k) {
    const PyCurve& c = curve(k);
    if (c.first > n_ || c.first < -1) return;
    const Segment s = segmentAt(c, wall_.w[c.first], isOrdered(k));
    add(c.first, 1.0, s);
  }

  // The pair (k0, k1) spread over the stations from the first station of k0
  // to the last of k1 (or the toe): full weight inside, half at both ends,
  // so that two pairs meeting at a station give it weight 1 between them.
  void applyRange(int k0, int k1, long long d) {
    const PyCurve& c0 = curve(k0);
    const PyCurve& c1 = curve(k1);
    const int first = c0.first;
    if (first >= n_) return;
    const int end = static_cast<int>(std::min<long long>(c1.last, n_));
    const double span = static_cast<double>(d);
    Segment atFirst, atEnd;
    for (int j = std::max(first, -1); j <= end; ++j) {
      const double tau = static_cast<double>(static_cast<long long>(j) - first) / span;
      const Segment s = interpolated(k0, k1, wall_.w[j], tau);
      add(j, 1.0, s);
      if (j == first) atFirst = s;
      if (j == end) atEnd = s;
    }
    // The end values are those of the first pass: same deflection, same tau.
    add(first, -0.5, atFirst);
    add(end, -0.5, atEnd);
  }

  PyCurve& curve(int k) { return curves_.curves[static_cast<std::size_t>(k - 1)]; }

 private:
  bool isOrdered(int k) const { return ordered_[static_cast<std::size_t>(k - 1)]; }

  Segment interpolated(int k0, int k1, double y, double tau) const {
    const Segment a = segmentAt(curves_.curves[static_cast<std::size_t>(k0 - 1)], y, isOrdered(k0));
    const Segment b = segmentAt(curves_.curves[static_cast<std::size_t>(k1 - 1)], y, isOrdered(k1));
    return {a.K + (b.K - a.K) * tau, a.q + (b.q - a.q) * tau, a.p + (b.p - a.p) * tau};
  }

  // Stations above -1 are outside the solved system and take nothing.
  void add(int j, double g, const Segment& s) {
    if (j < -1) return;
    wall_.Ss[j] += g * s.K;
    wall_.Qs[j] += g * s.q;
    wall_.reaction[j] += g * s.p / h_;
  }

  CurveTable& curves_;
  WallState& wall_;
  const int n_;
  const double h_;
  std::array<bool, kMaxCurves> ordered_{};
};

[[noreturn]] void negativeContinuation(int number) {
  throw ProblemEnded{"negative continuation flag of p-y curve " + std::to_string(number)};
}


// ---- iteration ----------------------------------------------------------

void startWorkingColumns(const StationTable& t, int n, WallState& wall) {
  for (int j = -1; j <= n + 1; ++j) {
    wall.Qs[j] = t.Q[j];
    wall.Ss[j] = t.S[j];
    wall.reaction[j] = 0.0;
  }
}

void copyStations(StationColumn<double>& to, const StationColumn<double>& from, int n) {
  for (int j = 0; j <= n; ++j) to[j] = from[j];
}

int countNotClosed(const WallState& wall, int n, double tolerance) {
  int count = 0;
  for (int j = 0; j <= n; ++j) {
    if (std::fabs(wall.w[j] - wall.w1[j]) > tolerance) ++count;
  }
  return count;
}

// Deflections that repeat every second iteration: the solution flips between
// two states instead of closing.
bool isTwoIterationCycle(const WallState& wall, int n, double tolerance) {
  for (int j = 0; j <= n; ++j) {
    if (std::fabs(wall.w[j] - wall.w2[j]) > tolerance) return false;
    if (std::fabs(wall.w1[j] - wall.w3[j]) > tolerance) return false;
  }
  return true;
}

// Weight of the new deflections at the c-th detected cycle (c from 0):
// 1/2, 1/4, 3/4, 1/8, 3/8, 5/8, 7/8, 1/16, ... so that successive cycles try
// ever finer points between the two states.
double relaxationWeight(int c) {
  if (c == 0) return 0.5;
  int p = 2;
  while (p < 64 && c + 1 >= 2 * p) p *= 2;
  return (c - p + 1.5) * double(1.0f / static_cast<float>(p));
}

void relax(WallState& wall, int n, double omega) {
  for (int j = 0; j <= n; ++j) wall.w[j] = omega * wall.w[j] + (1.0 - omega) * wall.w1[j];
}

void shiftHistory(WallState& wall, int n, int i) {
  if (i >= 4) copyStations(wall.w3, wall.w2, n);
  if (i >= 3) copyStations(wall.w2, wall.w1, n);
  copyStations(wall.w1, wall.w, n);
}

// Zero moment at the stations of every tie-back but the first.
void applyHinges(int hingeOption, const std::vector<TieBack>& tieBacks, int n, StationColumn<double>& F) {
  if (hingeOption != 1) return;
  for (std::size_t i = 1; i < tieBacks.size(); ++i) {
    const int s = tieBacks[i].station;
    if (s >= -3 && s <= n + 3) F[s] = 0.0;
  }
}

}  // namespace

void applySoilSprings(CurveTable& curves, const Geometry& geo, WallState& wall, TextFile& report,
                      const std::string& source) {
  const int count = curves.count;
  if (count > static_cast<int>(curves.curves.size()) || count > kMaxCurves) {
    throw InputError(source + ": " + std::to_string(count) +
                     " p-y curves; the curve table holds at most " + std::to_string(kMaxCurves));
  }
  CurveWalk walk(curves, geo, wall, source);
  int k = 1;
  while (k <= count) {
    int c0 = k;
    int c1 = c0;
    if (walk.curve(c0).contd < 0) negativeContinuation(c0);
    if (walk.curve(c0).contd > 0) {
      c1 = ++k;
      if (k > count) return;  // a continued curve with nothing after it
    }
    for (;;) {
      const long long d = static_cast<long long>(walk.curve(c1).last) - walk.curve(c0).first;
      if (d < 0) endWithStationsNotInOrder(report);
      if (d == 0 && c1 != c0) {
        // A second curve at the same station is dropped from the chain.
        if (++c1 > count) return;
        continue;
      }
      if (d == 0) {
        walk.applySingle(c0);
      } else {
        walk.applyRange(c0, c1, d);
      }
      PyCurve& next = walk.curve(c1);
      if (next.contd < 0) negativeContinuation(c1);
      if (next.contd == 0) {
        k = c1 + 1;
        break;
      }
      // The chain goes on from this curve's own station. The entry stays
      // rewritten: it is what later passes and later problems see.
      next.first = next.last;
      c0 = c1;
      if (++c1 > count) return;
    }
  }
}

IterationOutcome iterateToClosure(RunContext& ctx) {
  MonitorFileLog log(ctx.monitor);
  return iterateToClosure(ctx, log);
}

IterationOutcome iterateToClosure(RunContext& ctx, IterationMonitor& monitor) {
  if (ctx.geo.maxIterations < 0) throw ProblemEnded{"negative maximum number of iterations"};
  // Callers that did not prepare the wall have it prepared here.
  if (ctx.wall.A.entries() != ctx.geo.N + 7) prepareWall(ctx.geo, inputPosition(ctx.input), ctx.wall, ctx.table);

  WallState& wall = ctx.wall;
  const int n = ctx.geo.N;
  const int maxIterations = ctx.geo.maxIterations;
  const double tolerance = ctx.geo.tolerance;

  // The starting rigidity of nonlinear sections comes from the deflections
  // of the previous problem; only then do the deflections start from zero.
  updateFlexuralRigidity(ctx);
  wall.w.fill(0.0);
  writeProblemLine(ctx, ctx.report, false);
  monitor.start(maxIterations);
  int limit = 1;
  if (maxIterations != 0) {
    copyStations(wall.w1, wall.w, n);
    limit = maxIterations;
  }

  IterationOutcome outcome;
  int relaxations = 0;
  for (int i = 1;; ++i) {
    // A host that cancels the run is heard once per pass.
    if (ctx.stop.stop_requested()) throw ProblemEnded{"the run was cancelled", ProblemEnded::Cause::Cancelled};
    startWorkingColumns(ctx.table, ctx.geo.N, ctx.wall);
    if (ctx.curves.count < 0) throw ProblemEnded{"negative number of p-y curves"};
    if (ctx.curves.count > 0) applySoilSprings(ctx.curves, ctx.geo, wall, ctx.report, ctx.input.fileName());
    const SolveMeasures measures = solveWallEquations(ctx.table, ctx.points, ctx.geo, wall, ctx.input.fileName());
    outcome.overAllowable = measures.overAllowable;
    outcome.notClosed = measures.notClosed;
    outcome.zeroPivots = measures.zeroPivots;
    outcome.firstZeroPivot = measures.firstZeroPivot;
    if (maxIterations == 0) {
      outcome.iterations = 0;
      return outcome;
    }
    monitor.passSolved(i, measures, wall.w);
    if (measures.overAllowable > 0) {
      outcome.iterations = i;
      return outcome;
    }
    outcome.notClosed = countNotClosed(wall, n, tolerance);
    if (i > 2 && outcome.notClosed == 0) {
      outcome.iterations = i;
      return outcome;
    }
    if (i > 40 && isTwoIterationCycle(wall, n, tolerance)) {
      relax(wall, n, relaxationWeight(relaxations));
      ++relaxations;
    }
    shiftHistory(wall, n, i);
    updateFlexuralRigidity(ctx);
    applyHinges(ctx.control.hingeOption, ctx.tieBacks, ctx.geo.N, ctx.table.F);
    if (i >= limit) {  // the next pass would exceed the limit (i + 1 overflows at the largest count)
      outcome.iterations = maxIterations;
      return outcome;
    }
  }
}

}  // namespace quendo
